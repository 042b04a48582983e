// One open .dbf file of a table, read and written by shapelib through the
// FileSystem seam (dbf_hooks.h). The file holds numeric columns only
// (dbf_layout.h). Appends go past shapelib: a DbfAppender formats and writes
// them in batches (on other threads for large ones), and shapelib is told
// the new record count; close() writes what is pending and the end-of-file
// mark, then shapelib brings the header up to date, so the file is complete
// once it is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <shapefil.h>

#include "platform/table/dbf/dbf_appender.h"
#include "platform/table/dbf/dbf_hooks.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/files/file_system.h"
#include "platform/table/memory/record_store.h"

namespace platform::dbf {

class DbfFile {
 public:
  using RecordSink = std::function<void(std::span<const std::optional<double>>)>;

  // Creates the file at `path`, replacing any file of that name, holding
  // `columns` and no record, and keeps it open for appending. No code page
  // file is made. Raises EngineError when the file cannot be made.
  static std::unique_ptr<DbfFile> create(FileSystem& files, const std::string& path,
                                         const std::vector<Column>& columns);
  // Opens an existing file, read-only or for appending. Raises EngineError:
  // "Table does not exist" for a missing file, "Corrupt table/index header"
  // for a file that is no dBase table, "Invalid field type" for a column
  // that is not numeric, the input/output message otherwise.
  static std::unique_ptr<DbfFile> open(FileSystem& files, const std::string& path, bool writable);

  // Closes the file; its errors are lost (call close() to see them).
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const std::vector<Column>& columns() const { return columns_; }
  // Records in the file, those marked deleted included.
  std::int64_t record_count() const;

  // Hands each record not marked deleted to `sink`, in file order, one value
  // per column (none where the text holds no number), and returns the
  // numbers of those marked deleted, ascending. Raises EngineError.
  std::vector<std::int64_t> read_records(const RecordSink& sink);
  // Writes `values` (one per column) over record `record` of the file, or
  // marks that record deleted; either reaches the file before it returns.
  // Requires: opened for appending, 0 <= record < record_count(). Raises
  // EngineError, the record's bytes then unknown.
  void write_record(std::int64_t record, std::span<const std::optional<double>> values);
  void mark_deleted(std::int64_t record);
  // Appends the last record of `records`, the table's copy in memory, which
  // was just appended there. Requires: opened for appending; `records` has
  // a field for each column, holds the file's records from the first append
  // on, and outlives the file. Raises EngineError; a refused record is not
  // in the file (the caller drops it from `records`).
  void append_last(const RecordStore& records) {
    // Inline while the batch has room: that append cannot fail.
    if (session_.failed() || !appender_ || appender_->full()) return append_last_with_checks(records);
    appender_->append();
    ++handle_->nRecords;
    handle_->bUpdated = 1;  // shapelib writes the header at the close
  }
  // Writes what is pending and the header, and closes the file, which is
  // closed also when this raises EngineError.
  void close();

 private:
  DbfFile(FileSystem& files, const std::string& path);
  [[noreturn]] void raise_failure(int code, const char* text);
  std::uint64_t position_of(int record) const;
  // `size` bytes at `offset` within record `record`, past shapelib, flushed.
  void write_in_record(std::int64_t record, const char* bytes, std::size_t size);
  void append_last_with_checks(const RecordStore& records);
  // Writes the appended records and the end-of-file mark after them; a
  // failure is kept in the session.
  void write_appended();

  HookSession session_;
  DBFHandle handle_ = nullptr;
  std::vector<Column> columns_;
  std::vector<int> offsets_;  // of each column within a record
  std::unique_ptr<DbfAppender> appender_;  // from the first append to the close
};

}  // namespace platform::dbf
