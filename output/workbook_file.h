// An Excel workbook (.xlsx) of tables given as CSV texts, one sheet each,
// cells typed by workbook_cells.h, headings frozen, columns fitted (see
// docs/workbook.md). libxlsxwriter writes it in a scratch folder; the whole
// file then goes into place through the file seam, or nothing does.
#pragma once

#include <span>
#include <string>

#include "platform/files/file_system.h"

namespace cp::output::workbook_file {

// The widest a column is made, in characters: a long message stays legible
// in a column of this width.
inline constexpr std::size_t widest_column = 60;

struct Sheet {
  std::string name;  // the sheet's tab: at most 31 characters, none of []:*?/\ .
  std::string csv;   // its table, a CSV text in the form for scripts (workbook_cells::csv_lines)
};

// Writes `sheets`, in order, as the workbook at `path`: libxlsxwriter
// writes it into a new folder made in `scratch_parent` (the file system's
// temporary folder when empty), removed afterwards and on an interrupt;
// then its bytes replace `path` whole (platform::write_whole_file). Raises
// platform::Error "Não foi possível gravar a planilha PATH: REASON", REASON
// being the file system's text ("Disk full", "File access denied"), a
// table too large for a sheet ("a tabela curva tem 1048577 linhas; uma
// planilha tem no máximo 1048576"), a text too long for a cell, or the
// library's failure in the scratch folder; std::bad_alloc when memory runs
// out. An existing file at `path` is then unchanged.
// Requires: the sheets' names are valid and distinct.
void write_workbook(platform::FileSystem& files, const std::string& path, std::span<const Sheet> sheets,
                    const std::string& scratch_parent = {});

}  // namespace cp::output::workbook_file
