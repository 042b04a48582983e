// One open .dbf file of a table: our own dBase III reader and writer
// (docs/work_tables_dbf.md), every byte through the FileSystem seam. The
// file holds numeric columns only (dbf_layout.h). Appended records are
// written in batches (append_last()); close() writes what is pending, the
// end-of-file mark and the header, so the file is complete once it is
// closed.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files/file_system.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/table/memory/large_buffer.h"
#include "platform/table/memory/record_store.h"
#include "platform/table/memory/worker_pool.h"

namespace cp::platform::dbf {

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

  const std::vector<Column>& columns() const { return layout_.columns; }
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
  // was just appended there. The records go to the file in batches of one
  // block of the copy's columns (65 536 records): the append that fills a
  // batch hands it to a few threads, which format it, split between them,
  // and write the batch before it meanwhile, while the caller goes on; the
  // append that fills the next batch waits for them first. A smaller batch
  // (all of a small table) is formatted as format() says and written by
  // close() or by the next change of a record, which write a full batch
  // not yet written first. Requires: opened for appending; `records` has a field for each
  // column, holds the file's records from the first append on, and neither
  // it nor its records not yet written change before they are (the changes
  // of a record wait for them). Raises EngineError when a write fails, a
  // background one met by the append that waits for it: this record is not
  // in the file then, nor any from first_unwritten() on (the caller drops
  // them from `records`), and every later append, change and close raises
  // the same error.
  // The pool pays against a thread started for each batch with std::async,
  // three batches at a time, each formatting all of its own (measured side
  // by side on 10 000 years): "Table::append_record of every value" in
  // bench/loader_bench 96-103 ms against 76-84, the whole batch run 210 ms
  // against 180 (medians of five means of ten runs, alternating).
  void append_last(const RecordStore& records) {
    check_failure();
    if (pending_ == 0) {
      records_ = &records;
      first_pending_ = records.size() - 1;
    }
    ++pending_;
    ++record_count_;
    if ((first_pending_ + pending_) % batch_records == 0) hand_off_batch();
  }
  // After an append raised: the first record of the copy that the file
  // lacks (the largest number when the failure lost no earlier record).
  std::int64_t first_unwritten() const { return unwritten_from_; }
  // Writes what is pending, the end-of-file mark and the header, and closes
  // the file, which is closed also when this raises EngineError.
  void close();

 private:
  explicit DbfFile(std::string path);
  // Records in a full batch: one block of the copy's columns.
  static constexpr std::int64_t batch_records = static_cast<std::int64_t>(ChunkedColumn<double>::block_size);
  // Raises the kept failure, if any.
  void check_failure() const {
    if (failure_) std::rethrow_exception(failure_);
  }
  // The append that fills a batch: hands it to the pool (append_last()).
  void hand_off_batch();
  // Runs `io` on the file; an input/output error becomes the kept failure
  // and is raised as the engine's error.
  template <typename Io>
  void guarded(Io&& io);
  std::uint64_t position_of(std::int64_t record) const;
  void write_header();
  // Where a batch's values are: a column's values from its first record
  // on, and its no-value flags (none while every record has a value).
  struct Batch {
    std::size_t count = 0;
    std::vector<const double*> values;
    std::vector<const std::uint8_t*> no_value;
  };
  Batch pending_batch() const;
  // Formats and writes the pending appended records, here.
  void write_pending();
  // How the records sit in the file.
  struct Layout {
    std::vector<Column> columns;
    std::vector<int> offsets;  // of each column within a record
    std::size_t record_length = 1;
  };
  // A full batch formatted on the pool's threads, each part of it into its
  // own part of `text`; written on the pool while the next batch is
  // formatted, or by close().
  struct Formatted {
    std::int64_t first = 0;      // its first record in the copy
    std::uint64_t position = 0;  // in the file
    LargeBuffer<char> text;      // its bytes, the end-of-file mark after them
  };
  // Waits for the pool's job, if one is under way; raises the failure of
  // its write as the kept failure (the file lacks writing_'s records on).
  void finish_job();
  // Then writes the batch formatted, if any, here.
  void write_formatted();
  // The batch's records and the end-of-file mark after them into `text`:
  // formatted in parts on the pool, the caller waiting, when the batch
  // holds many values (a long table's last batch, a long series' frequency
  // table), else here. Measured on 10 000 years against formatting here
  // (bench/loader_bench, three alternating runs of seven): the close of the
  // observations table (40 542 records left) 2.3-3.1 ms against 3.8-5.0,
  // the frequency command (20 960 records of four values) 11.4-16.5 ms
  // against 13.3-23.6; the whole batch run, 40 alternating pairs twice,
  // median of the pairs' ratios 0.948 and 0.938.
  void format(const Batch& batch, LargeBuffer<char>& text);
  static void format_range(const Layout& layout, const Batch& batch, std::size_t first, std::size_t end,
                           char* text);

  std::string path_;
  std::unique_ptr<File> file_;
  Layout layout_;
  std::size_t header_length_ = 0;
  std::int64_t record_count_ = 0;
  bool changed_ = false;  // the header's count and date are to be written
  bool end_mark_due_ = false;  // a full batch was written without the mark after it
  std::exception_ptr failure_;

  // The appended records not written yet: from record `first_pending_` of
  // the copy on, all in one block of its columns.
  const RecordStore* records_ = nullptr;
  std::int64_t first_pending_ = 0;
  std::int64_t pending_ = 0;
  LargeBuffer<char> text_;  // a small batch's bytes
  // Two full batches' bytes, used in turn: one formatted while the other
  // is written, their pages kept from batch to batch.
  Formatted formatting_;
  Formatted writing_;
  bool formatting_due_ = false;  // formatting_'s batch is not written yet
  bool job_due_ = false;  // the pool formats formatting_ (and writes writing_)
  std::unique_ptr<WorkerPool> pool_;  // started at the first full batch
  std::int64_t unwritten_from_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace cp::platform::dbf
