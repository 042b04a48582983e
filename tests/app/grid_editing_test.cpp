// Ctrl+Del in the data grid, through the window services: asked, answered,
// and refused without a question where the grid may not delete.
#include "app/grid_editing.h"

#include <gtest/gtest.h>

#include "support/window_fixture.h"

using namespace cp;

namespace {

using platform::Button;

// Each test starts from a created main window whose grid shows the three records below.
class GridEditing : public WindowFixture {
 protected:
  // The window must be created first, because that is what creates and opens Frequencia. The new
  // table has no index, so its rows keep the order of appending: 5 is row 0, 7 is row 1 and 1 is
  // row 2.
  void SetUp() override {
    application.create_main_window(window);
    for (double value : {5.0, 7.0, 1.0}) window.Frequencia.append_record({value});
  }
};

TEST_F(GridEditing, CtrlDelAsksAndDeletesTheCurrentRecordOnYesOnly) {
  window.Frequencia.move_to(1);
  // The answers are taken one per question, in this order. Cancel is answered too, although the
  // box offers only yes and no, and must keep the record just as no does.
  host.box_answers = {Button::no, Button::cancel, Button::yes};

  EXPECT_FALSE(delete_current_record(window.DBGrid1, host));
  EXPECT_FALSE(delete_current_record(window.DBGrid1, host));
  EXPECT_TRUE(delete_current_record(window.DBGrid1, host));

  ASSERT_EQ(host.boxes.size(), 3u);
  EXPECT_EQ(host.boxes[0].text, "Delete record?");
  EXPECT_EQ(host.boxes[0].kind, platform::MessageKind::confirmation);
  EXPECT_TRUE(host.boxes[0].buttons.yes && host.boxes[0].buttons.no);
  EXPECT_FALSE(host.boxes[0].buttons.cancel || host.boxes[0].buttons.ok);
  ASSERT_EQ(window.Frequencia.record_count(), 2);
  // With 7 gone the rows are 5 and 1. The current row number stays 1, so the record after the
  // deleted one becomes current.
  EXPECT_EQ(window.Frequencia.float_at(1, 0), 1.0);
  EXPECT_EQ(window.Frequencia.current_row(), 1);
}

TEST_F(GridEditing, WithoutTheConfirmOptionItDeletesAtOnce) {
  window.DBGrid1.confirm_delete = false;
  EXPECT_TRUE(delete_current_record(window.DBGrid1, host));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(window.Frequencia.record_count(), 2);
}

TEST_F(GridEditing, NothingIsAskedWhereTheGridMayNotDelete) {
  // Yes is queued so that a question asked by mistake would delete a record and show in the final
  // count of 3.
  host.box_answers = {Button::yes, Button::yes};
  window.DBGrid1.editing = false;
  EXPECT_FALSE(delete_current_record(window.DBGrid1, host));
  window.DBGrid1.editing = true;

  window.Frequencia.close();
  window.Frequencia.set_read_only(true);
  window.Frequencia.open();
  EXPECT_FALSE(delete_current_record(window.DBGrid1, host));  // read-only

  // resultado is still empty after the window's creation, so the grid now looks at a table without
  // a current record.
  window.fonte.set_data_set(&window.resultado);
  EXPECT_FALSE(delete_current_record(window.DBGrid1, host));  // no current record

  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(window.Frequencia.record_count(), 3);
}

}  // namespace
