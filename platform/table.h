// The table component over the desktop database engine: a dBase table on
// disk (written with shapelib) whose records the engine also keeps in
// memory, with its field and index definitions, open/closed and read-only
// states, a current record, an in-memory descending index, and the counted
// stop/resume of the grid's updates. Every misuse raises the class library's
// exact message; nothing is left half-done by a failing call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Engine;

enum class FieldType { float64, integer32 };

// The engine's kind of table; only ttDBase is backed by this engine.
enum class TableType { ttDefault, ttParadox, ttDBase, ttASCII };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::float64;
  int size = 0;
  bool required = false;
};

namespace index_option {
inline constexpr int primary = 1;
inline constexpr int unique = 2;
inline constexpr int descending = 4;
inline constexpr int case_insensitive = 8;
inline constexpr int expression = 16;
}  // namespace index_option

struct IndexDef {
  std::string name;
  std::string fields;  // key fields separated by ";"
  int options = 0;
};

// One value handed to an append: no value, a number, or a text that the
// field converts (a float field with the engine's decimal separator).
struct FieldText {
  std::string_view text;
};
using FieldValue = std::variant<std::monostate, double, std::int32_t, FieldText>;

// Told of a table's changes while its grid updates are not stopped.
class TableObserver {
 public:
  virtual ~TableObserver() = default;
  virtual void active_changed() = 0;    // the table was opened or closed
  virtual void layout_changed() = 0;    // fields changed: re-read columns and rows
  virtual void data_changed() = 0;      // records or their order changed: re-read rows
  virtual void position_changed() = 0;  // the current record moved
};

class Table {
 public:
  // Requires: `engine` outlives the table.
  explicit Table(Engine& engine);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // --- Settings, changed only while closed ("Cannot perform this operation
  // on an open dataset" otherwise).
  const std::string& database_name() const;
  void set_database_name(const std::string& name);
  const std::string& table_name() const;
  void set_table_name(const std::string& name);
  TableType table_type() const;
  void set_table_type(TableType type);
  bool read_only() const;
  void set_read_only(bool read_only);
  // Allowed open or closed; on an open table the order switches at once.
  // "" selects record order. An unknown name raises
  // "Index not found" (open table) when the table is opened or the name set.
  const std::string& index_name() const;
  void set_index_name(const std::string& name);

  // --- Definitions: only the component's own lists change.
  // Raises "Invalid field size" for a size other than 0, and a database
  // error for an empty or repeated name.
  void clear_field_defs();
  void add_field_def(const std::string& name, FieldType type, int size, bool required);
  const std::vector<FieldDef>& field_defs() const;
  void clear_index_defs();
  void add_index_def(const std::string& name, const std::string& fields, int options);
  const std::vector<IndexDef>& index_defs() const;

  // --- Engine operations.
  // Only while closed. Creates the table's file in the folder of
  // DatabaseName, empty, replacing a table of that name. Engine errors.
  void create_table();
  // Closed: the table on disk must exist. Open: removes all records and
  // refreshes. Raises "Cannot modify a read-only dataset" on an open
  // read-only table.
  void empty_table();
  // Only while closed: removes the table's file.
  void delete_table();

  bool active() const;
  // Opening an open table and closing a closed one do nothing. A table opens
  // with its current IndexName and ReadOnly, positioned on its first record.
  void set_active(bool active);
  void open() { set_active(true); }
  void close() { set_active(false); }

  // --- Navigation over the current order. Closed: "Cannot perform this
  // operation on a closed dataset".
  void first();
  void next();
  bool eof() const;
  // Number of records (also allowed closed? no: closed raises).
  std::int32_t record_count() const;

  // --- Fields of the open table, looked up without regard to case
  // ("Field 'x' not found"). Values of the current record; a field without
  // a value, or no current record, reads as 0.
  int field_index(std::string_view name) const;
  const std::vector<FieldDef>& fields() const;
  double as_float(int field) const;
  std::int32_t as_integer(int field) const;
  bool is_null(int field) const;

  // Appends one record, values in field order (missing trailing values are
  // none), written to the table at once and placed in the current index.
  // Raises on a closed table, on a read-only one ("Cannot modify a
  // read-only dataset"), "Field '%s' must have a value" for a required field
  // without one, "'%s' is not a valid floating point value for field '%s'"
  // for a text that does not convert. A refused record is not added.
  void append_record(std::initializer_list<FieldValue> values);

  // --- Random access for the grid: row `row` of the current order.
  double float_at(std::int64_t row, int field) const;
  std::int32_t integer_at(std::int64_t row, int field) const;
  bool is_null_at(std::int64_t row, int field) const;
  std::int64_t current_row() const;  // -1 when there is no current record

  // --- Grid updates, counted: each stop raises the count, each resume
  // lowers it (never below 0). While above 0, observers hear nothing. When a
  // resume brings it to 0: active_changed if the open state differs from the
  // one at the first stop; then, if the table was open at the first stop and
  // is open now, layout_changed when it was closed or its layout changed
  // meanwhile, else data_changed.
  void disable_controls();
  void enable_controls();
  int controls_disabled_count() const;

  void add_observer(TableObserver* observer);
  void remove_observer(TableObserver* observer);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Stops a table's grid updates for a scope: resume() matches the stop once;
// the destructor matches it if resume() was not reached (a failed command).
class ControlsStop {
 public:
  explicit ControlsStop(Table& table) : table_(&table) { table.disable_controls(); }
  ~ControlsStop() { resume(); }
  ControlsStop(const ControlsStop&) = delete;
  ControlsStop& operator=(const ControlsStop&) = delete;
  void resume() {
    if (table_ == nullptr) return;
    Table* table = table_;
    table_ = nullptr;
    table->enable_controls();
  }

 private:
  Table* table_;
};

}  // namespace platform
