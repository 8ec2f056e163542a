// The activity code pane in a real project window over tasks A to D with the
// codes "Phase" (Design, Build) and "Area" (abc, ABC), both shown in the
// layout: what its boxes show for the selection, the one undoable command
// an apply makes (or none when nothing changed), the layout's shown codes
// after a check box, and the keys that reach its controls.

#include "activity.h"
#include "activitymanager.h"
#include "document/projectcommand.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "taskswindowtest.h"
#include "view/activitycodeselector.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/listcontrolview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvanto::ActivityCodeSelector;
using schedule::Uuid;

// Drives the pane in an open window by handing its controls wx events and then reading the plan,
// the command list and the active layout. open() has to run first, since it sets `pane`, which the
// helpers use. Setup values go in with give() inside the adjust callback, so they are part of the
// opened file and not commands: commandCount() starts at 0 in each test.
class ActivityCodePaneTest : public TasksWindowTest {
 protected:
  // The project with both codes, unless `codes` is false; `adjust` has its
  // say before the project is written and opened.
  void open(bool codes = true, const Adjust& adjust = {}) {
    openTasks("codes.ovx", [&](schedule::ProjectManager& project, schedule::ActivityManager& schedule) {
      if (codes) {
        // The order counts: the Phase box later lists Design before Build. "abc" and "ABC" are
        // meant as two separate values of Area, so names are told apart by case.
        for (const auto& [code, value] : {std::pair{"Phase", "Design"}, std::pair{"Phase", "Build"},
                                          std::pair{"Area", "abc"}, std::pair{"Area", "ABC"}}) {
          schedule.findOrAddActivityCodeValue(code, value);
        }
        schedule::Layout& layout = *project.getActiveLayout();
        // Brings the layout's options in line with the codes just added, so that the loop below
        // has an option for each code to mark as shown.
        layout.syncCodeOptions(schedule.getActivityCodes());
        // This vector is a copy. Marking its options changes nothing in the layout until
        // setCodeOptions() hands the whole list back.
        std::vector<schedule::CodeOption> options = layout.getCodeOptions();
        for (schedule::CodeOption& option : options) option.shown = true;
        layout.setCodeOptions(options);
      }
      // Runs last, so that a test's callback finds the codes and their options in place and can
      // assign values or delete a code.
      if (adjust) adjust(project, schedule);
    });
    // A fatal assertion inside openTasks() returns only from there, so without this check the code
    // below would go on to use a view that may not have been set.
    if (HasFatalFailure()) return;
    // The menu command toggles the pane. Sent while the pane is already shown, it would hide it.
    if (!view->isDockPaneShown(orvanto::dockpane::ActivityCodes)) {
      ASSERT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), orvanto::command::ViewActivityCodes));
    }
    pane = view->windows().codesPane;
    ASSERT_NE(pane, nullptr);
    wxtest::pumpPending();
  }

  const schedule::ActivityCode& code(const std::string& name) const {
    const schedule::ActivityCode* found = plan().findActivityCodeByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The name of the value the activity holds; "" for none.
  std::string held(const std::string& id, const std::string& codeName) const {
    const schedule::ActivityCode& c = code(codeName);
    const Uuid value = plan().getAssignedCodeValue(activity(id).getUuid(), c.getUuid());
    if (value.is_nil()) return "";
    const schedule::ActivityCode::Value* named = c.findValue(value);
    // An id the code has no value for gives "?", so that it cannot pass for an activity without a
    // value.
    return named ? named->name : "?";
  }
  // Meant for the adjust callback, before the project is written. A value name the code doesn't
  // know assigns the code's none value instead of failing. The activity must exist, as its pointer
  // is used unchecked.
  void give(schedule::ActivityManager& schedule, const char* id, const char* codeName, const char* valueName) {
    const schedule::ActivityCode* c = schedule.findActivityCodeByName(codeName);
    ASSERT_NE(c, nullptr);
    const schedule::ActivityCode::Value* value = c->findValueByName(valueName);
    ASSERT_TRUE(schedule.assignActivityCode(schedule.findActivityById(id)->getUuid(), c->getUuid(),
                                            value ? value->uuid : c->getNoneValue().uuid));
  }

  // Looks the row up by the code's uuid on each call. Docking the pane elsewhere rebuilds its
  // rows, so a pointer kept from before could be stale.
  orvanto::CodeCombo* combo(const std::string& codeName) const {
    orvanto::CodeCtrl* row = pane->findRow(code(codeName).getUuid());
    EXPECT_NE(row, nullptr) << codeName;
    return row ? row->getComboBox() : nullptr;
  }
  orvanto::CodeShownCheckBox* checkBox(const std::string& codeName) const {
    orvanto::CodeCtrl* row = pane->findRow(code(codeName).getUuid());
    EXPECT_NE(row, nullptr) << codeName;
    return row ? row->getCheckBox() : nullptr;
  }
  std::string shown(const std::string& codeName) const { return combo(codeName)->GetValue().utf8_string(); }
  static std::vector<std::string> items(const wxComboBox* box) {
    std::vector<std::string> result;
    for (unsigned i = 0; i < box->GetCount(); ++i) result.push_back(box->GetString(i).utf8_string());
    return result;
  }

  // The planner types into the box and presses Enter.
  static void enter(wxComboBox* box, const std::string& text) {
    // ChangeValue() raises no text event, so the pane hears of the new text only through the Enter
    // event sent below.
    box->ChangeValue(wxString::FromUTF8(text));
    wxCommandEvent entered(wxEVT_TEXT_ENTER, box->GetId());
    // An event made by hand names no sender by itself. A handler that asks which box raised it
    // needs this.
    entered.SetEventObject(box);
    entered.SetString(box->GetValue());
    box->GetEventHandler()->ProcessEvent(entered);
    // Lets work that was queued by the handler finish before the caller checks the result.
    wxtest::pumpPending();
  }
  // The planner chooses an item of the box's list.
  static void choose(wxComboBox* box, const std::string& item) {
    // The search minds case (the `true`). Area holds both "abc" and "ABC", and a search that
    // ignored case would stop at whichever comes first.
    const int index = box->FindString(wxString::FromUTF8(item), true);
    ASSERT_NE(index, wxNOT_FOUND) << item;
    // Selecting from code raises no event, so the choice is announced by the event built below.
    box->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
    chosen.SetEventObject(box);
    chosen.SetInt(index);
    box->GetEventHandler()->ProcessEvent(chosen);
    wxtest::pumpPending();
  }
  // Sets the state and sends the event a real click would raise, even if the box already has that
  // state. One test relies on this to show that a repeated click does nothing.
  static void click(wxCheckBox* box, bool value) {
    box->SetValue(value);
    wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
    clicked.SetEventObject(box);
    // wxCommandEvent::IsChecked() reads this integer, so it has to agree with the state set above.
    clicked.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(clicked);
    wxtest::pumpPending();
  }

  // Counts the commands the processor holds. Undone ones still count until a new command replaces
  // them.
  std::size_t commandCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  std::string lastCommandLabel() const {
    // With no current command, or one of another class, the cast gives null and the label comes
    // back as "".
    const auto* command =
        dynamic_cast<const orvanto::ProjectCommand*>(document->GetCommandProcessor()->GetCurrentCommand());
    return command ? command->getCommand().getLabel() : std::string();
  }
  // Asks the active layout itself and not the check box, so it tells whether a click was really
  // stored.
  bool shownInLayout(const std::string& codeName) const {
    for (const schedule::CodeOption& option : document->getProjectManager().getActiveLayout()->getShownCodeOptions()) {
      if (option.codeUuid == code(codeName).getUuid()) return true;
    }
    return false;
  }

  // Not owned: the window owns the pane. Each open() fetches it anew, so the pointer is good only
  // until that window closes.
  ActivityCodeSelector* pane = nullptr;
};

// A holds ABC and B holds no Area, so the Area box is mixed while Phase is typed. C lies outside
// the selection and must keep Design.
TEST_F(ActivityCodePaneTest, ATypedNameBecomesAValueOfEverySelectedActivityInOneStep) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Area", "ABC");
    give(schedule, "C", "Phase", "Design");
  });
  select({"A", "B"});
  enter(combo("Phase"), "Phase 9");

  // Creating the value and assigning it to two activities count as one command. That is why the
  // single Undo() below takes away both the assignments and the value.
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Activity code assignment");
  ASSERT_NE(code("Phase").findValueByName("Phase 9"), nullptr);
  EXPECT_EQ(held("A", "Phase"), "Phase 9");
  EXPECT_EQ(held("B", "Phase"), "Phase 9");
  EXPECT_EQ(held("C", "Phase"), "Design");
  // A's Area was left alone: the Area box was mixed, so empty.
  EXPECT_EQ(held("A", "Area"), "ABC");
  EXPECT_EQ(held("B", "Area"), "");
  // A new value goes after the existing ones but before the two fixed entries at the end.
  EXPECT_EQ(items(combo("Phase")), (std::vector<std::string>{"Design", "Build", "Phase 9", "<none>", "<unassigned>"}));
  EXPECT_EQ(shown("Phase"), "Phase 9");
  EXPECT_TRUE(document->IsModified());

  document->GetCommandProcessor()->Undo();
  wxtest::pumpPending();
  EXPECT_EQ(code("Phase").findValueByName("Phase 9"), nullptr);
  EXPECT_EQ(held("A", "Phase"), "");
  EXPECT_EQ(shown("Phase"), "<unassigned>");
  document->GetCommandProcessor()->Redo();
  wxtest::pumpPending();
  EXPECT_EQ(held("B", "Phase"), "Phase 9");
  EXPECT_EQ(shown("Phase"), "Phase 9");
}

TEST_F(ActivityCodePaneTest, AScheduleWithoutCodesShowsNoCodes) {
  open(false);
  std::vector<std::string> texts;
  for (wxWindow* child : pane->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel().utf8_string());
  }
  EXPECT_EQ(texts, std::vector<std::string>{"No codes"});
  // The count rules out other child windows beside the text, such as left over rows, which the
  // loop above would pass over.
  EXPECT_EQ(pane->GetChildren().GetCount(), 1u);
}

TEST_F(ActivityCodePaneTest, DifferingActivitiesShowAnEmptyBoxAndKeepTheirValues) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Phase", "Design");
    give(schedule, "B", "Phase", "Build");
    give(schedule, "C", "Phase", "Build");
  });
  struct Case {
    std::vector<const char*> ids;
    const char* phase;
  };
  // D holds no value beside C's Build: they differ too.
  for (const Case& c : {Case{{"A", "B"}, ""}, Case{{"B", "C"}, "Build"}, Case{{"C", "D"}, ""}}) {
    // Fills the selection itself and then calls refreshFromSelection(), so the boxes are checked
    // without relying on a view update to reach the pane.
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    for (const char* id : c.ids) selection.addActivity(&activity(id));
    selection.setFocusedActivity(&activity(c.ids.front()));
    pane->refreshFromSelection();
    EXPECT_EQ(shown("Phase"), c.phase) << c.ids.front();
    // Lacking a value in common counts as agreement and shows "<unassigned>". The empty box is
    // kept for activities that differ.
    EXPECT_EQ(shown("Area"), "<unassigned>") << c.ids.front();
  }

  select({"A", "B"});
  // Applies Area while the Phase box is empty because A and B differ. The empty box must count as
  // "leave alone", or Design and Build would be lost here.
  choose(combo("Area"), "abc");
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(held("A", "Phase"), "Design");
  EXPECT_EQ(held("B", "Phase"), "Build");
  EXPECT_EQ(held("A", "Area"), "abc");
  EXPECT_EQ(held("B", "Area"), "abc");
}

TEST_F(ActivityCodePaneTest, UnassignedAndNoneAreValuesToChoose) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Phase", "Design");
    give(schedule, "B", "Phase", "Build");
  });
  select({"A", "B"});
  // A and B start with different values, so the box is mixed. A choice made in a mixed box
  // overwrites both.
  choose(combo("Phase"), "<none>");
  ASSERT_EQ(commandCount(), 1u);
  for (const char* id : {"A", "B"}) {
    EXPECT_EQ(plan().getAssignedCodeValue(activity(id).getUuid(), code("Phase").getUuid()),
              code("Phase").getNoneValue().uuid)
        << id;
  }
  EXPECT_EQ(shown("Phase"), "<none>");

  choose(combo("Phase"), "<unassigned>");
  ASSERT_EQ(commandCount(), 2u);
  for (const char* id : {"A", "B"}) EXPECT_EQ(held(id, "Phase"), "") << id;
  EXPECT_EQ(shown("Phase"), "<unassigned>");
}

TEST_F(ActivityCodePaneTest, AValueDifferingOnlyInCaseStaysTheActivitysOwn) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Area", "abc");
    give(schedule, "B", "Area", "ABC");
  });
  for (const auto& [id, value] : {std::pair{"A", "abc"}, std::pair{"B", "ABC"}}) {
    select({id});
    EXPECT_EQ(shown("Area"), value) << id;
    // Checks the list position as well as the text. The box could show "ABC" while its selected
    // item is still "abc", and a later apply might then take the wrong one.
    EXPECT_EQ(combo("Area")->GetSelection(), combo("Area")->FindString(value, true)) << id;
  }
  select({"A"});
  // Applying Phase also passes over the Area box. If that box were matched without regard to case,
  // A's "abc" could turn into "ABC" here.
  choose(combo("Phase"), "Build");
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(held("A", "Phase"), "Build");
  EXPECT_EQ(held("A", "Area"), "abc");
}

TEST_F(ActivityCodePaneTest, EnterWithNothingChangedMakesNoCommand) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Phase", "Design");
    give(schedule, "B", "Phase", "Design");
    give(schedule, "B", "Area", "abc");
  });
  // A shows Area "<unassigned>", which it has; A and B share Design and
  // differ in Area; with nothing selected every box is "<unassigned>".
  for (const std::vector<const char*>& ids : {std::vector<const char*>{"A"}, {"A", "B"}, {}}) {
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    for (const char* id : ids) selection.addActivity(&activity(id));
    // front() on an empty vector is undefined, so the round with no ids leaves the focus unset.
    if (!ids.empty()) selection.setFocusedActivity(&activity(ids.front()));
    pane->refreshFromSelection();
    EXPECT_FALSE(pane->hasChanges()) << ids.size();
    // Confirms the text the box already shows. For A and B the Area text is "", which must mean
    // "mixed, keep" and not "clear": B still holds abc at the end.
    enter(combo("Phase"), shown("Phase"));
    enter(combo("Area"), shown("Area"));
    EXPECT_EQ(commandCount(), 0u) << ids.size();
    EXPECT_FALSE(document->IsModified()) << ids.size();
  }
  EXPECT_EQ(held("A", "Area"), "");
  EXPECT_EQ(held("B", "Area"), "abc");
}

TEST_F(ActivityCodePaneTest, ClearingACheckBoxStopsTheLayoutGroupingByTheCode) {
  struct Case {
    const char* name;
    bool secondCode;
  };
  for (const Case& c : {Case{"two codes", true}, Case{"a single code", false}}) {
    SCOPED_TRACE(c.name);
    open(true, [&c](schedule::ProjectManager& project, schedule::ActivityManager& schedule) {
      if (c.secondCode) return;
      // A copy, so that the uuid handed to deleteActivityCode() does not belong to the code being
      // deleted.
      schedule::ActivityCode area = *schedule.findActivityCodeByName("Area");
      ASSERT_TRUE(schedule.deleteActivityCode(area.getUuid()));
      project.getActiveLayout()->syncCodeOptions(schedule.getActivityCodes());
    });
    select({"A"});
    // Drops the updates recorded while opening and selecting, so the hint looked for below can
    // only come from the click.
    view->updates.clear();
    click(checkBox("Phase"), false);
    EXPECT_FALSE(shownInLayout("Phase"));
    if (c.secondCode) {
      EXPECT_TRUE(shownInLayout("Area"));
    }
    using Hints = editing::ProjectViewUpdateHints;
    // The recording view keeps an update as its flags in decimal, a blank and the reason. Both
    // parts must match, so a change to the flags or to the wording fails here.
    const std::string hint =
        std::to_string(Hints::ReorganizeAll | Hints::AllPanesOfCurrentView | Hints::ScrollToSelection) +
        " changing activity code visibility";
    EXPECT_NE(std::find(view->updates.begin(), view->updates.end(), hint), view->updates.end());
    // The shown codes belong to the layout, and changing them adds nothing to the undo list.
    EXPECT_EQ(commandCount(), 0u);

    view->updates.clear();
    click(checkBox("Phase"), false);
    EXPECT_TRUE(view->updates.empty()) << "nothing changed, nothing stored";
    click(checkBox("Phase"), true);
    EXPECT_TRUE(shownInLayout("Phase"));
    // Closes this round's window before open() makes the next one. gtest calls TearDown() again
    // after the test, so it has to stand being called twice.
    TearDown();
  }
}

TEST_F(ActivityCodePaneTest, EscapeAndEnterReachTheRowsFromTheKeyboard) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Phase", "Design");
  });
  select({"A"});
  // Simulated keys go to whichever window has the keyboard focus, so the frame must be in front
  // before a control in it is focused.
  view->GetFrame()->Raise();
  wxUIActionSimulator keys;

  combo("Phase")->SetFocus();
  wxtest::pumpPending();
  // Puts an unapplied edit into the box. Escape has to leave the plan as it is: no command, and A
  // still has Design.
  combo("Phase")->ChangeValue("Build");
  keys.Char(WXK_ESCAPE);
  // Simulated keys come back through the display's event queue, so the result is waited for and
  // not read at once.
  EXPECT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == view->getListControlView(); }))
      << "Escape in the combo box gives the table the focus";
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_EQ(held("A", "Phase"), "Design");

  combo("Phase")->SetFocus();
  wxtest::pumpPending();
  combo("Phase")->ChangeValue("Build");
  keys.Char(WXK_RETURN);
  EXPECT_TRUE(wxtest::pumpUntil([&] { return commandCount() == 1u; })) << "Enter in the combo box applies";
  EXPECT_EQ(held("A", "Phase"), "Build");
  EXPECT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == view->getListControlView(); }));

  checkBox("Area")->SetFocus();
  wxtest::pumpPending();
  // The edit waits in the Phase box while the focus is on Area's check box, so the key has to work
  // for the pane as a whole and not just for the focused row.
  combo("Phase")->ChangeValue("Design");
  keys.Char(WXK_ESCAPE);
  EXPECT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == view->getListControlView(); }))
      << "Escape on the check box gives the table the focus";
  EXPECT_EQ(commandCount(), 1u);

  // No text is set this time. The "Design" put in before the Escape is still in the Phase box, and
  // Enter applies it: A goes from Build to Design as the second command.
  checkBox("Area")->SetFocus();
  wxtest::pumpPending();
  keys.Char(WXK_RETURN);
  EXPECT_TRUE(wxtest::pumpUntil([&] { return commandCount() == 2u; })) << "Enter on the check box applies";
  EXPECT_EQ(held("A", "Phase"), "Design");
}

TEST_F(ActivityCodePaneTest, DockedAtTheTopThePaneIsAsHighAsItsRowsWrappedAtItsWidth) {
  open();
  wxWindow* frame = view->GetFrame();
  // A size in device independent pixels keeps the frame wide enough for both rows at any display
  // scale.
  frame->SetSize(frame->FromDIP(wxSize(1000, 700)));
  wxtest::pumpPending();
  ASSERT_EQ(view->getDockManager()->GetPane(orvanto::dockpane::ActivityCodes).dock_direction, wxAUI_DOCK_TOP);
  const wxWindow* phaseRow = pane->findRow(code("Phase").getUuid())->getRowPanel();
  const wxWindow* areaRow = pane->findRow(code("Area").getUuid())->getRowPanel();
  // Equal y positions mean that the rows share a line. The height check keeps an unfinished layout
  // from passing, where both rows could still be at the same place.
  EXPECT_TRUE(wxtest::pumpUntil([&] {
    return phaseRow->GetPosition().y == areaRow->GetPosition().y && pane->GetSize().GetHeight() > 0;
  })) << "two rows fit side by side in a pane as wide as the frame";
  // The pane's height must be at least one line and under two. With rows 30 px high, 30 to 59 px
  // pass, while 60 would leave room for a second line.
  const int oneLine = std::max(phaseRow->GetSize().GetHeight(), areaRow->GetSize().GetHeight());
  EXPECT_TRUE(wxtest::pumpUntil([&] { return pane->GetSize().GetHeight() < 2 * oneLine; }))
      << "pane " << pane->GetSize().GetHeight() << " px for one line of rows " << oneLine << " px high";
  EXPECT_GE(pane->GetSize().GetHeight(), oneLine) << "the rows are not cut";
}

TEST_F(ActivityCodePaneTest, CheckBoxesStretchOnlyWhereThePaneStandsUpright) {
  open(true, [this](schedule::ProjectManager&, schedule::ActivityManager& schedule) {
    give(schedule, "A", "Phase", "Build");
  });
  select({"A"});
  orvanto::DockManager& docks = *view->getDockManager();
  // Fetches the check box on each call, because docking rebuilds the rows. It gives -1 when there
  // is no box or sizer item, which matches none of the expected 0 and 1.
  const auto proportion = [this] {
    wxCheckBox* box = checkBox("Phase");
    const wxSizerItem* item = box ? box->GetContainingSizer()->GetItem(box) : nullptr;
    return item ? item->GetProportion() : -1;
  };
  EXPECT_EQ(proportion(), 0) << "docked at the top";
  struct Case {
    const char* name;
    int direction;  // 0: floating
    int proportion;
  };
  // Left, right and floating expect proportion 1, so the box takes spare width. Top and bottom
  // expect 0, so it keeps its own width and rows can stand side by side.
  for (const Case& c :
       {Case{"left", wxAUI_DOCK_LEFT, 1}, Case{"top", wxAUI_DOCK_TOP, 0}, Case{"right", wxAUI_DOCK_RIGHT, 1},
        Case{"bottom", wxAUI_DOCK_BOTTOM, 0}, Case{"floating", 0, 1}}) {
    SCOPED_TRACE(c.name);
    wxAuiPaneInfo& target = docks.GetPane(orvanto::dockpane::ActivityCodes);
    // The move is made on a copy, and ProcessDockResult() gets both the present and the wanted
    // state, as it does when the planner drags a pane.
    wxAuiPaneInfo moved = target;
    if (c.direction == 0) {
      moved.Float();
    } else {
      moved.Dock().Direction(c.direction);
    }
    ASSERT_TRUE(docks.ProcessDockResult(target, moved));
    docks.Update();
    wxtest::pumpPending();
    EXPECT_EQ(proportion(), c.proportion);
    EXPECT_EQ(shown("Phase"), "Build") << "the rebuilt rows show the selection again";
  }
}

TEST_F(ActivityCodePaneTest, ViewActivityCodesShowsAndHidesThePane) {
  open();
  EXPECT_TRUE(view->isDockPaneShown(orvanto::dockpane::ActivityCodes));
  EXPECT_EQ(view->getDockManager()->GetPane(orvanto::dockpane::ActivityCodes).window, pane);
  // open() left the pane shown, so the same command that shows it now hides it.
  ASSERT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), orvanto::command::ViewActivityCodes));
  EXPECT_FALSE(view->isDockPaneShown(orvanto::dockpane::ActivityCodes));
}

}  // namespace
