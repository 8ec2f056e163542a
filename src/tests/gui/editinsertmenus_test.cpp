/*
 * Drives the Edit and Insert menus of a real project window, mostly by sending menu commands to
 * its frame, and checks the schedule, the selection, the command history, the hints sent and the
 * log. The fixture opens a document on the menu fixture's project and shows it in a view that
 * counts pane refreshes and records hints. Tests that change the schedule or layout directly must
 * then send an update, or the rows and the menu states lag behind. Commands go through the
 * document's command processor, so undo is checked there too.
 */
#include "view/editinsertmenus.h"

#include "activityselection.h"
#include "bitmapmanager.h"
#include "columns/columncatalogue.h"
#include "commandtesting.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "logcapture.h"
#include "looseitemcommands.h"
#include "menucommands.h"
#include "menufixture.h"
#include "menupictures.h"
#include "messageanswer.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/dockmanager.h"
#include "view/looseitemselection.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "view/viewupdatesink.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::Activity;
using scheduletest::at;
using scheduletest::days;

namespace menustest {

// The project view, counting the updates that reach its side panes: every
// update of a command or a selection move does.
class CountingView : public ProjectView {
 public:
  void OnUpdate(wxView* sender, wxObject* hint) override {
    // The hint is recorded before the base class acts on it, so updates that are sent while this
    // one is handled are listed after it.
    hintsSent.push_back(guitest::hintText(hint));
    ProjectView::OnUpdate(sender, hint);
  }
  int paneRefreshes = 0;
  std::vector<std::string> hintsSent;

 protected:
  // Replaces the sink with one that counts and then refreshes as usual, so the counting leaves the
  // view's behaviour unchanged.
  std::unique_ptr<ViewUpdateSink> makeUpdateSink() override { return std::make_unique<CountingSink>(*this); }

 private:
  class CountingSink : public ViewUpdateSink {
   public:
    explicit CountingSink(CountingView& view) : ViewUpdateSink(view), view_(view) {}
    void refreshSelectionPanes() override {
      ++view_.paneRefreshes;
      ViewUpdateSink::refreshSelectionPanes();
    }

   private:
    CountingView& view_;
  };

  // The toolkit's run-time class information lets the document template create this class by
  // wxCLASSINFO, which needs a default constructor.
  wxDECLARE_DYNAMIC_CLASS(CountingView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CountingView, ProjectView);

}  // namespace menustest

namespace {

using menustest::CountingView;

// The menu fixture's schedule in a project window showing the bar chart.
class EditInsertMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    // The class information given here decides which view the template creates, and so makes the
    // cast to CountingView in this method succeed.
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(CountingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "menus.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    // The project is set before the view is created, so the view is built on the fixture's
    // schedule and not on the one a new document starts with.
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<CountingView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    frame = view->GetFrame();
    wxtest::pumpPending();
  }

  void TearDown() override {
    // Closing the windows still needs the manager, so it is released only afterwards. The raw
    // pointers of the fixture must not be used from here on.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  Activity* find(const std::string& id) { return schedule().findActivityById(id); }
  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }

  // Replaces the selection and tells the views, so the menu states follow. The first ID listed
  // ends up focused. An unknown ID ends the helper before the update, without ending the calling
  // test.
  void select(const std::vector<std::string>& ids) {
    selection().clear();
    for (const std::string& id : ids) ASSERT_TRUE(selection().addActivity(find(id))) << id;
    update(editing::ProjectViewUpdateHints::DefaultFlags);
  }
  std::set<std::string> selectedIds() {
    std::set<std::string> ids;
    // The set sorts the IDs, so comparisons with it say nothing about the order of selection or of
    // the rows.
    for (const Activity* activity : selection().getActivities()) ids.insert(activity->getId());
    return ids;
  }
  void update(unsigned flags) {
    ProjectViewUpdateHints hints(flags, "test");
    // A null sender means that no view is left out. The hint lives on the stack, which is enough
    // because the views are updated before the call returns.
    document->UpdateAllViews(nullptr, &hints);
  }
  std::vector<std::string> rowIds() {
    // A vector, unlike selectedIds, because the tests check the order in which the rows are shown.
    std::vector<std::string> ids;
    for (const Activity* activity : view->getActiveOrganization()->getActivities()) ids.push_back(activity->getId());
    return ids;
  }

  // Returns whether something handled the command, so false means that it was passed on.
  bool command(int id) { return guitest::sendMenuCommand(*frame, id); }

  std::vector<std::string> history() {
    std::vector<std::string> labels;
    // The processor's list keeps undone commands until a new one replaces them, so read the
    // history before undoing.
    for (const wxObject* done : document->GetCommandProcessor()->GetCommands()) {
      labels.push_back(static_cast<const wxCommand*>(done)->GetName().utf8_string());
    }
    return labels;
  }

  // "A100 FS A110 0/3" for each relationship of the schedule.
  std::set<std::string> relationships() {
    std::set<std::string> texts;
    for (auto a = schedule().activitiesBegin(); a != schedule().activitiesEnd(); ++a) {
      // Walking only the successors lists each relationship once, from its predecessor's side. The
      // text ends with the lag's count and the number of its unit.
      for (const schedule::Relationship& r : (*a)->getSuccessors()) {
        texts.insert(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId() +
                     " " + std::to_string(r.getLag().count) + "/" + std::to_string(static_cast<int>(r.getLag().unit)));
      }
    }
    return texts;
  }

  // Adds straight to the schedule, past the command processor, so the relationships a test starts
  // with do not appear in its history.
  void relate(const std::string& predecessor, const std::string& successor, std::int32_t type) {
    schedule::Relationship r(find(predecessor), find(successor));
    r.setType(type);
    ASSERT_EQ(schedule().addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
  }

  // Members are destroyed in reverse order, so being declared first keeps the folder in place
  // until the manager is gone.
  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  CountingView* view = nullptr;
  wxWindow* frame = nullptr;
};

// "<id> <label> | <help>", submenu items indented under theirs, "---" for a
// separator.
void describe(const wxMenu& menu, const std::string& indent, std::vector<std::string>& lines) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      lines.push_back(indent + "---");
      continue;
    }
    lines.push_back(indent + std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string() + " | " +
                    item->GetHelp().utf8_string());
    // The item's own line is already in the list, so the entries of its submenu follow directly
    // below it, two spaces further in.
    if (const wxMenu* sub = item->GetSubMenu()) describe(*sub, indent + "  ", lines);
  }
}

std::vector<std::string> describe(const wxMenu& menu) {
  std::vector<std::string> lines;
  describe(menu, "", lines);
  return lines;
}

}  // namespace

TEST_F(EditInsertMenusTest, TheEditAndInsertMenusHoldTheirEntriesInOrderWithTheirPictures) {
  // As the program registers them at start-up.
  initIconGraphics();
  initFugueGraphics();
  const EditMenus edit = buildEditMenu(*frame);
  // This menu is attached to no menu bar, so the test has to delete it. The submenus belong to
  // their items and go with it; the other pointers in the struct must not be deleted.
  const std::unique_ptr<wxMenu> editOwner(edit.edit);
  const std::unique_ptr<wxMenu> insert(buildInsertMenu(*frame));
  // The toolkit gives its own ids their stock help.
  const std::vector<std::string> editLines = {
      "5007 &Undo | Undo last action",
      "5008 &Redo | Redo last action",
      "---",
      "1043 &Cut\tCtrl+X | ",
      "1044 C&opy\tCtrl+C | ",
      "1045 &Paste\tCtrl+V | ",
      "1047 &Delete\tDelete | Delete all selected activities.",
      "---",
      "1051 Select &All\tCtrl+A | ",
      "1052 &Invert Selection\tCtrl+I | Select all activities not currently selected.",
      "---",
      "1046 Fill C&ell\tCtrl+E | Set all selected activities to the same column value from the focused activity.",
      "1 Copy Cells &To | ",
      "---",
      "1048 &Find Activity...\tCtrl+Shift+F | ",
      "1049 Find && &Replace...\tCtrl+F | ",
      "---",
      "1055 &Link Selection | ",
      "  1056 Link F to S\tCtrl+L | Create Finish-to-Start relationships between all selected activities.",
      "  1057 Link S to F | Create Start-to-Finish relationships between all selected activities.",
      "  1058 Link F to F | Create Finish-to-Finish relationships between all selected activities.",
      "  1059 Link S to S | Create Start-to-Start relationships between all selected activities.",
      "1060 &Unlink Selection | ",
      "  1065 Unlink All\tCtrl+Shift+L | Remove all predecessors and successors of the selected activities.",
      "  1061 Unlink F to S | Remove any Finish-to-Start relationships that exist between selected activities.",
      "  1062 Unlink S to F | Remove any Start-to-Finish relationships that exist between selected activities.",
      "  1063 Unlink F to F | Remove any Finish-to-Finish relationships that exist between selected activities.",
      "  1064 Unlink S to S | Remove any Start-to-Start relationships that exist between selected activities.",
      "---",
      "1066 Renumber All Activities... | ",
      "1067 Renumber Selected Activities... | ",
      "1068 C&ollapse Network Lines\tCtrl+Shift+C | ",
  };
  EXPECT_EQ(describe(*edit.edit), editLines);
  EXPECT_EQ(describe(*insert),
            (std::vector<std::string>{"1092 Related Activity\tCtrl+R | ", "1091 Unrelated Activity\tCtrl+U | ",
                                      "1095 Text | ", "1096 Image | "}));

  // The submenus are the ones the view keeps; Copy Cells To is built empty.
  EXPECT_EQ(edit.edit->FindItem(1)->GetSubMenu(), edit.copyCellsTo);
  // Its entries depend on the focused column, so they are filled in later by an update of the
  // view.
  EXPECT_EQ(edit.copyCellsTo->GetMenuItemCount(), 0u);
  EXPECT_EQ(edit.edit->FindItem(command::LinkMenu)->GetSubMenu(), edit.link);
  EXPECT_EQ(edit.edit->FindItem(command::UnlinkMenu)->GetSubMenu(), edit.unlink);

  const std::pair<int, const char*> pictures[] = {
      {wxID_UNDO, "arrow-return-180-@x.png"},
      {wxID_REDO, "arrow-return-180-@x.png"},
      {command::Cut, "scissors-@x.png"},
      {command::Copy, "document-copy-@x.png"},
      {command::Paste, "clipboard-paste-@x.png"},
      {command::Delete, ""},
      {command::SelectAll, ""},
      {command::InvertSelection, ""},
      {command::FillCell, "table-select-column-@x.png"},
      {1, ""},
      {command::FindActivity, "magnifier-@x.png"},
      {command::FindReplace, "magnifier--pencil-@x.png"},
      {command::LinkMenu, ""},
      {command::LinkFS, ""},
      {command::UnlinkAll, ""},
      {command::RenumberAll, ""},
      {command::CollapseNetworkLines, ""},
  };
  // An empty picture name stands for an item without a picture. The trace names the ID, since the
  // check itself does not show which row failed.
  for (const auto& [id, picture] : pictures) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(menutest::showsPicture(*edit.edit->FindItem(id), picture, *frame));
  }
  for (const wxMenuItem* item : insert->GetMenuItems()) EXPECT_TRUE(menutest::showsPicture(*item, "", *frame));
}

TEST_F(EditInsertMenusTest, TheViewEnablesItsEditAndInsertItemsByTheNumberOfSelectedActivities) {
  // This is the bar of the open window, not a freshly built menu, so its Undo and Redo labels
  // carry the shortcuts the command processor adds.
  wxMenuBar* bar = dynamic_cast<wxFrame*>(frame)->GetMenuBar();
  // The document's command processor names Undo and Redo.
  EXPECT_EQ(bar->FindItem(wxID_UNDO)->GetItemLabel(), "&Undo\tCtrl+Z");
  EXPECT_EQ(bar->FindItem(wxID_REDO)->GetItemLabel(), "&Redo\tCtrl+Y");
  struct Row {
    int id;
    bool enabled[3];  // with 0, 1 and 2 selected
  };
  // Linking is blocked at the submenu: with one activity selected LinkMenu is disabled, while
  // LinkFS inside it still reports itself enabled. Insert Related is the one row here that needs
  // exactly one selected activity.
  const Row rows[] = {
      {command::Cut, {true, true, true}},
      {command::Copy, {true, true, true}},
      {command::Paste, {true, true, true}},
      {command::Delete, {false, true, true}},
      {command::SelectAll, {true, true, true}},
      {command::InvertSelection, {true, true, true}},
      {command::LinkMenu, {false, false, true}},
      {command::UnlinkMenu, {false, false, true}},
      {command::LinkFS, {true, true, true}},
      {command::UnlinkAll, {true, true, true}},
      {command::FillCell, {false, false, true}},
      {1, {false, true, true}},
      {command::FindActivity, {false, false, false}},
      {command::FindReplace, {true, true, true}},
      {command::RenumberAll, {true, true, true}},
      {command::RenumberSelected, {true, true, true}},
      {command::CollapseNetworkLines, {false, false, false}},
      {command::InsertRelated, {false, true, false}},
      {command::InsertUnrelated, {true, true, true}},
      // Texts and images stand only in the network; this is the bar chart.
      {command::InsertText, {false, false, false}},
      {command::InsertImage, {false, false, false}},
  };
  const std::vector<std::string> selections[] = {{}, {"A110"}, {"A100", "A120"}};
  // The count picks both the selection and the column of expected states. For count 1, A110 is
  // selected and Delete is compared with enabled[1], which is true.
  for (int count = 0; count < 3; ++count) {
    SCOPED_TRACE(count);
    select(selections[count]);
    for (const Row& row : rows) {
      // Stops the test at an ID the bar does not hold, because the next line dereferences the
      // item.
      ASSERT_NE(bar->FindItem(row.id), nullptr) << row.id;
      EXPECT_EQ(bar->FindItem(row.id)->IsEnabled(), row.enabled[count]) << row.id;
    }
  }
}

TEST_F(EditInsertMenusTest, LinkFToSChainsTheSelectedRowsPassingOverAHammockInOneCommandWithoutAMessage) {
  // The hammock's start puts it between A100 and A110 in the rows, so a plain chain over
  // neighbouring rows would run into it.
  menufixture::addTask(schedule(), "A105", at(2024, 1, 2), 1, Activity::Hammock);
  // The activity was added behind the view's back. Without this hint the rows would not include
  // A105, which the next assertion guards.
  update(editing::ProjectViewUpdateHints::Reorganized);
  ASSERT_EQ(rowIds(), (std::vector<std::string>{"A100", "A105", "A110", "A120"}));
  select({"A100", "A105", "A110", "A120"});
  LogCapture log;
  // Catches a dialog that should not appear, so that it shows up as a title in the list instead of
  // stopping the test.
  guitest::CancelledDialogs dialogs;

  EXPECT_TRUE(command(command::LinkFS));
  EXPECT_TRUE(dialogs.titles.empty());
  EXPECT_EQ(history(), std::vector<std::string>{"New Relationship(s)"});
  // The chain closes over the gap: A100 is linked directly to A110, and A105 takes part in no
  // relationship.
  EXPECT_EQ(relationships(), (std::set<std::string>{"A100 FS A110 0/3", "A110 FS A120 0/3"}));
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Edit > Link FS"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving Edit > Link FS"), 1);
}

TEST_F(EditInsertMenusTest, EachLinkAndUnlinkItemActsOnTheSelectedActivitiesWithItsType) {
  menufixture::addTask(schedule(), "A105", at(2024, 1, 2), 1, Activity::Hammock);
  // The starting links make each type differ: FS already joins A100 to A110, so Link FS adds only
  // A110 to A120, while SS already joins A110 to A120, so Link SS adds only A100 to A110. No SF
  // link exists, so Unlink SF changes nothing.
  relate("A100", "A110", schedule::Relationship::FS);
  relate("A110", "A120", schedule::Relationship::SS);
  relate("A100", "A120", schedule::Relationship::FF);
  // This link to the hammock is in none of the removed sets below: both Unlink All and Unlink FS
  // leave it in place.
  relate("A100", "A105", schedule::Relationship::FS);
  update(editing::ProjectViewUpdateHints::Reorganized);
  select({"A100", "A105", "A110", "A120"});
  const std::set<std::string> before = relationships();
  struct Case {
    int id;
    std::set<std::string> added;
    std::set<std::string> removed;
  };
  const Case cases[] = {
      {command::LinkFS, {"A110 FS A120 0/3"}, {}},
      {command::LinkSF, {"A100 SF A110 0/3", "A110 SF A120 0/3"}, {}},
      {command::LinkFF, {"A100 FF A110 0/3", "A110 FF A120 0/3"}, {}},
      {command::LinkSS, {"A100 SS A110 0/3"}, {}},
      {command::UnlinkAll, {}, {"A100 FS A110 0/3", "A110 SS A120 0/3", "A100 FF A120 0/3"}},
      {command::UnlinkFS, {}, {"A100 FS A110 0/3"}},
      {command::UnlinkSF, {}, {}},
      {command::UnlinkFF, {}, {"A100 FF A120 0/3"}},
      {command::UnlinkSS, {}, {"A110 SS A120 0/3"}},
  };
  wxCommandProcessor& commands = *document->GetCommandProcessor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Every case before was undone.
    ASSERT_EQ(commands.GetCurrentCommand(), nullptr);
    EXPECT_TRUE(command(c.id));
    // The expected set is the starting one with the case's changes applied. For Unlink FS the four
    // links lose "A100 FS A110 0/3" and three remain.
    std::set<std::string> expected = before;
    expected.insert(c.added.begin(), c.added.end());
    for (const std::string& gone : c.removed) expected.erase(gone);
    EXPECT_EQ(relationships(), expected);
    // A command that changed nothing is not kept.
    if (c.added.empty() && c.removed.empty()) {
      EXPECT_EQ(commands.GetCurrentCommand(), nullptr);
      continue;
    }
    ASSERT_NE(commands.GetCurrentCommand(), nullptr);
    // No case both adds and removes, so an empty added set is enough to tell that the command must
    // be a deletion.
    EXPECT_EQ(commands.GetCurrentCommand()->GetName(),
              c.added.empty() ? "Delete Relationship(s)" : "New Relationship(s)");
    // The undo is checked in its own right and also gives the next case the same four links to
    // start from.
    ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(relationships(), before);
  }
}

TEST_F(EditInsertMenusTest, DeleteAsksFirstThenMovesTheSelectionOnAndDeletesAsOneStep) {
  select({"A100", "A120"});
  wxString text;
  wxString title;
  // The first answer is No, which must leave the activities, the history and the selection alone;
  // the second run relies on the same two activities still being selected.
  wxTEST_DIALOG(EXPECT_TRUE(command(command::Delete)), MessageAnswer(text, wxID_NO, &title));
  EXPECT_EQ(text, "Are you sure you want to delete all selected activities?");
  EXPECT_EQ(title, "Delete");
  EXPECT_EQ(schedule().getActivityCount(), 3u);
  EXPECT_TRUE(history().empty());

  wxTEST_DIALOG(EXPECT_TRUE(command(command::Delete)), MessageAnswer(text, wxID_YES));
  EXPECT_EQ(find("A100"), nullptr);
  EXPECT_EQ(find("A120"), nullptr);
  // The row after the first selected one.
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A110"});
  EXPECT_EQ(history(), std::vector<std::string>{"Delete Activities"});
  // One undo brings back both activities, since they were deleted by a single command.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(schedule().getActivityCount(), 3u);

  // Nothing selected: the key goes on to whoever else wants it.
  select({});
  guitest::CancelledDialogs dialogs;
  // The command reports itself unhandled, and no question is asked.
  EXPECT_FALSE(command(command::Delete));
  EXPECT_TRUE(dialogs.titles.empty());
}

TEST_F(EditInsertMenusTest, InAFocusedTextBoxDeleteAndTheClipboardKeysActOnTheText) {
  DockManager* dock = view->getDockManager();
  // The text box needs a visible parent inside the window to take the focus, so it is put into a
  // docked pane, which is then shown and laid out. That parent also owns the box and deletes it.
  wxAuiPaneInfo& pane = dock->GetPane("tasknotes");
  ASSERT_TRUE(pane.IsOk());
  // The two escaped bytes are the UTF-8 form of one letter, so this text has 11 characters but 12
  // bytes.
  auto* box = new wxTextCtrl(pane.window, wxID_ANY, wxString::FromUTF8("h\xC3\xA9llo world"));
  pane.Show();
  dock->Update();
  int changes = 0;
  box->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
    ++changes;
    // Skipping passes the event on, so counting the changes does not hide them from other
    // handlers.
    event.Skip();
  });
  box->SetFocus();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == box; }));
  select({"A110"});
  LogCapture log;

  // One character, not one byte, after the caret.
  box->SetInsertionPoint(1);
  EXPECT_TRUE(command(command::Delete));
  EXPECT_EQ(box->GetValue().utf8_string(), "hllo world");
  EXPECT_EQ(box->GetInsertionPoint(), 1);
  EXPECT_TRUE(box->IsModified());
  EXPECT_EQ(changes, 1);
  // The text is now "hllo world", 10 characters long, so positions 4 to 10 cover the space and the
  // last word.
  box->SetSelection(4, 10);
  EXPECT_TRUE(command(command::Delete));
  EXPECT_EQ(box->GetValue().utf8_string(), "hllo");
  // Both deletions came through the menu handler, which logs its entry even when the focused text
  // box is what changes.
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Edit > Delete"), 2);

  EXPECT_TRUE(command(command::SelectAll));
  long from = 0;
  long to = 0;
  box->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  EXPECT_TRUE(command(command::Copy));
  // Moving the caret to the end also drops the selection. Otherwise Paste would replace the
  // selected "hllo" instead of adding a second one.
  box->SetInsertionPointEnd();
  EXPECT_TRUE(command(command::Paste));
  EXPECT_EQ(box->GetValue().utf8_string(), "hllohllo");
  // Cutting the first four of the eight characters leaves the second "hllo".
  box->SetSelection(0, 4);
  EXPECT_TRUE(command(command::Cut));
  EXPECT_EQ(box->GetValue().utf8_string(), "hllo");
  // The activities were never touched.
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A110"});
  EXPECT_EQ(schedule().getActivityCount(), 3u);
  // Select All served the text box without reaching the step that logs and selects all activities.
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Entering Edit > Select All"));

  // The keys themselves, as the planner presses them: the text box takes
  // them before the menu.
  box->SetValue("plan");
  box->SetInsertionPoint(0);
  // Clears the entries logged by the menu commands above, so the final check sees only what the
  // real keys cause.
  log.clear();
  wxUIActionSimulator keys;
  // Reads the selection anew at each call, since it is polled while the event loop delivers the
  // keys.
  const auto allSelected = [&] {
    box->GetSelection(&from, &to);
    return from == 0 && to == box->GetLastPosition();
  };
  // Each key waits until the one before has taken effect. If Ctrl+X arrived before the text was
  // selected, it would cut nothing and the following paste would prove nothing.
  keys.Char('a', wxMOD_CONTROL);
  ASSERT_TRUE(wxtest::pumpUntil(allSelected));
  keys.Char('x', wxMOD_CONTROL);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return box->GetValue().empty(); }));
  keys.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return box->GetValue() == "plan"; }));
  keys.Char('a', wxMOD_CONTROL);
  ASSERT_TRUE(wxtest::pumpUntil(allSelected));
  keys.Char(WXK_DELETE);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return box->GetValue().empty(); }));
  // No Edit entry at all was logged, so the text box took the keys before they could become menu
  // commands.
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Entering Edit >"));
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A110"});
  EXPECT_EQ(schedule().getActivityCount(), 3u);
}

TEST_F(EditInsertMenusTest, TheInsertKeyAddsOneActivityAfterTheFocusedOneWithItsCodesInOneUpdate) {
  select({"A110"});
  const schedule::CodeAssignmentMap codes = schedule().getCodeAssignments(find("A110")->getUuid());
  // The comparison of the inherited codes below would mean little if the focused activity had
  // none.
  ASSERT_EQ(codes.size(), 1u);
  // Selecting has already refreshed the panes, so the count starts from zero just before the
  // command.
  view->paneRefreshes = 0;
  LogCapture log;

  EXPECT_TRUE(command(command::InsertActivity));
  // The new ID falls between the focused A110 and the taken A120.
  const Activity* added = find("A115");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->getCurrentStart(), at(2024, 1, 4));
  EXPECT_EQ(added->getOriginalDuration(), days(1));
  EXPECT_EQ(added->getRemainingDuration(), days(1));
  EXPECT_EQ(schedule().getCodeAssignments(added->getUuid()), codes);
  EXPECT_TRUE(relationships().empty());
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A115"});
  EXPECT_EQ(history(), std::vector<std::string>{"New Activity"});
  // The activity, its codes and the new selection reach the panes together in one refresh. The
  // pipeline must also be released afterwards, or later updates would be held back.
  EXPECT_EQ(view->paneRefreshes, 1);
  EXPECT_FALSE(view->getUpdatePipeline().isHeld());
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering Insert > Insert Activity"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving Insert > Insert Activity"), 1);

  // The inherited codes are part of the step.
  const schedule::Uuid uuid = added->getUuid();
  // From here on the pointer to the added activity must not be used, as Undo takes the activity
  // out of the schedule. Its UUID was copied first, and Redo brings the activity back under the
  // same one.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(find("A115"), nullptr);
  EXPECT_TRUE(schedule().getCodeAssignments(uuid).empty());
  ASSERT_TRUE(document->GetCommandProcessor()->Redo());
  ASSERT_NE(find("A115"), nullptr);
  EXPECT_EQ(schedule().getCodeAssignments(uuid), codes);
}

TEST_F(EditInsertMenusTest, InAnEmptyScheduleTheFirstInsertedActivityIsTenAtTheProjectStart) {
  // Deletes directly in the schedule, without commands, so the view learns of it only by the
  // update that follows.
  for (const char* id : {"A100", "A110", "A120"}) schedule().deleteActivity(find(id));
  update(editing::ProjectViewUpdateHints::Reorganized);
  EXPECT_TRUE(command(command::InsertActivity));
  ASSERT_EQ(schedule().getActivityCount(), 1u);
  // There is no row whose ID could be continued, so the numbering starts at 10.
  ASSERT_NE(find("10"), nullptr);
  EXPECT_EQ(find("10")->getCurrentStart(), at(2024, 1, 1));
}

TEST_F(EditInsertMenusTest, WithNothingFocusedTheIdFollowsTheLastRowAndPassesOverTakenIds) {
  // The false makes the sort descending, as the next assertion shows. That puts the lowest ID on
  // the last row.
  layout().setSortColumns({{schedule::makeColumn(&document->getProjectManager(), "id"), false}});
  update(editing::ProjectViewUpdateHints::Reorganized);
  ASSERT_EQ(rowIds(), (std::vector<std::string>{"A120", "A110", "A100"}));
  select({});
  // A copy, not a pointer, so the comparison after the insertion is with the old dates and UUID
  // and not with the activity itself.
  const Activity a110 = *find("A110");
  const std::string before = commandtest::canonicalSchedule(schedule());

  EXPECT_TRUE(command(command::InsertActivity));
  // The last row is A100, so counting on in tens gives A110 and then A120, both taken, and A130 is
  // the first free ID.
  const Activity* added = find("A130");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->getCurrentStart(), at(2024, 1, 1));
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A130"});
  EXPECT_EQ(find("A110")->getCurrentStart(), a110.getCurrentStart());
  EXPECT_EQ(find("A110")->getUuid(), a110.getUuid());

  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(find("A130"), nullptr);
  // Compares the whole schedule as text, which also catches leftovers that a search for the new ID
  // would miss.
  EXPECT_EQ(commandtest::canonicalSchedule(schedule()), before);
}

TEST_F(EditInsertMenusTest, SelectAllAndInvertSelectionPostTheirHints) {
  select({"A110"});
  // Drops the hint that select itself has sent, so only those of the command remain.
  view->hintsSent.clear();
  EXPECT_TRUE(command(command::SelectAll));
  EXPECT_EQ(selectedIds(), (std::set<std::string>{"A100", "A110", "A120"}));
  // The focus was on A110 and moves to the first row.
  EXPECT_EQ(selection().getFocusedActivity(), find("A100"));
  EXPECT_EQ(view->hintsSent, std::vector<std::string>{"1800 edit > select all"});
  select({"A110"});
  view->hintsSent.clear();
  EXPECT_TRUE(command(command::InvertSelection));
  EXPECT_EQ(selectedIds(), (std::set<std::string>{"A100", "A120"}));
  // Inverting {A100, A120} among three activities gives back the A110 the test began with.
  EXPECT_TRUE(command(command::InvertSelection));
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A110"});
  EXPECT_EQ(view->hintsSent,
            (std::vector<std::string>{"1800 edit > invert selection", "1800 edit > invert selection"}));
}

TEST_F(EditInsertMenusTest, TheSelectionStepsOverTheRowsAndDownFromTheLastRowInserts) {
  const std::shared_ptr<schedule::Column>& firstColumn = layout().getTableManager().getColumns().front().column;
  select({});
  // Focused column and focused activity are kept apart, so the column must be cleared as well for
  // the step to start from nothing.
  selection().setFocusedColumn(nullptr);
  view->hintsSent.clear();
  // Nothing to start from: the first row, and the table's first column.
  view->selectNext(true, true, true);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A100"});
  EXPECT_EQ(selection().getFocusedColumn(), firstColumn);
  EXPECT_EQ(view->hintsSent.front(), "1804 edit > select next");

  // Extending toggles the next row in and focuses it; back up toggles out.
  view->selectNext(true, true, false);
  EXPECT_EQ(selectedIds(), (std::set<std::string>{"A100", "A110"}));
  EXPECT_EQ(selection().getFocusedActivity(), find("A110"));
  // The focus is on A110, so the step up reaches A100. That is already selected and is therefore
  // toggled out, which leaves A110.
  view->selectPrevious(true);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A110"});

  // Without extending the row becomes the only one; the first row stays.
  view->selectPrevious(false);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A100"});
  view->selectPrevious(false);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A100"});

  // On the last row: a wider selection shrinks to it, or an activity comes.
  select({"A110", "A120"});
  // Selecting leaves the focus on the first ID, A110, but the step has to start from the last row.
  ASSERT_TRUE(selection().setFocusedActivity(find("A120")));
  view->selectNext(false, true, false);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A120"});
  // A120 is now the only selected activity and has no row below it, so this step inserts A130 and
  // selects it.
  view->selectNext(false, true, true);
  EXPECT_EQ(selectedIds(), std::set<std::string>{"A130"});
  EXPECT_EQ(history(), std::vector<std::string>{"New Activity"});
}

TEST_F(EditInsertMenusTest, InsertTextAndImageChooseTheNetworksDrawingTool) {
  EXPECT_TRUE(view->isPlainEdit());
  EXPECT_TRUE(command(command::InsertText));
  // Choosing a tool ends plain editing, and choosing another one replaces it, as the image tool
  // does below.
  EXPECT_FALSE(view->isPlainEdit());
  EXPECT_EQ(view->getDrawingMode(), ViewFacts::DrawText);
  EXPECT_TRUE(command(command::InsertImage));
  EXPECT_EQ(view->getDrawingMode(), ViewFacts::DrawImage);
  LogCapture log;
  for (const int id : {command::InsertActivityNumbering, command::InsertNet}) EXPECT_TRUE(command(id)) << id;
  for (const char* name : {"Activity Numbering", "Net"}) {
    EXPECT_EQ(log.count(google::GLOG_INFO, std::string("Entering Insert > ") + name), 1) << name;
    EXPECT_EQ(log.count(google::GLOG_INFO, std::string("Leaving Insert > ") + name), 1) << name;
  }
  // The drawing tool is a state of the view and not a change to the document, so there is nothing
  // to undo.
  EXPECT_TRUE(history().empty());
}

TEST_F(EditInsertMenusTest, InTheNetworkAnInsertionFollowsTheFocusedActivityOnItsLineAndUndoesInTwoSteps) {
  layout().setViewKind(schedule::Layout::Network);
  layout().setNetworkLine(find("A110")->getUuid(), 3);
  ASSERT_TRUE(view->updateLayout());
  select({"A110"});
  const Activity* a110 = find("A110");

  EXPECT_TRUE(command(command::InsertActivity));
  const Activity* added = find("A115");
  ASSERT_NE(added, nullptr);
  // The new activity starts where A110 finishes, which fits the Finish-to-Start link with no lag
  // that joins them.
  EXPECT_EQ(added->getCurrentStart(), a110->getCurrentFinish());
  EXPECT_EQ(layout().getNetworkLine(added->getUuid()), 3);
  EXPECT_EQ(relationships(), std::set<std::string>{"A110 FS A115 0/3"});
  EXPECT_EQ(history(), (std::vector<std::string>{"New Activity", "New Relationship(s)"}));

  wxCommandProcessor& commands = *document->GetCommandProcessor();
  // The relationship was the second command, so the first undo removes only the link and A115
  // stays until the next one.
  ASSERT_TRUE(commands.Undo());
  EXPECT_TRUE(relationships().empty());
  EXPECT_NE(find("A115"), nullptr);
  ASSERT_TRUE(commands.Undo());
  EXPECT_EQ(find("A115"), nullptr);
}

TEST_F(EditInsertMenusTest, FillCellGivesTheOtherSelectedActivitiesTheFocusedOnesValueAsOneStep) {
  // Three different descriptions, so the test can tell which one was copied and whether undo gives
  // each activity its own back.
  find("A100")->setDescription("Pour");
  find("A110")->setDescription("Cure");
  find("A120")->setDescription("Strip");
  select({"A100", "A110", "A120"});
  ASSERT_EQ(selection().getFocusedActivity(), find("A100"));
  const auto& columns = layout().getTableManager().getColumns();
  // The column is taken by its position in the table, so its name is checked before the test
  // relies on it.
  ASSERT_EQ(columns[1].column->name(), std::string("Description"));
  selection().setFocusedColumn(columns[1].column);
  view->hintsSent.clear();

  EXPECT_TRUE(command(command::FillCell));
  EXPECT_EQ(history(), std::vector<std::string>{"Fill Cell (Description)"});
  for (const char* id : {"A100", "A110", "A120"}) EXPECT_EQ(find(id)->getDescription(), "Pour") << id;
  // Filling three activities sends a single hint, as it is one command.
  EXPECT_EQ(view->hintsSent, std::vector<std::string>{"1815 fill cell command do"});

  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(find("A100")->getDescription(), "Pour");
  EXPECT_EQ(find("A110")->getDescription(), "Cure");
  EXPECT_EQ(find("A120")->getDescription(), "Strip");
}

TEST_F(EditInsertMenusTest, CopyCellsToOffersTheOtherWritableColumnsOfTheFocusedColumnsTypeOnOneLine) {
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::TableManager& table = layout().getTableManager();
  // The three new columns follow the five the table already has, at positions 5 to 7. Early Start
  // is of the focused column's type but cannot be written, so it is missing from the menu below.
  table.addColumn(schedule::TableColumn(schedule::makeColumn(&project, "early-start"), "Early Start", 65));
  // The line break in this heading must not reach the menu, where the entry reads "Actual Start"
  // on one line.
  table.addColumn(schedule::TableColumn(schedule::makeColumn(&project, "actual-start"), "Actual\nStart", 65));
  table.addColumn(schedule::TableColumn(schedule::makeColumn(&project, "actual-finish"), "Actual Finish", 65));
  select({"A100", "A110"});
  const schedule::TableColumn start = table.getColumns()[3];
  ASSERT_EQ(start.column->name(), std::string("Current Start"));
  selection().setFocusedColumn(start.column);
  update(editing::ProjectViewUpdateHints::DefaultFlags);

  wxMenu* submenu = dynamic_cast<wxFrame*>(frame)->GetMenuBar()->FindItem(1)->GetSubMenu();
  ASSERT_NE(submenu, nullptr);
  // The entries are numbered from 2, as 1 is the submenu's own item. An ID therefore stands for
  // the target at ID minus 2.
  EXPECT_EQ(describe(*submenu), (std::vector<std::string>{"2 Finish | Current Finish", "3 Actual Start | Actual Start",
                                                          "4 Actual Finish | Actual Finish"}));
  ASSERT_EQ(view->getMenuHandlers().get<EditMenu>().getCopyTargets().size(), 3U);
  // The third target, at index 2, is the column at position 7, Actual Finish, which command 4 must
  // reach.
  EXPECT_EQ(view->getMenuHandlers().get<EditMenu>().getCopyTargets()[2], table.getColumns()[7]);

  // The same list again leaves the items as they are.
  const wxMenuItem* first = submenu->FindItemByPosition(0);
  update(editing::ProjectViewUpdateHints::DefaultFlags);
  EXPECT_EQ(submenu->FindItemByPosition(0), first);

  EXPECT_TRUE(command(4));
  EXPECT_EQ(history(), std::vector<std::string>{"Copy Current Start to Actual Finish"});

  LogCapture log;
  // Command 5 means index 3, but only three targets exist. The command is still handled: it logs
  // an error and adds nothing to the history.
  EXPECT_TRUE(command(5));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Trying to Copy Cells To a column outside of the column count"), 1);
  EXPECT_EQ(history().size(), 1U);

  // Another focused column brings its own targets.
  selection().setFocusedColumn(table.getColumns()[1].column);
  update(editing::ProjectViewUpdateHints::DefaultFlags);
  EXPECT_TRUE(describe(*submenu).empty());

  // The table's context menu fills its own submenu, and the Edit menu's
  // items follow the list they now stand for.
  selection().setFocusedColumn(start.column);
  wxMenu context;
  view->getMenuHandlers().get<EditMenu>().fillCopyCellsMenu(context);
  // Filling the context menu sets the list of targets that the command IDs refer to. The Edit menu
  // has to show the same entries, or its items would copy to other columns than they name.
  EXPECT_EQ(describe(context).size(), 3U);
  EXPECT_EQ(describe(*submenu), describe(context));
}

TEST_F(EditInsertMenusTest, CollapseNetworkLinesServesTheNetworkAndMovesTheSelectionOntoItsLowestLine) {
  wxMenuBar* bar = dynamic_cast<wxFrame*>(frame)->GetMenuBar();
  EXPECT_FALSE(bar->FindItem(command::CollapseNetworkLines)->IsEnabled());
  layout().setViewKind(schedule::Layout::Network);
  layout().setNetworkLine(find("A100")->getUuid(), 4);
  layout().setNetworkLine(find("A110")->getUuid(), 2);
  layout().setNetworkLine(find("A120")->getUuid(), 7);
  // Setting the kind of view on the layout alone does not refresh the window; this hint makes the
  // view and its menu states follow.
  update(editing::ProjectViewUpdateHints::SwitchLayout);
  EXPECT_TRUE(bar->FindItem(command::CollapseNetworkLines)->IsEnabled());
  select({"A100", "A120"});

  EXPECT_TRUE(command(command::CollapseNetworkLines));
  EXPECT_EQ(history().size(), 1U);
  EXPECT_EQ(layout().getNetworkLine(find("A100")->getUuid()), 4);
  EXPECT_EQ(layout().getNetworkLine(find("A120")->getUuid()), 4);
  EXPECT_EQ(layout().getNetworkLine(find("A110")->getUuid()), 2);

  layout().setViewKind(schedule::Layout::BarChart);
  update(editing::ProjectViewUpdateHints::SwitchLayout);
  EXPECT_FALSE(bar->FindItem(command::CollapseNetworkLines)->IsEnabled());
}

TEST_F(EditInsertMenusTest, TheLooseItemCommandsKeepTheViewsEditedTextAndItsEditorInStep) {
  layout().setViewKind(schedule::Layout::Network);
  update(editing::ProjectViewUpdateHints::SwitchLayout);
  view->getLooseItemSelection().showLooseTextEditor(true);
  ASSERT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());

  auto insertion = std::make_unique<editing::LooseTextCreateCommand>(
      schedule::LooseText(at(2024, 1, 2), "Pour", 1, schedule::font_t()),
      view->getLooseItemSelection().getLooseItemView());
  // The pointer is taken before the command is moved away. From then on the command processor owns
  // the command, and the pointer is good only while the processor keeps it.
  const editing::LooseTextCreateCommand* inserted = insertion.get();
  ASSERT_TRUE(document->submit(std::move(insertion)));
  // The ID -1 stands for no text, so the inserted one must have received an ID of its own.
  EXPECT_NE(inserted->getId(), -1);
  EXPECT_EQ(view->getEditedLooseTextId(), inserted->getId());
  ASSERT_TRUE(view->getLooseItemSelection().hasEditedLooseText());
  EXPECT_EQ(view->getLooseItemSelection().getEditedLooseText().text, "Pour");

  // Nothing was edited before: Undo puts the editor away.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(view->getEditedLooseTextId(), -1);
  EXPECT_FALSE(view->getLooseItemSelection().isLooseTextEditorShown());

  // The image selection answers through the view, Edit > Delete with it.
  wxMenuBar* bar = dynamic_cast<wxFrame*>(frame)->GetMenuBar();
  editing::LooseItemView& items = *view->getLooseItemSelection().getLooseItemView();
  EXPECT_EQ(items.setSelectedLooseImage(3), -1);
  // The test sends no update here: setting and clearing the image through this interface must
  // itself bring the menu into step. No activity is selected, so the image alone enables Delete.
  EXPECT_EQ(view->getLooseItemSelection().getSelectedLooseImage(), 3);
  EXPECT_TRUE(bar->FindItem(command::Delete)->IsEnabled());
  items.clearSelectedLooseImage();
  EXPECT_EQ(view->getLooseItemSelection().getSelectedLooseImage(), -1);
  EXPECT_FALSE(bar->FindItem(command::Delete)->IsEnabled());
}
