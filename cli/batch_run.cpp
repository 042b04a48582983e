#include "cli/batch_run.h"

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "cli/batch_host.h"
#include "platform/engine.h"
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
      out.flush();
      copied = static_cast<bool>(out);
    }
  }
  std::error_code error;
  std::filesystem::remove(path, error);
  return copied;
}

}  // namespace

int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err,
              platform::FileSystem& files, char decimal_separator, const std::string& temp_root) {
  try {
    platform::Engine engine(files, decimal_separator, temp_root);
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
    for (const std::string& input : options.inputs) {
      host.begin_job(absolute_normal(input), report_path, report_is_folder);
      const bool done = application.run([&] { window.Abrir1Click(); }) && !host.job_failed() &&
                        application.run([&] { window.Frequncia1Click(); }) &&
                        application.run([&] { window.Salvar1Click(); });
      if (done && to_output && !copy_out(host.chosen_report(), out)) {
        err << "Não foi possível escrever o relatório na saída padrão.\n";
        any_failed = true;
      }
      any_failed = any_failed || !done;
    }
    if (!application.run([&] { window.Close(); })) any_failed = true;
    return any_failed ? 1 : 0;
  } catch (const platform::EngineInitError& error) {
    err << error.what() << '\n';
    return 1;
  }
}
