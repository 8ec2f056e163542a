// Walking the schedule from the activity editor's keys, and editing from the
// table: a key typed on a cell starts editing the pane's field of its column.

#include "activityeditorwindow.h"
#include "columns/activitytypecolumn.h"
#include "columns/durationcolumns.h"
#include "columns/percentcolumns.h"

#include <wx/uiaction.h>

namespace {

using editing::FormRow;
using orvanto::EditActivity;

class EditActivityKeysTest : public ActivityEditorWindow {
 protected:
  // A key typed on a table cell of `column`, as the table forwards it.
  void typeOnCell(const std::shared_ptr<schedule::Column>& column, wxChar typed) {
    // The event carries the character in both its key code and its Unicode member, so a receiver
    // that reads either one sees what was typed.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = typed;
    key.m_uniChar = typed;
    view->focusActivityEditorField(column, &key);
    wxtest::pumpPending();
  }
};

TEST_F(EditActivityKeysTest, EnterOnTheLastRowAddsAnActivity) {
  open();
  select({"A120"});
  press(field(EditActivity::IdField), WXK_RETURN);
  EXPECT_EQ(plan().getActivityCount(), 4u);
  ASSERT_EQ(selectedIds().size(), 1u);
  // The program makes up the new ID, so the test compares the selection with the pane's field
  // instead of naming an ID.
  EXPECT_EQ(selectedIds().front(), text(EditActivity::IdField));
  EXPECT_NE(selectedIds().front(), "A120");
}

TEST_F(EditActivityKeysTest, EnterInTheNetworkNeverAddsAnActivity) {
  open([](schedule::ProjectManager& project) { project.getActiveLayout()->setViewKind(schedule::Layout::Network); });
  select({"A120"});
  press(field(EditActivity::IdField), WXK_RETURN);
  EXPECT_EQ(plan().getActivityCount(), 3u);
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(EditActivityKeysTest, CtrlEnterCommitsWithoutMoving) {
  open();
  select({"A100"});
  typeInto(field(EditActivity::DescriptionField), "Piling");
  press(field(EditActivity::DescriptionField), WXK_RETURN, true);
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(activity("A100").getDescription(), "Piling");
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A100"});
}

TEST_F(EditActivityKeysTest, DownCommitsAndSelectsTheNextActivity) {
  open();
  select({"A100"});
  typeInto(field(EditActivity::OriginalDurationField), "7");
  press(field(EditActivity::OriginalDurationField), WXK_DOWN);
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity Change");
  // The typed 7 has to reach A100 before the selection moves on to A110, because after the move
  // the pane shows another activity.
  EXPECT_EQ(activity("A100").getOriginalDuration().count, 7);
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A110"});
}

TEST_F(EditActivityKeysTest, UpInTheTypeChoiceMovesInsteadOfChangingTheType) {
  open();
  select({"A110"});
  press(choice(EditActivity::TypeChoice), WXK_UP);
  EXPECT_EQ(selectedIds(), std::vector<std::string>{"A100"});
  EXPECT_EQ(activity("A110").getType(), schedule::Activity::Task);

  // The key as the toolkit delivers it to a focused choice.
  select({"A110"});
  choice(EditActivity::TypeChoice)->SetFocus();
  // The simulator types into whichever window has the focus, so the test must wait until the
  // choice really holds it.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == choice(EditActivity::TypeChoice); }));
  wxUIActionSimulator keys;
  keys.Char(WXK_UP);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return selectedIds() == std::vector<std::string>{"A100"}; }));
  EXPECT_EQ(activity("A110").getType(), schedule::Activity::Task);
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(EditActivityKeysTest, AKeyTypedOnACellEditsItsField) {
  open();
  select({"A100"});
  typeOnCell(std::make_shared<schedule::OriginalDurationColumn>(), '7');
  wxTextCtrl* duration = field(EditActivity::OriginalDurationField);
  EXPECT_EQ(duration->GetValue(), "7");
  // The caret stands behind the 7, so a second digit would extend the number instead of going in
  // front of it.
  EXPECT_EQ(duration->GetInsertionPoint(), 1);
  EXPECT_EQ(wxWindow::FindFocus(), duration);
  wxDatePickerCtrl* finish = control<wxDatePickerCtrl>(EditActivity::FinishDate);
  // Seven working days from Monday the 3rd are the 3rd to the 7th, then the 10th and 11th. The
  // finish shown follows the typed duration although nothing is committed yet.
  EXPECT_EQ(finish->GetValue().GetDay(), 11);
  EXPECT_EQ(commandCount(), 0u);

  select({"A100"});
  // The percent field serves several kinds of percentage, so a key on this column must also switch
  // the kind to Physical for the 4 to land in the right value.
  typeOnCell(std::make_shared<schedule::PhysicalPercentCompleteColumn>(), '4');
  EXPECT_EQ(choice(EditActivity::PercentKind)->GetStringSelection(), "Physical");
  EXPECT_TRUE(field(EditActivity::PercentCompleteField)->IsEnabled());
  EXPECT_EQ(text(EditActivity::PercentCompleteField), "4");

  select({"A100"});
  const std::string before = text(EditActivity::OriginalDurationField);
  // A key on a total float cell must leave the pane alone: the duration keeps its text and Enter
  // stays disabled. Selecting A100 again just before has dropped the 7 and the 4 typed earlier.
  typeOnCell(std::make_shared<schedule::TotalFloatColumn>(), '9');
  EXPECT_EQ(text(EditActivity::OriginalDurationField), before);
  EXPECT_FALSE(control<wxButton>(EditActivity::EnterButton)->IsThisEnabled());

  // Without a key event the call only focuses the field and selects its whole text: "A100" has
  // four characters, so the selection runs from 0 to 4.
  view->focusActivityEditorField(std::make_shared<schedule::IdColumn>(), nullptr);
  long from = -1;
  long to = -1;
  field(EditActivity::IdField)->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  EXPECT_EQ(wxWindow::FindFocus(), field(EditActivity::IdField));
}

TEST_F(EditActivityKeysTest, TheViewsShortcutsWorkFromAField) {
  // A110 drawn a week late: Schedule Now puts it back after A100.
  open([](schedule::ProjectManager& project) {
    schedule::Activity* a110 = project.getActiveActivityManager()->findActivityById("A110");
    a110->setCurrentStart(day(17));
    a110->setCurrentFinish(day(22));
  });
  // With automatic scheduling on, A110 could move back before F9 is pressed, and the key would
  // prove nothing. The assertion below confirms that it still stands on the 17th.
  view->getMenuHandlers().get<orvanto::ScheduleMenu>().setAutoScheduling(false);
  select({"A100"});
  ASSERT_EQ(activity("A110").getCurrentStart(), day(17));
  field(EditActivity::DescriptionField)->SetFocus();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == field(EditActivity::DescriptionField); }));
  wxUIActionSimulator keys;
  keys.Char(WXK_F9);
  EXPECT_TRUE(wxtest::pumpUntil([&] { return activity("A110").getCurrentStart() == day(10); }));
}

}  // namespace
