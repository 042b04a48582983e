#include "cli/batch_options.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analysis/reference_flows.h"
#include "cli/batch_inputs.h"
#include "cli/curve_images.h"
#include "cli/decimal_text.h"
#include "cli/output_clashes.h"
#include "cli/output_names.h"
#include "cli/program_version.h"
#include "input/day_text.h"

namespace {

// Takes the value of the option at arguments[i] into `value`; the reason
// when it is missing or the option was given before.
std::optional<std::string> take_value(const std::vector<std::string>& arguments, std::size_t& i,
                                      const std::string& what, std::optional<std::string>& value) {
  const std::string& option = arguments[i];
  if (i + 1 == arguments.size()) return "a opção " + option + " precisa " + what;
  if (value) return "a opção " + option + " foi dada mais de uma vez";
  value = arguments[++i];
  return std::nullopt;
}

// Takes the values of the import's options into `choices`; the reason when
// one is refused or the period ends before it begins.
std::optional<std::string> take_import_choices(const std::optional<std::string>& levels,
                                               const std::optional<std::string>& first_day,
                                               const std::optional<std::string>& last_day,
                                               const std::optional<std::string>& months,
                                               const std::optional<std::string>& year_start,
                                               const std::optional<std::string>& max_missing, ImportChoices& choices) {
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
  day_selection::DayChoices& counting = choices.counting;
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
  const auto day = dated::parse_iso_date(text);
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
  BatchOptions options;
  std::optional<std::string> percents;
  std::optional<std::string> tasks;
  std::optional<std::string> levels, first_day, last_day, months, year_start, max_missing;
  LowFlowArguments low_flows;
  PictureOptionTexts picture;
  bool only_inputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<std::string> refused;
    if (only_inputs || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(argument);
    } else if (argument == "--") {
      only_inputs = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--mensal") {
      options.monthly = true;
    } else if (argument == "--resumo") {
      options.summary = true;
    } else if (argument == "--planilha") {
      options.csv_form = CsvForm::spreadsheet;
    } else if (argument == "-o") {
      refused = take_value(arguments, i, "do nome do relatório", options.report);
    } else if (argument == "--csv") {
      refused = take_value(arguments, i, "do nome do arquivo CSV", options.csv);
    } else if (argument == "--csv-resumo") {
      refused = take_value(arguments, i, "do nome do arquivo CSV", options.summary_csv);
    } else if (argument == "--grafico") {
      refused = take_value(arguments, i, "do nome do arquivo do gráfico", options.image);
    } else if (is_picture_option(argument)) {
      refused = take_picture_option(arguments, i, picture);
    } else if (argument == "--tarefas") {
      refused = take_value(arguments, i, "do número de tarefas", tasks);
    } else if (argument == "--quantis") {
      refused = take_value(arguments, i, "da lista de percentagens", percents);
    } else if (argument == "--nivel") {
      refused = take_value(arguments, i, "da lista de níveis de consistência", levels);
    } else if (argument == "--inicio") {
      refused = take_value(arguments, i, "de uma data", first_day);
    } else if (argument == "--fim") {
      refused = take_value(arguments, i, "de uma data", last_day);
    } else if (argument == "--meses") {
      refused = take_value(arguments, i, "da lista de meses", months);
    } else if (argument == "--ano-hidrologico") {
      refused = take_value(arguments, i, "do mês em que o ano hidrológico começa", year_start);
    } else if (argument == "--max-falhas") {
      refused = take_value(arguments, i, "de uma percentagem", max_missing);
    } else if (argument == "--falhas") {
      refused = take_value(arguments, i, "do nome do arquivo CSV", options.gaps);
    } else if (is_low_flow_option(argument)) {
      refused = take_low_flow_option(arguments, i, low_flows);
    } else {
      return "opção desconhecida: " + argument;
    }
    if (refused) return *refused;
  }
  if (options.help || options.version) return options;
  if (options.inputs.empty()) return std::string("falta o arquivo de entrada");
  if (tasks) {
    const auto [stop, error] = std::from_chars(tasks->data(), tasks->data() + tasks->size(), options.tasks);
    if (tasks->empty() || error != std::errc() || stop != tasks->data() + tasks->size() || options.tasks == 0)
      return "valor inválido em --tarefas: \"" + *tasks + "\" (um número inteiro positivo)";
  }
  if (const auto reason = take_import_choices(levels, first_day, last_day, months, year_start, max_missing,
                                              options.import))
    return *reason;
  auto low_flow_options = check_low_flow_options(low_flows, {options.summary, options.summary_csv.has_value(),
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
          picture, options.image.has_value() || options.low_flows.comparison.has_value(), options.picture))
    return *reason;
  if (options.csv_form == CsvForm::spreadsheet && !options.csv && !options.summary_csv && !options.gaps &&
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
    options.percents.assign(reference_flows::default_percents.begin(),
                            reference_flows::default_percents.end());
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
         "\n"
         "  --mensal          usa os valores mensais dos arquivos de posto (sem esta\n"
         "                    opção, os diários)\n"
         "  -o RELATÓRIO      grava o relatório em RELATÓRIO; \"-\" escreve na saída\n"
         "                    padrão; uma pasta (terminada em \"/\") recebe cada relatório\n"
         "                    com o nome proposto; sem -o, o nome proposto na pasta\n"
         "                    atual: a entrada com a extensão .TXT (NOME.relatorio.TXT\n"
         "                    para um arquivo datado NOME.txt, que nunca é gravado por\n"
         "                    cima)\n"
         "  --resumo          escreve na saída padrão, para cada entrada, as vazões de\n"
         "                    referência (sem interpolação: vazão da primeira classe com\n"
         "                    frequência acumulada ≥ p%) e o resumo da série: se os\n"
         "                    valores são diários ou mensais, número de dados e de\n"
         "                    classes, vazões máxima, mínima e média (a média com duas\n"
         "                    casas, como no relatório), tempo com vazão nula e negativa,\n"
         "                    falhas (7777) dos arquivos de posto (e quantas caem em dias\n"
         "                    do calendário); dos arquivos datados, a estação, os\n"
         "                    períodos coberto e contado, os dias com e sem vazão e os\n"
         "                    anos descartados\n"
         "  --quantis P;...   com --resumo, --grafico ou --curvas-mensais, as\n"
         "                    percentagens p das vazões de referência, números em\n"
         "                    (0, 100] com vírgula ou ponto decimal, separados por \";\"\n"
         "                    (entre aspas no shell: \"7,5;50;95\"; padrão:\n"
         "                    5;10;50;90;95;98)\n"
         "  --csv CSV         grava a tabela de frequência em CSV (vazao;nobs;frel;facu);\n"
         "                    uma pasta (terminada em \"/\") recebe cada tabela com o nome\n"
         "                    da entrada e a extensão .csv; com várias entradas, CSV\n"
         "                    deve ser uma pasta\n"
         "  --csv-resumo CSV  grava uma linha de resumo por entrada (arquivo, n, classes,\n"
         "                    Q50, Q90, Q95, tempo com vazão nula, falhas, erro e, no\n"
         "                    fim, os dados dos arquivos datados, os dias do calendário\n"
         "                    das falhas e, por último, valores: diarios ou mensais); as\n"
         "                    entradas que falham entram com a mensagem e não param as\n"
         "                    outras; \"-\" escreve o resumo na saída padrão, depois da\n"
         "                    última entrada\n"
         "  --planilha        grava todos os CSV para planilhas: vírgula decimal (7,25),\n"
         "                    \";\" entre campos, UTF-8 com BOM e fim de linha CR LF,\n"
         "                    que o LibreOffice e uma planilha em português abrem\n"
         "                    certo com dois cliques (sem esta opção, para scripts:\n"
         "                    ponto decimal, fim de linha LF, sem BOM)\n"
         "  --grafico IMAGEM  desenha a curva de permanência (vazão em escala\n"
         "                    logarítmica, ou linear com vazões negativas ou sem vazões\n"
         "                    positivas; o tempo com vazão nula é indicado no gráfico)\n"
         "                    contra a porcentagem do tempo em que é igualada ou\n"
         "                    superada, com as vazões de referência, em PNG, SVG ou PDF\n"
         "                    conforme a extensão de IMAGEM (.png, .svg ou .pdf); uma\n"
         "                    pasta (terminada em \"/\") recebe cada gráfico em PNG com\n"
         "                    o nome da entrada; com várias entradas, IMAGEM deve ser\n"
         "                    uma pasta; não precisa de tela\n" +
         std::string(picture_options_usage) +
         "  --tarefas N       processa até N entradas ao mesmo tempo, cada uma com a sua\n"
         "                    pasta de trabalho (padrão: o número de núcleos; no máximo\n"
         "                    32); os relatórios, o resumo e as mensagens saem na ordem\n"
         "                    das entradas; 1 processa uma de cada vez, como com\n"
         "                    --grafico\n"
         "  --help            mostra esta ajuda\n"
         "  --version         escreve a versão, como \"" + version_text() + "\"\n"
         "\n"
         "Só para os arquivos datados (os arquivos .DSC e .DES não as usam):\n"
         "  --nivel L         os níveis de consistência do Hidroweb em ordem de\n"
         "                    preferência: 2,1 (padrão: o consistido onde houver, senão\n"
         "                    o bruto), 1,2, 2 (só consistido) ou 1 (só bruto)\n"
         "  --inicio DATA     o primeiro dia contado, AAAA-MM-DD (padrão: o primeiro do\n"
         "                    arquivo)\n"
         "  --fim DATA        o último dia contado, AAAA-MM-DD (padrão: o último do\n"
         "                    arquivo)\n"
         "  --meses M,...     só os dias desses meses (1 a 12, separados por vírgula):\n"
         "                    12,1,2 dá a curva do verão\n"
         "  --ano-hidrologico M\n"
         "                    o mês em que começa o ano hidrológico (1 a 12, padrão 1)\n"
         "  --max-falhas P    descarta cada ano hidrológico com mais de P% de dias sem\n"
         "                    vazão (0 a 100, vírgula ou ponto decimal; padrão 100: usa\n"
         "                    todos); um dia que o arquivo não cobre conta como falha\n"
         "  --falhas CSV      grava o relatório de falhas: uma linha por ano hidrológico\n"
         "                    (dias, presentes, faltantes, usado ou descartado); uma\n"
         "                    pasta (terminada em \"/\") recebe cada relatório com o nome\n"
         "                    da entrada e a extensão .falhas.csv; com várias entradas,\n"
         "                    CSV deve ser uma pasta\n"
         "\n"
         "Vazões mínimas e famílias de curvas, só para os arquivos datados (um .DSC ou\n"
         "um .DES não tem datas: cada uma destas saídas diz isso numa linha, e a\n"
         "entrada grava as suas outras saídas):\n"
         "  --q7-10           acrescenta a --resumo e --csv-resumo a vazão Q(D,T) por\n"
         "                    cada distribuição (weibull, gumbel, lognormal,\n"
         "                    log-pearson3, empirica): a vazão média de D dias cuja\n"
         "                    probabilidade de não ser superada entre as mínimas anuais\n"
         "                    é 1/T; são precisos pelo menos 10 anos com mínimas\n"
         "  --duracao D       a duração D em dias, de 1 a 366 (padrão 7)\n"
         "  --retorno T       o período de retorno T em anos, maior que 1, com vírgula\n"
         "                    ou ponto decimal (padrão 10)\n"
         "  --vazoes-minimas CSV\n"
         "                    grava Q(D,T) por distribuição\n"
         "                    (distribuicao;duracao;retorno;vazao;parametros; vazao\n"
         "                    vazia e o motivo quando não se ajusta)\n"
         "  --minimas-anuais CSV\n"
         "                    grava a mínima de D dias de cada ano hidrológico contado\n"
         "                    (ano_hidrologico;minima;ultimo_dia)\n"
         "  --curvas-mensais CSV\n"
         "                    grava a curva de cada mês do calendário: Qp nas\n"
         "                    percentagens de --quantis (padrão 5;10;50;90;95;98)\n"
         "  --curvas-anuais CSV\n"
         "                    grava Q1 a Q99 de cada ano hidrológico e, em cada p, a\n"
         "                    mediana e os percentis 10 e 90 entre os anos; com\n"
         "                    --grafico, o gráfico mostra essa faixa e a mediana ao\n"
         "                    lado da curva do período\n"
         "                    Cada um destes CSV pode ser uma pasta (terminada em \"/\"),\n"
         "                    que recebe o arquivo de cada entrada com o nome dela e a\n"
         "                    extensão .vazoes-minimas.csv, .minimas-anuais.csv,\n"
         "                    .curvas-mensais.csv ou .curvas-anuais.csv; com várias\n"
         "                    entradas, deve ser uma pasta\n"
         "  --metodo M        como ler Qp de uma curva, em --resumo, --csv-resumo e nas\n"
         "                    curvas mensais e anuais: classe (padrão: sem\n"
         "                    interpolação, a primeira classe com frequência acumulada\n"
         "                    ≥ p%) ou weibull (posição de plotagem p = 100·i/(n + 1),\n"
         "                    com interpolação linear); cada saída diz o método usado\n"
         "\n"
         "Gráficos:\n"
         "  --eixo E          com --grafico ou --comparar, o eixo da porcentagem do\n"
         "                    tempo: linear (padrão) ou probabilidade (escala normal,\n"
         "                    marcas em 1, 5, 10, 20, 50, 80, 90, 95 e 99)\n"
         "  --comparar IMAGEM desenha as curvas de todas as entradas num só gráfico\n"
         "                    (.png, .svg ou .pdf), cada uma com o código da estação,\n"
         "                    senão o nome do arquivo; as entradas que falham ficam\n"
         "                    de fora\n"
         "  --normalizar      com --comparar, divide cada curva pela sua vazão média\n"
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
