// The predecessor and successor panes of a real project view, worked through
// their grids, buttons and the multiple relate dialog as a planner would.
//
// Days are the project's base unit; "5 Day" (Monday to Friday) is the default
// calendar from Monday 2024-01-01; tasks A, B and C of five days and a Start
// Flag S, nothing related.

#include "dialogs/predsuccpanel.h"
#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "dialogs/dialogseam.h"
#include "dialogs/multirelatedialog.h"
#include "dialogs/predsucchost.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "relationship.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/docmdi.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using editing::ProjectViewUpdateHints;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// Answers the multiple relate dialog by working its controls with `answer`,
// which returns the dialog's result.
class MultiRelateAnswerSeam : public DialogSeam {
 public:
  explicit MultiRelateAnswerSeam(std::function<int(MultiRelateDlg&)> answer) : answer_(std::move(answer)) {}

  // Goes through showMultiRelateDialog with the test's function as last argument, so the function
  // gets a MultiRelateDlg whose controls it can work, and the number it returns stands for the
  // button pressed.
  int showMultiRelate(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer) override {
    return showMultiRelateDialog(placement, view, answer, answer_);
  }

 private:
  std::function<int(MultiRelateDlg&)> answer_;
};

// Answers Lag To's date question with 2024-01-`day`.
class LagDateSeam : public DialogSeam {
 public:
  explicit LagDateSeam(int day) : day_(day) {}

  int showFindCalendar(const DialogPlacement& placement, FindCalendarAnswer& answer) override {
    // Caption and prompt are kept as one string, such as "Lag To... / Lag successor until", so one
    // comparison checks both. An empty list shows that the question was not asked.
    captions.push_back(placement.caption + " / " + answer.prompt);
    answer.date = scheduletest::at(2024, 1, day_);
    return wxID_OK;
  }

  std::vector<wxString> captions;

 private:
  int day_;
};

// Opens a small project from a file in a RecordingView, so an edit in a pane runs through the
// document's command processor and comes back as a view update. Apart from the folder and the
// document manager, the members are plain pointers to windows and documents the fixture does not
// own; they are good until TearDown closes everything.
class PredSuccPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    auto project = projectfiletest::smallProject();
    project->setBaseUnit(BaseUnit::Days);
    schedule::ActivityManager& plan = *project->getActiveActivityManager();
    plan.setDefaultCalendar(plan.getCalendarByName("5 Day"));
    plan.setProjectStart(scheduletest::at(2024, 1, 1));
    project->getActiveStorepoint()->dataDate = scheduletest::at(2024, 1, 1);
    for (const char* id : {"A", "B", "C"}) {
      Activity task(id, BaseUnit::Days);
      task.setOriginalDuration({5, BaseUnit::Days});
      task.setDurationAtCompletion({5, BaseUnit::Days});
      task.setDescription(std::string("Task ") + id);
      ASSERT_NE(plan.addActivity(task), nullptr);
    }
    Activity flag("S", BaseUnit::Days);
    flag.setType(Activity::StartFlag);
    ASSERT_NE(plan.addActivity(flag), nullptr);
    const auto path = folder / "panes.ovx";
    // The project built above only serves to write this file. The tests work on the copy the
    // document manager reads back from it, so a pointer into the first project must not be kept
    // for them.
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    wxDocument* opened = manager->CreateDocument(path.string(), wxDOC_SILENT);
    ASSERT_NE(opened, nullptr);
    document = dynamic_cast<ProjectDocument*>(opened);
    view = dynamic_cast<guitest::RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    pred = view->windows().predecessors;
    succ = view->windows().successors;
    ASSERT_NE(pred, nullptr);
    ASSERT_NE(succ, nullptr);
    // Cells are edited only in a pane on show.
    view->toggleDockPane("pred");
    // These calls flip the panes rather than show them, so SetUp relies on both being hidden when
    // the view opens.
    view->toggleDockPane("succ");
    wxtest::pumpPending();
  }

  void TearDown() override {
    // Documents and frame are closed while their manager still exists. The scratch folder is a
    // member and outlives both, so the open file's folder is there until the end.
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Looked up afresh at each call from the opened document. Changes made through it bypass the
  // command processor, which is how tests prepare a plan and still find a history of 0.
  schedule::ActivityManager& plan() { return *editing::activeScheduleOrNull(document->getProjectManager()); }
  Activity* activity(const std::string& id) { return plan().findActivityById(id); }
  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }

  // Only these activities selected, as a click in the table leaves it.
  void select(std::initializer_list<const char*> ids) {
    selection().clear();
    for (const char* id : ids) selection().addActivity(activity(id));
    // The selection is changed directly, so this hint is what tells the view about it. The panes
    // have to catch up before a test reads their rows.
    view->postHint(ProjectViewUpdateHints::DefaultFlags, "test selection");
    wxtest::pumpPending();
  }

  // Counts the commands the processor holds. wxCommandProcessor keeps an undone command for Redo,
  // so Undo does not lower this number.
  std::size_t historySize() { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  std::string lastCommandLabel() {
    // There is no current command before the first one is submitted or once all are undone; the
    // cast then gives null and the label is empty.
    const auto* command = dynamic_cast<const ProjectCommand*>(document->GetCommandProcessor()->GetCurrentCommand());
    return command ? command->getCommand().getLabel() : std::string();
  }

  // Types `text` into the cell and presses Enter, which commits it.
  static void type(PredSuccPanel* pane, int row, int column, const wxString& text) {
    // Edits as a person does: put the cursor on the cell, open its editor, fill the editor's
    // control, close it. Closing makes the grid save the text and send its change event, which a
    // plain SetCellValue would not do. A failed assertion in here leaves only this function, and
    // the calling test runs on.
    PredSuccGrid* grid = pane->getGrid();
    grid->SetGridCursor(row, column);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlEnabled()) << "row " << row << " column " << column;
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    if (auto* text_ = dynamic_cast<wxTextCtrl*>(editor->GetControl())) {
      text_->SetValue(text);
    } else if (auto* choice = dynamic_cast<wxComboBox*>(editor->GetControl())) {
      // The choice editor of wxGrid works in a combo box, so this branch serves the type column.
      choice->SetValue(text);
    } else {
      ADD_FAILURE() << "no text in the editor of row " << row << " column " << column;
    }
    // GetCellEditor adds a reference for its caller, which is given back here; the grid keeps its
    // own, so the editor can still be closed below.
    editor->DecRef();
    grid->DisableCellEditControl();
    wxtest::pumpPending();
  }

  // The entry row is the last one. An empty, disabled pane has no rows and this gives -1, so it is
  // meant for enabled panes only.
  static int entryRow(PredSuccPanel* pane) { return pane->getGrid()->GetNumberRows() - 1; }
  static wxString cell(PredSuccPanel* pane, int row, int column) { return pane->getGrid()->GetCellValue(row, column); }

  // The lag of the only relationship between the two.
  std::optional<Relationship> link(const char* predecessor, const char* successor, std::int32_t type) {
    // Looks for one type only: after A to B changes from Finish to Start to another type, asking
    // for FS gives an empty result. Tests use that to show that a change replaced the old
    // relationship and did not add a second.
    return plan().findRelationship(activity(predecessor), activity(successor), type);
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
  PredSuccPanel* pred = nullptr;
  PredSuccPanel* succ = nullptr;
};

}  // namespace

TEST_F(PredSuccPanes, TypingAnIdInTheEntryRowRelatesAndTheNextTakesTheNextFreeType) {
  select({"B"});
  ASSERT_TRUE(pred->IsEnabled());
  ASSERT_EQ(pred->getGrid()->GetNumberRows(), 1) << "the entry row alone";
  type(pred, 0, editing::IdCell, "A");
  EXPECT_EQ(historySize(), 1u);
  EXPECT_EQ(lastCommandLabel(), "New Relationship(s)");
  // One row for the new relationship and a fresh entry row below it.
  ASSERT_EQ(pred->getGrid()->GetNumberRows(), 2);
  EXPECT_EQ(cell(pred, 0, editing::IdCell), "A");
  EXPECT_EQ(cell(pred, 0, editing::DescriptionCell), "Task A");
  EXPECT_EQ(cell(pred, 0, editing::LagCell), "0");
  EXPECT_EQ(cell(pred, 0, editing::TypeCell), "Finish to Start");
  // The grey hint over the columns from Description to Path Float.
  PredSuccGrid* grid = pred->getGrid();
  EXPECT_EQ(cell(pred, 1, editing::IdCell), "");
  EXPECT_EQ(cell(pred, 1, editing::DescriptionCell), "Enter ID to create new relationship");
  EXPECT_EQ(grid->GetCellTextColour(1, editing::DescriptionCell), wxColour(175, 175, 175));
  int rows = 0;
  int columns = 0;
  grid->GetCellSize(1, editing::DescriptionCell, &rows, &columns);
  // The hint is one cell merged over nine columns, which leaves the ID cell to its left free for
  // typing.
  EXPECT_EQ(columns, 9);
  EXPECT_TRUE(grid->IsReadOnly(1, editing::DescriptionCell));
  EXPECT_FALSE(grid->IsReadOnly(1, editing::IdCell));
  // Once a row stands for a relationship its ID is fixed, while the lag can still be edited. The
  // entry row is the other way round, with only its ID open.
  EXPECT_TRUE(grid->IsReadOnly(0, editing::IdCell));
  EXPECT_FALSE(grid->IsReadOnly(0, editing::LagCell));

  // The successor pane of A follows from the same update.
  select({"A"});
  ASSERT_EQ(succ->getGrid()->GetNumberRows(), 2);
  EXPECT_EQ(cell(succ, 0, editing::IdCell), "B");

  select({"B"});
  type(pred, entryRow(pred), editing::IdCell, "A");
  EXPECT_EQ(historySize(), 2u);
  ASSERT_EQ(pred->getGrid()->GetNumberRows(), 3);
  // The newer relationship comes out on top, so a row's index does not tell the order in which
  // rows were entered.
  EXPECT_EQ(cell(pred, 0, editing::TypeCell), "Start to Start") << "ties go by type";
  EXPECT_EQ(cell(pred, 1, editing::TypeCell), "Finish to Start");

  document->GetCommandProcessor()->Undo();
  wxtest::pumpPending();
  // Of three rows the undone relationship goes, which leaves Finish to Start and the entry row.
  EXPECT_EQ(pred->getGrid()->GetNumberRows(), 2) << "the pane follows the undo";
}

TEST_F(PredSuccPanes, AnIdThatCannotBeRelatedIsRefusedWithAnEmptiedCellAndNoCommand) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {{"B", "An activity can not relate to itself."},
                        {"ZZZ", "There are no activities with that ID."}};
  select({"B"});
  for (const Case& c : cases) {
    wxString told;
    wxString caption;
    // wxTEST_DIALOG answers the message box that type() brings up, which would otherwise wait for
    // a person, and fails the test if no box comes. MessageAnswer writes the text and the caption
    // into the two strings.
    wxTEST_DIALOG(type(pred, entryRow(pred), editing::IdCell, c.typed), MessageAnswer(told, wxID_OK, &caption));
    EXPECT_EQ(told, c.message);
    EXPECT_EQ(caption, "Invalid Value");
    EXPECT_EQ(cell(pred, entryRow(pred), editing::IdCell), "") << c.typed;
    EXPECT_EQ(historySize(), 0u) << c.typed;
  }
}

TEST_F(PredSuccPanes, NoneOrTwoSelectedLeaveBothPanesEmptyAndDisabled) {
  select({"A", "B"});
  for (PredSuccPanel* pane : {pred, succ}) {
    EXPECT_FALSE(pane->IsEnabled());
    // No rows at all, as against the single entry row of an enabled pane without relationships, so
    // nothing can be typed while it is unclear which activity is meant.
    EXPECT_EQ(pane->getGrid()->GetNumberRows(), 0) << "not even an entry row";
  }
  select({"B"});
  EXPECT_TRUE(pred->IsEnabled());
  EXPECT_TRUE(succ->IsEnabled());
  select({});
  for (PredSuccPanel* pane : {pred, succ}) {
    EXPECT_FALSE(pane->IsEnabled());
    EXPECT_EQ(pane->getGrid()->GetNumberRows(), 0);
  }
  // A flag has no successors.
  select({"S"});
  EXPECT_TRUE(pred->IsEnabled());
  EXPECT_FALSE(succ->IsEnabled());
  EXPECT_EQ(succ->getGrid()->GetNumberRows(), 0);
}

TEST_F(PredSuccPanes, AHammockPredecessorIsTurnedRoundOnlyWhenThePlannerSaysYes) {
  // Set straight in the plan, so that the history still stands at 0 when the cases begin.
  activity("C")->setType(Activity::Hammock);
  struct Case {
    int answer;
    std::size_t commands;
  };
  // No comes first because it must leave nothing behind: the history stays at 0, and the same
  // entry can then be made again with Yes, which brings it to 1.
  for (const Case& c : {Case{wxID_NO, 0u}, Case{wxID_YES, 1u}}) {
    select({"C"});
    wxString asked;
    wxString caption;
    wxTEST_DIALOG(type(succ, entryRow(succ), editing::IdCell, "A"), MessageAnswer(asked, c.answer, &caption));
    EXPECT_EQ(asked,
              "Activity C is a Hammock and cannot be the predecessor in a relationship.  Would you like to reverse "
              "the relationship?");
    EXPECT_EQ(caption, "Invalid Relationship");
    EXPECT_EQ(historySize(), c.commands);
  }
  // Typing A in C's successor pane asks for C to A. After Yes the plan holds A to C, so the row
  // turns up in C's predecessor pane and the successor pane keeps only its entry row.
  EXPECT_TRUE(link("A", "C", Relationship::FS)) << "the typed activity became the predecessor";
  EXPECT_FALSE(link("C", "A", Relationship::FS));
  select({"C"});
  EXPECT_EQ(succ->getGrid()->GetNumberRows(), 1);
  EXPECT_EQ(cell(pred, 0, editing::IdCell), "A");
}

TEST_F(PredSuccPanes, TheTypeChoiceOffersWhatTheActivityTypesAllowAndAChangeIsOneCommand) {
  // With a Finish Milestone as predecessor only the types that begin at its finish are left. The
  // first entry takes Finish to Start, the second Finish to Finish, and the third finds none free.
  activity("A")->setType(Activity::FinishMilestone);
  select({"B"});
  type(pred, entryRow(pred), editing::IdCell, "A");
  type(pred, entryRow(pred), editing::IdCell, "A");
  ASSERT_EQ(historySize(), 2u);
  ASSERT_EQ(pred->getRows().rows.size(), 2u);
  EXPECT_EQ(pred->getRows().rows[0].cells[editing::TypeCell], "Finish to Start");
  EXPECT_EQ(pred->getRows().rows[1].cells[editing::TypeCell], "Finish to Finish");
  wxString told;
  wxString caption;
  wxTEST_DIALOG(type(pred, entryRow(pred), editing::IdCell, "A"), MessageAnswer(told, wxID_OK, &caption));
  EXPECT_EQ(told, "All possible relationships between these two activities already exist.");
  EXPECT_EQ(caption, "Cannot create relationship");
  EXPECT_EQ(historySize(), 2u);

  // The type editor of a row offers its own type and the unused ones.
  select({"C"});
  type(pred, entryRow(pred), editing::IdCell, "B");
  ASSERT_EQ(pred->getRows().rows.size(), 1u);
  // Only one relationship exists between B and C and its own type stays on offer, so all four are
  // listed.
  EXPECT_EQ(pred->getRows().rows[0].typeChoices,
            (std::vector<std::string>{"Start to Start", "Start to Finish", "Finish to Start", "Finish to Finish"}));
  wxGridCellEditor* editor = pred->getGrid()->GetCellEditor(0, editing::TypeCell);
  EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
  editor->DecRef();
  // The entries made so far are already in the history, so the change is measured from here.
  const std::size_t before = historySize();
  type(pred, 0, editing::TypeCell, "Start to Finish");
  EXPECT_EQ(historySize(), before + 1);
  EXPECT_EQ(lastCommandLabel(), "Change Relationship");
  EXPECT_TRUE(link("B", "C", Relationship::SF));
  EXPECT_FALSE(link("B", "C", Relationship::FS));
  // The row found its relationship by the type it had: a second change finds it again.
  type(pred, 0, editing::TypeCell, "Finish to Finish");
  EXPECT_TRUE(link("B", "C", Relationship::FF));
  EXPECT_FALSE(link("B", "C", Relationship::SF));
}

TEST_F(PredSuccPanes, ALagKeepsTheUnitItIsStoredInAndAZeroLagTakesTheProjects) {
  Relationship hours(activity("A"), activity("B"));
  hours.setType(Relationship::FS);
  // The project counts in days, but this lag is stored in hours. The cell shows the bare count,
  // 16, and typing 17 has to give 17 hours and not 17 days.
  hours.setLag({16, BaseUnit::Hours});
  ASSERT_EQ(plan().addRelationship(hours, true), schedule::RelationshipStatus::RelationshipAdded);
  // A zero lag carries no meaningful unit.
  Relationship zero(activity("C"), activity("B"));
  zero.setType(Relationship::FS);
  zero.setLag({0, BaseUnit::Hours});
  ASSERT_EQ(plan().addRelationship(zero, true), schedule::RelationshipStatus::RelationshipAdded);
  select({"B"});
  ASSERT_EQ(pred->getRows().rows.size(), 2u);
  EXPECT_EQ(cell(pred, 0, editing::LagCell), "16");
  type(pred, 0, editing::LagCell, "17");
  EXPECT_EQ(link("A", "B", Relationship::FS)->getLag(), BaseSpan(17, BaseUnit::Hours));
  type(pred, 1, editing::LagCell, "3");
  // The stored zero was in hours, yet the 3 is taken as days, the project's base unit.
  EXPECT_EQ(link("C", "B", Relationship::FS)->getLag(), BaseSpan(3, BaseUnit::Days));
  EXPECT_EQ(historySize(), 2u);
  EXPECT_EQ(lastCommandLabel(), "Change Relationship");

  // Beyond 32 bits: the old count comes back and nothing is submitted.
  type(pred, 0, editing::LagCell, "99999999999");
  // 99999999999 is above 2147483647, the largest signed 32-bit count, so the cell goes back to the
  // 17 stored by the earlier edit and the history stays at 2.
  EXPECT_EQ(cell(pred, 0, editing::LagCell), "17");
  EXPECT_EQ(historySize(), 2u);
  EXPECT_EQ(link("A", "B", Relationship::FS)->getLag(), BaseSpan(17, BaseUnit::Hours));
  // Emptied: 0, shown as "0".
  type(pred, 1, editing::LagCell, "");
  // Only the count is compared, since the unit of a zero lag says nothing.
  EXPECT_EQ(link("C", "B", Relationship::FS)->getLag().count, 0);
  EXPECT_EQ(cell(pred, 1, editing::LagCell), "0");
}

TEST_F(PredSuccPanes, ALagChangeTheCommandRefusesShowsTheStoredLagAgain) {
  activity("C")->setType(Activity::StartMilestone);
  // As an imported file may hold it: a Start Milestone has no finish.
  Relationship forbidden(activity("C"), activity("B"));
  forbidden.setType(Relationship::FS);
  forbidden.setLag({2, BaseUnit::Days});
  // Passed with false where the other tests pass true. The plan takes the relationship here, while
  // the command further down refuses the same pair when its lag is changed.
  ASSERT_EQ(plan().addRelationship(forbidden, false), schedule::RelationshipStatus::RelationshipAdded);
  select({"B"});
  ASSERT_EQ(cell(pred, 0, editing::LagCell), "2");
  wxString told;
  wxString caption;
  wxTEST_DIALOG(type(pred, 0, editing::LagCell, "5"), MessageAnswer(told, wxID_OK, &caption));
  EXPECT_EQ(caption, "Cannot create relationship");
  EXPECT_EQ(historySize(), 0u) << "submit answered false";
  wxtest::pumpPending();
  // The grid had already taken the 5 when the command was refused, so the cell has to be filled
  // again from the plan, which still holds 2 days.
  EXPECT_EQ(cell(pred, 0, editing::LagCell), "2");
  EXPECT_EQ(link("C", "B", Relationship::FS)->getLag(), BaseSpan(2, BaseUnit::Days));
}

TEST_F(PredSuccPanes, DoubleClickingADescriptionGoesToTheOtherActivityInBothPanes) {
  select({"B"});
  type(pred, entryRow(pred), editing::IdCell, "A");
  type(succ, entryRow(succ), editing::IdCell, "C");
  // Typing the two relationships has recorded updates of its own. Clearing them makes sure that
  // the one found below comes from the double click.
  view->updates.clear();
  wxGridEvent click(pred->getGrid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, pred->getGrid(), 0,
                    editing::DescriptionCell);
  pred->getGrid()->ProcessWindowEvent(click);
  wxtest::pumpPending();
  EXPECT_EQ(selection().size(), 1u);
  EXPECT_EQ(selection().getFocusedActivity(), activity("A"));
  // The recording view writes an update as its flags in decimal, a blank and the description.
  // 0x5804 is 22532, so the text looked for begins with "22532 go to activity".
  const std::string goTo =
      std::to_string(ProjectViewUpdateHints::DefaultToSelection) + " go to activity from pred/succ";
  EXPECT_NE(std::find(view->updates.begin(), view->updates.end(), goTo), view->updates.end());
  EXPECT_EQ(ProjectViewUpdateHints::DefaultToSelection, 0x5804u);
  // A's panes: no predecessors, B as successor.
  EXPECT_EQ(pred->getGrid()->GetNumberRows(), 1);
  ASSERT_EQ(succ->getGrid()->GetNumberRows(), 2);
  EXPECT_EQ(cell(succ, 0, editing::IdCell), "B");
}

TEST_F(PredSuccPanes, RetainedLogicRowsAreGreyAndPurpleAndGoToLeavesAPurpleRowsIndent) {
  // B is finished before A, its predecessor, has started: the scheduler puts
  // A -> C in the place of A -> B and B -> C.
  for (const auto& [from, to] : {std::pair{"A", "B"}, std::pair{"B", "C"}}) {
    Relationship r(activity(from), activity(to));
    r.setType(Relationship::FS);
    ASSERT_EQ(plan().addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
  }
  activity("B")->setActualPeriod(schedule::Period(scheduletest::at(2024, 1, 2), scheduletest::at(2024, 1, 4)));
  // The data date, the 10th, lies after B's actual finish on the 4th, while A has no actual dates.
  document->getProjectManager().getActiveStorepoint()->dataDate = scheduletest::at(2024, 1, 10);
  // Relationships, actual dates and data date were set without commands, so the schedule has to be
  // run by this hint before the replaced rows can show.
  view->postHint(ProjectViewUpdateHints::ForceRescheduled, "test schedule");
  select({"C"});
  ASSERT_EQ(pred->getRows().rows.size(), 2u) << "retained logic made no replacement";
  PredSuccGrid* grid = pred->getGrid();
  EXPECT_EQ(cell(pred, 0, editing::IdCell), "B");
  // The two leading blanks are the indent of a replacement row and belong to the cell text, not to
  // the ID. Go to has to look for "A", not for "  A".
  EXPECT_EQ(cell(pred, 1, editing::IdCell), "  A");
  for (int column = 0; column < static_cast<int>(editing::PredSuccColumnCount); ++column) {
    EXPECT_EQ(grid->GetCellTextColour(0, column), wxColour(128, 128, 128)) << column;
    EXPECT_EQ(grid->GetCellTextColour(1, column), wxColour(168, 57, 255)) << column;
    EXPECT_TRUE(grid->IsReadOnly(1, column)) << column;
  }
  // The grey row is a relationship the plan really holds, so it can still be edited. The purple
  // one below it comes from the scheduler and is read-only in each column.
  EXPECT_FALSE(grid->IsReadOnly(0, editing::TypeCell));

  // Delete does nothing on a purple row; Go to reaches A.
  grid->SetGridCursor(1, editing::IdCell);
  pred->deleteRelationship();
  EXPECT_EQ(historySize(), 0u);
  // The button's event is sent straight to the pane, which acts on the row under the grid cursor,
  // here the purple one.
  wxCommandEvent goTo(wxEVT_BUTTON, 10008);
  pred->ProcessWindowEvent(goTo);
  wxtest::pumpPending();
  EXPECT_EQ(selection().getFocusedActivity(), activity("A"));
}

TEST_F(PredSuccPanes, LagToAsksForTheSuccessorsDateAndChangesTheCurrentRowsLag) {
  select({"B"});
  type(pred, entryRow(pred), editing::IdCell, "A");
  // The lag is worked out from scheduled dates, so B must have its start on the 8th before the
  // date question is answered.
  view->postHint(ProjectViewUpdateHints::ForceRescheduled, "test schedule");
  wxtest::pumpPending();
  ASSERT_EQ(link("A", "B", Relationship::FS)->getLag().count, 0);
  const std::size_t before = historySize();
  auto seam = std::make_unique<LagDateSeam>(10);
  // The seam is moved into the scoped object below, so this pointer may be used only inside that
  // block; the captions are checked there for that reason.
  LagDateSeam* asked = seam.get();
  {
    const ScopedDialogSeam scoped(std::move(seam));
    // On the entry row Lag to does nothing.
    pred->getGrid()->SetGridCursor(entryRow(pred), editing::IdCell);
    wxCommandEvent lagTo(wxEVT_BUTTON, 10002);
    pred->ProcessWindowEvent(lagTo);
    EXPECT_TRUE(asked->captions.empty());
    // The same event is sent again with only the cursor moved, which shows that the current row
    // decides whether the question is asked.
    pred->getGrid()->SetGridCursor(0, editing::IdCell);
    pred->ProcessWindowEvent(lagTo);
    wxtest::pumpPending();
    EXPECT_EQ(asked->captions, std::vector<wxString>{"Lag To... / Lag successor until"});
  }
  EXPECT_EQ(historySize(), before + 1);
  EXPECT_EQ(lastCommandLabel(), "Change Relationship");
  // B starts on Monday the 8th after A's five days; the 10th is two working
  // days later.
  EXPECT_EQ(link("A", "B", Relationship::FS)->getLag(), BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(cell(pred, 0, editing::LagCell), "2") << "the pane follows";
}

TEST_F(PredSuccPanes, DeleteRemovesTheCurrentRowsRelationshipAsOneCommand) {
  select({"B"});
  type(pred, entryRow(pred), editing::IdCell, "A");
  type(pred, entryRow(pred), editing::IdCell, "C");
  ASSERT_EQ(pred->getRows().rows.size(), 2u);
  // A is in row 0 and C in row 1, so the Delete key must remove C to B and leave A to B.
  pred->getGrid()->SetGridCursor(1, editing::IdCell);
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_DELETE;
  pred->getGrid()->ProcessWindowEvent(key);
  wxtest::pumpPending();
  EXPECT_EQ(lastCommandLabel(), "Delete Relationship(s)");
  EXPECT_TRUE(link("A", "B", Relationship::FS));
  EXPECT_FALSE(link("C", "B", Relationship::FS));
  ASSERT_EQ(pred->getRows().rows.size(), 1u);
  // On the entry row nothing goes.
  pred->getGrid()->SetGridCursor(entryRow(pred), editing::IdCell);
  pred->deleteRelationship();
  EXPECT_TRUE(link("A", "B", Relationship::FS));
}

TEST_F(PredSuccPanes, ClosingThePredecessorPaneHidesItAloneAndTheViewMenuShowsItAgain) {
  ASSERT_TRUE(view->isDockPaneShown("pred"));
  ASSERT_TRUE(view->isDockPaneShown("succ"));
  // Close() answers false when the window vetoes it. The pane is only hidden and its window lives
  // on, so the view can show the same one again.
  EXPECT_FALSE(pred->Close()) << "the pane vetoes its close";
  EXPECT_FALSE(view->isDockPaneShown("pred"));
  EXPECT_TRUE(view->isDockPaneShown("succ"));
  EXPECT_FALSE(pred->IsBeingDeleted());
  wxCommandEvent menu(wxEVT_MENU, command::ViewPredecessors);
  view->ProcessEvent(menu);
  EXPECT_TRUE(view->isDockPaneShown("pred"));
  EXPECT_TRUE(view->isDockPaneShown("succ"));
}

TEST_F(PredSuccPanes, RelateMultipleAsksForPredecessorsAndRelatesTheCheckedInOneCommand) {
  select({"B"});
  wxString title;
  wxString told;
  wxString caption;
  int endedEmpty = -1;
  std::vector<wxString> listed;
  auto seam = std::make_unique<MultiRelateAnswerSeam>([&](MultiRelateDlg& dialog) {
    title = dialog.GetTitle();
    wxCheckListBox* list = dialog.getActivityList();
    for (unsigned item = 0; item < list->GetCount(); ++item) listed.push_back(list->GetString(item));
    // The first OK is sent with nothing checked, to bring up the message. The lambda then checks
    // items and returns wxID_OK as the final answer.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), MessageAnswer(told, wxID_OK, &caption));
    endedEmpty = dialog.GetReturnCode();
    for (unsigned item = 0; item < list->GetCount(); ++item) {
      // Items read "A - Task A", so the first letter is enough to tell them apart. S stays
      // unchecked and must end up unrelated.
      if (list->GetString(item).StartsWith("A") || list->GetString(item).StartsWith("C")) list->Check(item);
    }
    // Item 1 of the type box is Finish to Finish, as the links checked at the end show; the
    // default type would not prove that the box is read.
    dialog.getTypeBox()->SetSelection(1);
    return wxID_OK;
  });
  {
    const ScopedDialogSeam scoped(std::move(seam));
    wxCommandEvent relate(wxEVT_BUTTON, 10003);
    pred->ProcessWindowEvent(relate);
    wxtest::pumpPending();
  }
  EXPECT_EQ(title, "Add Predecessor");
  // B itself is not offered, and S has no description, so it is listed without a dash.
  EXPECT_EQ(listed, (std::vector<wxString>{"A - Task A", "C - Task C", "S"}));
  EXPECT_EQ(told, "Please choose at least one successor");
  EXPECT_EQ(caption, "No successor chosen");
  EXPECT_NE(endedEmpty, wxID_OK) << "the dialog stays open";
  // Two relationships but one command, so a single Undo takes back both.
  ASSERT_EQ(historySize(), 1u);
  EXPECT_EQ(lastCommandLabel(), "New Relationship(s)");
  EXPECT_TRUE(link("A", "B", Relationship::FF));
  EXPECT_TRUE(link("C", "B", Relationship::FF));
  EXPECT_EQ(pred->getRows().rows.size(), 2u);
}

TEST_F(PredSuccPanes, RelateMultipleInTheSuccessorPaneAsksForSuccessorsWithTheSameEmptyOkMessage) {
  select({"B"});
  wxString title;
  wxString told;
  wxString caption;
  {
    const ScopedDialogSeam scoped(std::make_unique<MultiRelateAnswerSeam>([&](MultiRelateDlg& dialog) {
      title = dialog.GetTitle();
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), MessageAnswer(told, wxID_OK, &caption));
      // The message has been answered by now, and Cancel ends the dialog, so the history must
      // still be empty.
      return wxID_CANCEL;
    }));
    wxCommandEvent relate(wxEVT_BUTTON, 10003);
    succ->ProcessWindowEvent(relate);
    wxtest::pumpPending();
  }
  EXPECT_EQ(title, "Add Successor");
  EXPECT_EQ(told, "Please choose at least one successor");
  EXPECT_EQ(caption, "No successor chosen");
  EXPECT_EQ(historySize(), 0u) << "Cancel relates nothing";
}

namespace {

// A host without a document, whose main frame handler writes down the keys
// it receives.
class KeyHost : public PredSuccHost {
 public:
  // wxView leaves OnDraw pure virtual, so view() needs a class that fills it in before it can
  // return a reference.
  struct NoView : wxView {
    void OnDraw(wxDC*) override {}
  };
  wxView& view() override { return view_; }
  ProjectDocument* document() const override { return nullptr; }
  editing::ActivitySelection* selection() const override { return nullptr; }
  editing::CommandMessages* commandMessages() override { return nullptr; }
  wxWindow* frame() const override { return nullptr; }
  void postHint(unsigned, const std::string&) override {}
  void lagTo(const editing::RelationshipSpec&) override {}
  void toggleDockPane(std::string_view pane) override { toggled.emplace_back(pane); }
  wxAcceleratorTable acceleratorTable() const override { return wxAcceleratorTable(); }
  wxEvtHandler* mainFrameHandler() const override { return &main_; }

  // The panel queues the keys instead of delivering them at once, so pending events must run
  // before the list is complete.
  std::vector<int> received() {
    wxtest::pumpPending();
    return keys_;
  }
  std::vector<std::string> toggled;

 private:
  struct Main : wxEvtHandler {
    explicit Main(std::vector<int>& keys) {
      Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent& event) { keys.push_back(event.GetKeyCode()); });
    }
  };
  NoView view_;
  // Declared before main_, whose handler keeps a reference to it, so that it is built earlier and
  // destroyed later.
  std::vector<int> keys_;
  // Mutable because mainFrameHandler() is const but has to hand out a handler that can be changed.
  mutable Main main_{keys_};
};

}  // namespace

TEST(PredSuccPanel, FunctionKeysAreQueuedToTheMainFrameAndEveryKeyGoesOn) {
  KeyHost host;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "keys");
  // The false makes this a successor pane, which the "succ" toggled at the end confirms.
  auto* pane = new PredSuccPanel(&host, false, frame, wxDefaultPosition, wxSize(267, 185));
  for (const int code :
       {static_cast<int>(WXK_F1), static_cast<int>(WXK_F12), static_cast<int>('A'), static_cast<int>(WXK_F12) + 1}) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    pane->ProcessWindowEvent(key);
    // Skipped means the key goes on to other handlers, also for F1 and F12, which are passed to
    // the main frame as well.
    EXPECT_TRUE(key.GetSkipped()) << code;
    // The grid passes the keys it does not use on to the pane.
    wxKeyEvent inGrid(wxEVT_KEY_DOWN);
    inGrid.m_keyCode = code;
    pane->getGrid()->ProcessWindowEvent(inGrid);
  }
  // F1 and F12 are the two ends of the range and arrive twice each, once from the pane and once by
  // way of the grid. "A" and the key just after F12 lie outside it and do not arrive.
  EXPECT_EQ(host.received(), (std::vector<int>{WXK_F1, WXK_F1, WXK_F12, WXK_F12}));
  // The successor pane's close hides "succ".
  EXPECT_FALSE(pane->Close());
  EXPECT_EQ(host.toggled, std::vector<std::string>{"succ"});
  frame->Destroy();
  // The pane is a child of the frame and was given a pointer to host. Destroy() may only queue the
  // deletion, so it is carried out here while host still exists.
  wxtest::pumpPending();
}
