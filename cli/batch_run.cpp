#include "cli/batch_run.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/frequency_classes.h"
#include "analysis/low_flow_indices.h"
#include "analysis/reference_flows.h"
#include "cli/batch_inputs.h"
#include "cli/batch_load.h"
#include "cli/batch_messages.h"
#include "cli/curve_images.h"
#include "cli/low_flow_outputs.h"
#include "cli/output_clashes.h"
#include "cli/study_stamp.h"
#include "cli/standard_streams.h"
#include "common/path_text.h"
#include "input/dated_file.h"
#include "input/des_file.h"
#include "output/csv_form.h"
#include "output/curve_csv.h"
#include "output/curve_summary_text.h"
#include "output/gap_report_csv.h"
#include "output/low_flow_indices_text.h"
#include "output/chart_title_text.h"
#include "output/minima_plot.h"
#include "output/station_workbook.h"
#include "output/report_file.h"
#include "output/study_dossier.h"
#include "output/study_record.h"
#include "output/summary_csv.h"
#include "platform/errors.h"
#include "platform/files/file_keys.h"
#include "platform/files/partial_file.h"
#include "platform/table/engine.h"

namespace cp::cli {

namespace {

const std::string out_of_memory = std::string(platform::out_of_memory_text) + '.';

constexpr const char* stdout_failure = "Não foi possível escrever o relatório na saída padrão.";
constexpr const char* summary_stdout_failure = "Não foi possível escrever o resumo na saída padrão.";
constexpr const char* no_curve_to_compare = "Nenhuma entrada deu uma curva para --comparar.";
constexpr const char* help_stdout_failure = "Não foi possível escrever a ajuda na saída padrão.";

// A run with pictures could not get its private folder (for Qt's runtime
// folder) in the temporary folder: the folder (TMPDIR's, else /tmp) and
// why, in one line. The window keeps the engine's own text for its start.
std::string temporary_folder_failure(const platform::EngineInitError& error) {
  std::string folder = error.folder();
  if (folder.empty()) {
    const char* variable = std::getenv("TMPDIR");
    folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  }
  std::string why;
  switch (error.cause()) {
    case platform::io_code::file_not_found:
    case platform::io_code::invalid_filename: why = "não existe ou não é uma pasta"; break;
    case platform::io_code::access_denied: why = "não permite gravar"; break;
    case platform::io_code::disk_full: why = "está cheia"; break;
    default:
      why = "não recebeu a pasta de trabalho do programa";
      if (error.cause() != 0) why += " (" + platform::InOutError::message_for(error.cause()) + ")";
  }
  return "A pasta temporária " + folder + " (TMPDIR) " + why + "; indique outra em TMPDIR.";
}

// True for a text series by its extension (.DES, letter case ignored).
bool is_text_series(const std::string& input) {
  std::string extension = common::extension_of(input);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".DES";
}

// What the summary line says of a failed input: the boxes it showed, else
// the front end's own message.
std::string failure_text(const BatchMessages& messages, const std::string& own_message) {
  return messages.job_message().empty() ? own_message : messages.job_message();
}

// Writes the summary CSV to `path`, or to `out` when `path` is "-".
bool write_summary(platform::FileSystem& files, const std::string& path, const std::string& lines,
                   std::ostream& out, std::ostream& err) {
  if (path == "-") {
    if (out << lines, flushed(out)) return true;
    err << summary_stdout_failure << '\n';
    return false;
  }
  try {
    platform::write_whole_file(files, path, lines);
    return true;
  } catch (const platform::Error& error) {
    err << "Não foi possível gravar o resumo " << path << ": " << error.what() << ".\n";
    return false;
  }
}

// The folders named for outputs (-o, --csv, --grafico, --planilha-xlsx,
// --falhas and the low-flow CSV options, each ending in "/") that do not exist, each once,
// as given; --falhas and the low-flow CSV options only when a dated input
// would write into them.
std::vector<std::string> missing_output_folders(const BatchOptions& options, platform::FileSystem& files) {
  std::vector<std::optional<std::string>> folders = {options.csv, options.image, options.workbook, options.study};
  if (options.writes_report() && options.report != "-") folders.push_back(options.report);
  if (!std::all_of(options.inputs.begin(), options.inputs.end(), is_legacy_input)) {
    const LowFlowOptions& low = options.low_flows;
    folders.insert(folders.end(), {options.gaps, low.low_flows, low.annual_minima, low.monthly_curves,
                                   low.annual_curves, low.base_flow, low.minima_image});
  }
  std::vector<std::string> missing;
  for (const std::optional<std::string>& folder : folders) {
    if (!folder || !folder->ends_with('/') || files.is_directory(*folder)) continue;
    const auto bare = [](const std::string& path) { return path.substr(0, path.find_last_not_of('/') + 1); };
    const auto same = [&](const std::string& other) { return bare(other) == bare(*folder); };
    if (std::none_of(missing.begin(), missing.end(), same)) missing.push_back(*folder);
  }
  return missing;
}

// What one input's run left for the summary line.
struct InputOutcome {
  bool done = false;
  std::optional<analysis::FlowDurationCurve> curve;
  // With --q7-10, once the curve is read: each pair of D and T, the first
  // that of the summary CSV.
  std::vector<analysis::dated_figures::LowFlowFigures> low_flows;
  std::string failure;  // the failure text of the summary line; empty when done
  bool out_of_memory = false;  // between the commands: the run stops there
  // With --csv-resumo, the input's line, made where the input ran; empty
  // when it is to be made again from the curve (its failure changed since).
  std::optional<std::string> summary_line;
};

// The summary CSV's line of `input` from what its run left.
// A picture's title: --titulo's text when given (empty for none), else
// the station's, else the input's file name (output/chart_title_text.h).
std::string picture_title(const std::optional<std::string>& given, const std::string& input,
                          const std::optional<analysis::ImportFacts>& facts) {
  if (given) return *given;
  return facts ? output::chart_title_text::station_title(*facts, input) : output::chart_title_text::input_title(input);
}

std::string summary_line(const std::string& input, const InputOutcome& outcome, const output::summary_csv::Columns& columns) {
  return output::summary_csv::station_line(input, outcome.curve ? &*outcome.curve : nullptr, outcome.failure, columns,
                                   outcome.low_flows.empty() ? nullptr : &outcome.low_flows.front());
}

// Runs inputs one after another: read, the frequency classes, the outputs
// asked for. A run with pictures has an engine for Qt's runtime folder.
class BatchJob {
 public:
  // `messages` receives what is said of each input; `temp_root` is where
  // the pictures' engine makes its private folder; `columns` are the summary
  // CSV's (--csv-resumo; null without it), which must outlive the job.
  // Throws EngineInitError as the engine does.
  BatchJob(const BatchOptions& options, input::zip_archive::OpenZips& zips, char decimal_separator,
           const std::string& temp_root, std::ostream& messages, const output::summary_csv::Columns* columns)
      : options_(options),
        columns_(columns),
        files_(zips.files()),
        zips_(zips),
        decimal_separator_(decimal_separator),
        temp_root_(temp_root),
        pictures_engine_(picture_engine(options, files_, decimal_separator, temp_root)),
        messages_(messages) {
    to_output_ = options.report && *options.report == "-";
    report_is_folder_ = options.report && !to_output_ && names_a_folder(files_, *options.report);
    keeps_curve_ = to_output_ || options.summary || options.low_flows.comparison.has_value();
  }

  // True when a picture was to be drawn and its module could not be loaded
  // for lack of memory: the inputs' other outputs are written all the same.
  bool pictures_out_of_memory() const { return pictures_out_of_memory_; }

  // Runs `input`: the report written to `out` with -o -, the summary to
  // `out` with --resumo, the messages to the job's messages. With
  // --csv-resumo the outcome holds the input's summary line, and its curve
  // only when the line may have to be made again (its outputs to `out`
  // might not be written) or for --comparar: the job, not the thread that
  // hands the inputs on, makes the line and lets go of the class table.
  InputOutcome run(const std::string& input, std::ostream& out) {
    InputOutcome outcome;
    try {
      outcome.done = run_steps(input, out, outcome);
    } catch (const std::bad_alloc&) {  // between the steps, which report their own
      outcome.out_of_memory = true;
    }
    messages_.end_job();
    if (!outcome.done && !outcome.out_of_memory) outcome.failure = failure_text(messages_, outcome.failure);
    if (columns_ != nullptr && !outcome.out_of_memory) {
      try {
        outcome.summary_line = summary_line(input, outcome, *columns_);
      } catch (const std::bad_alloc&) {  // the line is made again where it is taken, and says so there
        return outcome;
      }
      if (!keeps_curve_) {
        outcome.curve.reset();
        outcome.low_flows.clear();
      }
    }
    return outcome;
  }

  // Writes the picture of --comparar from `curves`; false when it failed
  // (its message says why).
  bool write_comparison(std::span<const plot::LabelledCurve> curves) {
    const LowFlowOptions& low = options_.low_flows;
    messages_.begin_job({});  // the picture's messages name it
    const bool written = messages_.run([&] {
      if (CurveImages* images = pictures())
        images->write_comparison(files_, *low.comparison, curves, {low.axis, low.normalise, options_.picture, options_.title});
    });
    messages_.end_job();
    return written;
  }

  // Removes the pictures' private folder; false when it failed (its
  // message says why).
  bool close() {
    return !pictures_engine_ || messages_.run([&] { pictures_engine_->remove_private_directory(); });
  }

 private:
  // The engine whose private folder holds Qt's runtime folder, for a run
  // with pictures; null otherwise.
  static std::unique_ptr<platform::Engine> picture_engine(const BatchOptions& options, platform::FileSystem& files,
                                                          char decimal_separator, const std::string& temp_root) {
    if (!options.image && !options.low_flows.comparison && !options.low_flows.minima_image && !options.study)
      return nullptr;
    return std::make_unique<platform::Engine>(files, decimal_separator, temp_root);
  }

  // False, the job failed with the reason, when the input at `path` is no
  // regular file ("X não existe.", "X não é um arquivo comum.": a folder,
  // a FIFO, a device), when one of its outputs in a folder would go to a
  // folder, or when it is neither a station file or text series by its
  // extension nor a dated file by its content (the formats and why it is
  // none of them).
  bool readable_input(const std::string& input, const InputSource& source, const std::string& path) {
    const std::optional<platform::FileIdentity> identity = files_.identity(path);
    if (!identity && nothing_at(path)) {
      messages_.refuse_input(input + " não existe.");
      return false;
    }
    if (identity && identity->kind != platform::FileKind::regular) {
      messages_.refuse_input(input + " não é um arquivo comum.");
      return false;
    }
    for (const std::string& output : input_files_in_folders(files_, options_, input))
      if (files_.is_directory(output)) {
        messages_.refuse_input(input + ": a saída " + output + " é uma pasta (esperava um arquivo).");
        return false;
      }
    if (source.dated || is_legacy_input(input)) return true;
    return messages_.run([&] { (void)input::dated::series_names(files_, path); });
  }

  // True when nothing is at `path`, or a link to nothing; false also when
  // it cannot be told (the load then says why it cannot reach the file).
  bool nothing_at(const std::string& path) {
    try {
      const platform::FileKind kind = files_.status(path).kind;
      return kind == platform::FileKind::missing || kind == platform::FileKind::symbolic_link;
    } catch (const platform::Error&) {
      return false;
    }
  }

  // Where the text series at `path` holds a value the frequency table
  // cannot take, for the message of its overflow; empty when it cannot be
  // told.
  std::string large_value_place(const std::string& path) {
    try {
      if (const auto large = input::des::first_large_value(files_, path, decimal_separator_)) {
        std::ostringstream value;
        value << large->value;
        return "linha " + std::to_string(large->line) + ": valor " + value.str() +
               "; o maior que o programa guarda é 1,7e38";
      }
    } catch (const platform::Error&) {
    }
    return {};
  }

  // The pictures drawn with Qt, their module loaded at the first picture,
  // so that an input's other outputs before it are written in the memory
  // Qt would take; null, noted in pictures_out_of_memory_, when the module
  // does not fit in memory. Raises CurveImagesUnavailable as
  // make_curve_images does.
  CurveImages* pictures() {
    if (!images_ && !pictures_out_of_memory_) {
      try {
        images_ = make_curve_images(pictures_engine_->private_directory());
      } catch (const CurveImagesOutOfMemory&) {
        pictures_out_of_memory_ = true;
      } catch (const std::bad_alloc&) {
        pictures_out_of_memory_ = true;
      }
    }
    return images_.get();
  }

  // The report's path: -o's file, the proposed name in -o's folder, or the
  // proposed name alone without -o.
  std::string report_path(const LoadedInput& loaded) const {
    if (!options_.report) return loaded.proposed_report;
    if (!report_is_folder_) return *options_.report;
    std::string folder = *options_.report;
    if (folder.back() != '/') folder += '/';
    return folder + loaded.proposed_report;
  }

  // Writes the workbook of --planilha-xlsx for `input` from what its run
  // made: the summary line as --csv-resumo's with the run's columns (its
  // Q(D,T) with --q7-10), the curve's classes and, for a dated input, the
  // tables of its series. Raises as output::station_workbook does.
  void write_workbook(const std::string& input, const LoadedInput& loaded, const analysis::FlowDurationCurve& curve,
                      const InputOutcome& outcome) {
    const LowFlowOptions& low = options_.low_flows;
    const output::summary_csv::Columns columns{low.method, low.in_summaries, low.duration(), low.return_period(),
                                               output::CsvForm::script};
    output::station_workbook::StationTables tables;
    tables.summary = output::summary_csv::header_line(columns) + '\n' +
                     output::summary_csv::station_line(input, &curve, {}, columns,
                                                       outcome.low_flows.empty() ? nullptr : &outcome.low_flows.front());
    tables.classes = curve.classes;
    if (loaded.series && loaded.facts) {
      tables.series = &*loaded.series;
      tables.choices = &loaded.choices;
      tables.facts = &*loaded.facts;
    }
    tables.settings.durations = low.durations;
    tables.settings.return_periods = low.return_periods;
    tables.settings.method = low.quantile_method();
    tables.settings.percents = options_.percents;
    tables.settings.low_flow_settings = low.low_flow_settings(true);
    output::station_workbook::write_station_workbook(
        files_, output_path(files_, *options_.workbook, input, workbook_extension), tables, temp_root_);
  }

  bool run_steps(const std::string& input, std::ostream& out, InputOutcome& outcome) {
    std::optional<analysis::FlowDurationCurve>& curve = outcome.curve;
    const InputSource source = input_source(files_, input);
    const std::string path = platform::absolute_normal(source.path);
    messages_.begin_job(input);
    if (is_text_series(input)) messages_.explain_overflow([this, path] { return large_value_place(path); });
    if (!readable_input(input, source, path)) return false;
    std::optional<LoadedInput> loaded =
        source.dated ? load_dated(zips_, path, source.zip, source.member, options_.import, messages_)
                     : load_legacy(files_, path, options_.monthly, decimal_separator_, messages_);
    if (!loaded) return false;
    std::vector<analysis::FrequencyClass> classes;
    const std::int64_t observations = loaded->flows.count();
    if (!messages_.run([&] { classes = analysis::frequency_classes(std::move(loaded->flows)); })) return false;
    if (const std::optional<std::string> clash = report_over_input(files_, options_, input)) {
      messages_.say(*clash);
      outcome.failure = *clash;
      return false;
    }
    const std::optional<std::int64_t> missing_slots =
        loaded->station_skipped ? std::optional(loaded->station_skipped->values) : std::nullopt;
    bool done = true;
    if (options_.wants_curve_outputs())
      done = messages_.run([&] {
        curve = analysis::describe_curve(std::move(classes), options_.percents, missing_slots);
        add_load_facts(*loaded, curve->summary);
        if (loaded->series) curve->unit = loaded->series->unit;
        curve->values = std::move(loaded->dated_flows);
      });
    const std::span<const analysis::FrequencyClass> curve_classes =
        curve ? std::span(curve->classes) : std::span(classes);
    if (done && options_.csv)
      done = messages_.run([&] {
        output::curve_csv::write_curve_csv(files_,
                                           output_path(files_, *options_.csv, input, output::curve_csv::extension),
                                           curve->classes, options_.csv_form);
      });
    if (done && options_.gaps && loaded->facts)
      done = messages_.run([&] {
        platform::write_whole_file(files_, output_path(files_, *options_.gaps, input, gap_report_extension),
                                   output::gap_report_csv::import_gap_report_csv(*loaded->facts, options_.csv_form));
      });
    const LowFlowOptions& low = options_.low_flows;
    const input::dated::DailySeries* series = loaded->series ? &*loaded->series : nullptr;
    const std::span<const analysis::day_selection::HydrologicalYear> years =
        loaded->facts ? std::span(loaded->facts->years) : std::span<const analysis::day_selection::HydrologicalYear>();
    if (done && low.in_summaries)
      done = messages_.run(
          [&] { outcome.low_flows = low_flow_figures(series, loaded->choices, years, low, options_.summary); });
    std::optional<plot::CurveBand> band;
    if (done && low.writes_files() && series != nullptr)
      done = messages_.run([&] {
        band = write_dated_files(files_, input, *series, loaded->choices, low, options_.percents, options_.csv_form);
      });
    if (done && (low.writes_files() || low.minima_image) && series == nullptr)
      for (const std::string& message : no_dates_messages(low)) messages_.say(message);
    if (done && options_.workbook)
      done = messages_.run([&] { write_workbook(input, *loaded, *curve, outcome); });
    CurveImages* images = done && options_.image ? pictures() : nullptr;
    if (images)
      done = messages_.run([&] {
        images->write(files_, output_path(files_, *options_.image, input, folder_image_extension), input, *curve,
                       {low.axis, std::move(band), options_.picture, decimal_separator_, options_.title});
      });
    CurveImages* minima_images = done && low.minima_image && series != nullptr ? pictures() : nullptr;
    if (minima_images)
      done = messages_.run([&] {
        // The first D and T, its fits assessed for the chosen one's band.
        const analysis::dated_figures::LowFlowFigures figures =
            !outcome.low_flows.empty() && outcome.low_flows.front().settings.assess
                ? outcome.low_flows.front()
                : low_flow_figures(series, loaded->choices, years, low, true).front();
        minima_images->write_minima(
            files_, output_path(files_, *low.minima_image, input, folder_minima_image_extension), input,
            output::minima_plot::minima_plot(figures, series->unit, decimal_separator_),
            {low.axis == plot::PercentAxisKind::probability ? plot::MinimaAxisKind::normal : plot::MinimaAxisKind::gumbel,
             options_.picture, decimal_separator_, picture_title(options_.title, input, loaded->facts)});
      });
    CurveImages* study_images = done && options_.study ? pictures() : nullptr;
    if (study_images)
      done = messages_.run([&] {
        const output::study_dossier::StudyInputs inputs{
            input,           &*curve,          series,         loaded->choices,
            loaded->facts ? &*loaded->facts : nullptr,         options_.import.reading.levels,
            low.quantile_method(), low.duration(), low.return_period(), low.low_flow_settings(true),
            decimal_separator_, study_stamp()};
        study_images->write_study(files_, output_path(files_, *options_.study, input, study_extension),
                                  output::study_dossier::study_dossier(inputs),
                                  {&*curve, series, low.axis, decimal_separator_});
      });
    std::string study;  // an import's record of its study, after the report's counts
    if (done && options_.writes_report() && series != nullptr)
      done = messages_.run([&] {
        study = output::study_record::import_study_section(loaded->input_path, *series, *loaded->facts,
                                                   options_.import.reading.levels, loaded->choices, curve_classes,
                                                   low.duration(), low.return_period());
      });
    if (done && options_.writes_report()) {
      if (to_output_) {
        std::string report;
        done = messages_.run(
            [&] { report = output::report_file::report_text(loaded->input_path, curve_classes, observations, study); });
        if (done && !(out << report, flushed(out))) {
          messages_.say(stdout_failure);
          outcome.failure = stdout_failure;
          done = false;
        }
      } else {
        done = messages_.run([&] {
          output::report_file::write_report(files_, report_path(*loaded), loaded->input_path, curve_classes, observations,
                                    study);
        });
      }
    }
    std::string indices;  // the low-flow indices' lines of a dated series' summary
    if (done && options_.summary && low.in_summaries && series != nullptr)
      done = messages_.run([&] {
        indices = output::low_flow_indices_text::low_flow_indices_text(
            analysis::low_flows::low_flow_indices(*series, loaded->choices, low.duration()), decimal_separator_,
            series->unit);
      });
    if (done && options_.summary) {
      out << output::curve_summary_text::summary_text(
                 input, *curve,
                 {low.quantile_method(), outcome.low_flows, decimal_separator_})
          << indices << '\n';
      if (!flushed(out)) {
        messages_.say(summary_stdout_failure);
        outcome.failure = summary_stdout_failure;
        done = false;
      }
    }
    return done;
  }

  const BatchOptions& options_;
  const output::summary_csv::Columns* columns_;  // the summary CSV's; null without --csv-resumo
  platform::FileSystem& files_;
  input::zip_archive::OpenZips& zips_;  // the run's, shared by its jobs
  char decimal_separator_;
  std::string temp_root_;  // where a workbook's scratch folder is made; the system's temporary folder when empty
  bool pictures_out_of_memory_ = false;
  const std::unique_ptr<platform::Engine> pictures_engine_;  // null without pictures
  std::unique_ptr<CurveImages> images_;  // null until the first picture, or without the memory for them
  BatchMessages messages_;
  bool to_output_ = false;
  bool report_is_folder_ = false;
  bool keeps_curve_ = false;  // the outcome keeps the curve beside the summary line
};

// The most inputs run at once: each holds one of the 128 paths removed on
// an interrupt (the file it is writing), and a run with pictures its
// private folder besides.
constexpr std::size_t max_parallel_inputs = 32;

// The number of inputs run at once: --tarefas, else the number of cores;
// never more than the inputs nor than max_parallel_inputs, and one with
// --grafico or --comparar (Qt draws on the main thread only).
std::size_t parallel_inputs(const BatchOptions& options) {
  if (options.image || options.low_flows.comparison || options.low_flows.minima_image || options.study) return 1;
  const std::size_t tasks = options.tasks != 0 ? options.tasks : std::thread::hardware_concurrency();
  const std::size_t most = std::max<std::size_t>(1, std::min(options.inputs.size(), max_parallel_inputs));
  return std::clamp<std::size_t>(tasks, 1, most);
}

// One input's run on a thread: its outputs to `out` and its messages kept
// until the inputs before it are written.
struct BufferedInput {
  std::ostringstream out;
  std::ostringstream messages;
  InputOutcome outcome;
  bool finished = false;
};

// The text kept in `stream`, which is left empty.
std::string drain(std::ostringstream& stream) {
  std::string text = stream.str();
  stream.str({});
  return text;
}

// The inputs run or waiting to be handed on, at most, for each job: an
// input's results (its class table among them) live from its start until
// it is handed on, so the run's memory follows this, not the number of
// inputs.
constexpr std::size_t inputs_in_flight_per_job = 2;

// Runs the inputs on one thread per job, each job writing its
// messages to its `job_messages`, and hands each input's outputs,
// messages and outcome on to `out`, `err` and `take` in input order as soon
// as the inputs before it are handed on, then lets go of them; an input
// whose outputs cannot be written to `out` fails as in a run on one thread.
// A job does not start an input while inputs_in_flight_per_job times
// the jobs are run or waiting ahead of the next to hand on. Returns
// false when `take` stops the run: the inputs not yet started are then left
// out. When the system gives fewer threads, the inputs run on those it gives,
// and with none on the calling thread, one after another.
template <class Take>
bool run_in_parallel(const std::vector<std::string>& inputs,
                     std::vector<std::unique_ptr<BatchJob>>& jobs,
                     std::vector<std::ostringstream>& job_messages, bool summary, std::ostream& out,
                     std::ostream& err, Take& take) {
  const std::size_t in_flight = inputs_in_flight_per_job * jobs.size();
  std::vector<BufferedInput> runs(in_flight);  // input i in runs[i % in_flight]
  std::mutex mutex;
  std::condition_variable finished;
  std::condition_variable handed_on;
  std::size_t next = 0;
  std::size_t next_to_hand_on = 0;
  bool stopping = false;
  const auto run_input = [&](std::size_t job, std::size_t index) {
    BufferedInput& run = runs[index % in_flight];
    run.outcome = jobs[job]->run(inputs[index], run.out);
    run.messages << drain(job_messages[job]);
    {
      const std::lock_guard lock(mutex);
      run.finished = true;
    }
    finished.notify_all();
  };
  const auto work = [&](std::size_t job) {
    while (true) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        handed_on.wait(lock, [&] { return stopping || next == inputs.size() || next < next_to_hand_on + in_flight; });
        if (stopping || next == inputs.size()) return;
        index = next++;
      }
      run_input(job, index);
    }
  };
  bool going_on = true;
  {
    std::vector<std::jthread> threads;
    try {
      for (std::size_t job = 0; job < jobs.size(); ++job) threads.emplace_back(work, job);
    } catch (const std::system_error&) {
      // The system gives no more threads (a process limit): the run goes on with those it gave.
    }
    for (std::size_t index = 0; index < inputs.size() && going_on; ++index) {
      BufferedInput& run = runs[index % in_flight];
      if (threads.empty()) run_input(0, index);
      {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return run.finished; });
      }
      const std::string outputs = drain(run.out);
      const bool written = outputs.empty() || (out << outputs, flushed(out));
      err << drain(run.messages);
      if (!written) {
        const char* failure = summary ? summary_stdout_failure : stdout_failure;
        err << input_message(inputs[index], failure);
        run.outcome.done = false;
        run.outcome.failure = failure;
        run.outcome.summary_line.reset();
      }
      going_on = take(inputs[index], std::exchange(run.outcome, {}));
      {
        const std::lock_guard lock(mutex);
        run.finished = false;
        next_to_hand_on = index + 1;
        stopping = !going_on;
      }
      handed_on.notify_all();
    }
  }
  return going_on;
}

// Draws the curves of --comparar with `job`; false, with the message,
// when there is none or the picture failed.
bool write_comparison(BatchJob& job, const std::vector<std::pair<std::string, analysis::FlowDurationCurve>>& compared,
                      std::ostream& err) {
  if (compared.empty()) {
    err << no_curve_to_compare << '\n';
    return false;
  }
  std::vector<plot::LabelledCurve> curves;
  for (const auto& [label, curve] : compared) curves.push_back({label, &curve});
  return job.write_comparison(curves);
}

}  // namespace

int print_help(std::ostream& out, std::ostream& err) {
  out << batch_usage();
  if (flushed(out)) return 0;
  err << help_stdout_failure << '\n';
  return 1;
}

int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err, platform::FileSystem& files,
              char decimal_separator, const std::string& temp_root) {
  const LowFlowOptions& low = options.low_flows;
  const output::summary_csv::Columns columns{low.method, low.in_summaries, low.duration(), low.return_period(),
                                             options.csv_form};
  std::string summary_lines = output::csv_form::first_line(output::summary_csv::header_line(columns), options.csv_form);
  bool any_failed = false;
  // The curves of --comparar, in input order, each with its label: the
  // station as a title names it (output/chart_title_text.h).
  std::vector<std::pair<std::string, analysis::FlowDurationCurve>> compared;
  // Takes the outcome of the next input in order; false once the run stops.
  const auto take = [&](const std::string& input, InputOutcome&& outcome) {
    if (outcome.out_of_memory) {
      err << input_message(input, out_of_memory);
      return false;
    }
    if (options.summary_csv)
      summary_lines += outcome.summary_line ? *outcome.summary_line : summary_line(input, outcome, columns);
    if (low.comparison && outcome.done && outcome.curve) {
      const std::optional<analysis::ImportFacts>& import = outcome.curve->summary.import;
      compared.emplace_back(import ? output::chart_title_text::station_title(*import, input)
                                   : output::chart_title_text::input_title(input),
                            std::move(*outcome.curve));
    }
    any_failed = any_failed || !outcome.done;
    return true;
  };
  const std::vector<std::string> missing_folders = missing_output_folders(options, files);
  for (const std::string& folder : missing_folders) err << "A pasta de saída " << folder << " não existe.\n";
  if (!missing_folders.empty()) return 1;
  try {
    const std::size_t threads = parallel_inputs(options);
    input::zip_archive::OpenZips zips(files);  // each zip's directory read once for the whole run
    std::vector<std::unique_ptr<BatchJob>> jobs;
    std::vector<std::ostringstream> job_messages(threads > 1 ? threads : 0);
    for (std::size_t i = 0; i < threads; ++i) {
      jobs.push_back(std::make_unique<BatchJob>(options, zips, decimal_separator, temp_root,
                                                threads > 1 ? job_messages[i] : err,
                                                options.summary_csv ? &columns : nullptr));
      if (threads > 1) err << drain(job_messages[i]);
    }
    bool stopped = false;
    if (threads == 1) {
      for (const std::string& input : options.inputs)
        if (!take(input, jobs.front()->run(input, out))) {
          stopped = true;
          break;
        }
    } else {
      stopped = !run_in_parallel(options.inputs, jobs, job_messages, options.summary, out, err, take);
    }
    if (stopped) {
      any_failed = true;
    } else if (options.summary_csv && !write_summary(files, *options.summary_csv, summary_lines, out, err)) {
      any_failed = true;
    }
    if (!stopped && low.comparison && !write_comparison(*jobs.front(), compared, err)) any_failed = true;
    if (jobs.front()->pictures_out_of_memory()) {
      err << out_of_memory << '\n';
      any_failed = true;
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (!jobs[i]->close()) any_failed = true;
      if (threads > 1) err << drain(job_messages[i]);
    }
    return any_failed ? 1 : 0;
  } catch (const platform::EngineInitError& error) {
    err << temporary_folder_failure(error) << '\n';
    return 1;
  } catch (const CurveImagesUnavailable& error) {
    err << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    err << out_of_memory << '\n';
    return 1;
  }
}

}  // namespace cp::cli
