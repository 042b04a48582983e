#include "plot/study_table_pages.h"

namespace cp::plot::study_pages {
namespace {

// A room computed as a sum of heights may miss a row's height by rounding:
// a row that fits but for this fits.
constexpr double rounding = 1e-9;

// The rows from `first` on that fit in `room` under the heading.
std::size_t rows_in(std::span<const double> row_heights, std::size_t first, double room, double heading_height) {
  double used = heading_height;
  std::size_t count = 0;
  while (first + count < row_heights.size() && used + row_heights[first + count] <= room + rounding)
    used += row_heights[first + count++];
  return count;
}

}  // namespace

TableLayout table_pages(std::span<const double> row_heights, double heading_height, double room_left,
                        double page_room) {
  TableLayout layout;
  double room = room_left;
  const bool heading_fits = heading_height <= room_left + rounding;
  const std::size_t fit_here = rows_in(row_heights, 0, room_left, heading_height);
  const bool kept_whole = row_heights.size() <= rows_kept_whole && fit_here < row_heights.size() &&
                          rows_in(row_heights, 0, page_room, heading_height) == row_heights.size();
  if (!heading_fits || (!row_heights.empty() && fit_here == 0) || kept_whole) {
    layout.starts_on_new_page = true;
    room = page_room;
  }
  std::size_t first = 0;
  do {
    const std::size_t count = rows_in(row_heights, first, room, heading_height);
    layout.pieces.push_back({first, count});
    first += count;
    room = page_room;
  } while (first < row_heights.size());
  return layout;
}

}  // namespace cp::plot::study_pages
