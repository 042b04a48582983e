#include "plot/study_table_pages.h"

#include <algorithm>
#include <cmath>

namespace cp::plot::study_pages {
namespace {

// The whole rows that fit in `room` under the heading; a row that fits
// but for rounding (a room computed as a sum of heights) fits.
std::size_t rows_in(double room, double row_height, double heading_height) {
  const double rows = (room - heading_height) / row_height;
  return rows <= 0 ? 0 : static_cast<std::size_t>(std::floor(rows + 1e-9));
}

}  // namespace

TableLayout table_pages(std::size_t rows, double row_height, double heading_height, double room_left,
                        double page_room) {
  TableLayout layout;
  std::size_t fit = rows_in(room_left, row_height, heading_height);
  if (fit == 0 && (rows > 0 || room_left < heading_height)) {
    layout.starts_on_new_page = true;
    fit = rows_in(page_room, row_height, heading_height);
  }
  const std::size_t per_page = rows_in(page_room, row_height, heading_height);
  std::size_t first = 0;
  do {
    const std::size_t count = std::min(fit, rows - first);
    layout.pieces.push_back({first, count});
    first += count;
    fit = per_page;
  } while (first < rows);
  return layout;
}

}  // namespace cp::plot::study_pages
