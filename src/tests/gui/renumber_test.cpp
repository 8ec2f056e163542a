// Renumbering in a real toolkit: the dialog's preview following the base ID
// and the increment as they change, its refusals, and Edit > Renumber All
// Activities and Renumber Selected Activities from the project window's
// menu, answered by the program's own dialog.

#include "activityselection.h"
#include "dialogs/dialogseam.h"
#include "dialogs/renumberdialog.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// Adds the activities in the order of `ids`, each described as "Task " and its ID. The increment
// goes to the active storepoint, where the dialog finds its starting value. An activity that is
// refused is reported as a failure, but the rest are still added.
std::unique_ptr<schedule::ProjectManager> projectOf(const std::vector<std::string>& ids, int idIncrement = 10) {
  auto project = projectfiletest::smallProject("Renumber");
  project->getActiveStorepoint()->idIncrement = idIncrement;
  for (const std::string& id : ids) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setDescription("Task " + id);
    EXPECT_NE(project->getActiveActivityManager()->addActivity(activity), nullptr) << id;
  }
  return project;
}

// Keeps the order of `ids`, whatever the order in the schedule. Each ID must belong to an activity
// of the project, since the activity found is used at once.
std::vector<schedule::Uuid> uuidsOf(const schedule::ProjectManager& project, const std::vector<std::string>& ids) {
  std::vector<schedule::Uuid> uuids;
  for (const std::string& id : ids)
    uuids.push_back(project.getActiveActivityManager()->findActivityById(id)->getUuid());
  return uuids;
}

// Reads one column from top to bottom through the control's own item texts, as UTF-8 so that IDs
// beyond ASCII compare byte for byte.
std::vector<std::string> column(const wxListCtrl& list, int index) {
  std::vector<std::string> texts;
  for (long row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, index).utf8_string());
  return texts;
}

// As typing does: the box tells its listeners.
void typeBaseId(RenumberDialog& dialog, const wxString& text) { dialog.getBaseIdBox()->SetValue(text); }

// As the arrows do: the control tells its listeners.
void setIncrement(RenumberDialog& dialog, int value) {
  wxSpinCtrl& increment = *dialog.getIncrementBox();
  increment.SetValue(value);
  // SetValue() on a spin control sends no event, so the one that the arrows would cause is built
  // and sent by hand. Without it the dialog would not hear of the new increment.
  wxSpinEvent changed(wxEVT_SPINCTRL, increment.GetId());
  changed.SetEventObject(&increment);
  changed.SetPosition(value);
  increment.GetEventHandler()->ProcessEvent(changed);
}

}  // namespace

TEST(RenumberDialog, OpensWithTheBaseIdTheStorepointsIncrementAndEveryHeldActivityInTheOrderGiven) {
  auto project = projectOf({"A", "B", "C"}, 5);
  // Not the schedule's order, so that the rows show they follow the list handed in.
  std::vector<schedule::Uuid> uuids = uuidsOf(*project, {"C", "A", "B"});
  // A uuid whose activity is gone is left out, and the rows stay aligned.
  uuids.insert(uuids.begin() + 1, schedule::newUuid());
  RenumberDialog dialog(nullptr, *project, uuids, "100");

  EXPECT_EQ(dialog.GetId(), 10000);
  EXPECT_EQ(dialog.GetTitle(), "Renumber Activities");
  EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(dialog.getBaseIdBox()->GetValue(), "100");
  EXPECT_EQ(dialog.getIncrementBox()->GetValue(), 5);
  EXPECT_EQ(dialog.getRenumberButton()->GetLabel(), "&Renumber");
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.getRenumberButton());
  EXPECT_TRUE(dialog.getRenumberButton()->IsEnabled());

  const wxListCtrl& preview = *dialog.getPreview();
  ASSERT_EQ(preview.GetColumnCount(), 3);
  // GetColumn() fills in only the parts the mask asks for, so the mask is set before the headings
  // are read.
  wxListItem heading;
  heading.SetMask(wxLIST_MASK_TEXT);
  std::vector<std::string> headings;
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(preview.GetColumn(index, heading));
    headings.push_back(heading.GetText().utf8_string());
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Old ID", "New ID", "Description"}));
  EXPECT_EQ(column(preview, 0), (std::vector<std::string>{"C", "A", "B"}));
  // Computed with the storepoint's increment, not the control's first value.
  EXPECT_EQ(column(preview, 1), (std::vector<std::string>{"100", "105", "110"}));
  EXPECT_EQ(column(preview, 2), (std::vector<std::string>{"Task C", "Task A", "Task B"}));
  // After the insertion `uuids` holds C, the stray one, A and B. Index 1 therefore has no entry,
  // and it uses up no number either: 100, 105, 110.
  const RenumberDialog::IdMap expected = {{uuids[0], "100"}, {uuids[2], "105"}, {uuids[3], "110"}};
  EXPECT_EQ(dialog.getNewIds(), expected);
}

TEST(RenumberDialog, TheNewIdColumnFollowsEachChangeOfTheFields) {
  auto project = projectOf({"A", "B", "C"});
  const std::vector<schedule::Uuid> uuids = uuidsOf(*project, {"A", "B", "C"});
  RenumberDialog dialog(nullptr, *project, uuids, "100");
  const wxListCtrl& preview = *dialog.getPreview();
  // The increment here is projectOf()'s default of 10.
  EXPECT_EQ(column(preview, 1), (std::vector<std::string>{"100", "110", "120"}));

  setIncrement(dialog, 5);
  EXPECT_EQ(column(preview, 1), (std::vector<std::string>{"100", "105", "110"}));
  // Typed text reaches the dialog as the toolkit's string; the program runs
  // in the "C" locale, whose conversion would lose the "ü".
  typeBaseId(dialog, wxString::FromUTF8("  B\xC3\xBC"
                                        "10 "));
  // The blanks around the typed text are dropped, and the increment is still 5 from the step
  // before. The literals are split after \xBC because a hex escape takes in every hex digit that
  // follows it, so the "10" would become part of the escape.
  EXPECT_EQ(column(preview, 1), (std::vector<std::string>{"B\xC3\xBC"
                                                          "10",
                                                          "B\xC3\xBC"
                                                          "15",
                                                          "B\xC3\xBC"
                                                          "20"}));
  // The map that the dialog hands out has to agree with the column shown.
  EXPECT_EQ(dialog.getNewIds().at(uuids[1]),
            "B\xC3\xBC"
            "15");
  EXPECT_EQ(column(preview, 0), (std::vector<std::string>{"A", "B", "C"})) << "the old IDs stay";
}

// The preview reads its rows as they paint, so a change must repaint the rows
// in sight for the planner to see it.
TEST(RenumberDialog, AChangeOfTheFieldsRepaintsTheRowsInSight) {
  auto project = projectOf({"A", "B", "C"});
  RenumberDialog dialog(nullptr, *project, uuidsOf(*project, {"A", "B", "C"}), "100");
  // The rows' window: the list's tallest child, below the headings.
  wxWindow* rows = dialog.getPreview();
  // The first child is taken whatever its height, because `rows` starts as the list itself, whose
  // own height would otherwise win. Each later child replaces it only when taller.
  for (wxWindow* child : dialog.getPreview()->GetChildren()) {
    if (child->GetSize().GetHeight() > rows->GetSize().GetHeight() || rows == dialog.getPreview()) rows = child;
  }
  int paints = 0;
  // Skip() passes the event on, so the rows are still painted by their own handler while the
  // paints are counted.
  rows->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  dialog.Show();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return paints > 0; }));
  // Uses up what showing the dialog left pending, so that a late first paint is not taken for the
  // answer to a change.
  wxtest::pumpPending();

  const std::function<void()> changes[] = {[&] { setIncrement(dialog, 5); }, [&] { typeBaseId(dialog, "A1"); }};
  for (const auto& change : changes) {
    // Reset before the change, so that the wait below ends only on a paint that came after it.
    paints = 0;
    change();
    EXPECT_TRUE(wxtest::pumpUntil([&] { return paints > 0; }));
  }
  // Both changes add up: the increment of 5 stays when the base becomes A1.
  EXPECT_EQ(column(*dialog.getPreview(), 1), (std::vector<std::string>{"A1", "A6", "A11"}));
  dialog.Hide();
}

// Nothing is proposed and "&Renumber" is disabled while the fields cannot
// give every activity a new ID; the message beside them says why, and goes
// once they can.
TEST(RenumberDialog, ABaseThatCannotServeEveryActivityDisablesRenumberWithAMessage) {
  struct Case {
    const char* base;
    const char* message;
  };
  // With the increment of 10 the second activity would need 4294967300, which is past 4294967295,
  // the largest unsigned 32-bit number. Wrapped around it would come out as 4, the value the
  // preview check below rules out.
  const Case cases[] = {
      {"4294967290", "The new IDs would exceed the largest ID number"},
      {"", "Enter a base ID"},
      {" \t", "Enter a base ID"},
  };
  auto project = projectOf({"A", "B"});
  RenumberDialog dialog(nullptr, *project, uuidsOf(*project, {"A", "B"}), "10");
  // Each round ends with a base that works, so the next one starts from an enabled button and an
  // empty message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    typeBaseId(dialog, c.base);
    EXPECT_FALSE(dialog.getRenumberButton()->IsEnabled());
    EXPECT_EQ(dialog.getMessage()->GetLabel(), c.message);
    EXPECT_EQ(column(*dialog.getPreview(), 1), (std::vector<std::string>{"", ""})) << "no 4, nor an empty ID";
    EXPECT_TRUE(dialog.getNewIds().empty());
    // Enter presses the default button, which must not end the dialog now.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(dialog.getRenumberButton());
    dialog.getRenumberButton()->GetEventHandler()->ProcessEvent(press);
    // Still the code of a dialog that nothing has ended; an accepted press would have left
    // wxID_OK.
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    typeBaseId(dialog, "A1");
    EXPECT_TRUE(dialog.getRenumberButton()->IsEnabled());
    EXPECT_EQ(dialog.getMessage()->GetLabel(), "");
    // Only the number behind the letter grows, by the project's increment of 10.
    EXPECT_EQ(column(*dialog.getPreview(), 1), (std::vector<std::string>{"A1", "A11"}));
  }
}

namespace {

// The seam's Renumber answered by the program's dialog, which `respond` works
// as a planner would, noting what it was asked.
class RenumberSeam : public DialogSeam {
 public:
  // Puts the request into one string, such as "Renumber Activities 267x185 frame base 10", so that
  // a test compares caption, size, parent and base at once. "frame" stands only for a parent that
  // is the view's own frame, and a null parent reads "other". The note is made before the dialog
  // opens, so it holds the base the program proposed, not the one typed later.
  int showRenumber(const DialogPlacement& placement, wxView& view, RenumberAnswer& answer) override {
    asked.push_back(placement.caption.utf8_string() + " " + std::to_string(placement.size.GetWidth()) + "x" +
                    std::to_string(placement.size.GetHeight()) +
                    (placement.parent != nullptr && placement.parent == view.GetFrame() ? " frame" : " other") +
                    " base " + answer.baseId);
    // Kept in the order the program passed them, which the network test compares.
    given = answer.activities;
    return showRenumberDialog(placement, view, answer,
                              [this](RenumberDialog& dialog) { return respond ? respond(dialog) : wxID_OK; });
  }

  std::vector<std::string> asked;
  std::vector<schedule::Uuid> given;
  // Presses "&Renumber" when unset.
  std::function<int(RenumberDialog&)> respond;
};

// The menu fixture's schedule (A100, A110, A120; step 10) in a project window.
class RenumberWindow : public ::testing::Test {
 protected:
  RenumberWindow() {
    auto owned = std::make_unique<RenumberSeam>();
    // Taken before the seam is moved away; the tests reach the notes and `respond` through this
    // pointer while `seam` owns the object.
    dialogs = owned.get();
    seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    manager = std::make_unique<wxDocManager>();
    // The template has to make RecordingViews, because openNewWindow() casts the new view to that
    // class and gives null for another.
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    view = projectwindowtest::openNewWindow<guitest::RecordingView>(*manager, folder.path() / "renumber.ovx",
                                                                    menufixture::project());
    EXPECT_NE(view, nullptr);
    document = dynamic_cast<ProjectDocument*>(view->GetDocument());
  }
  ~RenumberWindow() override {
    // The windows close while the manager still exists, since closing goes through it. The dialog
    // seam is a member and so is still in place during both steps.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  // Each original activity's ID now, in the order A100, A110, A120.
  std::vector<std::string> ids() {
    std::vector<std::string> now;
    // Looked up by uuid, because the IDs are what the commands change.
    for (const schedule::Uuid& uuid : original) now.push_back(schedule().findActivityByUuid(uuid)->getId());
    return now;
  }
  // Replaces the selection, adding in the order given. ASSERT_TRUE leaves only this helper, so
  // after a failed add the calling test still runs on.
  void select(const std::vector<std::string>& selected) {
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    for (const std::string& id : selected) ASSERT_TRUE(selection.addActivity(schedule().findActivityById(id))) << id;
  }

  // Declared first and so destroyed last, after the document manager that has a document at a path
  // inside it.
  filetest::ScratchFolder folder;
  RenumberSeam* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
  // The activities as they were before any renumbering, in the fixed order that ids() reports.
  std::vector<schedule::Uuid> original;

  // Runs after the constructor, once there is a document to look the IDs up in, and before the
  // test body changes them.
  void SetUp() override { original = uuidsOf(document->getProjectManager(), {"A100", "A110", "A120"}); }
};

}  // namespace

TEST_F(RenumberWindow, RenumberAllSubmitsOneCommandAndOneUndoRestoresEveryId) {
  const wxMenuItem* item = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar()->FindItem(command::RenumberAll);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsEnabled());

  LogCapture log;
  EXPECT_TRUE(command(command::RenumberAll));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering Edit > Renumber All Activities"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Leaving Edit > Renumber All Activities"));
  EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Renumber Activities 267x185 frame base 10"});
  // The proposed base of 10 and the schedule's step of 10 number the three activities in turn.
  EXPECT_EQ(ids(), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(guitest::doneCommands(*document), std::vector<std::string>{"Renumber Activities"});
  EXPECT_TRUE(document->IsModified());

  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(ids(), (std::vector<std::string>{"A100", "A110", "A120"}));
  // Undoing takes the command off the list of done ones, so a single step was enough for the three
  // IDs.
  EXPECT_TRUE(guitest::doneCommands(*document).empty());
}

TEST_F(RenumberWindow, RenumberSelectedTakesTheSelectedInViewOrderAndCancelChangesNothing) {
  // Selected in the reverse of the view's order, to show that the order of selecting does not
  // decide the numbering.
  select({"A120", "A100"});
  // The typed base A110 belongs to the activity left out of the selection, so A100, first in the
  // view, gets A120 instead. That ID is free because its holder is being renumbered too, and the
  // holder moves on to A130. Numbering in the order of selecting would have left A120 as it was
  // and made A100 into A130.
  dialogs->respond = [](RenumberDialog& dialog) {
    dialog.getBaseIdBox()->SetValue("A110");
    return wxID_OK;
  };
  EXPECT_TRUE(command(command::RenumberSelected));
  EXPECT_EQ(dialogs->asked, std::vector<std::string>{"Renumber Activities 267x185 frame base 10"});
  // A110 keeps its ID, so the second proposal skips it.
  EXPECT_EQ(ids(), (std::vector<std::string>{"A120", "A110", "A130"}));
  EXPECT_EQ(guitest::doneCommands(*document).size(), 1u);

  dialogs->respond = [](RenumberDialog&) { return wxID_CANCEL; };
  EXPECT_TRUE(command(command::RenumberAll));
  EXPECT_EQ(ids(), (std::vector<std::string>{"A120", "A110", "A130"}));
  // Still the one command of the first run: a cancelled dialog submits none.
  EXPECT_EQ(guitest::doneCommands(*document).size(), 1u);
}

TEST_F(RenumberWindow, TheNetworkOrdersByLineThenStartAndOtherViewsShowNoDialog) {
  layout().setViewKind(schedule::Layout::Network);
  // A120 on the first line; A100 (1 January) and A110 (4 January) share the second.
  layout().setNetworkLine(original[2], 1);
  layout().setNetworkLine(original[1], 2);
  layout().setNetworkLine(original[0], 2);
  EXPECT_TRUE(command(command::RenumberAll));
  EXPECT_EQ(dialogs->given, (std::vector<schedule::Uuid>{original[2], original[0], original[1]}));
  // ids() reports in the order A100, A110, A120, so the activity numbered first, with 10, comes
  // last here.
  EXPECT_EQ(ids(), (std::vector<std::string>{"20", "30", "10"}));

  layout().setViewKind(2);
  // The first run left a note, which has to go before an empty list can show that no dialog was
  // asked for.
  dialogs->asked.clear();
  EXPECT_TRUE(command(command::RenumberAll));
  EXPECT_TRUE(dialogs->asked.empty());
  // The count is unchanged from the network run, so the second command submitted nothing.
  EXPECT_EQ(guitest::doneCommands(*document).size(), 1u);
}
