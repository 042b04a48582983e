#include "platform/dbf_appender.h"

#include <algorithm>
#include <cstring>

namespace platform::dbf {
namespace {

constexpr char no_value_mark = '*';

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
  if (pool_) pool_->wait();
}

void DbfAppender::finish() {
  hand_over();
  wait_for_batch_under_way();
}

// Waits for the batch under way (raising its failed write), then sends the
// pending records off.
void DbfAppender::hand_over() {
  wait_for_batch_under_way();
  if (pending_ == 0) return;
  batch_.count = static_cast<std::size_t>(pending_);
  batch_.position = next_position_;
  const auto first = static_cast<std::size_t>(first_pending_);
  batch_.values.clear();
  batch_.no_value.clear();
  for (std::size_t field = 0; field < columns_.size(); ++field) {
    batch_.values.push_back(records_.values(static_cast<int>(field)).address(first));
    const ChunkedColumn<std::uint8_t>& flags = records_.no_value_flags(static_cast<int>(field));
    batch_.no_value.push_back(flags.size() > first ? flags.address(first) : nullptr);
  }
  if (batch_.text.size() < batch_.count * record_length_) batch_.text.resize(batch_.count * record_length_);
  batch_.error = nullptr;
  next_position_ += batch_.count * record_length_;
  first_pending_ += pending_;
  pending_ = 0;
  batch_under_way_ = true;

  if (batch_.count < smallest_parallel_batch || threads_ == 0) {
    format(0, batch_.count, batch_.text.data());
    write();
    return;
  }
  if (!pool_) pool_ = std::make_unique<WorkerPool>(threads_);
  const std::size_t parts = threads_ * parts_per_thread;
  const std::size_t per_part = (batch_.count + parts - 1) / parts;
  batch_.parts_left.store(parts, std::memory_order_relaxed);
  pool_->start(parts, [this, per_part](std::size_t part) {
    const std::size_t first_record = std::min(batch_.count, part * per_part);
    const std::size_t end = std::min(batch_.count, first_record + per_part);
    format(first_record, end, batch_.text.data() + first_record * record_length_);
    // The last part to end writes the batch: the others' texts are done.
    if (batch_.parts_left.fetch_sub(1, std::memory_order_acq_rel) == 1) write();
  });
}

void DbfAppender::wait_for_batch_under_way() {
  if (!batch_under_way_) return;
  if (pool_) pool_->wait();
  batch_under_way_ = false;
  if (batch_.error) std::rethrow_exception(batch_.error);
}

// Records first .. end - 1 of the batch into `text`.
void DbfAppender::format(std::size_t first, std::size_t end, char* text) const {
  // The layout is copied: its small blocks share cache lines with data that
  // the caller keeps writing meanwhile (a read of such a line waits for it,
  // which made the threads three times as slow); the copies are this
  // thread's own. The rest is read once, as the texts could alias anything.
  const std::vector<Column> column(columns_);
  const std::vector<int> offset(offsets_);
  const std::vector<const double*> values(batch_.values);
  const std::vector<const std::uint8_t*> no_value(batch_.no_value);
  const std::size_t columns = column.size();
  const std::size_t record_length = record_length_;
  for (std::size_t record = first; record < end; ++record, text += record_length) {
    text[0] = ' ';
    for (std::size_t i = 0; i < columns; ++i) {
      char* field = text + offset[i];
      if (no_value[i] == nullptr || no_value[i][record] == 0)
        format_value(values[i][record], column[i], field);
      else
        std::memset(field, no_value_mark, static_cast<std::size_t>(column[i].width));
    }
  }
}

void DbfAppender::write() {
  try {
    file_.seek(batch_.position);
    file_.write(batch_.text.data(), batch_.count * record_length_);
  } catch (...) {
    batch_.error = std::current_exception();
  }
}

}  // namespace platform::dbf
