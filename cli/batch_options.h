// The batch front end's command line:
//   curva-permanencia-cli [--mensal] [-o REPORT] [--resumo] [--quantis P;...]
//                         [--csv FILE] [--csv-resumo FILE] [--grafico FILE] [--tamanho TAMANHO] [--dpi N] [--titulo TEXTO]
//                         [--tarefas N]
//                         [--nivel L] [--inicio DATE] [--fim DATE] [--meses M,...]
//                         [--ano-hidrologico M] [--max-falhas P] [--falhas FILE]
//                         [--q7-10] [--duracao D] [--retorno T] [--posicao P] [--vazoes-minimas FILE]
//                         [--minimas-anuais FILE] [--curvas-mensais FILE] [--curvas-anuais FILE]
//                         [--metodo classe|weibull|tipo7|hazen] [--eixo linear|probabilidade]
//                         [--comparar IMAGE] [--normalizar] [--grafico-minimas IMAGE] [--planilha]
//                         [--planilha-xlsx XLSX]
//                         INPUT...
// parsed into options, or refused with the reason; a zip of several
// daily-flow files becomes one input per file ("ZIP:member").
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/import_choices.h"
#include "cli/low_flow_options.h"
#include "output/csv_form.h"
#include "common/print_geometry.h"
#include "platform/files/file_system.h"
#include "plot/picture_options.h"

namespace cp::cli {

// The extension of a gap report written into a folder (--falhas):
// vazoes.csv gives vazoes.falhas.csv, beside the curve CSV vazoes.csv.
inline constexpr const char* gap_report_extension = ".falhas.csv";
// The extension of a dossier written into a folder (--estudo): vazoes.csv
// gives vazoes.estudo.pdf.
inline constexpr const char* study_extension = ".estudo.pdf";
// The extension of a workbook written into a folder (--planilha-xlsx):
// vazoes.csv gives vazoes.xlsx.
inline constexpr const char* workbook_extension = ".xlsx";

struct BatchOptions {
  bool help = false;
  bool version = false;                    // --version: the version only
  bool monthly = false;                    // answer No to the daily/monthly question
  std::optional<std::string> report;       // -o: a file, "-" (standard output) or a folder
  bool summary = false;                    // --resumo: reference flows and summary on standard output
  std::vector<double> percents;            // --quantis, else the default reference percents
  std::optional<std::string> csv;          // --csv: a file, or a folder for each input's CSV
  std::optional<std::string> summary_csv;  // --csv-resumo: one line per input; "-" for standard output
  std::optional<std::string> image;        // --grafico: a .png, .svg or .pdf file, or a folder for each input's PNG
  // --tamanho, --dpi: the pictures' size (in pixels, those of picture_size
  // at the resolution) and resolution.
  plot::PictureSize picture;
  common::PrintSize picture_size{plot::PictureSize{}.width, plot::PictureSize{}.height, common::SizeUnit::pixels};
  std::optional<std::string> title;        // --titulo: the pictures' title; empty for none
  std::optional<std::string> study;        // --estudo: a .pdf file, or a folder for each input's dossier
  unsigned tasks = 0;                      // --tarefas: inputs run at once; 0 for the number of cores
  // --nivel, --inicio, --fim, --meses, --ano-hidrologico, --max-falhas: what
  // is read and counted of a dated input (a legacy one ignores them).
  analysis::ImportChoices import;
  std::optional<std::string> gaps;         // --falhas: a file, or a folder for each dated input's gap report
  std::vector<std::string> inputs;         // as given, each zip of several daily-flow files expanded
  // --q7-10, --duracao, --retorno, --vazoes-minimas, --minimas-anuais,
  // --curvas-mensais, --curvas-anuais, --metodo, --eixo, --comparar,
  // --normalizar, --grafico-minimas (cli/low_flow_options.h).
  LowFlowOptions low_flows;
  output::CsvForm csv_form = output::CsvForm::script;  // --planilha: every CSV for spreadsheets (csv_form.h)
  std::optional<std::string> workbook;     // --planilha-xlsx: a file, or a folder for each input's workbook

  // True when an output other than the report was asked for; the report is
  // then written only when -o is given.
  bool wants_curve_outputs() const {
    return summary || csv || summary_csv || image || gaps || workbook || low_flows.writes_files() ||
           low_flows.comparison || low_flows.minima_image || study;
  }
  bool writes_report() const { return report || !wants_curve_outputs(); }
};

// The options, or the reason they are refused (a Portuguese sentence).
// With --help or --version only the flags are taken; otherwise each value
// is checked by its row of the table (cli/batch_option_table.h), the
// period must not end before it begins, and each option that only goes
// with others needs one of them. --grafico is refused in a build without pictures, and so are outputs
// that would be one file, or one of the inputs (output_clash,
// cli/output_clashes.h): two inputs writing the same file of a folder
// (a/POSTO.DSC and b/POSTO.DSC, or one input given twice), two options
// naming one file, an option naming an input. Names that differ in letter
// case only are one file where their folder's file system ignores case.
// --csv-resumo and --comparar naming an existing folder are refused too.
// Which names are existing folders is asked of `files`, and the inputs are
// expanded through it (expand_zip_inputs) before the outputs are checked.
std::variant<BatchOptions, std::string> parse_batch_options(platform::FileSystem& files,
                                                            const std::vector<std::string>& arguments);

// The usage text, in Portuguese, with examples.
std::string batch_usage();

// True when REPORT names a folder: it ends with "/" or is an existing folder
// of `files`.
bool names_a_folder(platform::FileSystem& files, const std::string& report);

// Where an output of `input` goes (a CSV, a picture, a gap report): inside
// `option` when it names a folder, under the input's output_stem
// (cli/output_names.h) with `extension`; else `option` itself.
std::string output_path(platform::FileSystem& files, const std::string& option, const std::string& input,
                        const char* extension);

}  // namespace cp::cli
