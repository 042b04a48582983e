#include "analysis/gap_report_csv.h"

#include "platform/errors.h"

std::string gap_report_csv(const std::vector<day_selection::HydrologicalYear>&) {
  throw platform::Error("relatório de falhas ainda não escrito");
}
