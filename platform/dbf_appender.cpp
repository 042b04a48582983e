#include "platform/dbf_appender.h"

#include <algorithm>
#include <cstring>

namespace platform::dbf {
namespace {

constexpr char no_value_mark = '*';

// A batch holds a little more than the buffered file's window, so that its
// bytes go to the file in one write past the window.
constexpr std::size_t batch_bytes = BufferedFile::default_window + 1;

// Batches smaller than this are formatted by the caller: threads would cost
// more than they save.
constexpr std::size_t smallest_parallel_batch = 4096;
constexpr unsigned most_threads = 4;
constexpr std::size_t parts_per_thread = 2;

}  // namespace

DbfAppender::DbfAppender(BufferedFile& file, std::vector<Column> columns, std::vector<int> offsets,
                         std::size_t record_length, std::uint64_t position)
    : file_(file),
      columns_(std::move(columns)),
      offsets_(std::move(offsets)),
      column_count_(columns_.size()),
      record_length_(record_length),
      capacity_(std::max<std::size_t>(1, (batch_bytes + record_length - 1) / record_length)),
      threads_(WorkerPool::threads_for_machine(most_threads)),
      filling_(std::make_unique<Batch>()),
      under_way_(std::make_unique<Batch>()) {
  for (Batch* batch : {filling_.get(), under_way_.get()}) {
    batch->values.resize(capacity_ * columns_.size());
    batch->present.resize(capacity_ * columns_.size());
    batch->text.resize(capacity_ * record_length_);
  }
  filling_->position = position;
}

DbfAppender::~DbfAppender() {
  if (pool_) pool_->wait();
}

void DbfAppender::finish() {
  hand_over();
  wait_for_batch_under_way();
}

// Waits for the batch under way (raising its failed write), then sends the
// filling one off and begins the next behind it.
void DbfAppender::hand_over() {
  wait_for_batch_under_way();
  if (filling_->count == 0) return;
  std::swap(filling_, under_way_);
  Batch& batch = *under_way_;
  filling_->count = 0;
  filling_->position = batch.position + batch.count * record_length_;
  batch.error = nullptr;
  batch_under_way_ = true;

  if (batch.count < smallest_parallel_batch || threads_ == 0) {
    format(batch, 0, batch.count, batch.text.data());
    write(batch);
    return;
  }
  if (!pool_) pool_ = std::make_unique<WorkerPool>(threads_);
  const std::size_t parts = threads_ * parts_per_thread;
  const std::size_t per_part = (batch.count + parts - 1) / parts;
  batch.parts_left.store(parts, std::memory_order_relaxed);
  pool_->start(parts, [this, &batch, per_part](std::size_t part) {
    const std::size_t first = std::min(batch.count, part * per_part);
    const std::size_t end = std::min(batch.count, first + per_part);
    format(batch, first, end, batch.text.data() + first * record_length_);
    // The last part to end writes the batch: the others' texts are done.
    if (batch.parts_left.fetch_sub(1, std::memory_order_acq_rel) == 1) write(batch);
  });
}

void DbfAppender::wait_for_batch_under_way() {
  if (!batch_under_way_) return;
  if (pool_) pool_->wait();
  batch_under_way_ = false;
  if (under_way_->error) std::rethrow_exception(under_way_->error);
}

void DbfAppender::format(const Batch& batch, std::size_t first, std::size_t end, char* text) const {
  // The layout is copied: its small blocks share cache lines with data that
  // the caller keeps writing meanwhile (a read of such a line waits for it,
  // which made the threads three times as slow); the copies are this
  // thread's own. The rest is read once, as the texts could alias anything.
  const std::size_t columns = columns_.size();
  const std::vector<Column> column(columns_);
  const std::vector<int> offset(offsets_);
  const std::size_t record_length = record_length_;
  const double* value = batch.values.data() + first * columns;
  const std::uint8_t* present = batch.present.data() + first * columns;
  for (std::size_t record = first; record < end; ++record, text += record_length) {
    text[0] = ' ';
    for (std::size_t i = 0; i < columns; ++i, ++value, ++present) {
      char* field = text + offset[i];
      if (*present != 0)
        format_value(*value, column[i], field);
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
