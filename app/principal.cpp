/*
 * Runs the main window's commands: loading or importing flows, building the frequency table,
 * saving the report and showing the curve. Flows go into the observations table Frequencia, from
 * which the frequency table resultado is built; reports and curves are made from that one. LoadRun
 * and FrequencyRun bracket the work on these tables: their constructors empty the table and open
 * it for writing, and complete() makes it read-only and shows it in the grid. FormCreate must come
 * before any of this, and FormClose deletes both tables.
 */
#include "app/principal.h"

#include "analysis/curve_command.h"
#include "analysis/dated_figures.h"
#include "analysis/day_selection.h"
#include "analysis/frequency_table.h"
#include "app/design.h"
#include "common/path_text.h"
#include "input/dated_file.h"
#include "input/des_file.h"
#include "input/msdhd_file.h"
#include "input/open_input.h"
#include "output/report_file.h"
#include "output/study_record.h"
#include "platform/errors.h"

namespace cp::app {

using platform::ButtonSet;
using platform::Cursor;
using platform::FieldType;
using platform::MessageKind;

TPrincipal::TPrincipal(WindowHost& host, platform::Engine& engine)
    : Frequencia(engine),
      resultado(engine),
      host_(host),
      engine_(engine),
      screen_(host),
      proposed_report_(output::report_file::proposed_name({})) {
  // The menu holds pointers to items that are members of this window, so the window must stay at
  // one address while the menu is in use.
  Arquivo1 = {"Arquivo1", design::caption_arquivos, {&Abrir1, &Importar1, &Salvar1}, nullptr};
  Abrir1 = {"Abrir1", design::caption_abrir, {}, &TPrincipal::Abrir1Click};
  Importar1 = {"Importar1", design::caption_importar, {}, &TPrincipal::Importar1Click};
  Salvar1 = {"Salvar1", design::caption_salvar, {}, &TPrincipal::Salvar1Click};
  Frequncia1 = {"Frequncia1", design::caption_frequencia, {}, &TPrincipal::Frequncia1Click};
  Grafico1 = {"Grafico1", design::caption_grafico, {}, &TPrincipal::Grafico1Click};
  Sair1 = {"Sair1", design::caption_sair, {}, &TPrincipal::Sair1Click};
  MainMenu1.Items = {&Arquivo1, &Frequncia1, &Grafico1, &Sair1};

  Abrir.filter = design::open_filter;
  Importar.filter = design::import_filter;
  salvar.filter = design::save_filter;

  fonte.set_data_set(&Frequencia);
  DBGrid1.DataSource = &fonte;
}

TPrincipal::~TPrincipal() {
  // The data source lets go of its link and its table before the members are destroyed.
  fonte.set_link(nullptr);
  fonte.set_data_set(nullptr);
}

void TPrincipal::Abrir1Click() {
  if (host_.run_open_dialog(Abrir)) open_series(Abrir.file_name);
}

void TPrincipal::Abrir_Arquivo(const std::string& path) {
  // The order matters: a path recognised as a series file is never tried as an import, and the
  // content is examined only if the file exists. Everything else, a path that does not exist
  // included, goes to open_series.
  if (!input::open_input::is_series_file(path) && engine_.files().is_existing_file(path) &&
      input::dated::is_dated_file(engine_.files(), path)) {
    Importar.file_name = path;
    import_file(path);
  } else {
    Abrir.file_name = path;
    open_series(path);
  }
}

void TPrincipal::open_series(const std::string& path) {
  ArqEntrada = path;
  proposed_report_ = output::report_file::proposed_name(ArqEntrada);
  switch (input::open_input::choose_loader(host_, engine_.files(), ArqEntrada)) {
    case input::open_input::Loader::station_daily: Carregar_MSDHD_Diario(); break;
    case input::open_input::Loader::station_monthly: Carregar_MSDHD_Mensal(); break;
    case input::open_input::Loader::plain_text: Carregar_TXT(); break;
    case input::open_input::Loader::text_series: Carregar_DES(); break;
    case input::open_input::Loader::none: break;
  }
}

void TPrincipal::Carregar_MSDHD(input::msdhd::StationValues values) {
  // From here the previous load is gone. If the loader raises an error before run.complete, the
  // destructor of run empties the observations again, so a partly read file does not remain as
  // data.
  LoadRun run(*this);
  const input::msdhd::SkippedValues skipped =
      input::msdhd::load_station_file(engine_.files(), ArqEntrada, values, Frequencia);
  run.complete(values == input::msdhd::StationValues::daily ? work_tables::prefix_msdhd_daily
                                                            : work_tables::prefix_msdhd_monthly);
  // Recorded only after complete(), so a failed load leaves the count empty, as LoadRun reset it.
  missing_slots_ = skipped.values;
  // The counts of calendar days are kept for daily values only; a monthly load clears those of an
  // earlier daily one.
  daily_skipped_ = values == input::msdhd::StationValues::daily ? std::optional(skipped) : std::nullopt;
  loaded_values_ =
      values == input::msdhd::StationValues::daily ? analysis::ValueStep::daily : analysis::ValueStep::monthly;
}

void TPrincipal::Carregar_MSDHD_Diario() { Carregar_MSDHD(input::msdhd::StationValues::daily); }

void TPrincipal::Carregar_MSDHD_Mensal() { Carregar_MSDHD(input::msdhd::StationValues::monthly); }

void TPrincipal::Carregar_TXT() {
  // No LoadRun is started, so the tables keep what they held.
  host_.message_box(input::open_input::not_implemented, MessageKind::information, ButtonSet::ok_only());
}

void TPrincipal::Carregar_DES() {
  LoadRun run(*this);
  input::des::load_text_series(engine_.files(), ArqEntrada, engine_.decimal_separator(), Frequencia);
  run.complete(work_tables::prefix_des);
  loaded_values_ = analysis::ValueStep::daily;
}

void TPrincipal::Importar1Click() {
  if (host_.run_open_dialog(Importar)) import_file(Importar.file_name);
}

void TPrincipal::import_file(const std::string& path) {
  input::zip_archive::OpenZips zips(engine_.files());
  std::string member;
  if (input::dated::is_zip_file(engine_.files(), path)) {
    const std::vector<std::string> names = input::dated::series_names(zips, path);
    // A zip with a single series is taken without asking; otherwise the host chooses, and no
    // choice ends the import with the present data untouched.
    const std::optional<std::size_t> index = names.size() == 1 ? std::optional<std::size_t>(0)
                                                                : host_.choose_series(path, names);
    if (!index) return;
    member = names.at(*index);
  }
  analysis::ImportChoices choices;
  const input::dated::SeriesText text = input::dated::read_series_text(zips, path, member);
  // Parsed with the default reading before the user is asked, because the preview needs the
  // station and the period covered.
  input::dated::DailySeries series = input::dated::parse_series(text, choices.reading);
  const ImportPreview preview{text.name,         series.station_code, series.station_name, series.first_day,
                              series.last_day(), text.format};
  if (!host_.choose_import(preview, choices)) return;
  // The first parse used the default levels, so the text is read again only when the user chose
  // others.
  if (choices.reading.levels != input::dated::ReadChoices().levels)
    series = input::dated::parse_series(text, choices.reading);
  // Counted before any state of the window changes: an error raised up to here leaves the loaded
  // series, its path and the tables as they were.
  const analysis::day_selection::CountedDays counted = analysis::day_selection::count_days(series, choices.counting);
  // A series from a zip is named by both parts, such as flows.zip:station.csv.
  ArqEntrada = member.empty() ? path : path + ":" + member;
  proposed_report_ = output::report_file::proposed_import_name(path, member);
  Carregar_Importado(std::move(series), choices.counting, counted);
  imported_levels_ = choices.reading.levels;
}

void TPrincipal::Carregar_Importado(input::dated::DailySeries series,
                                    const analysis::day_selection::DayChoices& choices,
                                    const analysis::day_selection::CountedDays& counted) {
  LoadRun run(*this);
  // LoadRun has just opened the observations for writing; after complete() they are read-only, so
  // every append must come before it.
  for (const double flow : counted.flows) Frequencia.append_record({flow});
  run.complete(work_tables::prefix_import,
               series.station_code.empty() ? std::string() : work_tables::station_caption + series.station_code + ")");
  // The facts are taken from the series before it is moved into the window. import_facts_ and
  // imported_series_ are set together here and reset together by LoadRun, so where one is present
  // the other is too.
  import_facts_ = analysis::import_facts_of(series, counted, choices);
  imported_series_ = std::move(series);
  imported_choices_ = choices;
  loaded_values_ = analysis::ValueStep::daily;
}

void TPrincipal::Tab_frequencia() {
  // Opens an empty, writable resultado for build_frequency_table to fill, so running the command
  // again replaces the earlier classes instead of adding to them.
  FrequencyRun run(*this);
  Frequencia.set_index_name(work_tables::index_name);
  analysis::build_frequency_table(Frequencia, resultado);
  run.complete();
}

void TPrincipal::Frequncia1Click() { Tab_frequencia(); }

void TPrincipal::Salvar1Click() {
  // The proposal is renewed at each save, so a name typed for an earlier report is not offered
  // again.
  salvar.file_name = proposed_report_;
  if (!host_.run_save_dialog(salvar)) return;
  platform::ControlsStop updates(resultado);
  platform::CursorGuard cursor(screen_);
  screen_.set_cursor(Cursor::hourglass);
  ArqSaida = salvar.file_name;
  // Testing imported_series_ is enough to read *import_facts_, as the two are set and reset
  // together. For other inputs the section is an empty string.
  const std::string study =
      imported_series_ ? output::study_record::import_study_section(ArqEntrada, *imported_series_, *import_facts_,
                                                            imported_levels_, imported_choices_,
                                                            analysis::read_frequency_classes(resultado))
                       : std::string();
  output::report_file::write_report(engine_.files(), ArqSaida, ArqEntrada, resultado, Frequencia, study);
  screen_.set_cursor(Cursor::normal);
  updates.resume();
}

void TPrincipal::Grafico1Click() {
  if (!analysis::curve_command::has_frequency_table(resultado)) {
    host_.message_box(analysis::curve_command::no_table_message, MessageKind::information, ButtonSet::ok_only());
    return;
  }
  CurveFigures figures{analysis::curve_command::default_curve(resultado, missing_slots_), std::nullopt};
  // The load's facts and the unit are filled in before the curve is passed to dated_figures.
  add_load_facts(figures.curve.summary);
  if (imported_series_) {
    figures.curve.unit = imported_series_->unit;
    // Each fit assessed: the window shows its interval and names the best.
    figures.dated = analysis::dated_figures::dated_figures(
        *imported_series_, imported_choices_, figures.curve, analysis::dated_figures::default_duration,
        analysis::dated_figures::default_return_period, {.assess = true});
    // The series is copied, since the window still needs its own for a later report or curve.
    figures.series = imported_series_;
    figures.choices = imported_choices_;
    figures.levels = imported_levels_;
  }
  host_.show_duration_curve(ArqEntrada, std::move(figures));
}

void TPrincipal::add_load_facts(analysis::CurveSummary& summary) const {
  // Empty after a load that was not an import, because LoadRun clears the facts of the one before.
  summary.import = import_facts_;
  summary.values = loaded_values_;
  if (const std::optional<input::msdhd::SkippedValues> daily = missing_daily_slots()) {
    summary.missing_calendar_days = daily->calendar_days;
    summary.missing_february_29 = daily->february_29;
  }
}

void TPrincipal::Sair1Click() { host_.close_main_window(); }

bool TPrincipal::Close() {
  // FormClose leaves the action as it is, so the result is true unless deleting the tables raises
  // an error.
  TCloseAction action = TCloseAction::caHide;
  FormClose(action);
  return action != TCloseAction::caNone;
}

void TPrincipal::click(const TMenuItem& item) {
  if (item.OnClick != nullptr) (this->*item.OnClick)();
}

namespace {

constexpr int vazaoindex_options = platform::index_option::primary | platform::index_option::descending;

// Closes the table first, as its folder, name and type are about to change. The field definitions
// are left to the caller, who adds them before define_index_and_open.
void configure(platform::Table& table, const std::string& folder, const char* name) {
  table.close();
  table.set_database_name(folder);
  table.set_table_name(name);
  table.set_table_type(platform::TableType::ttDBase);
}

// Expects configure and the field definitions to have been done. The index is defined before
// create_table so that it is made with the table; its descending option puts the largest flow
// first.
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
    // The error is passed on only while the file still exists, that is, when the deletion really
    // failed.
    if (files.is_existing_file(table.database_name() + "/" + table.table_name())) throw;
  }
}

// Stops the grid updates of the table the grid shows, unless that is the
// observations table, whose updates the preparations stop themselves.
void stop_shown_table(TPrincipal& window, std::optional<platform::ControlsStop>& stop) {
  platform::Table* shown = window.fonte.data_set();
  if (shown != nullptr && shown != &window.observations()) stop.emplace(*shown);
}

}  // namespace

// Creates both work tables empty in the engine's private directory and leaves them open. The
// constructor has already tied the grid to Frequencia, so the window starts by showing an empty
// list of observations.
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

// Each table is closed before it is deleted, and the directory goes last because both tables lie
// in it. An error that delete_work_table passes on skips the remaining steps.
void TPrincipal::FormClose(TCloseAction& /*Action*/) {
  Frequencia.close();
  delete_work_table(Frequencia, engine_.files());
  resultado.close();
  delete_work_table(resultado, engine_.files());
  engine_.remove_private_directory();
}

LoadRun::LoadRun(TPrincipal& window) : window_(window) {
  // Comes first because the grid may be showing the frequency table, which is closed and emptied
  // below.
  stop_shown_table(window, shown_updates_);
  window.missing_slots_.reset();
  window.import_facts_.reset();
  window.imported_series_.reset();
  window.loaded_values_.reset();
  // The classes of the previous series must not outlive it. The table stays closed until the
  // frequency command opens it again.
  window.frequency_table().close();
  window.frequency_table().empty_table();
  // A curve still on display would belong to the series being replaced.
  window.host_.drop_duration_curve();
  updates_.emplace(window.observations());
  cursor_.emplace(window.screen_);
  window.screen_.set_cursor(Cursor::hourglass);
  // Closed while it is emptied and its read-only setting changed, then opened for the loader to
  // append to.
  window.observations().close();
  window.observations().empty_table();
  window.observations().set_read_only(false);
  window.observations().open();
}

// Undoes a load that did not reach the end of complete(). The table is emptied only if it is open
// and writable, since complete() may have failed while it was closed or already read-only. Nothing
// may escape: an exception leaving a destructor while another is being handled by unwinding ends
// the program.
LoadRun::~LoadRun() {
  if (completed_) return;
  try {
    if (window_.observations().active() && !window_.observations().read_only()) window_.observations().empty_table();
  } catch (...) {
    // The load's own error is the one the user is shown.
  }
}

void LoadRun::complete(const std::string& caption_prefix, const std::string& caption_suffix) {
  window_.observations().set_index_name(work_tables::index_name);
  // The read-only setting is changed between close and open, the same sequence as in the
  // constructor.
  window_.observations().close();
  window_.observations().set_read_only(true);
  window_.observations().open();
  // Until this point the grid may still have been tied to the frequency table of the earlier
  // series.
  window_.fonte.set_data_set(&window_.observations());
  window_.host_.set_caption(caption_prefix + common::file_name_part(window_.input_path()) + caption_suffix);
  // Set before the updates resume, so that an error raised while the grid redraws does not make
  // the destructor discard a finished load.
  completed_ = true;
  updates_->resume();
  if (shown_updates_) shown_updates_->resume();
  window_.screen_.set_cursor(Cursor::normal);
}

// Leaves the observations' records alone and stops only their grid updates while they are read. If
// the grid already shows the frequency table, from an earlier run of the command, that table's
// updates are stopped before it is closed.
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
  // The grid is switched to the table only once it is filled and read-only. Updates resume after
  // the switch, so the grid does not follow the records being read or written.
  window_.fonte.set_data_set(&window_.frequency_table());
  updates_->resume();
  if (shown_updates_) shown_updates_->resume();
  window_.screen_.set_cursor(Cursor::normal);
}

}  // namespace cp::app
