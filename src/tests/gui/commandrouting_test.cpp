/*
 * Checks that commands sent to a project window reach something that handles them. A fixture opens
 * the main frame, a document and a view on the menu fixture's project, while dialogs are cancelled
 * and launches only noted, so handlers can run without a user. One test walks the menu bar and
 * asks static tables and lists who would take each item. Another posts the routes of the view's
 * table and reads the captured log, or a state of the view, to see that the handler ran. The last
 * follows commands that pass beyond the view. The fixture's openWindow must come before its
 * helpers, which dereference the view and document directly.
 */
#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/launcher.h"
#include "ground/printdefaults.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/dockpanes.h"
#include "view/projectview.h"
#include "view/unservedcommands.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace orvanto;

namespace commandroutingtest {

// The project view with the test's settings.
class CommandRoutingView : public ProjectView {
 public:
  // Null outside the span between openWindow and closeWindow, and not owned by the view.
  SettingsStore* getSettings() const override { return settings; }
  // Static because the document template makes the view from its class info and has no argument to
  // hand the settings over with. It must therefore be set before CreateView runs.
  static SettingsStore* settings;

  // Gives the class the run-time class info that wxCLASSINFO in openWindow passes to the template.
  // Without it the template could not create this view.
  wxDECLARE_DYNAMIC_CLASS(CommandRoutingView);
};

SettingsStore* CommandRoutingView::settings = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(CommandRoutingView, ProjectView);

}  // namespace commandroutingtest

namespace {

using commandroutingtest::CommandRoutingView;

// Every dialog the seam knows is there and answers Cancel.
class CommandRoutingSeam : public DialogSeam {
 public:
  // The kind is ignored, so no command can stop early because its dialog is missing. How a dialog
  // is answered is left to the base class.
  bool isAvailable(DialogKind) const override { return true; }
};

// Notes what it is asked to open and opens nothing.
class CommandRoutingLauncher : public Launcher {
 public:
  // Keeps a reference, not a copy, so the vector has to outlive the launcher.
  explicit CommandRoutingLauncher(std::vector<std::string>& asked) : asked_(asked) {}
  bool openUrl(const std::string& url) override {
    asked_.push_back("url " + url);
    // Success is reported although nothing opened, so the calling handler carries on along its
    // normal way.
    return true;
  }
  bool openFile(const std::filesystem::path& path) override {
    asked_.push_back("file " + path.string());
    return true;
  }
  bool startProgram(const std::vector<std::string>& arguments, std::error_code&) override {
    // front() on an empty vector is undefined, so an empty argument list is noted as "program "
    // with no name. The error code is left untouched, which goes with the returned success.
    asked_.push_back("program " + (arguments.empty() ? std::string() : arguments.front()));
    return true;
  }

 private:
  std::vector<std::string>& asked_;
};

// The menu entries of a static event table, walked as the toolkit searches
// it; the tables are the classes' own, reached from a derived class.
bool tableServes(const wxEventTable* table, int id) {
  // Goes from the class's own table to its base classes' tables, so a handler inherited from a
  // base counts as well. The chain ends at the table without a base.
  for (; table != nullptr; table = table->baseTable) {
    // The entry arrays carry no length. They end with an entry that has no function, which is what
    // stops this loop.
    for (const wxEventTableEntry* entry = table->entries; entry->m_fn != nullptr; ++entry) {
      // Other event types can use the same id, for instance an update-UI entry. Those would not
      // run the command, so they do not count.
      if (entry->m_eventType != wxEVT_MENU) continue;
      // An entry for wxID_ANY takes every id. An entry whose last id is wxID_ANY stands for a
      // single id, and otherwise both ends belong to the range. For example, an entry from 100 to
      // 105 matches 100 and 105 but not 106, while 100 with wxID_ANY as its last id matches 100
      // alone.
      const bool matches =
          entry->m_id == wxID_ANY ||
          (entry->m_lastId == wxID_ANY ? id == entry->m_id : id >= entry->m_id && id <= entry->m_lastId);
      if (matches) return true;
    }
  }
  return false;
}
// Used only for its static function, so no frame is created. The table is a protected static
// member, which is why deriving is enough to read it. Handlers bound at run time do not appear in
// it, and servedElsewhere has to name those itself.
struct CommandRoutingMainFrameTable : MainOrvantoFrame {
  static bool serves(int id) { return tableServes(&sm_eventTable, id); }
};
struct CommandRoutingManagerTable : wxDocManager {
  static bool serves(int id) { return tableServes(&sm_eventTable, id); }
};

// The menu fixture's schedule in a project window of the program's main
// frame, every dialog cancelled and nothing launched.
class CommandRoutingTest : public ::testing::Test {
 public:
  // Comes before any window is opened, and TearDown releases the defaults only after the window
  // has gone.
  void SetUp() override { initPrintingDefaults(); }
  void TearDown() override {
    // Also cleans up after a test that stopped at a failed assertion. If the test has already
    // closed its window, this does nothing.
    closeWindow();
    releasePrintingDefaults();
  }

  // A failed ASSERT in here leaves only this function, not the test that called it. Tests
  // therefore check that view is not null before they go on.
  void openWindow(bool developerTools) {
    settings.loadSettings();
    // Set after loading, so the stored settings do not decide it, and before the main frame is
    // shown, so the menus are built for the wanted mode.
    settings.setBoolSetting("developer.tools.enable", developerTools);
    CommandRoutingView::settings = &settings;
    manager = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager, wxCLASSINFO(CommandRoutingView));
    mainFrame = guitest::showMainFrame(*manager, settings, {}, wxSize(1280, 800));
    // wxDOC_NEW starts an empty document instead of reading the path, so the file need not exist.
    // wxDOC_SILENT lets the manager pick the template from the path without asking. A null or
    // foreign result turns into null in the cast and is caught by the next check.
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "routing.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    // The project goes in before the view is made, so the view is created over the fixture's
    // schedule and not over an empty document.
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<CommandRoutingView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    // Lets the events left over from opening run now, so they do not mix with the commands a test
    // sends.
    wxtest::pumpPending();
  }

  // A null manager means no window is open, which makes a second call harmless. The frame is
  // closed while the manager still exists, and the settings pointer is cleared only after both,
  // since a view may read it until then. The raw view and document pointers are reset because the
  // window they belonged to is gone. That also lets the null check after the next openWindow
  // notice a failed opening instead of finding an old pointer.
  void closeWindow() {
    if (!manager) return;
    guitest::closeMainFrame(*manager, mainFrame);
    manager.reset();
    CommandRoutingView::settings = nullptr;
    view = nullptr;
    document = nullptr;
  }

  // Needs an open window whose frame has a menu bar, as neither pointer is checked.
  wxMenuBar& bar() { return *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar(); }
  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }

  // Sends to the view's own frame, where a command from the planner would start. The result tells
  // whether anything on the way took it.
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }

  // Members are initialised in the order they are declared, so the folder has to stay above the
  // settings built from its paths.
  filetest::ScratchFolder folder;
  SettingsStore settings{folder / "user", folder / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager;
  // A weak reference becomes null by itself when the frame is destroyed, so it cannot be left
  // dangling.
  wxWeakRef<MainOrvantoFrame> mainFrame;
  ProjectDocument* document = nullptr;
  CommandRoutingView* view = nullptr;
  ScopedDialogSeam seam{std::make_unique<CommandRoutingSeam>()};
  // Must stay above launcherInPlace, whose launcher refers to it. Members are destroyed in reverse
  // order, so the vector goes last.
  std::vector<std::string> launched;
  ScopedLauncher launcherInPlace{std::make_unique<CommandRoutingLauncher>(launched)};
};

// Where an item's command goes when the view has no row for it.
std::string servedElsewhere(int id) {
  // These ids only label an item that opens another menu. checkItems insists that an item with a
  // submenu has its id here, so a new submenu has to be added to this list.
  static const std::set<int> submenus = {command::CopyCellsToMenu, command::LinkMenu, command::UnlinkMenu,
                                         command::ToolsImportMenu, command::ToolsExportMenu};
  if (submenus.contains(id)) return "opens a submenu";
  // The order of these checks settles only which name is returned. Apart from the submenu text,
  // checkItems looks only at whether the answer is empty.
  if (CommandRoutingManagerTable::serves(id)) return "document manager";
  // The toolkit's document frame binds Exit itself.
  if (id == wxID_EXIT) return "document frame";
  if (CommandRoutingMainFrameTable::serves(id)) return "main frame";
  // The main frame binds its developer commands when it is made.
  if (id >= command::ForceCrash && id <= command::XerToSqlite) return "main frame";
  // Empty means no taker is known, which checkItems reports as a failure unless the view's table
  // has a row for the id.
  return {};
}

// Calls itself for submenus and lengthens the path on the way, so a failure names the whole route
// to the item, such as "Tools > Import > ...".
void checkItems(const wxMenu& menu, const std::string& path) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // A separator carries no command, so there is no handler to look for.
    if (item->IsSeparator()) continue;
    const int id = item->GetId();
    const std::string name = path + " > " + item->GetItemLabelText().utf8_string();
    SCOPED_TRACE(name + " (" + std::to_string(id) + ")");
    // The item itself only has to be known as a submenu. Its entries are then held to the same
    // rules as those of the top menu.
    if (const wxMenu* submenu = item->GetSubMenu()) {
      EXPECT_EQ(servedElsewhere(id), "opens a submenu");
      checkItems(*submenu, name);
      continue;
    }
    // Asked before looking for a handler, so an item listed as waiting has to be disabled even
    // when some table has a row for it.
    if (const char* work = unservedWork(id)) {
      EXPECT_FALSE(item->IsEnabled()) << "waits for " << work;
      continue;
    }
    EXPECT_TRUE(ProjectView::servesCommand(id) || !servedElsewhere(id).empty())
        << "reaches no handler and is not listed as waiting for its work";
  }
}

}  // namespace

// Looks at the menus without sending anything. It makes two passes because the setting for
// developer tools changes which menus the frame gets.
TEST_F(CommandRoutingTest, EveryMenuItemReachesAHandlerOrIsDisabledAndListed) {
  for (const bool developerTools : {false, true}) {
    SCOPED_TRACE(developerTools ? "with developer tools" : "without developer tools");
    openWindow(developerTools);
    ASSERT_NE(view, nullptr);
    wxMenuBar& menus = bar();
    // The walk below can only judge the menus it finds, so a menu that went missing would pass
    // unnoticed without this count. Developer tools add one menu to the nine.
    ASSERT_EQ(menus.GetMenuCount(), developerTools ? 10u : 9u);
    for (std::size_t at = 0; at < menus.GetMenuCount(); ++at) {
      checkItems(*menus.GetMenu(at), menus.GetMenuLabelText(at).utf8_string());
    }
    // Without this the next openWindow would replace the manager while the first window is still
    // open.
    closeWindow();
  }
}

namespace {

// One command of the view's table: the trace its handler writes (none for
// the toolbar's and the developer menu's own commands, whose handlers write
// none), and for those a state the command changes.
struct Route {
  // The defaults keep the usual row short. Copy, for instance, gives an id and one text, so the
  // same text is expected on leaving and no state is compared.
  Route(int id_, std::string entering_, std::string leaving_ = {},
        std::function<std::string(CommandRoutingTest&)> state_ = {})
      : id(id_), entering(std::move(entering_)), leaving(std::move(leaving_)), state(std::move(state_)) {}

  int id;
  // Held without the leading "Entering ". When it is empty, the test expects no trace at all and
  // relies on the command having been taken.
  std::string entering;
  // Empty: as entering. "-": the handler writes no Leaving line this way.
  std::string leaving;
  // Called before and after the command, and the two texts must differ. An empty function skips
  // that comparison.
  std::function<std::string(CommandRoutingTest&)> state;
};

}  // namespace

// First compares the table with the list of routes, then posts each route in turn to the same
// window. Effects carry over from one command to the next, so the order of the routes is part of
// the test.
TEST_F(CommandRoutingTest, EveryCommandOfTheViewsTablePostedToTheChildFrameReachesItsHandler) {
  openWindow(true);
  ASSERT_NE(view, nullptr);
  // Builds the state function for one pane. The text is "1" while the pane is shown and "0" while
  // it is not, so a toggle has to flip it.
  const auto pane = [](const char* name) {
    return [name](CommandRoutingTest& test) { return std::to_string(test.view->isDockPaneShown(name)); };
  };
  // ZoomActual can show a change only when the zoom is away from its actual size. Its route
  // therefore follows ZoomIn, which has just moved the zoom.
  const auto zoom = [](CommandRoutingTest& test) { return std::to_string(test.layout().getZoom()); };
  // Joins both values, since changing between a drawing mode and editing may show in either of
  // them. Each mouse mode must differ from the one selected by the route before it, so two routes
  // for the same mode must not follow each other.
  const auto mode = [](CommandRoutingTest& test) {
    return std::to_string(test.view->isPlainEdit()) + " " + std::to_string(test.view->getDrawingMode());
  };
  // The texts are compared exactly, letter case included. That is why the non-driving
  // relationships row gives two texts: entering writes "Non-driving" and leaving writes
  // "Non-Driving".
  const std::vector<Route> routes = {
      // ---- File ----
      {command::ProjectInfo, "File > Project Info"},
      {command::PageSetup, "File > Page Setup"},
      // Without a printout the preview fails, which writes no Leaving line.
      {command::PrintPreview, "File > Print Preview", "-"},
      {command::PageLayout, "File > Page Layout"},
      {command::FilePrint, "File > Print"},
      // ---- Edit ----
      {command::SelectAll, "Edit > Select All"},
      {command::Copy, "Edit > Copy"},
      {command::Cut, "Edit > Cut"},
      {command::Paste, "Edit > Paste"},
      {command::Delete, "Edit > Delete"},
      {command::InvertSelection, "Edit > Invert Selection"},
      {command::FillCell, "Edit > Fill Cell"},
      {command::CopyCellsToFirst, "Edit > Copy Cell To"},
      {command::CopyCellsToLast, "Edit > Copy Cell To"},
      {command::LinkFS, "Edit > Link FS"},
      {command::LinkSF, "Edit > Link SF"},
      {command::LinkFF, "Edit > Link FF"},
      {command::LinkSS, "Edit > Link SS"},
      {command::UnlinkAll, "Edit > Unlink All"},
      {command::UnlinkFS, "Edit > Unlink FS"},
      {command::UnlinkSF, "Edit > Unlink SF"},
      {command::UnlinkFF, "Edit > Unlink FF"},
      {command::UnlinkSS, "Edit > Unlink SS"},
      {command::RenumberAll, "Edit > Renumber All Activities"},
      {command::RenumberSelected, "Edit > Renumber Selected Activities"},
      {command::CollapseNetworkLines, "Edit > Collapse Network Lines"},
      {command::FindReplace, "Edit > Find/Replace"},
      // ---- View ----
      {command::ManageLayouts, "View > Manage Layouts"},
      {command::ViewNetwork, "View > Network"},
      {command::ViewBarChart, "View > Barchart"},
      {command::ViewActivityEditor, "View > Activity Editor"},
      {command::ViewPredecessors, "View > Predecessors"},
      {command::ViewSuccessors, "View > Successors"},
      {command::ViewResourceAssignments, "View > Resources"},
      {command::ViewTimescaledGraphs, "View > Timescaled Graphs"},
      {command::ViewShowRelationships, "View > Toggle Relationships"},
      {command::ViewShowNonDrivingRelationships, "View > Toggle Non-driving Relationships",
       "View > Toggle Non-Driving Relationships"},
      {command::ViewShowRetainedLogicRelationships, "View > Toggle Retained Logic Relationships"},
      {command::ViewHideCompleted, "View > Toggle Hide Completed Activities"},
      {command::ViewHideNonCritical, "View > Toggle Hide Non-Critical Activities"},
      {command::ViewHideOtherPaths, "View > Hide Other Paths"},
      {command::ViewTaskNotes, "View > Task Notes"},
      {command::ViewUserDefinedFields, "View > User Defined Fields"},
      {command::ViewStartNodeDate, "View > Show Start Node Date"},
      {command::ViewFinishNodeDate, "View > Show Finish Node Date"},
      {command::ViewActivityCodes, "View > Activity Codes"},
      // ---- Insert ----
      {command::InsertActivity, "Insert > Insert Activity"},
      {command::InsertUnrelated, "Insert > Insert Activity Unrelated"},
      {command::InsertRelated, "Insert > Insert Activity Related"},
      {command::InsertActivityNumbering, "Insert > Activity Numbering"},
      {command::InsertNet, "Insert > Net"},
      {command::InsertText, "Insert > Text"},
      {command::InsertImage, "Insert > Image"},
      // ---- Format ----
      {command::FormatTimescale, "Format > Timescale"},
      {command::FormatColumns, "Format > Columns"},
      {command::FormatBars, "Format > Bars"},
      {command::FormatNetwork, "Format > Network Diagram"},
      {command::FormatSightlines, "Format > Sightlines"},
      {command::FormatOrganization, "Format > Organization"},
      {command::FormatDates, "Format > Dates"},
      {command::FormatCritical, "Format > Critical"},
      // ---- Tools ----
      {command::SpellCheck, "Tools > Spell Checker"},
      {command::Filters, "Tools > Filters"},
      {command::FiltersDeveloper, "Tools > Filters (DEV)"},
      {command::ToolsImportXer, "Tools > Import XER"},
      {command::ToolsImportMsProjectXml, "Tools > Import MSXML"},
      {command::ToolsImportMpx, "Tools > Import MPX"},
      {command::ToolsImportP3, "Tools > Import P3"},
      {command::ToolsImportSureTrak, "Tools > Import SureTrak"},
      {command::Reports, "Tools > Reports"},
      {command::CpmChecker, "Tools > CPM Checker"},
      {command::CpmCheckerSettings, "Tools > CPM Checker Settings"},
      {command::ReviewExplanations, "Tools > Review Explanations"},
      {command::ExportMpx, "Tools > Export MPX"},
      {command::ExportMsProjectXml, "Tools > Export XML"},
      {command::ExportXer, "Tools > Export XER"},
      {command::ExportExcel, "Tools > Export Excel"},
      {command::ExportSdef, "Tools > Export SDEF"},
      {command::ToolsImportCsv, "Tools > Import CSV"},
      {command::ExportCsv, "Tools > Export CSV"},
      {command::ExportRelationships, "Tools > Export Relationships"},
      // ---- Schedule ----
      {command::Sort, "Schedule > Sort"},
      {command::Calculations, "Schedule > Calculations"},
      {command::BeginUpdate, "Schedule > Begin Update"},
      {command::EndUpdate, "Schedule > End Update"},
      {command::CancelUpdate, "Schedule > Cancel Update"},
      {command::UpdateOnSchedule, "Schedule > Update On Schedule"},
      {command::ScheduleNow, "Schedule > Schedule Now"},
      {command::ScheduleNowExperimental, "Schedule > Schedule Now (Experimental)"},
      {command::AutoScheduling, "Schedule > Auto Scheduling"},
      {command::SchedulingOptions, "Schedule > Scheduling Options"},
      {command::CreateStorepoint, "Schedule > Create Storepoint"},
      {command::ManageStorepoints, "Schedule > Manage Storepoints"},
      {command::CompareStorepoints, "Schedule > Compare Storepoints"},
      // ---- Info ----
      {command::CodeLibrary, "Info > Code Library"},
      {command::Calendars, "Info > Calendars"},
      {command::CostAccounts, "Info > Cost Accounts"},
      {command::ResourceLibrary, "Info > Resource Library"},
      {command::UserDefinedFields, "Info > User Defined Fields"},
      {command::Wbs, "Info > WBS"},
      // ---- Developer ----
      {command::ToggleFps, {}, {}, [](CommandRoutingTest& test) { return std::to_string(test.view->isFpsShown()); }},
      {command::DeveloperAutoSave, {}, {}, {}},
      {command::ClearFileHistory, {}, {}, {}},
      {command::ExportDot, "Export DOT..."},
      {command::HighlightXerDifferences, "Highlight XER Scheduling Differences"},
      // ---- Help ----
      {command::HelpManual, "Help > Orvanto Help"},
      {command::CheckForUpdates, "Help > Check For Updates"},
      {command::SendFeedback, "Help > Send Feedback"},
      {command::ShowAutoSaves, "Help > Show Auto-Saves"},
      {command::Website, "Help > Orvanto Website"},
      {command::About, "Help > About Orvanto"},
      // ---- Toolbar and context menus ----
      {command::MouseModeDrawActivity, {}, {}, mode},
      {command::MouseModeDrawText, {}, {}, mode},
      {command::MouseModeDrawImage, {}, {}, mode},
      {command::MouseModeEdit, {}, {}, mode},
      {command::ZoomIn, {}, {}, zoom},
      {command::ZoomActual, {}, {}, zoom},
      {command::ZoomOut, {}, {}, zoom},
      // Without a relationship under the mouse they do nothing.
      {command::DeleteRelationship, {}, {}, {}},
      {command::LagTo, {}, {}, {}},
      {command::EditRelationships, {}, {}, {}},
      {command::Print, "File > Print"},
      {command::ToggleActivityEditor, {}, {}, pane(dockpane::ActivityEditor)},
      {command::TogglePredecessors, {}, {}, pane(dockpane::Predecessors)},
      {command::ToggleSuccessors, {}, {}, pane(dockpane::Successors)},
      {command::ToggleResourceAssignments, {}, {}, pane(dockpane::ResourceAssignments)},
      {command::ToggleActivityCodes, {}, {}, pane(dockpane::ActivityCodes)},
      {command::ToggleUserDefinedFields, {}, {}, pane(dockpane::UserDefinedFields)},
      {command::ToggleTimescaledGraphs,
       {},
       {},
       [](CommandRoutingTest& test) { return std::to_string(test.view->isTimescaledGraphShown()); }},
  };

  // Every row of the view's table has its route here: a row added to the
  // table needs its trace added above.
  std::set<int> routed;
  for (const Route& route : routes) routed.insert(route.id);
  // A table row can span several ids. Both ends need a route, while an id between them is not
  // looked for.
  for (const ProjectView::CommandRow& row : ProjectView::commandTable()) {
    EXPECT_TRUE(routed.contains(row.first)) << row.first << " has no route in this test";
    EXPECT_TRUE(routed.contains(row.last)) << row.last << " has no route in this test";
  }

  // Stays in scope for the whole loop, so no dialog opened by a handler is left waiting for a
  // user.
  guitest::CancelledDialogs dialogs;
  for (const Route& route : routes) {
    SCOPED_TRACE(route.id);
    // The reverse of the check above: a route whose command has no row in the view's table ends
    // the test.
    ASSERT_TRUE(ProjectView::servesCommand(route.id));
    // Commands whose work is still awaited are not posted. It is enough that the planner cannot
    // choose them, and one without a menu item, as a toolbar command may be, passes too.
    if (const char* work = unservedWork(route.id)) {
      const wxMenuItem* item = bar().FindItem(route.id);
      EXPECT_TRUE(item == nullptr || !item->IsEnabled()) << "waits for " << work;
      continue;
    }
    const std::string before = route.state ? route.state(*this) : std::string();
    // Made anew for each route and after the state was read, so it holds only lines written from
    // here on.
    LogCapture log;
    // A handler may let the command go on (Delete with nothing selected);
    // its trace shows it was reached. Without a trace, being taken shows it.
    const bool taken = command(route.id);
    std::vector<std::string> trace;
    for (const LogCapture::Line& line : log.lines()) {
      // Keeps just the informational trace lines. Whatever else a handler logs, warnings included,
      // neither helps nor harms the route.
      if (line.severity == google::GLOG_INFO &&
          (line.text.starts_with("Entering ") || line.text.starts_with("Leaving "))) {
        trace.push_back(line.text);
      }
    }
    if (route.entering.empty()) {
      EXPECT_TRUE(taken) << "nothing took the command";
      EXPECT_TRUE(trace.empty());
    } else {
      // Ends the test here, because front() and back() below are undefined on an empty vector.
      ASSERT_FALSE(trace.empty()) << "the handler was not reached";
      // Only the outermost pair is compared: the first line must be the entering one and the last
      // the leaving one. Traces that other handlers write in between are allowed.
      EXPECT_EQ(trace.front(), "Entering " + route.entering);
      if (route.leaving != "-") {
        EXPECT_EQ(trace.back(), "Leaving " + (route.leaving.empty() ? route.entering : route.leaving));
      }
    }
    if (route.state) {
      EXPECT_NE(route.state(*this), before) << "the command changed nothing";
    }
  }
}

// The view's table has no row for the main frame's and the document
// framework's commands: from the project window they reach those.
TEST_F(CommandRoutingTest, CommandsWithoutARowInTheViewsTablePassOnToTheMainFrameAndTheDocumentFramework) {
  // The main frame's import and Undo do not depend on the developer menu, so it is left out.
  openWindow(false);
  ASSERT_NE(view, nullptr);
  guitest::CancelledDialogs dialogs;

  // The main frame's Tools > Import > Primavera P6 XER asks for the file.
  EXPECT_TRUE(command(command::ImportXer));
  // Comparing the whole list also shows that the file was asked for once and that no other dialog
  // came up.
  EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Import XER file..."});

  // Undo reaches the document's command processor.
  const std::size_t activities = document->getProjectManager().getActiveActivityManager()->getActivityCount();
  // The view handles this one itself. It gives Undo something to take back.
  EXPECT_TRUE(command(command::InsertActivity));
  // Without this check a failed insertion would go unnoticed, as the count would then match the
  // final one anyway. With n activities at the start, it must go n, n + 1, n.
  ASSERT_EQ(document->getProjectManager().getActiveActivityManager()->getActivityCount(), activities + 1);
  EXPECT_TRUE(command(wxID_UNDO));
  EXPECT_EQ(document->getProjectManager().getActiveActivityManager()->getActivityCount(), activities);
}
