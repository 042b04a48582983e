// The batch front end's version, "curva-permanencia-cli X.Y": the number is
// the project's own, set once in CMake's project(VERSION) and compiled in.
#pragma once

#include <ostream>
#include <string>

namespace cp::cli {

// The program's name and version, as --version writes them.
std::string version_text();

// Writes version_text() and a line end to `out` (--version). Returns the
// exit status: 0, or 1 with a message to `err` when it could not be
// written.
int print_version(std::ostream& out, std::ostream& err);

}  // namespace cp::cli
