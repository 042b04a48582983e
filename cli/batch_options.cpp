#include "cli/batch_options.h"

#include <filesystem>

std::variant<BatchOptions, std::string> parse_batch_options(const std::vector<std::string>& arguments) {
  BatchOptions options;
  bool only_inputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (only_inputs || argument == "-" || argument.empty() || argument[0] != '-') {
      options.inputs.push_back(argument);
    } else if (argument == "--") {
      only_inputs = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--mensal") {
      options.monthly = true;
    } else if (argument == "-o") {
      if (i + 1 == arguments.size()) return std::string("a opção -o precisa do nome do relatório");
      if (options.report) return std::string("a opção -o foi dada mais de uma vez");
      options.report = arguments[++i];
    } else {
      return "opção desconhecida: " + argument;
    }
  }
  if (options.help) return options;
  if (options.inputs.empty()) return std::string("falta o arquivo de entrada");
  if (options.inputs.size() > 1 && options.report && *options.report != "-" &&
      !names_a_folder(*options.report))
    return std::string("com várias entradas, -o deve ser uma pasta (terminada em \"/\") ou \"-\"");
  return options;
}

bool names_a_folder(const std::string& report) {
  if (!report.empty() && report.back() == '/') return true;
  std::error_code error;
  return std::filesystem::is_directory(report, error);
}

std::string batch_usage() {
  return "Uso: curva-permanencia-cli [--mensal] [-o RELATÓRIO] ENTRADA...\n"
         "\n"
         "Calcula a curva de permanência de cada ENTRADA (arquivo de posto MSDHD .DSC\n"
         "ou série de texto DUVEK .DES) e grava o relatório da tabela de frequência.\n"
         "\n"
         "  --mensal       usa os valores mensais dos arquivos de posto (sem esta\n"
         "                 opção, os diários)\n"
         "  -o RELATÓRIO   grava o relatório em RELATÓRIO; \"-\" escreve na saída\n"
         "                 padrão; uma pasta (terminada em \"/\") recebe cada relatório\n"
         "                 com o nome proposto; sem -o, o nome proposto (a entrada\n"
         "                 com a extensão .TXT) na pasta atual\n"
         "  --help         mostra esta ajuda\n"
         "\n"
         "As mensagens vão para a saída de erros. Saída 0: todos os relatórios\n"
         "gravados; 1: alguma entrada falhou; 2: argumentos inválidos.\n"
         "\n"
         "Exemplo:\n"
         "  curva-permanencia-cli -o - examples/POSTO.DSC\n";
}
