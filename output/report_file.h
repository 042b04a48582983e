// The report: the frequency table as a plain-text file in ISO 8859-1 with
// CR LF after every line (docs/report_layout.md). The "&Salvar" command
// proposes its name from the input file and asks for the path; write_report()
// writes it through platform::PartialFile, so a failure never leaves a
// partial report.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/frequency_classes.h"
#include "platform/files/file_system.h"
#include "platform/table/table.h"

namespace cp::output::report_file {

inline constexpr const char* extension = ".TXT";
// What the report of a series imported from a *.txt file is named by.
inline constexpr const char* import_txt_extension = ".relatorio.TXT";

// The proposed report name: the file-name part of `input_path` with its
// extension changed to ".TXT"; no directory part.
std::string proposed_name(std::string_view input_path);

// The proposed name of the report of a series imported from `path` (from
// its `member` when `path` is a zip; else `member` is empty):
// common::output_stem of them with ".TXT", or with import_txt_extension
// when the series' own file (the member's, in a zip) is named *.txt in any
// letter case, so that the report never takes the place of its input:
// VAZOES.TXT gives VAZOES.relatorio.TXT, vazoes_1.csv gives vazoes_1.TXT,
// jacarei.zip and vazoes_C_58096000.csv give jacarei_vazoes_C_58096000.TXT.
// No directory part.
std::string proposed_import_name(std::string_view path, std::string_view member);

// The fixed texts of the report, as the bytes written (ISO 8859-1).
inline constexpr const char* input_line = "Arquivo de Entrada: ";
inline constexpr const char* column_header =
    "  Vaz\xE3o    N\xFAmero de Obs.  Freq. Relativa  Freq. Acumulada";
inline constexpr const char* classes_line = "N\xFAmero de classes: ";
inline constexpr const char* observations_line = "N\xFAmero de dados analisados: ";

// The report of `classes` (from the largest flow down) of a series of
// `observations` values read from `input_path` (UTF-8), as its bytes: the
// input on the first line, the classes, their number and `observations`;
// then `section` as it is (bytes already in the report's form: an import's
// study_record::import_study_section; empty for the other inputs).
std::string report_text(const std::string& input_path, std::span<const analysis::FrequencyClass> classes,
                        std::int64_t observations, std::string_view section = {});

// Writes report_text's bytes (with `section`) to `report_path` through `files`; the file
// takes the place of one of that name only once it is whole. Raises the
// file's input/output errors; after an error no file of that name has
// changed.
void write_report(platform::FileSystem& files, const std::string& report_path, const std::string& input_path,
                  std::span<const analysis::FrequencyClass> classes, std::int64_t observations,
                  std::string_view section = {});

// The window's "&Salvar": writes the report of `frequency_table` (vazao, nobs, frel, facu), walked
// from its first record, to `report_path` through `files`: `input_path`
// (UTF-8) on its first line, the classes, their number and the number of
// records of `observations`, then `section` as report_text() adds it. The file takes the place of one of that name
// only once it is whole. Raises the table layer's errors ("Cannot perform
// this operation on a closed dataset" for a closed table) and the file's
// input/output errors; after an error no file of that name has changed.
void write_report(platform::FileSystem& files, const std::string& report_path, const std::string& input_path,
                  platform::Table& frequency_table, const platform::Table& observations,
                  std::string_view section = {});

}  // namespace cp::output::report_file
