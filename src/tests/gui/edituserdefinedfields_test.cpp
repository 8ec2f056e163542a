// The user-defined field pane in a real project window over tasks A to D, in
// a project whose base unit is days, with the fields Text "Note", Percent
// "Share", Currency "Price", Duration "Span", Number "Qty", Date "Due" and
// Boolean "Done": what its rows show for the selection, the one undoable
// command each edit makes (or none when the edit is refused), and its Add,
// Clear Field and Library... buttons. Rows are edited through
// wxPropertyGrid::ChangePropertyValue, which sends the changing event as an
// edit in the grid does.

#include "view/edituserdefinedfields.h"
#include "activity.h"
#include "activitymanager.h"
#include "addfieldanswer.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "libraryanswer.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "pagecontrols.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "taskswindowtest.h"
#include "userdefinedfield.h"
#include "userdefinedvaluetext.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/docmdi.h>
#include <wx/listctrl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvanto::EditUserDefinedFieldsDialog;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::UserDefinedField;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;

// The undo history reports commands under these names, and the tests compare it with them word for
// word.
const char* const kChange = "Activity User Defined Field Change";
const char* const kClear = "Activity User Defined Field Clear";

// Midnight, so the Due row shows "2025-03-14 00:00:00" and the stored value reads "date
// 2025-03-14T00:00:00".
const schedule::Instant kDue(boost::gregorian::date(2025, 3, 14), boost::posix_time::hours(0));

// Each test calls open() first, which fills `pane`, then selects activities and edits rows. held()
// reads the value from the activity and shown() reads it from the grid, so a test can tell a wrong
// store from a stale row. The editing helpers pump pending events before they return, because the
// rows are refreshed through events.
class FieldPaneTest : public TasksWindowTest {
 protected:
  using Values = std::function<void(schedule::ActivityManager&)>;

  // The fixture's fields and `extra`, `values` given to the activities.
  void open(const Values& values = {}, const std::vector<UserDefinedField>& extra = {}) {
    // The lambda fills the schedule directly, without commands, so the undo history is still empty
    // when a test starts.
    openTasks("fields.ovx", [&](schedule::ProjectManager& project, schedule::ActivityManager& schedule) {
      // The base unit decides what a typed count means when the selection has no common span: 7 is
      // stored as 7 days.
      project.setBaseUnit(BaseUnit::Days);
      for (const auto& [name, type] :
           {std::pair{"Note", UserDefinedType::Text}, std::pair{"Share", UserDefinedType::Percent},
            std::pair{"Price", UserDefinedType::Currency}, std::pair{"Span", UserDefinedType::Duration},
            std::pair{"Qty", UserDefinedType::Number}, std::pair{"Due", UserDefinedType::Date},
            std::pair{"Done", UserDefinedType::Boolean}}) {
        ASSERT_TRUE(schedule.addUserDefinedField({schedule::newUuid(), name, type}));
      }
      // The extra fields go in before `values` runs, because give() finds a field by its name and
      // fails when it isn't there yet.
      for (const UserDefinedField& field : extra) ASSERT_TRUE(schedule.addUserDefinedField(field));
      // An empty std::function tests false here; calling it would throw std::bad_function_call.
      if (values) values(schedule);
    });
    // A failed ASSERT inside the lambda returns from the lambda alone, so the failure has to be
    // looked for here to stop open() as well.
    if (HasFatalFailure()) return;
    // The menu command is sent just for a hidden pane, so one that is already up stays up.
    if (!view->isDockPaneShown(orvanto::dockpane::UserDefinedFields)) {
      ASSERT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), orvanto::command::ViewUserDefinedFields));
    }
    // The window belongs to the view; the fixture borrows the pointer and must not delete it.
    pane = view->windows().fieldsPane;
    ASSERT_NE(pane, nullptr);
    wxtest::pumpPending();
  }

  // Searches the current plan's library on each call, so it follows an added field and its undo.
  // Upper and lower case differ: "Note" and "note" are two fields.
  const UserDefinedField& field(const std::string& name) const {
    const UserDefinedField* found = plan().getUserDefinedFields().findByName(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Writes the value straight into the activity, so it adds no command to the history. It takes
  // the schedule as a parameter because open() calls it on the one being filled.
  static void give(schedule::ActivityManager& schedule, const char* id, const char* name,
                   const UserDefinedValue& value) {
    const UserDefinedField* found = schedule.getUserDefinedFields().findByName(name);
    ASSERT_NE(found, nullptr) << name;
    schedule.findActivityById(id)->setUserDefinedData(found->uuid, value);
  }
  // The stored value as text with its kind, such as "percent 0.125000" or "span 6 weeks", and
  // "none" when the activity has no value for the field.
  std::string held(const std::string& id, const std::string& name) const {
    return userDefinedValueText(activity(id).getUserDefinedData(field(name).uuid));
  }
  // Each activity's value of the field, "A:...;B:...;".
  std::string heldByAll(const std::string& name) const {
    // With A, B and C holding "x" and D nothing, the text is "A:text x;B:text x;C:text x;D:none;".
    // One comparison thus covers changed and untouched activities alike.
    std::string text;
    for (const char* id : {"A", "B", "C", "D"}) text += std::string(id) + ":" + held(id, name) + ";";
    return text;
  }

  wxPropertyGrid& grid() const { return *pane->getGrid(); }
  // Goes through the field's uuid, since wxPropertyGrid would take a name with a dot, such as
  // "a.b", for the path to a child row.
  wxPGProperty* row(const std::string& name) const {
    wxPGProperty* found = pane->findRow(field(name).uuid);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // What the row shows: "-" when unspecified, else its value by kind.
  std::string shown(const std::string& name) const {
    const wxPGProperty* property = row(name);
    if (property == nullptr) return "?";
    // Tested before the value is read, because an unspecified row holds a null variant with no
    // kind to choose by.
    if (property->IsValueUnspecified()) return "-";
    const wxVariant value = property->GetValue();
    // The variant's type name picks the branch. A kind without a branch, such as the text of a
    // string row, falls through to GetString.
    const wxString kind = value.GetType();
    // FromCDouble writes a decimal point whatever the locale, so the expected texts such as
    // "12.345" hold on every machine.
    if (kind == "double") return wxString::FromCDouble(value.GetDouble()).utf8_string();
    if (kind == "long") return std::to_string(value.GetLong());
    if (kind == "bool") return value.GetBool() ? "yes" : "no";
    if (kind == "datetime") return value.GetDateTime().FormatISOCombined(' ').utf8_string();
    return value.GetString().utf8_string();
  }
  // The rows top to bottom, "label|name kind;".
  std::vector<std::string> rows() const {
    std::vector<std::string> texts;
    // The iterator goes through the rows in grid order, so the tests can check the sorting and not
    // just which rows exist.
    for (wxPropertyGridIterator at = grid().GetIterator(); !at.AtEnd(); ++at) {
      const wxPGProperty* property = *at;
      // An entry is the label, one space and the wx class name, as in "Due wxDateProperty". The
      // class shows which editor the field's type was given.
      texts.push_back(property->GetLabel().utf8_string() + " " +
                      wxString(property->GetClassInfo()->GetClassName()).utf8_string());
    }
    return texts;
  }
  // The planner empties the row's text in its editor and leaves it.
  void empty(const std::string& name) {
    // The grid creates an editor control for the selected row alone, so the row must be selected
    // before its editor can be fetched.
    ASSERT_TRUE(grid().SelectProperty(row(name), true));
    auto* editor = dynamic_cast<wxTextCtrl*>(grid().GetEditorControl());
    ASSERT_NE(editor, nullptr) << name;
    // SetValue sends a text event as typing does, which is how the grid learns that the editor has
    // changed. ChangeValue would send none, and the commit below would have nothing to do.
    editor->SetValue(wxString());
    // The grid's own complaint would be a message box.
    guitest::CancelledDialogs asked;
    // Does what leaving the row does: the editor's text is validated and, if accepted, becomes the
    // row's value.
    grid().CommitChangesFromEditor();
    wxtest::pumpPending();
    EXPECT_TRUE(asked.titles.empty()) << name;
  }
  // The planner leaves the row with `value`; whether the grid took it.
  bool change(const std::string& name, const wxVariant& value) {
    // The result is false when the changing event is vetoed or the value fails validation. It is
    // kept before the pump, which may refresh the row.
    const bool taken = grid().ChangePropertyValue(row(name), value);
    wxtest::pumpPending();
    return taken;
  }
  std::vector<std::string> done() const { return guitest::doneCommands(*document); }
  void undo() {
    // Undo returns false when there is nothing to take back, so a missing command fails here and
    // not in a later comparison.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    wxtest::pumpPending();
  }

  EditUserDefinedFieldsDialog* pane = nullptr;
};

// Byte order puts capitals before small letters, so "Zeta" (Z is 0x5A) comes before "alpha" (a is
// 0x61). An order that ignores case would place them the other way round.
TEST_F(FieldPaneTest, ViewMenuShowsThePaneWithOneRowPerFieldInTheOrderOfTheNamesBytes) {
  // Added out of order on purpose, with two names that differ in case alone, so neither insertion
  // order nor a case-blind comparison gives the expected rows.
  const std::vector<UserDefinedField> extra{{schedule::newUuid(), "alpha", UserDefinedType::Text},
                                            {schedule::newUuid(), "Zeta", UserDefinedType::Number},
                                            {schedule::newUuid(), "Alpha", UserDefinedType::Text}};
  open({}, extra);
  // The docked window and the one the view hands out must be the same object, or the checks below
  // would look at a pane nobody sees.
  EXPECT_EQ(view->getDockManager()->GetPane(orvanto::dockpane::UserDefinedFields).window, pane);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha wxStringProperty", "Done wxBoolProperty", "Due wxDateProperty",
                                              "Note wxStringProperty", "Price wxFloatProperty", "Qty wxFloatProperty",
                                              "Share wxFloatProperty", "Span wxIntProperty", "Zeta wxFloatProperty",
                                              "alpha wxStringProperty"}));
  // Rows are named by the field's uuid; the label is the name.
  EXPECT_EQ(row("Note")->GetName().utf8_string(), schedule::uuidToString(field("Note").uuid));
  EXPECT_EQ(grid().GetPropertyByName("Note"), nullptr);
  const auto* due = dynamic_cast<wxDateProperty*>(row("Due"));
  ASSERT_NE(due, nullptr);
  // wxDP_ALLOWNONE lets the picker stand without a date, which is how a planner clears a date row.
  EXPECT_EQ(due->GetDatePickerStyle(), wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
}

// No selection gives an empty label and a disabled grid, one activity gives its id, and several
// give their count.
TEST_F(FieldPaneTest, TheLabelAndTheGridFollowTheSelection) {
  open([](schedule::ActivityManager& schedule) { give(schedule, "B", "Note", std::string("x")); });
  struct Case {
    std::vector<const char*> ids;
    const char* label;
    bool enabled;
    const char* note;
  };
  // B alone holds a note. In the last case it is selected between C and D, which have none, so the
  // row must fall back to unspecified whichever activity is read first.
  const Case cases[] = {
      {{}, "", false, "-"},
      {{"A"}, "A", true, "-"},
      {{"B"}, "B", true, "x"},
      {{"C", "B", "D"}, "3 activities", true, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    for (const char* id : c.ids) selection.addActivity(&activity(id));
    // The selection was changed directly, so the hint is what tells the panes to read it again;
    // the pump then lets them do so.
    view->postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "test selection");
    wxtest::pumpPending();
    EXPECT_EQ(pane->getSelectionLabel()->GetLabel().utf8_string(), c.label);
    EXPECT_EQ(grid().IsEnabled(), c.enabled);
    EXPECT_EQ(shown("Note"), c.note);
    for (const char* other : {"Share", "Price", "Span", "Qty", "Due", "Done"}) EXPECT_EQ(shown(other), "-") << other;
  }
}

// Each storepoint has its own activity manager and so its own field library; the pane has to
// rebuild its rows when the layout shows another one.
TEST_F(FieldPaneTest, AnotherStorepointShownBringsTheRowsOfItsOwnLibrary) {
  open();
  schedule::ProjectManager& project = document->getProjectManager();
  // Uuid and name are copied out before the storepoint is duplicated, so the test can return to
  // the first one whichever is active afterwards.
  const schedule::Uuid first = project.getActiveStorepoint()->uuid;
  const std::string firstName = project.getActiveStorepoint()->name;
  schedule::Storepoint* copy = project.copyActiveStorepoint("Baseline");
  ASSERT_NE(copy, nullptr);
  // This field goes into the copy alone. Its row therefore tells which of the two libraries the
  // grid shows.
  ASSERT_TRUE(copy->activityManager->addUserDefinedField({schedule::newUuid(), "Only there", UserDefinedType::Text}));
  const auto labels = [this] {
    std::vector<std::string> names;
    for (wxPropertyGridIterator at = grid().GetIterator(); !at.AtEnd(); ++at)
      names.push_back((*at)->GetLabel().utf8_string());
    return names;
  };
  schedule::Layout& layout = *project.getActiveLayout();
  // The second half accepts a false result when the layout already shows the first storepoint and
  // there is nothing to change.
  ASSERT_TRUE(layout.setActiveStorepoint(first, firstName) || layout.getStorepointUuid() == first);
  wxtest::pumpPending();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Done", "Due", "Note", "Price", "Qty", "Share", "Span"}));

  ASSERT_TRUE(layout.setActiveStorepoint(copy->uuid, copy->name));
  wxtest::pumpPending();
  // The copy brought the seven original fields along, and its own one is sorted in between "Note"
  // and "Price".
  EXPECT_EQ(labels(), (std::vector<std::string>{"Done", "Due", "Note", "Only there", "Price", "Qty", "Share", "Span"}));
  // The values come from the schedule shown now, for whatever the view selects in it.
  view->postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "test selection");
  wxtest::pumpPending();
  EXPECT_EQ(shown("Note"), "-");
}

TEST_F(FieldPaneTest, ARowShowsTheValueOnlyWhenEverySelectedActivityHoldsIt) {
  // Three activities share the note while the other values belong to A alone, so widening the
  // selection makes rows drop out at different steps.
  open([](schedule::ActivityManager& schedule) {
    for (const char* id : {"A", "B", "C"}) give(schedule, id, "Note", std::string("x"));
    give(schedule, "A", "Share", schedule::percent_t(0.25));
    give(schedule, "A", "Price", schedule::currency_t(12'345));
    give(schedule, "A", "Span", BaseSpan(5, BaseUnit::Weeks));
    give(schedule, "A", "Qty", 42.5);
    give(schedule, "A", "Due", kDue);
    give(schedule, "A", "Done", true);
  });
  select({"A"});
  EXPECT_EQ(shown("Note"), "x");
  // Percent is stored as a fraction and shown times 100: 0.25 appears as 25.
  EXPECT_EQ(shown("Share"), "25");
  // Currency is stored in thousandths: 12345 appears as 12.345.
  EXPECT_EQ(shown("Price"), "12.345");
  EXPECT_EQ(shown("Span"), "5");
  EXPECT_EQ(shown("Qty"), "42.5");
  EXPECT_EQ(shown("Due"), "2025-03-14 00:00:00");
  EXPECT_EQ(shown("Done"), "yes");
  // Filling a row from the selection is not an edit, so the grid must not mark it as modified.
  for (const char* name : {"Note", "Share", "Due"}) EXPECT_FALSE(row(name)->HasFlag(wxPG_PROP_MODIFIED)) << name;
  select({"A", "B", "C"});
  EXPECT_EQ(shown("Note"), "x");
  EXPECT_EQ(shown("Share"), "-");
  select({"A", "B", "C", "D"});
  // D has no note, and a missing value counts as a different one, so the row becomes unspecified.
  EXPECT_EQ(shown("Note"), "-");
}

TEST_F(FieldPaneTest, AnEditWritesEverySelectedActivityInOneUndoableStep) {
  open([](schedule::ActivityManager& schedule) {
    for (const char* id : {"A", "B", "C"}) give(schedule, id, "Note", std::string("x"));
  });
  // D starts without a note, so the later undo has to give back different states and not one value
  // for all.
  select({"A", "B", "C", "D"});
  ASSERT_EQ(shown("Note"), "-");
  EXPECT_TRUE(change("Note", wxString("y")));
  // Four activities are written, yet the history holds a single command.
  EXPECT_EQ(done(), std::vector<std::string>{kChange});
  EXPECT_EQ(heldByAll("Note"), "A:text y;B:text y;C:text y;D:text y;");
  EXPECT_EQ(shown("Note"), "y");
  // The grid marks a row as modified when it takes an edit; the refresh after the command has to
  // remove that mark.
  EXPECT_FALSE(row("Note")->HasFlag(wxPG_PROP_MODIFIED));
  EXPECT_TRUE(document->IsModified());
  undo();
  // Each activity gets its own former state back: "x" for three of them, and no value at all for
  // D, not an empty text.
  EXPECT_EQ(heldByAll("Note"), "A:text x;B:text x;C:text x;D:none;");
  EXPECT_EQ(shown("Note"), "-");
}

// What each row stores for what is typed into it, on two selected activities.
TEST_F(FieldPaneTest, EachRowStoresWhatItsTypeMeans) {
  open();
  struct Case {
    const char* field;
    wxVariant typed;
    const char* stored;
    const char* shown;
  };
  // A typed price is multiplied by 1000 and rounded half away from zero: 0.0005 gives 0.5 and is
  // stored as 1, and -0.0005 as -1. A price too large for 64 bits, such as 1e300, stops at the
  // largest value. A share is divided by 100, so 12.5 becomes 0.125.
  const Case cases[] = {
      {"Note", wxVariant(wxString::FromUTF8("caf\xc3\xa9")), "text caf\xc3\xa9", "caf\xc3\xa9"},
      {"Share", wxVariant(12.5), "percent 0.125000", "12.5"},
      {"Price", wxVariant(0.0005), "currency 1", "0.001"},
      {"Price", wxVariant(-0.0005), "currency -1", "-0.001"},
      {"Price", wxVariant(12.345), "currency 12345", "12.345"},
      {"Price", wxVariant(1e300), "currency 9223372036854775807", nullptr},
      {"Qty", wxVariant(42.5), "number 42.500000", "42.5"},
      {"Done", wxVariant(true), "yes", "yes"},
      {"Due", wxVariant(orvanto::toWxDateTime(kDue)), "date 2025-03-14T00:00:00", "2025-03-14 00:00:00"},
      {"Span", wxVariant(7L), "span 7 days", "7"},
  };
  select({"A", "C"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.stored);
    // The history grows from case to case, so each edit is measured against the count before it:
    // exactly one command more.
    const std::size_t before = done().size();
    EXPECT_TRUE(change(c.field, c.typed));
    EXPECT_EQ(done().size(), before + 1);
    EXPECT_EQ(held("A", c.field), c.stored);
    EXPECT_EQ(held("C", c.field), c.stored);
    // B lies between the two selected activities in the plan and must stay without a value.
    EXPECT_EQ(held("B", c.field), "none");
    // The case with the largest amount leaves `shown` null, and for it only the stored value is
    // checked.
    if (c.shown != nullptr) {
      EXPECT_EQ(shown(c.field), c.shown);
    }
  }
}

// Emptying a row, or leaving a date row without a date, takes the value away
// rather than storing an empty text or a zero.
TEST_F(FieldPaneTest, AnEmptiedRowClearsTheValueOfEverySelectedActivity) {
  struct Case {
    const char* field;
    wxVariant typed;
    // Emptied in the row's own text editor rather than handed to the grid.
    bool inEditor = false;
  };
  // A null variant is what the grid holds for an emptied row, while an empty string and an invalid
  // date are real variants that must lead to the same clearing.
  const Case cases[] = {
      {"Qty", wxVariant()},
      {"Qty", wxVariant(), true},
      {"Note", wxVariant()},
      {"Note", wxVariant(), true},
      {"Note", wxVariant(wxString())},
      {"Share", wxVariant()},
      {"Price", wxVariant()},
      {"Price", wxVariant(), true},
      {"Span", wxVariant()},
      {"Span", wxVariant(), true},
      {"Due", wxVariant(wxInvalidDateTime)},
  };
  open([](schedule::ActivityManager& schedule) {
    for (const char* id : {"A", "B", "C", "D"}) {
      give(schedule, id, "Qty", 3.0);
      give(schedule, id, "Note", std::string("x"));
      give(schedule, id, "Share", schedule::percent_t(0.5));
      give(schedule, id, "Price", schedule::currency_t(1000));
      give(schedule, id, "Span", BaseSpan(2, BaseUnit::Days));
      give(schedule, id, "Due", kDue);
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.inEditor ? " in its editor" : " " + c.typed.GetType().utf8_string()));
    // The row shows a value before the edit, so the edit is one.
    give(plan(), "A", c.field, activity("B").getUserDefinedData(field(c.field).uuid).value_or(std::string("x")));
    select({"A", "B"});
    ASSERT_NE(shown(c.field), "-");
    // C holds the same value but isn't selected, so its text is kept to prove that the clearing
    // stops at the selection.
    const std::string others = held("C", c.field);
    if (c.inEditor) {
      empty(c.field);
    } else {
      change(c.field, c.typed);
    }
    // back() on an empty vector is undefined, so this must stop the test first when no command was
    // made.
    ASSERT_FALSE(done().empty());
    EXPECT_EQ(done().back(), kClear);
    EXPECT_EQ(held("A", c.field), "none");
    EXPECT_EQ(held("B", c.field), "none");
    EXPECT_EQ(held("C", c.field), others);
    EXPECT_EQ(shown(c.field), "-");
    // Brings the values back, as later cases use the same fields and need a row that shows
    // something.
    undo();
    EXPECT_NE(held("A", c.field), "none");
    EXPECT_NE(held("B", c.field), "none");
  }
}

// An entered count keeps the unit of the span every selected activity
// holds, so that the count the row showed keeps its meaning.
TEST_F(FieldPaneTest, AnEnteredDurationKeepsTheUnitTheRowShowedItIn) {
  open([](schedule::ActivityManager& schedule) {
    give(schedule, "A", "Span", BaseSpan(5, BaseUnit::Weeks));
    give(schedule, "B", "Span", BaseSpan(5, BaseUnit::Weeks));
    // C has the same count as A in another unit. Five weeks and five days are different values, so
    // the row for A and C shows nothing.
    give(schedule, "C", "Span", BaseSpan(5, BaseUnit::Days));
  });
  select({"A", "B"});
  EXPECT_EQ(shown("Span"), "5");
  EXPECT_TRUE(change("Span", wxVariant(6L)));
  EXPECT_EQ(held("A", "Span"), "span 6 weeks");
  EXPECT_EQ(held("B", "Span"), "span 6 weeks");
  // Puts A back to 5 weeks, so that A and C differ again in the next step.
  undo();
  select({"A", "C"});
  EXPECT_EQ(shown("Span"), "-");
  EXPECT_TRUE(change("Span", wxVariant(6L)));
  // With no common span there is no unit to keep, so the count is taken in the project's base
  // unit, days.
  EXPECT_EQ(held("A", "Span"), "span 6 days");
  EXPECT_EQ(held("C", "Span"), "span 6 days");
}

// A number that is not finite never reaches a command, and the grid keeps
// the row's value without a message of its own.
TEST_F(FieldPaneTest, ANumberThatIsNotFiniteIsRefusedWithoutAWord) {
  open([](schedule::ActivityManager& schedule) {
    give(schedule, "A", "Price", schedule::currency_t(2500));
    give(schedule, "A", "Qty", 1.5);
    give(schedule, "A", "Share", schedule::percent_t(0.5));
  });
  select({"A"});
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* field;
    double typed;
    const char* stored;
    const char* shown;
  };
  // Covers both infinities and NaN, and the three field types that take a double. The stored and
  // shown texts are the values from before the edit, such as 2500 thousandths shown as 2.5.
  const Case cases[] = {
      {"Price", inf, "currency 2500", "2.5"}, {"Price", -inf, "currency 2500", "2.5"},
      {"Price", nan, "currency 2500", "2.5"}, {"Qty", inf, "number 1.500000", "1.5"},
      {"Qty", nan, "number 1.500000", "1.5"}, {"Share", -inf, "percent 0.500000", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.typed));
    // Made anew for each case, so a message box would be charged to the value that caused it.
    guitest::CancelledDialogs asked;
    EXPECT_FALSE(change(c.field, wxVariant(c.typed)));
    EXPECT_TRUE(asked.titles.empty());
    EXPECT_TRUE(done().empty());
    EXPECT_EQ(held("A", c.field), c.stored);
    EXPECT_EQ(shown(c.field), c.shown);
  }
  // Six refused edits must leave the document unmodified, or the planner would be asked to save
  // nothing.
  EXPECT_FALSE(document->IsModified());
}

// A name that reads like the path to a child row is a name like any other.
TEST_F(FieldPaneTest, AFieldNamedWithADotShowsAndEditsLikeAnyOther) {
  // A second field named "a" makes the mix-up possible: a lookup by path would search for a child
  // "b" under it.
  const UserDefinedField dotted{schedule::newUuid(), "a.b", UserDefinedType::Text};
  const UserDefinedField parentLike{schedule::newUuid(), "a", UserDefinedType::Text};
  open([](schedule::ActivityManager& schedule) { give(schedule, "A", "a.b", std::string("dotted")); },
       {dotted, parentLike});
  select({"A"});
  EXPECT_EQ(shown("a.b"), "dotted");
  EXPECT_EQ(shown("a"), "-");
  EXPECT_TRUE(change("a.b", wxString("moved")));
  EXPECT_EQ(held("A", "a.b"), "text moved");
  EXPECT_EQ(held("A", "a"), "none");
  EXPECT_EQ(shown("a.b"), "moved");
}

TEST_F(FieldPaneTest, AddRefusesATakenNameAndPutsANewFieldInItsSortedPlace) {
  open();
  select({"A"});
  wxString told;
  wxString title;
  // The answers are used in order: first the add dialog with the taken name, then the message box
  // it leads to.
  wxTEST_DIALOG(pagetest::click(*pane, EditUserDefinedFieldsDialog::kAddId), AddFieldAnswer("Note"),
                MessageAnswer(told, wxID_OK, &title));
  EXPECT_EQ(told, "A User Defined Field with that name already exists.");
  EXPECT_EQ(title, "Message");
  EXPECT_TRUE(done().empty());
  EXPECT_EQ(plan().getUserDefinedFields().size(), 7u);

  // The add dialog's third type item is Duration.
  wxTEST_DIALOG(pagetest::click(*pane, EditUserDefinedFieldsDialog::kAddId), AddFieldAnswer("note", 2));
  wxtest::pumpPending();
  EXPECT_EQ(done(), std::vector<std::string>{"Add User Defined Field"});
  ASSERT_NE(plan().getUserDefinedFields().findByName("note"), nullptr);
  EXPECT_EQ(field("note").type, UserDefinedType::Duration);
  std::vector<std::string> labels;
  // Cuts each entry at its first space to leave the label, which works as long as no field here
  // has a space in its name.
  for (const std::string& text : rows()) labels.push_back(text.substr(0, text.find(' ')));
  EXPECT_EQ(labels, (std::vector<std::string>{"Done", "Due", "Note", "Price", "Qty", "Share", "Span", "note"}));
  EXPECT_EQ(shown("note"), "-");
  EXPECT_TRUE(change("note", wxVariant(3L)));
  EXPECT_EQ(held("A", "note"), "span 3 days");

  // The first undo takes back the value 3 days, the second the field itself, and the row goes with
  // it.
  undo();
  undo();
  EXPECT_EQ(plan().getUserDefinedFields().findByName("note"), nullptr);
  EXPECT_EQ(rows().size(), 7u);
}

TEST_F(FieldPaneTest, ClearFieldClearsTheSelectedRowOnEverySelectedActivityAndNothingWithoutOne) {
  open([](schedule::ActivityManager& schedule) {
    for (const char* id : {"A", "B", "C"}) give(schedule, id, "Note", std::string("x"));
  });
  select({"A", "B"});
  // This empties the grid's row selection; A and B stay selected as activities, so the missing row
  // is the one reason nothing is cleared.
  grid().ClearSelection();
  pagetest::click(*pane, EditUserDefinedFieldsDialog::kClearId);
  wxtest::pumpPending();
  EXPECT_TRUE(done().empty());
  EXPECT_EQ(heldByAll("Note"), "A:text x;B:text x;C:text x;D:none;");

  grid().SelectProperty(row("Note"));
  pagetest::click(*pane, EditUserDefinedFieldsDialog::kClearId);
  wxtest::pumpPending();
  EXPECT_EQ(done(), std::vector<std::string>{kClear});
  // C keeps its note because it isn't selected, though the whole field is shown in the row.
  EXPECT_EQ(heldByAll("Note"), "A:none;B:none;C:text x;D:none;");
  EXPECT_EQ(shown("Note"), "-");
}

// "Library..." opens the library dialog; OK gives one undoable library
// change, even without an edit, and the rows follow it and its undo.
TEST_F(FieldPaneTest, LibraryOkIsOneUndoableLibraryChangeTheRowsFollow) {
  open([](schedule::ActivityManager& schedule) {
    give(schedule, "A", "Note", std::string("x"));
    give(schedule, "B", "Qty", 2.0);
  });
  select({"A"});
  const auto deleteNote = [](orvanto::UserDefinedFieldsDialog& dialog) {
    // FindItem returns -1 when no item has that text, which the next line turns into a failure
    // before Select is called.
    const long at = dialog.getList()->FindItem(-1, "Note");
    ASSERT_GE(at, 0);
    dialog.getList()->Select(at);
    pagetest::click(*dialog.getDeleteButton());
  };
  wxTEST_DIALOG(pagetest::click(*pane, EditUserDefinedFieldsDialog::kLibraryId),
                LibraryAnswer(deleteNote, wxID_CANCEL));
  wxtest::pumpPending();
  // The field was deleted inside the dialog, so an empty history shows that the dialog worked on
  // something Cancel could drop.
  EXPECT_TRUE(done().empty());
  EXPECT_EQ(shown("Note"), "x");

  wxTEST_DIALOG(pagetest::click(*pane, EditUserDefinedFieldsDialog::kLibraryId), LibraryAnswer(deleteNote, wxID_OK));
  wxtest::pumpPending();
  EXPECT_EQ(done(), std::vector<std::string>{"User Defined Library Change"});
  EXPECT_EQ(plan().getUserDefinedFields().findByName("Note"), nullptr);
  EXPECT_EQ(rows().size(), 6u);
  // Deleting a field takes its values out of the activities too. The note was the one value A had,
  // so nothing is left.
  EXPECT_TRUE(activity("A").getAllUserDefinedData().empty());

  undo();
  EXPECT_EQ(rows().size(), 7u);
  // The same undo step returns both the field and the value A held in it.
  EXPECT_EQ(held("A", "Note"), "text x");
  EXPECT_EQ(shown("Note"), "x");

  // Resets the flag, so that the check further down shows that OK itself marks the document as
  // modified.
  document->Modify(false);
  wxTEST_DIALOG(pagetest::click(*pane, EditUserDefinedFieldsDialog::kLibraryId),
                LibraryAnswer([](orvanto::UserDefinedFieldsDialog&) {}, wxID_OK));
  wxtest::pumpPending();
  // Still one entry: the change undone above no longer counts, and the OK without an edit has made
  // its own.
  EXPECT_EQ(done(), std::vector<std::string>{"User Defined Library Change"});
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(held("B", "Qty"), "number 2.000000");
}

}  // namespace
