/*
 * Creates two dBase work tables in the engine's private folder when the form is created, and
 * deletes both and the folder when it closes. In between, a LoadRun refills the observations table
 * and a FrequencyRun the frequency table, each emptying its table on construction and handing it
 * to the grid in complete(). The caller adds the records between those two steps, while grid
 * updates are stopped. Starting a load also empties the frequency table, so classes of an earlier
 * series never stand beside new observations.
 */
#include "app/work_tables.h"

#include "common/path_text.h"
#include "platform/errors.h"

using platform::Cursor;
using platform::FieldType;

namespace {

// Descending, so a walk in index order meets the largest flow first, the order in which the
// frequency classes are formed.
constexpr int vazaoindex_options = platform::index_option::primary | platform::index_option::descending;

void configure(platform::Table& table, const std::string& folder, const char* name) {
  table.close();
  table.set_database_name(folder);
  table.set_table_name(name);
  table.set_table_type(platform::TableType::ttDBase);
}

// The field definitions must be set before this call, because create_table() builds the file from
// them.
void define_index_and_open(platform::Table& table) {
  table.clear_index_defs();
  table.add_index_def(work_tables::index_name, work_tables::index_fields, vazaoindex_options);
  table.create_table();
  table.open();
}

// Deletes a closed work table. A table whose file is already gone (a cleaner
// of the temporary folder removed it, or its whole folder) counts as
// deleted, so that the close can always end the run.
void delete_work_table(platform::Table& table, platform::FileSystem& files) {
  try {
    table.delete_table();
  } catch (const platform::EngineError&) {
    // A file still on disk means the deletion really failed, so the error goes on to the caller.
    if (files.is_existing_file(table.database_name() + "/" + table.table_name())) throw;
  }
}

// Stops the grid updates of the table the grid shows, unless that is the
// observations table, whose updates the preparations stop themselves.
void stop_shown_table(TPrincipal& window, std::optional<platform::ControlsStop>& stop) {
  platform::Table* shown = window.fonte.data_set();
  // `stop` stays empty in the other cases, which is why complete() tests it before resuming.
  if (shown != nullptr && shown != &window.observations()) stop.emplace(*shown);
}

}  // namespace

void TPrincipal::FormCreate() {
  const std::string& folder = engine_.private_directory();

  configure(Frequencia, folder, work_tables::observations_table_name);
  Frequencia.clear_field_defs();
  Frequencia.add_field_def("vazao", FieldType::float64, 0, true);
  define_index_and_open(Frequencia);

  configure(resultado, folder, work_tables::frequency_table_name);
  resultado.clear_field_defs();
  resultado.add_field_def("vazao", FieldType::float64, 0, true);
  resultado.add_field_def("nobs", FieldType::integer32, 0, true);
  resultado.add_field_def("frel", FieldType::float64, 0, true);
  resultado.add_field_def("facu", FieldType::float64, 0, true);
  define_index_and_open(resultado);
}

// Each table is closed before its file is deleted, and the folder goes last because it holds both
// files.
void TPrincipal::FormClose(TCloseAction& /*Action*/) {
  Frequencia.close();
  delete_work_table(Frequencia, engine_.files());
  resultado.close();
  delete_work_table(resultado, engine_.files());
  engine_.remove_private_directory();
}

LoadRun::LoadRun(TPrincipal& window) : window_(window) {
  // After a frequency run the grid shows the frequency table, which is closed and emptied below,
  // so its updates stop first.
  stop_shown_table(window, shown_updates_);
  window.missing_slots_.reset();
  window.import_facts_.reset();
  window.imported_series_.reset();
  window.frequency_table().close();
  window.frequency_table().empty_table();
  updates_.emplace(window.observations());
  cursor_.emplace(window.screen_);
  window.screen_.set_cursor(Cursor::hourglass);
  window.observations().close();
  window.observations().empty_table();
  // The previous load's complete() left the table read-only; this is undone while it is closed,
  // before the reopening for appends.
  window.observations().set_read_only(false);
  window.observations().open();
}

LoadRun::~LoadRun() {
  if (completed_) return;
  try {
    // The guards are members, destroyed after this body, so the table is emptied with grid updates
    // still stopped.
    if (window_.observations().active() && !window_.observations().read_only()) window_.observations().empty_table();
  } catch (...) {
    // The load's own error is the one the user is shown.
  }
}

void LoadRun::complete(const std::string& caption_prefix, const std::string& caption_suffix) {
  // The index is chosen only after the last append, so the values are sorted once, by the
  // reopening below.
  window_.observations().set_index_name(work_tables::index_name);
  window_.observations().close();
  window_.observations().set_read_only(true);
  window_.observations().open();
  window_.fonte.set_data_set(&window_.observations());
  window_.host_.set_caption(caption_prefix + common::file_name_part(window_.input_path()) + caption_suffix);
  completed_ = true;
  updates_->resume();
  if (shown_updates_) shown_updates_->resume();
  window_.screen_.set_cursor(Cursor::normal);
}

FrequencyRun::FrequencyRun(TPrincipal& window) : window_(window) {
  stop_shown_table(window, shown_updates_);
  updates_.emplace(window.observations());
  cursor_.emplace(window.screen_);
  window.screen_.set_cursor(Cursor::hourglass);
  window.frequency_table().close();
  window.frequency_table().empty_table();
  window.frequency_table().set_read_only(false);
  window.frequency_table().open();
}

void FrequencyRun::complete() {
  window_.frequency_table().close();
  window_.frequency_table().set_read_only(true);
  window_.frequency_table().open();
  // The grid gets its new table before updates resume.
  window_.fonte.set_data_set(&window_.frequency_table());
  updates_->resume();
  if (shown_updates_) shown_updates_->resume();
  window_.screen_.set_cursor(Cursor::normal);
}
