/*
 * Keeps a table's file and its copy in memory in step, so that a reopened table can skip reading
 * its file. The copy's file_records is what decides this: it counts the file's records, those
 * marked deleted included, and is set to -1 when a write or close fails, which makes the next open
 * read the file whole. Updates and removals go to the file first and to the copy after; an append
 * goes to the copy first and is taken back if the file refuses it.
 */
#include "platform/table/memory/table_storage.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/table/field_names.h"

namespace cp::platform {
namespace {

std::optional<int> find_field(const std::vector<FieldDef>& fields, const std::string& name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (same_name(fields[i].name, name)) return static_cast<int>(i);
  return std::nullopt;
}

// The indexes whose key is one field of `fields`; any other is refused
// when `strict`, else left out.
std::vector<StoredIndex> resolve_indexes(const std::vector<FieldDef>& fields,
                                         const std::vector<IndexDef>& defs, bool strict) {
  std::vector<StoredIndex> indexes;
  for (const IndexDef& def : defs) {
    // The definition's whole field text is compared with one field name, so a key naming several
    // fields finds none.
    const std::optional<int> field = find_field(fields, def.fields);
    if (!field) {
      if (strict) throw DatabaseError("Field '" + def.fields + "' not found");
      continue;
    }
    indexes.push_back({def, *field, (def.options & index_option::descending) != 0});
  }
  return indexes;
}

}  // namespace

bool TableStorage::knows(const std::string& path, const std::vector<dbf::Column>& columns) const {
  return copy_ && copy_->path == path && copy_->columns == columns;
}

void TableStorage::create(const std::string& path, const std::vector<FieldDef>& fields,
                          const std::vector<IndexDef>& indexes) {
  // Resolved before the copy or the file is touched, so that an unknown key field leaves both as
  // they were.
  std::vector<StoredIndex> stored = resolve_indexes(fields, indexes, true);
  std::vector<dbf::Column> columns;
  for (const FieldDef& field : fields) columns.push_back(dbf::column_for(field));
  copy_.reset();
  dbf::DbfFile::create(files_, path, columns)->close();
  copy_.emplace(Copy{path, fields, columns, std::move(stored), RecordStore(fields.size()), 0, {}});
}

void TableStorage::empty_closed(const std::string& path, const std::vector<IndexDef>& indexes) {
  // The file is opened just for its columns; the temporary closes it at the end of this statement,
  // before create() replaces it.
  std::vector<dbf::Column> columns = dbf::DbfFile::open(files_, path, false)->columns();
  const bool known = knows(path, columns);
  if (!known) copy_.reset();
  dbf::DbfFile::create(files_, path, columns)->close();
  if (known) {
    copy_->records.clear();
    copy_->file_records = 0;
    copy_->deleted.clear();
    return;
  }
  std::vector<FieldDef> fields;
  for (const dbf::Column& column : columns) fields.push_back(dbf::field_for(column));
  std::vector<StoredIndex> stored = resolve_indexes(fields, indexes, false);
  const std::size_t field_count = fields.size();
  copy_.emplace(Copy{path, std::move(fields), std::move(columns), std::move(stored),
                     RecordStore(field_count), 0, {}});
}

void TableStorage::remove(const std::string& path) {
  if (copy_ && copy_->path == path) copy_.reset();
  try {
    files_.remove(path);
  } catch (const InOutError& error) {
    throw dbf::engine_error(error, path);
  }
}

void TableStorage::adopt(const std::string& path, const dbf::DbfFile& file,
                         const std::vector<IndexDef>& indexes) {
  std::vector<FieldDef> fields;
  for (const dbf::Column& column : file.columns()) fields.push_back(dbf::field_for(column));
  std::vector<StoredIndex> stored = resolve_indexes(fields, indexes, false);
  const std::size_t field_count = fields.size();
  copy_.emplace(Copy{path, std::move(fields), file.columns(), std::move(stored),
                     RecordStore(field_count), file.record_count(), {}});
}

void TableStorage::open(const std::string& path, bool writable, const std::vector<IndexDef>& indexes) {
  std::unique_ptr<dbf::DbfFile> file = dbf::DbfFile::open(files_, path, writable);
  // A count of -1 matches no file, so a copy in doubt is read again. When the copy is used again,
  // its own indexes stay and `indexes` is not looked at.
  if (!knows(path, file->columns()) || copy_->file_records != file->record_count()) {
    copy_.reset();
    adopt(path, *file, indexes);
    try {
      copy_->deleted = file->read_records([this](std::span<const std::optional<double>> values) {
        copy_->records.append(values);
      });
    } catch (...) {
      // A copy read in part must not be taken for the file's contents later.
      copy_.reset();
      throw;
    }
  }
  file_ = std::move(file);
}

void TableStorage::empty_open() {
  // Let go first, so that the table counts as closed if create() raises; file_records stays -1
  // until the new file exists.
  file_.reset();
  copy_->records.clear();
  copy_->deleted.clear();
  copy_->file_records = -1;
  file_ = dbf::DbfFile::create(files_, copy_->path, copy_->columns);
  copy_->file_records = 0;
}

// Skips the deleted records in ascending order. With file records 1 and 3 deleted, record 2 starts
// at 2, passes 1 to become 3, passes 3 to become 4, and is file record 4.
std::int64_t TableStorage::file_record_of(std::int64_t record) const {
  std::int64_t file_record = record;
  for (const std::int64_t deleted : copy_->deleted) {
    if (deleted > file_record) break;
    ++file_record;
  }
  return file_record;
}

void TableStorage::drop_unwritten() {
  // The record just appended goes in any case, and earlier ones too if the file had not yet
  // written them.
  copy_->records.truncate(std::min(file_->first_unwritten(), copy_->records.size() - 1));
  copy_->file_records = -1;
}

void TableStorage::update_record(std::int64_t record, std::span<const std::optional<double>> values) {
  write_to_file([&] { file_->write_record(file_record_of(record), values); });
  copy_->records.set(record, values);
}

void TableStorage::remove_record(std::int64_t record) {
  const std::int64_t file_record = file_record_of(record);
  write_to_file([&] { file_->mark_deleted(file_record); });
  // Inserted in its sorted place, as file_record_of() stops at the first larger number; done after
  // the write, so that a failure leaves the copy unchanged.
  copy_->deleted.insert(std::upper_bound(copy_->deleted.begin(), copy_->deleted.end(), file_record), file_record);
  copy_->records.erase(record);
}

void TableStorage::close() {
  // Moved out first, so that is_open() is false even when close() raises.
  std::unique_ptr<dbf::DbfFile> file = std::move(file_);
  try {
    file->close();
  } catch (...) {
    copy_->file_records = -1;
    throw;
  }
}

}  // namespace cp::platform
