// The report: the frequency table as a plain-text file in ISO 8859-1 with
// CR LF after every line (docs/report_layout.md). TPrincipal::Salvar1Click
// proposes its name from the input file, asks for the path and writes it
// through platform::PartialFile, so a failure never leaves a partial report.
#pragma once

#include <string>
#include <string_view>

namespace report_file {

inline constexpr const char* extension = ".TXT";

// The proposed report name: the file-name part of `input_path` with its
// extension changed to ".TXT"; no directory part.
std::string proposed_name(std::string_view input_path);

// The fixed texts of the report, as the bytes written (ISO 8859-1).
inline constexpr const char* input_line = "Arquivo de Entrada: ";
inline constexpr const char* column_header =
    "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada";
inline constexpr const char* classes_line = "N\xFAmero de classes: ";
inline constexpr const char* observations_line = "N\xFAmero de dados analisados: ";

}  // namespace report_file
