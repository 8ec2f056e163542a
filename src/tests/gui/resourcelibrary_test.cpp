// The resource library dialog over a project window: opened from the Info
// menu, edited through its buttons and the resource form, and answered with
// OK or Cancel, after which the project holds exactly the working view as
// one undoable command, or exactly what it held.

#include "resourcelibrary.h"
#include "dialogs/addeditresourcedialog.h"
#include "dialogs/dialogseam.h"
#include "dialogs/resourcelibrarydialog.h"
#include "dialogs/resourcelistview.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "menucommands.h"
#include "menufixture.h"
#include "pagecontrols.h"
#include "progress.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <boost/range/size.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::Resource;

namespace {

// Each test opens the resource library through the real menu command of a project window and acts
// on the live dialog from a callback. A replaced DialogSeam hands the dialog to the function
// stored in the fixture, and FormAnswer answers the resource forms that open on top of it. Helpers
// type, select and click as a user would, then render the rows as text for comparison. Once the
// dialog has closed, the tests look at the project's library and the command history: Cancel must
// leave both alone, OK must add a single command.
class HeldResourceLibrary : public DialogSeam {
 public:
  // Holds a reference to the fixture's function rather than a copy. The seam is installed once,
  // before any test body runs, and still calls whatever open() stored last.
  explicit HeldResourceLibrary(std::function<int(ResourceLibraryDialog&)>& act) : act_(act) {}
  int showResourceLibrary(const DialogPlacement& placement, wxView& view) override {
    return showResourceLibraryDialog(placement, view, act_);
  }

 private:
  std::function<int(ResourceLibraryDialog&)>& act_;
};

// Types into a field of the form as the planner does: the text changes and
// the field says so.
void type(wxWindow& dialog, int id, const std::string& text) {
  auto* field = pagetest::control<wxTextCtrl>(dialog, id);
  if (field == nullptr) return;
  // ChangeValue sends no event of its own, so the one fired on the next line is the only one the
  // form gets, as with a single edit by the user.
  field->ChangeValue(wxString::FromUTF8(text));
  wxtest::fire(*field, wxEVT_TEXT);
}

bool confirmEnabled(wxWindow& dialog) { return dialog.FindWindow(wxID_OK)->IsEnabled(); }

// Answers the next resource form: `planner` fills it, then the confirm
// button (which must be enabled) or Cancel ends it.
class FormAnswer : public wxExpectModalBase<AddEditResourceDialog, FormAnswer> {
 public:
  FormAnswer(std::function<void(AddEditResourceDialog&)> planner, int answer)
      : planner_(std::move(planner)), answer_(answer) {}

 protected:
  // The form ends with the stored answer whether or not its button was enabled; a disabled one is
  // reported as a failure here. With Cancel the button's state isn't looked at, so a planner may
  // leave the form invalid.
  int OnInvoked(AddEditResourceDialog* dialog) const override {
    planner_(*dialog);
    if (answer_ == wxID_OK) {
      EXPECT_TRUE(confirmEnabled(*dialog)) << "the confirm button is disabled";
    }
    return answer_;
  }

 private:
  std::function<void(AddEditResourceDialog&)> planner_;
  int answer_;
};

// The name is captured by copy because the returned function runs later, when the form opens, and
// the argument may be gone by then.
std::function<void(AddEditResourceDialog&)> named(const std::string& name) {
  return [name](AddEditResourceDialog& form) { type(form, AddEditResourceDialog::kNameId, name); };
}

// Each row's six cells, "|" between them, rows on lines of their own; an
// edited row ends in " (edited)", an added one in " (added)".
std::string shown(const ResourceLibraryDialog& dialog) {
  const ResourceListView& list = *dialog.getList();
  std::string text;
  for (long row = 0; row < list.GetItemCount(); ++row) {
    for (int column = 0; column < 6; ++column) {
      // The separator goes in front of every cell but the first, so an empty cell still leaves its
      // mark: two bars in a row for an empty one in the middle, a bar at the line's end for an
      // empty last one.
      text += (column == 0 ? "" : "|") + list.GetItemText(row, column).utf8_string();
    }
    // The state of a row is visible to the user only as a background tint, bluish for edited and
    // greenish for added, so it is recognised here by those exact colours. A changed tint in the
    // list has to be changed here too.
    const wxColour tint = list.rows().at(static_cast<std::size_t>(row)).tint;
    if (tint == wxColour(240, 240, 255)) text += " (edited)";
    if (tint == wxColour(240, 255, 240)) text += " (added)";
    text += "\n";
  }
  return text;
}

std::string names(const ResourceLibraryDialog& dialog) {
  std::string text;
  for (long row = 0; row < dialog.getList()->GetItemCount(); ++row) {
    text += (row == 0 ? "" : ", ") + dialog.getList()->GetItemText(row).utf8_string();
  }
  return text;
}

// Compares the whole name with case and returns the first match, or -1, which select() reports as
// a failure.
long rowOf(const ResourceLibraryDialog& dialog, const std::string& name) {
  for (long row = 0; row < dialog.getList()->GetItemCount(); ++row) {
    if (dialog.getList()->GetItemText(row).utf8_string() == name) return row;
  }
  return -1;
}

// Selects exactly the named rows as clicks would, each click telling the
// dialog.
void select(ResourceLibraryDialog& dialog, const std::vector<std::string>& rows) {
  wxListView& list = *dialog.getList();
  // The search starts from the top again after each row is cleared, and ends when GetFirstSelected
  // finds none and returns -1.
  for (long row = list.GetFirstSelected(); row != -1; row = list.GetFirstSelected()) list.Select(row, false);
  for (const std::string& name : rows) {
    const long row = rowOf(dialog, name);
    // A missing name ends this helper only, not the calling test, which goes on with the rows
    // selected so far.
    ASSERT_NE(row, -1) << name;
    list.Select(row);
  }
  // Lets pending selection events reach the dialog, since its buttons are enabled and disabled
  // according to the selection.
  wxtest::pumpPending();
}

void clickHeader(ResourceLibraryDialog& dialog, int column) {
  // Built by hand because a header click can't be made through the list's interface. Column -1 is
  // what a click beyond the last header reports.
  wxListEvent event(wxEVT_LIST_COL_CLICK, ResourceLibraryDialog::kListId);
  event.SetEventObject(dialog.getList());
  event.m_col = column;
  dialog.getList()->GetEventHandler()->ProcessEvent(event);
}

bool enabled(const ResourceLibraryDialog& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

// The menu fixture's schedule with the crew (hourly labor, on all three
// tasks), the crane (daily non-labor, on A100) and sand (material), in a
// project window whose resource library opens the program's dialog held by
// `act`.
class ResourceLibraryWindow : public ::testing::Test {
 protected:
  // Pictures are loaded before any window that may want them. The project is filled completely
  // while it is still local, then given to the document, and only after that is the view created
  // on it.
  ResourceLibraryWindow() {
    initFugueGraphics();
    initIconGraphics();
    initSilkGraphics();
    initTangoGraphics();
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "resources.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    auto project = menufixture::project();
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule::ResourceLibrary& library = schedule.getResourceLibrary();
    // The library keeps these very objects, so tests can compare the pointers it returns with
    // crew, crane and sand and tell an updated resource from a replaced one.
    for (const auto& each : {crew, crane, sand}) EXPECT_TRUE(library.addResource(each));
    // Three assignments for the crew here and one for the crane below make four in all; tests
    // count on these numbers after a delete, an undo and a reload.
    for (const char* id : {"A100", "A110", "A120"}) {
      EXPECT_TRUE(library.addAssignment(schedule::ResourceAssignment(*schedule.getActivity(id), crew,
                                                                     schedule::ResourceAssignment::Base, 1.0,
                                                                     schedule::ResourceAssignment::Prorated)));
    }
    EXPECT_TRUE(library.addAssignment(schedule::ResourceAssignment(*schedule.getActivity("A100"), crane,
                                                                   schedule::ResourceAssignment::Total, 2.0,
                                                                   schedule::ResourceAssignment::End)));
    document->setProjectManager(std::move(project));
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    wxtest::pumpPending();
    // Setting up may have marked the document as modified. Clearing the flag last lets a test read
    // IsModified as the effect of the dialog alone.
    document->Modify(false);
  }
  // The windows and the document have to be closed while their manager still exists, so the
  // manager is released afterwards.
  ~ResourceLibraryWindow() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Looked up through the document on every call, so it gives the library the project holds at
  // that moment.
  schedule::ResourceLibrary& library() {
    return document->getProjectManager().getActiveActivityManager()->getResourceLibrary();
  }
  wxCommandProcessor& history() { return *document->GetCommandProcessor(); }
  std::size_t commandCount() { return history().GetCommands().GetCount(); }
  std::size_t assignmentsOf(const std::shared_ptr<Resource>& resource) {
    return boost::size(library().getAssignmentsOfResource(resource));
  }

  // Opens the library from the Info menu with `answer` acting on it.
  void open(std::function<int(ResourceLibraryDialog&)> answer) {
    // The answer has to be stored before the command is sent, as the dialog opens, is answered and
    // closes within it. That is also why the callbacks can capture a test's local variables by
    // reference.
    act = std::move(answer);
    EXPECT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), command::ResourceLibrary));
  }
  // Opens it, lets `planner` work, and presses OK, which must be enabled.
  void confirm(const std::function<void(ResourceLibraryDialog&)>& planner) {
    // The click runs the dialog's own OK handling, while the returned id is what the held dialog
    // ends with. Both are needed for the changes to reach the project as after a real OK.
    open([&](ResourceLibraryDialog& dialog) {
      planner(dialog);
      EXPECT_TRUE(enabled(dialog, wxID_OK));
      pagetest::click(dialog, wxID_OK);
      return wxID_OK;
    });
  }

  // Money is counted in thousandths: 12'500 is the 12.50 that a test types to get back to this
  // rate.
  std::shared_ptr<Resource> crew = std::make_shared<Resource>(
      "Crew", Resource::Labor, "crew", schedule::BaseUnit::Hours, 0.0, 8.0, schedule::currency_t(12'500), 0);
  std::shared_ptr<Resource> crane = std::make_shared<Resource>(
      "Crane", Resource::NonLabor, "t", schedule::BaseUnit::Days, 0.5, 8.0, schedule::currency_t(900'000), 50'000);
  // Chosen so that the form and the list can't show the maximum in plain digits: 1'500'000 appears
  // as 1.5e+06.
  std::shared_ptr<Resource> sand = std::make_shared<Resource>(
      "Sand", Resource::Material, "kg", schedule::BaseUnit::Days, 1'500'000, 8.0, schedule::currency_t(20), 0);

  filetest::ScratchFolder folder;
  // Must be declared before the seam, which keeps a reference to it, and is then destroyed after
  // it.
  std::function<int(ResourceLibraryDialog&)> act;
  ScopedDialogSeam seam{std::make_unique<HeldResourceLibrary>(act)};
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

}  // namespace

TEST_F(ResourceLibraryWindow, InfoMenuOpensTheLibraryWithItsCellsAndCancelChangesNothing) {
  // Asks the base class, not the seam installed by the fixture, so this speaks for the program's
  // own dialog.
  EXPECT_TRUE(DialogSeam().isAvailable(DialogKind::ResourceLibraryDialog));
  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_TRUE(bar->FindItem(command::ResourceLibrary)->IsEnabled());
  const std::string money12 = schedule::formatCurrency(schedule::currency_t(12'500));
  const std::string money100 = schedule::formatCurrency(schedule::currency_t(100'000));
  // Without this flag the test could pass although the callback, with all the checks in it, had
  // not run.
  bool reached = false;
  open([&](ResourceLibraryDialog& dialog) {
    reached = true;
    EXPECT_EQ(dialog.GetTitle(), "Resource Library");
    EXPECT_EQ(dialog.GetParent(), view->GetFrame());
    // Rows come in name order although crew was added first. The crew's maximum of 0 gives an
    // empty cell, and its hourly rate also shows the day's cost: 12.50 for 8 hours makes 100.
    // Sand, a material, leaves its last cell empty.
    EXPECT_EQ(shown(dialog),
              "Crane|Non-Labor|0.5 t|Daily|" + schedule::formatCurrency(schedule::currency_t(900'000)) + "|" +
                  schedule::formatCurrency(schedule::currency_t(50'000)) + "\n" + "Crew|Labor||Hourly|" + money12 +
                  " (" + money100 + " per 8 hour day)|" + schedule::formatCurrency(schedule::currency_t(0)) + "\n" +
                  "Sand|Material|1.5e+06 kg|Daily|" + schedule::formatCurrency(schedule::currency_t(20)) + "|\n");
    // Delete and Edit need a selection and OK needs a change, so all three start disabled.
    for (const int id : {ResourceLibraryDialog::kDeleteId, ResourceLibraryDialog::kEditId, int(wxID_OK)}) {
      EXPECT_FALSE(enabled(dialog, id)) << id;
    }
    select(dialog, {"Crew"});
    EXPECT_TRUE(enabled(dialog, ResourceLibraryDialog::kEditId));
    // Two rows can be deleted together but not edited together.
    select(dialog, {"Crew", "Sand"});
    EXPECT_TRUE(enabled(dialog, ResourceLibraryDialog::kDeleteId));
    EXPECT_FALSE(enabled(dialog, ResourceLibraryDialog::kEditId));
    dialog.deleteSelected();
    wxTEST_DIALOG(dialog.addResource(), FormAnswer(named("Welder"), wxID_OK));
    EXPECT_EQ(names(dialog), "Crane, Welder");
    // OK being enabled shows that there was something to submit, so the unchanged project below is
    // the work of Cancel and not of an empty set of changes.
    EXPECT_TRUE(enabled(dialog, wxID_OK));
    return wxID_CANCEL;
  });
  EXPECT_TRUE(reached);
  EXPECT_EQ(commandCount(), 0u);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(library().getResourceCount(), 3u);
  EXPECT_EQ(assignmentsOf(crew), 3u);
}

TEST_F(ResourceLibraryWindow, MaximumSortsAsANumberAndEveryColumnKeepsTheNameOrderForTies) {
  // Put straight into the library, not through a command. Its rate equals the crane's at 900'000,
  // and its maximum of 0.25 falls between the crew's 0 and the crane's 0.5.
  library().addResource(std::make_shared<Resource>("Pump", Resource::NonLabor, "t", schedule::BaseUnit::Days, 0.25, 8.0,
                                                   schedule::currency_t(900'000), 0));
  open([&](ResourceLibraryDialog& dialog) {
    // All clicks go to the same dialog, so each sort starts from the order the last one left.
    // After the maximum column Pump stands before Crane; a sort that merely kept ties in place
    // would leave them so, but the rate column wants Crane first. Likewise sand, crew and pump,
    // all at 0 per use, must come out by name.
    const struct {
      int column;
      const char* names;
    } cases[] = {
        {2, "Crew, Pump, Crane, Sand"},  // 0, 0.25, 0.5, 1.5e+06
        {4, "Sand, Crew, Crane, Pump"},  // equal rates in name order
        {5, "Crew, Pump, Sand, Crane"},  // sand's cost per use sorts though not shown
        {0, "Crane, Crew, Pump, Sand"}, {-1, "Crane, Crew, Pump, Sand"},
    };
    for (const auto& c : cases) {
      clickHeader(dialog, c.column);
      EXPECT_EQ(names(dialog), c.names) << c.column;
    }
    return wxID_CANCEL;
  });
}

TEST_F(ResourceLibraryWindow, AChangeUndoneInTheDialogLeavesNothingToSubmit) {
  open([&](ResourceLibraryDialog& dialog) {
    // Added and deleted again.
    wxTEST_DIALOG(dialog.addResource(), FormAnswer(named("X"), wxID_OK));
    select(dialog, {"X"});
    dialog.deleteSelected();
    EXPECT_FALSE(enabled(dialog, wxID_OK));
    // Edited twice, then back to the library's values.
    select(dialog, {"Crew"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Crew 2"), wxID_OK));
    EXPECT_NE(shown(dialog).find("Crew 2|Labor||Hourly|"), std::string::npos);
    EXPECT_NE(shown(dialog).find(" (edited)"), std::string::npos);
    // The list shows the new name as soon as the form is confirmed, so the row has to be looked up
    // under that name from here on.
    select(dialog, {"Crew 2"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(
                                             [](AddEditResourceDialog& form) {
                                               type(form, AddEditResourceDialog::kNameId, "Crew 3");
                                               type(form, AddEditResourceDialog::kRateId, "13");
                                             },
                                             wxID_OK));
    select(dialog, {"Crew 3"});
    // Puts back the library's own name and 12.50, that is 12'500. The dialog must compare with the
    // library's values and not with the edit before, where the name was "Crew 3" and the rate 13;
    // only then do the tint and the OK button go back.
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(
                                             [](AddEditResourceDialog& form) {
                                               type(form, AddEditResourceDialog::kNameId, "Crew");
                                               type(form, AddEditResourceDialog::kRateId, "12.50");
                                             },
                                             wxID_OK));
    EXPECT_EQ(shown(dialog).find("(edited)"), std::string::npos) << shown(dialog);
    EXPECT_FALSE(enabled(dialog, wxID_OK));
    // Confirmed unchanged, with values the form shows rounded.
    select(dialog, {"Sand"});
    // Sand's maximum reads 1.5e+06 in the form. Confirming without typing must not count as an
    // edit.
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer([](AddEditResourceDialog&) {}, wxID_OK));
    EXPECT_FALSE(enabled(dialog, wxID_OK));
    return wxID_CANCEL;
  });
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(ResourceLibraryWindow, AnUnchangedFormWithRoundedValuesRecordsNoEdit) {
  // Six digits are not enough for this number: the form shows 1.23457e+06, which read back would
  // be 1234570, more than 2 away from the real value. If the form took the shown text as the new
  // value, the untouched field would count as an edit and OK would be enabled.
  crew->setMaximum(1234567.89);
  crew->setUnitsPerBase(7.5);
  open([&](ResourceLibraryDialog& dialog) {
    select(dialog, {"Crew"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(
                                             [](AddEditResourceDialog& form) {
                                               EXPECT_EQ(form.GetTitle(), "Edit Resource");
                                               EXPECT_EQ(form.FindWindow(wxID_OK)->GetLabel(), "Edit");
                                               const auto* maximum = pagetest::control<wxTextCtrl>(
                                                   form, AddEditResourceDialog::kMaximumId);
                                               EXPECT_EQ(maximum->GetValue(), "1.23457e+06");
                                             },
                                             wxID_OK));
    EXPECT_FALSE(enabled(dialog, wxID_OK));
    return wxID_CANCEL;
  });
}

TEST_F(ResourceLibraryWindow, ATakenNameShowsTheWarningAndKeepsTheFormFromConfirming) {
  open([&](ResourceLibraryDialog& dialog) {
    select(dialog, {"Crew"});
    // The form leaves the edited resource's own name out of the taken ones. Names are compared
    // with case, so "Crane" is refused while "crane" is free. Cancel keeps this form's text out of
    // the list, so the second form starts from the original names.
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(
                                             [](AddEditResourceDialog& form) {
                                               // Its own name is free.
                                               EXPECT_FALSE(form.showsNameWarning());
                                               type(form, AddEditResourceDialog::kNameId, "Crane");
                                               EXPECT_TRUE(form.showsNameWarning());
                                               EXPECT_FALSE(confirmEnabled(form));
                                               type(form, AddEditResourceDialog::kNameId, "crane");
                                               EXPECT_FALSE(form.showsNameWarning());
                                               EXPECT_TRUE(confirmEnabled(form));
                                             },
                                             wxID_CANCEL));
    wxTEST_DIALOG(dialog.addResource(),
                  FormAnswer(
                      [](AddEditResourceDialog& form) {
                        EXPECT_EQ(form.GetTitle(), "Add Resource");
                        // A new form has no name yet, which is enough to keep it from confirming
                        // even though no warning shows.
                        EXPECT_FALSE(confirmEnabled(form));
                        // Blanks around a name don't make it a different one: " Sand " still
                        // collides with Sand.
                        type(form, AddEditResourceDialog::kNameId, " Sand ");
                        EXPECT_TRUE(form.showsNameWarning());
                        type(form, AddEditResourceDialog::kNameId, "Gravel");
                        pagetest::press(form, AddEditResourceDialog::kMaterialId);
                        EXPECT_TRUE(form.showsCostPerUnit());
                        EXPECT_FALSE(form.showsBilling());
                        // The decimal sign is a point. With a comma the field is invalid and the
                        // whole form can't be confirmed.
                        type(form, AddEditResourceDialog::kCostPerUnitId, "1,5");
                        EXPECT_FALSE(confirmEnabled(form));
                        type(form, AddEditResourceDialog::kCostPerUnitId, "1.5");
                        pagetest::press(form, AddEditResourceDialog::kLaborId);
                        EXPECT_TRUE(form.showsBilling());
                        // More than 24 hours a day is refused, but only while the resource is
                        // billed by the hour. Switching to daily disables the field, and the 25
                        // still standing in it no longer holds the form back.
                        type(form, AddEditResourceDialog::kHoursPerDayId, "25");
                        EXPECT_FALSE(confirmEnabled(form));
                        pagetest::press(form, AddEditResourceDialog::kDailyId);
                        EXPECT_FALSE(form.FindWindow(AddEditResourceDialog::kHoursPerDayId)->IsEnabled());
                        EXPECT_TRUE(confirmEnabled(form));
                      },
                      wxID_OK));
    // The row follows the type and billing chosen last, labor by the day, and not the material
    // that was picked in between.
    EXPECT_NE(shown(dialog).find("Gravel|Labor||Daily|"), std::string::npos) << shown(dialog);
    return wxID_CANCEL;
  });
}

TEST_F(ResourceLibraryWindow, ARenamedResourcesNameGoesToANewOneInOneCommand) {
  // Taken before the dialog opens, so that it can be compared with the object's id after the
  // command has run.
  const schedule::Uuid uuid = crane->getUuid();
  confirm([&](ResourceLibraryDialog& dialog) {
    select(dialog, {"Crane"});
    // The order matters: the form refuses a name that is in use, so "Crane" becomes free for the
    // new resource only after the crane has been renamed. The command then has to apply both
    // without the names colliding in the library.
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Boom"), wxID_OK));
    wxTEST_DIALOG(dialog.addResource(), FormAnswer(named("Crane"), wxID_OK));
  });
  EXPECT_EQ(commandCount(), 1u);
  EXPECT_EQ(history().GetCurrentCommand()->GetName(), "Resources modification");
  // The rename is written into the existing object: same pointer, same id and its one assignment.
  // The new resource takes over the name but none of the assignments.
  EXPECT_EQ(library().findResourceByName("Boom"), crane);
  EXPECT_EQ(crane->getUuid(), uuid);
  EXPECT_EQ(assignmentsOf(crane), 1u);
  const std::shared_ptr<Resource> added = library().findResourceByName("Crane");
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, crane);
  EXPECT_EQ(assignmentsOf(added), 0u);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ResourceLibraryWindow, ASwapOfTwoNamesLandsOnTheRightObjectsAndUndoRedoRestoreIt) {
  const schedule::Uuid crewUuid = crew->getUuid();
  const schedule::Uuid craneUuid = crane->getUuid();
  confirm([&](ResourceLibraryDialog& dialog) {
    // The form refuses a name in use, so a direct swap is impossible and the crew waits under
    // "Spare" until its new name is free. The command has to get from Crew/Crane to Crane/Crew
    // without that step being visible in the library.
    select(dialog, {"Crew"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Spare"), wxID_OK));
    select(dialog, {"Crane"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Crew"), wxID_OK));
    select(dialog, {"Spare"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Crane"), wxID_OK));
  });
  EXPECT_EQ(commandCount(), 1u);
  // Looks each object up by name and by id and counts its assignments, so a swap that exchanged
  // the objects instead of their names would be caught. The same checks serve after OK, undo and
  // redo.
  const auto expectNames = [&](const char* crewName, const char* craneName) {
    EXPECT_EQ(library().findResourceByName(crewName), crew);
    EXPECT_EQ(library().findResourceByName(craneName), crane);
    EXPECT_EQ(library().findResource(crewUuid), crew);
    EXPECT_EQ(library().findResource(craneUuid), crane);
    EXPECT_EQ(assignmentsOf(crew), 3u);
    EXPECT_EQ(assignmentsOf(crane), 1u);
    EXPECT_EQ(library().getResourceCount(), 3u);
  };
  expectNames("Crane", "Crew");
  // Only the names have changed places; the object now called "Crane" is still labor.
  EXPECT_EQ(crew->getType(), Resource::Labor);
  ASSERT_TRUE(history().Undo());
  expectNames("Crew", "Crane");
  ASSERT_TRUE(history().Redo());
  expectNames("Crane", "Crew");
}

TEST_F(ResourceLibraryWindow, DeletingAnEditedRowRemovesTheResourceWithItsAssignments) {
  confirm([&](ResourceLibraryDialog& dialog) {
    select(dialog, {"Crew"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(named("Gang"), wxID_OK));
    select(dialog, {"Gang"});
    // The row stands for a resource the library knows as "Crew", so deleting it has to remove that
    // one, and the rename to "Gang" must leave no trace.
    dialog.deleteSelected();
    EXPECT_EQ(names(dialog), "Crane, Sand");
  });
  EXPECT_EQ(library().findResourceByName("Crew"), nullptr);
  EXPECT_EQ(library().findResourceByName("Gang"), nullptr);
  // Of the four assignments the crew's three go with it and the crane's one stays.
  EXPECT_EQ(library().getAssignmentCount(), 1u);
  ASSERT_TRUE(history().Undo());
  // Undo brings back the same object under its old name, together with its three assignments.
  EXPECT_EQ(library().findResourceByName("Crew"), crew);
  EXPECT_EQ(assignmentsOf(crew), 3u);
}

TEST_F(ResourceLibraryWindow, AnEditedResourceKeepsItsUuidAndAssignmentsThroughSaveAndReload) {
  const schedule::Uuid uuid = crew->getUuid();
  confirm([&](ResourceLibraryDialog& dialog) {
    select(dialog, {"Crew"});
    wxTEST_DIALOG(dialog.editSelected(), FormAnswer(
                                             [](AddEditResourceDialog& form) {
                                               type(form, AddEditResourceDialog::kNameId, "Gang");
                                               type(form, AddEditResourceDialog::kRateId, "15");
                                             },
                                             wxID_OK));
  });
  EXPECT_EQ(crew->getUuid(), uuid);
  // The typed 15 is stored as 15'000, in thousandths.
  EXPECT_EQ(crew->getMonetaryRate(), schedule::currency_t(15'000));
  EXPECT_EQ(assignmentsOf(crew), 3u);
  EXPECT_TRUE(
      library().hasAssignment(*document->getProjectManager().getActiveActivityManager()->getActivity("A110"), crew));

  const std::filesystem::path path = folder.path() / "saved.ovx";
  // Called directly with a path, so no file dialog comes up.
  ASSERT_TRUE(document->OnSaveDocument(path.string()));
  // Loading builds new objects, so the crew's pointer is of no use here; the resource is found by
  // its new name and recognised by its id.
  const std::unique_ptr<schedule::ProjectManager> reloaded =
      prj_convert::loadProjectFromPath(path, base::silentProgress());
  ASSERT_NE(reloaded, nullptr);
  const schedule::ResourceLibrary& again = reloaded->getActiveActivityManager()->getResourceLibrary();
  const std::shared_ptr<Resource> gang = again.findResourceByName("Gang");
  ASSERT_NE(gang, nullptr);
  EXPECT_EQ(gang->getUuid(), uuid);
  // The file has to tie the assignments to the renamed resource: all three must be found again
  // from it.
  EXPECT_EQ(boost::size(again.getAssignmentsOfResource(gang)), 3u);
}
