#include "analysis/curve_command.h"

#include "analysis/reference_flows.h"

namespace curve_command {

bool has_frequency_table(const TPrincipal& window) {
  return window.resultado.active() && window.resultado.read_only();
}

}  // namespace curve_command

void TPrincipal::Grafico1Click() {
  if (!curve_command::has_frequency_table(*this)) {
    host_.message_box(curve_command::no_table_message, platform::MessageKind::information,
                      platform::ButtonSet::ok_only());
    return;
  }
  FlowDurationCurve curve =
      describe_curve(read_frequency_classes(resultado), reference_flows::default_percents, missing_slots_);
  host_.show_duration_curve(ArqEntrada, std::move(curve));
}
