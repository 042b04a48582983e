#include "platform/table/dbf/dbf_file.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/errors.h"
#include "platform/table/engine_codes.h"

namespace platform::dbf {
namespace {

constexpr std::size_t file_header_size = 32;
constexpr std::size_t descriptor_size = 32;
constexpr char dbase3 = '\x03';
constexpr char descriptors_end = '\x0d';
constexpr char end_of_file_mark = '\x1a';
constexpr std::int64_t batch_records = static_cast<std::int64_t>(ChunkedColumn<double>::block_size);
// A full batch is formatted by this many threads at most, in twice as many
// parts; smaller batches by the caller.
constexpr unsigned most_threads = 4;
constexpr std::size_t parts_per_thread = 2;
// Records read from the file at a time.
constexpr std::size_t read_batch_bytes = std::size_t{1} << 20;

void put_little_endian(char* out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint32_t little_endian(const char* in, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(in[i]);
  return value;
}

// The date of the last update, as dBase keeps it: year - 1900, month, day.
void put_today(char* out) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out[0] = static_cast<char>(local.tm_year);
  out[1] = static_cast<char>(local.tm_mon + 1);
  out[2] = static_cast<char>(local.tm_mday);
}

}  // namespace

EngineError engine_error(const InOutError& error, const std::string& path) {
  if (error.code() == io_code::file_not_found)
    return EngineError(engine_code::no_such_table, {"Table does not exist", "File: " + path});
  return EngineError(engine_code::file_error, {error.what(), "File: " + path});
}

DbfFile::DbfFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

DbfFile::~DbfFile() {
  try {
    close();
  } catch (...) {
    // Lost, as this destructor's contract says.
  }
}

void DbfFile::check_failure() const {
  if (failure_) std::rethrow_exception(failure_);
}

template <typename Io>
void DbfFile::guarded(Io&& io) {
  check_failure();
  try {
    io();
  } catch (const InOutError& error) {
    failure_ = std::make_exception_ptr(engine_error(error, path_));
    std::rethrow_exception(failure_);
  }
}

std::unique_ptr<DbfFile> DbfFile::create(FileSystem& files, const std::string& path,
                                         const std::vector<Column>& columns) {
  std::unique_ptr<DbfFile> file(new DbfFile(files, path));
  file->columns_ = columns;
  int offset = 1;  // after the deletion flag
  for (const Column& column : columns) {
    file->offsets_.push_back(offset);
    offset += column.width;
  }
  file->record_length_ = static_cast<std::size_t>(offset);
  file->header_length_ = file_header_size + descriptor_size * columns.size() + 1;
  std::string bytes(file->header_length_ + 1, '\0');
  bytes[0] = dbase3;
  put_today(&bytes[1]);
  put_little_endian(&bytes[8], static_cast<std::uint32_t>(file->header_length_), 2);
  put_little_endian(&bytes[10], static_cast<std::uint32_t>(file->record_length_), 2);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    char* descriptor = &bytes[file_header_size + descriptor_size * i];
    std::memcpy(descriptor, columns[i].name.data(), std::min(columns[i].name.size(), max_name_length));
    descriptor[11] = columns[i].type;
    descriptor[16] = static_cast<char>(columns[i].width);
    descriptor[17] = static_cast<char>(columns[i].decimals);
  }
  bytes[file->header_length_ - 1] = descriptors_end;
  bytes[file->header_length_] = end_of_file_mark;
  file->guarded([&] {
    file->file_ = files.open(path, OpenMode::create);
    file->file_->write(bytes.data(), bytes.size());
  });
  return file;
}

std::unique_ptr<DbfFile> DbfFile::open(FileSystem& files, const std::string& path, bool writable) {
  std::unique_ptr<DbfFile> file(new DbfFile(files, path));
  char header[file_header_size];
  std::string descriptors;
  bool complete = false;
  file->guarded([&] {
    file->file_ = files.open(path, writable ? OpenMode::read_write : OpenMode::read);
    if (file->file_->read(header, sizeof header) != sizeof header) return;
    file->header_length_ = little_endian(header + 8, 2);
    if (file->header_length_ < file_header_size) return;
    descriptors.resize(file->header_length_ - file_header_size);
    complete = file->file_->read(descriptors.data(), descriptors.size()) == descriptors.size();
  });
  const auto corrupt = [&] {
    return EngineError(engine_code::corrupt_header, {"Corrupt table/index header", "File: " + path});
  };
  if (!complete) throw corrupt();
  file->record_count_ = little_endian(header + 4, 4);
  file->record_length_ = little_endian(header + 10, 2);
  int offset = 1;
  for (std::size_t at = 0; at + descriptor_size <= descriptors.size() && descriptors[at] != descriptors_end;
       at += descriptor_size) {
    const char* descriptor = descriptors.data() + at;
    Column column;
    column.name.assign(descriptor, strnlen(descriptor, 11));
    column.type = descriptor[11];
    column.width = static_cast<unsigned char>(descriptor[16]);
    column.decimals = static_cast<unsigned char>(descriptor[17]);
    if (column.type != 'N' && column.type != 'F')
      throw EngineError(engine_code::invalid_field_type, {"Invalid field type", "File: " + path});
    file->columns_.push_back(column);
    file->offsets_.push_back(offset);
    offset += column.width;
  }
  if (static_cast<std::size_t>(offset) > file->record_length_) throw corrupt();
  return file;
}

std::uint64_t DbfFile::position_of(std::int64_t record) const {
  return header_length_ + record_length_ * static_cast<std::uint64_t>(record);
}

std::vector<std::int64_t> DbfFile::read_records(const RecordSink& sink) {
  write_pending();
  std::vector<std::optional<double>> values(columns_.size());
  std::vector<std::int64_t> deleted;
  const std::int64_t per_read = std::max<std::int64_t>(1, read_batch_bytes / record_length_);
  std::vector<char> bytes;
  for (std::int64_t first = 0; first < record_count_; first += per_read) {
    const std::int64_t count = std::min(per_read, record_count_ - first);
    bytes.resize(static_cast<std::size_t>(count) * record_length_);
    bool complete = false;
    guarded([&] {
      file_->seek(position_of(first));
      complete = file_->read(bytes.data(), bytes.size()) == bytes.size();
    });
    if (!complete) throw EngineError(engine_code::corrupt_header, {"Corrupt table/index header", "File: " + path_});
    for (std::int64_t record = 0; record < count; ++record) {
      const char* tuple = bytes.data() + static_cast<std::size_t>(record) * record_length_;
      if (tuple[0] == deleted_mark) {
        deleted.push_back(first + record);
        continue;
      }
      for (std::size_t i = 0; i < columns_.size(); ++i)
        values[i] = parse_value(std::string_view(tuple + offsets_[i], static_cast<std::size_t>(columns_[i].width)));
      sink(values);
    }
  }
  return deleted;
}

void DbfFile::write_record(std::int64_t record, std::span<const std::optional<double>> values) {
  write_pending();
  std::vector<char> bytes(record_length_);
  format_record(values, columns_, offsets_, bytes.data());
  guarded([&] {
    file_->seek(position_of(record));
    file_->write(bytes.data(), bytes.size());
  });
  changed_ = true;
}

void DbfFile::mark_deleted(std::int64_t record) {
  write_pending();
  guarded([&] {
    file_->seek(position_of(record));
    file_->write(&deleted_mark, 1);
  });
  changed_ = true;
}

void DbfFile::append_last(const RecordStore& records) {
  check_failure();
  if (pending_ == 0) {
    records_ = &records;
    first_pending_ = records.size() - 1;
  }
  ++pending_;
  ++record_count_;
  if ((first_pending_ + pending_) % batch_records != 0) return;
  try {
    write_pending();
  } catch (...) {
    --record_count_;
    throw;
  }
}

void DbfFile::format(std::size_t first, std::size_t end, char* text) const {
  const auto base = static_cast<std::size_t>(first_pending_);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int field = static_cast<int>(i);
    const double* values = records_->values(field).address(base);
    const ChunkedColumn<std::uint8_t>& flags = records_->no_value_flags(field);
    const std::uint8_t* no_value = flags.size() > base ? flags.address(base) : nullptr;
    const Column& column = columns_[i];
    char* out = text + offsets_[i];
    for (std::size_t record = first; record < end; ++record, out += record_length_) {
      if (no_value == nullptr || no_value[record] == 0)
        format_value(values[record], column, out);
      else
        std::memset(out, no_value_mark, static_cast<std::size_t>(column.width));
    }
  }
  for (std::size_t record = first; record < end; ++record) text[(record - first) * record_length_] = kept_mark;
}

void DbfFile::write_pending() {
  check_failure();
  if (pending_ == 0) return;
  const auto count = static_cast<std::size_t>(pending_);
  batch_text_.resize(count * record_length_ + 1);
  batch_text_.back() = end_of_file_mark;  // overwritten by the next batch
  if (pending_ == batch_records) {
    if (!pool_) pool_ = std::make_unique<WorkerPool>(WorkerPool::threads_for_machine(most_threads));
    const std::size_t parts = std::max(1u, pool_->threads()) * parts_per_thread;
    const std::size_t per_part = (count + parts - 1) / parts;
    pool_->start(parts, [this, count, per_part](std::size_t part) {
      const std::size_t first = std::min(count, part * per_part);
      format(first, std::min(count, first + per_part), batch_text_.data() + first * record_length_);
    });
    pool_->wait();
  } else {
    format(0, count, batch_text_.data());
  }
  const std::uint64_t position = position_of(record_count_ - pending_);
  guarded([&] {
    file_->seek(position);
    file_->write(batch_text_.data(), batch_text_.size());
  });
  pending_ = 0;
  changed_ = true;
}

void DbfFile::write_header() {
  char stamp[7];
  put_today(stamp);
  put_little_endian(stamp + 3, static_cast<std::uint32_t>(record_count_), 4);
  guarded([&] {
    file_->seek(1);
    file_->write(stamp, sizeof stamp);
  });
}

void DbfFile::close() {
  if (!file_) return check_failure();
  std::exception_ptr error;
  try {
    write_pending();
    if (changed_) write_header();
    changed_ = false;
  } catch (...) {
    error = std::current_exception();
  }
  try {
    file_->close();
  } catch (const InOutError& failure) {
    if (!error) failure_ = error = std::make_exception_ptr(engine_error(failure, path_));
  }
  file_.reset();
  if (error) std::rethrow_exception(error);
}

}  // namespace platform::dbf
