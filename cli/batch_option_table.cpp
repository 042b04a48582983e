/*
 * Describes the options of the command line in one table and does the work on them by walking it.
 * take_batch_arguments comes first: it sorts the raw arguments into inputs and option texts, with
 * one slot for each row of the table, at the row's index. set_flags and take_values then turn
 * those texts into BatchOptions, and option_without_its_others finds an option given without one
 * it depends on. That shared index ties the steps together, so they need a BatchArguments with as
 * many slots as the table has rows. The help is printed from the same rows.
 */
#include "cli/batch_option_table.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "analysis/annual_minima.h"
#include "analysis/plotting_positions.h"
#include "analysis/quantile_method.h"
#include "cli/batch_options.h"
#include "cli/option_suggestion.h"
#include "cli/program_version.h"
#include "output/csv_form.h"
#include "plot/picture_options.h"

namespace cp::cli {

namespace {

// The shapes of a row's take and set.
using Text = const std::string&;
using Into = BatchOptions&;
using Method = analysis::quantiles::Method;
using Position = analysis::plotting_positions::Position;
using Axis = plot::PercentAxisKind;

// Ends the sentence "a opção --csv precisa ...", which is why it, like the other `missing` texts,
// begins with "do", "da" or "de".
constexpr const char* file_name = "do nome do arquivo CSV";

// A row is either a flag, with `set`, or an option with a value, with `value`, `missing` and
// `take`; a new row must keep to one of the two, as take_batch_arguments tells them apart by
// `value` alone. A `take` that can refuse its text needs `accepts`, which goes into the message.
// The order of the rows is that of the help, of the checks and so of which error is told first. A
// `heading` is printed before its row and so covers the rows down to the next one. Designated
// initialisers must follow the order of the fields.
constexpr BatchOption table[] = {
    {.name = "--mensal", .set = [](Into into) { into.monthly = true; },
     .help = "usa os valores mensais dos arquivos de posto (sem esta\n"
             "opção, os diários)"},
    {.name = "-o", .value = "RELATÓRIO", .missing = "do nome do relatório",
     .take = [](Text text, Into into) { return path(text, into.report); },
     .help = "grava o relatório em RELATÓRIO; \"-\" escreve na saída\n"
             "padrão; uma pasta (terminada em \"/\") recebe cada relatório\n"
             "com o nome proposto; sem -o, o nome proposto na pasta\n"
             "atual: a entrada com a extensão .TXT (NOME.relatorio.TXT\n"
             "para um arquivo datado NOME.txt, que nunca é gravado por\n"
             "cima)"},
    {.name = "--resumo", .set = [](Into into) { into.summary = true; },
     .help = "escreve na saída padrão, para cada entrada, as vazões de\n"
             "referência (sem interpolação: vazão da primeira classe com\n"
             "frequência acumulada ≥ p%) e o resumo da série: se os\n"
             "valores são diários ou mensais, número de dados e de\n"
             "classes, vazões máxima, mínima e média (a média com duas\n"
             "casas, como no relatório), tempo com vazão nula e negativa,\n"
             "falhas (7777) dos arquivos de posto (e quantas caem em dias\n"
             "do calendário); dos arquivos datados, a estação, os\n"
             "períodos coberto e contado, os dias com e sem vazão e os\n"
             "anos descartados"},
    {.name = "--quantis", .value = "P;...", .missing = "da lista de percentagens",
     .take = [](Text text, Into into) {
       // The list is split at ";" because a comma may be a decimal one: "7,5;50;95" is 7.5, 50 and
       // 95. 0 is refused and 100 is taken, as the interval (0, 100] of the help says.
       return decimals(text, ';', [](double p) { return p > 0 && p <= 100; }, into.percents);
     },
     .accepts = "números maiores que 0 e até 100, com vírgula ou ponto decimal, separados por \";\": 7,5;50;95",
     .only_with = "--resumo, --grafico, --curvas-mensais, --planilha-xlsx ou --estudo",
     .help = "com --resumo, --grafico, --curvas-mensais, --planilha-xlsx\n"
             "ou --estudo, as percentagens p das vazões de referência,\n"
             "números em (0, 100] com vírgula ou ponto decimal,\n"
             "separados por \";\" (entre aspas no shell: \"7,5;50;95\";\n"
             "padrão: 5;10;50;90;95;98)"},
    {.name = "--csv", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.csv); },
     .help = "grava a tabela de frequência em CSV (vazao;nobs;frel;facu);\n"
             "uma pasta (terminada em \"/\") recebe cada tabela com o nome\n"
             "da entrada e a extensão .csv; com várias entradas, CSV\n"
             "deve ser uma pasta"},
    {.name = "--csv-resumo", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.summary_csv); },
     .help = "grava uma linha de resumo por entrada (arquivo, n, classes,\n"
             "Q50, Q90, Q95, tempo com vazão nula, falhas, erro e, no\n"
             "fim, os dados dos arquivos datados, os dias do calendário\n"
             "das falhas e, por último, valores: diarios ou mensais); as\n"
             "entradas que falham entram com a mensagem e não param as\n"
             "outras; \"-\" escreve o resumo na saída padrão, depois da\n"
             "última entrada"},
    {.name = "--planilha", .set = [](Into into) { into.csv_form = output::CsvForm::spreadsheet; },
     .only_with = "--csv, --csv-resumo, --falhas, --vazoes-minimas, --minimas-anuais, --curvas-mensais, "
                  "--curvas-anuais ou --vazao-de-base",
     .help = "grava todos os CSV para planilhas: vírgula decimal (7,25),\n"
             "\";\" entre campos, UTF-8 com BOM e fim de linha CR LF,\n"
             "que o LibreOffice e uma planilha em português abrem\n"
             "certo com dois cliques (sem esta opção, para scripts:\n"
             "ponto decimal, fim de linha LF, sem BOM)"},
    {.name = "--planilha-xlsx", .value = "XLSX", .missing = "do nome da planilha (.xlsx)",
     .take = [](Text text, Into into) { return path(text, into.workbook); },
     .help = "grava uma planilha do Excel (.xlsx) por entrada, com as\n"
             "folhas resumo (a linha de --csv-resumo), curva (--csv),\n"
             "falhas (--falhas), minimas (--minimas-anuais),\n"
             "vazoes_minimas (--vazoes-minimas), curvas_mensais\n"
             "(--curvas-mensais) e curvas_anuais (--curvas-anuais);\n"
             "um .DSC ou .DES, sem datas, só com resumo e curva; os\n"
             "números como números e as datas como datas, em qualquer\n"
             "idioma da planilha; uma pasta (terminada em \"/\") recebe\n"
             "cada planilha com o nome da entrada e a extensão .xlsx;\n"
             "com várias entradas, XLSX deve ser uma pasta"},
    {.name = "--grafico", .value = "IMAGEM", .missing = "do nome do arquivo do gráfico",
     .take = [](Text text, Into into) { return path(text, into.image); },
     .help = "desenha a curva de permanência (vazão em escala\n"
             "logarítmica, ou linear com vazões negativas ou sem vazões\n"
             "positivas; o tempo com vazão nula é indicado no gráfico)\n"
             "contra a porcentagem do tempo em que é igualada ou\n"
             "superada, com as vazões de referência, em PNG, SVG ou PDF\n"
             "conforme a extensão de IMAGEM (.png, .svg ou .pdf); uma\n"
             "pasta (terminada em \"/\") recebe cada gráfico em PNG com\n"
             "o nome da entrada; com várias entradas, IMAGEM deve ser\n"
             "uma pasta; não precisa de tela"},
    {.name = "--tamanho", .value = "TAMANHO", .missing = "do tamanho do gráfico",
     .take = [](Text text, Into into) { return print_size(text, 100, 8000, into.picture_size); },
     .accepts = "largura x altura em pixels, de 100 a 8000 cada, como 1000x700; em milímetros, como 160x100mm; "
                "ou A4, A5, A3, Carta, deitada com -paisagem: A4-paisagem",
     .only_with = "--grafico, --comparar ou --grafico-minimas",
     .help = "com --grafico, --comparar ou --grafico-minimas, o\n"
             "tamanho do gráfico: largura x altura em pixels (de 100 a\n"
             "8000 cada; padrão: 1000x700), em milímetros (160x100mm) ou\n"
             "o nome de um papel (A4 = 210x297mm, A5, A3, Carta;\n"
             "A4-paisagem deitado); em milímetros, os pixels são\n"
             "mm / 25,4 x --dpi"},
    {.name = "--dpi", .value = "N", .missing = "de um número",
     .take = [](Text text, Into into) { return whole_number(text, 10, 2400, into.picture.dpi); },
     .accepts = "um número inteiro de 10 a 2400", .only_with = "--grafico, --comparar ou --grafico-minimas",
     .help = "com --grafico, --comparar ou --grafico-minimas, a\n"
             "resolução em pontos por polegada (de 10 a 2400; padrão:\n"
             "96): gravada no PNG; no PDF e no SVG, a página tem o\n"
             "tamanho em que os pixels são impressos nessa resolução;\n"
             "os textos (título 11 pt, eixos 9 pt, marcas 8 pt) e as\n"
             "linhas (0,75 pt) têm sempre o mesmo tamanho impresso"},
    {.name = "--titulo", .value = "TEXTO", .missing = "do texto do título",
     .take = [](Text text, Into into) { return any_text(text, into.title); },
     .only_with = "--grafico, --comparar ou --grafico-minimas",
     .help = "com --grafico, --comparar ou --grafico-minimas, o título\n"
             "do gráfico (padrão: o código e o nome da estação e o rio,\n"
             "quando o arquivo os dá, senão o nome do arquivo; no\n"
             "--comparar, \"Curvas de permanência\"); --titulo \"\" tira\n"
             "o título"},
    {.name = "--tarefas", .value = "N", .missing = "do número de tarefas",
     .take = [](Text text, Into into) {
       // The upper limit is just that of the type. The 32 of the help is not applied by this row,
       // so a larger number is stored as it was given.
       return whole_number(text, 1u, std::numeric_limits<unsigned>::max(), into.tasks);
     },
     .accepts = "um número inteiro positivo",
     .help = "processa até N entradas ao mesmo tempo, cada uma numa linha\n"
             "de execução sua (padrão: o número de núcleos; no máximo\n"
             "32); os relatórios, o resumo e as mensagens saem na ordem\n"
             "das entradas; 1 processa uma de cada vez, como com\n"
             "--grafico"},
    {.name = "--help", .alias = "-h", .set = [](Into into) { into.help = true; }, .help = "mostra esta ajuda"},
    {.name = "--version", .set = [](Into into) { into.version = true; },
     .help = "escreve a versão, como \"@VERSION@\""},
    {.name = "--nivel", .value = "L", .missing = "da lista de níveis de consistência",
     .take = [](Text text, Into into) { return whole_numbers(text, 1, 2, into.import.reading.levels); },
     .accepts = "1 = bruto, 2 = consistido, ou os dois em ordem de preferência: 2,1 ou 1,2",
     .heading = "Só para os arquivos datados (os arquivos .DSC e .DES não as usam):",
     .help = "os níveis de consistência do Hidroweb em ordem de\n"
             "preferência: 2,1 (padrão: o consistido onde houver, senão\n"
             "o bruto), 1,2, 2 (só consistido) ou 1 (só bruto)"},
    {.name = "--inicio", .value = "DATA", .missing = "de uma data",
     .take = [](Text text, Into into) { return day(text, into.import.counting.first); },
     .accepts = "uma data AAAA-MM-DD ou DD/MM/AAAA",
     .help = "o primeiro dia contado, AAAA-MM-DD ou DD/MM/AAAA (padrão:\n"
             "o primeiro do arquivo)"},
    {.name = "--fim", .value = "DATA", .missing = "de uma data",
     .take = [](Text text, Into into) { return day(text, into.import.counting.last); },
     .accepts = "uma data AAAA-MM-DD ou DD/MM/AAAA",
     .help = "o último dia contado, AAAA-MM-DD ou DD/MM/AAAA (padrão: o\n"
             "último do arquivo)"},
    {.name = "--meses", .value = "M,...", .missing = "da lista de meses",
     .take = [](Text text, Into into) { return number_set(text, into.import.counting.months); },
     .accepts = "meses de 1 a 12 separados por vírgula, sem repetir",
     .help = "só os dias desses meses (1 a 12, separados por vírgula):\n"
             "12,1,2 dá a curva do verão"},
    {.name = "--ano-hidrologico", .value = "M", .missing = "do mês em que o ano hidrológico começa",
     .take = [](Text text, Into into) {
       // The number is a month, not a date: with 10, each hydrological year runs from the first of
       // October to the end of September.
       return whole_number(text, 1u, 12u, into.import.counting.hydrological_year_start);
     },
     .accepts = "o mês em que o ano hidrológico começa, de 1 a 12",
     .help = "o mês em que começa o ano hidrológico (1 a 12, padrão 1)"},
    {.name = "--max-falhas", .value = "P", .missing = "de uma percentagem", .take = [](Text text, Into into) {
       // Both ends are meaningful. By the rule "more than P%", 0 discards a year with a single day
       // without flow, and 100 discards none. With 5, a year of 365 days may lack 18 of them
       // (4.93%) but not 19 (5.21%).
       return decimal(text, [](double p) { return p >= 0 && p <= 100; }, into.import.counting.max_missing_percent);
     },
     .accepts = "uma percentagem de 0 a 100, com vírgula ou ponto decimal",
     .help = "descarta cada ano hidrológico com mais de P% de dias sem\n"
             "vazão (0 a 100, vírgula ou ponto decimal), da curva e das\n"
             "vazões mínimas; um dia que o arquivo não cobre conta como\n"
             "falha; sem esta opção, a curva usa todos os anos, e as\n"
             "mínimas anuais, Q(D,T) e as curvas anuais, só os anos com\n"
             "até 5% de falhas"},
    {.name = "--falhas", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.gaps); },
     .help = "grava o relatório de falhas: uma linha por ano hidrológico\n"
             "(dias, presentes, faltantes, usado ou descartado, e os dias\n"
             "com vazão consistidos, brutos, estimados, duvidosos, com\n"
             "régua seca e provisórios); uma\n"
             "pasta (terminada em \"/\") recebe cada relatório com o nome\n"
             "da entrada e a extensão .falhas.csv; com várias entradas,\n"
             "CSV deve ser uma pasta"},
    {.name = "--q7-10", .set = [](Into into) { into.low_flows.in_summaries = true; },
     .only_with = "--resumo, --csv-resumo ou --planilha-xlsx",
     .heading = "Vazões mínimas e famílias de curvas, só para os arquivos datados (um .DSC ou\n"
                "um .DES não tem datas: cada uma destas saídas diz isso numa linha, e a\n"
                "entrada grava as suas outras saídas):",
     .help = "acrescenta a --resumo, a --csv-resumo e à folha resumo\n"
             "de --planilha-xlsx a vazão Q(D,T) por\n"
             "cada distribuição (weibull, gumbel, lognormal,\n"
             "log-pearson3, empirica, gev, weibull3, pearson3,\n"
             "lognormal3): a vazão média de D dias cuja\n"
             "probabilidade de não ser superada entre as mínimas anuais\n"
             "é 1/T; são precisos pelo menos 10 anos com mínimas; diz\n"
             "os anos sem mínima e por quê, as mínimas que encostam no\n"
             "início ou no fim do ano hidrológico e o mês sugerido para\n"
             "--ano-hidrologico; em --resumo, MAM(D), o índice de vazão\n"
             "de base e a tendência (Mann–Kendall, Sen) das mínimas e\n"
             "das médias anuais"},
    {.name = "--duracao", .value = "D", .missing = "da duração em dias",
     .take = [](Text text, Into into) {
       // The upper limit comes from the analysis, but `accepts` and the help spell it out as 366,
       // so a change of the constant has to be made in those texts as well.
       return whole_numbers(text, 1, analysis::low_flows::longest_duration, into.low_flows.durations);
     },
     .accepts = "números inteiros de dias de 1 a 366, separados por \",\": 1,7,30",
     .only_with = "--q7-10, --vazoes-minimas, --minimas-anuais, --planilha-xlsx, --grafico-minimas ou --estudo",
     .help = "a duração D em dias, de 1 a 366 (padrão 7); várias\n"
             "separadas por \",\" (1,3,7,30): --vazoes-minimas e --resumo\n"
             "dão cada par de D e T, --minimas-anuais uma coluna por D"},
    {.name = "--retorno", .value = "T", .missing = "do período de retorno em anos",
     .take = [](Text text, Into into) {
       // T must be greater than 1 because Q(D,T) is taken at the probability 1/T: T = 10 gives
       // 0.1, while T = 1 would ask for the probability 1 and anything smaller for one above it.
       // The single comma of "2,5" is a decimal one, so that text is one period of two and a half
       // years; "2,5,10" is three periods.
       return decimal_list(text, [](double t) { return t > 1; }, into.low_flows.return_periods);
     },
     .accepts = "números de anos maiores que 1, com vírgula ou ponto decimal, separados por \";\" "
                "(ou por \",\" com ponto decimal: 2,5,10,20,50)",
     .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx, --grafico-minimas ou --estudo",
     .help = "o período de retorno T em anos, maior que 1, com vírgula\n"
             "ou ponto decimal (padrão 10); vários separados por \";\"\n"
             "(\"2;5;10\") ou, com duas vírgulas ou mais, por \",\"\n"
             "(2,5,10,20,50); \"2,5\" é 2,5 anos"},
    {.name = "--posicao", .value = "P", .missing = "da posição de plotagem (weibull, gringorten, hazen ou cunnane)",
     .take = [](Text text, Into into) {
       // The positions give the i-th smallest of n minima its probability. For the smallest of 20
       // they are 1/21 = 0.048 (weibull), 0.56/20.12 = 0.028 (gringorten), 0.5/20 = 0.025 (hazen)
       // and 0.6/20.2 = 0.030 (cunnane). With weibull and T = 10, the empirical Q(D,T) at 0.1 thus
       // lies between the second minimum (0.095) and the third (0.143).
       return one_of(text,
                     {{"weibull", Position::weibull},
                      {"gringorten", Position::gringorten},
                      {"hazen", Position::hazen},
                      {"cunnane", Position::cunnane}},
                     into.low_flows.position);
     },
     .accepts = "weibull, gringorten, hazen ou cunnane",
     .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx, --grafico-minimas ou --estudo",
     .help = "a posição de plotagem F_i da i-ésima menor das n mínimas\n"
             "anuais, entre as quais o método empírico interpola\n"
             "Q(D,T) em F = 1/T: weibull (padrão, i/(n + 1)),\n"
             "gringorten ((i - 0,44)/(n + 0,12)), hazen ((i - 0,5)/n)\n"
             "ou cunnane ((i - 0,4)/(n + 0,2))"},
    {.name = "--ajuste", .value = "A", .missing = "do método de ajuste (momentos, lmomentos ou mv)",
     .take = [](Text text, Into into) {
       // The words are listed three times in this row: here, in `missing` and in `accepts`,
       // besides the help. A method added here has to be added there too, or the messages will not
       // offer it.
       return one_of(text,
                     {{"momentos", analysis::low_flows::FitMethod::moments},
                      {"lmomentos", analysis::low_flows::FitMethod::l_moments},
                      {"mv", analysis::low_flows::FitMethod::maximum_likelihood}},
                     into.low_flows.fit);
     },
     .accepts = "momentos, lmomentos ou mv", .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx ou --estudo",
     .help = "o método de ajuste das distribuições: momentos (padrão),\n"
             "lmomentos (momentos-L) ou mv (máxima verossimilhança)"},
    {.name = "--confianca", .value = "C", .missing = "do nível de confiança em %",
     .take = [](Text text, Into into) {
       // The range is half open: 50 is taken and 100 is not, since an interval of 100% would leave
       // no probability outside it. 99,9 is still accepted.
       return decimal(text, [](double c) { return c >= 50 && c < 100; }, into.low_flows.confidence);
     },
     .accepts = "uma percentagem de 50 a menos de 100, com vírgula ou ponto decimal",
     .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx ou --estudo",
     .help = "o nível de confiança em % dos intervalos de Q(D,T) (padrão\n"
             "90), por reamostragem paramétrica"},
    {.name = "--reamostras", .value = "N", .missing = "do número de reamostras",
     .take = [](Text text, Into into) { return whole_number(text, 100, 100000, into.low_flows.resamples); },
     .accepts = "um número inteiro de 100 a 100000",
     .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx ou --estudo",
     .help = "as reamostras dos intervalos de confiança (padrão 1000)"},
    {.name = "--semente", .value = "S", .missing = "da semente das reamostras",
     .take = [](Text text, Into into) { return whole_number(text, 0u, 4294967295u, into.low_flows.seed); },
     .accepts = "um número inteiro de 0 a 4294967295",
     .only_with = "--q7-10, --vazoes-minimas, --planilha-xlsx ou --estudo",
     .help = "a semente das reamostras (padrão 20260101: duas\n"
             "execuções dão o mesmo intervalo)"},
    {.name = "--vazoes-minimas", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.low_flows.low_flows); },
     .help = "grava Q(D,T) por distribuição\n"
             "(distribuicao;duracao;retorno;vazao;parametros;\n"
             "anos_sem_minima; vazao vazia e o motivo quando não se\n"
             "ajusta; os anos sem mínima, cada um com o motivo)"},
    {.name = "--minimas-anuais", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.low_flows.annual_minima); },
     .help = "grava a mínima de D dias de cada ano hidrológico contado\n"
             "(ano_hidrologico;minima;ultimo_dia;na_borda;motivo): um\n"
             "ano sem mínima com minima vazia e o motivo; na_borda sim\n"
             "quando a janela encosta no início ou no fim do ano"},
    {.name = "--curvas-mensais", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.low_flows.monthly_curves); },
     .help = "grava a curva de cada mês do calendário: Qp nas\n"
             "percentagens de --quantis (padrão 5;10;50;90;95;98)"},
    {.name = "--curvas-anuais", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.low_flows.annual_curves); },
     .help = "grava Q1 a Q99 de cada ano hidrológico e, em cada p, a\n"
             "mediana e os percentis 10 e 90 entre os anos; com\n"
             "--grafico, o gráfico mostra essa faixa e a mediana ao\n"
             "lado da curva do período\n"
             "Cada um destes CSV pode ser uma pasta (terminada em \"/\"),\n"
             "que recebe o arquivo de cada entrada com o nome dela e a\n"
             "extensão .vazoes-minimas.csv, .minimas-anuais.csv,\n"
             ".curvas-mensais.csv ou .curvas-anuais.csv; com várias\n"
             "entradas, deve ser uma pasta"},
    {.name = "--vazao-de-base", .value = "CSV", .missing = file_name,
     .take = [](Text text, Into into) { return path(text, into.low_flows.base_flow); },
     .help = "grava a vazão de base de cada dia do arquivo\n"
             "(data;vazao;vazao_de_base) pelo método dos mínimos\n"
             "suavizados (IH: blocos de 5 dias, fator 0,9); vazão de\n"
             "base vazia antes do primeiro ponto de inflexão, depois do\n"
             "último e entre dois pontos com um dia sem vazão entre\n"
             "eles; uma pasta (terminada em \"/\") recebe o arquivo de\n"
             "cada entrada com a extensão .vazao-de-base.csv; com\n"
             "várias entradas, deve ser uma pasta"},
    {.name = "--grafico-minimas", .value = "IMAGEM", .missing = "do nome do arquivo do gráfico",
     .take = [](Text text, Into into) { return path(text, into.low_flows.minima_image); },
     .help = "desenha as mínimas anuais de D dias nas suas posições de\n"
             "plotagem (--posicao) contra a probabilidade de não\n"
             "excedência, em escala de Gumbel para mínimas (com --eixo\n"
             "probabilidade, escala normal), com a curva de cada\n"
             "distribuição ajustada, os períodos de retorno 2, 5, 10,\n"
             "20, 50 e 100 anos marcados e Q(D,T) de log-pearson3 (T de\n"
             "--retorno), em PNG, SVG ou PDF conforme a extensão de\n"
             "IMAGEM; uma pasta (terminada em \"/\") recebe cada\n"
             "gráfico com o nome da entrada e a extensão .minimas.png;\n"
             "com várias entradas, IMAGEM deve ser uma pasta"},
    {.name = "--metodo", .value = "M", .missing = "do método dos quantis (classe, weibull, tipo7 ou hazen)",
     .take = [](Text text, Into into) {
       // "weibull" and "hazen" are also words of --posicao, but here they choose a Method, for
       // flows ranked from the largest to the smallest, and are stored in another field; the two
       // options do not affect each other. For the largest of 9 flows, p is 100·1/10 = 10 with
       // weibull, 100·0/8 = 0 with tipo7 and 100·0.5/9 = 5.6 with hazen.
       return one_of(text,
                     {{"classe", Method::classes},
                      {"weibull", Method::weibull},
                      {"tipo7", Method::tipo7},
                      {"hazen", Method::hazen}},
                     into.low_flows.method);
     },
     .accepts = "classe, weibull, tipo7 ou hazen",
     .only_with = "--resumo, --csv-resumo, --curvas-mensais, --curvas-anuais, --planilha-xlsx ou --estudo",
     .help = "como ler Qp de uma curva, em --resumo, --csv-resumo e nas\n"
             "curvas mensais e anuais (também nas folhas de\n"
             "--planilha-xlsx): classe (padrão: sem\n"
             "interpolação, a primeira classe com frequência acumulada\n"
             "≥ p%) ou, com interpolação linear entre as posições de\n"
             "plotagem das vazões da maior para a menor, weibull\n"
             "(p = 100·i/(n + 1)), tipo7 (p = 100·(i - 1)/(n - 1), a\n"
             "regra padrão do R e do numpy) ou hazen\n"
             "(p = 100·(i - 0,5)/n); cada saída diz o método usado"},
    {.name = "--eixo", .value = "E", .missing = "do tipo de eixo (linear ou probabilidade)",
     .take = [](Text text, Into into) {
       // One field serves two kinds of picture. For the curves of flow against time, linear and
       // probability mean what they say; for the picture of the annual minima, linear stands for
       // the Gumbel scale and probability for the normal one.
       return one_of(text, {{"linear", Axis::linear}, {"probabilidade", Axis::probability}}, into.low_flows.axis);
     },
     .accepts = "linear ou probabilidade", .only_with = "--grafico, --comparar, --grafico-minimas ou --estudo",
     .heading = "Gráficos:",
     .help = "com --grafico, --comparar ou --estudo, o eixo da\n"
             "porcentagem do tempo: linear (padrão) ou probabilidade\n"
             "(escala normal, marcas em 1, 5, 10, 20, 50, 80, 90, 95 e\n"
             "99); com --grafico-minimas (e no gráfico das mínimas de\n"
             "--estudo), probabilidade dá a escala normal em lugar da\n"
             "de Gumbel"},
    {.name = "--comparar", .value = "IMAGEM", .missing = "do nome do arquivo do gráfico",
     .take = [](Text text, Into into) { return path(text, into.low_flows.comparison); },
     .help = "desenha as curvas de todas as entradas num só gráfico\n"
             "(.png, .svg ou .pdf), cada uma com o código da estação,\n"
             "senão o nome do arquivo; as entradas que falham ficam\n"
             "de fora"},
    {.name = "--normalizar", .set = [](Into into) { into.low_flows.normalise = true; }, .only_with = "--comparar",
     .help = "com --comparar, divide cada curva pela sua vazão média"},
    {.name = "--estudo", .value = "PDF", .missing = "do nome do arquivo PDF do estudo",
     .take = [](Text text, Into into) { return path(text, into.study); },
     .heading = "Relatório:",
     .help = "grava o estudo da entrada num PDF A4: a estação e as\n"
             "escolhas, o resumo, o hidrograma com as falhas por ano, a\n"
             "curva com as vazões de referência, as curvas anuais e\n"
             "mensais, as mínimas anuais e o seu gráfico de frequência,\n"
             "Q(D,T) por distribuição com os parâmetros, os intervalos\n"
             "de confiança, KS, AD, PPCC e a ordem pelo PPCC (com\n"
             "--duracao, --retorno, --posicao, --ajuste, --confianca,\n"
             "--reamostras, --semente, --metodo e --eixo); um .DSC ou\n"
             ".DES tem só as páginas sem datas; uma pasta\n"
             "(terminada em \"/\") recebe cada estudo com o nome da\n"
             "entrada e a extensão .estudo.pdf; com várias entradas,\n"
             "PDF deve ser uma pasta"},
};

// The option named `argument`, or nullptr.
const BatchOption* option_named(const std::string& argument) {
  // The whole argument has to match, letter case included: "--CSV" is no option, and neither is
  // "--dpi=300", since a value is a separate argument. `alias` is tested first because most rows
  // leave it null, and a string must not be compared with a null pointer.
  const auto found = std::find_if(std::begin(table), std::end(table), [&argument](const BatchOption& option) {
    return argument == option.name || (option.alias && argument == option.alias);
  });
  // The iterators of an array are pointers, so the result points into `table`, and a caller gets
  // the row's index by subtracting std::begin(table). That holds only for a result that is not
  // nullptr.
  return found == std::end(table) ? nullptr : found;
}

// The characters of a UTF-8 text (its bytes that do not continue one).
std::size_t characters(const std::string& text) {
  // In UTF-8 each byte of the form 10xxxxxx belongs to the character begun before it. "RELATÓRIO"
  // has 10 bytes, two of them for the "Ó", and counts as 9.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

// The span refers to the table itself, which lasts as long as the program, so a caller may keep
// it.
std::span<const BatchOption> batch_option_table() { return table; }

// The help of `option` as it is shown, with the version in place of its marker. The table is
// constexpr and holds plain literals, so the version is put in here, when the text is asked for.
std::string option_help(const BatchOption& option) {
  std::string help = option.help;
  constexpr std::string_view version = "@VERSION@";
  // Just the first marker of a text is replaced; a help without one is returned as it stands.
  if (const std::size_t at = help.find(version); at != std::string::npos) help.replace(at, version.size(), version_text());
  return help;
}

// Sorts the arguments in one pass from left to right, and returns the message of the first fault
// instead of the arguments when there is one. No value is interpreted here: each is kept as text
// for take_values, so an unknown option or a lacking value is told before a wrong value is.
std::variant<BatchArguments, std::string> take_batch_arguments(const std::vector<std::string>& arguments) {
  BatchArguments given;
  // An empty optional means that the row's option was not given. All the slots are made before the
  // loop, and the vector does not grow afterwards, so the reference `text` taken below stays
  // valid.
  given.texts.resize(std::size(table));
  bool only_inputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Inputs are what does not begin with "-", the "-" alone, an empty argument and whatever
    // follows "--". Inputs and options may be mixed in any order; the inputs keep the order in
    // which they were given.
    if (only_inputs || argument == "-" || argument.empty() || argument[0] != '-') {
      given.inputs.push_back(argument);
      continue;
    }
    // The first "--" is dropped and makes inputs of the rest, so a file named "-a.txt" can be
    // given as "-- -a.txt". A second "--" is caught by the test above and becomes an input itself.
    if (argument == "--") {
      only_inputs = true;
      continue;
    }
    const BatchOption* option = option_named(argument);
    if (!option) {
      std::string reason = "opção desconhecida: " + argument;
      // The name is suggested only when nearest_option finds one; otherwise the reason ends with
      // the argument that was not known.
      if (const auto meant = nearest_option(argument, table)) reason += "; quis dizer " + *meant + "?";
      return reason;
    }
    std::optional<std::string>& text = given.texts[static_cast<std::size_t>(option - std::begin(table))];
    if (!option->value) {
      // The empty text marks the flag as given; the later steps look at whether there is a text,
      // not at what it says. A repeated flag just sets the same mark again, while a repeated
      // option with a value is refused below, as it would be unclear which value counts.
      text = "";
      continue;
    }
    // This test comes before the one for a repeated option, so "--dpi 96 --dpi" is told that the
    // second one lacks its number, not that it is the second.
    if (i + 1 == arguments.size()) return "a opção " + argument + " precisa " + option->missing;
    if (text) return "a opção " + argument + " foi dada mais de uma vez";
    // The next argument is the value whatever it looks like: "-o -" takes the "-", and "--titulo
    // --dpi" makes "--dpi" the title. Advancing `i` keeps the value from being read again as an
    // input or an option.
    text = arguments[++i];
  }
  return given;
}

// The text given for the option `name`, empty when it was not given; a flag that was given has the
// empty string. Requires: `name` is the name or the alias of a row, because the index is computed
// from the row found, without a test for nullptr. The reference is into `given` and lasts no
// longer than it.
const std::optional<std::string>& given_text(const BatchArguments& given, const std::string& name) {
  return given.texts.at(static_cast<std::size_t>(option_named(name) - std::begin(table)));
}

// Flags have no value that could be wrong, so this step returns no error. Being apart from
// take_values, it lets a caller look at `help` or `version` before any value is checked.
void set_flags(const BatchArguments& given, BatchOptions& options) {
  for (std::size_t row = 0; row < std::size(table); ++row)
    if (table[row].set && given.texts[row]) table[row].set(options);
}

// Reads the values given into `options` and returns the message for the first one refused, or
// nothing when all were taken. First means in the table's order, not the command line's: with
// "--dpi 5 --tamanho x" the message is about --tamanho, whose row stands higher. The values of the
// rows before it are already in `options` by then, so after a refusal `options` is only partly
// filled.
std::optional<std::string> take_values(const BatchArguments& given, BatchOptions& options) {
  for (std::size_t row = 0; row < std::size(table); ++row) {
    const BatchOption& option = table[row];
    if (!option.take || !given.texts[row]) continue;
    // `refused` holds the text to quote, which need not be the whole value. For a refused "5" the
    // message reads: valor inválido em --dpi: "5" (um número inteiro de 10 a 2400).
    if (const Refused refused = option.take(*given.texts[row], options))
      return "valor inválido em " + std::string(option.name) + ": \"" + *refused + "\" (" + option.accepts + ")";
  }
  return std::nullopt;
}

// Picks the option names out of an `only_with` text, so that the same text serves for the message
// and for the check. A name runs from a "-" to the next comma or blank: "--resumo, --csv-resumo ou
// --planilha-xlsx" gives three names, and "ou" is passed over because it has no "-". Such a text
// must therefore have hyphens only in option names, and a comma or a blank after each name but the
// last.
std::vector<std::string> names_in(const char* only_with) {
  std::vector<std::string> names;
  std::string_view rest(only_with);
  while (!rest.empty()) {
    const std::size_t start = rest.find('-');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // find_first_of looks for either character, not for the two together. The last name has
    // neither after it, so the search gives npos and the name ends with the text.
    const std::size_t end = std::min(rest.find_first_of(", "), rest.size());
    names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return names;
}

// Returns the message for the first row, in the table's order, whose option was given without any
// of those it depends on; one of them is enough. Each row is checked only against its own list.
// With "--duracao 7 --q7-10" alone, --duracao is satisfied by --q7-10, but --q7-10 has none of its
// own three, and the message is about it.
std::optional<std::string> option_without_its_others(const BatchArguments& given) {
  for (std::size_t row = 0; row < std::size(table); ++row) {
    const BatchOption& option = table[row];
    if (!option.only_with || !given.texts[row]) continue;
    const std::vector<std::string> others = names_in(option.only_with);
    // A name that is not in the table counts as not given, so a misspelt name in `only_with` can
    // never satisfy the check.
    if (std::none_of(others.begin(), others.end(), [&given](const std::string& other) {
          const BatchOption* found = option_named(other);
          return found && given.texts[static_cast<std::size_t>(found - std::begin(table))];
        }))
      return "a opção " + std::string(option.name) + " só vale com " + option.only_with;
  }
  return std::nullopt;
}

// The list of options for the help, in two columns: the name with its value, then the help text
// from `column` on. The help texts are already broken into lines in the table; nothing is wrapped
// here, so their lines must be kept short enough by hand.
std::string batch_option_list() {
  constexpr std::size_t column = 20;  // where the help begins
  const std::string indent(column, ' ');
  std::string list;
  for (const BatchOption& option : table) {
    // The row before has ended its own line, so the line feed in front of the heading leaves an
    // empty line between the groups.
    if (option.heading) list += std::string("\n") + option.heading + "\n";
    const std::string named = "  " + std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
    list += named;
    // The width is counted in characters because bytes would misplace the help after an accented
    // letter: "  -o RELATÓRIO" is 14 characters in 15 bytes and gets 6 blanks. "  --planilha-xlsx
    // XLSX", with 22 characters, does not fit, and its help begins on the next line. A name of
    // exactly 20 also goes there, as no blank would be left before the help.
    if (characters(named) < column)
      list += std::string(column - characters(named), ' ');
    else
      list += "\n" + indent;
    const std::string help = option_help(option);
    // Each line feed is followed by the indent, which keeps the further lines of a help under its
    // first one. Copying byte by byte does not harm accented letters, since in UTF-8 the bytes of
    // a longer character are never a line feed. A help text should not end in a line feed: the
    // indent would follow it and leave a line of blanks.
    for (const char byte : help) list += byte == '\n' ? "\n" + indent : std::string(1, byte);
    list += "\n";
  }
  return list;
}

}  // namespace cp::cli
