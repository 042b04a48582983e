// Hidroweb downloads for the window's tests, written from the format
// (docs/hidroweb.md): a line of text, the station's "Nome:" line, the
// header and one consisted row a month, each flow with a decimal comma.
#pragma once

#include <charconv>
#include <cstdio>
#include <chrono>
#include <functional>
#include <string>

// The download of the station `code` named `name` (ASCII): `months` months
// from `first`, day d (from 1) of month k (from 0) flowing flow(k, d).
inline std::string hidroweb_station(const std::string& code, const std::string& name,
                                    std::chrono::year_month first, int months,
                                    const std::function<double(int, int)>& flow) {
  std::string text = "Sistema de Informa\xE7\xF5" "es Hidrol\xF3gicas\r\nNome: " + name + "\r\n\r\n" +
                     "EstacaoCodigo;NivelConsistencia;Data;";
  for (int day = 1; day <= 31; ++day) text += (day < 10 ? "Vazao0" : "Vazao") + std::to_string(day) + ";";
  text += "\r\n";
  for (int k = 0; k < months; ++k) {
    const std::chrono::year_month month = first + std::chrono::months(k);
    const unsigned days = static_cast<unsigned>((month / std::chrono::last).day());
    char date[16];
    std::snprintf(date, sizeof date, "01/%02u/%04d", static_cast<unsigned>(month.month()),
                  static_cast<int>(month.year()));
    text += code + ";2;" + date + ";";
    for (unsigned day = 1; day <= 31; ++day) {
      if (day <= days) {
        char number[32];
        std::string value(number, std::to_chars(number, number + sizeof number, flow(k, static_cast<int>(day))).ptr);
        for (char& c : value) c = c == '.' ? ',' : c;
        text += value;
      }
      text += ";";
    }
    text += "\r\n";
  }
  return text;
}
