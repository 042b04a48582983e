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
      {"a full page and one row", 51, 530, false, {{0, 50}, {50, 1}}},
      {"no rows under room for the heading", 0, 40, false, {{0, 0}}},
      {"no rows and no room for the heading", 0, 20, true, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableLayout layout = table_pages(c.rows, 10, 30, c.room_left, 530);
    EXPECT_EQ(layout.starts_on_new_page, c.new_page);
    EXPECT_EQ(pieces_of(layout), c.pieces);
  }
}

// Over many heights: the pieces follow one another from row 0 to the last,
// none is empty (but the one of a table without rows), and each fits in the
// room of its page with the heading.
TEST(StudyTablePages, EveryRowOnceAndEveryPieceInItsRoom) {
  for (const std::size_t rows : {1u, 7u, 49u, 50u, 51u, 333u})
    for (const double row_height : {9.3, 10.0, 14.7})
      for (const double room_left : {0.0, 25.0, 41.0, 300.0, 530.0}) {
        SCOPED_TRACE(testing::Message() << rows << " rows " << row_height << " high, " << room_left << " left");
        const double heading = 30, page = 530;
        const TableLayout layout = table_pages(rows, row_height, heading, room_left, page);
        std::size_t next = 0;
        for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
          const TablePiece& piece = layout.pieces[i];
          EXPECT_EQ(piece.first, next);
          EXPECT_GT(piece.count, 0u);
          const double room = i == 0 && !layout.starts_on_new_page ? room_left : page;
          EXPECT_LE(heading + row_height * static_cast<double>(piece.count), room + 1e-6);
          // A piece before the last is as full as its room allows.
          if (i + 1 < layout.pieces.size()) {
            EXPECT_GT(heading + row_height * static_cast<double>(piece.count + 1), room);
          }
          next += piece.count;
        }
        EXPECT_EQ(next, rows);
      }
}

}  // namespace
