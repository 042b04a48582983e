#include "analysis/report_file.h"

#include "analysis/report_format.h"
#include "app/principal.h"
#include "common/latin1_text.h"
#include "common/path_text.h"
#include "platform/files/partial_file.h"
#include "platform/numbers/real48_store.h"
#include "platform/files/text_file.h"

namespace report_file {

std::string proposed_name(std::string_view input_path) {
  return common::change_extension(common::file_name_part(input_path), extension);
}

}  // namespace report_file

void TPrincipal::Salvar1Click() {
  salvar.file_name = report_file::proposed_name(ArqEntrada);
  if (!host_.run_save_dialog(salvar)) return;
  platform::ControlsStop updates(resultado);
  platform::CursorGuard cursor(screen_);
  screen_.set_cursor(platform::Cursor::hourglass);
  ArqSaida = salvar.file_name;

  resultado.first();
  const int vazao = resultado.field_index("Vazao");
  const int nobs = resultado.field_index("nobs");
  const int frel = resultado.field_index("frel");
  const int facu = resultado.field_index("facu");

  platform::PartialFile partial(engine_.files(), ArqSaida);
  platform::TextWriter report(partial.file());
  report.write(report_file::input_line);
  report.write(common::latin1_from_utf8(ArqEntrada));
  report.end_line();
  report.end_line();
  report.write(report_file::column_header);
  report.end_line();
  while (!resultado.eof()) {
    const long double flow = platform::store_real48(resultado.as_float(vazao));
    const std::int32_t count = resultado.as_integer(nobs);
    const long double relative = platform::store_real48(resultado.as_float(frel));
    const long double cumulative = platform::store_real48(resultado.as_float(facu));
    report.write(report_format::format_class_line(flow, count, relative, cumulative));
    report.end_line();
    resultado.next();
  }
  report.end_line();
  report.write(report_file::classes_line);
  report.write(report_format::format_integer(resultado.record_count(), 0));
  report.end_line();
  report.write(report_file::observations_line);
  report.write(report_format::format_integer(Frequencia.record_count(), 0));
  report.end_line();
  report.close();
  partial.commit();

  screen_.set_cursor(platform::Cursor::normal);
  updates.resume();
}
