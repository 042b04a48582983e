/*
 * Builds the version line from the compiled-in CP_VERSION and flushes it before choosing the exit
 * status, so buffered write failures count.
 */
#include "cli/program_version.h"

#include "cli/standard_streams.h"

namespace cp::cli {

std::string version_text() { return std::string("curva-permanencia-cli ") + CP_VERSION; }

int print_version(std::ostream& out, std::ostream& err) {
  out << version_text() << '\n';
  if (flushed(out)) return 0;
  err << "Não foi possível escrever a versão na saída padrão.\n";
  return 1;
}

}  // namespace cp::cli
