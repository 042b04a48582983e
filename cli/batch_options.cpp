/*
 * Turns the command line's arguments into a BatchOptions, or into the Portuguese text saying why
 * they are refused, and builds the usage text. The arguments go through the option table first,
 * then flags and values are stored, and last come the rules that tie options to each other, to the
 * number of inputs and to what is on disk. These last rules need the .zip inputs already expanded,
 * since the number of inputs decides whether an output may be a single file. The same test for a
 * folder serves here and in output_path, so a name accepted as a folder is later used as one.
 */
#include "cli/batch_options.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "analysis/reference_flows.h"
#include "cli/batch_inputs.h"
#include "cli/batch_option_table.h"
#include "cli/curve_images.h"
#include "cli/output_clashes.h"
#include "cli/output_names.h"
#include "common/path_text.h"

namespace cp::cli {

namespace {

// True when `path` ends in ".pdf", in any case.
bool names_a_pdf(const std::string& path) {
  // The extension comes with its dot, as the comparison below expects: "estudo.PDF" gives ".PDF",
  // then ".pdf".
  std::string extension = common::extension_of(path);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of an accented letter may be where char is signed.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".pdf";
}

// The pictures' pixels from --tamanho at --dpi; the reason a size in
// millimetres is refused when its pixels are not from 100 to 8000 each.
std::optional<std::string> resolve_picture_size(const BatchArguments& given, BatchOptions& options) {
  // Reads both the size and the dpi from `options`, so it must run after take_values has stored
  // them; neither can be judged alone.
  const common::PixelSize pixels = common::pixels_of(options.picture_size, options.picture.dpi);
  // Both limits are included and each side is tested by itself: 800x8000 passes, 800x8001 is
  // refused for its height.
  const auto in_range = [](int side) { return side >= 100 && side <= 8000; };
  if (!in_range(pixels.width) || !in_range(pixels.height))
    return "valor inválido em --tamanho: \"" + *given_text(given, "--tamanho") + "\" (a " +
           std::to_string(options.picture.dpi) + " dpi são " + std::to_string(pixels.width) + "x" +
           std::to_string(pixels.height) + " pixels; de 100 a 8000 cada)";
  // Written only once both sides have passed, so a refusal leaves the picture's width and height
  // as they were.
  options.picture.width = pixels.width;
  options.picture.height = pixels.height;
  return std::nullopt;
}

}  // namespace

// The first check that fails gives the refusal, so when there are several faults the order of the
// checks decides which one the user reads.
std::variant<BatchOptions, std::string> parse_batch_options(platform::FileSystem& files,
                                                            const std::vector<std::string>& arguments) {
  auto taken = take_batch_arguments(arguments);
  if (auto* reason = std::get_if<std::string>(&taken)) return std::move(*reason);
  // Refers into `taken`, which must therefore stay alive and unchanged until the function returns;
  // later refusals quote the typed texts from it.
  const BatchArguments& given = std::get<BatchArguments>(taken);
  BatchOptions options;
  // Flags are set before any value is checked, so --help together with a bad --dpi value still
  // yields the help and not a refusal. An unknown option or a missing value has already been
  // refused above, even beside --help.
  set_flags(given, options);
  options.inputs = given.inputs;
  // Returns before the inputs are required and the default percents filled in, so a caller must
  // look at `help` and `version` before using the rest.
  if (options.help || options.version) return options;
  if (options.inputs.empty()) return std::string("falta o arquivo de entrada");
  // The defaults go in before take_values, so that a list given by the user replaces them; after
  // it they would overwrite the user's.
  options.percents.assign(analysis::reference_flows::default_percents.begin(), analysis::reference_flows::default_percents.end());
  if (const auto reason = take_values(given, options)) return *reason;
  if (const auto reason = resolve_picture_size(given, options)) return *reason;
  // Compared only when both ends are given; equal dates pass, leaving a period of a single day.
  const analysis::day_selection::DayChoices& counting = options.import.counting;
  if (counting.first && counting.last && *counting.first > *counting.last)
    return "o período escolhido termina antes de começar: --inicio " + *given_text(given, "--inicio") +
           " é depois de --fim " + *given_text(given, "--fim");
  if (const auto reason = option_without_its_others(given)) return *reason;
  // From here on size() counts the expanded inputs: one .zip holding three flow files counts as
  // three, and the outputs below must then be folders although a single argument was typed.
  options.inputs = expand_zip_inputs(files, options.inputs);
  // These two name one file for the whole run, so an existing folder is refused whatever the
  // number of inputs. The list holds pointers to the optionals: *path tests whether the option was
  // given, **path is its text.
  for (const auto& [option, path] : {std::pair{"--csv-resumo", &options.summary_csv},
                                     std::pair{"--comparar", &options.low_flows.comparison}})
    if (*path && **path != "-" && files.is_directory(**path))
      return std::string(option) + ": " + **path + " é uma pasta (esperava o nome de um arquivo)";
  // With a plain file name, output_path would give the same path for each input. "-" is let
  // through for the report alone; the per-input checks that follow make no such exception.
  if (options.inputs.size() > 1 && options.report && *options.report != "-" &&
      !names_a_folder(files, *options.report))
    return std::string("com várias entradas, -o deve ser uma pasta (terminada em \"/\") ou \"-\"");
  if (options.inputs.size() > 1 && options.csv && !names_a_folder(files, *options.csv))
    return std::string("com várias entradas, --csv deve ser uma pasta (terminada em \"/\")");
  if (options.inputs.size() > 1 && options.gaps && !names_a_folder(files, *options.gaps))
    return std::string("com várias entradas, --falhas deve ser uma pasta (terminada em \"/\")");
  if (options.inputs.size() > 1 && options.workbook && !names_a_folder(files, *options.workbook))
    return std::string("com várias entradas, --planilha-xlsx deve ser uma pasta (terminada em \"/\")");
  // Comes before names_a_curve_image, so a build without Qt is refused with its own message and
  // the module is not asked for.
  if (options.image && !curve_images_available())
    return std::string("a opção --grafico não está disponível nesta versão (compilada sem Qt)");
  if (options.inputs.size() > 1 && options.image && !names_a_folder(files, *options.image))
    return std::string("com várias entradas, --grafico deve ser uma pasta (terminada em \"/\")");
  if (options.image) {
    bool names_an_image = false;
    try {
      // Called even when the option names a folder, so a module that cannot be loaded is refused
      // now, before any input is worked on.
      names_an_image = names_a_curve_image(*options.image);  // loads the pictures' module
    } catch (const CurveImagesOutOfMemory&) {
      names_an_image = true;  // the run says it draws no picture, and writes the rest
    } catch (const CurveImagesUnavailable& error) {
      return std::string(error.what());
    }
    // A folder needs no extension: "graficos/" passes, while "curva.txt" is refused unless it is
    // an existing directory.
    if (!names_a_folder(files, *options.image) && !names_an_image)
      return std::string("o arquivo de --grafico deve terminar em .png, .svg ou .pdf");
  }
  if (options.study && !curve_images_available())
    return std::string("a opção --estudo não está disponível nesta versão (compilada sem Qt)");
  if (options.inputs.size() > 1 && options.study && !names_a_folder(files, *options.study))
    return std::string("com várias entradas, --estudo deve ser uma pasta (terminada em \"/\")");
  // Several inputs with a plain file name were refused just above, so this decides only the
  // single-input case. The name is checked here without loading the pictures' module.
  if (options.study && !names_a_folder(files, *options.study) && !names_a_pdf(*options.study))
    return std::string("o arquivo de --estudo deve terminar em .pdf");
  // This check too may need the pictures' module. Running out of memory ends only this check, and
  // the ones below still run; an unavailable module refuses the arguments.
  try {
    if (const auto reason = check_low_flow_outputs(files, options.low_flows, options.inputs.size())) return *reason;
  } catch (const CurveImagesOutOfMemory&) {
    // The comparison's name is checked last: the run says it draws no picture.
  } catch (const CurveImagesUnavailable& error) {
    return std::string(error.what());
  }
  // Standard output can serve one of the summary, the report and the summary CSV; the three tests
  // cover each pair of them. Comparing an optional with "-" is false when it is empty, so
  // `summary_csv` needs no test of its own.
  if (options.summary && options.report && *options.report == "-")
    return std::string("--resumo e -o - não podem ser usadas juntas: ambas escrevem na saída padrão");
  if (options.summary_csv == "-" && options.report && *options.report == "-")
    return std::string("--csv-resumo - e -o - não podem ser usadas juntas: ambas escrevem na saída padrão");
  if (options.summary_csv == "-" && options.summary)
    return std::string("--csv-resumo - e --resumo não podem ser usadas juntas: ambas escrevem na saída padrão");
  // Comes last, when the inputs are expanded and each output has passed its own checks, so a more
  // specific refusal is given first.
  if (const auto reason = output_clash(files, options)) return *reason;
  return options;
}

// A trailing "/" is enough, whether or not the folder exists: "tabelas/" is always a folder,
// "tabelas" only when it is a directory on disk. The empty() test must come first, as back() on an
// empty string is undefined.
bool names_a_folder(platform::FileSystem& files, const std::string& report) {
  return (!report.empty() && report.back() == '/') || files.is_directory(report);
}

// The path an output of `input` is written to. For a folder, the input's stem and `extension` are
// joined with nothing between them, so "tabelas/" with ".csv" gives a file in that folder ending
// in ".csv". Otherwise the option's text is returned as typed and `input` plays no part, which is
// why parse_batch_options demands folders for several inputs.
std::string output_path(platform::FileSystem& files, const std::string& option, const std::string& input,
                        const char* extension) {
  if (!names_a_folder(files, option)) return option;
  return platform::path_in(option, output_stem(files, input) + extension);
}

// Only the option list in the middle comes from the table. The synopsis, the notes on exit codes
// and the examples are written by hand, so a new row of the table must also be added to the
// synopsis here.
std::string batch_usage() {
  return "Uso: curva-permanencia-cli [--mensal] [-o RELATÓRIO] [--resumo] [--quantis P;...]\n"
         "                            [--csv CSV] [--csv-resumo CSV] [--grafico IMAGEM]\n"
         "                            [--tamanho TAMANHO] [--dpi N] [--titulo TEXTO]\n"
         "                            [--tarefas N] [--nivel L] [--inicio DATA]\n"
         "                            [--fim DATA] [--meses M,...] [--ano-hidrologico M]\n"
         "                            [--max-falhas P] [--falhas CSV] [--q7-10]\n"
         "                            [--duracao D] [--retorno T] [--posicao P]\n"
         "                            [--ajuste A] [--confianca C] [--reamostras N]\n"
         "                            [--semente S]\n"
         "                            [--vazoes-minimas CSV]\n"
         "                            [--minimas-anuais CSV] [--curvas-mensais CSV]\n"
         "                            [--curvas-anuais CSV] [--vazao-de-base CSV]\n"
         "                            [--grafico-minimas IMAGEM]\n"
         "                            [--metodo classe|weibull|tipo7|hazen]\n"
         "                            [--eixo linear|probabilidade] [--comparar IMAGEM]\n"
         "                            [--estudo PDF]\n"
         "                            [--normalizar] [--planilha] [--planilha-xlsx XLSX]\n"
         "                            ENTRADA...\n"
         "\n"
         "Calcula a curva de permanência de cada ENTRADA e grava o relatório da tabela\n"
         "de frequência. ENTRADA é um arquivo de posto MSDHD .DSC ou uma série de texto\n"
         "DUVEK .DES (pela extensão), ou um arquivo datado de vazões diárias,\n"
         "reconhecido pelo conteúdo: Hidroweb (.csv ou .txt), o .zip do Hidroweb (cada\n"
         "arquivo de vazões dentro dele é uma entrada, ZIP:membro; um só membro pode\n"
         "ser dado assim; numa pasta, as suas saídas se chamam ZIP_membro, sem \":\"),\n"
         "USGS RDB, GRDC ou CSV de datas e vazões.\n"
         "\n" +
         batch_option_list() +
         "\n"
         "Com --resumo, --csv, --csv-resumo, --grafico, --falhas, --planilha-xlsx,\n"
         "--comparar, --grafico-minimas ou um dos CSV acima, o relatório só é gravado\n"
         "quando -o é dado; --resumo não se combina com -o -. As mensagens vão para a\n"
         "saída de erros; cada linha das de uma entrada começa pela entrada como foi dada\n"
         "(POSTO.DSC: Read beyond end of file.). Uma pasta de saída (terminada em \"/\")\n"
         "que não existe é dita uma vez, antes de qualquer trabalho, e nada é gravado.\n"
         "Saída 0: tudo o que foi pedido foi gravado (uma estatística que uma entrada sem\n"
         "datas não tem, ou que sai vazia com o motivo, não conta como falha); 1: alguma\n"
         "entrada ou gravação falhou, ou falta uma pasta de saída; 2: argumentos\n"
         "inválidos (--grafico ou --comparar numa versão compilada sem Qt também, e duas\n"
         "saídas que seriam um só arquivo ou uma saída que seria uma entrada), ditos com\n"
         "uma linha \"Use --help para ver as opções.\"\n"
         "\n"
         "Exemplos:\n"
         "  curva-permanencia-cli -o - examples/POSTO.DSC\n"
         "  curva-permanencia-cli --resumo --quantis \"7,5;50;95\" examples/POSTO.DSC\n"
         "  curva-permanencia-cli --csv tabelas/ --csv-resumo postos.csv postos/*.DSC\n"
         "  curva-permanencia-cli --grafico curva.svg examples/POSTO.DSC\n"
         "  curva-permanencia-cli --grafico graficos/ postos/*.DSC\n"
         "  curva-permanencia-cli --resumo -o relatorios/ postos/*.DSC\n"
         "  curva-permanencia-cli --inicio 1981-01-01 --fim 2010-12-31 \\\n"
         "      --ano-hidrologico 10 --max-falhas 5 --falhas falhas/ --csv tabelas/ \\\n"
         "      hidroweb.zip\n"
         "  curva-permanencia-cli --nivel 2 --meses 12,1,2 --resumo vazoes_56110005.csv\n"
         "  curva-permanencia-cli --resumo --q7-10 --csv-resumo postos.csv hidroweb.zip\n"
         "  curva-permanencia-cli --duracao 30 --retorno 2,5 --vazoes-minimas q30.csv \\\n"
         "      --minimas-anuais minimas.csv vazoes_56110005.csv\n"
         "  curva-permanencia-cli --metodo weibull --curvas-mensais mensais/ \\\n"
         "      --curvas-anuais anuais/ hidroweb.zip\n"
         "  curva-permanencia-cli --grafico faixa.png --eixo probabilidade \\\n"
         "      --curvas-anuais anuais.csv vazoes_56110005.csv\n"
         "  curva-permanencia-cli --estudo estudo.pdf --q7-10 --resumo vazoes_56110005.csv\n"
         "  curva-permanencia-cli --comparar bacia.svg --normalizar hidroweb.zip\n"
         "  curva-permanencia-cli --planilha-xlsx planilhas/ hidroweb.zip\n"
         "  curva-permanencia-cli --grafico-minimas minimas.png --duracao 7 --retorno 10 \\\n"
         "      vazoes_56110005.csv\n";
}

}  // namespace cp::cli
