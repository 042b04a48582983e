/*
 * Turns a libzip error into the Portuguese message shown after the file's name. unreadable_text
 * takes two numbers from the error, the libzip code and the system code; why picks the main
 * wording from them, and system_cause adds words for an errno. Nothing here keeps state, and a
 * code that no case names still gives a text, with its number in it.
 */
#include "input/zip_error_text.h"

#include <zlib.h>

#include <cerrno>

namespace cp::input::zip_archive {

namespace {

constexpr const char* unreadable = "zip ilegível: ";
constexpr const char* cut_or_damaged = "o arquivo está cortado ou danificado";
constexpr const char* bad_compressed_data = "o conteúdo está danificado (dados compactados inválidos)";

// Our words for the errno of a system error, never strerror's.
std::string system_cause(int number) {
  switch (number) {
    case ENOENT: return "arquivo não encontrado";
    case EACCES:
    case EPERM: return "acesso negado";
    case EIO: return "erro de entrada e saída";
    case ENOSPC: return "disco cheio";
    case ENOMEM: return "memória insuficiente";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    default: return "erro do sistema " + std::to_string(number);
  }
}

// What follows "zip ilegível: " for the libzip code `code`; `system` is
// the zlib code of ZIP_ER_ZLIB, which libzip 1.7 gives for damaged
// deflate data where later versions give ZIP_ER_COMPRESSED_DATA.
std::string why(int code, int system) {
  switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
#ifdef ZIP_ER_TRUNCATED_ZIP
    // Guarded because a case label needs the name at compile time and an older zip.h lacks it;
    // ZIP_ER_DATA_LENGTH below is guarded alike.
    case ZIP_ER_TRUNCATED_ZIP:  // libzip 1.11 and later, for what 1.9 called ZIP_ER_NOZIP
#endif
      return cut_or_damaged;
    case ZIP_ER_CRC: return "o conteúdo está danificado (CRC não confere)";
    case ZIP_ER_COMPRESSED_DATA: return bad_compressed_data;
#ifdef ZIP_ER_DATA_LENGTH
    case ZIP_ER_DATA_LENGTH: return "o conteúdo está danificado (tamanho diferente do registrado)";
#endif
    case ZIP_ER_ZLIB:
      // zlib's error codes are negative: Z_BUF_ERROR (-5) reaches the last return and reads "erro
      // -5 do zlib".
      if (system == Z_DATA_ERROR) return bad_compressed_data;
      if (system == Z_MEM_ERROR) return "memória insuficiente";
      return "falha ao descompactar (erro " + std::to_string(system) + " do zlib)";
    case ZIP_ER_COMPNOTSUPP: return "método de compactação não suportado";
    case ZIP_ER_ENCRNOTSUPP: return "método de criptografia não suportado";
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return "protegido por senha";
    case ZIP_ER_MULTIDISK: return "zip dividido em vários volumes não é suportado";
    case ZIP_ER_READ: return "erro de leitura";
    case ZIP_ER_SEEK: return "erro ao posicionar no arquivo";
    case ZIP_ER_TELL: return "erro ao obter a posição no arquivo";
    case ZIP_ER_OPEN: return "não foi possível abrir o arquivo";
    case ZIP_ER_MEMORY: return "memória insuficiente";
    default: return "erro " + std::to_string(code) + " da biblioteca libzip";
  }
}

}  // namespace

std::string unreadable_text(const zip_error_t& error, bool zip_signature) {
  const int code = zip_error_code_zip(&error);
  // With `zip_signature` true the same code goes on to why, and reads as cut or damaged.
  if (code == ZIP_ER_NOZIP && !zip_signature) return "não é um arquivo zip";
  const int system = zip_error_code_system(&error);
  std::string text = unreadable + why(code, system);
  // The type test keeps a zlib code from being read as an errno. ZIP_ER_READ with EIO gives "zip
  // ilegível: erro de leitura (erro de entrada e saída)"; an errno of 0 adds nothing.
  if (zip_error_system_type(&error) == ZIP_ET_SYS && system != 0) text += " (" + system_cause(system) + ")";
  return text;
}

}  // namespace cp::input::zip_archive
