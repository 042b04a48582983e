// The records appended to one open .dbf file that have not reached it yet.
// They are read from the engine's copy of the table (record_store.h), in
// batches of one block of its columns (65 536 records); a full batch is
// formatted (dbf_layout.h) by a WorkerPool while the caller appends the next
// one, then written at its place in the file by a thread of its own while
// the next batch is formatted, so that the texts cost the caller nothing but
// counting the records. The caller waits for a batch only when the next one
// is full, and at finish(). A failed write is raised by the append or the
// finish that meets it. Where the system gives fewer threads, or none, the
// pools work with those there are, or the caller formats and writes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/files/buffered_file.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/table/memory/record_store.h"
#include "platform/table/memory/worker_pool.h"

namespace platform::dbf {

class DbfAppender {
 public:
  // The records of `records` from `first_record` on go to `file` one after
  // the other from `position` on, as records of `columns`, each at `offsets`
  // within a record of `record_length` bytes (after the deletion flag).
  // Requires: `records` has a field for each column; `file` and `records`
  // outlive the appender, and no one else touches `file` until finish()
  // returns.
  DbfAppender(BufferedFile& file, const RecordStore& records, std::vector<Column> columns,
              std::vector<int> offsets, std::size_t record_length, std::uint64_t position,
              std::int64_t first_record);
  // Waits for the batch under way; what was not written is lost.
  ~DbfAppender();
  DbfAppender(const DbfAppender&) = delete;
  DbfAppender& operator=(const DbfAppender&) = delete;

  // Whether the next append hands a batch over (and may raise).
  bool full() const { return pending_ != 0 && ((first_pending_ + pending_) & block_mask) == 0; }
  // The last record of the copy, just appended there, is one more to write.
  // Raises the file's InOutError when the write of an earlier batch failed;
  // the record is not counted then.
  void append() {
    if (full()) hand_over();
    ++pending_;
  }
  // Writes every record counted; once it returns, the file holds them (in
  // the buffered file's window or beyond) and the appender is idle. Raises
  // the file's InOutError.
  void finish();

 private:
  static constexpr std::int64_t block_mask = static_cast<std::int64_t>(ChunkedColumn<double>::block_size) - 1;

  // Records being formatted or written, all in one block of the copy.
  struct alignas(64) Batch {  // apart from the lines the caller writes
    std::size_t count = 0;
    std::uint64_t position = 0;                 // in the file, of the first record
    std::vector<const double*> values;          // a column's values from the first record on
    std::vector<const std::uint8_t*> no_value;  // its flags, or none: every record has a value
    std::vector<char> text;                     // the records' bytes
    std::exception_ptr error;                   // of its write
  };

  void hand_over();
  // The batch the pool formatted to the writer, once the pool is done.
  void send_formatted_to_writer();
  // Waits for the writer; raises the failed write of its batch.
  void wait_for_writer();
  void format(const Batch& batch, std::size_t first, std::size_t end, char* text) const;
  void write(Batch& batch);

  BufferedFile& file_;
  const RecordStore& records_;
  const std::vector<Column> columns_;
  const std::vector<int> offsets_;
  const std::size_t record_length_;
  const unsigned threads_;  // of the pool; 0: the caller formats and writes
  std::uint64_t next_position_;
  std::int64_t first_pending_;  // the copy's first record not handed over
  std::int64_t pending_ = 0;
  Batch batches_[2];
  int latest_ = 0;          // the batch handed over last
  bool formatting_ = false;  // the pool is at batches_[latest_]
  bool writing_ = false;     // the writer is at batches_[latest_] or the other
  int writing_batch_ = 0;
  std::unique_ptr<WorkerPool> pool_;    // started at the first large batch
  std::unique_ptr<WorkerPool> writer_;  // one thread
};

}  // namespace platform::dbf
