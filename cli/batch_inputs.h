// The batch front end's inputs by what reads them: a station file or a text
// series by its extension, as "A&brir" reads it; a file whose content is a
// dated format, or a zip's member written "ZIP:member", as "&Importar..."
// reads it. A zip of several daily-flow files is run as one input per file.
#pragma once

#include <string>
#include <vector>

#include "input/dated_file.h"
#include "input/zip_archive.h"
#include "platform/files/file_system.h"

namespace cp::cli {

// True for a station file or a text series by its extension (.DSC, .DES,
// letter case ignored), which "A&brir" reads whatever its content.
bool is_legacy_input(const std::string& input);

struct InputSource {
  std::string path;    // the file to open
  std::string member;  // the zip's member of an input "ZIP:member"; else empty
  bool dated = false;  // read by "&Importar..."; else by "A&brir"
  bool zip = false;    // the file is a zip, as its content tells (a dated input only)
};

// How `input` is read: a legacy input by "A&brir"; an existing file that
// input::dated::is_dated_file recognises, or "ZIP:member" where ZIP (up to the
// first ":" that leaves an existing zip file before it) is such a file and
// member is not empty, by "&Importar..."; anything else by "A&brir", which
// says why it cannot read it (no such file, "não implementado." for .TXT,
// a type it does not know), and so is a file that cannot be read for its
// recognition. Raises nothing of its own.
InputSource input_source(platform::FileSystem& files, const std::string& input);

// input_source(files, input).path without reading the content of a file
// named whole: for the checks of the outputs' paths against the inputs'.
std::string input_file(platform::FileSystem& files, const std::string& input);

// The message for a zip `file` without the daily-flow file `member`.
std::string no_such_member_text(const std::string& file, const std::string& member);

// The text of the daily-flow file `member` of the zip at `zip`
// (input::dated::read_series_text). Raises platform::Error no_such_member_text(zip,
// member) when the zip has no daily-flow file `member`, so that
// "ZIP:member" never loads another member (a zip of one such file is
// imported without the choice of a member); the reader's errors when the
// zip, a zip on the member's way or the member cannot be read. Inflates
// only the zips on the member's way, each once; the zip is opened once for
// all the calls on `zips`.
input::dated::SeriesText read_zip_member(input::zip_archive::OpenZips& zips, const std::string& zip, const std::string& member);

// `inputs` in their order, each zip file (not a legacy input) holding more
// than one daily-flow file replaced by one input "ZIP:member" per file, in
// the zip's order. A zip that cannot be read stays as given, to fail with
// its message when it runs. Raises nothing of its own.
std::vector<std::string> expand_zip_inputs(platform::FileSystem& files, const std::vector<std::string>& inputs);

}  // namespace cp::cli
