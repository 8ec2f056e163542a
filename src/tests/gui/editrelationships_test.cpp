// The relationship editor behind the chart's "Edit Relationship(s)..." in a
// real project view: opened through the chart's context command, its real
// controls worked and its buttons pressed in place, as a planner would.

#include "dialogs/editrelationships.h"
#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/dialogseam.h"
#include "dialogs/editrelationshipshost.h"
#include "dialogs/fieldlistctrl.h"
#include "dialogs/findcalendar.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "menufixture.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "relationship.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "view/chartcommands.h"
#include "view/chartcontextmenus.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/unservedcommands.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/docmdi.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using guitest::RecordingView;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// What a test does with the shown editor: works its controls, presses a
// button and answers the dialog's result.
using EditorWork = std::function<int(EditRelationships&)>;

// Shows the program's own editor and hands it to the test's work; Lag To's
// date question picks a day of January 2024, or is cancelled without one.
class EditorSeam : public DialogSeam {
 public:
  // The work is what the shown editor is driven by, and the day answers Lag To's date question. An
  // empty day means that question is cancelled, while a number such as 8 is entered as 8 January
  // 2024.
  EditorSeam(EditorWork work, std::optional<int> lagDay) : work_(std::move(work)), lagDay_(lagDay) {}

  // Just the two dialogs this seam overrides are reported as available, so a test that reaches
  // another kind of dialog is told it cannot be shown.
  bool isAvailable(DialogKind kind) const override {
    return kind == DialogKind::EditRelationships || kind == DialogKind::FindCalendar;
  }

  // The placement is recorded before the dialog runs, so a test can tell afterwards how often and
  // where the editor was asked for. The real dialog is built here, and work_ takes the place of
  // the user's modal session, with its return value as the dialog's result.
  int showEditRelationships(const DialogPlacement& placement, EditRelationshipsHost& host,
                            const std::vector<editing::RelationshipSpec>& relationships) override {
    placements.push_back(placement);
    return showEditRelationshipsDialog(placement, host, relationships, work_);
  }

  // The count goes up before the day is looked at, so a cancelled question still counts as asked.
  int showFindCalendar(const DialogPlacement& placement, FindCalendarAnswer& answer) override {
    ++datesAsked;
    if (!lagDay_) return wxID_CANCEL;
    return showFindCalendarDialog(placement, answer, [this](FindCalendar& dialog) {
      dialog.getDateCtrl()->SetValue(
          wxDateTime(static_cast<wxDateTime::wxDateTime_t>(*lagDay_), wxDateTime::Jan, 2024));
      dialog.acceptDate();
      return wxID_OK;
    });
  }

  // Both records are public because the fixture copies them out after the command has run and
  // before the seam is destroyed.
  std::vector<DialogPlacement> placements;
  int datesAsked = 0;

 private:
  EditorWork work_;
  std::optional<int> lagDay_;
};

// Presses the dialog's button of `id` as a click does, and answers the id.
int press(EditRelationships& dialog, wxWindowID id) {
  // The click event is processed synchronously, so the button's handler has finished when this
  // returns. Answering the id lets a test's work end with "return press(dialog, wxID_OK)". A
  // missing button is a non-fatal failure answered as Cancel, because gtest's ASSERT macros cannot
  // be used in a function that returns a value.
  wxWindow* button = dialog.FindWindow(id);
  EXPECT_NE(button, nullptr) << "no button " << id;
  if (button == nullptr) return wxID_CANCEL;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return id;
}

// The index is the row's present position, turned into the list's own row id. Positions shift when
// a row is deleted or moved by Lag To, so look the row up again after either instead of keeping
// the reference.
FieldListCtrl::Row& rowAt(EditRelationships& dialog, std::size_t index) {
  FieldListCtrl& list = *dialog.getFieldList();
  return list.getRow(list.getRowIdAt(index));
}

// The cast gives null both for a column without a control and for a control of another class;
// rowsOf shows either case as "?".
wxChoice* typeOf(FieldListCtrl::Row& row) { return dynamic_cast<wxChoice*>(row.getControl("Type")); }
wxTextCtrl* lagOf(FieldListCtrl::Row& row) { return dynamic_cast<wxTextCtrl*>(row.getControl("Lag")); }

// A cell that is not static text reads as "?", so a comparison of whole rows fails with a readable
// difference instead of a crash.
std::string labelOf(FieldListCtrl::Row& row, const std::string& column) {
  const auto* text = dynamic_cast<wxStaticText*>(row.getControl(column));
  return text ? text->GetLabel().utf8_string() : "?";
}

// Each row as "<predecessor> <successor> <type shown> <lag>"; "-" for a
// type choice without a selection.
std::vector<std::string> rowsOf(EditRelationships& dialog) {
  std::vector<std::string> rows;
  for (std::size_t index = 0; index < dialog.getFieldList()->getRowCount(); ++index) {
    FieldListCtrl::Row& row = rowAt(dialog, index);
    const wxChoice* type = typeOf(row);
    // A choice without a selection is kept apart from a missing one: "-" means the control is
    // there but shows none of its items, "?" that there is no such control.
    const std::string shown = type == nullptr                       ? "?"
                              : type->GetSelection() == wxNOT_FOUND ? "-"
                                                                    : type->GetStringSelection().utf8_string();
    rows.push_back(labelOf(row, "Predecessor") + " " + labelOf(row, "Successor") + " " + shown + " " +
                   (lagOf(row) ? lagOf(row)->GetValue().utf8_string() : "?"));
  }
  return rows;
}

std::vector<std::string> choicesOf(FieldListCtrl::Row& row) {
  std::vector<std::string> texts;
  if (const wxChoice* type = typeOf(row)) {
    for (unsigned item = 0; item < type->GetCount(); ++item) texts.push_back(type->GetString(item).utf8_string());
  }
  return texts;
}

// ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with whatever row
// was selected before.
void selectRowAt(EditRelationships& dialog, std::size_t index) {
  FieldListCtrl& list = *dialog.getFieldList();
  ASSERT_TRUE(list.selectRow(list.getRowIdAt(index)));
}

// The lag comes last and defaults to zero days, so most tests can write just {FS, "A", "B"}.
struct Link {
  std::int32_t type;
  std::string predecessor;
  std::string successor;
  BaseSpan lag{0, BaseUnit::Days};
};

// Days as the project's base unit and the "5 Day" Monday-to-Friday calendar;
// tasks A (Monday 1 January 2024, three days), B and C, and a Start Flag S,
// related only as each test puts its relationships straight into the model.
class RelationshipEditor : public ::testing::Test {
 protected:
  // Builds the project in memory, saves it to a scratch file and opens that file as a document.
  // The links are added to the first project directly, so they do not pass through the opened
  // document's command processor, and the tests compare history sizes against a count taken after
  // this. A failing ASSERT in here ends only this method, not the test that called it.
  void open(const std::vector<Link>& links) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(RecordingView));
    auto project = projectfiletest::smallProject("Editor");
    project->setBaseUnit(BaseUnit::Days);
    schedule::ActivityManager& plan = *project->getActiveActivityManager();
    // The flag turns a project without a "5 Day" calendar into a plain failure here; otherwise the
    // working-day results, such as the lag of 2 that Lag To gives, would be reckoned on another
    // calendar.
    bool fiveDay = false;
    for (const auto& calendar : plan.getCalendars()) {
      if (calendar->getName() != "5 Day") continue;
      plan.setDefaultCalendar(calendar);
      fiveDay = true;
    }
    ASSERT_TRUE(fiveDay);
    plan.setProjectStart(scheduletest::at(2024, 1, 1));
    project->getActiveStorepoint()->dataDate = scheduletest::at(2024, 1, 1);
    menufixture::addTask(plan, "A", scheduletest::at(2024, 1, 1), 3)->setDescription("Design");
    menufixture::addTask(plan, "B", scheduletest::at(2024, 1, 8), 2)->setDescription("Build");
    menufixture::addTask(plan, "C", scheduletest::at(2024, 1, 10), 2);
    menufixture::addTask(plan, "S", scheduletest::at(2024, 1, 1), 0, schedule::Activity::StartFlag);
    for (const Link& each : links) {
      Relationship relationship(plan.findActivityById(each.predecessor), plan.findActivityById(each.successor));
      relationship.setType(each.type);
      relationship.setLag(each.lag);
      // The status is checked for every link, so a refused relationship fails during set-up and
      // not later, when a test dereferences an empty link().
      ASSERT_EQ(plan.addRelationship(relationship, true), schedule::RelationshipStatus::RelationshipAdded);
    }
    const auto path = folder / "editor.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    wxDocument* opened = manager->CreateDocument(path.string(), wxDOC_SILENT);
    ASSERT_NE(opened, nullptr);
    document = dynamic_cast<ProjectDocument*>(opened);
    view = dynamic_cast<RecordingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxtest::pumpPending();
  }

  // Some tests call this by hand at the end of each loop pass, and gtest calls it once more after
  // the test. The null check on the manager makes that second call harmless. The presenter is
  // cleared first because a test may have installed one that captures its local variables by
  // reference, and those are gone by now.
  void TearDown() override {
    setChartMenuPresenter({});
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ActivityManager& plan() { return *document->getProjectManager().getActiveActivityManager(); }
  // wxCommandProcessor keeps undone commands in its list until a new one is submitted, so this
  // number does not fall after an undo.
  std::size_t historySize() { return document->GetCommandProcessor()->GetCommands().GetCount(); }
  wxString lastCommandName() {
    const wxCommand* last = document->GetCommandProcessor()->GetCurrentCommand();
    return last ? last->GetName() : wxString();
  }
  void undo() { document->GetCommandProcessor()->Undo(); }
  ChartCommands& chart() { return view->getMenuHandlers().get<ChartCommands>(); }
  // The type is part of the lookup. After a change from FS to SS the FS lookup comes back empty
  // and the SS one finds the link, which is how the tests see a type change.
  std::optional<Relationship> link(const std::string& from, const std::string& to, std::int32_t type) {
    return plan().findRelationship(plan().findActivityById(from), plan().findActivityById(to), type);
  }

  // The chart's context menu was opened over `lines`, and its "Edit
  // Relationship(s)..." chosen, with the editor answered by `seam`.
  void editThroughChart(const std::vector<Relationship>& lines, std::unique_ptr<EditorSeam> seam) {
    // The reference is taken before the pointer is moved away, since `seam` is null afterwards.
    // The object itself stays where it is, held through `scoped`, and its records are copied out
    // before this function ends.
    EditorSeam& answering = *seam;
    const ScopedDialogSeam scoped(std::move(seam));
    // This stands in for the right click that would have found the lines, and must come before the
    // command event that reads them.
    chart().setRelationshipsUnderPointer(lines);
    wxCommandEvent event(wxEVT_MENU, command::EditRelationships);
    view->ProcessEvent(event);
    // The records of an earlier call are replaced, not added to, so an empty list means the editor
    // was not shown in the latest call.
    lastPlacements = answering.placements;
    lastDatesAsked = answering.datesAsked;
  }
  void editThroughChart(const std::vector<Relationship>& lines, EditorWork work,
                        std::optional<int> lagDay = std::nullopt) {
    editThroughChart(lines, std::make_unique<EditorSeam>(std::move(work), lagDay));
  }

  // Declared first and so destroyed last: the folder outlives the manager, whose document was
  // opened from a file in it.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  RecordingView* view = nullptr;
  std::vector<DialogPlacement> lastPlacements;
  int lastDatesAsked = 0;
};

const std::int32_t SS = Relationship::SS;
const std::int32_t FS = Relationship::FS;
const std::int32_t FF = Relationship::FF;

}  // namespace

TEST_F(RelationshipEditor, TypeAndLagChangedAndOkAreOneUndoStepAndAnUnreadableLagKeepsTheLag) {
  open({{FS, "A", "B"}});
  const std::size_t before = historySize();
  editThroughChart({*link("A", "B", FS)}, [](EditRelationships& dialog) {
    EXPECT_EQ(rowsOf(dialog), std::vector<std::string>{"A B Finish to Start 0"});
    FieldListCtrl::Row& row = rowAt(dialog, 0);
    EXPECT_TRUE(typeOf(row)->SetStringSelection("Start to Start"));
    lagOf(row)->SetValue("2");
    return press(dialog, wxID_OK);
  });
  // The fixture's copy is checked because the seam itself no longer exists at this point.
  ASSERT_EQ(lastPlacements.size(), 1u) << "the editor is shown once";
  EXPECT_EQ(lastPlacements[0].parent, view->GetFrame());
  EXPECT_EQ(lastPlacements[0].caption, "Edit Relationships");
  EXPECT_EQ(lastPlacements[0].size, wxSize(267, 185));
  EXPECT_FALSE(link("A", "B", FS).has_value());
  ASSERT_TRUE(link("A", "B", SS).has_value());
  EXPECT_EQ(link("A", "B", SS)->getLag(), BaseSpan(2, BaseUnit::Days));
  // The type and the lag were both edited, yet the history grows by one: a single OK is a single
  // command.
  EXPECT_EQ(historySize(), before + 1);
  EXPECT_EQ(lastCommandName(), "Change Relationships");

  // A typing slip such as "1.5" leaves the lag as it was.
  const std::size_t changed = historySize();
  editThroughChart({*link("A", "B", SS)}, [](EditRelationships& dialog) {
    EXPECT_EQ(rowsOf(dialog), std::vector<std::string>{"A B Start to Start 2"});
    lagOf(rowAt(dialog, 0))->SetValue("1.5");
    return press(dialog, wxID_OK);
  });
  ASSERT_TRUE(link("A", "B", SS).has_value());
  EXPECT_EQ(link("A", "B", SS)->getLag(), BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(historySize(), changed) << "nothing changed, so nothing is kept for undo";

  // The OK with "1.5" left no command behind, so this undo reaches back to the first one and
  // restores both the type and the lag: from SS with 2 days to FS with 0.
  document->GetCommandProcessor()->Undo();
  ASSERT_TRUE(link("A", "B", FS).has_value());
  EXPECT_EQ(link("A", "B", FS)->getLag(), BaseSpan(0, BaseUnit::Days));
  EXPECT_FALSE(link("A", "B", SS).has_value());
}

// An empty text counts as zero, while a text that cannot be used leaves the old lag. 99999999999
// is a whole number, but it lies beyond the 32-bit limit of 2147483647, and the 2 days stay.
TEST_F(RelationshipEditor, TheLagTextBecomesACountInTheStoredUnitOnlyWhenItIsAWholeNumber) {
  struct Case {
    const char* text;
    BaseSpan before;
    BaseSpan after;
  };
  const Case cases[] = {
      {"7", {2, BaseUnit::Days}, {7, BaseUnit::Days}},
      {"-1", {2, BaseUnit::Days}, {-1, BaseUnit::Days}},
      {"", {2, BaseUnit::Days}, {0, BaseUnit::Days}},
      {"1.5", {2, BaseUnit::Days}, {2, BaseUnit::Days}},
      {"99999999999", {2, BaseUnit::Days}, {2, BaseUnit::Days}},
      // An imported lag in hours stays in hours.
      {"17", {16, BaseUnit::Hours}, {17, BaseUnit::Hours}},
      // "0 days" carries no unit of its own: the project's base unit.
      {"3", {0, BaseUnit::Hours}, {3, BaseUnit::Days}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open({{FS, "A", "B", c.before}});
    editThroughChart({*link("A", "B", FS)}, [&c](EditRelationships& dialog) {
      lagOf(rowAt(dialog, 0))->SetValue(c.text);
      return press(dialog, wxID_OK);
    });
    ASSERT_TRUE(link("A", "B", FS).has_value());
    EXPECT_EQ(link("A", "B", FS)->getLag(), c.after);
    // Each case opens its own document, so the previous one has to be closed before open()
    // replaces the manager. If an ASSERT above leaves the test early, gtest's own call does the
    // closing.
    TearDown();
  }
}

TEST_F(RelationshipEditor, DeletedRowsReachTheScheduleOnlyOnOkAndThenInOneStep) {
  // Both buttons start from the same two links in a fresh document, so the outcome differs only by
  // the button pressed.
  for (const int button : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(button);
    open({{FS, "A", "B"}, {FS, "A", "C"}});
    const std::size_t before = historySize();
    editThroughChart({*link("A", "B", FS), *link("A", "C", FS)}, [&](EditRelationships& dialog) {
      EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"A B Finish to Start 0", "A C Finish to Start 0"}));
      for (int k = 0; k < 2; ++k) {
        // Index 0 is right both times: once A to B is removed, A to C moves up into its place.
        selectRowAt(dialog, 0);
        press(dialog, EditRelationships::kDeleteId);
      }
      EXPECT_EQ(dialog.getFieldList()->getRowCount(), 0u);
      // The removed rows are held by the dialog as pending deletions; the two links are still
      // found in the plan until OK.
      EXPECT_EQ(dialog.getDeletions().size(), 2u);
      EXPECT_TRUE(link("A", "B", FS).has_value()) << "not before OK";
      EXPECT_TRUE(link("A", "C", FS).has_value()) << "not before OK";
      return press(dialog, button);
    });
    const bool applied = button == wxID_OK;
    EXPECT_EQ(link("A", "B", FS).has_value(), !applied);
    EXPECT_EQ(link("A", "C", FS).has_value(), !applied);
    EXPECT_EQ(historySize(), before + (applied ? 1 : 0));
    if (applied) {
      // One undo brings back both links, which shows that the two deletions were applied as one
      // command.
      undo();
      EXPECT_TRUE(link("A", "B", FS).has_value());
      EXPECT_TRUE(link("A", "C", FS).has_value());
    }
    TearDown();
  }
}

TEST_F(RelationshipEditor, LagToAppliesAtOnceAndMovesItsRowToTheBottomDroppingUnconfirmedEdits) {
  struct Case {
    const char* name;
    std::optional<int> day;
    const char* movedRow;
    std::size_t commands;
  };
  // A finishes at the end of Wednesday 3 January: Monday the 8th is two
  // working days later on the five-day calendar.
  const Case cases[] = {{"a day chosen", 8, "A B Finish to Start 2", 1},
                        {"the question cancelled", std::nullopt, "A B Finish to Start 0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({{FS, "A", "B"}, {FS, "A", "C"}});
    const std::size_t before = historySize();
    editThroughChart(
        {*link("A", "B", FS), *link("A", "C", FS)},
        [&](EditRelationships& dialog) {
          // This edit is made on the row that Lag To does not touch, to show that it is lost when
          // the rows are rebuilt.
          EXPECT_TRUE(typeOf(rowAt(dialog, 1))->SetStringSelection("Start to Start")) << "not confirmed";
          selectRowAt(dialog, 0);
          press(dialog, EditRelationships::kLagToId);
          // A to C is back at Finish to Start and A to B is now last. This holds for the cancelled
          // question too, where the moved row keeps its lag of 0 and the history does not grow.
          EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"A C Finish to Start 0", c.movedRow}));
          EXPECT_EQ(historySize(), before + c.commands) << "applied before OK or Cancel";
          return press(dialog, wxID_CANCEL);
        },
        c.day);
    EXPECT_EQ(lastDatesAsked, 1);
    // The editor was left with Cancel, yet a lag set through Lag To remains: 2 with a day chosen,
    // 0 without one.
    ASSERT_TRUE(link("A", "B", FS).has_value());
    EXPECT_EQ(link("A", "B", FS)->getLag().count, c.day ? 2 : 0);
    EXPECT_TRUE(link("A", "C", FS).has_value()) << "Cancel drops the other row's type edit";
    EXPECT_EQ(historySize(), before + c.commands);
    TearDown();
  }
}

TEST_F(RelationshipEditor, TheTypeChoiceOffersTheAllowedTypesNotYetJoiningTheTwo) {
  open({{FS, "A", "B"}, {SS, "A", "B"}});
  editThroughChart({*link("A", "B", FS), *link("A", "B", SS)}, [](EditRelationships& dialog) {
    EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"A B Finish to Start 0", "A B Start to Start 0"}));
    // Each row offers its own type and leaves out the one the other row holds. Row 0 is FS, so SS
    // is missing from its list; row 1 is SS, so FS is missing there.
    EXPECT_EQ(choicesOf(rowAt(dialog, 0)),
              (std::vector<std::string>{"Start to Finish", "Finish to Start", "Finish to Finish"}));
    EXPECT_EQ(choicesOf(rowAt(dialog, 1)),
              (std::vector<std::string>{"Start to Start", "Start to Finish", "Finish to Finish"}));
    FieldListCtrl::Row& row = rowAt(dialog, 0);
    EXPECT_EQ(row.getControl("Predecessor")->GetToolTipText(), "Design");
    EXPECT_EQ(row.getControl("Successor")->GetToolTipText(), "Build");
    const auto* driving = dynamic_cast<wxCheckBox*>(row.getControl("Driving"));
    EXPECT_TRUE(driving != nullptr && !driving->IsEnabled()) << "a disabled check box";
    // The dialog opens wide enough for the last column: no cell is cut.
    const int visibleWidth = dialog.getFieldList()->getCellParent()->GetClientSize().x;
    for (std::size_t index = 0; index < 2; ++index) {
      const wxControl* box = rowAt(dialog, index).getControl("Driving");
      // A non-fatal failure and `continue` are used because the enclosing lambda returns a value,
      // which rules out ASSERT.
      if (box == nullptr) {
        ADD_FAILURE() << "row " << index << " has no Driving box";
        continue;
      }
      // The box's position is relative to the cell parent, so its left edge plus its width is its
      // right edge, which may not pass the visible width.
      EXPECT_LE(box->GetPosition().x + box->GetSize().x, visibleWidth) << "row " << index;
    }
    return press(dialog, wxID_CANCEL);
  });
}

TEST_F(RelationshipEditor, ARowWhoseTypeIsNoLongerAllowedShowsNoTypeAndOkKeepsIt) {
  open({{FF, "A", "B"}});
  // B became a Start Milestone after A's finish was tied to its finish: only
  // its start may relate now.
  plan().findActivityById("B")->setType(schedule::Activity::StartMilestone);
  // The row has no selected type, so OK has only the lag to change: FF stays although it is not
  // among the choices offered, and the lag goes from 0 to 4 days.
  editThroughChart({*link("A", "B", FF)}, [](EditRelationships& dialog) {
    EXPECT_EQ(rowsOf(dialog), std::vector<std::string>{"A B - 0"});
    EXPECT_EQ(choicesOf(rowAt(dialog, 0)), (std::vector<std::string>{"Start to Start", "Finish to Start"}));
    lagOf(rowAt(dialog, 0))->SetValue("4");
    return press(dialog, wxID_OK);
  });
  ASSERT_TRUE(link("A", "B", FF).has_value());
  EXPECT_EQ(link("A", "B", FF)->getLag(), BaseSpan(4, BaseUnit::Days));
}

TEST_F(RelationshipEditor, ARelationshipGoneBeforeTheEditorOpensIsLeftOut) {
  open({{FS, "A", "B"}, {FS, "A", "C"}});
  // Both are copies taken while the links exist, so they can still be handed to the editor after
  // the plan has dropped them.
  const Relationship gone = *link("A", "B", FS);
  const Relationship kept = *link("A", "C", FS);
  ASSERT_TRUE(plan().deleteRelationship(gone));
  editThroughChart({gone, kept}, [](EditRelationships& dialog) {
    EXPECT_EQ(rowsOf(dialog), std::vector<std::string>{"A C Finish to Start 0"});
    return press(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(lastPlacements.size(), 1u);

  ASSERT_TRUE(plan().deleteRelationship(kept));
  // With both links gone the editor must not open at all. The work would report a failure if it
  // ran, and the empty placements below confirm that the seam was never asked.
  editThroughChart({gone, kept}, [](EditRelationships& dialog) {
    ADD_FAILURE() << "shown with nothing to edit";
    return press(dialog, wxID_CANCEL);
  });
  EXPECT_TRUE(lastPlacements.empty());
}

namespace {

// A window point on the chart where the front-most region is a relationship
// line and exactly `lines` lines lie, as the last paint placed them.
std::optional<wxPoint> pointOverLines(ProjectViewVisualWindow& chart, std::size_t lines) {
  // Walks every segment of each relationship line in steps of a twentieth of its length and tries
  // each point until one fits. The regions come from the last paint, so the chart must have been
  // painted first.
  visualization::MouseRegionList& regions = chart.getMouseRegions();
  for (const auto& region : regions.getRegions()) {
    if (region->getType() != visualization::MR_RELATIONSHIP) continue;
    const auto& line = static_cast<const visualization::MR_Relationship&>(*region);
    for (const visualization::MR_Line& segment : line.getSegments()) {
      const visualization::RegionPoint from = segment.getFirst();
      const visualization::RegionPoint to = segment.getSecond();
      for (double t = 0.0; t <= 1.0; t += 0.05) {
        const wxRealPoint window = chart.canvasToWindow(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
        // A mouse event carries whole pixels, so the point is rounded first and then turned back
        // into canvas coordinates. The hit test thus runs at the spot a click would really reach,
        // which may lie slightly off the line.
        const wxPoint candidate(static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)));
        const wxRealPoint back = chart.windowToCanvas(candidate.x, candidate.y);
        const auto hits = regions.findAllAt(back.x, back.y, visualization::MR_ANY);
        if (hits.empty() || hits.front()->getType() != visualization::MR_RELATIONSHIP) continue;
        std::size_t found = 0;
        for (const auto* hit : hits) found += hit->getType() == visualization::MR_RELATIONSHIP ? 1 : 0;
        // The count must match exactly: where two lines run together the point is refused when one
        // is asked for, and the search goes on to a stretch where they have parted.
        if (found == lines) return candidate;
      }
    }
  }
  return std::nullopt;
}

// The answer points into `menu` and is valid only while that vector is left unchanged; null means
// the menu has no entry with this id.
const ChartMenuEntry* entryOf(const std::vector<ChartMenuEntry>& menu, int id) {
  for (const ChartMenuEntry& entry : menu) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace

TEST_F(RelationshipEditor, TheChartsMenuOffersTheEditorEnabledOverOneAndOverTwoLinesAndOpensItOnThem) {
  EXPECT_EQ(unservedWork(command::EditRelationships), nullptr);
  // B and C both follow A's finish: their lines leave it together.
  open({{FS, "A", "B"}, {FS, "A", "C"}});
  std::vector<std::vector<ChartMenuEntry>> menus;
  // The presenter takes the place of the popup and stores the entries of each menu, so no menu
  // waits for a user. It holds `menus` by reference, and TearDown removes it.
  setChartMenuPresenter(
      [&menus](wxWindow&, const std::vector<ChartMenuEntry>& entries, const wxPoint&) { menus.push_back(entries); });
  ProjectViewVisualWindow& window = *view->getChartWindow();
  // Refresh only marks the window as needing a paint and Update carries it out at once;
  // pointOverLines needs the regions that this paint places.
  window.Refresh();
  window.Update();
  wxtest::pumpPending();

  struct Case {
    std::size_t lines;
    const char* text;
  };
  for (const Case& c : {Case{1, "Edit Relationship..."}, Case{2, "Edit Relationships..."}}) {
    SCOPED_TRACE(c.text);
    const std::optional<wxPoint> at = pointOverLines(window, c.lines);
    ASSERT_TRUE(at.has_value()) << "no point over " << c.lines << " lines";
    // The right button goes down and up at the same point, as in a real click, with the button
    // state set only on the press.
    for (const wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition(*at);
      event.SetRightDown(type == wxEVT_RIGHT_DOWN);
      event.SetEventObject(&window);
      window.ProcessWindowEvent(event);
    }
    ASSERT_FALSE(menus.empty());
    // The last menu recorded is the one this click opened, since the list also keeps the menu of
    // the earlier pass.
    const ChartMenuEntry* item = entryOf(menus.back(), command::EditRelationships);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, c.text);
    EXPECT_TRUE(item->enabled);

    std::size_t rows = 0;
    {
      const ScopedDialogSeam seam(std::make_unique<EditorSeam>(
          [&rows](EditRelationships& dialog) {
            rows = dialog.getFieldList()->getRowCount();
            return press(dialog, wxID_CANCEL);
          },
          std::nullopt));
      // Unlike in editThroughChart, the lines are not set by hand here: the command works on those
      // the right click found, so the number of rows also checks that step.
      wxCommandEvent chosen(wxEVT_MENU, command::EditRelationships);
      view->ProcessEvent(chosen);
    }
    EXPECT_EQ(rows, c.lines) << "one row per line under the pointer";
  }
}
