// How a table of the dossier (plot/study_report.h) breaks across pages:
// plain arithmetic over heights, without Qt or a painter, so that the
// breaks are tested alone. Each piece of the table repeats its heading; a
// piece is never only a heading, and a row is never cut.
#pragma once

#include <cstddef>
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

// The pieces of a table of `rows` rows, each `row_height` high, under a
// heading `heading_height` high: as many rows as fit in `room_left` on the
// page it begins on (unless not one fits, starts_on_new_page), then as many
// as fit in `page_room` on each page after. A table without rows is one
// piece of none. Requires: row_height > 0, heading_height >= 0, page_room
// >= heading_height + row_height (a full page holds the heading and a row).
TableLayout table_pages(std::size_t rows, double row_height, double heading_height, double room_left,
                        double page_room);

}  // namespace cp::plot::study_pages
