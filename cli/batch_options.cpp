#include "cli/batch_options.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analysis/reference_flows.h"
#include "cli/batch_inputs.h"
#include "cli/batch_option_table.h"
#include "cli/curve_images.h"
#include "cli/decimal_text.h"
#include "cli/output_clashes.h"
#include "cli/output_names.h"
#include "input/day_text.h"

namespace cp::cli {

namespace {

// Takes the values of the import's options into `choices`; the reason when
// one is refused or the period ends before it begins.
std::optional<std::string> take_import_choices(const std::optional<std::string>& levels,
                                               const std::optional<std::string>& first_day,
                                               const std::optional<std::string>& last_day,
                                               const std::optional<std::string>& months,
                                               const std::optional<std::string>& year_start,
                                               const std::optional<std::string>& max_missing,
                                               analysis::ImportChoices& choices) {
  // Takes a parsed value into `into`; false, with the reason, when refused.
  std::optional<std::string> reason;
  const auto take = [&reason](auto parsed, auto& into) {
    if (auto* refused = std::get_if<std::string>(&parsed)) {
      reason = std::move(*refused);
      return false;
    }
    into = std::get<0>(std::move(parsed));
    return true;
  };
  analysis::day_selection::DayChoices& counting = choices.counting;
  if (levels && !take(parse_levels(*levels), choices.reading.levels)) return reason;
  if (first_day && !take(parse_day("--inicio", *first_day), counting.first)) return reason;
  if (last_day && !take(parse_day("--fim", *last_day), counting.last)) return reason;
  if (months && !take(parse_months(*months), counting.months)) return reason;
  if (year_start && !take(parse_year_start(*year_start), counting.hydrological_year_start)) return reason;
  if (max_missing && !take(parse_max_missing(*max_missing), counting.max_missing_percent)) return reason;
  if (counting.first && counting.last && *counting.first > *counting.last)
    return "o período escolhido termina antes de começar: --inicio " + *first_day + " é depois de --fim " + *last_day;
  return std::nullopt;
}

// The whole numbers of a list separated by ",", each in [least, most] and
// none twice; empty when the list is not that.
std::optional<std::vector<unsigned>> whole_numbers(const std::string& list, unsigned least, unsigned most) {
  std::vector<unsigned> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    unsigned number = 0;
    const auto [stop, error] = std::from_chars(list.data() + start, list.data() + end, number);
    if (start == end || error != std::errc() || stop != list.data() + end || number < least || number > most ||
        std::find(numbers.begin(), numbers.end(), number) != numbers.end())
      return std::nullopt;
    numbers.push_back(number);
    if (end == list.size()) return numbers;
    start = end + 1;
  }
}

}  // namespace

std::variant<std::vector<int>, std::string> parse_levels(const std::string& list) {
  const auto levels = whole_numbers(list, 1, 2);
  if (!levels)
    return "valor inválido em --nivel: \"" + list +
           "\" (1 = bruto, 2 = consistido, ou os dois em ordem de preferência: 2,1 ou 1,2)";
  return std::vector<int>(levels->begin(), levels->end());
}

std::variant<std::chrono::sys_days, std::string> parse_day(const std::string& option, const std::string& text) {
  const auto day = input::dated::parse_iso_date(text);
  if (!day) return "valor inválido em " + option + ": \"" + text + "\" (uma data AAAA-MM-DD)";
  return std::chrono::sys_days(*day);
}

std::variant<std::array<bool, 12>, std::string> parse_months(const std::string& list) {
  const auto months = whole_numbers(list, 1, 12);
  if (!months)
    return "valor inválido em --meses: \"" + list + "\" (meses de 1 a 12 separados por vírgula, sem repetir)";
  std::array<bool, 12> chosen{};
  for (const unsigned month : *months) chosen[month - 1] = true;
  return chosen;
}

std::variant<unsigned, std::string> parse_year_start(const std::string& text) {
  const auto month = whole_numbers(text, 1, 12);
  if (!month || month->size() != 1)
    return "valor inválido em --ano-hidrologico: \"" + text + "\" (o mês em que o ano hidrológico começa, de 1 a 12)";
  return month->front();
}

std::variant<double, std::string> parse_max_missing(const std::string& text) {
  const std::optional<double> percent = parse_decimal(text);
  if (!percent || *percent < 0 || *percent > 100)
    return "valor inválido em --max-falhas: \"" + text +
           "\" (uma percentagem de 0 a 100, com vírgula ou ponto decimal)";
  return *percent;
}

std::variant<std::vector<double>, std::string> parse_percents(const std::string& list) {
  std::vector<double> percents;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string item = list.substr(start, end - start);
    const std::optional<double> percent = parse_decimal(item);
    if (!percent || *percent <= 0 || *percent > 100 || reads_as_old_list(item))
      return "valor inválido em --quantis: \"" + item +
             "\" (números maiores que 0 e até 100, com vírgula ou ponto decimal, separados por \";\": 7,5;50;95)";
    percents.push_back(*percent);
    if (end == list.size()) return percents;
    start = end + 1;
  }
}

std::variant<BatchOptions, std::string> parse_batch_options(platform::FileSystem& files,
                                                            const std::vector<std::string>& arguments) {
  auto taken = take_batch_arguments(arguments);
  if (auto* reason = std::get_if<std::string>(&taken)) return std::move(*reason);
  const BatchArguments& given = std::get<BatchArguments>(taken);
  BatchOptions options;
  options.help = given.help;
  options.version = given.version;
  options.monthly = given.monthly;
  options.summary = given.summary;
  if (given.spreadsheet) options.csv_form = output::CsvForm::spreadsheet;
  options.report = given.report;
  options.csv = given.csv;
  options.summary_csv = given.summary_csv;
  options.image = given.image;
  options.gaps = given.gaps;
  options.inputs = given.inputs;
  const std::optional<std::string>& tasks = given.tasks;
  const std::optional<std::string>& percents = given.percents;
  if (options.help || options.version) return options;
  if (options.inputs.empty()) return std::string("falta o arquivo de entrada");
  if (tasks) {
    const auto [stop, error] = std::from_chars(tasks->data(), tasks->data() + tasks->size(), options.tasks);
    if (tasks->empty() || error != std::errc() || stop != tasks->data() + tasks->size() || options.tasks == 0)
      return "valor inválido em --tarefas: \"" + *tasks + "\" (um número inteiro positivo)";
  }
  if (const auto reason = take_import_choices(given.levels, given.first_day, given.last_day, given.months,
                                              given.year_start, given.max_missing, options.import))
    return *reason;
  auto low_flow_options = check_low_flow_options(given.low_flows, {options.summary, options.summary_csv.has_value(),
                                                             options.image.has_value()});
  if (auto* reason = std::get_if<std::string>(&low_flow_options)) return *reason;
  options.low_flows = std::get<LowFlowOptions>(std::move(low_flow_options));
  options.inputs = expand_zip_inputs(files, options.inputs);
  for (const auto& [option, path] : {std::pair{"--csv-resumo", &options.summary_csv},
                                     std::pair{"--comparar", &options.low_flows.comparison}})
    if (*path && **path != "-" && files.is_directory(**path))
      return std::string(option) + ": " + **path + " é uma pasta (esperava o nome de um arquivo)";
  if (options.inputs.size() > 1 && options.report && *options.report != "-" &&
      !names_a_folder(files, *options.report))
    return std::string("com várias entradas, -o deve ser uma pasta (terminada em \"/\") ou \"-\"");
  if (options.inputs.size() > 1 && options.csv && !names_a_folder(files, *options.csv))
    return std::string("com várias entradas, --csv deve ser uma pasta (terminada em \"/\")");
  if (options.inputs.size() > 1 && options.gaps && !names_a_folder(files, *options.gaps))
    return std::string("com várias entradas, --falhas deve ser uma pasta (terminada em \"/\")");
  if (options.image && !curve_images_available())
    return std::string("a opção --grafico não está disponível nesta versão (compilada sem Qt)");
  if (options.inputs.size() > 1 && options.image && !names_a_folder(files, *options.image))
    return std::string("com várias entradas, --grafico deve ser uma pasta (terminada em \"/\")");
  if (options.image) {
    bool names_an_image = false;
    try {
      names_an_image = names_a_curve_image(*options.image);  // loads the pictures' module
    } catch (const CurveImagesOutOfMemory&) {
      names_an_image = true;  // the run says it draws no picture, and writes the rest
    } catch (const CurveImagesUnavailable& error) {
      return std::string(error.what());
    }
    if (!names_a_folder(files, *options.image) && !names_an_image)
      return std::string("o arquivo de --grafico deve terminar em .png, .svg ou .pdf");
  }
  try {
    if (const auto reason = check_low_flow_outputs(files, options.low_flows, options.inputs.size())) return *reason;
  } catch (const CurveImagesOutOfMemory&) {
    // The comparison's name is checked last: the run says it draws no picture.
  } catch (const CurveImagesUnavailable& error) {
    return std::string(error.what());
  }
  if (const auto reason = take_picture_size(
          given.picture, options.image.has_value() || options.low_flows.comparison.has_value(), options.picture))
    return *reason;
  if (options.csv_form == output::CsvForm::spreadsheet && !options.csv && !options.summary_csv && !options.gaps &&
      !options.low_flows.writes_files())
    return std::string(
        "a opção --planilha só vale com --csv, --csv-resumo, --falhas, --vazoes-minimas, --minimas-anuais, "
        "--curvas-mensais ou --curvas-anuais");
  if (options.summary && options.report && *options.report == "-")
    return std::string("--resumo e -o - não podem ser usadas juntas: ambas escrevem na saída padrão");
  if (options.summary_csv == "-" && options.report && *options.report == "-")
    return std::string("--csv-resumo - e -o - não podem ser usadas juntas: ambas escrevem na saída padrão");
  if (options.summary_csv == "-" && options.summary)
    return std::string("--csv-resumo - e --resumo não podem ser usadas juntas: ambas escrevem na saída padrão");
  if (const auto reason = output_clash(files, options)) return *reason;
  if (percents) {
    if (!options.summary && !options.image && !options.low_flows.monthly_curves)
      return std::string("a opção --quantis só vale com --resumo, --grafico ou --curvas-mensais");
    auto parsed = parse_percents(*percents);
    if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
    options.percents = std::get<std::vector<double>>(std::move(parsed));
  } else {
    options.percents.assign(analysis::reference_flows::default_percents.begin(),
                            analysis::reference_flows::default_percents.end());
  }
  return options;
}

bool names_a_folder(platform::FileSystem& files, const std::string& report) {
  return (!report.empty() && report.back() == '/') || files.is_directory(report);
}

std::string output_path(platform::FileSystem& files, const std::string& option, const std::string& input,
                        const char* extension) {
  if (!names_a_folder(files, option)) return option;
  return platform::path_in(option, output_stem(files, input) + extension);
}

std::string batch_usage() {
  return "Uso: curva-permanencia-cli [--mensal] [-o RELATÓRIO] [--resumo] [--quantis P;...]\n"
         "                            [--csv CSV] [--csv-resumo CSV] [--grafico IMAGEM]\n"
         "                            [--tamanho LxA] [--dpi N] [--tarefas N]\n"
         "                            [--nivel L] [--inicio DATA]\n"
         "                            [--fim DATA] [--meses M,...] [--ano-hidrologico M]\n"
         "                            [--max-falhas P] [--falhas CSV] [--q7-10]\n"
         "                            [--duracao D] [--retorno T] [--vazoes-minimas CSV]\n"
         "                            [--minimas-anuais CSV] [--curvas-mensais CSV]\n"
         "                            [--curvas-anuais CSV] [--metodo classe|weibull]\n"
         "                            [--eixo linear|probabilidade] [--comparar IMAGEM]\n"
         "                            [--normalizar] [--planilha] ENTRADA...\n"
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
         "Com --resumo, --csv, --csv-resumo, --grafico, --falhas, --comparar ou um dos\n"
         "CSV acima, o relatório só é gravado quando -o é dado; --resumo não se combina\n"
         "com -o -. As mensagens vão para a saída de erros; cada linha das de uma\n"
         "entrada começa pela entrada como foi dada (POSTO.DSC: Read beyond end of\n"
         "file.). Uma pasta de saída (terminada em \"/\") que não existe é dita uma vez,\n"
         "antes de qualquer trabalho, e nada é gravado. Saída 0: tudo o que foi pedido\n"
         "foi gravado (uma estatística que uma entrada sem datas não tem, ou que sai\n"
         "vazia com o motivo, não conta como falha); 1: alguma entrada ou gravação\n"
         "falhou, ou falta uma pasta de saída; 2: argumentos inválidos (--grafico ou\n"
         "--comparar numa versão compilada sem Qt também, e duas saídas que seriam um\n"
         "só arquivo ou uma saída que seria uma entrada), ditos com uma linha \"Use\n"
         "--help para ver as opções.\"\n"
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
         "  curva-permanencia-cli --comparar bacia.svg --normalizar hidroweb.zip\n";
}

}  // namespace cp::cli
