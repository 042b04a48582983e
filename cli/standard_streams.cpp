#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace cp::cli {

void prepare_standard_streams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, since those below it are open.
    const int held = ::open("/dev/null", O_RDONLY);
    if (held != descriptor && held >= 0) ::close(held);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

bool flushed(std::ostream& out) { return static_cast<bool>(out.flush()); }

}  // namespace cp::cli
