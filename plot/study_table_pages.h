// How a table of the dossier (plot/study_report.h) breaks across pages:
// plain arithmetic over heights, without Qt or a painter, so that the
// breaks are tested alone. Each piece of the table repeats its heading; a
// piece is never only a heading, and a row is never cut.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace cp::plot::study_pages {

// The rows one page shows: rows [first, first + count), under the heading.
struct TablePiece {
  std::size_t first = 0;
  std::size_t count = 0;
};

struct TableLayout {
  // True when the table begins on a new page: the room left on the page
  // it would begin on holds its heading and not one row.
  bool starts_on_new_page = false;
  // One piece per page, the first on the page where the table begins.
  std::vector<TablePiece> pieces;
};

// A table of at most this many rows that a page holds whole is never
// broken: it starts on a new page when the room left does not hold it.
inline constexpr std::size_t rows_kept_whole = 12;

// The pieces of a table whose rows are `row_heights` high, under a
// heading `heading_height` high: as many rows as fit in `room_left` on the
// page it begins on (unless not one fits, or it is a short table kept
// whole: starts_on_new_page), then as many as fit in `page_room` on each
// page after. A table without rows is one
// piece of none. Requires: each row height > 0, heading_height >= 0, and
// page_room >= heading_height + the tallest row (a full page holds the
// heading and any row).
TableLayout table_pages(std::span<const double> row_heights, double heading_height, double room_left,
                        double page_room);

}  // namespace cp::plot::study_pages
