// The engine's side of one table component: the copy of the table's records
// that the engine keeps in memory, so that reads never go to the file, and
// the table's .dbf file while the table is open. The copy is used again when
// the table reopens its own file unchanged; a file it does not know (another
// name, or records it did not write) is read whole. Raises the engine's errors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/table/dbf/dbf_file.h"
#include "platform/table/dbf/dbf_layout.h"
#include "platform/files/file_system.h"
#include "platform/table/memory/record_store.h"
#include "platform/table/table.h"

namespace cp::platform {

// An index the engine keeps for a table: its definition and key field.
struct StoredIndex {
  IndexDef def;
  int field = 0;
  bool descending = false;
};

class TableStorage {
 public:
  // Requires: `files` outlives the storage.
  explicit TableStorage(FileSystem& files) : files_(files) {}

  // Makes the file at `path` an empty table of `fields` with `indexes`,
  // replacing any file of that name. Raises "Field '%s' not found" for an
  // index whose key is not one of the fields; EngineError.
  void create(const std::string& path, const std::vector<FieldDef>& fields,
              const std::vector<IndexDef>& indexes);
  // Removes all records of the closed table at `path`, which must exist.
  // `indexes` are the ones a file not known to the engine is given.
  void empty_closed(const std::string& path, const std::vector<IndexDef>& indexes);
  // Removes the file at `path`.
  void remove(const std::string& path);

  // Opens the table at `path`, read-only or for appending; `indexes` as for
  // empty_closed(). Requires: !is_open().
  void open(const std::string& path, bool writable, const std::vector<IndexDef>& indexes);
  bool is_open() const { return file_ != nullptr; }
  // Requires: is_open() and opened for appending. When this raises, the
  // table is closed.
  void empty_open();
  // Requires: is_open(), opened for appending, values.size() == the field
  // count. A record the file refuses is not added (dbf_file.h says when the
  // file meets a record and which records a failure leaves out of it).
  void append(std::span<const std::optional<double>> values) {
    copy_->records.append(values);
    try {
      file_->append_last(copy_->records);
    } catch (...) {
      drop_unwritten();
      throw;
    }
    ++copy_->file_records;
  }
  // Puts `values` in record `record` of the copy and the file, or removes
  // that record: the file marks it deleted, the copy lets go of it (the
  // records after it move down by one). Requires: is_open(), opened for
  // appending, 0 <= record < records().size(), values.size() == the field
  // count. Raises EngineError; the copy is unchanged then.
  void update_record(std::int64_t record, std::span<const std::optional<double>> values);
  void remove_record(std::int64_t record);
  // Writes the file out and closes it; closed also when this raises.
  void close();

  // Of the open table.
  const std::vector<FieldDef>& fields() const { return copy_->fields; }
  const std::vector<StoredIndex>& indexes() const { return copy_->indexes; }
  const RecordStore& records() const { return copy_->records; }

 private:
  struct Copy {
    std::string path;
    std::vector<FieldDef> fields;
    std::vector<dbf::Column> columns;
    std::vector<StoredIndex> indexes;
    RecordStore records;
    std::int64_t file_records = 0;  // -1: the file may differ from the copy
    std::vector<std::int64_t> deleted;  // the file's records marked deleted, ascending
  };

  // After a failed append: drops the records the file lacks.
  void drop_unwritten();
  // The file's number of record `record` of the copy.
  std::int64_t file_record_of(std::int64_t record) const;
  // Runs `write` on the file; a failure leaves the file unknown to the copy.
  template <typename Write>
  void write_to_file(Write&& write) {
    try {
      write();
    } catch (...) {
      copy_->file_records = -1;
      throw;
    }
  }

  bool knows(const std::string& path, const std::vector<dbf::Column>& columns) const;
  void adopt(const std::string& path, const dbf::DbfFile& file, const std::vector<IndexDef>& indexes);

  FileSystem& files_;
  std::optional<Copy> copy_;
  std::unique_ptr<dbf::DbfFile> file_;
};

}  // namespace cp::platform
