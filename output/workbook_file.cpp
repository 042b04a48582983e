#include "output/workbook_file.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "output/workbook_cells.h"
#include "platform/errors.h"
#include "platform/files/partial_file.h"
#include "platform/interrupts/interrupt_removals.h"

namespace cp::output::workbook_file {

namespace {

using workbook_cells::Cell;
using workbook_cells::CellKind;

// A sheet's limits, as the spreadsheets and libxlsxwriter keep them.
constexpr std::size_t most_rows = LXW_ROW_MAX;
constexpr std::size_t most_columns = LXW_COL_MAX;
constexpr std::size_t longest_text = 32767;  // characters of one cell's text

constexpr const char* workbook_name = "planilha.xlsx";
constexpr const char* scratch_prefix = "curva-permanencia-planilha-";

// Why the workbook was not written, as the failure says it after the path.
struct Refusal {
  std::string reason;
};

// The folder libxlsxwriter writes into, removed with all it holds when the
// object goes, and on an interrupt while it exists.
class ScratchFolder {
 public:
  // Makes it in `parent`. Raises Refusal when the file system cannot.
  ScratchFolder(platform::FileSystem& files, const std::string& parent) : files_(files) {
    std::string folder = parent;
    try {
      if (folder.empty()) folder = files.temporary_directory();
      const platform::RegisteringCreation creation;  // an interruption meanwhile waits for the registration
      path_ = files.create_unique_directory(folder, scratch_prefix);
      removal_.emplace(path_.c_str(), platform::RemovalKind::folder);
    } catch (const platform::Error& error) {
      throw Refusal{"a pasta temporária " + folder + " (TMPDIR) não recebeu a pasta de trabalho (" + error.what() +
                    ")"};
    }
  }
  ~ScratchFolder() {
    try {
      files_.remove_tree(path_);
    } catch (...) {
      // The failure shown is the writer's own, if any; the folder is left.
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  platform::FileSystem& files_;
  std::string path_;
  std::optional<platform::RemoveOnInterrupt> removal_;
};

// The C locale's numbers on the calling thread for the object's life:
// libxlsxwriter prints its numbers (the cells', the widths', the margins')
// with the C library's printf, which writes LC_NUMERIC's decimal comma
// where a locale has one, and a workbook has full stops. Other threads
// keep their locale.
class CNumbersOnThisThread {
 public:
  CNumbersOnThisThread() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
    if (c_ == static_cast<locale_t>(0)) throw std::bad_alloc();
    previous_ = uselocale(c_);
  }
  ~CNumbersOnThisThread() {
    uselocale(previous_);
    freelocale(c_);
  }
  CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
  CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// An open workbook: freed without being written unless closed.
struct FreeWorkbook {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using OpenWorkbook = std::unique_ptr<lxw_workbook, FreeWorkbook>;

// Raises the failure libxlsxwriter gave (none for LXW_NO_ERROR) as a
// Refusal, or std::bad_alloc for its lack of memory.
void check(lxw_error error, const std::string& scratch) {
  switch (error) {
    case LXW_NO_ERROR: return;
    case LXW_ERROR_MEMORY_MALLOC_FAILED: throw std::bad_alloc();
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      throw Refusal{"a biblioteca libxlsxwriter não conseguiu gravá-la na pasta de trabalho " + scratch +
                    " (erro " + std::to_string(static_cast<int>(error)) + ")"};
    default:
      throw Refusal{"a biblioteca libxlsxwriter recusou um dado (erro " + std::to_string(static_cast<int>(error)) +
                    ")"};
  }
}

// The formats of the headings and of the dates, owned by the workbook.
struct Formats {
  lxw_format* heading;
  lxw_format* date;
};

// The characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// Writes `cell` at `row`, `column` of `worksheet`.
void write_cell(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t column, const Cell& cell, const Formats& formats,
                const std::string& scratch) {
  switch (cell.kind) {
    case CellKind::empty: return;
    case CellKind::number: check(worksheet_write_number(worksheet, row, column, cell.number, nullptr), scratch); return;
    case CellKind::date: {
      lxw_datetime day{static_cast<int>(cell.day.year()), static_cast<int>(static_cast<unsigned>(cell.day.month())),
                       static_cast<int>(static_cast<unsigned>(cell.day.day())), 0, 0, 0};
      check(worksheet_write_datetime(worksheet, row, column, &day, formats.date), scratch);
      return;
    }
    case CellKind::text:
      check(worksheet_write_string(worksheet, row, column, cell.text.c_str(), row == 0 ? formats.heading : nullptr),
            scratch);
      return;
  }
}

// Adds `sheet` to `workbook`. Raises Refusal for a table the sheet cannot
// hold.
void add_sheet(lxw_workbook* workbook, const Sheet& sheet, const Formats& formats, const std::string& scratch) {
  const workbook_cells::SheetCells cells = workbook_cells::sheet_cells(sheet.csv);
  if (cells.rows.size() > most_rows)
    throw Refusal{"a tabela " + sheet.name + " tem " + std::to_string(cells.rows.size()) +
                  " linhas; uma planilha tem no máximo " + std::to_string(most_rows)};
  if (cells.widths.size() > most_columns)
    throw Refusal{"a tabela " + sheet.name + " tem " + std::to_string(cells.widths.size()) +
                  " colunas; uma planilha tem no máximo " + std::to_string(most_columns)};
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
  if (worksheet == nullptr) throw Refusal{"a biblioteca libxlsxwriter recusou a folha " + sheet.name};
  for (std::size_t row = 0; row < cells.rows.size(); ++row)
    for (std::size_t column = 0; column < cells.rows[row].size(); ++column) {
      const Cell& cell = cells.rows[row][column];
      if (cell.kind == CellKind::text && characters(cell.text) > longest_text)
        throw Refusal{"um texto da tabela " + sheet.name + " passa de " + std::to_string(longest_text) +
                      " caracteres, o mais que uma célula guarda"};
      write_cell(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), cell, formats, scratch);
    }
  for (std::size_t column = 0; column < cells.widths.size(); ++column) {
    const double width = static_cast<double>(std::min(cells.widths[column], widest_column) + 2);
    check(worksheet_set_column(worksheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width,
                               nullptr),
          scratch);
  }
  worksheet_freeze_panes(worksheet, 1, 0);
}

// The bytes of the workbook of `sheets` that libxlsxwriter writes into
// `scratch`.
std::string workbook_bytes(platform::FileSystem& files, const std::string& scratch, std::span<const Sheet> sheets) {
  const std::string written = platform::path_in(scratch, workbook_name);
  const CNumbersOnThisThread c_numbers;
  std::string library_folder = scratch;  // libxlsxwriter's own temporary files go there too
  lxw_workbook_options options{};  // later releases add fields, left at zero
  options.tmpdir = library_folder.data();
  OpenWorkbook workbook(workbook_new_opt(written.c_str(), &options));
  if (!workbook) throw std::bad_alloc();
  Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
  if (formats.heading == nullptr || formats.date == nullptr) throw std::bad_alloc();
  format_set_bold(formats.heading);
  format_set_num_format(formats.date, "yyyy-mm-dd");
  for (const Sheet& sheet : sheets) add_sheet(workbook.get(), sheet, formats, scratch);
  check(workbook_close(workbook.release()), scratch);
  try {
    const std::unique_ptr<platform::File> file = files.open(written, platform::OpenMode::read);
    std::string bytes(file->size(), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const std::size_t read = file->read(bytes.data() + got, bytes.size() - got);
      if (read == 0) throw platform::InOutError(platform::io_code::read_beyond_eof);
      got += read;
    }
    return bytes;
  } catch (const platform::Error& error) {
    throw Refusal{"a pasta de trabalho " + scratch + " não devolveu o arquivo (" + error.what() + ")"};
  }
}

}  // namespace

void write_workbook(platform::FileSystem& files, const std::string& path, std::span<const Sheet> sheets,
                    const std::string& scratch_parent) {
  const std::string failure = "Não foi possível gravar a planilha " + path + ": ";
  try {
    std::string bytes;
    {
      const ScratchFolder scratch(files, scratch_parent);
      bytes = workbook_bytes(files, scratch.path(), sheets);
    }
    platform::write_whole_file(files, path, bytes);
  } catch (const Refusal& refusal) {
    throw platform::Error(failure + refusal.reason);
  } catch (const platform::Error& error) {
    throw platform::Error(failure + error.what());
  }
}

}  // namespace cp::output::workbook_file
