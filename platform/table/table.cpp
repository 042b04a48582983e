/*
 * Gives a table a current position, typed reads and writes of its fields, and notices to its
 * observers. State joins the storage, which holds the records and writes the file, with the order,
 * which turns a row into a record number. A change is checked and converted first, then stored;
 * after that the order is told that its permutation is stale, the position is set, and the
 * notifier is called last. The order must hear of a change before a row is looked up again, or the
 * old permutation would answer. The position is kept as a record number, and its row is worked out
 * when it is needed.
 */
#include "platform/table/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "common/visible_text.h"
#include "platform/table/engine.h"
#include "platform/table/engine_codes.h"
#include "platform/errors.h"
#include "platform/table/field_names.h"
#include "platform/numbers/float_text.h"
#include "platform/table/memory/record_order.h"
#include "platform/table/table_notifier.h"
#include "platform/table/memory/table_storage.h"

namespace cp::platform {
namespace {

const char* const closed_dataset = "Cannot perform this operation on a closed dataset";
const char* const open_dataset = "Cannot perform this operation on an open dataset";
const char* const read_only_dataset = "Cannot modify a read-only dataset";

// How many rows ahead a walk in index order loads the records' values.
constexpr std::int64_t prefetch_distance = 16;
// Values handed at a time by walk_blocks_to_end.
constexpr std::int64_t walk_block = 1024;

// Between quotes as a message shows it: a value's NUL bytes would cut the
// message short.
std::string quoted(std::string_view text) { return "'" + common::visible_text(text) + "'"; }

// The whole text, less the spaces around it, must be one 32-bit number: " +12 " gives 12, while
// "12x", "1.5" and 3000000000 give none. The plus sign is taken off because std::from_chars does
// not accept one.
std::optional<std::int32_t> text_to_integer(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A double given to an integer field: rounded to nearest, ties to even.
double to_integer_value(double value) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(value);
  // Written as a negated test so that a NaN, for which both comparisons are false, is refused too.
  // The range is tested after rounding: 2147483647.4 passes, 2147483647.5 does not.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()))
    throw RangeError();
  return rounded;
}

}  // namespace

// What a Table holds between calls. current_record is -1 when there is no current record, and
// current_row means something just while row_known is true. eof can be true with a record still
// current, after a step past the last row.
struct Table::State {
  explicit State(Engine& engine_in) : engine(engine_in), storage(engine_in.files()) {}

  Engine& engine;
  std::string database_name;
  std::string table_name;
  TableType table_type = TableType::ttDefault;
  bool read_only = false;
  std::string index_name;
  std::vector<FieldDef> field_defs;
  std::vector<IndexDef> index_defs;

  TableStorage storage;
  RecordOrder order;
  // The current record and, when known, its row in the current order. At
  // the end of the table the last record stays current.
  std::int64_t current_record = -1;
  std::int64_t current_row = -1;
  bool row_known = false;
  bool eof = true;
  TableNotifier notifier;
  std::vector<std::optional<double>> values;  // the record being appended

  bool active() const { return storage.is_open(); }
  std::int64_t size() const { return storage.records().size(); }

  void check_active() const {
    if (!active()) throw DatabaseError(closed_dataset);
  }
  void check_inactive() const {
    if (active()) throw DatabaseError(open_dataset);
  }
  void check_writable() const {
    check_active();
    if (read_only) throw DatabaseError(read_only_dataset);
  }
  // Reads the storage's fields, which exist once a table has been opened, so callers make sure
  // that the table is active first.
  void check_field(int field) const {
    if (field < 0 || static_cast<std::size_t>(field) >= storage.fields().size()) throw RangeError();
  }
  void check_row(std::int64_t row) const {
    if (row < 0 || row >= size()) throw RangeError();
  }

  // Joins the two names with one slash: "data" and "data/" both lead to "data/a.dbf" for the table
  // "a.dbf". Without a database name the table name is the path as it stands.
  std::string path() const {
    if (table_name.empty()) throw DatabaseError("Missing TableName property");
    if (table_type == TableType::ttParadox || table_type == TableType::ttASCII)
      throw EngineError(engine_code::unknown_table_type, {"Unknown table type"});
    if (database_name.empty()) return table_name;
    return database_name.back() == '/' ? database_name + table_name
                                       : database_name + "/" + table_name;
  }

  // The index named `name` of the open table. Raises "Index '%s' not found".
  const StoredIndex& find_index(const std::string& name) const {
    for (const StoredIndex& index : storage.indexes())
      if (same_name(index.def.name, name)) return index;
    throw DatabaseError("Index " + quoted(name) + " not found");
  }

  // An index name set while the table was closed is first looked up here, so opening the table can
  // raise for it.
  void select_order() {
    if (index_name.empty()) {
      order.select_record_order();
      return;
    }
    const StoredIndex& index = find_index(index_name);
    order.select_index(index.field, index.descending);
  }

  void go_first() {
    if (size() == 0) {
      current_record = -1;
      row_known = false;
      eof = true;
      return;
    }
    current_row = 0;
    row_known = true;
    // In index order this lookup sorts the records if they changed since the last sort.
    current_record = order.record_at(0, storage.records());
    eof = false;
  }

  void forget_position() {
    current_record = -1;
    row_known = false;
    eof = true;
  }

  // Finds the row on demand and remembers it. In index order this is a binary search, after a sort
  // if the permutation is stale, so code that never asks for the row pays for neither. Requires a
  // current record.
  std::int64_t row_of_current() {
    if (!row_known) {
      current_row = order.row_of(current_record, storage.records());
      row_known = true;
    }
    return current_row;
  }

  // Puts in `out` the value `given` puts in `field`; false for none. A
  // number is converted here, without a value in memory on the way (an
  // optional returned through the stack stalled each append's read of it).
  bool convert(const FieldValue& given, const FieldDef& field, double& out) const {
    const bool integer = field.type == FieldType::integer32;
    if (const auto* number = std::get_if<double>(&given)) {
      out = integer ? to_integer_value(*number) : *number;
      return true;
    }
    if (const auto* number = std::get_if<std::int32_t>(&given)) {
      // Every 32-bit integer is exact in a double, so neither field type needs rounding or a range
      // check here.
      out = static_cast<double>(*number);
      return true;
    }
    if (const auto* text = std::get_if<FieldText>(&given)) return convert_text(text->text, field, out);
    return false;
  }

  // Just an empty text means no value. A text of spaces given to an integer field is an error,
  // since text_to_integer() finds no number in it.
  bool convert_text(std::string_view text, const FieldDef& field, double& out) const {
    if (text.empty()) return false;
    if (field.type == FieldType::integer32) {
      if (const auto value = text_to_integer(text)) {
        out = static_cast<double>(*value);
        return true;
      }
      throw ConversionError(quoted(text) + " is not a valid integer value for field " + quoted(field.name));
    }
    if (const auto value = text_to_double(text, engine.decimal_separator())) {
      out = *value;
      return true;
    }
    throw ConversionError(quoted(text) + " is not a valid floating point value for field " + quoted(field.name));
  }

  // The same conversion with "no value" as an empty optional, the form in which update_at() keeps
  // a record's values.
  std::optional<double> convert(const FieldValue& given, const FieldDef& field) const {
    double value = 0;
    if (convert(given, field, value)) return value;
    return std::nullopt;
  }
};

Table::Table(Engine& engine) : state_(std::make_unique<State>(engine)) {}

Table::~Table() = default;

const std::string& Table::database_name() const { return state_->database_name; }
void Table::set_database_name(const std::string& name) {
  state_->check_inactive();
  state_->database_name = name;
}
const std::string& Table::table_name() const { return state_->table_name; }
void Table::set_table_name(const std::string& name) {
  state_->check_inactive();
  state_->table_name = name;
}
TableType Table::table_type() const { return state_->table_type; }
void Table::set_table_type(TableType type) {
  state_->check_inactive();
  state_->table_type = type;
}
bool Table::read_only() const { return state_->read_only; }
void Table::set_read_only(bool read_only) {
  state_->check_inactive();
  state_->read_only = read_only;
}

const std::string& Table::index_name() const { return state_->index_name; }
void Table::set_index_name(const std::string& name) {
  State& s = *state_;
  if (name == s.index_name) return;
  // A closed table has no indexes to check the name against; that waits until it is opened.
  if (!s.active()) {
    s.index_name = name;
    return;
  }
  // Looked up before anything is assigned, so that an unknown name raises with the old index still
  // in use.
  if (!name.empty()) s.find_index(name);
  s.index_name = name;
  s.select_order();
  // The same record stays current, but the new order may show it at another row.
  s.row_known = false;
  s.notifier.data_changed();
}

void Table::clear_field_defs() { state_->field_defs.clear(); }
void Table::add_field_def(const std::string& name, FieldType type, int size, bool required) {
  if (size != 0) throw DatabaseError("Invalid field size");
  if (name.empty()) throw DatabaseError("Field name missing");
  for (const FieldDef& field : state_->field_defs)
    if (same_name(field.name, name)) throw DatabaseError("Duplicate field name " + quoted(name));
  state_->field_defs.push_back({name, type, size, required});
}
const std::vector<FieldDef>& Table::field_defs() const { return state_->field_defs; }

void Table::clear_index_defs() { state_->index_defs.clear(); }
// The key field is not checked here, since the fields may be defined later; create_table() raises
// if it is not among them.
void Table::add_index_def(const std::string& name, const std::string& fields, int options) {
  for (const IndexDef& index : state_->index_defs)
    if (same_name(index.name, name)) throw DatabaseError("Duplicate index name " + quoted(name));
  state_->index_defs.push_back({name, fields, options});
}
const std::vector<IndexDef>& Table::index_defs() const { return state_->index_defs; }

void Table::create_table() {
  State& s = *state_;
  s.check_inactive();
  s.storage.create(s.path(), s.field_defs, s.index_defs);
}

void Table::empty_table() {
  State& s = *state_;
  if (!s.active()) {
    // A closed table has no position, order or observers' view to bring up to date, so the file
    // alone is dealt with.
    s.storage.empty_closed(s.path(), s.index_defs);
    return;
  }
  s.check_writable();
  try {
    s.storage.empty_open();
  } catch (...) {
    // The storage has closed the table when empty_open() raises, so the position goes and the
    // observers are told that it is no longer active.
    s.forget_position();
    s.notifier.active_changed(false);
    throw;
  }
  s.order.records_changed();
  s.go_first();
  s.notifier.data_changed();
}

void Table::delete_table() {
  State& s = *state_;
  s.check_inactive();
  s.storage.remove(s.path());
}

bool Table::active() const { return state_->active(); }

void Table::set_active(bool active) {
  State& s = *state_;
  if (active == s.active()) return;
  if (active) {
    // A read-only table opens its file without write access, which is why read_only cannot be
    // changed while the table is open.
    s.storage.open(s.path(), !s.read_only, s.index_defs);
    try {
      s.select_order();
    } catch (...) {
      // The table must not stay open without the order it was asked for. Observers were not yet
      // told of the opening, so there is nothing to take back.
      try {
        s.storage.close();
      } catch (...) {
        // The missing index is the error to report.
      }
      throw;
    }
    s.order.records_changed();
    s.go_first();
    s.notifier.active_changed(true);
    return;
  }
  s.forget_position();
  // Lets go of the index's permutation and values, which would otherwise hold memory while the
  // table is closed.
  s.order.select_record_order();
  try {
    s.storage.close();
  } catch (...) {
    // The storage counts as closed even when close() raises, so the observers hear of it before
    // the error goes on.
    s.notifier.active_changed(false);
    throw;
  }
  s.notifier.active_changed(false);
}

void Table::first() {
  State& s = *state_;
  s.check_active();
  s.go_first();
  s.notifier.position_changed();
}

void Table::next() {
  State& s = *state_;
  s.check_active();
  if (s.eof) return;
  // The row may have to be searched for here, for example after an append in index order; from
  // then on the walk knows it.
  const std::int64_t row = s.row_of_current() + 1;
  if (row >= s.size()) {
    // The last record stays current and no observer is called, as the position has not moved. With
    // 3 rows, next() on row 2 computes row 3 and ends here.
    s.eof = true;
    return;
  }
  s.current_row = row;
  const RecordStore& records = s.storage.records();
  s.current_record = s.order.record_at(row, records);
  // The key field's values are read in row order; the other fields' values
  // are fetched a few rows ahead.
  if (s.order.is_index() && records.field_count() > 1 && row + prefetch_distance < s.size())
    records.prefetch(s.order.record_at(row + prefetch_distance, records));
  s.notifier.position_changed();
}

bool Table::eof() const { return !state_->active() || state_->eof; }

std::int32_t Table::record_count() const {
  state_->check_active();
  return static_cast<std::int32_t>(state_->size());
}

int Table::field_index(std::string_view name) const {
  const State& s = *state_;
  if (s.active()) {
    const std::vector<FieldDef>& fields = s.storage.fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (same_name(fields[i].name, name)) return static_cast<int>(i);
  }
  // A closed table has no fields to search, so any name ends in this error.
  throw DatabaseError("Field " + quoted(name) + " not found");
}

const std::vector<FieldDef>& Table::fields() const {
  // One lasting empty list, so that the reference returned for a closed table stays valid.
  static const std::vector<FieldDef> none;
  return state_->active() ? state_->storage.fields() : none;
}

double Table::as_float(int field) const {
  State& s = *state_;
  s.check_active();
  s.check_field(field);
  // An empty table reads as 0, as does a field without a value; is_null() tells these from a real
  // 0.
  if (s.current_record < 0) return 0.0;
  // The index holds the key's values in row order, so a walk reads them one after the other. When
  // the row is not known the record is read directly, which spares a search for the row.
  if (s.row_known && s.order.is_key(field)) return s.order.key_value_at(s.current_row, s.storage.records());
  return s.storage.records().value(s.current_record, field);
}

// Hands the field's values from the current row to the last to `take_block` and leaves the table
// at its end, as calls of as_float() and next() would. In the walk by blocks, `take_block` must
// not change the records or the order: the size and the pointer to the key's values are taken
// once, before the first block.
void Table::walk_blocks_to_end(
    int field, const std::function<void(std::span<const double>, std::size_t& taken)>& take_block) {
  State& s = *state_;
  if (eof()) return;
  s.check_field(field);
  // When observers listen, they must hear of each step, so the walk goes through next() with
  // blocks of one value. If `take_block` raises, next() has not run and the record it was given is
  // still current.
  if (s.notifier.heard()) {
    while (!eof()) {
      const double value = as_float(field);
      std::size_t taken = 0;
      take_block({&value, 1}, taken);
      next();
    }
    return;
  }
  const RecordStore& records = s.storage.records();
  const std::int64_t size = s.size();
  const bool key = s.order.is_key(field);
  double block[walk_block];
  const std::uint64_t* key_bits = key ? s.order.key_value_bits(records) : nullptr;
  for (std::int64_t first = s.row_of_current(); first < size; first += walk_block) {
    // The last block may be short: 2500 rows from row 0 come as 1024, 1024 and 452.
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(walk_block, size - first));
    if (key_bits != nullptr) {
      std::memcpy(block, key_bits + first, count * sizeof(double));  // the doubles' bits as they are
    } else {
      for (std::size_t i = 0; i < count; ++i)
        block[i] = records.value(s.order.record_at(first + static_cast<std::int64_t>(i), records), field);
    }
    std::size_t taken = 0;
    try {
      take_block({block, count}, taken);
    } catch (...) {
      // `taken` tells how many values of the block were used before the error, so the first unused
      // one becomes current: 3 taken from the block starting at row 1024 leaves row 1027. It must
      // be below `count` when `take_block` raises, as the row is then looked up.
      s.current_row = first + static_cast<std::int64_t>(taken);
      s.current_record = s.order.record_at(s.current_row, records);
      s.row_known = true;
      throw;
    }
  }
  // The same end as next() reaches: the last record stays current with eof set.
  s.current_row = size - 1;
  s.row_known = true;
  s.current_record = s.order.record_at(size - 1, records);
  s.eof = true;
}

std::int32_t Table::as_integer(int field) const {
  // A field without a value gives 0; a value beyond 32 bits raises RangeError.
  return static_cast<std::int32_t>(to_integer_value(as_float(field)));
}

bool Table::is_null(int field) const {
  const State& s = *state_;
  s.check_active();
  s.check_field(field);
  return s.current_record < 0 || s.storage.records().is_null(s.current_record, field);
}

// Appends a record of the given values in field order and makes it the current one. Fields beyond
// the last value given are left without a value, which raises if one of them is required. Nothing
// reaches the storage until all the values are converted.
void Table::append_record(std::initializer_list<FieldValue> values) {
  State& s = *state_;
  s.check_writable();
  const std::vector<FieldDef>& fields = s.storage.fields();
  const std::size_t count = fields.size();
  if (values.size() > count) throw Error("List index out of bounds (" + std::to_string(count) + ")");
  // The buffer is kept from one append to the next and resized when a table with another number of
  // fields is open.
  if (s.values.size() != count) s.values.resize(count);
  // Through plain pointers: the vectors' sizes are not worked out anew for
  // each field.
  const FieldValue* const given = values.begin();
  const std::size_t given_count = values.size();
  const FieldDef* const field = fields.data();
  std::optional<double>* const converted = s.values.data();
  // The first required field left without a value, raised once every value
  // is converted (a text that does not convert is raised before it).
  const FieldDef* missing = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    double value = 0;
    // The count is tested first, as there is no given[i] past the values handed in.
    if (i < given_count && s.convert(given[i], field[i], value)) {
      converted[i] = value;
    } else {
      converted[i].reset();
      if (field[i].required && missing == nullptr) missing = &field[i];
    }
  }
  if (missing != nullptr) throw DatabaseError("Field " + quoted(missing->name) + " must have a value");
  try {
    s.storage.append(s.values);
  } catch (...) {
    // A failed write drops the records the file lacks.
    s.order.records_changed();
    // More than the refused record may be gone, the current one among them. The last one left then
    // becomes current; with none left, size() - 1 is -1, which means no current record.
    if (s.current_record >= s.size()) {
      s.current_record = s.size() - 1;
      s.row_known = false;
      s.eof = s.size() == 0;
      s.notifier.data_changed();
    }
    throw;
  }
  s.order.records_changed();
  s.current_record = s.size() - 1;
  // The row is not looked up here: in index order that would sort the records at each append,
  // where a load of many needs one sort at its end.
  s.row_known = false;
  s.eof = false;
  s.notifier.data_changed();
}

// Changes one field of the record shown at `row` and makes that record current. Conversion, the
// check for a required value and the write all come before the position is touched, so an error in
// them leaves the position as it was.
void Table::update_at(std::int64_t row, int field, const FieldValue& value) {
  State& s = *state_;
  s.check_writable();
  s.check_field(field);
  s.check_row(row);
  const RecordStore& records = s.storage.records();
  const std::int64_t record = s.order.record_at(row, records);
  const std::vector<FieldDef>& fields = s.storage.fields();
  // The storage takes a record whole, so the other fields are read back first. Those without a
  // value are left empty, or their stored 0 would be written as a real value.
  std::vector<std::optional<double>> values(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!records.is_null(record, static_cast<int>(i))) values[i] = records.value(record, static_cast<int>(i));
  const FieldDef& changed = fields[static_cast<std::size_t>(field)];
  values[static_cast<std::size_t>(field)] = s.convert(value, changed);
  if (changed.required && !values[static_cast<std::size_t>(field)])
    throw DatabaseError("Field " + quoted(changed.name) + " must have a value");
  s.storage.update_record(record, values);
  s.order.records_changed();
  s.current_record = record;
  // A new key value may move the record to another row of the index.
  s.row_known = false;
  s.eof = false;
  s.notifier.data_changed();
}

void Table::delete_at(std::int64_t row) {
  State& s = *state_;
  s.check_writable();
  s.check_row(row);
  // The row is turned into a record number while the order still matches the records; removing it
  // then moves the later numbers down by one.
  s.storage.remove_record(s.order.record_at(row, s.storage.records()));
  s.order.records_changed();
  if (s.size() == 0) {
    s.forget_position();
  } else {
    // The record after the removed one has taken its row and becomes current. Removing row 4 of 5
    // leaves 4 rows, so min(4, 3) selects row 3, the new last.
    s.current_row = std::min(row, s.size() - 1);
    s.row_known = true;
    s.current_record = s.order.record_at(s.current_row, s.storage.records());
    s.eof = false;
  }
  s.notifier.data_changed();
}

void Table::move_to(std::int64_t row) {
  State& s = *state_;
  s.check_active();
  s.check_row(row);
  s.current_row = row;
  s.row_known = true;
  s.current_record = s.order.record_at(row, s.storage.records());
  s.eof = false;
  s.notifier.position_changed();
}

// Reads at any row without moving the current position or calling observers. It may still sort the
// records, if they changed since the last read in index order.
double Table::float_at(std::int64_t row, int field) const {
  State& s = *state_;
  s.check_active();
  s.check_field(field);
  s.check_row(row);
  // The index answers for its key field by row, so the record number is not needed.
  if (s.order.is_key(field)) return s.order.key_value_at(row, s.storage.records());
  return s.storage.records().value(s.order.record_at(row, s.storage.records()), field);
}

std::int32_t Table::integer_at(std::int64_t row, int field) const {
  return static_cast<std::int32_t>(to_integer_value(float_at(row, field)));
}

bool Table::is_null_at(std::int64_t row, int field) const {
  State& s = *state_;
  s.check_active();
  s.check_field(field);
  s.check_row(row);
  return s.storage.records().is_null(s.order.record_at(row, s.storage.records()), field);
}

// Gives -1 for a closed or empty table. At the end of the table it gives the last row, whose
// record is still current.
std::int64_t Table::current_row() const {
  State& s = *state_;
  if (!s.active() || s.current_record < 0) return -1;
  return s.row_of_current();
}

void Table::disable_controls() { state_->notifier.stop(state_->active()); }
void Table::enable_controls() { state_->notifier.resume(state_->active()); }
int Table::controls_disabled_count() const { return state_->notifier.stop_count(); }

void Table::add_observer(TableObserver* observer) { state_->notifier.add(observer); }
void Table::remove_observer(TableObserver* observer) { state_->notifier.remove(observer); }

}  // namespace cp::platform
