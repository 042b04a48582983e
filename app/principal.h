// The main window `TPrincipal`: owns the menu, the grid's binding, the
// dialogs, the data source and the two work tables for the whole run, and
// the two path fields. Every command of the system is one of its handlers,
// each a few lines over the loaders of input/ and the commands of
// analysis/; a front end (the Qt window, a test) hosts it by passing its
// window services and the database engine. Its members keep the names of
// the window's design. Here too the work tables' names and the fixed
// sequences through which the commands fill a table and hand it to the
// grid: a LoadRun is the load preparation (its constructor) and the load
// completion (complete()); a FrequencyRun the same for the frequency
// table. A run that ends by an error still resumes the grid updates it
// stopped and puts back the default cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/import_facts.h"
#include "app/components.h"
#include "app/window_host.h"
#include "input/msdhd_file.h"
#include "input/zip_archive.h"
#include "platform/table/engine.h"
#include "platform/host/screen.h"
#include "platform/table/table.h"

namespace cp::app::work_tables {

inline constexpr const char* observations_table_name = "arqtmp1.dbf";
inline constexpr const char* frequency_table_name = "arqtmp2.dbf";
inline constexpr const char* index_name = "vazaoindex";
inline constexpr const char* index_fields = "vazao";

inline constexpr const char* prefix_msdhd_daily = "Cálculo da Curva de Permanência Diária - Arquivo ";
inline constexpr const char* prefix_msdhd_monthly = "Cálculo da Curva de Permanência Mensal - Arquivo ";
inline constexpr const char* prefix_des = "Cálculo da Curva de Permanência diária - Arquivo ";
inline constexpr const char* prefix_import = "Cálculo da Curva de Permanência Diária - Arquivo ";
inline constexpr const char* station_caption = " (estação ";

}  // namespace cp::app::work_tables

namespace cp::app {

class TPrincipal {
 public:
  enum class TCloseAction { caNone, caHide, caFree, caMinimize };

  // Creates the components from the stored design; the work tables are not
  // touched until FormCreate. Requires: `host` and `engine` outlive it.
  TPrincipal(WindowHost& host, platform::Engine& engine);
  // Lets go of the data source's table before the tables themselves go:
  // `resultado`, declared after `fonte`, is destroyed first.
  ~TPrincipal();
  TPrincipal(const TPrincipal&) = delete;
  TPrincipal& operator=(const TPrincipal&) = delete;

  TMainMenu MainMenu1;          // the menu bar
  TMenuItem Frequncia1;         // "&Frequência": builds the frequency table
  TMenuItem Grafico1;           // "&Gráfico": shows the flow-duration curve
  TMenuItem Sair1;              // "&Sair": closes the window
  platform::Table Frequencia;   // the observations table (arqtmp1.dbf: vazao)
  platform::FileDialog Abrir;   // the open dialog, for the series file
  TMenuItem Arquivo1;           // "&Arquivos": the drop-down of Abrir1, Importar1 and Salvar1
  TMenuItem Abrir1;             // "A&brir": loads a series file
  TMenuItem Importar1;          // "&Importar...": loads an agency's daily-flow file
  platform::FileDialog Importar;  // the import dialog, for the daily-flow file
  TMenuItem Salvar1;            // "&Salvar": writes the report
  platform::FileDialog salvar;  // the save dialog, for the report
  platform::DataSource fonte;   // the grid's data source: the table shown
  TDBGrid DBGrid1;              // the data grid
  platform::Table resultado;    // the frequency table (arqtmp2.dbf: vazao, nobs, frel, facu)

  // Handler of "A&brir": choose a series file and load it by its kind
  // (input::open_input::choose_loader).
  void Abrir1Click();
  // Loads the file at `path`, named on the window's command line, as the
  // command for it does once its dialog has named the file, and that
  // dialog then opens with `path`: a station file or a text series by its
  // extension (input::open_input::is_series_file) as "A&brir" does, a .DSC after
  // the question input::open_input::daily_question; an existing file whose content
  // is a dated format (input::dated::is_dated_file) as "&Importar..." does, with
  // its dialogs; anything else as "A&brir" does, which says why it cannot
  // read it (no such file, "não implementado." for .TXT, a type it does not
  // know). Raises the file's input/output errors met while recognising it,
  // and what the command run raises.
  void Abrir_Arquivo(const std::string& path);
  // Handler of "&Importar...": choose a daily-flow file (Hidroweb, USGS
  // RDB, GRDC, a CSV of dates and values, or a zip of Hidroweb files, of
  // which the user chooses one), read it with the default choices, show
  // them with the period the file covers, and load the flows counted with
  // the choices confirmed (Carregar_Importado). Cancelling a dialog loads
  // nothing. Raises the reader's errors (DatedFileError, the file's
  // input/output errors) and analysis::day_selection::count_days's before anything
  // is loaded; the table layer's during the load.
  void Importar1Click();
  // Loads the flows `counted` by `choices` of `series`, read from the file
  // named by ArqEntrada, between the load preparation and completion, and
  // keeps the series, the choices and the facts of the import. Raises the
  // table layer's errors.
  void Carregar_Importado(input::dated::DailySeries series, const analysis::day_selection::DayChoices& choices,
                          const analysis::day_selection::CountedDays& counted);
  // Handler of "&Salvar": proposes a report name, asks for the path and
  // writes the frequency table as the text report (output::report_file::
  // write_report). Raises the table layer's errors ("Cannot perform this
  // operation on a closed dataset" before a frequency table exists) and the
  // file's input/output errors; a failed save leaves an existing report of
  // that name untouched.
  void Salvar1Click();
  // Handler of "&Sair": asks the host to close the main window, which then
  // runs Close().
  void Sair1Click();
  // Creation handler: defines, creates (replacing) and opens both work
  // tables, empty. Raises the table layer's errors.
  void FormCreate();
  // Close handler: closes and deletes both work tables, then the run's
  // private folder. A work table whose file has vanished meanwhile counts
  // as deleted. Raises the engine's errors; `Action` is left unchanged.
  void FormClose(TCloseAction& Action);
  // Load the daily or the monthly values of the station file named by
  // ArqEntrada (input::msdhd::load_station_file) between the load preparation and
  // completion. Raise the file's input/output errors and the table layer's.
  void Carregar_MSDHD_Diario();
  void Carregar_MSDHD_Mensal();
  // Plain text series: only says "não implementado.".
  void Carregar_TXT();
  // Load the values of the text series file named by ArqEntrada
  // (input::des::load_text_series) between the load preparation and completion.
  // Raises the file's input/output errors and the table's conversion errors.
  void Carregar_DES();
  // Builds the frequency table from the observations, walked from the
  // largest flow down (build_frequency_table), and shows it in the grid. Raises the table layer's
  // errors and "Floating point overflow".
  void Tab_frequencia();
  // Handler of "&Frequência": runs Tab_frequencia.
  void Frequncia1Click();
  // Handler of "&Gráfico": without a frequency table (`resultado` not open
  // read-only: before the first "&Frequência", or after a load) shows the
  // information box "Calcule a tabela de frequência antes do gráfico.";
  // otherwise reads the classes of `resultado` and asks the host to show
  // their flow-duration curve with the default reference flows; after an
  // import, with the import's facts in its summary and the figures over the
  // series' days counted by the import's choices (dated_figures: Q7,10 by
  // each method, the reference flows and the annual band by each quantile
  // method). Raises the table layer's errors and dated_figures's.
  void Grafico1Click();

  // The form's close operation: runs FormClose with the action "hide" and
  // returns true when the application is to end. An error of FormClose
  // propagates, and the window stays open.
  bool Close();

  // Runs the handler of a menu item (nothing for an item without one).
  void click(const TMenuItem& item);

  // The two work tables under plain names.
  platform::Table& observations() { return Frequencia; }
  const platform::Table& observations() const { return Frequencia; }
  platform::Table& frequency_table() { return resultado; }
  const platform::Table& frequency_table() const { return resultado; }

  platform::Screen& screen() { return screen_; }
  platform::Engine& engine() { return engine_; }
  const std::string& input_path() const { return ArqEntrada; }
  const std::string& report_path() const { return ArqSaida; }
  // Station-file slots skipped as missing (7777) by the last completed
  // load: daily slots, or monthly values for a monthly load. Empty before
  // any load, after a failed one and after a text series.
  std::optional<std::int64_t> missing_slots() const { return missing_slots_; }
  // What the last completed import read and counted; empty before any
  // import, after a failed one and after a legacy load.
  const std::optional<analysis::ImportFacts>& import_facts() const { return import_facts_; }
  // The daily series of the last completed import, as read, and the
  // choices of what was counted of it, for the statistics over its dates
  // (low flows, monthly and annual curves); empty when import_facts() is.
  const std::optional<input::dated::DailySeries>& imported_series() const { return imported_series_; }
  const analysis::day_selection::DayChoices& imported_choices() const { return imported_choices_; }

 private:
  // The slots skipped as missing by the last completed load when it was a
  // daily station load, split by the calendar; empty otherwise.
  std::optional<input::msdhd::SkippedValues> missing_daily_slots() const {
    return missing_slots_ ? daily_skipped_ : std::nullopt;
  }
  // Puts into `summary` what the last completed load said beyond the
  // observations: an import's facts, the calendar days among a daily
  // station load's missing slots, and whether the values are daily (a
  // daily station load, a text series, an import) or monthly; nothing of
  // it before any load and after a failed one.
  void add_load_facts(analysis::CurveSummary& summary) const;
  // What "A&brir" and "&Importar..." do once their dialog has named `path`.
  void open_series(const std::string& path);
  void import_file(const std::string& path);
  void Carregar_MSDHD(input::msdhd::StationValues values);

  WindowHost& host_;
  platform::Engine& engine_;
  platform::Screen screen_;

  std::string ArqEntrada;  // the input path: the series file last chosen
  std::string ArqSaida;    // the report path: the report last written
  // The report name "&Salvar" proposes for ArqEntrada, set with it: an
  // imported series' is output::report_file::proposed_import_name.
  std::string proposed_report_;
  std::optional<std::int64_t> missing_slots_;
  std::optional<analysis::ValueStep> loaded_values_;          // daily or monthly: what the last completed load gave
  std::optional<input::msdhd::SkippedValues> daily_skipped_;  // read with missing_slots_, which every load resets
  std::optional<analysis::ImportFacts> import_facts_;
  std::optional<input::dated::DailySeries> imported_series_;
  analysis::day_selection::DayChoices imported_choices_;
  std::vector<int> imported_levels_;  // the consistency levels the import read, for the report's study

  friend class LoadRun;
  friend class FrequencyRun;
};

// Load preparation on construction: the count of missing station slots
// and the facts of an import cleared, the frequency table closed and emptied
// (and the curve made from it dropped by the host), grid updates of the
// observations table stopped, hourglass, the observations table closed,
// emptied, made writable and opened. Raises the table layer's errors. A load that ends by an error
// after its preparation takes out the values it appended, so no frequency
// table can be made from part of a file.
class LoadRun {
 public:
  explicit LoadRun(TPrincipal& window);
  ~LoadRun();
  LoadRun(const LoadRun&) = delete;
  LoadRun& operator=(const LoadRun&) = delete;

  // Load completion: the observations table switched to "vazaoindex",
  // reopened read-only and shown in the grid; caption = `caption_prefix` +
  // the file-name part of the input path + `caption_suffix`; updates
  // resumed; default cursor.
  void complete(const std::string& caption_prefix, const std::string& caption_suffix = {});

 private:
  TPrincipal& window_;
  std::optional<platform::ControlsStop> shown_updates_;  // of the table shown before, if not the observations
  std::optional<platform::ControlsStop> updates_;
  std::optional<platform::CursorGuard> cursor_;
  bool completed_ = false;
};

// Frequency-table preparation on construction: grid updates of the
// observations table stopped, hourglass, the frequency table closed,
// emptied, made writable, opened.
class FrequencyRun {
 public:
  explicit FrequencyRun(TPrincipal& window);
  FrequencyRun(const FrequencyRun&) = delete;
  FrequencyRun& operator=(const FrequencyRun&) = delete;

  // Frequency-table completion: the frequency table reopened read-only and
  // shown in the grid; updates of the observations table resumed; default
  // cursor.
  void complete();

 private:
  TPrincipal& window_;
  std::optional<platform::ControlsStop> shown_updates_;  // of the table shown before, if not the observations
  std::optional<platform::ControlsStop> updates_;
  std::optional<platform::CursorGuard> cursor_;
};

}  // namespace cp::app
