#include "cli/batch_run.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <optional>

#include "analysis/curve_csv.h"
#include "analysis/curve_summary_text.h"
#include "platform/files/partial_file.h"
#include "analysis/reference_flows.h"
#include "analysis/summary_csv.h"
#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "cli/batch_host.h"
#include "cli/curve_images.h"
#include "cli/standard_streams.h"
#include "platform/table/engine.h"
#include "platform/errors.h"

namespace {

std::string absolute_normal(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Copies a finished report to the output stream and removes it.
bool copy_out(const std::string& path, std::ostream& out) {
  bool copied = false;
  {
    std::ifstream report(path, std::ios::binary);
    if (report) {
      out << report.rdbuf();
      copied = flushed(out);
    }
  }
  std::error_code error;
  std::filesystem::remove(path, error);
  return copied;
}

const std::string out_of_memory = std::string(Application::out_of_memory_text) + '.';

constexpr const char* stdout_failure = "Não foi possível escrever o relatório na saída padrão.";
constexpr const char* summary_stdout_failure = "Não foi possível escrever o resumo na saída padrão.";
constexpr const char* help_stdout_failure = "Não foi possível escrever a ajuda na saída padrão.";

// What the summary line says of a failed input: the boxes it showed, else
// the front end's own message.
std::string failure_text(const BatchHost& host, const std::string& own_message) {
  return host.job_message().empty() ? own_message : host.job_message();
}

bool write_summary(platform::FileSystem& files, const std::string& path, const std::string& lines,
                   std::ostream& err) {
  try {
    platform::write_whole_file(files, path, lines);
    return true;
  } catch (const platform::Error& error) {
    err << "Não foi possível gravar o resumo " << path << ": " << error.what() << ".\n";
    return false;
  }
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
  try {
    platform::Engine engine(files, decimal_separator, temp_root);
    const std::unique_ptr<CurveImages> images =
        options.image ? make_curve_images(engine.private_directory()) : nullptr;
    BatchHost host(err, options.monthly);
    Application application(host);
    application.set_title(design::application_title);
    TPrincipal window(host, engine);
    application.create_main_window(window);
    if (host.job_failed()) return 1;

    const bool to_output = options.report && *options.report == "-";
    const std::string report_path = !options.report ? std::string()
                                    : to_output     ? engine.private_directory() + "/relatorio.txt"
                                                    : *options.report;
    const bool report_is_folder = options.report && !to_output && names_a_folder(*options.report);

    bool any_failed = false;
    try {
      std::string summary_lines = std::string(summary_csv::header) + '\n';
      for (const std::string& input : options.inputs) {
        host.begin_job(absolute_normal(input), report_path, report_is_folder);
        bool done = application.run([&] { window.Abrir1Click(); }) && !host.job_failed() &&
                    application.run([&] { window.Frequncia1Click(); });
        std::optional<FlowDurationCurve> curve;
        std::string failure;
        if (done && options.wants_curve_outputs())
          done = application.run([&] {
            curve = describe_curve(read_frequency_classes(window.resultado), options.percents,
                                   window.missing_slots());
          });
        if (done && options.csv)
          done = application.run([&] {
            curve_csv::write_curve_csv(files, output_path(*options.csv, input, curve_csv::extension),
                                       curve->classes);
          });
        if (done && options.image)
          done = application.run([&] {
            images->write(files, output_path(*options.image, input, folder_image_extension), input, *curve);
          });
        if (done && options.writes_report()) {
          done = application.run([&] { window.Salvar1Click(); });
          if (done && to_output && !copy_out(host.chosen_report(), out)) {
            err << stdout_failure << '\n';
            failure = stdout_failure;
            done = false;
          }
        }
        if (done && options.summary) {
          out << curve_summary_text::summary_text(input, *curve) << '\n';
          if (!flushed(out)) {
            err << summary_stdout_failure << '\n';
            failure = summary_stdout_failure;
            done = false;
          }
        }
        if (options.summary_csv)
          summary_lines += summary_csv::station_line(input, curve ? &*curve : nullptr,
                                                     done ? std::string() : failure_text(host, failure));
        any_failed = any_failed || !done;
      }
      if (options.summary_csv && !write_summary(files, *options.summary_csv, summary_lines, err))
        any_failed = true;
    } catch (const std::bad_alloc&) {  // between the commands, which report their own
      err << out_of_memory << '\n';
      any_failed = true;
    }
    if (!application.run([&] { window.Close(); })) any_failed = true;
    return any_failed ? 1 : 0;
  } catch (const platform::EngineInitError& error) {
    err << error.what() << '\n';
    return 1;
  } catch (const CurveImagesUnavailable& error) {
    err << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    err << out_of_memory << '\n';
    return 1;
  }
}
