// Our Portuguese text for an error of libzip, chosen by its code (ZIP_ER_*)
// and, for a system error, by the errno it carries, so a message reads the
// same on every libzip version and never carries libzip's or the C
// library's English. For zip_archive.cpp and its tests, which link libzip.
#pragma once

#include <zip.h>

#include <string>

namespace cp::input::zip_archive {

// The text that follows "<file>: " for `error`: "não é um arquivo zip"
// when libzip found no zip in bytes that do not start as one
// (`zip_signature` false, see looks_like_zip), else "zip ilegível: <why>",
// as "zip ilegível: o arquivo está cortado ou danificado" for an archive
// cut short or damaged whatever libzip's version calls it. A system error
// ends with its cause in parentheses ("(erro de entrada e saída)", "(erro
// do sistema 71)").
std::string unreadable_text(const zip_error_t& error, bool zip_signature);

}  // namespace cp::input::zip_archive
