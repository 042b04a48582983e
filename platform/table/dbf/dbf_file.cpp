#include "platform/table/dbf/dbf_file.h"

#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/table/engine_codes.h"
#include "platform/errors.h"

namespace platform::dbf {
namespace {

constexpr char end_of_file_mark = '\x1a';

// The header's "last update" is today's date, as dBase keeps it.
void stamp_today(DBFHandle handle) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DBFSetLastModifiedDate(handle, local.tm_year, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

DbfFile::DbfFile(FileSystem& files, const std::string& path) : session_(files, path) {}

DbfFile::~DbfFile() {
  try {
    close();
  } catch (...) {
    // Lost, as this destructor's contract says.
  }
}

void DbfFile::raise_failure(int code, const char* text) {
  session_.raise_if_failed();
  throw EngineError(code, {text, "File: " + session_.path()});
}

std::unique_ptr<DbfFile> DbfFile::create(FileSystem& files, const std::string& path,
                                         const std::vector<Column>& columns) {
  std::unique_ptr<DbfFile> file(new DbfFile(files, path));
  {
    HookBinding binding(file->session_);
    file->handle_ = DBFCreateLL(path.c_str(), nullptr, file->session_.hooks());
  }
  if (file->handle_ == nullptr) file->raise_failure(engine_code::file_error, "Cannot create the table");
  int offset = 1;  // after the deletion flag
  for (const Column& column : columns) {
    if (DBFAddNativeFieldType(file->handle_, column.name.c_str(), column.type, column.width,
                              column.decimals) < 0)
      file->raise_failure(engine_code::invalid_field_type, "Invalid field type");
    file->offsets_.push_back(offset);
    offset += column.width;
  }
  file->columns_ = columns;
  stamp_today(file->handle_);
  DBFUpdateHeader(file->handle_);
  file->session_.raise_if_failed();
  return file;
}

std::unique_ptr<DbfFile> DbfFile::open(FileSystem& files, const std::string& path, bool writable) {
  std::unique_ptr<DbfFile> file(new DbfFile(files, path));
  {
    HookBinding binding(file->session_);
    file->handle_ = DBFOpenLL(path.c_str(), writable ? "rb+" : "rb", file->session_.hooks());
  }
  if (file->handle_ == nullptr)
    file->raise_failure(engine_code::corrupt_header, "Corrupt table/index header");
  const int count = DBFGetFieldCount(file->handle_);
  int offset = 1;
  for (int i = 0; i < count; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    Column column;
    DBFGetFieldInfo(file->handle_, i, name, &column.width, &column.decimals);
    column.name = name;
    column.type = DBFGetNativeFieldType(file->handle_, i);
    if (column.type != 'N' && column.type != 'F')
      file->raise_failure(engine_code::invalid_field_type, "Invalid field type");
    file->columns_.push_back(column);
    file->offsets_.push_back(offset);
    offset += column.width;
  }
  if (writable) stamp_today(file->handle_);
  return file;
}

std::int64_t DbfFile::record_count() const { return DBFGetRecordCount(handle_); }

std::vector<std::int64_t> DbfFile::read_records(const RecordSink& sink) {
  write_appended();
  session_.raise_if_failed();
  std::vector<std::optional<double>> values(columns_.size());
  std::vector<std::int64_t> deleted;
  const int count = DBFGetRecordCount(handle_);
  for (int record = 0; record < count; ++record) {
    const char* tuple = DBFReadTuple(handle_, record);
    if (tuple == nullptr) raise_failure(engine_code::corrupt_header, "Corrupt table/index header");
    if (tuple[0] == deleted_mark) {
      deleted.push_back(record);
      continue;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i)
      values[i] = parse_value(std::string_view(tuple + offsets_[i],
                                               static_cast<std::size_t>(columns_[i].width)));
    sink(values);
  }
  return deleted;
}

void DbfFile::write_record(std::int64_t record, std::span<const std::optional<double>> values) {
  std::vector<char> bytes(static_cast<std::size_t>(handle_->nRecordLength));
  format_record(values, columns_, offsets_, bytes.data());
  write_in_record(record, bytes.data(), bytes.size());
}

void DbfFile::mark_deleted(std::int64_t record) { write_in_record(record, &deleted_mark, 1); }

void DbfFile::write_in_record(std::int64_t record, const char* bytes, std::size_t size) {
  write_appended();
  session_.raise_if_failed();
  // shapelib's copy of the record it read last may be this one.
  handle_->nCurrentRecord = -1;
  try {
    BufferedFile& file = buffered_file_of(handle_->fp);
    file.seek(position_of(static_cast<int>(record)));
    file.write(bytes, size);
    file.flush();
  } catch (...) {
    session_.keep_first_error(std::current_exception());
    session_.raise_if_failed();
    throw;
  }
  handle_->bUpdated = 1;  // shapelib dates the header at the close
}

void DbfFile::append_last_with_checks(const RecordStore& records) {
  if (session_.failed()) session_.raise_if_failed();
  const int record = DBFGetRecordCount(handle_);
  if (!appender_)
    appender_ = std::make_unique<DbfAppender>(buffered_file_of(handle_->fp), records, columns_, offsets_,
                                              static_cast<std::size_t>(handle_->nRecordLength),
                                              position_of(record), records.size() - 1);
  try {
    appender_->append();
  } catch (...) {
    session_.keep_first_error(std::current_exception());
    session_.raise_if_failed();
    throw;
  }
  handle_->nRecords = record + 1;
  handle_->bUpdated = 1;
}

std::uint64_t DbfFile::position_of(int record) const {
  return static_cast<std::uint64_t>(handle_->nHeaderLength) +
         static_cast<std::uint64_t>(handle_->nRecordLength) * static_cast<std::uint64_t>(record);
}

void DbfFile::write_appended() {
  if (!appender_) return;
  std::unique_ptr<DbfAppender> appender = std::move(appender_);
  if (session_.failed()) return;
  try {
    appender->finish();
    BufferedFile& file = buffered_file_of(handle_->fp);
    file.seek(position_of(DBFGetRecordCount(handle_)));
    file.write(&end_of_file_mark, 1);
  } catch (...) {
    session_.keep_first_error(std::current_exception());
  }
}

void DbfFile::close() {
  if (handle_ != nullptr) {
    write_appended();
    DBFClose(handle_);
    handle_ = nullptr;
  }
  session_.raise_if_failed();
}

}  // namespace platform::dbf
