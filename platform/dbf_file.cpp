/*
 * Creates, reads and extends .dbf tables of optional doubles through shapelib. create() or open()
 * fills columns_ and offsets_ in step, and read_records() and append() find a field by them. An
 * appended record is formatted straight into memory of the buffered file and then counted in
 * shapelib's handle, bypassing its own write calls. Errors kept in the session are raised from
 * there; the destructor raises none, so close() must be called to learn of a late one.
 */
#include "platform/dbf_file.h"

#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/engine_codes.h"
#include "platform/errors.h"

namespace platform::dbf {
namespace {

constexpr char deleted_mark = '*';
// The same character as deleted_mark in another role: it fills a whole field, whereas the deletion
// flag is byte 0 of the record.
constexpr char no_value_mark = '*';
constexpr char end_of_file_mark = '\x1a';

// The header's "last update" is today's date, as dBase keeps it.
void stamp_today(DBFHandle handle) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year already counts from 1900, as shapelib expects, but tm_mon counts from 0: March 2024
  // arrives as 124 and 2 and is passed as 124 and 3.
  DBFSetLastModifiedDate(handle, local.tm_year, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

DbfFile::DbfFile(FileSystem& files, const std::string& path) : session_(files, path) {}

DbfFile::~DbfFile() {
  if (handle_ != nullptr) DBFClose(handle_);
}

// An error held by the session takes precedence, so the caller sees the input/output cause; the
// EngineError with the given text is thrown only when there is none.
void DbfFile::raise_failure(int code, const char* text) {
  session_.raise_if_failed();
  throw EngineError(code, {text, "File: " + session_.path()});
}

std::unique_ptr<DbfFile> DbfFile::create(FileSystem& files, const std::string& path,
                                         const std::vector<Column>& columns) {
  std::unique_ptr<DbfFile> file(new DbfFile(files, path));
  {
    // The binding lasts just for the call that opens the file; the block ends it before the result
    // is examined.
    HookBinding binding(file->session_);
    file->handle_ = DBFCreateLL(path.c_str(), nullptr, file->session_.hooks());
  }
  if (file->handle_ == nullptr) file->raise_failure(engine_code::file_error, "Cannot create the table");
  int offset = 1;  // after the deletion flag
  for (const Column& column : columns) {
    if (DBFAddNativeFieldType(file->handle_, column.name.c_str(), column.type, column.width,
                              column.decimals) < 0)
      file->raise_failure(engine_code::invalid_field_type, "Invalid field type");
    // Widths 10 and 8 give offsets 1 and 11 and a record of 19 bytes, flag included.
    file->offsets_.push_back(offset);
    offset += column.width;
  }
  file->columns_ = columns;
  stamp_today(file->handle_);
  // Writes the header now, so that a failure is raised by create() and not by a later append.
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
    // Only the numeric types N and F are accepted; on any other the exception destroys `file`,
    // whose destructor closes the handle.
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

void DbfFile::read_records(const RecordSink& sink) {
  // One vector serves all records, so a sink that needs the values after it returns must copy
  // them.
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
  session_.raise_if_failed();
  const int record = DBFGetRecordCount(handle_);
  // With a header of 97 bytes and records of 19, the third record (index 2) starts at 97 + 2 * 19
  // = 135. In a table that ended with an end-of-file mark, the first new record overwrites it.
  const std::uint64_t at = static_cast<std::uint64_t>(handle_->nHeaderLength) +
                           static_cast<std::uint64_t>(handle_->nRecordLength) * static_cast<std::uint64_t>(record);
  char* out = room_at(at, static_cast<std::size_t>(handle_->nRecordLength));
  out[0] = ' ';
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    char* field = out + offsets_[i];
    if (values[i].has_value()) {
      format_value(*values[i], columns_[i], field);
    } else {
      // A missing value stays distinct from zero: a field of width 5 becomes "*****".
      std::memset(field, no_value_mark, static_cast<std::size_t>(columns_[i].width));
    }
  }
  // Counted only after every field is in place; if formatting throws, the next append computes the
  // same position and overwrites the partial record.
  handle_->nRecords = record + 1;
  handle_->bUpdated = 1;  // shapelib writes the header at the close
  appended_ = true;
}

char* DbfFile::room_at(std::uint64_t position, std::size_t size) {
  try {
    return buffered_file_of(handle_->fp).room_at(position, size);
  } catch (...) {
    // Kept before being raised, so that close() finds the session failed and adds no end-of-file
    // mark.
    session_.keep_first_error(std::current_exception());
  }
  session_.raise_if_failed();
  raise_failure(engine_code::file_error, "Cannot write the record");
}

void DbfFile::close() {
  DBFHandle handle = handle_;
  // The mark goes right behind the last record, and only if this object appended one. It must
  // precede the clearing of handle_, through which room_at() reaches the file.
  if (handle != nullptr && appended_ && !session_.failed()) {
    try {
      *room_at(static_cast<std::uint64_t>(handle->nHeaderLength) +
                   static_cast<std::uint64_t>(handle->nRecordLength) * static_cast<std::uint64_t>(handle->nRecords),
               1) = end_of_file_mark;
    } catch (...) {
      // Kept in the session, raised below once the file is closed.
    }
  }
  // Cleared first, so that the destructor does not close the handle again when the last line
  // throws.
  handle_ = nullptr;
  if (handle != nullptr) DBFClose(handle);
  session_.raise_if_failed();
}

}  // namespace platform::dbf
