#include "platform/table/dbf/dbf_appender.h"

#include <algorithm>
#include <cstring>

namespace platform::dbf {
namespace {

// Batches smaller than this are formatted by the caller: threads would cost
// more than they save.
constexpr std::size_t smallest_parallel_batch = 4096;
constexpr unsigned most_threads = 4;
constexpr std::size_t parts_per_thread = 2;

}  // namespace

DbfAppender::DbfAppender(BufferedFile& file, const RecordStore& records, std::vector<Column> columns,
                         std::vector<int> offsets, std::size_t record_length, std::uint64_t position,
                         std::int64_t first_record)
    : file_(file),
      records_(records),
      columns_(std::move(columns)),
      offsets_(std::move(offsets)),
      record_length_(record_length),
      threads_(WorkerPool::threads_for_machine(most_threads)),
      next_position_(position),
      first_pending_(first_record) {}

DbfAppender::~DbfAppender() {
  try {
    if (pool_) pool_->wait();
    if (writer_) writer_->wait();
  } catch (...) {
    // What was not written is lost, as this destructor's contract says.
  }
}

void DbfAppender::finish() {
  hand_over();
  send_formatted_to_writer();
  wait_for_writer();
}

// Passes the batch formatted meanwhile on to the writer (raising the failed
// write of the one before), then sends the pending records off.
void DbfAppender::hand_over() {
  send_formatted_to_writer();
  if (pending_ == 0) return;
  const int next = 1 - latest_;
  if (writing_ && writing_batch_ == next) wait_for_writer();
  Batch& batch = batches_[next];
  batch.count = static_cast<std::size_t>(pending_);
  batch.position = next_position_;
  const auto first = static_cast<std::size_t>(first_pending_);
  batch.values.clear();
  batch.no_value.clear();
  for (std::size_t field = 0; field < columns_.size(); ++field) {
    batch.values.push_back(records_.values(static_cast<int>(field)).address(first));
    const ChunkedColumn<std::uint8_t>& flags = records_.no_value_flags(static_cast<int>(field));
    batch.no_value.push_back(flags.size() > first ? flags.address(first) : nullptr);
  }
  if (batch.text.size() < batch.count * record_length_) batch.text.resize(batch.count * record_length_);
  batch.error = nullptr;
  next_position_ += batch.count * record_length_;
  first_pending_ += pending_;
  pending_ = 0;
  latest_ = next;

  if (batch.count < smallest_parallel_batch || threads_ == 0) {
    wait_for_writer();  // the batches reach the file in order
    format(batch, 0, batch.count, batch.text.data());
    write(batch);
    if (batch.error) std::rethrow_exception(batch.error);
    return;
  }
  if (!pool_) pool_ = std::make_unique<WorkerPool>(threads_);
  const std::size_t parts = threads_ * parts_per_thread;
  const std::size_t per_part = (batch.count + parts - 1) / parts;
  pool_->start(parts, [this, &batch, per_part](std::size_t part) {
    const std::size_t first_record = std::min(batch.count, part * per_part);
    const std::size_t end = std::min(batch.count, first_record + per_part);
    format(batch, first_record, end, batch.text.data() + first_record * record_length_);
  });
  formatting_ = true;
}

void DbfAppender::send_formatted_to_writer() {
  if (!formatting_) return;
  pool_->wait();
  formatting_ = false;
  wait_for_writer();
  if (!writer_) writer_ = std::make_unique<WorkerPool>(1);
  Batch& batch = batches_[latest_];
  writer_->start(1, [this, &batch](std::size_t) { write(batch); });
  writing_ = true;
  writing_batch_ = latest_;
}

void DbfAppender::wait_for_writer() {
  if (!writing_) return;
  writer_->wait();
  writing_ = false;
  const Batch& batch = batches_[writing_batch_];
  if (batch.error) std::rethrow_exception(batch.error);
}

// Records first .. end - 1 of `batch` into `text`.
void DbfAppender::format(const Batch& batch, std::size_t first, std::size_t end, char* text) const {
  // The layout is copied: its small blocks share cache lines with data that
  // the caller keeps writing meanwhile (a read of such a line waits for it,
  // which made the threads three times as slow); the copies are this
  // thread's own. The rest is read once, as the texts could alias anything.
  const std::vector<Column> column(columns_);
  const std::vector<int> offset(offsets_);
  const std::vector<const double*> values(batch.values);
  const std::vector<const std::uint8_t*> no_value(batch.no_value);
  const std::size_t columns = column.size();
  const std::size_t record_length = record_length_;
  for (std::size_t record = first; record < end; ++record, text += record_length) {
    text[0] = kept_mark;
    for (std::size_t i = 0; i < columns; ++i) {
      char* field = text + offset[i];
      if (no_value[i] == nullptr || no_value[i][record] == 0)
        format_value(values[i][record], column[i], field);
      else
        std::memset(field, no_value_mark, static_cast<std::size_t>(column[i].width));
    }
  }
}

void DbfAppender::write(Batch& batch) {
  try {
    file_.seek(batch.position);
    file_.write(batch.text.data(), batch.count * record_length_);
  } catch (...) {
    batch.error = std::current_exception();
  }
}

}  // namespace platform::dbf
