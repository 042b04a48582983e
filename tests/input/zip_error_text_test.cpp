// Our text for libzip's errors that a zip file cannot cheaply cause (a
// system error, memory, an unknown code): never libzip's nor the C
// library's English.
#include "input/zip_error_text.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>

using namespace cp;

namespace {

// An error record of libzip holding `code` and `system`, released on
// every path.
class Error {
 public:
  Error(int code, int system) {
    zip_error_init(&error_);
    zip_error_set(&error_, code, system);
  }
  ~Error() { zip_error_fini(&error_); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  const zip_error_t& get() const { return error_; }
  std::string english() { return zip_error_strerror(&error_); }

 private:
  zip_error_t error_;
};

TEST(ZipErrorText, SystemErrorsAndOthersInOurWords) {
  struct Case {
    int code;
    int system;
    bool zip_signature;
    std::string text;
  };
  const Case cases[] = {
      {ZIP_ER_READ, EIO, true, "zip ilegível: erro de leitura (erro de entrada e saída)"},
      {ZIP_ER_SEEK, EACCES, true, "zip ilegível: erro ao posicionar no arquivo (acesso negado)"},
      {ZIP_ER_OPEN, EPROTO, true, "zip ilegível: não foi possível abrir o arquivo (erro do sistema " +
                                      std::to_string(EPROTO) + ")"},
      {ZIP_ER_READ, 0, true, "zip ilegível: erro de leitura"},
      {ZIP_ER_MEMORY, 0, true, "zip ilegível: memória insuficiente"},
      {ZIP_ER_NOZIP, 0, false, "não é um arquivo zip"},
      {ZIP_ER_NOZIP, 0, true, "zip ilegível: o arquivo está cortado ou danificado"},
      {ZIP_ER_EOF, 0, true, "zip ilegível: o arquivo está cortado ou danificado"},
      {ZIP_ER_ZLIB, Z_DATA_ERROR, true, "zip ilegível: o conteúdo está danificado (dados compactados inválidos)"},
      {ZIP_ER_ZLIB, Z_MEM_ERROR, true, "zip ilegível: memória insuficiente"},
      {ZIP_ER_ZLIB, Z_VERSION_ERROR, true, "zip ilegível: falha ao descompactar (erro -6 do zlib)"},
      {99, 0, true, "zip ilegível: erro 99 da biblioteca libzip"},
  };
  for (const Case& c : cases) {
    const Error error(c.code, c.system);
    EXPECT_EQ(input::zip_archive::unreadable_text(error.get(), c.zip_signature), c.text) << c.code << " " << c.system;
  }
}

// Whatever the code (those of this libzip and a few past them), the text
// holds neither libzip's English for it nor the C library's for its errno.
TEST(ZipErrorText, NoCodeGivesLibzipsOrTheSystemsEnglish) {
  for (int code = 1; code < 45; ++code) {
    Error error(code, EIO);
    const std::string text = input::zip_archive::unreadable_text(error.get(), true);
    const std::string english = error.english();
    SCOPED_TRACE(english);
    EXPECT_EQ(text.find(english.substr(0, english.find(':'))), std::string::npos) << text;
    EXPECT_EQ(text.find(std::strerror(EIO)), std::string::npos) << text;
  }
}

}  // namespace
