/*
 * Tests the main frame from outside: its menus, toolbar and status line, how they follow the
 * active view, and what choosing a menu item does. Tests on MainFrame make an unshown frame and
 * hand it the facts of a FakeView, while those on MainFrameInUse show it over a real document
 * template and open project files from a scratch folder. Services are passed in when the frame is
 * made. Dialogs are answered by hooks or seams set up before the command is sent, so no test waits
 * for a user. The frame is held weakly, because a test may close it before the teardown does.
 */
#include "app/mainorvantoframe.h"

#include "activitymanager.h"
#include "app/maintoolbar.h"
#include "bitmapmanager.h"
#include "csvimportseam.h"
#include "dialogs/aboutorvanto.h"
#include "dialogs/dialogseam.h"
#include "dialogs/p3importdlg.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "embeddedpictures.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "ground/launcher.h"
#include "ground/orvantostatusbar.h"
#include "ground/programversion.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"
#include "helptesting.h"
#include "importwindowsseam.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "messageanswer.h"
#include "newprojectanswer.h"
#include "programpictures.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/dockpanes.h"
#include "view/mousehandler.h"
#include "view/projectview.h"
#include "view/viewfacts.h"
#include "wxtesting.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace command = orvanto::command;
using orvanto::MainOrvantoFrame;
using orvanto::ViewFacts;
using schedule::Layout;

// The program's About box, closed as soon as it is made: notes its caption and
// whether it came up over the program window.
class AboutNoted : public orvanto::DialogSeam {
 public:
  // Keeps a reference to the caller's list, so the list must outlive the seam. The tests read it
  // after the command has returned.
  explicit AboutNoted(std::vector<std::string>& seen) : seen_(seen) {}

  int showAbout(const orvanto::DialogPlacement& placement, const std::filesystem::path& installationFolder) override {
    // The real About box is built here, and the callback gives wxID_OK as its answer, so no user
    // is needed. For a box titled "About Orvanto" whose parent is the top window the note reads
    // "About Orvanto over the frame".
    return orvanto::showAboutDialog(
        placement, {installationFolder, nullptr, nullptr}, [this](orvanto::AboutOrvanto& dialog) {
          const bool overFrame = dialog.GetParent() == wxTheApp->GetTopWindow();
          seen_.push_back(dialog.GetTitle().utf8_string() + (overFrame ? " over the frame" : " elsewhere"));
          return wxID_OK;
        });
  }

 private:
  std::vector<std::string>& seen_;
};

// A document that stays when its last view goes, as the test owns both.
class FakeDocument : public wxDocument {
 public:
  // The toolkit's own version deletes a document that has lost its last view. The Escape test
  // keeps its documents on the stack, where such a delete would corrupt memory, so this one does
  // nothing.
  void OnChangedViewList() override {}
};

// A project view reduced to the facts the frame reads, with a project whose
// active layout the test shapes and the project window's View and developer
// menus as check items.
class FakeView : public wxView, public ViewFacts {
 public:
  // The storepoint has to exist before the default layout is added, and layout() relies on that
  // layout being active. The menus are filled here because their default initialisers have already
  // run by the time the body starts.
  FakeView() {
    project.createStorepoint("Current", false);
    EXPECT_TRUE(project.addDefaultLayout());
    for (const wxWindowID id : {command::ViewBarChart, command::ViewNetwork, command::ViewPredecessors,
                                command::ViewSuccessors, command::ViewResourceAssignments, command::ViewActivityEditor,
                                command::ViewTaskNotes, command::ViewUserDefinedFields, command::ViewShowRelationships,
                                command::ViewShowNonDrivingRelationships, command::ViewShowRetainedLogicRelationships,
                                command::ViewHideCompleted, command::ViewHideNonCritical, command::ViewActivityCodes}) {
      // Check items are needed because the frame ticks and unticks them. The label can be the same
      // for all, as the tests find the items by id.
      viewMenu->AppendCheckItem(id, "item");
    }
    developerMenu->AppendCheckItem(command::DeveloperAutoSave, "Auto-Save");
    developerMenu->AppendCheckItem(command::BtrieveAvailable, "Btrieve available");
  }

  // Dereferences without a test for null: the constructor has added a default layout, and the
  // tests change that layout in place before they sync.
  Layout& layout() { return *project.getActiveLayout(); }

  const schedule::ProjectManager* getProjectManager() const override { return &project; }
  // The set is ordered by plain std::string comparison and cannot be searched with a string_view,
  // hence the temporary string.
  bool isDockPaneShown(std::string_view pane) const override { return panes.contains(std::string(pane)); }
  bool isTimescaledGraphShown() const override { return graphShown; }
  bool isPlainEdit() const override { return plainEdit; }
  int getDrawingMode() const override { return drawingMode; }
  // With withMenus off, both menu getters answer null, which lets a test check that the frame
  // copes with a view that has no menus to keep in step.
  wxMenu* getViewMenu() const override { return withMenus ? viewMenu.get() : nullptr; }
  wxMenu* getDeveloperMenu() const override { return withMenus ? developerMenu.get() : nullptr; }
  void releaseMouseCaptures() override { ++captureReleases; }

  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView*, wxObject* hint) override {
    // Turns a hint into text that a test can compare: the flags, a space and the reason, as in
    // "4096 abort mouse action due to escape key down". A null hint, or one of another type, is
    // noted as "no hint".
    const auto* hints = dynamic_cast<orvanto::ProjectViewUpdateHints*>(hint);
    updates.push_back(hints != nullptr ? std::to_string(hints->getFlags()) + " " + hints->getReason() : "no hint");
  }

  schedule::ProjectManager project;
  std::set<std::string> panes;
  bool graphShown = false;
  bool plainEdit = true;
  // The tests expect this mode to count only while plainEdit is false. In plain edit mode the Edit
  // tool is toggled on whatever is stored here.
  int drawingMode = Edit;
  bool withMenus = true;
  // The fake owns both menus, as they are not attached to a menu bar that would delete them.
  std::unique_ptr<wxMenu> viewMenu = std::make_unique<wxMenu>();
  std::unique_ptr<wxMenu> developerMenu = std::make_unique<wxMenu>();
  int captureReleases = 0;
  std::vector<std::string> updates;
};

// A frame as the application makes it, over a settings store in a scratch
// folder whose values each test sets before making the frame.
class MainFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures are registered before a frame is made, since the menu and toolbar tests expect
    // valid bitmaps. The settings are loaded here too, so that values a test sets afterwards are
    // not overwritten by the load.
    guitest::registerProgramPicturesOnce();
    settings_.loadSettings();
    manager_ = std::make_unique<wxDocManager>();
  }

  void TearDown() override {
    // The order matters: the current view is let go first, then the frame is destroyed while the
    // document manager still exists. A top-level window is deleted later, not inside Destroy, so
    // pending events have to run before the fixture's members go.
    manager_->ActivateView(nullptr, true);
    if (frame_) frame_->Destroy();
    wxtest::pumpPending();
    // The mouse handler is one object for the whole program. An action left in it would still be
    // under way in the next test.
    orvanto::MouseHandler::instance().cancelAction();
  }

  MainOrvantoFrame& makeFrame(orvanto::MainFrameServices services = {}) {
    // The toolkit owns the frame and the fixture only watches it. A second call replaces the
    // watched frame, so a test that makes several destroys the earlier one first. The frame is not
    // shown here.
    frame_ = new MainOrvantoFrame(manager_.get(), settings_, nullptr, "Orvanto Project Manager 4", wxDefaultPosition,
                                  wxSize(1280, 720), std::move(services));
    return *frame_;
  }

  wxToolBar& toolBar() { return *frame_->GetToolBar(); }
  bool enabled(wxWindowID tool) { return toolBar().GetToolEnabled(tool); }
  bool toggled(wxWindowID tool) { return toolBar().GetToolState(tool); }

  filetest::ScratchFolder folder_;
  // Built from folder_, which is why it is declared after it: members are initialised in the order
  // of declaration, and the two settings folders lie inside the scratch folder.
  orvanto::SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager_;
  wxWeakRef<MainOrvantoFrame> frame_;
};

// Expected to be enabled with or without a view. Save, Undo and Redo belong here because the tests
// that use this list check right after the sync, without running pending events. Once events run,
// the document manager decides about those three.
constexpr wxWindowID kAlwaysEnabledTools[] = {wxID_NEW,      wxID_OPEN,      wxID_SAVE, command::Print, command::Cut,
                                              command::Copy, command::Paste, wxID_UNDO, wxID_REDO};
// Check tools that are disabled and untoggled while there is no view. The timescaled graphs are
// among them although they follow a flag of the view and not a dock pane, so kPaneRows leaves them
// out.
constexpr wxWindowID kPaneTools[] = {command::ToggleActivityEditor,   command::ToggleActivityCodes,
                                     command::TogglePredecessors,     command::ToggleSuccessors,
                                     command::ToggleTaskNotes,        command::ToggleResourceAssignments,
                                     command::ToggleTimescaledGraphs, command::ToggleUserDefinedFields};
// Enabled whenever a view is synced, whatever its chart.
constexpr wxWindowID kProjectTools[] = {command::Filters, command::ScheduleNow, command::ZoomIn, command::ZoomActual,
                                        command::ZoomOut};
// Radio tools, enabled only when the view's layout shows the network diagram. Which one is toggled
// follows the view even while they are disabled.
constexpr wxWindowID kMouseModeTools[] = {command::MouseModeEdit, command::MouseModeDrawActivity,
                                          command::MouseModeDrawText, command::MouseModeDrawImage};

// ---- Menus ----

struct ItemRow {
  wxWindowID id;
  std::string label;
  // Left empty, this still counts as an expectation: the item must have no help text. expectItems
  // makes an exception for stock commands.
  std::string help = "";
  wxItemKind kind = wxITEM_NORMAL;
};

// Only the kind is compared for a separator, so the id and the empty texts are there just to fill
// the row.
const ItemRow kSeparatorRow{wxID_SEPARATOR, "", "", wxITEM_SEPARATOR};

void expectItems(const wxMenu& menu, const std::vector<ItemRow>& rows) {
  // A fatal check, because the loop below reads both lists by the same index. It leaves only this
  // helper, and the calling test goes on with its next menu.
  ASSERT_EQ(menu.GetMenuItemCount(), rows.size());
  for (std::size_t at = 0; at < rows.size(); ++at) {
    SCOPED_TRACE("item " + std::to_string(at));
    const wxMenuItem& item = *menu.FindItemByPosition(at);
    // Compared before the separator is skipped, so a separator in the place of a command, or a
    // command in the place of a separator, is reported.
    EXPECT_EQ(item.GetKind(), rows[at].kind);
    if (rows[at].kind == wxITEM_SEPARATOR) continue;
    EXPECT_EQ(item.GetId(), rows[at].id);
    // This label is the raw one with its ampersand and its accelerator after a tab, as in
    // "&New...\tCtrl+N". A changed shortcut or underlined letter therefore fails here too.
    EXPECT_EQ(item.GetItemLabel().utf8_string(), rows[at].label);
    // The toolkit fills an empty help text of a stock command (Exit, About) with its own.
    if (!(rows[at].help.empty() && wxIsStockID(rows[at].id))) {
      EXPECT_EQ(item.GetHelp().utf8_string(), rows[at].help);
    }
  }
}

std::vector<std::string> menuTitles(const wxMenuBar& bar) {
  std::vector<std::string> titles;
  // GetMenuLabel keeps the ampersand, so the expected titles are written as "&File". menuEntries
  // uses the stripped text instead, as it makes paths for people to read.
  for (std::size_t at = 0; at < bar.GetMenuCount(); ++at) titles.push_back(bar.GetMenuLabel(at).utf8_string());
  return titles;
}

TEST_F(MainFrame, MenusHoldTheirItemsInOrderWithAccelerators) {
  makeFrame();
  const wxMenuBar& bar = *frame_->GetMenuBar();
  EXPECT_EQ(menuTitles(bar), (std::vector<std::string>{"&File", "&Tools", "&Help"}));

  expectItems(*frame_->getFileMenu(),
              {{wxID_NEW, "&New...\tCtrl+N", "Create a new project."},
               {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Orvanto project."},
               kSeparatorRow,
               {command::RecentProjects, "&Recent Projects", "A list of projects you have recently worked on."},
               kSeparatorRow,
               {wxID_EXIT, "E&xit"}});
  // The pointers are compared to show that the menu the frame hands out is the very one hanging
  // under the item. Import is checked the same way, and its contents are then read through
  // getImportMenu().
  EXPECT_EQ(frame_->getFileMenu()->FindItem(command::RecentProjects)->GetSubMenu(), frame_->getRecentProjectsMenu());

  expectItems(*frame_->getToolsMenu(), {{command::ImportMenu, "&Import"}});
  EXPECT_EQ(frame_->getToolsMenu()->FindItem(command::ImportMenu)->GetSubMenu(), frame_->getImportMenu());
  expectItems(*frame_->getImportMenu(), {{command::ImportXer, "Primavera P6 &XER..."},
                                         {command::ImportP3, "&Primavera 3.1..."},
                                         {command::ImportSureTrak, "Primavera &Suretrak..."},
                                         {command::ImportMsProjectXml, "Microsoft Pro&ject XML..."},
                                         {command::ImportMpx, "&MPX..."},
                                         {command::ImportCsv, "&CSV..."}});

  expectItems(*frame_->getHelpMenu(),
              {{command::HelpManual, "&Orvanto Help...\tF1", "Read the User Manual."},
               {command::CheckForUpdates, "&Check for Updates...", "Check the Orvanto Website for updates."},
               {command::SendFeedback, "Send &Feedback..."},
               {command::ShowAutoSaves, "Show Auto-&Saves..."},
               {command::Website, "Orvanto &Website..."},
               {wxID_ABOUT, "&About Orvanto..."}});
  // The items with pictures got them from the embedded set.
  for (const wxWindowID id : {wxID_NEW, wxID_OPEN})
    EXPECT_TRUE(frame_->getFileMenu()->FindItem(id)->GetBitmap().IsOk());
  for (const wxWindowID id : {command::HelpManual, command::CheckForUpdates}) {
    EXPECT_TRUE(frame_->getHelpMenu()->FindItem(id)->GetBitmap().IsOk());
  }
}

// An item of the menu bar and where a user finds it: "File > New...".
struct MenuEntry {
  std::string where;
  // Points into the frame's menu bar without owning anything, so an entry must not be used after
  // the frame has been destroyed.
  const wxMenuItem* item;
};

void collectEntries(const wxMenu& menu, const std::string& where, std::vector<MenuEntry>& entries) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    // The stripped label leaves out the ampersand and the shortcut. An item "&Import" in the menu
    // "Tools" becomes "Tools > Import", and its children extend that path to "Tools > Import >
    // CSV...".
    const std::string path = where + " > " + item->GetItemLabelText().utf8_string();
    // The item that opens a submenu is listed as well, before its children. Callers that want
    // commands only must ask IsSubMenu() themselves.
    entries.push_back({path, item});
    if (const wxMenu* submenu = item->GetSubMenu()) collectEntries(*submenu, path, entries);
  }
}

// Every item of the bar, the items of submenus included, menu by menu.
std::vector<MenuEntry> menuEntries(const wxMenuBar& bar) {
  std::vector<MenuEntry> entries;
  for (std::size_t at = 0; at < bar.GetMenuCount(); ++at)
    collectEntries(*bar.GetMenu(at), bar.GetMenuLabelText(at).utf8_string(), entries);
  return entries;
}

TEST_F(MainFrame, AcceleratorsAreUniqueAcrossTheMenuBar) {
  // Switched on before the frame is made, so that the developer menu is in the bar and its items
  // take part in the comparison.
  settings_.setBoolSetting("developer.tools.enable", true);
  makeFrame();
  std::map<std::pair<int, int>, std::string> taken;  // (modifiers, key) to the item holding it
  for (const MenuEntry& entry : menuEntries(*frame_->GetMenuBar())) {
    // GetAccel makes a new object for the caller, or answers null for an item without a shortcut.
    // The unique_ptr frees it at the end of each round.
    const std::unique_ptr<wxAcceleratorEntry> accelerator(entry.item->GetAccel());
    if (!accelerator) continue;
    // emplace does not replace an entry that is already there. For a second item with the same
    // keys, `fresh` is false and `holder` still names the first one, which is what the message
    // needs.
    const auto [holder, fresh] =
        taken.emplace(std::pair(accelerator->GetFlags(), accelerator->GetKeyCode()), entry.where);
    EXPECT_TRUE(fresh) << "'" << holder->second << "' and '" << entry.where << "' both answer "
                       << accelerator->ToString();
  }
  // The toolkit drops an accelerator it cannot read, so these must be found.
  EXPECT_EQ(taken[std::pair(wxACCEL_CTRL, int{'N'})], "File > New...");
  EXPECT_EQ(taken[std::pair(wxACCEL_CTRL, int{'O'})], "File > Open...");
  EXPECT_EQ(taken[std::pair(wxACCEL_NORMAL, int{WXK_F1})], "Help > Orvanto Help...");
}

// The letter after a label's single '&', in lower case; none without one.
std::optional<wxUniChar> mnemonicOf(const wxString& label) {
  // The accelerator after the tab is cut off first, so its text is not searched for an ampersand.
  const wxString text = label.BeforeFirst('\t');
  // The bound keeps text[at + 1] inside the string: an ampersand at the very end underlines
  // nothing, and an empty label skips the loop. "E&xit" stops at index 1 and answers 'x'; "Show
  // Log" runs to the end and answers none.
  for (std::size_t at = 0; at + 1 < text.length(); ++at) {
    if (text[at] != '&') continue;
    if (text[at + 1] == '&') {
      // A double ampersand stands for a written one. This step and the loop's own pass over both,
      // so for "Save && &Exit" the search goes on and finds 'e'.
      ++at;
      continue;
    }
    // Lower case, because the key works the same with either. "&Save" and "Re&set" therefore count
    // as a clash.
    return wxUniChar(wxTolower(text[at + 1]));
  }
  return std::nullopt;
}

// Two labels of one menu with the same underlined letter: the key reaches only the first.
// Answers how many mnemonics were compared.
int expectUniqueMnemonics(const std::vector<std::pair<wxString, std::string>>& labelsAndPlaces) {
  // Remembers the first label to use a letter, so that the message for a second one can name both
  // places.
  std::map<wxUniChar, std::string> taken;
  for (const auto& [label, where] : labelsAndPlaces) {
    const std::optional<wxUniChar> letter = mnemonicOf(label);
    if (!letter) continue;
    const auto [holder, fresh] = taken.emplace(*letter, where);
    EXPECT_TRUE(fresh) << "'" << holder->second << "' and '" << where << "' both underline "
                       << wxString(*letter).utf8_string();
  }
  // The answer is the number of distinct letters found, and labels without a mnemonic add nothing
  // to it. The File menu with &New, &Open, &Recent Projects and E&xit gives 4.
  return static_cast<int>(taken.size());
}

// Checks one menu level as a set of its own and calls itself for each submenu, so the same letter
// may appear in a menu and in its submenu. The result adds up the letters of all levels below.
int expectUniqueMnemonicsWithin(const wxMenu& menu, const std::string& where) {
  std::vector<std::pair<wxString, std::string>> labels;
  int compared = 0;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const std::string path = where + " > " + item->GetItemLabelText().utf8_string();
    // The raw label is kept next to the readable path: mnemonicOf needs the ampersand, while a
    // failure message should show where the item is found.
    labels.emplace_back(item->GetItemLabel(), path);
    if (const wxMenu* submenu = item->GetSubMenu()) compared += expectUniqueMnemonicsWithin(*submenu, path);
  }
  return compared + expectUniqueMnemonics(labels);
}

TEST_F(MainFrame, MnemonicsAreUniqueAmongTheMenuTitlesAndWithinEachMenu) {
  settings_.setBoolSetting("developer.tools.enable", true);
  makeFrame();
  const wxMenuBar& bar = *frame_->GetMenuBar();
  std::vector<std::pair<wxString, std::string>> titles;
  int compared = 0;
  for (std::size_t at = 0; at < bar.GetMenuCount(); ++at) {
    // The titles form one more set, compared after the menus because they share the bar and not a
    // menu. 'F' for File does not clash with "Send &Feedback...".
    titles.emplace_back(bar.GetMenuLabel(at), bar.GetMenuLabelText(at).utf8_string());
    compared += expectUniqueMnemonicsWithin(*bar.GetMenu(at), bar.GetMenuLabelText(at).utf8_string());
  }
  compared += expectUniqueMnemonics(titles);
  // Guards against passing for nothing: if the labels came back without ampersands, no two letters
  // could clash and the checks above would all succeed.
  EXPECT_GT(compared, 0) << "no underlined letter found at all";
}

TEST_F(MainFrame, HelpShowsTheManualsContentsThroughTheHelpController) {
  helptest::CountingManual help;
  orvanto::MainFrameServices services;
  // The frame gets only a pointer to the counting manual. Setting it is what enables the Help
  // item, as the next test shows by leaving it out.
  services.helpController = &help;
  makeFrame(services);
  EXPECT_TRUE(frame_->getHelpMenu()->IsEnabled(command::HelpManual));

  // A menu event handed to the frame's handler is processed before ProcessEvent returns, so the
  // count can be read on the next line without running the event loop.
  wxCommandEvent showManual(wxEVT_MENU, command::HelpManual);
  frame_->GetEventHandler()->ProcessEvent(showManual);
  EXPECT_EQ(help.contentsShown, 1);
}

TEST_F(MainFrame, WithoutAHelpControllerTheManualIsDisabled) {
  // Default services hold no help controller. The item stays in the menu in its usual place and is
  // only greyed out.
  makeFrame();
  EXPECT_FALSE(frame_->getHelpMenu()->IsEnabled(command::HelpManual));
}

struct DeveloperMenuCase {
  const char* name;
  std::optional<bool> developerTools;  // nullopt: left at its default
  bool btrieve;
  bool experimental;
};

TEST_F(MainFrame, DeveloperMenuFollowsTheSettings) {
  // The case that leaves the setting at its default must come first. The settings store is shared
  // by all rounds, and once a case has written a value the default could not be seen any more.
  const DeveloperMenuCase cases[] = {
      {"developer tools at their default", std::nullopt, true, true},
      {"developer tools off", false, true, true},
      {"Btrieve available, scheduler not experimental", true, true, false},
      {"Btrieve missing, scheduler experimental", true, false, true},
  };
  for (const DeveloperMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.developerTools) settings_.setBoolSetting("developer.tools.enable", *c.developerTools);
    settings_.setBoolSetting("btrieve.available", c.btrieve);
    settings_.setBoolSetting("scheduler.experimental", c.experimental);
    makeFrame();
    // An untouched setting counts as off, so the first case expects no developer menu.
    const bool expectMenu = c.developerTools.value_or(false);
    EXPECT_EQ(menuTitles(*frame_->GetMenuBar()),
              expectMenu ? (std::vector<std::string>{"&File", "&Tools", "&DEVTOOLS", "&Help"})
                         : (std::vector<std::string>{"&File", "&Tools", "&Help"}));
    // Fatal, because the menu is dereferenced below when it is expected. The same line also checks
    // that the getter answers null when the bar has no such menu.
    ASSERT_EQ(frame_->getDeveloperMenu() != nullptr, expectMenu);
    if (expectMenu) {
      expectItems(*frame_->getDeveloperMenu(),
                  {{command::ShowLog, "Show Log"},
                   kSeparatorRow,
                   {command::ForceCrash, "Force Crash"},
                   kSeparatorRow,
                   {command::StartConversionServer, "Start local conversion server"},
                   {command::BtrieveAvailable, "Btrieve available", "", wxITEM_CHECK},
                   kSeparatorRow,
                   {command::DecompressProject, "Decompress project..."},
                   {command::XerToSqlite, "XER to Sqlite3 Database..."},
                   kSeparatorRow,
                   {command::ExperimentalScheduler, "Experimental Scheduler", "", wxITEM_CHECK}});
      // Both ticks are read from the settings when the frame is made, which is why the settings
      // are written before makeFrame and a new frame is made for every case.
      EXPECT_EQ(frame_->getDeveloperMenu()->IsChecked(command::BtrieveAvailable), c.btrieve);
      EXPECT_EQ(frame_->getDeveloperMenu()->IsChecked(command::ExperimentalScheduler), c.experimental);
    }
    // The old frame must be gone before the next round makes another, since frame_ would then
    // watch only the new one. Destroy alone just schedules the deletion.
    frame_->Destroy();
    wxtest::pumpPending();
  }
}

// ---- Toolbar and status line ----

struct ToolRow {
  // The label of a row is shown in the failure trace as well as compared. For a separator only the
  // kind counts.
  wxWindowID id;  // wxID_SEPARATOR for a separator
  wxItemKind kind;
  std::string label;
  std::string tooltip;
};

TEST_F(MainFrame, ToolBarHoldsTheTwentySevenToolsInOrder) {
  makeFrame();
  const ToolRow sep{wxID_SEPARATOR, wxITEM_SEPARATOR, "", ""};
  // The order of the rows is the order on screen. The 27 tools and 7 separators take 34 positions,
  // so a new tool needs its row here as well as a new number in the count below.
  const std::vector<ToolRow> rows = {
      {wxID_NEW, wxITEM_NORMAL, "New", "Create a new Project"},
      {wxID_OPEN, wxITEM_NORMAL, "Open", "Open an existing Project"},
      {wxID_SAVE, wxITEM_NORMAL, "Save", "Save the current Project"},
      {command::Print, wxITEM_NORMAL, "Print", "Print the current Project"},
      sep,
      {command::Cut, wxITEM_NORMAL, "Cut", "Cut"},
      {command::Copy, wxITEM_NORMAL, "Copy", "Copy"},
      {command::Paste, wxITEM_NORMAL, "Paste", "Paste"},
      {wxID_UNDO, wxITEM_NORMAL, "Undo", "Undo"},
      {wxID_REDO, wxITEM_NORMAL, "Redo", "Redo"},
      sep,
      {command::ToggleActivityEditor, wxITEM_CHECK, "Activity Editor", "Toggle Activity Editor"},
      {command::ToggleActivityCodes, wxITEM_CHECK, "Activity Code Editor", "Toggle Activity Code Toolbar"},
      {command::TogglePredecessors, wxITEM_CHECK, "Predecessors", "Toggle Predecessor Window"},
      {command::ToggleSuccessors, wxITEM_CHECK, "Successors", "Toggle Successor Window"},
      {command::ToggleTaskNotes, wxITEM_CHECK, "Task Notes", "Toggle Task Notes Editor"},
      {command::ToggleResourceAssignments, wxITEM_CHECK, "Resource Assignments", "Toggle Resource Assignments Window"},
      {command::ToggleTimescaledGraphs, wxITEM_CHECK, "Timescaled Graphs", "Toggle Timescaled Graphs"},
      {command::ToggleUserDefinedFields, wxITEM_CHECK, "User Defined Fields", "Toggle User Defined Fields"},
      sep,
      {command::Filters, wxITEM_NORMAL, "Filters", "Filters"},
      sep,
      {command::ScheduleNow, wxITEM_NORMAL, "Schedule Now", "Schedule Now"},
      sep,
      {command::ZoomIn, wxITEM_NORMAL, "Zoom in", "Zoom In"},
      {command::ZoomActual, wxITEM_NORMAL, "Zoom Actual", "Zoom Actual"},
      {command::ZoomOut, wxITEM_NORMAL, "Zoom out", "Zoom Out"},
      sep,
      {command::SpellCheck, wxITEM_NORMAL, "Spell Check", "Spell Check"},
      sep,
      {command::MouseModeEdit, wxITEM_RADIO, "Edit", "Edit"},
      {command::MouseModeDrawActivity, wxITEM_RADIO, "Draw Activity", "Draw Activity"},
      {command::MouseModeDrawText, wxITEM_RADIO, "Draw Text", "Draw Text"},
      {command::MouseModeDrawImage, wxITEM_RADIO, "Draw Image", "Draw Image"},
  };
  // Stops the test if the numbers differ, as GetToolByPos below would otherwise be asked for a
  // position that does not exist.
  ASSERT_EQ(toolBar().GetToolsCount(), rows.size());
  int tools = 0;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const wxToolBarToolBase& tool = *toolBar().GetToolByPos(static_cast<int>(at));
    SCOPED_TRACE(rows[at].label + " at " + std::to_string(at));
    if (rows[at].kind == wxITEM_SEPARATOR) {
      EXPECT_TRUE(tool.IsSeparator());
      continue;
    }
    // Counts the real tools only, so the total at the end can be compared with 27 whatever the
    // number of separators.
    ++tools;
    EXPECT_EQ(tool.GetId(), rows[at].id);
    EXPECT_EQ(tool.GetKind(), rows[at].kind);
    EXPECT_EQ(tool.GetLabel().utf8_string(), rows[at].label);
    EXPECT_EQ(tool.GetShortHelp().utf8_string(), rows[at].tooltip);
    EXPECT_TRUE(tool.GetLongHelp().empty());
    EXPECT_TRUE(tool.GetNormalBitmap().IsOk()) << "no picture";
    // The tools carry no picture of their own for the disabled state, so the greyed look is left
    // to the toolkit.
    EXPECT_FALSE(tool.GetDisabledBitmap().IsOk());
  }
  EXPECT_EQ(tools, 27);
  // The test display has 96 pixels per inch: the 1x pictures.
  EXPECT_EQ(toolBar().GetToolBitmapSize(), wxSize(16, 16));
  EXPECT_EQ(toolBar().GetName(), "toolbar");
}

TEST(MainToolScale, NeverBelowOneSoASparseScreenKeepsWholeTools) {
  // A display that reports less than normal scale, here 0.0, is raised to 1.0. Anything from 1.0
  // up is passed through unrounded, as 1.5 shows.
  EXPECT_EQ(orvanto::mainToolScale(0.0), 1.0);
  EXPECT_EQ(orvanto::mainToolScale(1.0), 1.0);
  EXPECT_EQ(orvanto::mainToolScale(1.5), 1.5);
  EXPECT_EQ(orvanto::mainToolScale(2.0), 2.0);
}

TEST_F(MainFrame, StatusLineIsTheProgramsStatusBar) {
  makeFrame();
  auto* bar = dynamic_cast<orvanto::OrvantoStatusBar*>(frame_->GetStatusBar());
  ASSERT_NE(bar, nullptr);
  // The program-wide getter must hand out the same object that the frame shows. Closing the frame
  // resets it to null, which the Exit test checks.
  EXPECT_EQ(orvanto::getMainStatusBar(), bar);
  EXPECT_EQ(bar->GetFieldsCount(), 5);
  EXPECT_EQ(bar->GetName(), "status_line");
  EXPECT_EQ(frame_->GetName(), "frame");
  // The toolkit stores class names as wide characters, hence the L prefix. The name comes from the
  // frame's runtime class information.
  EXPECT_STREQ(frame_->GetClassInfo()->GetClassName(), L"MainOrvantoFrame");
}

// ---- Keeping in step with the active view ----

void expectNoViewState(wxToolBar& toolBar) {
  // The state expected both for a new frame and after the last view has gone. Messages carry the
  // tool's id, since the loops run over several tools.
  for (const wxWindowID id : kAlwaysEnabledTools) EXPECT_TRUE(toolBar.GetToolEnabled(id)) << id;
  for (const wxWindowID id : kPaneTools) {
    EXPECT_FALSE(toolBar.GetToolEnabled(id)) << id;
    EXPECT_FALSE(toolBar.GetToolState(id)) << id;
  }
  for (const wxWindowID id : kProjectTools) EXPECT_FALSE(toolBar.GetToolEnabled(id)) << id;
  EXPECT_FALSE(toolBar.GetToolEnabled(command::SpellCheck));
  for (const wxWindowID id : kMouseModeTools) EXPECT_FALSE(toolBar.GetToolEnabled(id)) << id;
  // A radio group keeps one tool down even when all of them are disabled, so Edit is the resting
  // state.
  EXPECT_TRUE(toolBar.GetToolState(command::MouseModeEdit));
}

TEST_F(MainFrame, WithoutAViewOnlyTheFileAndEditToolsAreEnabled) {
  makeFrame();
  expectNoViewState(toolBar());

  // A view that showed everything, then no view again.
  FakeView view;
  // The view is given everything that can leave a trace: all panes, the graphs, a drawing mode
  // other than Edit and the network diagram. Syncing with null must then undo all of it, including
  // the Draw Image toggle.
  view.panes = {"ae", "acs", "pred", "succ", "resources", "tasknotes", "userdefined"};
  view.graphShown = true;
  view.plainEdit = false;
  view.drawingMode = ViewFacts::DrawImage;
  view.layout().setViewKind(Layout::Network);
  frame_->syncWithView(&view);
  frame_->syncWithView(nullptr);
  expectNoViewState(toolBar());
}

// Tools, check items and the panes or flags they follow.
struct PaneRow {
  // One row ties a toolbar tool to the View menu item for the same pane, so the sync test can
  // check that the two agree.
  wxWindowID tool;
  wxWindowID viewItem;
  const char* pane;
};
constexpr PaneRow kPaneRows[] = {
    {command::ToggleActivityEditor, command::ViewActivityEditor, orvanto::dockpane::ActivityEditor},
    {command::ToggleActivityCodes, command::ViewActivityCodes, orvanto::dockpane::ActivityCodes},
    {command::TogglePredecessors, command::ViewPredecessors, orvanto::dockpane::Predecessors},
    {command::ToggleSuccessors, command::ViewSuccessors, orvanto::dockpane::Successors},
    {command::ToggleResourceAssignments, command::ViewResourceAssignments, orvanto::dockpane::ResourceAssignments},
    {command::ToggleTaskNotes, command::ViewTaskNotes, orvanto::dockpane::TaskNotes},
    {command::ToggleUserDefinedFields, command::ViewUserDefinedFields, orvanto::dockpane::UserDefinedFields},
};

struct SyncCase {
  const char* name;
  // The defaults describe a bar chart in plain edit mode with relationships shown. A case names
  // only what differs, and the named fields must keep the order in which they are declared here.
  Layout::ViewKind chart = Layout::BarChart;
  std::set<std::string> panes = {};
  bool graphShown = false;
  bool plainEdit = true;
  int drawingMode = ViewFacts::Edit;
  bool showRelationships = true;
  bool showNonDriving = false;
  bool showRetainedLogic = false;
  bool hideCompleted = false;
  bool hideNonCritical = false;
  // Expected: the mouse-mode tool toggled on (each case starts from Draw Image
  // toggled by an earlier view), and the View menu's relationship items.
  wxWindowID toggledMode = command::MouseModeEdit;
  // Kept apart from the layout's own flags because the two can differ: with relationships hidden,
  // showNonDriving may be true and the item must still be unchecked.
  bool nonDrivingChecked = false;
  bool retainedLogicChecked = false;
};

TEST_F(MainFrame, SyncWithViewFollowsTheViewAndItsLayout) {
  const SyncCase cases[] = {
      {.name = "bar chart in plain edit mode, no panes"},
      {.name = "network diagram", .chart = Layout::Network},
      {.name = "drawing mode 2 toggles Draw Text",
       .chart = Layout::Network,
       .plainEdit = false,
       .drawingMode = ViewFacts::DrawText,
       .toggledMode = command::MouseModeDrawText},
      {.name = "drawing mode 1 toggles Draw Activity",
       .plainEdit = false,
       .drawingMode = ViewFacts::DrawActivity,
       .toggledMode = command::MouseModeDrawActivity},
      {.name = "plain edit mode toggles Edit whatever the stored drawing mode",
       .chart = Layout::Network,
       .plainEdit = true,
       .drawingMode = ViewFacts::DrawImage},
      {.name = "a drawing mode above 3 toggles nothing",
       .plainEdit = false,
       .drawingMode = 4,
       .toggledMode = command::MouseModeDrawImage},
      {.name = "every pane and the graphs shown",
       .panes = {"ae", "acs", "pred", "succ", "resources", "tasknotes", "userdefined"},
       .graphShown = true},
      {.name = "some panes shown", .panes = {"acs", "succ", "userdefined"}},
      {.name = "relationships hidden leave their kinds unchecked and disabled",
       .showRelationships = false,
       .showNonDriving = true,
       .showRetainedLogic = true},
      {.name = "relationships shown with the non-driving ones", .showNonDriving = true, .nonDrivingChecked = true},
      {.name = "relationships shown with retained logic", .showRetainedLogic = true, .retainedLogicChecked = true},
      {.name = "completed and non-critical activities hidden", .hideCompleted = true, .hideNonCritical = true},
  };
  // One frame serves all cases, so the state left by one is the start of the next. The extra sync
  // at the top of the loop makes that start the same each time.
  makeFrame();
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A view with Draw Image toggled on the network diagram. It makes stale state visible: a sync
    // that left the mouse tools alone would leave Draw Image down, which only the case with
    // drawing mode 4 expects.
    FakeView before;
    before.plainEdit = false;
    before.drawingMode = ViewFacts::DrawImage;
    before.layout().setViewKind(Layout::Network);
    frame_->syncWithView(&before);
    ASSERT_TRUE(toggled(command::MouseModeDrawImage));

    // The view under test starts with its own unticked menus and a fresh default layout, so
    // nothing it shows comes from the previous case.
    FakeView view;
    view.panes = c.panes;
    view.graphShown = c.graphShown;
    view.plainEdit = c.plainEdit;
    view.drawingMode = c.drawingMode;
    Layout& layout = view.layout();
    layout.setViewKind(c.chart);
    layout.setShowRelationships(c.showRelationships);
    layout.setShowNonDrivingRelationships(c.showNonDriving);
    layout.setShowRetainedLogicRelationships(c.showRetainedLogic);
    // The layout's work-remaining flag is what the "hide completed" item of the View menu follows.
    layout.setWorkRemaining(c.hideCompleted);
    layout.setHideNonCritical(c.hideNonCritical);
    frame_->syncWithView(&view);

    for (const wxWindowID id : kPaneTools) EXPECT_TRUE(enabled(id)) << id;
    for (const wxWindowID id : kProjectTools) EXPECT_TRUE(enabled(id)) << id;
    for (const wxWindowID id : kAlwaysEnabledTools) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(command::SpellCheck)) << "no spell checker was started";
    // Tool and menu item are checked in both directions: shown panes must be ticked and the others
    // must not. In the case with "acs", "succ" and "userdefined", three rows expect true and four
    // expect false.
    for (const PaneRow& row : kPaneRows) {
      const bool shown = c.panes.contains(row.pane);
      EXPECT_EQ(toggled(row.tool), shown) << row.pane;
      EXPECT_EQ(view.viewMenu->IsChecked(row.viewItem), shown) << row.pane;
    }
    EXPECT_EQ(toggled(command::ToggleTimescaledGraphs), c.graphShown);
    for (const wxWindowID id : kMouseModeTools) {
      // Enabling and toggling are independent. In the case for drawing mode 1 the chart is a bar
      // chart, so Draw Activity is down although all four mouse tools are disabled.
      EXPECT_EQ(enabled(id), c.chart == Layout::Network) << id;
      EXPECT_EQ(toggled(id), id == c.toggledMode) << id;
    }

    const wxMenu& menu = *view.viewMenu;
    EXPECT_EQ(menu.IsChecked(command::ViewBarChart), c.chart == Layout::BarChart);
    EXPECT_EQ(menu.IsChecked(command::ViewNetwork), c.chart == Layout::Network);
    EXPECT_EQ(menu.IsChecked(command::ViewShowRelationships), c.showRelationships);
    // The two kinds of relationship can be chosen only while relationships are shown at all.
    // Hidden relationships grey both items out and clear their ticks, whatever the layout has
    // stored.
    EXPECT_EQ(menu.IsEnabled(command::ViewShowNonDrivingRelationships), c.showRelationships);
    EXPECT_EQ(menu.IsChecked(command::ViewShowNonDrivingRelationships), c.nonDrivingChecked);
    EXPECT_EQ(menu.IsEnabled(command::ViewShowRetainedLogicRelationships), c.showRelationships);
    EXPECT_EQ(menu.IsChecked(command::ViewShowRetainedLogicRelationships), c.retainedLogicChecked);
    EXPECT_EQ(menu.IsChecked(command::ViewHideCompleted), c.hideCompleted);
    EXPECT_EQ(menu.IsChecked(command::ViewHideNonCritical), c.hideNonCritical);
  }
}

TEST_F(MainFrame, SyncWithViewLeavesTheFramesOwnMenusAlone) {
  settings_.setBoolSetting("developer.tools.enable", true);
  settings_.setBoolSetting("btrieve.available", false);
  makeFrame();
  // Changed after the frame was made, so the two menus must now differ: the frame's own keeps the
  // value it was made with, and the project window's takes the current one at the sync.
  settings_.setBoolSetting("btrieve.available", true);
  FakeView view;
  frame_->syncWithView(&view);
  EXPECT_FALSE(frame_->getDeveloperMenu()->IsChecked(command::BtrieveAvailable));
  EXPECT_TRUE(view.developerMenu->IsChecked(command::BtrieveAvailable));
}

struct DeveloperSyncCase {
  const char* name;
  bool autoSave;
  bool btrieve;
};

TEST_F(MainFrame, ProjectWindowsDeveloperMenuShowsAutoSaveAndBtrieve) {
  const DeveloperSyncCase cases[] = {
      {"auto-save on, Btrieve missing", true, false},
      {"auto-save off, Btrieve available", false, true},
  };
  bool autoSave = false;
  orvanto::MainFrameServices services;
  // Auto-save is a question the frame asks and not a value it is given. The variable behind it
  // changes between the cases, so the answer has to be fetched anew at each sync.
  services.isAutoSaveEnabled = [&autoSave] { return autoSave; };
  makeFrame(services);
  for (const DeveloperSyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    autoSave = c.autoSave;
    settings_.setBoolSetting("btrieve.available", c.btrieve);
    FakeView view;
    // Both items start as the opposite of what is expected. A sync that did not touch them would
    // fail in either case.
    view.developerMenu->Check(command::DeveloperAutoSave, !c.autoSave);
    view.developerMenu->Check(command::BtrieveAvailable, !c.btrieve);
    frame_->syncWithView(&view);
    EXPECT_EQ(view.developerMenu->IsChecked(command::DeveloperAutoSave), c.autoSave);
    EXPECT_EQ(view.developerMenu->IsChecked(command::BtrieveAvailable), c.btrieve);
  }
}

TEST_F(MainFrame, ViewWithoutMenusOrProjectStillSyncsTheToolBar) {
  makeFrame();
  FakeView view;
  // Both menu getters now answer null. The sync must skip the menus and still bring the toolbar up
  // to date, which the Predecessors toggle shows.
  view.withMenus = false;
  view.panes = {"pred"};
  frame_->syncWithView(&view);
  EXPECT_TRUE(toggled(command::TogglePredecessors));
  EXPECT_TRUE(enabled(command::Filters));
}

// An engine whose start waits until the test lets it finish.
class GatedEngine : public orvanto::SpellCheckEngine {
 public:
  explicit GatedEngine(std::shared_future<void> gate) : gate_(std::move(gate)) {}
  bool start() override {
    // Blocks the thread that calls it until the test opens the gate. The test opens it only after
    // makeFrame and a first sync have returned, so start() must not be run on the test's own
    // thread.
    gate_.wait();
    return true;
  }
  std::string checkText(std::string_view text) override { return std::string(text); }

 private:
  // A shared_future can be copied, so the factory lambda and the engine each hold their own handle
  // to the same gate.
  std::shared_future<void> gate_;
};

TEST_F(MainFrame, SpellCheckEnablesAtTheNextSyncAfterTheEngineStarted) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  orvanto::MainFrameServices services;
  services.makeSpellCheckEngine = [gate] { return std::make_unique<GatedEngine>(gate); };
  makeFrame(services);
  FakeView view;
  // Synced while the engine is still waiting, to show that a view alone does not enable the tool.
  frame_->syncWithView(&view);
  EXPECT_FALSE(enabled(command::SpellCheck));
  EXPECT_FALSE(frame_->isSpellCheckReady());

  release.set_value();
  // Events have to be processed while waiting for the frame to report the engine as ready. The
  // check is fatal because what follows depends on it.
  ASSERT_TRUE(wxtest::pumpUntil([this] { return frame_->isSpellCheckReady(); }));
  // Becoming ready changes no tool by itself: the toolbar is updated only by a sync, and then only
  // if a view is given.
  EXPECT_FALSE(enabled(command::SpellCheck)) << "enabled before the next sync";
  frame_->syncWithView(&view);
  EXPECT_TRUE(enabled(command::SpellCheck));
  frame_->syncWithView(nullptr);
  EXPECT_FALSE(enabled(command::SpellCheck));
}

// ---- Escape, closing ----

struct EscapeCase {
  const char* name;
  int key;
  bool withAction;
  bool actionInOtherView;
  bool viewActive;
  // Expected to be true only when everything fits: the key is Escape, an action is running, it
  // belongs to the current view, and a view is current. The first four cases each break one of
  // these.
  bool aborts;
};

TEST_F(MainFrame, EscapeAbortsOnlyTheCurrentViewsMouseAction) {
  const EscapeCase cases[] = {
      {"no mouse action", WXK_ESCAPE, false, false, true, false},
      {"the action belongs to another view", WXK_ESCAPE, true, true, true, false},
      {"no view is current", WXK_ESCAPE, true, false, false, false},
      {"another key", 'A', true, false, true, false},
      {"escape during the current view's action", WXK_ESCAPE, true, false, true, true},
  };
  makeFrame();
  auto& mouse = orvanto::MouseHandler::instance();
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the views so that it is destroyed after them, as a view takes itself off its
    // document's list when it goes. Fresh objects in each round also start with empty notes.
    FakeDocument document;
    FakeView view;
    FakeView other;
    // Both views hang on the same document because an abort is told to all of its views. The other
    // one is expected to receive the same hint.
    view.SetDocument(&document);
    other.SetDocument(&document);
    manager_->ActivateView(c.viewActive ? &view : nullptr, true);
    // An action can be started only when none is under way, and the handler is shared by the whole
    // program. Clearing it first makes the assertion on startAction dependable.
    mouse.cancelAction();
    if (c.withAction) {
      ASSERT_TRUE(mouse.startAction(std::make_shared<orvanto::MouseAction>(c.actionInOtherView ? &other : &view),
                                    orvanto::MouseSource::BarChart));
    }
    // Null in the case without an action. The later comparison then shows that the key press did
    // not create one.
    const auto actionBefore = mouse.getAction();

    // The key event is built by hand and handed straight to the frame, so the result does not
    // depend on which window has the keyboard focus.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = c.key;
    key.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(key);

    // Checked in all cases, the aborting one included: the frame may act on Escape but must still
    // pass the key on.
    EXPECT_TRUE(key.GetSkipped()) << "the key must go on to its default processing";
    if (c.aborts) {
      EXPECT_EQ(mouse.getAction(), nullptr);
      // Only the current view lets go of the mouse, once. The hint goes further, reaching both
      // views of the document.
      EXPECT_EQ(view.captureReleases, 1);
      const std::vector<std::string> expected{"4096 abort mouse action due to escape key down"};
      EXPECT_EQ(view.updates, expected);
      EXPECT_EQ(other.updates, expected);
    } else {
      EXPECT_EQ(mouse.getAction(), actionBefore);
      // The sum is zero only if neither view released its capture, as the counters never go down.
      EXPECT_EQ(view.captureReleases + other.captureReleases, 0);
      EXPECT_TRUE(view.updates.empty());
    }
    // Done before the end of the round, when the views on the stack are destroyed. Neither the
    // manager nor the mouse handler may be left with a pointer to them.
    manager_->ActivateView(nullptr, true);
    mouse.cancelAction();
  }
}

TEST_F(MainFrame, ExitClosesTheFrameAfterTakingTheManagerOffTheToolBar) {
  std::vector<bool> dashboardShown;
  bool managerOffToolBar = false;
  orvanto::MainFrameServices services;
  services.showDashboard = [&](bool show) {
    dashboardShown.push_back(show);
    // Asked inside the callback because the order is what counts: by the time the frame reports
    // the dashboard call, the toolbar must already be its own event handler again. The toolkit
    // does not allow a window to be destroyed with a foreign handler still pushed on it.
    managerOffToolBar = toolBar().GetEventHandler() == &toolBar();
  };
  makeFrame(services);
  // The starting point for the check above: while the frame is in use, the document manager stands
  // in front of the toolbar's own handler and sees its commands first.
  EXPECT_EQ(toolBar().GetEventHandler(), manager_.get());
  // Captured from here on, so the log lines examined below are those of closing and not those of
  // making the frame.
  LogCapture log;

  wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
  frame_->GetEventHandler()->ProcessEvent(exit);
  // Exit only schedules the frame's deletion. The weak reference turns null once the pending
  // events have run.
  wxtest::pumpPending();

  EXPECT_FALSE(frame_) << "the frame was not destroyed";
  EXPECT_EQ(dashboardShown, std::vector<bool>{false});
  EXPECT_TRUE(managerOffToolBar);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().severity, google::GLOG_INFO);
  EXPECT_EQ(log.lines().back().text, "Main frame closed");
  EXPECT_EQ(orvanto::getMainStatusBar(), nullptr);
}

// The toolbar as a user sees it. With ORVANTO_TOOLBAR_SHOT set to a file name,
// the toolbar is saved there as PNG for a person to look at.
TEST_F(MainFrame, ShownFrameDrawsItsToolBar) {
  makeFrame();
  frame_->Show();
  // A shown window may have no size yet, and reading its pixels then would give an empty picture.
  ASSERT_TRUE(wxtest::pumpUntil([this] { return toolBar().IsShownOnScreen() && toolBar().GetSize().x > 0; }));

  // The New tool's picture is drawn once its square holds more than the toolbar's background.
  wxImage shot;
  const auto newToolDrawn = [&] {
    // The picture is kept outside the lambda, so after the wait `shot` holds the last attempt,
    // drawn or not.
    shot = wxtest::readClientArea(toolBar());
    std::set<unsigned long> colours;
    // Looks at the top left square of 24 by 24 pixels, cut down when the picture is smaller so
    // that no pixel outside it is read.
    for (int y = 0; y < std::min(24, shot.GetHeight()); ++y) {
      for (int x = 0; x < std::min(24, shot.GetWidth()); ++x) {
        // Packs the three channels into one number, so that a set can count distinct colours: red
        // 255, green 128, blue 0 becomes 0xFF8000.
        colours.insert((shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y));
      }
    }
    return colours.size() > 2;
  };
  // The result is stored first and checked last. That way the picture is saved for a person to
  // look at even when the tool was not drawn.
  const bool drawn = wxtest::pumpUntil(newToolDrawn);
  if (const char* path = std::getenv("ORVANTO_TOOLBAR_SHOT")) {
    EXPECT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  }
  EXPECT_TRUE(drawn) << "the New tool shows no picture";
}

// ---- What choosing a menu item does ----

const char* const kQuayMpx =
    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Quay wall,Acme,Ann,1,3/4/24\n"
    "60,ID,Unique ID,Name,Duration\n"
    "70,1,1,Dredge,5d\n";
// Carries the same project title as the MPX text above, so that expectImportThroughMenu can expect
// "Quay wall" for either format.
const char* const kQuayXml =
    "<Project><Title>Quay wall</Title>"
    "<Tasks><Task><UID>1</UID><ID>1</ID><Name>Dredge</Name></Task></Tasks></Project>";

// The smallest XER file of the test data: one project, three activities.
std::string minimalXer() {
  // Opened as binary so that line ends reach the import unchanged. A file that cannot be opened
  // gives an empty string, and the import checks then fail.
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "minimal.xer", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the P3 and SureTrak import dialog with Cancel and keeps its title.
class P3DialogCancelAnswer : public wxExpectModalBase<orvanto::p3ImportDialog, P3DialogCancelAnswer> {
 public:
  explicit P3DialogCancelAnswer(wxString& title) : title_(title) {}

 protected:
  int OnInvoked(orvanto::p3ImportDialog* dialog) const override {
    // OnInvoked is const, so the title leaves through the reference to the caller's variable. It
    // stays empty if the dialog did not come up, which the caller's comparison reports.
    title_ = dialog->GetTitle();
    return wxID_CANCEL;
  }

 private:
  wxString& title_;
};

// Answers the next file dialog with `path` and keeps the file types it
// offered, so that a test can check what the user was asked for.
class FileAnswer : public wxExpectModalBase<wxFileDialog, FileAnswer> {
 public:
  // The path is kept as a toolkit string because the dialog wants one. `offered` must outlive the
  // answer, since it is written when the dialog opens.
  FileAnswer(const std::filesystem::path& path, wxString& offered)
      : path_(wxString::FromUTF8(path.string())), offered_(offered) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    // The file types are read before the path is chosen, and then the dialog is answered as if the
    // user had pressed OK.
    offered_ = dialog->GetWildcard();
    guitest::choosePath(*dialog, path_);
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString& offered_;
};

// The frame as the program shows it, over the program's one document template,
// so that its commands open real project windows. Each test shows the frame
// itself once it has chosen the settings and services.
class MainFrameInUse : public MainFrame {
 protected:
  void TearDown() override {
    // The documents must go before the base class destroys the frame. A test that has already
    // closed the frame loses nothing here, as closeFrame checks what is left.
    closeFrame();
    MainFrame::TearDown();
  }

  MainOrvantoFrame& showFrame(orvanto::MainFrameServices services = {}) {
    // Closing the frame (Exit) takes the templates away with the documents.
    if (manager_->GetTemplates().IsEmpty()) {
      // Added only when the manager has none. Tests show several frames over one manager, and a
      // second copy of the template would make New and Open offer a choice between two.
      projectwindowtest::addProjectTemplate(*manager_);
    }
    makeFrame(std::move(services));
    // Noted now because closeFrame needs it when the frame itself may be gone already.
    recentProjectsMenu_ = frame_->getRecentProjectsMenu();
    // Dialogs look for the application's top window, and the About case compares the box's parent
    // with it.
    wxTheApp->SetTopWindow(frame_);
    frame_->Show();
    return *frame_;
  }

  // Everything the menus can hold: the developer menu, the manual, the
  // website's address and one recent project.
  void showFullFrame() {
    settings_.setBoolSetting("developer.tools.enable", true);
    orvanto::MainFrameServices services;
    services.helpController = &help_;
    showFrame(services);
    // Done after the frame is made, so that its Recent Projects menu gains the entry with the id
    // wxID_FILE1 that one of the cases chooses.
    manager_->AddFileToHistory(wxString::FromUTF8(recent_.string()));
  }

  // Closes every project without asking to save it, then the frame.
  void closeFrame() {
    // Documents first, as their windows live inside the frame. Clearing the changed flags
    // beforehand keeps a test with unsaved changes from stopping at a question.
    guitest::closeDocumentsUnasked(*manager_);
    wxtest::pumpPending();
    wxTheApp->SetTopWindow(nullptr);
    // The history outlives the frame (which Exit may have closed already) and
    // must not fill its menu once that is gone.
    if (recentProjectsMenu_ != nullptr) manager_->FileHistoryRemoveMenu(recentProjectsMenu_);
    // Set to null so that a second call, as from TearDown after a test's own call, does not take
    // the same menu off again.
    recentProjectsMenu_ = nullptr;
    while (manager_->GetHistoryFilesCount() > 0) manager_->RemoveFileFromHistory(0);
    if (frame_) frame_->Destroy();
    wxtest::pumpPending();
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    // Names are relative to the test's scratch folder. The full path is returned because the
    // dialogs and the document manager need it.
    const auto path = folder_.path() / name;
    filetest::putFile(path, bytes);
    return path;
  }

  // A native project file whose layout shows `chart`.
  std::filesystem::path writeProject(const std::string& name, const std::string& title,
                                     Layout::ViewKind chart = Layout::BarChart) {
    auto project = projectfiletest::smallProject(title);
    // The chart is set before the project is turned into bytes, so the window opened from the file
    // starts in that view.
    project->getActiveLayout()->setViewKind(chart);
    return writeFile(name, projectfiletest::fileBytes(*project, true));
  }

  // Chooses the item as a click does; answers whether a handler took it.
  bool post(wxWindowID id) {
    // The event goes straight to the handler and does not ask whether the item is enabled. The
    // test of disabled items depends on this: it sends them too and expects no handler to answer.
    wxCommandEvent event(wxEVT_MENU, id);
    return frame_->GetEventHandler()->ProcessEvent(event);
  }

  // The same for a command that must ask nothing: a dialog fails the test
  // instead of waiting for a user, and counts as handled.
  bool choose(wxWindowID id) {
    // Put in place before the event is sent and removed on leaving the function. While it lives, a
    // dialog that tries to open is refused, which arrives below as std::logic_error.
    wxTestingModalHook noDialog(__FILE__, __LINE__, "choose");
    try {
      const bool handled = post(id);
      noDialog.CheckUnmetExpectations();
      return handled;
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
      // Only a handler can have opened the dialog, so the command counts as answered. The failure
      // itself has been recorded just above.
      return true;
    }
  }

  // Chooses the item and answers its file dialog with `file`; answers the file
  // types the dialog offered. Any other dialog fails the test.
  wxString chooseFile(wxWindowID id, const std::filesystem::path& file) {
    wxString offered;
    try {
      // The answer applies to the one statement in the macro. The wildcard is written to `offered`
      // while the command runs, and if no dialog opened it is still empty.
      wxTEST_DIALOG(EXPECT_TRUE(post(id)), FileAnswer(file, offered));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    return offered;
  }

  std::vector<orvanto::ProjectDocument*> projects() const {
    // A document of another type becomes a null entry and is not left out. Counting therefore sees
    // all documents, and callers check for null before they use one.
    std::vector<orvanto::ProjectDocument*> open;
    for (wxDocument* document : manager_->GetDocumentsVector())
      open.push_back(dynamic_cast<orvanto::ProjectDocument*>(document));
    return open;
  }

  void expectOnlyProject(const std::string& title, const std::filesystem::path& file) {
    // Fatal, since front() of an empty list is undefined. The same check makes sure that no second
    // project was opened along with the wanted one.
    ASSERT_EQ(projects().size(), 1u);
    const orvanto::ProjectDocument* project = projects().front();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->getProjectManager().title, title);
    EXPECT_EQ(project->GetFilename().utf8_string(), file.string());
    EXPECT_EQ(project->GetViews().size(), 1u) << "no project window";
  }

  void expectImportThroughMenu(wxWindowID item, const std::string& file, const std::string& bytes,
                               const char* fileType) {
    // Writes the sample under the given name, then picks it in the dialog. The path takes the same
    // way as a user's choice, including the file type filter that is checked next.
    const wxString offered = chooseFile(item, writeFile(file, bytes));
    EXPECT_TRUE(offered.Contains(fileType)) << offered;
    ASSERT_EQ(projects().size(), 1u);
    const orvanto::ProjectDocument* project = projects().front();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->getProjectManager().title, "Quay wall");
    // This sets an import apart from Open: the project exists only in memory until the user saves
    // it, so it must count as changed.
    EXPECT_TRUE(project->IsModified()) << "an imported project is not saved yet";
    EXPECT_EQ(project->GetViews().size(), 1u) << "no project window";
  }

  // The P3 and SureTrak import dialog shows under its mode's title; cancelled,
  // nothing is imported.
  void expectP3DialogThroughMenu(wxWindowID item, const wxString& title) {
    wxString shown;
    try {
      wxTEST_DIALOG(EXPECT_TRUE(post(item)), P3DialogCancelAnswer(shown));
    } catch (const std::logic_error& refused) {
      ADD_FAILURE() << refused.what();
    }
    EXPECT_EQ(shown, title);
    // Cancel must leave the document list as it was, which in these cases is empty.
    EXPECT_TRUE(projects().empty());
  }

  // A command with work behind it and what a user sees it do.
  struct CommandCase {
    const char* name;
    // Also the key by which the completeness test matches cases to menu items, so two cases must
    // not share an id.
    wxWindowID id;
    // Chooses the item and checks the outcome in one go. The closures hold the fixture and not a
    // frame, so they act on whichever frame is current when they run.
    std::function<void()> chooseAndCheck;
  };

  // One case for every item that a frame made by showFullFrame enables.
  std::vector<CommandCase> commandCases() {
    // Building the list opens nothing. Running a case needs a frame from showFullFrame with no
    // project open, as several cases expect exactly one project afterwards. A new enabled menu
    // item needs a case here, or the completeness test fails.
    return {
        {"New asks for the new project's first settings and opens its window", wxID_NEW,
         [this] {
           try {
             // The new-project dialog is answered with OK, and the macro lets only that one dialog
             // through.
             wxTEST_DIALOG(EXPECT_TRUE(post(wxID_NEW)), NewProjectAnswer::ok());
           } catch (const std::logic_error& refused) {
             ADD_FAILURE() << refused.what();
           }
           ASSERT_EQ(projects().size(), 1u);
           ASSERT_NE(projects().front(), nullptr);
           EXPECT_EQ(projects().front()->GetViews().size(), 1u) << "no project window";
           // A project made with New has no file yet, unlike one that was opened.
           EXPECT_FALSE(projects().front()->GetDocumentSaved());
         }},
        {"Open asks for an Orvanto project and opens it", wxID_OPEN,
         [this] {
           const auto path = writeProject("harbour.ovx", "Harbour");
           const wxString offered = chooseFile(wxID_OPEN, path);
           EXPECT_TRUE(offered.Contains("*.ovx")) << offered;
           expectOnlyProject("Harbour", path);
         }},
        {"a recent project opens again", wxID_FILE1,
         [this] {
           // This is the first entry of the recent list, which showFullFrame fills with recent_.
           // It opens without any dialog, so choose() is enough.
           EXPECT_TRUE(choose(wxID_FILE1));
           expectOnlyProject("Bridge over the Wye", recent_);
         }},
        {"Exit closes the frame", wxID_EXIT,
         [this] {
           EXPECT_TRUE(choose(wxID_EXIT));
           // The deletion is carried out by the event loop, so the weak reference must not be read
           // before this.
           wxtest::pumpPending();
           EXPECT_FALSE(frame_) << "the frame is still there";
         }},
        {"Orvanto Help shows the manual's contents", command::HelpManual,
         [this] {
           // The counter belongs to the fixture and carries over from one case to the next, so
           // only the difference is meaningful.
           const int shown = help_.contentsShown;
           EXPECT_TRUE(choose(command::HelpManual));
           EXPECT_EQ(help_.contentsShown, shown + 1);
         }},
        {"Check for Updates opens the update page for the running version", command::CheckForUpdates,
         [this] {
           const auto opened = launchesOf(command::CheckForUpdates);
           // The address starts with the root that websiteRoot_ sets, and its version is asked of
           // the program. The expectation therefore still holds after a version change.
           EXPECT_EQ(opened.urls, std::vector<std::string>{"https://orvanto.test/downloads/updatecheck.php?version=" +
                                                           orvanto::ProgramVersion::running().versionString()});
         }},
        {"About shows the About box over the frame", wxID_ABOUT,
         [this] {
           std::vector<std::string> seen;
           // In force until the end of the case; the real dialogs are back when it goes out of
           // scope.
           const orvanto::ScopedDialogSeam seam(std::make_unique<AboutNoted>(seen));
           EXPECT_TRUE(choose(wxID_ABOUT));
           EXPECT_EQ(seen, std::vector<std::string>{"About Orvanto over the frame"});
         }},
        {"Orvanto Website opens the website", command::Website,
         [this] { EXPECT_EQ(launchesOf(command::Website).urls, std::vector<std::string>{"https://orvanto.test/"}); }},
        {"Show Auto-Saves makes the auto-save folder and opens it", command::ShowAutoSaves,
         [this] {
           // Two levels deep in a scratch folder, so the command has to make both "saves" and
           // "auto" before it opens the inner one.
           const auto saves = folder_.path() / "saves" / "auto";
           settings_.setStringSetting("autosave.path", saves.string());
           const auto opened = launchesOf(command::ShowAutoSaves);
           EXPECT_TRUE(std::filesystem::is_directory(saves));
           EXPECT_EQ(opened.files, std::vector<std::filesystem::path>{saves});
         }},
        {"Import > MPX asks for an MPX file and opens its project", command::ImportMpx,
         [this] { expectImportThroughMenu(command::ImportMpx, "quay.mpx", kQuayMpx, "*.mpx"); }},
        {"Import > Microsoft Project XML asks for an XML file and opens its project", command::ImportMsProjectXml,
         [this] { expectImportThroughMenu(command::ImportMsProjectXml, "quay.xml", kQuayXml, "*.xml"); }},
        {"Import > Primavera P6 XER asks for an XER file and opens its project", command::ImportXer,
         [this] {
           // With developer tools on, the import asks how to take the file in;
           // its window answers with "&Import" and the choices as they stand.
           wxString offered;
           auto ownSeam = std::make_unique<guitest::ImportWindowsSeam>();
           // Taken before the ownership is moved into the scope guard. It is valid only as long as
           // that guard lives, which is why the seam is examined inside the try block.
           const guitest::ImportWindowsSeam& seam = *ownSeam;
           try {
             const orvanto::ScopedDialogSeam scoped(std::move(ownSeam));
             // Two different windows are involved: the file dialog is answered by FileAnswer, the
             // import window by the seam. With only one of them covered, the other would be
             // refused or wait.
             wxTEST_DIALOG(EXPECT_TRUE(post(command::ImportXer)),
                           FileAnswer(writeFile("bridge.xer", minimalXer()), offered));
             // A fatal check inside a lambda leaves only this case. The two lists must each hold
             // one element before front() is used on them.
             ASSERT_EQ(seam.windows.size(), 1u);
             ASSERT_EQ(seam.windows.front().questions.size(), 1u);
             EXPECT_EQ(seam.windows.front().questions.front().projects.size(), 1u);
             EXPECT_EQ(seam.windows.front().questions.front().settings, &settings_);
           } catch (const std::logic_error& refused) {
             ADD_FAILURE() << refused.what();
           }
           EXPECT_TRUE(offered.Contains("*.xer")) << offered;
           ASSERT_EQ(projects().size(), 1u);
           ASSERT_NE(projects().front(), nullptr);
           // One of the activities in the sample file, so the contents were read and not just a
           // window opened.
           EXPECT_TRUE(projects().front()->getProjectManager().getActiveActivityManager()->hasActivity("A1020"));
           EXPECT_EQ(projects().front()->GetViews().size(), 1u) << "no project window";
         }},
        {"Import > Primavera 3.1 asks which P3 projects to import", command::ImportP3,
         [this] { expectP3DialogThroughMenu(command::ImportP3, "Primavera 3 Import"); }},
        {"Import > Primavera Suretrak asks which SureTrak projects to import", command::ImportSureTrak,
         [this] { expectP3DialogThroughMenu(command::ImportSureTrak, "Suretrak Import"); }},
        {"Import > CSV asks for a CSV file, maps its columns and opens its project", command::ImportCsv,
         [this] {
           wxString offered;
           try {
             // Imports with the columns the CSV import dialog assigned by itself.
             const orvanto::ScopedDialogSeam seam(std::make_unique<guitest::CsvImportAsItOpens>());
             // The sample has a heading and one row. Its first column, "Activity ID", makes A10
             // the activity looked for below, which shows that the columns were matched without
             // help.
             wxTEST_DIALOG(EXPECT_TRUE(post(command::ImportCsv)),
                           FileAnswer(writeFile("quay.csv", "Activity ID,Description\nA10,Dredge\n"), offered));
           } catch (const std::logic_error& refused) {
             ADD_FAILURE() << refused.what();
           }
           EXPECT_TRUE(offered.Contains("*.csv")) << offered;
           ASSERT_EQ(projects().size(), 1u);
           ASSERT_NE(projects().front(), nullptr);
           EXPECT_TRUE(projects().front()->getProjectManager().getActiveActivityManager()->hasActivity("A10"));
           EXPECT_EQ(projects().front()->GetViews().size(), 1u) << "no project window";
         }},
        // ---- The developer menu (developermenu_test.cpp has the rest) ----
        {"Show Log without a log file says so", command::ShowLog,
         [this] {
           const std::string logFolder = FLAGS_log_dir;
           // The log folder is a global of the logging library. It is pointed at a folder that
           // does not exist for this one command and put back straight after, so later logging is
           // not affected.
           FLAGS_log_dir = (folder_ / "no logs").string();
           wxString told;
           wxTEST_DIALOG(EXPECT_TRUE(post(command::ShowLog)), MessageAnswer(told));
           FLAGS_log_dir = logFolder;
           EXPECT_EQ(told, "No log file found");
         }},
        {"Force Crash answered No goes on", command::ForceCrash,
         [this] {
           wxString told;
           // Answered with No, so the test can go on: the question must be asked, and the frame
           // must still be there afterwards.
           wxTEST_DIALOG(EXPECT_TRUE(post(command::ForceCrash)), MessageAnswer(told, wxID_NO));
           EXPECT_EQ(told, "You sure you want to do this?");
           EXPECT_TRUE(frame_);
         }},
        {"Start local conversion server starts the program in the settings", command::StartConversionServer,
         [this] {
           class StartsNoted : public orvanto::Launcher {
            public:
             explicit StartsNoted(std::vector<std::string>& started) : started_(started) {}
             bool startProgram(const std::vector<std::string>& arguments, std::error_code&) override {
               // Notes the arguments and reports success without starting anything. The vector
               // receives the program first and its options after it.
               started_ = arguments;
               return true;
             }

            private:
             std::vector<std::string>& started_;
           };
           const auto server = writeFile("convertserver", "#!/bin/sh\n");
           // Gives the file the execute permission that a program needs, as a newly written file
           // does not have it.
           std::filesystem::permissions(server, std::filesystem::perms(0755));
           // The port ends up in the command line as "--port=39645", and the path becomes the
           // first argument.
           settings_.setStringSetting("developer.convertserver.port", "39645");
           settings_.setStringSetting("developer.convertserver.path", server.string());
           std::vector<std::string> started;
           const orvanto::ScopedLauncher noted(std::make_unique<StartsNoted>(started));
           EXPECT_TRUE(choose(command::StartConversionServer));
           EXPECT_EQ(started, (std::vector<std::string>{server.string(), "--port=39645"}));
         }},
        {"Btrieve available switches its setting", command::BtrieveAvailable,
         [this] {
           // A setting that was never written counts as off. After the command the setting must
           // hold a value: an empty one would compare unequal to true and to false.
           const bool before = settings_.getBoolSetting("btrieve.available").value_or(false);
           EXPECT_TRUE(choose(command::BtrieveAvailable));
           EXPECT_EQ(settings_.getBoolSetting("btrieve.available"), !before);
         }},
        {"Experimental Scheduler switches its setting", command::ExperimentalScheduler,
         [this] {
           // Read at run time and not assumed, as cases run one after another over the same
           // settings store.
           const bool before = settings_.getBoolSetting("scheduler.experimental").value_or(false);
           EXPECT_TRUE(choose(command::ExperimentalScheduler));
           EXPECT_EQ(settings_.getBoolSetting("scheduler.experimental"), !before);
         }},
        {"Decompress project writes the body of a compressed project", command::DecompressProject,
         [this] {
           const auto plan = writeProject("Plan.ovx", "Plan");
           wxString offered;
           wxString offeredToo;
           try {
             // Two file dialogs are answered in the order given: first the project to read, then
             // the file to write.
             wxTEST_DIALOG(EXPECT_TRUE(post(command::DecompressProject)), FileAnswer(plan, offered),
                           FileAnswer(folder_ / "Plan (decompressed).ovx", offeredToo));
           } catch (const std::logic_error& refused) {
             ADD_FAILURE() << refused.what();
           }
           // A body that starts with the XML declaration is readable text, which shows that the
           // packing is gone.
           EXPECT_TRUE(filetest::contentsOf(folder_ / "Plan (decompressed).ovx").starts_with("<?xml"));
         }},
        {"XER to Sqlite3 Database stages the XER file", command::XerToSqlite,
         [this] {
           const auto xer = writeFile("bridge.xer", minimalXer());
           wxString offered;
           wxString offeredToo;
           try {
             // The second answer names the target without an extension. The check below shows that
             // ".sqlite3" is added to it.
             wxTEST_DIALOG(EXPECT_TRUE(post(command::XerToSqlite)), FileAnswer(xer, offered),
                           FileAnswer(folder_ / "staging", offeredToo));
           } catch (const std::logic_error& refused) {
             ADD_FAILURE() << refused.what();
           }
           EXPECT_TRUE(std::filesystem::exists(folder_ / "staging.sqlite3"));
         }},
    };
  }

  // Chooses the item with a launcher that only writes down what it is asked.
  helptest::Launches launchesOf(wxWindowID id) {
    helptest::Launches launched;
    // Replaces the launcher only within this function, so nothing on the machine is started. The
    // notes are written to a local variable that is returned by value and outlives the launcher.
    const orvanto::ScopedLauncher scoped(std::make_unique<helptest::NotingLauncher>(launched));
    EXPECT_TRUE(choose(id));
    return launched;
  }

  // Holds for the whole life of the fixture, so that the website commands build their addresses on
  // a test root.
  const helptest::ScopedVariable websiteRoot_{orvanto::kWebsiteRootVariable, "https://orvanto.test/"};
  helptest::CountingManual help_;
  // Null while no frame has been shown, or after closeFrame has done its work. The menu belongs to
  // the frame.
  wxMenu* recentProjectsMenu_ = nullptr;
  // Written when the fixture is constructed. The scratch folder is a member of the base class and
  // is therefore ready by then.
  const std::filesystem::path recent_ =
      writeFile("bridge.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject("Bridge over the Wye"), true));
};

TEST_F(MainFrameInUse, EveryEnabledMenuItemHasWorkBehindItAndNoDisabledOneHas) {
  showFullFrame();
  std::map<wxWindowID, std::string> enabled;
  for (const MenuEntry& entry : menuEntries(*frame_->GetMenuBar())) {
    SCOPED_TRACE(entry.where);
    // An item that opens a submenu has no work of its own and is left out of the comparison. It
    // must still be enabled, or the commands under it could not be reached.
    if (entry.item->IsSubMenu()) {
      EXPECT_TRUE(entry.item->IsEnabled()) << "a disabled submenu hides its items";
      continue;
    }
    if (entry.item->IsEnabled()) {
      enabled.emplace(entry.item->GetId(), entry.where);
    } else {
      // choose() sends the command although the item is greyed out. An answer would mean that the
      // menu and the handlers disagree about what is possible.
      EXPECT_FALSE(choose(entry.item->GetId())) << "disabled, yet a handler answers it";
    }
  }
  // The two maps are compared both ways. An enabled item without a case is work that no test looks
  // at, and a case without an enabled item is one that a user could not reach.
  std::map<wxWindowID, std::string> checked;
  for (const CommandCase& c : commandCases()) checked.emplace(c.id, c.name);
  for (const auto& [id, where] : enabled) {
    EXPECT_TRUE(checked.contains(id)) << where << " is enabled, but no case says what choosing it does";
  }
  for (const auto& [id, name] : checked) EXPECT_TRUE(enabled.contains(id)) << name << ": no enabled item";
}

TEST_F(MainFrameInUse, NewAnsweredWithCancelOpensNothingAndShowsTheStartWindowAgain) {
  std::vector<bool> dashboardShown;
  orvanto::MainFrameServices services;
  services.showDashboard = [&](bool show) { dashboardShown.push_back(show); };
  showFrame(services);

  wxTEST_DIALOG(EXPECT_TRUE(post(wxID_NEW)), NewProjectAnswer::cancel());
  wxtest::pumpPending();
  EXPECT_TRUE(projects().empty());
  // Two calls are expected: the start window is hidden when the command begins, and shown again
  // because the cancel leaves no project open.
  EXPECT_EQ(dashboardShown, (std::vector<bool>{false, true}));

  // With another project open the start window stays hidden.
  ASSERT_NE(manager_->CreateDocument(wxString::FromUTF8(recent_.string()), wxDOC_SILENT), nullptr);
  // Opening the project may have made calls of its own. Only those of the next New are to be
  // judged.
  dashboardShown.clear();
  wxTEST_DIALOG(EXPECT_TRUE(post(wxID_NEW)), NewProjectAnswer::cancel());
  EXPECT_EQ(projects().size(), 1u);
  EXPECT_EQ(dashboardShown, std::vector<bool>{false});
}

TEST_F(MainFrameInUse, AFailedOpenShowsTheStartWindowAgainUnlessAProjectIsOpen) {
  std::vector<bool> dashboardShown;
  orvanto::MainFrameServices services;
  services.showDashboard = [&](bool show) { dashboardShown.push_back(show); };
  showFrame(services);
  // Named like a project but filled with 300 letters, so it passes as a choice and fails on
  // reading.
  const wxString notAProject = wxString::FromUTF8(writeFile("notes.ovx", std::string(300, 'x')).string());

  wxString told;
  wxDocument* document = nullptr;
  // The failed open tells the user in a message box, which has to be answered here or the test
  // would stop. The assignment stands inside the macro because the box appears during the call.
  wxTEST_DIALOG(document = manager_->CreateDocument(notAProject, wxDOC_SILENT), MessageAnswer(told));
  wxtest::pumpPending();
  EXPECT_EQ(document, nullptr);
  EXPECT_TRUE(projects().empty());
  EXPECT_EQ(dashboardShown, (std::vector<bool>{false, true}));

  ASSERT_NE(manager_->CreateDocument(wxString::FromUTF8(recent_.string()), wxDOC_SILENT), nullptr);
  dashboardShown.clear();
  wxTEST_DIALOG(document = manager_->CreateDocument(notAProject, wxDOC_SILENT), MessageAnswer(told));
  wxtest::pumpPending();
  EXPECT_EQ(projects().size(), 1u);
  // The start window is hidden for the attempt and not shown again, as the project opened before
  // is still there.
  EXPECT_EQ(dashboardShown, std::vector<bool>{false});
}

TEST_F(MainFrameInUse, EachEnabledMenuItemDoesItsWork) {
  // The list is built once, while the frame is made anew for each case and closed after it.
  // Projects or dialogs of one case do not reach the next, but settings and files in the scratch
  // folder do.
  for (const CommandCase& c : commandCases()) {
    SCOPED_TRACE(c.name);
    showFullFrame();
    c.chooseAndCheck();
    closeFrame();
  }
}

// ---- The toolbar as the open projects leave it ----

// The Save, Undo and Redo tools follow the document manager, which enables
// them when the current project has something to save or undo.
const std::set<std::string> kNoProjectToolLabels = {"New", "Open", "Print", "Cut", "Copy", "Paste"};
const std::set<std::string> kSaveToolLabel = {"Save"};
// These 13 labels are the tools of kPaneTools and kProjectTools together. They are the labels and
// not the tooltips, so it is "Zoom in" here although the tooltip says "Zoom In".
const std::set<std::string> kProjectToolLabels = {
    "Activity Editor",   "Activity Code Editor", "Predecessors", "Successors",   "Task Notes", "Resource Assignments",
    "Timescaled Graphs", "User Defined Fields",  "Filters",      "Schedule Now", "Zoom in",    "Zoom Actual",
    "Zoom out"};
const std::set<std::string> kMouseModeToolLabels = {"Edit", "Draw Activity", "Draw Text", "Draw Image"};
const std::set<std::string> kSpellCheckToolLabel = {"Spell Check"};

// The labels of the tools a user can click.
std::set<std::string> enabledTools(const wxToolBar& toolBar) {
  // A set is enough, as no two tools share a label, and it makes the comparison independent of the
  // order. Separators are skipped because they have no label to report.
  std::set<std::string> labels;
  for (int at = 0; at < static_cast<int>(toolBar.GetToolsCount()); ++at) {
    const wxToolBarToolBase& tool = *toolBar.GetToolByPos(at);
    if (!tool.IsSeparator() && tool.IsEnabled()) labels.insert(tool.GetLabel().utf8_string());
  }
  return labels;
}

// A spell checker that starts at once.
class ReadyEngine : public orvanto::SpellCheckEngine {
 public:
  // Needs no gate: the test that uses it is interested in the toolbar once the checker is ready
  // and not in the waiting.
  bool start() override { return true; }
  std::string checkText(std::string_view text) override { return std::string(text); }
};

struct ToolStateCase {
  const char* name;
  bool spellCheckReady;
  std::vector<Layout::ViewKind> opened;  // one project window each, in this order
  std::size_t closed;                    // how many of them the user closes again, the newest first
  bool changed;                          // the user changes the current project and does not save
  // Groups of labels that are merged before the comparison. An extra enabled tool fails the case
  // just as a missing one does.
  std::vector<std::set<std::string>> enabled;
};

TEST_F(MainFrameInUse, ToolBarOffersWhatTheOpenProjectsAllow) {
  const ToolStateCase cases[] = {
      {"no project", false, {}, 0, false, {kNoProjectToolLabels}},
      {"no project, spell checker ready", true, {}, 0, false, {kNoProjectToolLabels}},
      {"a project in the bar chart", false, {Layout::BarChart}, 0, false, {kNoProjectToolLabels, kProjectToolLabels}},
      {"a project in the network diagram",
       false,
       {Layout::Network},
       0,
       false,
       {kNoProjectToolLabels, kProjectToolLabels, kMouseModeToolLabels}},
      {"a project, spell checker ready",
       true,
       {Layout::BarChart},
       0,
       false,
       {kNoProjectToolLabels, kProjectToolLabels, kSpellCheckToolLabel}},
      {"a project with unsaved changes",
       false,
       {Layout::BarChart},
       0,
       true,
       {kNoProjectToolLabels, kProjectToolLabels, kSaveToolLabel}},
      {"the only project closed again", true, {Layout::Network}, 1, false, {kNoProjectToolLabels}},
      {"the newer of two projects closed",
       false,
       {Layout::BarChart, Layout::Network},
       1,
       false,
       {kNoProjectToolLabels, kProjectToolLabels}},
  };
  for (const ToolStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    orvanto::MainFrameServices services;
    if (c.spellCheckReady) services.makeSpellCheckEngine = [] { return std::make_unique<ReadyEngine>(); };
    showFrame(services);
    if (c.spellCheckReady) {
      // The engine has to be ready before the projects are opened, since the Spell Check tool is
      // enabled at a sync with a view and not by the engine. With no project open it stays
      // disabled.
      ASSERT_TRUE(wxtest::pumpUntil([this] { return frame_->isSpellCheckReady(); }));
    }
    for (std::size_t i = 0; i < c.opened.size(); ++i) {
      // Gives project0, project1 and so on, used both as file name and as title. Later cases write
      // the same names again.
      const std::string name = "project" + std::to_string(i);
      ASSERT_NE(manager_->CreateDocument(wxString::FromUTF8(writeProject(name + ".ovx", name, c.opened[i]).string()),
                                         wxDOC_SILENT),
                nullptr);
    }
    for (std::size_t i = 0; i < c.closed; ++i) {
      // The last document is the one opened last. With a bar chart and then a network diagram
      // opened, the network one goes and the bar chart decides what is enabled, so no mouse mode
      // tools are expected.
      wxView* view = manager_->GetDocumentsVector().back()->GetFirstView();
      ASSERT_NE(view, nullptr);
      // Closed through its window, as a user would do it. The document is unchanged, so nothing is
      // asked.
      ASSERT_TRUE(view->GetFrame()->Close());
      wxtest::pumpPending();
    }
    // Stands for an edit by the user. Save becomes available, while Undo stays disabled because no
    // command was recorded.
    if (c.changed) manager_->GetCurrentDocument()->Modify(true);
    // What the user sees once the toolkit has brought the tools up to date.
    wxtest::pumpPending();
    std::set<std::string> expected;
    // For one project in the bar chart this joins 6 and 13 labels into 19. The sets do not
    // overlap.
    for (const auto& group : c.enabled) expected.insert(group.begin(), group.end());
    EXPECT_EQ(enabledTools(toolBar()), expected);
    closeFrame();
  }
}

}  // namespace

// ---- Microsoft Project import ----

// The frame shown over the program's one document template, so that an import
// can open its project window.
class MainFrameImport : public MainFrameInUse {
 protected:
  void SetUp() override {
    // The base class has to go first: it loads the settings and makes the document manager that
    // showFrame adds the template to.
    MainFrameInUse::SetUp();
    showFrame();
  }
};

TEST_F(MainFrameImport, BothMicrosoftProjectItemsAreEnabled) {
  // With a template in the manager and default services, both items are available at once.
  EXPECT_TRUE(frame_->getImportMenu()->IsEnabled(command::ImportMpx));
  EXPECT_TRUE(frame_->getImportMenu()->IsEnabled(command::ImportMsProjectXml));
}

TEST_F(MainFrameImport, AnImportedFileOpensAsANewUnsavedProjectWindow) {
  const auto path = writeFile("quay.mpx", kQuayMpx);
  // Calls the import directly with a path, so no file dialog is involved. The menu's way to the
  // same import is covered by the command cases.
  ASSERT_TRUE(frame_->importMsProject(orvanto::MsProjectFileKind::Mpx, path));
  ASSERT_EQ(manager_->GetDocumentsVector().size(), 1u);
  auto* document = dynamic_cast<orvanto::ProjectDocument*>(manager_->GetDocumentsVector().front());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->getProjectManager().title, "Quay wall");
  // The ID column of the sample's only task line holds 1, and that becomes the activity's id.
  EXPECT_TRUE(document->getProjectManager().getActiveActivityManager()->hasActivity("1"));
  // The project is named after the imported file, in the same folder but with the program's own
  // extension: quay.mpx becomes quay.ovx. Saving therefore does not write over the source.
  EXPECT_EQ(document->GetFilename().utf8_string(), (folder_ / "quay.ovx").string());
  EXPECT_EQ(document->GetUserReadableName(), "quay.ovx");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->GetViews().size(), 1u);
  // Closing would otherwise ask whether to save it.
  document->Modify(false);
}

TEST_F(MainFrameImport, AFileThatCannotBeImportedIsExplainedAndOpensNothing) {
  // The Tasks element is not closed, so the text is not well-formed XML and reading it must fail.
  const auto path = writeFile("broken.xml", "<Project><Tasks></Project>");
  wxString told;
  // Starts as true so that the false checked below can only come from the call.
  bool opened = true;
  wxTEST_DIALOG(opened = frame_->importMsProject(orvanto::MsProjectFileKind::ProjectXml, path), MessageAnswer(told));
  EXPECT_FALSE(opened);
  // Only the fixed beginning is compared, because what follows is the parser's own description of
  // the error.
  EXPECT_TRUE(told.utf8_string().starts_with("Could not import. File format error: ")) << told;
  EXPECT_TRUE(manager_->GetDocumentsVector().empty());
}
