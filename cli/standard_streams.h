// The batch front end's standard streams. A stream the shell left closed
// (`>&-`) is held by /dev/null opened for reading, so that no file the run
// opens takes its number and every write to it fails, as a write to a
// closed stream does; the writes to standard output are then checked.
#pragma once

#include <ostream>

// Holds each closed descriptor of 0, 1 and 2 as said above. Call it first,
// before anything opens a file.
void hold_closed_standard_streams();

// Flushes `out`; false when a write to it has failed (a full device, a
// closed stream), now or before.
bool flushed(std::ostream& out);
