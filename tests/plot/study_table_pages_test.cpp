// How a dossier's table breaks across pages: the rows that fit under the
// heading on the page it begins on, then a page's worth each, no piece a
// heading alone, no row left out or shown twice; worked by hand from the
// heights.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "plot/study_table_pages.h"

using namespace cp;
using plot::study_pages::table_pages;
using plot::study_pages::TableLayout;
using plot::study_pages::TablePiece;

namespace {

std::vector<std::pair<std::size_t, std::size_t>> pieces_of(const TableLayout& layout) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (const TablePiece& piece : layout.pieces) pieces.emplace_back(piece.first, piece.count);
  return pieces;
}

struct Case {
  const char* name;
  std::size_t rows;
  double room_left;
  bool new_page;
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
};

// Rows 10 high under a heading 30 high; a page holds the heading and 50
// rows (530).
TEST(StudyTablePages, BreaksALongTableWithItsHeadingOnEachPage) {
  const Case cases[] = {
      // 230 left: (230 - 30) / 10 = 20 rows here, then 50, 50 and the 5 left.
      {"120 rows from mid-page", 125, 230, false, {{0, 20}, {20, 50}, {70, 50}, {120, 5}}},
      // Room for the heading and not one row: the table starts on the next page.
      {"a heading's room only", 60, 35, true, {{0, 50}, {50, 10}}},
      // Exactly five rows' room: five, not four.
      {"an exact fit", 5, 80, false, {{0, 5}}},
      {"a short table", 3, 530, false, {{0, 3}}},
      // Twelve rows that a page holds whole and 100 left does not (seven
      // fit): the table goes whole to the next page; thirteen are broken.
      {"twelve rows kept whole", 12, 100, true, {{0, 12}}},
      {"thirteen rows broken", 13, 100, false, {{0, 7}, {7, 6}}},
      {"a full page and one row", 51, 530, false, {{0, 50}, {50, 1}}},
      {"no rows under room for the heading", 0, 40, false, {{0, 0}}},
      {"no rows and no room for the heading", 0, 20, true, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> heights(c.rows, 10);
    const TableLayout layout = table_pages(heights, 30, c.room_left, 530);
    EXPECT_EQ(layout.starts_on_new_page, c.new_page);
    EXPECT_EQ(pieces_of(layout), c.pieces);
  }
}

// Rows of several heights (a cell of several lines): 85 left holds the
// heading and 10 + 40 (80), not the next 10; a page of 250 then holds
// 10 + 10 + 200 (250 exactly); the last row goes alone.
TEST(StudyTablePages, RowsOfSeveralHeights) {
  const std::vector<double> heights = {10, 40, 10, 10, 200, 10};
  const TableLayout layout = table_pages(heights, 30, 85, 250);  // six rows, but 270 high: broken
  EXPECT_FALSE(layout.starts_on_new_page);
  EXPECT_EQ(pieces_of(layout), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {2, 3}, {5, 1}}));
}

// Over many heights, rows of one, two and three lines: the pieces follow
// one another from row 0 to the last, none is empty, each fits in the room
// of its page with the heading, and none could have taken its next row.
TEST(StudyTablePages, EveryRowOnceAndEveryPieceInItsRoom) {
  for (const std::size_t rows : {1u, 7u, 49u, 50u, 51u, 333u})
    for (const double row_height : {9.3, 10.0, 14.7})
      for (const double room_left : {0.0, 25.0, 41.0, 300.0, 530.0}) {
        SCOPED_TRACE(testing::Message() << rows << " rows " << row_height << " high, " << room_left << " left");
        const double heading = 30, page = 530;
        // Every third row two lines high, every seventh three.
        std::vector<double> heights;
        for (std::size_t row = 0; row < rows; ++row)
          heights.push_back(row_height * (row % 7 == 6 ? 3 : row % 3 == 2 ? 2 : 1));
        const TableLayout layout = table_pages(heights, heading, room_left, page);
        std::size_t next = 0;
        for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
          const TablePiece& piece = layout.pieces[i];
          EXPECT_EQ(piece.first, next);
          EXPECT_GT(piece.count, 0u);
          const double room = i == 0 && !layout.starts_on_new_page ? room_left : page;
          double used = heading;
          for (std::size_t row = piece.first; row < piece.first + piece.count; ++row) used += heights[row];
          EXPECT_LE(used, room + 1e-6);
          // A piece before the last is as full as its room allows.
          if (i + 1 < layout.pieces.size()) {
            EXPECT_GT(used + heights[piece.first + piece.count], room);
          }
          next += piece.count;
        }
        EXPECT_EQ(next, rows);
      }
}

}  // namespace
