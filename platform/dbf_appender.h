// The records appended to one open .dbf file that have not reached it yet.
// They are gathered in batches of about 1 MiB of record bytes; a full batch
// is formatted (dbf_layout.h) and written at its place in the file on a
// WorkerPool while the caller appends the next one, so that the texts cost
// the caller nothing but copying the values. The caller waits for a batch
// only when the next one is full, and at finish(). A failed write is raised
// by the append or the finish that meets it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/dbf_layout.h"
#include "platform/worker_pool.h"

namespace platform::dbf {

class DbfAppender {
 public:
  // Records of `columns`, each at `offsets` within a record of
  // `record_length` bytes (after the deletion flag), go to `file` one after
  // the other from `position` on. Requires: `file` outlives the appender and
  // is touched by no one else until finish() returns.
  DbfAppender(BufferedFile& file, std::vector<Column> columns, std::vector<int> offsets,
              std::size_t record_length, std::uint64_t position);
  // Waits for the batch under way; what was not written is lost.
  ~DbfAppender();
  DbfAppender(const DbfAppender&) = delete;
  DbfAppender& operator=(const DbfAppender&) = delete;

  // Whether the next append hands the batch over (and may raise).
  bool full() const { return filling_->count == capacity_; }
  // Adds one record. Requires: values.size() == the column count. Raises the
  // file's InOutError when the write of an earlier batch failed; the record
  // is not added then.
  void append(std::span<const std::optional<double>> values) {
    if (filling_->count == capacity_) hand_over();
    Batch& batch = *filling_;
    double* const value = batch.values.data() + batch.count * column_count_;
    std::uint8_t* const present = batch.present.data() + batch.count * column_count_;
    for (std::size_t i = 0; i < column_count_; ++i) {
      value[i] = values[i].value_or(0.0);
      present[i] = values[i].has_value() ? 1 : 0;
    }
    ++batch.count;
  }
  // append() of a record of one column holding `value`. Requires: one
  // column, !full().
  void append_one(double value) {
    Batch& batch = *filling_;
    batch.values[batch.count] = value;
    batch.present[batch.count] = 1;
    ++batch.count;
  }
  // Writes every record added; once it returns, the file holds them (in the
  // buffered file's window or beyond) and the appender is idle. Raises the
  // file's InOutError.
  void finish();

 private:
  struct alignas(64) Batch {  // apart from the lines the other threads use
    std::vector<double> values;  // record by record, a value per column (0 for none)
    std::vector<std::uint8_t> present;
    std::size_t count = 0;
    std::uint64_t position = 0;  // in the file, of the first record
    std::vector<char> text;      // the records' bytes
    std::atomic<std::size_t> parts_left{0};
    std::exception_ptr error;    // of its write
  };

  void hand_over();
  void wait_for_batch_under_way();
  void format(const Batch& batch, std::size_t first, std::size_t end, char* text) const;
  void write(Batch& batch);

  BufferedFile& file_;
  const std::vector<Column> columns_;
  const std::vector<int> offsets_;
  const std::size_t column_count_;
  const std::size_t record_length_;
  const std::size_t capacity_;  // records a batch holds
  const unsigned threads_;      // of the pool; 0: the caller formats
  std::unique_ptr<Batch> filling_;
  std::unique_ptr<Batch> under_way_;
  bool batch_under_way_ = false;
  std::unique_ptr<WorkerPool> pool_;  // started at the first large batch
};

}  // namespace platform::dbf
