// The batch front end's standard streams. A stream the shell left closed
// (`>&-`) is held by /dev/null opened for reading, so that no file the run
// opens takes its number and every write to it fails, as a write to a
// closed stream does; a write to a pipe whose reader has gone (`| head`)
// fails too instead of ending the run by SIGPIPE before it has cleaned up.
// The writes to standard output are then checked.
#pragma once

#include <ostream>

namespace cp::cli {

// Holds each closed descriptor of 0, 1 and 2 and ignores SIGPIPE, as said
// above. Call it first, before anything opens a file or starts a thread.
void prepare_standard_streams();

// Flushes `out`; false when a write to it has failed (a full device, a
// closed stream), now or before.
bool flushed(std::ostream& out);

}  // namespace cp::cli
