// One open .dbf file of a table: our own dBase III reader and writer
// (docs/work_tables_dbf.md), every byte through the FileSystem seam. The
// file holds numeric columns only (dbf_layout.h). Appended records are
// written in batches, synchronously, by the append that fills one and by
// close(); close() also writes the end-of-file mark and the header, so the
// file is complete once it is closed.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files/file_system.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/table/memory/record_store.h"
#include "platform/table/memory/worker_pool.h"

namespace platform::dbf {

// The engine's error for an input/output failure on the table file `path`:
// "Table does not exist" for a missing file, else the input/output message;
// either followed by "File: <path>".
EngineError engine_error(const InOutError& error, const std::string& path);

class DbfFile {
 public:
  using RecordSink = std::function<void(std::span<const std::optional<double>>)>;

  // Creates the file at `path`, replacing any file of that name, holding
  // `columns` and no record, and keeps it open for appending. Raises
  // EngineError when the file cannot be made.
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
  // Records in the file, those marked deleted and those appended included.
  std::int64_t record_count() const { return record_count_; }

  // Hands each record not marked deleted to `sink`, in file order, one value
  // per column (none where the text holds no number), and returns the
  // numbers of those marked deleted, ascending. Raises EngineError.
  std::vector<std::int64_t> read_records(const RecordSink& sink);
  // Writes `values` (one per column) over record `record` of the file, or
  // marks that record deleted; either reaches the file before it returns,
  // after the appended records not written yet. Requires: opened for
  // appending, 0 <= record < record_count(). Raises EngineError.
  void write_record(std::int64_t record, std::span<const std::optional<double>> values);
  void mark_deleted(std::int64_t record);
  // Appends the last record of `records`, the table's copy in memory, which
  // was just appended there. The record is formatted from the copy when its
  // batch (one block of the copy's columns, 65 536 records) is full, and
  // the batch then written before this returns; a smaller batch is written
  // by close() or by the next change of a record. Requires: opened for
  // appending; `records` has a field for each column, holds the file's
  // records from the first append on, and neither it nor its pending
  // records change before they are written. Raises EngineError when the
  // write fails: this record is not in the file then (the caller drops it
  // from `records`), nor are the earlier ones of its batch, and every later
  // append, change and close raises the same error.
  void append_last(const RecordStore& records);
  // Writes what is pending, the end-of-file mark and the header, and closes
  // the file, which is closed also when this raises EngineError.
  void close();

 private:
  DbfFile(FileSystem& files, std::string path);
  // Raises the kept failure, if any.
  void check_failure() const;
  // Runs `io` on the file; an input/output error becomes the kept failure
  // and is raised as the engine's error.
  template <typename Io>
  void guarded(Io&& io);
  std::uint64_t position_of(std::int64_t record) const;
  void write_header();
  // Formats and writes the pending appended records.
  void write_pending();
  void format(std::size_t first, std::size_t end, char* text) const;

  FileSystem& files_;
  std::string path_;
  std::unique_ptr<File> file_;
  std::vector<Column> columns_;
  std::vector<int> offsets_;  // of each column within a record
  std::size_t header_length_ = 0;
  std::size_t record_length_ = 1;
  std::int64_t record_count_ = 0;
  bool changed_ = false;  // the header's count and date are to be written
  std::exception_ptr failure_;

  // The appended records not written yet: from record `first_pending_` of
  // the copy on, all in one block of its columns.
  const RecordStore* records_ = nullptr;
  std::int64_t first_pending_ = 0;
  std::int64_t pending_ = 0;
  std::vector<char> batch_text_;
  std::unique_ptr<WorkerPool> pool_;  // from the first full batch on
};

}  // namespace platform::dbf
