// The table component over the desktop database engine: a dBase table on
// disk (platform/table/dbf/dbf_file.h) whose records the engine also keeps in
// memory, with its field and index definitions, open/closed and read-only
// states, a current record, an in-memory descending index, the grid's
// changes of one record, and the counted stop/resume of the grid's updates. Every misuse raises the class library's
// exact message; nothing is left half-done by a failing call.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cp::platform {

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
  // Allowed open or closed; on an open table the order switches at once
  // (the current record stays current) and setting the selected name does
  // nothing. "" selects record order. A name that is not one of the open
  // table's indexes raises "Index '%s' not found" when it is set on the
  // open table (nothing changes) or when the table is opened with it.
  const std::string& index_name() const;
  void set_index_name(const std::string& name);

  // --- Definitions: only the component's own lists change.
  // Raises "Invalid field size" for a size other than 0, "Field name
  // missing" and "Duplicate field name '%s'" (names compare without regard
  // to case), "Duplicate index name '%s'".
  void clear_field_defs();
  void add_field_def(const std::string& name, FieldType type, int size, bool required);
  const std::vector<FieldDef>& field_defs() const;
  void clear_index_defs();
  void add_index_def(const std::string& name, const std::string& fields, int options);
  const std::vector<IndexDef>& index_defs() const;

  // --- Engine operations.
  // The table's file is DatabaseName + "/" + TableName (TableName alone
  // when DatabaseName is empty); without a TableName these raise "Missing
  // TableName property". Engine errors are EngineError (engine_codes.h).
  //
  // Only while closed. Creates the table's file in the folder of
  // DatabaseName, empty, replacing a table of that name. An index whose key
  // is not one of the fields raises "Field '%s' not found".
  void create_table();
  // Closed: the table on disk must exist ("Table does not exist"). Open:
  // removes all records and goes to the (missing) first record. Raises
  // "Cannot modify a read-only dataset" on an open read-only table; when the
  // engine fails to recreate the open table's file, the table is closed.
  void empty_table();
  // Only while closed: removes the table's file.
  void delete_table();

  bool active() const;
  // Opening an open table and closing a closed one do nothing. A table opens
  // with its current IndexName and ReadOnly, positioned on its first record.
  // Closing writes the file out; when that fails the table is closed all
  // the same and the engine's error raised.
  void set_active(bool active);
  void open() { set_active(true); }
  void close() { set_active(false); }

  // --- Navigation over the current order. Closed: "Cannot perform this
  // operation on a closed dataset". A table without records is at its end
  // after first(); next() from the last record sets eof() and leaves the
  // last record current.
  void first();
  void next();
  bool eof() const;  // true for a closed table
  // Number of records. Closed: raises as navigation does.
  std::int32_t record_count() const;

  // --- Fields of the open table (none while closed), looked up without
  // regard to case ("Field 'x' not found"). Values of the current record; a
  // field without a value, or no current record, reads as 0. A field
  // number out of range raises "Range check error"; so does as_integer of a
  // float value outside the 32-bit range (others round to nearest, ties to
  // even).
  int field_index(std::string_view name) const;
  const std::vector<FieldDef>& fields() const;
  double as_float(int field) const;
  std::int32_t as_integer(int field) const;
  bool is_null(int field) const;

  // The loop `while (!eof()) { take(as_float(field)); next(); }` in one
  // call, the values of `field` handed to `take_block` a block at a time:
  // from the current record to the last in the current order, then the
  // table at its end, the last record current. When nobody hears the steps
  // (grid updates stopped, or no observer) it reads the blocks without
  // stepping; otherwise it steps as the loop does, one value a block. When
  // `take_block` raises, it has set `taken` to the number of the block's
  // values it took, the record of the next one stays current, and the
  // error goes on.
  void walk_blocks_to_end(int field,
                          const std::function<void(std::span<const double>, std::size_t& taken)>& take_block);

  // Appends one record, values in field order (missing trailing values are
  // none), in the table at once and placed in the current index; it becomes
  // the current record. An empty text gives no value; a float field
  // converts a text with the engine's decimal separator (text_to_double).
  // Raises on a closed table, on a read-only one ("Cannot modify a
  // read-only dataset"), "'%s' is not a valid floating point value for
  // field '%s'" (ConversionError; the text as given, its NUL and other
  // control bytes written as escapes by common::visible_text, the field's
  // name as defined) for a text that does not convert, then "Field '%s'
  // must have a value" for a required field without one, "List index out
  // of bounds (%d)" for more values than fields, and the engine's error
  // when the file refuses the record. A refused record is not added.
  // Records reach the file in batches of 65 536, full ones written in the
  // background (up to three at a time, in order) while the appends go on,
  // the rest by close(). A failed write is raised by the append that waits
  // for it (the one that fills the third batch after it) or by close():
  // that append adds nothing, the table drops every record the file lacks
  // (from the failed batch on), so it holds what the file holds, and every
  // later append raises the same error.
  void append_record(std::initializer_list<FieldValue> values);

  // --- Changes of one record that the grid makes in an open writable
  // table, each written to the file at once. Raise on a closed table as
  // navigation does, "Cannot modify a read-only dataset" on a read-only
  // one, "Range check error" for a row or field out of range, and the
  // engine's error when the file refuses the change (the table is then
  // unchanged).
  //
  // Puts `value` in `field` of the record at `row` of the current order,
  // converted as append_record converts it (and raising as it does: a text
  // that does not convert, no value for a required field); the record
  // becomes current, at whatever row the order now shows it.
  void update_at(std::int64_t row, int field, const FieldValue& value);
  // Deletes the record at `row`. The record shown next becomes current (the
  // one before when it was the last); none when the table is left empty.
  void delete_at(std::int64_t row);

  // --- Random access for the grid: row `row` of the current order. Closed:
  // raises as navigation does; a row or field out of range raises "Range
  // check error".
  double float_at(std::int64_t row, int field) const;
  std::int32_t integer_at(std::int64_t row, int field) const;
  bool is_null_at(std::int64_t row, int field) const;
  std::int64_t current_row() const;  // -1 when there is no current record
  // Makes the record at `row` current (the grid's record indicator follows
  // the row the user moves to). Open read-only or writable.
  void move_to(std::int64_t row);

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

}  // namespace cp::platform
