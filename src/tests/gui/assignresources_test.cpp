// The Resources pane in a real project window over tasks A to D (five days
// each, the project in days). The library holds Crew, Crane and Welder; A has
// the crane on Base 2 (prorated) and the crew on Total 12.4 (at the end), B
// the crew on Total 12 (at the start). Row controls are worked as the planner
// works them: a value typed into a field sends its text event, a radio click
// or a choice its own.

#include "dialogs/assignresources.h"
#include "activitycommands.h"
#include "addassignmentanswer.h"
#include "commandmessages.h"
#include "controls/fixedfieldctrl.h"
#include "dialogs/dialogseam.h"
#include "dialogs/fieldlistctrl.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "messageanswer.h"
#include "pagecontrols.h"
#include "resourcecommands.h"
#include "resourcelibrary.h"
#include "taskswindowtest.h"
#include "view/dockpanes.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orvanto::AssignResources;
using orvanto::FixedFieldCtrl;
using schedule::Resource;
using schedule::ResourceAssignment;

// The name under which the history lists a change of assignments, whether Apply, a refresh or a
// test's own command submitted it.
const char* const kModify = "Modify resource assignments";

// A labor resource that differs from the others only by its name, which is how the tests find rows
// and assignments.
std::shared_ptr<Resource> resource(const char* name) {
  return std::make_shared<Resource>(name, Resource::Labor, "hours", schedule::BaseUnit::Days, 4.0, 8.0,
                                    schedule::currency_t(0), schedule::currency_t(0));
}

// The fixture keeps three views of the same edit apart: rows() reads what the pane's controls
// show, stored() and everyAssignment() read what the library holds, and done() reads which
// commands entered the history. A pending edit shows in the first only; applying it brings the
// other two along.
class ResourcesPaneTest : public TasksWindowTest {
 protected:
  // Fills the library, brings up the pane and puts the focus on A. Tests call it first, since pane
  // is null until then.
  void open() {
    openTasks("resources.ovx", [](schedule::ProjectManager& project, schedule::ActivityManager& schedule) {
      project.setBaseUnit(schedule::BaseUnit::Days);
      schedule::ResourceLibrary& library = schedule.getResourceLibrary();
      const auto crew = resource("Crew");
      const auto crane = resource("Crane");
      for (const auto& made : {crew, crane, resource("Welder")}) ASSERT_TRUE(library.addResource(made));
      schedule::Activity* a = schedule.findActivityById("A");
      schedule::Activity* b = schedule.findActivityById("B");
      ASSERT_TRUE(library.addAssignment(
          ResourceAssignment(a, crane, ResourceAssignment::Base, 2, ResourceAssignment::Prorated)));
      // 12.4 is not a whole number on purpose: the field shows 12, so a test can tell a value
      // stored exactly from one read back from the display.
      ASSERT_TRUE(
          library.addAssignment(ResourceAssignment(a, crew, ResourceAssignment::Total, 12.4, ResourceAssignment::End)));
      ASSERT_TRUE(
          library.addAssignment(ResourceAssignment(b, crew, ResourceAssignment::Total, 12, ResourceAssignment::Start)));
    });
    // A failed ASSERT in the lambda ends only the lambda; without this check the test would go on
    // with a plan that is half filled.
    if (HasFatalFailure()) return;
    // The menu command is sent only when the pane is hidden, so the fixture does not depend on the
    // layout the window opens with.
    if (!view->isDockPaneShown(orvanto::dockpane::ResourceAssignments)) {
      ASSERT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), orvanto::command::ViewResourceAssignments));
    }
    pane = view->windows().resourcesPane;
    ASSERT_NE(pane, nullptr);
    select({"A"});
    wxtest::pumpPending();
  }

  orvanto::FieldListCtrl& grid() const { return *pane->getGrid(); }
  // Finds a row by the resource name it shows, because applying changes can alter the order of the
  // rows. A name that is not there fails the test, and the first row's id is returned so that the
  // caller has something to go on with.
  std::string rowOf(const std::string& name) const {
    for (std::size_t index = 0; index < grid().getRowCount(); ++index) {
      const std::string id = grid().getRowIdAt(index);
      auto* label = dynamic_cast<wxStaticText*>(grid().getRow(id).getControl("Resource"));
      if (label && label->GetLabel().utf8_string() == name) return id;
    }
    ADD_FAILURE() << "no row of " << name;
    return grid().getRowIdAt(0);
  }
  // The column is "Total" or "Daily". Look the field up again after anything that makes the rows
  // anew, since the reference belongs to the old row.
  FixedFieldCtrl& field(const std::string& name, const char* column) const {
    return *dynamic_cast<FixedFieldCtrl*>(grid().getRow(rowOf(name)).getControl(column));
  }
  wxChoice& accrual(const std::string& name) const {
    return *dynamic_cast<wxChoice*>(grid().getRow(rowOf(name)).getControl("Accrue At"));
  }
  // "name|total|daily|locked|accrual" top to bottom; locked "T" or "D".
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (std::size_t index = 0; index < grid().getRowCount(); ++index) {
      const std::string id = grid().getRowIdAt(index);
      auto* label = dynamic_cast<wxStaticText*>(grid().getRow(id).getControl("Resource"));
      auto* total = dynamic_cast<FixedFieldCtrl*>(grid().getRow(id).getControl("Total"));
      auto* daily = dynamic_cast<FixedFieldCtrl*>(grid().getRow(id).getControl("Daily"));
      auto* accrue = dynamic_cast<wxChoice*>(grid().getRow(id).getControl("Accrue At"));
      // A row that lacks a control gives a list of one message in place of the rows, so the
      // comparison fails and names the row.
      if (!label || !total || !daily || !accrue) return {"incomplete row " + id};
      // Both lock flags are written out, so a row with both members fixed would read "TD" and one
      // with neither would leave the place empty; either fails the comparison.
      shown.push_back((label->GetLabel() + "|" + total->getTextCtrl()->GetValue() + "|" +
                       daily->getTextCtrl()->GetValue() + "|" + (total->isFixed() ? "T" : "") +
                       (daily->isFixed() ? "D" : "") + "|" + accrue->GetStringSelection())
                          .utf8_string());
    }
    return shown;
  }
  // ChangeValue is silent, so the one event fired here stands for the planner's typing. SetValue
  // would send an event itself and the pane would hear of the text twice.
  static void type(FixedFieldCtrl& member, const char* text) {
    member.getTextCtrl()->ChangeValue(text);
    wxtest::fire(*member.getTextCtrl(), wxEVT_TEXT);
  }
  // Setting a radio button from code sends no event, so the click's event is fired by hand; the
  // pane moves the lock in answer to it.
  static void lock(FixedFieldCtrl& member) {
    member.getRadioButton()->SetValue(true);
    wxtest::fire(*member.getRadioButton(), wxEVT_RADIOBUTTON);
  }
  // Items 0 and 1 are stored as accruals 0 (Start) and 1 (End). SetSelection sends no event, hence
  // the one fired after it.
  void accrue(const std::string& name, int item) const {
    accrual(name).SetSelection(item);
    wxtest::fire(accrual(name), wxEVT_CHOICE);
  }
  // Pumps after the click so that work the pane has put off until the event loop is done before
  // the test looks.
  void press(wxWindowID button) {
    pagetest::click(*pane->getButton(button));
    wxtest::pumpPending();
  }
  // The activity's assignment of the resource as stored: "fixed allocation accrual".
  std::string stored(const char* id, const char* name) const {
    const schedule::ResourceLibrary& library = plan().getResourceLibrary();
    // A name the library does not know is looked up under the nil id, so there is no null pointer
    // to follow.
    const auto r = library.findResourceByName(name);
    const auto found = library.findAssignment(&activity(id), r ? r->getUuid() : schedule::nilUuid());
    if (found == library.endOfPairs()) return "none";
    char text[80];
    // Seventeen significant digits tell any two doubles apart, so the text shows the exact value
    // stored. "0 12.4 1" reads as Total, 12.4, End.
    std::snprintf(text, sizeof text, "%d %.17g %d", static_cast<int>(found->getFixedType()), found->getAllocation(),
                  static_cast<int>(found->getAccrueAt()));
    return text;
  }
  // Every assignment of the library, sorted: "ID resource fixed allocation accrual".
  std::set<std::string> everyAssignment() const {
    // A set, so that two states of the library compare equal whatever order it holds its
    // assignments in.
    std::set<std::string> all;
    for (const ResourceAssignment& a : plan().getResourceLibrary()) {
      char text[120];
      std::snprintf(text, sizeof text, "%s %s %d %.17g %d", a.getActivity()->getId().c_str(),
                    a.getResource()->getName().c_str(), static_cast<int>(a.getFixedType()), a.getAllocation(),
                    static_cast<int>(a.getAccrueAt()));
      all.insert(text);
    }
    return all;
  }
  std::vector<std::string> done() const { return guitest::doneCommands(*document); }
  bool enabled(wxWindowID button) const { return pane->getButton(button)->IsEnabled(); }

  // Not owned: it is the pane of the project window, taken from the view in open().
  AssignResources* pane = nullptr;
};

TEST_F(ResourcesPaneTest, RowsShowTheFocusedActivitysAssignments) {
  open();
  // The crane's 2 a day over five days make the total of 10. The crew's 12.4 shows as 12, and its
  // 2.48 a day as 2.
  EXPECT_EQ(rows(), (std::vector<std::string>{"Crane|10|2|D|Prorated", "Crew|12|2|T|End"}));
  FixedFieldCtrl& total = field("Crane", "Total");
  // Only the fixed member of a row can be typed into; the other is read-only and grey because it
  // is worked out from the first.
  EXPECT_FALSE(total.getTextCtrl()->IsEditable());
  EXPECT_EQ(total.getTextCtrl()->GetBackgroundColour(), wxColour(240, 240, 240));
  EXPECT_TRUE(field("Crane", "Daily").getTextCtrl()->IsEditable());
  EXPECT_FALSE(pane->isModified());

  select({"B"});
  EXPECT_EQ(rows(), std::vector<std::string>{"Crew|12|2|T|Start"});
}

TEST_F(ResourcesPaneTest, TheOtherMemberFollowsWhatIsTypedAndApplyStoresTheTypedNumber) {
  open();
  // The cases build on each other. Over five days 12 gives 2.4, shown as 2, while 3 gives 0.6 with
  // its fraction shown; "-" is no number, so the follower keeps 0.6; and the crane's 12 a day
  // makes 60.
  const struct {
    const char* resource;
    const char* column;
    const char* typed;
    const char* follower;
    const char* followerShows;
  } cases[] = {{"Crew", "Total", "12", "Daily", "2"},
               {"Crew", "Total", "3", "Daily", "0.6"},
               {"Crew", "Total", "-", "Daily", "0.6"},
               {"Crane", "Daily", "12", "Total", "60"}};
  for (const auto& c : cases) {
    type(field(c.resource, c.column), c.typed);
    EXPECT_EQ(field(c.resource, c.follower).getTextCtrl()->GetValue(), c.followerShows) << c.typed;
  }
  EXPECT_TRUE(pane->isModified());
  EXPECT_TRUE(enabled(AssignResources::kApplyId));

  // "-" reads as no number: Apply says so and keeps the edits.
  wxString told;
  wxString title;
  wxTEST_DIALOG(press(AssignResources::kApplyId), MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(title, "Error Applying Resource Assignments");
  // The crane's edit was fine, yet it is not stored either: one field that does not read holds
  // back the whole Apply.
  EXPECT_TRUE(done().empty());
  EXPECT_TRUE(pane->isModified());

  type(field("Crew", "Total"), "12");
  press(AssignResources::kApplyId);
  // Two rows changed, but they enter the history as one command, so a single undo takes both back.
  EXPECT_EQ(done(), std::vector<std::string>{kModify});
  // The crew now holds 12 and not 12.4, though the field showed 12 before as well: what counts is
  // that the number was typed.
  EXPECT_EQ(stored("A", "Crew"), "0 12 1");
  EXPECT_EQ(stored("A", "Crane"), "1 12 2");
  EXPECT_FALSE(pane->isModified());
  EXPECT_FALSE(enabled(AssignResources::kApplyId));
  // Both changed: the library holds them anew, in its own order.
  const std::vector<std::string> shown = rows();
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()),
            (std::set<std::string>{"Crane|60|12|D|Prorated", "Crew|12|2|T|End"}));
}

TEST_F(ResourcesPaneTest, UntypedValuesAreStoredExactly) {
  open();
  // Only the accrual changed: 12.4 stays 12.4, though the field shows 12.
  accrue("Crew", 0);
  // The lock moved without typing: Total 12 over 5 days is 2.4 a day, not the 2 shown.
  select({"B"});
  // Selecting B has already submitted A's accrual change as a command of its own, which is why two
  // commands are expected at the end.
  lock(field("Crew", "Daily"));
  EXPECT_EQ(rows(), std::vector<std::string>{"Crew|12|2|D|Start"});
  press(AssignResources::kApplyId);
  EXPECT_EQ(stored("A", "Crew"), "0 12.4 0");
  // The double nearest to 2.4 lies just below it and prints like this with seventeen digits. A 2
  // here would mean that the pane had stored the rounded display.
  EXPECT_EQ(stored("B", "Crew"), "1 2.3999999999999999 0");
  EXPECT_EQ(done(), (std::vector<std::string>{kModify, kModify}));
}

TEST_F(ResourcesPaneTest, AFieldEditsItsOwnRowWhicheverRowIsSelected) {
  open();
  grid().selectRow(rowOf("Crane"));
  // Reached with Tab: no press selected the crew's row.
  type(field("Crew", "Total"), "20");
  // 20 over five days is 4 a day, and it lands in the crew's row, while the selected crane keeps
  // its total of 10.
  EXPECT_EQ(field("Crew", "Daily").getTextCtrl()->GetValue(), "4");
  EXPECT_EQ(field("Crane", "Total").getTextCtrl()->GetValue(), "10");
  press(AssignResources::kApplyId);
  EXPECT_EQ(stored("A", "Crew"), "0 20 1");
  EXPECT_EQ(stored("A", "Crane"), "1 2 2");
}

TEST_F(ResourcesPaneTest, ARefreshSubmitsThePendingEditsThenShowsTheNewFocus) {
  open();
  type(field("Crew", "Total"), "7");
  select({"B"});
  // Moving the focus is enough to store the edit; Apply was not pressed. It goes to A, where it
  // was typed, although B is the focus by now.
  EXPECT_EQ(done(), std::vector<std::string>{kModify});
  EXPECT_EQ(stored("A", "Crew"), "0 7 1");
  EXPECT_EQ(rows(), std::vector<std::string>{"Crew|12|2|T|Start"});
  EXPECT_FALSE(pane->isModified());
}

TEST_F(ResourcesPaneTest, ButtonsFollowTheSelectionAndTheEdits) {
  open();
  // One digit for each button, 1 when enabled, in the order Library, Add, Delete, Apply, Cancel.
  const auto states = [&] {
    std::string text;
    for (wxWindowID id : {AssignResources::kLibraryId, AssignResources::kAddId, AssignResources::kDeleteId,
                          AssignResources::kApplyId, AssignResources::kCancelId}) {
      text += enabled(id) ? "1" : "0";
    }
    return text;
  };
  EXPECT_EQ(states(), "11100");
  // An edit turns on Apply and Cancel, the last two digits, and leaves the first three alone.
  accrue("Crane", 1);
  EXPECT_EQ(states(), "11111");
  press(AssignResources::kCancelId);
  EXPECT_EQ(states(), "11100");
  // Cancel puts back the accrual shown before the edit, and nothing enters the history.
  EXPECT_EQ(rows().front(), "Crane|10|2|D|Prorated");
  EXPECT_TRUE(done().empty());

  // With two activities selected only Library stays enabled, since an assignment is added to or
  // deleted from a single one. The rows are still those of A, the focus; B would give just one.
  select({"A", "B"});
  EXPECT_EQ(states(), "10000");
  EXPECT_EQ(rows().size(), 2u) << "the focused activity's rows";
  select({});
  EXPECT_EQ(states(), "10000");
  EXPECT_TRUE(rows().empty());
}

TEST_F(ResourcesPaneTest, UndoWithPendingEditsDropsThemAndKeepsTheHistoryInStep) {
  open();
  const std::set<std::string> before = everyAssignment();
  accrue("Crane", 1);
  press(AssignResources::kApplyId);
  type(field("Crew", "Total"), "7");
  press(AssignResources::kApplyId);
  ASSERT_EQ(done(), (std::vector<std::string>{kModify, kModify}));

  // Left pending over a history of two commands, the crane's accrual and then the crew's total.
  // Submitting this edit during the undo would put a new command on the history and cut off what
  // can be redone.
  type(field("Crane", "Daily"), "5");
  // Made before the undo so that the message it logs is caught.
  LogCapture log;
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  wxtest::pumpPending();
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Pending resource assignment changes dropped by undo or redo"));
  EXPECT_EQ(done(), std::vector<std::string>{kModify});
  // The accrual of 1 comes from the first command, which still stands. The allocation is 2, so the
  // pending 5 did not reach the library.
  EXPECT_EQ(stored("A", "Crane"), "1 2 1");
  EXPECT_FALSE(pane->isModified());

  // The same again for redo, which can succeed only if the undo before it left the undone command
  // in place.
  type(field("Crane", "Daily"), "5");
  ASSERT_TRUE(document->GetCommandProcessor()->Redo());
  wxtest::pumpPending();
  EXPECT_EQ(done(), (std::vector<std::string>{kModify, kModify}));
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  wxtest::pumpPending();
  EXPECT_TRUE(done().empty());
  // Two undos lead back to the exact start, so no dropped edit has left a trace in the library.
  EXPECT_EQ(everyAssignment(), before);
}

TEST_F(ResourcesPaneTest, DeletingTheFocusedActivityWithPendingEditsLeavesNoAssignmentOnIt) {
  open();
  type(field("Crew", "Total"), "9");
  LogCapture log;
  const std::vector<const schedule::Activity*> doomed{&activity("A")};
  // Takes the command's messages and shows none, so the test does not have to answer a message
  // box.
  struct Unshown : editing::CommandMessages {
    void show(const editing::CommandMessage&) override {}
  } messages;
  ASSERT_TRUE(document->submit(std::make_unique<editing::ActivityDeleteCommand>(doomed, &messages)));
  wxtest::pumpPending();
  // The pending edit belonged to the deleted activity. Had the pane submitted it on the refresh, a
  // second command would stand here and the library would hold an assignment to an activity that
  // is gone.
  ASSERT_EQ(done().size(), 1u) << "nothing submitted after the delete";
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "is gone"));
  // Compares the activities by address, without reading through the pointers. It comes before
  // everyAssignment(), which follows each assignment's activity to get its id.
  std::set<const schedule::Activity*> alive(plan().activitiesBegin(), plan().activitiesEnd());
  for (const ResourceAssignment& a : plan().getResourceLibrary()) EXPECT_EQ(alive.count(a.getActivity()), 1u);
  EXPECT_EQ(everyAssignment(), std::set<std::string>{"B Crew 0 12 0"});
  EXPECT_FALSE(pane->isModified());
}

TEST_F(ResourcesPaneTest, AddAndDeleteRowsRefusingDuplicates) {
  open();
  // Gives the steps to run inside the open dialog: select the resource by name, then type the
  // allocation with its event. Name and allocation are captured by value because the steps run
  // after pick has returned.
  const auto pick = [](const std::string& name, const char* allocation) {
    return [name, allocation](orvanto::AddResourceAssignmentDialog& dialog) {
      AddAssignmentAnswer::select(dialog, name);
      dialog.getAllocationCtrl()->ChangeValue(allocation);
      wxtest::fire(*dialog.getAllocationCtrl(), wxEVT_TEXT);
    };
  };
  wxString told;
  wxString title;
  // Two dialogs are expected in this order: the add dialog, answered with OK, then the message
  // that refuses the duplicate.
  wxTEST_DIALOG(press(AssignResources::kAddId), AddAssignmentAnswer(pick("Crew", "1"), wxID_OK),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(title, "Duplicate resource assignment");
  EXPECT_EQ(told,
            "You are attempting to add an assignment which already exists between the selected activity and "
            "resource");

  // Deleted but not applied: the library still holds it.
  grid().selectRow(rowOf("Crane"));
  press(AssignResources::kDeleteId);
  EXPECT_EQ(rows(), std::vector<std::string>{"Crew|12|2|T|End"});
  // Cleared so that the title left from the refusal before cannot pass for this one.
  title.clear();
  wxTEST_DIALOG(press(AssignResources::kAddId), AddAssignmentAnswer(pick("Crane", "1"), wxID_OK),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(title, "Duplicate resource assignment");

  // Only the allocation was typed, so the row takes the dialog's defaults, Total and Prorated; 3
  // over five days shows as 0.6 a day. The row is in the pane but not yet in the library.
  wxTEST_DIALOG(press(AssignResources::kAddId), AddAssignmentAnswer(pick("Welder", "3"), wxID_OK));
  EXPECT_EQ(rows(), (std::vector<std::string>{"Crew|12|2|T|End", "Welder|3|0.6|T|Prorated"}));
  title.clear();
  // This time the duplicate is a row that has not been applied, so the check has to cover the
  // pane's own rows as well as the library.
  wxTEST_DIALOG(press(AssignResources::kAddId), AddAssignmentAnswer(pick("Welder", "4"), wxID_OK),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(title, "Duplicate resource assignment");
  // A cancelled dialog leads to no duplicate message, though Welder is already there, and adds no
  // row.
  wxTEST_DIALOG(press(AssignResources::kAddId), AddAssignmentAnswer(pick("Welder", "4"), wxID_CANCEL));
  EXPECT_EQ(rows().size(), 2u);

  type(field("Welder", "Total"), "5");
  press(AssignResources::kApplyId);
  // The deleted crane and the added welder go in as one command, and the welder is stored with the
  // 5 typed after it was added.
  EXPECT_EQ(done(), std::vector<std::string>{kModify});
  EXPECT_EQ(stored("A", "Crane"), "none");
  EXPECT_EQ(stored("A", "Welder"), "0 5 2");
}

TEST_F(ResourcesPaneTest, AnAddedRowDeletedBeforeApplyingLeavesNothingToSubmit) {
  open();
  wxTEST_DIALOG(press(AssignResources::kAddId),
                AddAssignmentAnswer(
                    [](orvanto::AddResourceAssignmentDialog& dialog) { AddAssignmentAnswer::select(dialog, "Welder"); },
                    wxID_OK));
  // Delete acts on the selected row, so the new row is selected first.
  grid().selectRow(rowOf("Welder"));
  press(AssignResources::kDeleteId);
  EXPECT_FALSE(pane->isModified());
  // Changing the focus submits whatever is pending, so an empty history after it shows that the
  // add and the delete cancelled out.
  select({"B"});
  EXPECT_TRUE(done().empty());
  EXPECT_EQ(stored("A", "Welder"), "none");
}

TEST_F(ResourcesPaneTest, RowsAreMadeAnewOnlyWhenTheFocusOrItsAssignmentsChange) {
  open();
  // The counter tells whether rows were made anew even when the new ones would look the same; the
  // field's address, kept next, shows that the control itself survived.
  const std::uint64_t made = pane->getRebuildCount();
  FixedFieldCtrl* before = &field("Crew", "Total");
  select({"A"});
  // C joins the selection, but the focus stays on A, so the rows have no reason to change.
  select({"A", "C"});
  EXPECT_EQ(pane->getRebuildCount(), made);
  EXPECT_EQ(&field("Crew", "Total"), before);

  // Another activity's assignments change: A's rows stay.
  const schedule::ResourceLibrary& library = plan().getResourceLibrary();
  const ResourceAssignment onB = *library.findAssignment(&activity("B"), library.findResourceByName("Crew")->getUuid());
  // The same assignment with an allocation of 30. The command's last list takes pairs of the old
  // and the new assignment.
  const ResourceAssignment changedB(onB.getActivity(), onB.getResource(), onB.getFixedType(), 30, onB.getAccrueAt());
  ASSERT_TRUE(document->submit(std::make_unique<editing::ResourceAssignmentsManipCommand>(
      std::vector<ResourceAssignment>{}, std::vector<ResourceAssignment>{},
      std::vector<editing::ResourceAssignmentsManipCommand::Change>{{onB, changedB}})));
  EXPECT_EQ(pane->getRebuildCount(), made);

  const ResourceAssignment onA = *library.findAssignment(&activity("A"), library.findResourceByName("Crew")->getUuid());
  const ResourceAssignment changedA(onA.getActivity(), onA.getResource(), onA.getFixedType(), 30, onA.getAccrueAt());
  ASSERT_TRUE(document->submit(std::make_unique<editing::ResourceAssignmentsManipCommand>(
      std::vector<ResourceAssignment>{}, std::vector<ResourceAssignment>{},
      std::vector<editing::ResourceAssignmentsManipCommand::Change>{{onA, changedA}})));
  // Exactly one more, and without pumping: the rows are remade while the command is submitted, and
  // not twice for one change.
  EXPECT_EQ(pane->getRebuildCount(), made + 1);
  const std::vector<std::string> shown = rows();
  // The crew's 30 over five days shows as 6 a day.
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()),
            (std::set<std::string>{"Crane|10|2|D|Prorated", "Crew|30|6|T|End"}));
}

// Another command's update reaches the pane while that command runs: the
// pending edits follow it into the history instead of entering inside it.
TEST_F(ResourcesPaneTest, EditsPendingDuringAnotherCommandFollowItOnceItIsDone) {
  open();
  type(field("Crew", "Total"), "8");
  const schedule::ResourceLibrary& library = plan().getResourceLibrary();
  const ResourceAssignment onB = *library.findAssignment(&activity("B"), library.findResourceByName("Crew")->getUuid());
  const ResourceAssignment changedB(onB.getActivity(), onB.getResource(), onB.getFixedType(), 30, onB.getAccrueAt());
  ASSERT_TRUE(document->submit(std::make_unique<editing::ResourceAssignmentsManipCommand>(
      std::vector<ResourceAssignment>{}, std::vector<ResourceAssignment>{},
      std::vector<editing::ResourceAssignmentsManipCommand::Change>{{onB, changedB}})));
  // Only the command on B is in the history yet, because the pane leaves its own edit for the
  // event loop.
  EXPECT_EQ(done(), std::vector<std::string>{kModify}) << "nothing entered inside the running command";
  // Pumping lets the pane submit the crew's 8, which now follows as a separate command.
  wxtest::pumpPending();
  EXPECT_EQ(done(), (std::vector<std::string>{kModify, kModify}));
  EXPECT_EQ(stored("A", "Crew"), "0 8 1");
  EXPECT_EQ(stored("B", "Crew"), "0 30 0");

  // Each undo takes back its own command.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  wxtest::pumpPending();
  // The undo takes back the pane's edit, the later of the two, and restores 12.4 exactly; B keeps
  // its 30 from the command before.
  EXPECT_EQ(stored("A", "Crew"), "0 12.4 1");
  EXPECT_EQ(stored("B", "Crew"), "0 30 0");
}

// Takes the place of the real resource library dialog: it notes the caption and the parent's
// window name and returns at once, so no modal loop has to be ended.
class LibrarySeam : public orvanto::DialogSeam {
 public:
  explicit LibrarySeam(std::vector<std::string>& shown) : shown_(shown) {}
  bool isAvailable(orvanto::DialogKind) const override { return true; }
  int showResourceLibrary(const orvanto::DialogPlacement& placement, wxView&) override {
    shown_.push_back(placement.caption.utf8_string() +
                     (placement.parent ? " over " + placement.parent->GetName().utf8_string() : ""));
    return wxID_OK;
  }

 private:
  // Refers to the test's own list, which has to outlive the seam; the test declares the list first
  // for that reason.
  std::vector<std::string>& shown_;
};

TEST_F(ResourcesPaneTest, LibraryOpensTheResourceLibraryOverThePane) {
  open();
  std::vector<std::string> shown;
  orvanto::ScopedDialogSeam seam(std::make_unique<LibrarySeam>(shown));
  // Library does not depend on a selection, so it is pressed with nothing selected.
  select({});
  ASSERT_TRUE(enabled(AssignResources::kLibraryId));
  press(AssignResources::kLibraryId);
  // "panel" is the name wxWidgets gives a wxPanel by default, so this tells that the dialog's
  // parent is a panel and not the frame.
  EXPECT_EQ(shown, std::vector<std::string>{"Resource Library over panel"});
}

}  // namespace
