#include "platform/dbf_file.h"

#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/engine_codes.h"
#include "platform/errors.h"

namespace platform::dbf {
namespace {

constexpr char deleted_mark = '*';
constexpr char no_value_mark = '*';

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
  if (handle_ != nullptr) DBFClose(handle_);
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
  file->record_.resize(static_cast<std::size_t>(offset) + 1);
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
  file->record_.resize(static_cast<std::size_t>(offset) + 1);
  if (writable) stamp_today(file->handle_);
  return file;
}

std::int64_t DbfFile::record_count() const { return DBFGetRecordCount(handle_); }

void DbfFile::read_records(const RecordSink& sink) {
  std::vector<std::optional<double>> values(columns_.size());
  const int count = DBFGetRecordCount(handle_);
  for (int record = 0; record < count; ++record) {
    const char* tuple = DBFReadTuple(handle_, record);
    if (tuple == nullptr) raise_failure(engine_code::corrupt_header, "Corrupt table/index header");
    if (tuple[0] == deleted_mark) continue;
    for (std::size_t i = 0; i < columns_.size(); ++i)
      values[i] = parse_value(std::string_view(tuple + offsets_[i],
                                               static_cast<std::size_t>(columns_[i].width)));
    sink(values);
  }
}

void DbfFile::append(std::span<const std::optional<double>> values) {
  // The whole record in one shapelib call: the blank deletion flag, then
  // each column's text, or asterisks (shapelib's mark of no value).
  record_[0] = ' ';
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    char* field = record_.data() + offsets_[i];
    if (values[i].has_value()) {
      format_value(*values[i], columns_[i], field);
    } else {
      std::memset(field, no_value_mark, static_cast<std::size_t>(columns_[i].width));
    }
  }
  if (!DBFWriteTuple(handle_, DBFGetRecordCount(handle_), record_.data()))
    raise_failure(engine_code::file_error, "Cannot write the record");
}

void DbfFile::close() {
  DBFHandle handle = handle_;
  handle_ = nullptr;
  if (handle != nullptr) DBFClose(handle);
  session_.raise_if_failed();
}

}  // namespace platform::dbf
