// Qt's raster engine splits the fills and conversions of a big image among
// the threads of a pool and waits for them all; a pool thread that cannot
// start (no memory for its stack, as under ulimit -v) leaves that wait
// hanging for ever, and Qt's drawing does not survive running out of
// memory either. A batch run's pictures therefore keep that pool to one
// thread, started once and never let go, and check the room left before
// drawing.
#pragma once

#include <cstddef>

namespace cp::plot {

// Limits the pool Qt's raster engine splits its work among (Qt's own,
// looked up by name where the library has one; else the global pool) to
// one thread, starts it now and keeps it, so drawing never starts a thread
// again. Raises std::bad_alloc when the thread cannot start (checked first
// against the address space left, then by starting it). Requires: a
// QGuiApplication exists; called once, before any drawing.
void keep_one_raster_thread();

// The address space the threads Qt's raster engine may start for one
// drawing take: the stacks of the most threads a pool of Qt GUI's own runs
// (8), which later Qt versions use and do not let a caller limit. A thread
// such a pool cannot start leaves the drawing waiting for ever, so this
// room is checked before drawing.
std::size_t raster_threads_bytes();

// Raises std::bad_alloc when `bytes` of address space cannot be mapped now
// (they are let go at once): a limit on it (ulimit -v) is met here rather
// than inside Qt.
void require_address_space(std::size_t bytes);

}  // namespace cp::plot
