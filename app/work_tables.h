// The two work tables and the fixed sequences through which the commands
// fill a table and hand it to the grid. A LoadRun is the load preparation
// (its constructor) and the load completion (complete()); a FrequencyRun the
// same for the frequency table. A run that ends by an error still resumes
// the grid updates it stopped and puts back the default cursor.
#pragma once

#include <optional>
#include <string>

#include "app/principal.h"

namespace work_tables {

inline constexpr const char* observations_table_name = "arqtmp1.dbf";
inline constexpr const char* frequency_table_name = "arqtmp2.dbf";
inline constexpr const char* index_name = "vazaoindex";
inline constexpr const char* index_fields = "vazao";

inline constexpr const char* prefix_msdhd_daily = "Cálculo da Curva de Permanência Diária - Arquivo ";
inline constexpr const char* prefix_msdhd_monthly = "Cálculo da Curva de Permanência Mensal - Arquivo ";
inline constexpr const char* prefix_des = "Cálculo da Curva de Permanência diária - Arquivo ";
inline constexpr const char* prefix_import = "Cálculo da Curva de Permanência Diária - Arquivo ";
inline constexpr const char* station_caption = " (estação ";

}  // namespace work_tables

// Load preparation on construction: the count of missing station slots
// and the facts of an import cleared, the frequency table closed and emptied, grid updates of the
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
