// Daily series known by heart written as the dated formats write them, for
// the batch front end's tests: each builder turns one known series into the
// bytes of a file of its format, so that one table of cases runs on every
// format listed in dated_formats. The zip of the portal is built with libzip.
#pragma once

#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/zip_builder.h"

namespace dated_fixtures {

using std::chrono::sys_days;
using std::chrono::year_month;
using std::chrono::year_month_day;

// Whole months of a series: the days with a flow; every other day of those
// months is missing.
struct KnownSeries {
  year_month first_month;
  year_month last_month;
  std::map<sys_days, double> flows;
};

// `flow` with a decimal comma, shortest: "2,5", "4".
inline std::string comma_text(double flow) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, flow);
  std::string written(text, end);
  for (char& c : written)
    if (c == '.') c = ',';
  return written;
}

inline std::string two_digits(unsigned number) {
  return std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// "DD/MM/AAAA".
inline std::string brazilian_date(const year_month_day& day) {
  return two_digits(static_cast<unsigned>(day.day())) + "/" + two_digits(static_cast<unsigned>(day.month())) +
         "/" + std::to_string(static_cast<int>(day.year()));
}

// The flow of `day`, as text; empty when missing.
inline std::string flow_of(const KnownSeries& series, sys_days day) {
  const auto found = series.flows.find(day);
  return found == series.flows.end() ? std::string() : comma_text(found->second);
}

// A plain CSV as a spreadsheet writes it: a header, then every day of the
// months as "DD/MM/AAAA;flow" with a decimal comma, the flow empty when
// missing.
inline std::string date_value_csv_of(const KnownSeries& series) {
  std::string bytes = "Data;Vazao\r\n";
  const sys_days last = sys_days(series.last_month / std::chrono::last);
  for (sys_days day = sys_days(series.first_month / 1); day <= last; day += std::chrono::days(1))
    bytes += brazilian_date(year_month_day(day)) + ";" + flow_of(series, day) + "\r\n";
  return bytes;
}

// The months of a series at one consistency level of a Hidroweb file.
struct HidrowebLevel {
  int level;  // 1 raw, 2 consisted
  KnownSeries series;
};

// A Hidroweb download of the station `code`: text lines, the header with the
// columns the readers use among others, then one row per month and level
// (newest first, as the portal writes them), every row ending with ";",
// CR LF line ends; an empty value has the status 0, a value the status 1.
inline std::string hidroweb_of(const std::vector<HidrowebLevel>& levels, const std::string& code = "56110005") {
  std::string bytes;
  for (int line = 1; line <= 12; ++line) bytes += "Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas - linha " + std::to_string(line) + "\r\n";
  bytes += "Nome: RIO DO TESTE\r\n";
  bytes += "EstacaoCodigo;NivelConsistencia;Data;Hora;MediaDiaria;MetodoObtencaoVazoes;Maxima;Minima;Media;";
  for (int day = 1; day <= 31; ++day) bytes += "Vazao" + two_digits(static_cast<unsigned>(day)) + ";";
  for (int day = 1; day <= 31; ++day) bytes += "Vazao" + two_digits(static_cast<unsigned>(day)) + "Status;";
  bytes += "\r\n";
  for (const HidrowebLevel& at : levels) {
    for (year_month month = at.series.last_month; month >= at.series.first_month; month -= std::chrono::months(1)) {
      std::string values, statuses;
      const unsigned days = static_cast<unsigned>(year_month_day(sys_days(month / std::chrono::last)).day());
      for (unsigned day = 1; day <= 31; ++day) {
        const std::string value =
            day <= days ? flow_of(at.series, sys_days(month / std::chrono::day(day))) : std::string();
        values += value + ";";
        statuses += std::string(value.empty() ? "0" : "1") + ";";
      }
      bytes += code + ";" + std::to_string(at.level) + ";" + brazilian_date(month / 1) + ";;1;1;;;;" + values +
               statuses + "\r\n";
    }
  }
  return bytes;
}

// A format the batch front end reads by content, with the name its file is
// given in the tests.
struct DatedFormat {
  const char* name;
  const char* file_name;
  std::string (*write)(const KnownSeries&);
};

inline std::string consisted_hidroweb_of(const KnownSeries& series) { return hidroweb_of({{2, series}}); }

inline const DatedFormat dated_formats[] = {
    {"CSV de datas e vazões", "serie.csv", date_value_csv_of},
    {"Hidroweb", "vazoes_56110005.csv", consisted_hidroweb_of},
};

using test_support::zip_of;

}  // namespace dated_fixtures
