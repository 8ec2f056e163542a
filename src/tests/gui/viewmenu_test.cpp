/*
 * Runs the View menu's commands through a real main frame and project window and compares the
 * outcome with the layout, the menu's checks, the view's panes and rows, the update hints, the log
 * trace and the modified flags. The fixture opens a window on a small schedule, and dialogs are
 * answered by a seam that writes into a record the test can read and preset. A command goes to the
 * window's frame, and the recording view keeps the hints that reach it. The long table test runs
 * its cases in one window, so a case starts from the state its predecessors left.
 */
#include "activityselection.h"
#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "filters/appliedfilters.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::Activity;
using schedule::Layout;
using schedule::NodeDateOptions;
using scheduletest::at;

namespace {

// Answers the View menu's dialogs as the test chose, noting each call as
// "<dialog>: <caption>".
class ViewMenuTestSeam : public DialogSeam {
 public:
  // Kept apart from the seam because the seam is handed over by unique_ptr; the test still reaches
  // the record. The calls and the two pointers are written by the seam, while answer and options
  // are set by the test and stay in force until it sets them again.
  struct Record {
    std::vector<std::string> calls;
    int answer = wxID_OK;
    NodeDateOptions options;
    wxWindow* parent = nullptr;
    wxView* view = nullptr;
  };

  explicit ViewMenuTestSeam(Record& record) : record_(record) {}

  // Any other dialog kind counts as unavailable while this seam is installed.
  bool isAvailable(DialogKind kind) const override {
    return kind == DialogKind::LayoutManager || kind == DialogKind::NodeDateOptions;
  }
  // Returns wxID_OK whatever the preset answer is; that answer steers the node date dialog alone.
  // The view is recorded here and nowhere else.
  int showLayoutManager(const DialogPlacement& placement, wxView& view) override {
    record_.calls.push_back("layout manager: " + placement.caption.utf8_string());
    record_.parent = placement.parent;
    record_.view = &view;
    return wxID_OK;
  }
  // The call is noted before the answer is looked at, so a cancelled dialog shows up in the calls
  // too.
  int showNodeDateOptions(const DialogPlacement& placement, NodeDateOptionsAnswer& answer) override {
    record_.calls.push_back("node date options: " + placement.caption.utf8_string());
    record_.parent = placement.parent;
    EXPECT_EQ(answer.options, NodeDateOptions{}) << "the dialog starts from the defaults";
    // The options are handed back with wxID_OK alone. On any other answer the caller's options
    // stay as they came in.
    if (record_.answer == wxID_OK) answer.options = record_.options;
    return record_.answer;
  }

 private:
  // A reference, so the record has to outlive the seam. The fixture ensures this by declaring
  // dialogs above seam.
  Record& record_;
};

// Builds the text to compare with an entry of the recording view's updates: the flags as a decimal
// number, a space, then the reason, so flags 4 with reason "x" would give "4 x".
std::string hint(unsigned flags, const std::string& reason) { return std::to_string(flags) + " " + reason; }

// The menu fixture's schedule, A100 -> A110 and A120 alone, in a project
// window of the program's main frame, which keeps the View menu's checks in
// line with the view.
class ViewMenuTest : public ::testing::Test {
 protected:
  // The order matters: the template has to be registered before a document can be created, and the
  // seam is installed before the window opens, since a window opened without it has Manage Layouts
  // disabled.
  void SetUp() override {
    settings.loadSettings();
    manager = std::make_unique<wxDocManager>();
    projectwindowtest::addProjectTemplate(*manager, wxCLASSINFO(guitest::RecordingView));
    mainFrame = guitest::showMainFrame(*manager, settings, {}, wxSize(1280, 800));
    seam.emplace(std::make_unique<ViewMenuTestSeam>(dialogs));
    auto project = menufixture::project();
    // The relationship is added while the test still owns the project; after the move below the
    // unique_ptr is empty.
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule::Relationship r(schedule.findActivityById("A100"), schedule.findActivityById("A110"));
    r.setType(schedule::Relationship::FS);
    EXPECT_EQ(schedule.addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
    view = openWindow(std::move(project), "view.ovx");
    // A fatal failure here makes the test framework skip the test body, so no test runs with a
    // null view or document.
    ASSERT_NE(view, nullptr);
    document = dynamic_cast<ProjectDocument*>(view->GetDocument());
  }

  // The frame closes while the seam is still installed. Resetting the seam again is harmless for
  // the test that has already done so, because resetting an empty optional does nothing.
  void TearDown() override {
    guitest::closeMainFrame(*manager, mainFrame);
    seam.reset();
  }

  // Puts the project into a new document and then makes the view, so this view is created on the
  // finished project and not on an empty one. Returns null when the document or the view cannot be
  // made or is of another class, so callers have to check the result.
  guitest::RecordingView* openWindow(std::unique_ptr<schedule::ProjectManager> project, const std::string& name) {
    auto* opened = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / name).string(), wxDOC_NEW | wxDOC_SILENT));
    if (opened == nullptr) return nullptr;
    opened->setProjectManager(std::move(project));
    auto* made = dynamic_cast<guitest::RecordingView*>(opened->GetDocumentTemplate()->CreateView(opened));
    // Lets events queued by the window's creation run now, so they do not fall into the middle of
    // a test.
    wxtest::pumpPending();
    return made;
  }

  // This and the accessors below go through document and view at each call and cache nothing.
  // After a test points these two at a reopened document, the same helpers read the new one.
  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  Layout& layout() { return *document->getProjectManager().getActiveLayout(); }
  Activity* find(const std::string& id) { return schedule().findActivityById(id); }
  editing::ActivitySelection& selection() { return document->getEditedProject().getSelection(); }
  wxMenuBar& bar() { return *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar(); }

  // Replaces the selection, adding in the order given, which lets a test select against the row
  // order. A failed assertion leaves this helper but not the calling test.
  void select(const std::vector<std::string>& ids) {
    selection().clear();
    for (const std::string& id : ids) ASSERT_TRUE(selection().addActivity(find(id))) << id;
  }
  // Reads the rows from the view's organization and not from the schedule, so activities hidden by
  // the layout or by a filter are missing here although find still returns them.
  std::vector<std::string> rowIds() {
    std::vector<std::string> ids;
    for (const Activity* activity : view->getActiveOrganization()->getActivities()) ids.push_back(activity->getId());
    return ids;
  }
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  // The IDs showing a start (finish) node date, with the options' alignment.
  std::set<std::string> nodeDates(bool start) {
    std::set<std::string> ids;
    // Picks the start or the finish map. The alignment is appended as its number, so an entry for
    // A100 with the Right position reads "A100 1".
    for (const auto& [id, options] : start ? layout().getStartNodeDates() : layout().getFinishNodeDates()) {
      ids.insert(id + " " + std::to_string(options.position));
    }
    return ids;
  }

  // Declared first because the settings below build their paths from it, and members are
  // constructed in declaration order. It is also destroyed last, after whatever uses its files.
  filetest::ScratchFolder folder;
  SettingsStore settings{folder / "user", folder / "program", [] { return false; }};
  std::unique_ptr<wxDocManager> manager;
  // A weak reference turns null when the frame is destroyed, so it cannot dangle after the frame
  // has closed.
  wxWeakRef<MainOrvantoFrame> mainFrame;
  // Must stay above seam: members are destroyed in reverse order, and the seam holds a reference
  // to this record.
  ViewMenuTestSeam::Record dialogs;
  std::optional<ScopedDialogSeam> seam;
  // Neither this pointer nor document owns anything. Closing the documents leaves both dangling,
  // so a test that does so has to set them again before using the helpers.
  guitest::RecordingView* view = nullptr;
  ProjectDocument* document = nullptr;
};

// "<id> <kind> <label> | <help>", "---" for a separator, a "+" after the
// kind for a checked item and a "-" for a disabled one.
std::vector<std::string> describe(const wxMenu& menu) {
  std::vector<std::string> lines;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // Separators leave early, so the picture check below does not apply to them.
    if (item->IsSeparator()) {
      lines.push_back("---");
      continue;
    }
    const char* kind = item->GetKind() == wxITEM_RADIO ? "radio" : item->GetKind() == wxITEM_CHECK ? "check" : "normal";
    std::string line = std::to_string(item->GetId()) + " " + kind;
    // The check state is asked of checkable items alone. Radio items count as checkable, so the
    // active one of Barchart and Network Diagram gets its "+" here too.
    if (item->IsCheckable() && item->IsChecked()) line += "+";
    if (!item->IsEnabled()) line += "-";
    // The item label keeps its ampersand and the tab with the shortcut, so a changed mnemonic or
    // accelerator fails the comparison as well.
    lines.push_back(line + " " + item->GetItemLabel().utf8_string() + " | " + item->GetHelp().utf8_string());
    // Reported apart from the text, since a picture has no place in the line. The ID in the
    // message tells which item has one.
    EXPECT_FALSE(item->GetBitmap().IsOk()) << item->GetId() << " shows a picture";
  }
  return lines;
}

}  // namespace

// Compares the whole menu as text, so a missing, moved or additional item fails along with a wrong
// label, help text or state.
TEST_F(ViewMenuTest, TheViewMenuHoldsItsItemsInOrderCheckedFromTheLayout) {
  const std::vector<std::string> barChart = {
      "1070 normal Manage &Layouts... | Manage different views of your project information.",
      "---",
      "1072 radio+ &Barchart\tCtrl+B | ",
      "1073 radio &Network Diagram\tCtrl+D | ",
      "---",
      "1089 check Activity Codes\tF3 | Toggle the visibility of the Activity Code window",
      "1078 check+ &Activity Editor\tF4 | Toggle visibility of the Activity Editor.",
      "1074 check &Predecessors\tF5 | Toggle visibility of the Predecessors window.",
      "1075 check &Successors\tF6 | Toggle visibility of the Successors window.",
      "1079 check Task &Notes\tF8 | Toggle the visibility of the Task Notes editor",
      "1076 check Resource &Assignments | Toggle visibility of the resource assignment window.",
      "1077 check Timescaled &Graphs\tCtrl+G | Toggle visibility of the timescaled graphs window.",
      "1080 check User Defined &Fields | Toggle the visibility of the User Defined Fields editor",
      "---",
      "1083 check+ Show &Relationships\tCtrl+T | Toggle visibility of relationships.",
      "1084 check+ Show Non-&Driving Relationships | Toggle visibility of non-driving relationships.",
      "1085 check+ Show Retained &Logic Relationships | Toggle visibility of retained logic relationships.",
      "---",
      "1086 check Hide &Completed Activities | Toggle visibility of completed activities.",
      "1087 check Hide &Non-Critical Activities | Toggle visibility of non-critical activities.",
  };
  // After Edit, before Insert.
  ASSERT_EQ(bar().GetMenuLabel(2), "&View");
  // Menus count from zero, so index 2 is the third menu of the bar.
  wxMenu* viewMenu = bar().GetMenu(2);
  // Compares pointers: the bar has to hold the view's own menu object and not an equal one.
  EXPECT_EQ(viewMenu, view->getViewMenu());
  EXPECT_EQ(describe(*viewMenu), barChart);

  // A network layout checks the other radio item; without a layout manager
  // in the program its item is disabled.
  seam.reset();
  auto project = menufixture::project();
  project->getActiveLayout()->setViewKind(Layout::Network);
  guitest::RecordingView* network = openWindow(std::move(project), "network.ovx");
  ASSERT_NE(network, nullptr);
  // Starts from the bar chart's list and replaces entries 0, 2 and 3; entry 1 is the separator.
  // The rest must be the same for both kinds of view.
  std::vector<std::string> expected = barChart;
  expected[0] = "1070 normal- Manage &Layouts... | Manage different views of your project information.";
  expected[2] = "1072 radio &Barchart\tCtrl+B | ";
  expected[3] = "1073 radio+ &Network Diagram\tCtrl+D | ";
  // Reads the menu from the new view, because bar() would go through the fixture's first view.
  EXPECT_EQ(describe(*network->getViewMenu()), expected);
}

// The cases form a chain, and moving or removing one can break those after it. Network is followed
// by Barchart, graphs are shown and then hidden, and the node date cases hand their dates,
// selection and dialog answer on to the next.
TEST_F(ViewMenuTest, EachCommandDoesItsWorkWithItsTraceAndHint) {
  // A100 is complete, so that hiding completed activities shows in the rows.
  Activity done = *find("A100");
  done.markStarted(at(2024, 1, 1));
  done.markFinished(at(2024, 1, 3));
  schedule().setActivity(done);
  // A saved filter of the name Hide Other Paths gives below.
  schedule::ActivityFilter older("A100 A110 Path", true);
  // The criterion differs from those Hide Other Paths creates, so a replaced filter would be
  // noticed although the names are equal.
  older.addCriterion(schedule::FilterCriterion("Description", schedule::CriteriaComparison::Contains, "old"));
  ASSERT_TRUE(document->getProjectManager().addFilter(older));
  // The activity was changed without a command, so the view is told by hand to reorganize. This
  // hint does not count in any case, as the loop empties the recorded updates first.
  ProjectViewUpdateHints settle(editing::ProjectViewUpdateHints::Reorganized, "test");
  document->UpdateAllViews(nullptr, &settle);
  // The baseline: the completed A100 is still a row, so its later absence can be put down to the
  // command.
  ASSERT_EQ(rowIds(), (std::vector<std::string>{"A100", "A110", "A120"}));

  // The dialog's answer for the node date cases. It differs from the defaults, so the tests can
  // tell that the dialog's options reached the layout.
  NodeDateOptions right;
  right.shown = true;
  right.position = NodeDateOptions::Right;

  struct Case {
    const char* name;
    int id;
    // Runs before the flags and records are reset, so what it changes is not counted as the
    // command's work.
    std::function<void()> before;
    // The item name of the Entering and of the Leaving line.
    std::string entering;
    // Kept apart from entering because the two can differ: the non-driving case enters with
    // "Non-driving" and leaves with "Non-Driving".
    std::string leaving;
    std::vector<std::string> dialogCalls;
    // The exact list of hints the view receives. An empty list asserts that no hint came, as for
    // the pane commands.
    std::vector<std::string> hints;
    std::function<void()> check;
    // Has no default, so a case has to state it. The flag for the document may be left out and
    // then means unmodified.
    bool layoutModified;
    bool documentModified = false;
  };
  const auto nothing = [] {};
  // Asks the menu bar and not the layout, so a check that lags behind the layout is noticed.
  const auto checked = [this](int id) { return bar().IsChecked(id); };
  const auto enabled = [this](int id) { return bar().IsEnabled(id); };
  const std::vector<Case> cases = {
      {"Manage Layouts shows the layout manager over the window",
       command::ManageLayouts,
       nothing,
       "Manage Layouts",
       "Manage Layouts",
       {"layout manager: Manage Layouts"},
       {},
       [&] {
         EXPECT_EQ(dialogs.parent, view->GetFrame());
         EXPECT_EQ(dialogs.view, view);
       },
       false},
      {"Network shows the network",
       command::ViewNetwork,
       nothing,
       "Network",
       "Network",
       {},
       {},
       [&] {
         EXPECT_EQ(layout().getViewKind(), Layout::Network);
         EXPECT_TRUE(checked(command::ViewNetwork));
         EXPECT_FALSE(checked(command::ViewBarChart));
         // The gutter window belongs to the network: it is shown here and hidden again by the
         // Barchart case.
         EXPECT_TRUE(view->getGutterWindow()->IsShown());
       },
       true},
      {"Barchart shows the bar chart again, with no command kept",
       command::ViewBarChart,
       nothing,
       "Barchart",
       "Barchart",
       {},
       {},
       [&] {
         EXPECT_EQ(layout().getViewKind(), Layout::BarChart);
         EXPECT_TRUE(checked(command::ViewBarChart));
         EXPECT_FALSE(checked(command::ViewNetwork));
         EXPECT_FALSE(view->getGutterWindow()->IsShown());
         // Both switches changed the layout, yet neither left a command that could be undone.
         EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
       },
       true},
      {"Activity Codes shows its pane",
       command::ViewActivityCodes,
       nothing,
       "Activity Codes",
       "Activity Codes",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("acs") && checked(command::ViewActivityCodes)); },
       false},
      {"Activity Editor hides its pane",
       command::ViewActivityEditor,
       nothing,
       "Activity Editor",
       "Activity Editor",
       {},
       {},
       [&] { EXPECT_FALSE(view->isDockPaneShown("ae") || checked(command::ViewActivityEditor)); },
       false},
      {"Predecessors shows its pane",
       command::ViewPredecessors,
       nothing,
       "Predecessors",
       "Predecessors",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("pred") && checked(command::ViewPredecessors)); },
       false},
      {"Successors shows its pane",
       command::ViewSuccessors,
       nothing,
       "Successors",
       "Successors",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("succ") && checked(command::ViewSuccessors)); },
       false},
      {"Task Notes shows its pane",
       command::ViewTaskNotes,
       nothing,
       "Task Notes",
       "Task Notes",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("tasknotes") && checked(command::ViewTaskNotes)); },
       false},
      {"Resource Assignments shows its pane",
       command::ViewResourceAssignments,
       nothing,
       "Resources",
       "Resources",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("resources") && checked(command::ViewResourceAssignments)); },
       false},
      {"User Defined Fields shows its pane",
       command::ViewUserDefinedFields,
       nothing,
       "User Defined Fields",
       "User Defined Fields",
       {},
       {},
       [&] { EXPECT_TRUE(view->isDockPaneShown("userdefined") && checked(command::ViewUserDefinedFields)); },
       false},
      {"Timescaled Graphs shows the graphs",
       command::ViewTimescaledGraphs,
       nothing,
       "Timescaled Graphs",
       "Timescaled Graphs",
       {},
       {},
       [&] {
         // Layout flag, window and menu check have to agree; one of them lagging behind fails the
         // case.
         EXPECT_TRUE(layout().getGraphsShown() && view->isTimescaledGraphShown() &&
                     checked(command::ViewTimescaledGraphs));
       },
       true},
      {"Timescaled Graphs again hides them",
       command::ViewTimescaledGraphs,
       nothing,
       "Timescaled Graphs",
       "Timescaled Graphs",
       {},
       {},
       [&] {
         // With "or" inside EXPECT_FALSE, a single one still being on is enough to fail.
         EXPECT_FALSE(layout().getGraphsShown() || view->isTimescaledGraphShown() ||
                      checked(command::ViewTimescaledGraphs));
       },
       true},
      {"Show Non-Driving hides the non-driving relationships",
       command::ViewShowNonDrivingRelationships,
       nothing,
       "Toggle Non-driving Relationships",
       "Toggle Non-Driving Relationships",
       {},
       {hint(editing::ProjectViewUpdateHints::DefaultFlags, "view > toggle non-driving relationships")},
       [&] {
         // The flag stays off for the next two cases, which need the two dependent flags to
         // differ.
         EXPECT_FALSE(layout().getShowNonDrivingRelationships());
         EXPECT_FALSE(checked(command::ViewShowNonDrivingRelationships));
       },
       true},
      {"Show Relationships off disables and unchecks the two below at once, keeping their flags",
       command::ViewShowRelationships,
       nothing,
       "Toggle Relationships",
       "Toggle Relationships",
       {},
       {hint(editing::ProjectViewUpdateHints::DefaultFlags, "view > toggle relationships")},
       [&] {
         EXPECT_FALSE(layout().getShowRelationships());
         EXPECT_FALSE(checked(command::ViewShowRelationships));
         // The two dependent items lose their checks as well as being disabled, although one of
         // them still has its flag set in the layout.
         EXPECT_FALSE(enabled(command::ViewShowNonDrivingRelationships) ||
                      checked(command::ViewShowNonDrivingRelationships) ||
                      enabled(command::ViewShowRetainedLogicRelationships) ||
                      checked(command::ViewShowRetainedLogicRelationships));
         // The flags themselves are untouched: non-driving is still off from the case before, and
         // retained logic is still on.
         EXPECT_FALSE(layout().getShowNonDrivingRelationships());
         EXPECT_TRUE(layout().getShowRetainedLogicRelationships());
       },
       true},
      {"Show Relationships on brings the two back with their own checks",
       command::ViewShowRelationships,
       nothing,
       "Toggle Relationships",
       "Toggle Relationships",
       {},
       {hint(editing::ProjectViewUpdateHints::DefaultFlags, "view > toggle relationships")},
       [&] {
         EXPECT_TRUE(layout().getShowRelationships() && checked(command::ViewShowRelationships));
         EXPECT_TRUE(enabled(command::ViewShowNonDrivingRelationships) &&
                     enabled(command::ViewShowRetainedLogicRelationships));
         // The checks return from the stored flags, so the two differ again. Had the command
         // switched both on, this line would fail.
         EXPECT_FALSE(checked(command::ViewShowNonDrivingRelationships));
         EXPECT_TRUE(checked(command::ViewShowRetainedLogicRelationships));
       },
       true},
      {"Show Retained Logic hides the retained logic",
       command::ViewShowRetainedLogicRelationships,
       nothing,
       "Toggle Retained Logic Relationships",
       "Toggle Retained Logic Relationships",
       {},
       {hint(editing::ProjectViewUpdateHints::DefaultFlags, "view > toggle retained logic relationships")},
       [&] {
         EXPECT_FALSE(layout().getShowRetainedLogicRelationships() ||
                      checked(command::ViewShowRetainedLogicRelationships));
       },
       true},
      {"Hide Completed reorganizes the rows without the completed one",
       command::ViewHideCompleted,
       nothing,
       "Toggle Hide Completed Activities",
       "Toggle Hide Completed Activities",
       {},
       {hint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide completed activities")},
       [&] {
         // The item Hide Completed is kept in the layout as "work remaining". With it on, the
         // finished A100 drops out and the two unfinished activities stay.
         EXPECT_TRUE(layout().getWorkRemaining() && checked(command::ViewHideCompleted));
         EXPECT_EQ(rowIds(), (std::vector<std::string>{"A110", "A120"}));
       },
       true},
      {"Hide Completed again shows it",
       command::ViewHideCompleted,
       nothing,
       "Toggle Hide Completed Activities",
       "Toggle Hide Completed Activities",
       {},
       {hint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide completed activities")},
       [&] {
         EXPECT_FALSE(layout().getWorkRemaining() || checked(command::ViewHideCompleted));
         EXPECT_EQ(rowIds(), (std::vector<std::string>{"A100", "A110", "A120"}));
       },
       true},
      {"Hide Non-Critical hides the non-critical activities",
       command::ViewHideNonCritical,
       nothing,
       "Toggle Hide Non-Critical Activities",
       "Toggle Hide Non-Critical Activities",
       {},
       {hint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide non-critical activities")},
       [&] { EXPECT_TRUE(layout().getHideNonCritical() && checked(command::ViewHideNonCritical)); },
       true},
      {"Hide Non-Critical again shows them",
       command::ViewHideNonCritical,
       nothing,
       "Toggle Hide Non-Critical Activities",
       "Toggle Hide Non-Critical Activities",
       {},
       {hint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide non-critical activities")},
       [&] { EXPECT_FALSE(layout().getHideNonCritical() || checked(command::ViewHideNonCritical)); },
       true},
      {"Hide Other Paths names its filter in row order, keeps the saved one and shows the connected rows",
       command::ViewHideOtherPaths,
       [&] {
         // Selected against the row order on purpose: a name built in selection order would be
         // "A110 A100 Path".
         select({"A110", "A100"});
       },
       "Hide Other Paths",
       "Hide Other Paths",
       {},
       {hint(editing::ProjectViewUpdateHints::ReorganizedToSelection, "hiding other paths")},
       [&] {
         std::vector<schedule::ActivityFilter> saved;
         document->getProjectManager().getFilters(saved);
         // The assertions in this lambda leave the lambda alone; the loop goes on with the flag
         // checks and the next case. The count stays at one, so the new filter was not added to
         // the project's saved ones.
         ASSERT_EQ(saved.size(), 1u);
         EXPECT_EQ(saved.front(), older);
         std::vector<schedule::AppliedFilter> applied;
         layout().getAppliedFilters().getFilters(applied);
         ASSERT_EQ(applied.size(), 1u);
         EXPECT_EQ(applied.front().filter.getName(), "A100 A110 Path");
         std::vector<std::string> ids;
         for (const schedule::FilterCriterion& c : applied.front().filter.getCriteria()) {
           // Writes a criterion as field, comparison number and value, such as "ID 2 A100".
           // std::get throws if the value is not held as a string.
           ids.push_back(c.field + " " + std::to_string(static_cast<int>(c.comparison)) + " " +
                         std::get<std::string>(c.value1));
         }
         EXPECT_EQ(ids, (std::vector<std::string>{"ID 2 A100", "ID 2 A110"}));
         // A120 has no relationship and drops out. No later case removes this filter, so the cases
         // below run with two rows.
         EXPECT_EQ(rowIds(), (std::vector<std::string>{"A100", "A110"}));
       },
       true,
       true},
      {"Start Node Date on a box showing none asks, for the context activity alone when it is not selected",
       command::ViewStartNodeDate,
       [&] {
         // Selection and context activity differ here. The context activity wins, so A100 gets the
         // date and the selected A110 gets none.
         select({"A110"});
         view->getMenuHandlers().get<ViewMenu>().setContextActivity(find("A100"));
         // Answer and options stay in the record, which is why the Finish Node Date case below
         // gets the same alignment without setting it.
         dialogs.answer = wxID_OK;
         dialogs.options = right;
       },
       "Show Start Node Date",
       "Show Start Node Date",
       {"node date options: Start Node Date Options"},
       {hint(editing::ProjectViewUpdateHints::Chart, "view > show start nodes date")},
       [&] {
         EXPECT_EQ(dialogs.parent, view->GetFrame());
         EXPECT_EQ(nodeDates(true), std::set<std::string>{"A100 1"});
         EXPECT_TRUE(nodeDates(false).empty());
       },
       true},
      {"Finish Node Date on a selected box acts on every selected one",
       command::ViewFinishNodeDate,
       [&] {
         select({"A110", "A100"});
         // The context activity is part of the selection this time, so the command covers both
         // selected activities after asking once.
         view->getMenuHandlers().get<ViewMenu>().setContextActivity(find("A110"));
       },
       "Show Finish Node Date",
       "Show Finish Node Date",
       {"node date options: Finish Node Date Options"},
       {hint(editing::ProjectViewUpdateHints::Chart, "view show finish nodes date")},
       [&] {
         EXPECT_EQ(nodeDates(false), (std::set<std::string>{"A100 1", "A110 1"}));
       },
       true},
      {"Finish Node Date on a box showing one removes every selected one's without asking",
       command::ViewFinishNodeDate,
       [&] { view->getMenuHandlers().get<ViewMenu>().setContextActivity(find("A100")); },
       "Show Finish Node Date",
       "Show Finish Node Date",
       {},
       {hint(editing::ProjectViewUpdateHints::Chart, "view show finish nodes date")},
       [&] {
         // The selection is still A110 and A100 from the case before, so both finish dates go. The
         // start date of A100 lies in its own map and stays.
         EXPECT_TRUE(nodeDates(false).empty());
         EXPECT_EQ(nodeDates(true), std::set<std::string>{"A100 1"});
       },
       true},
      {"Start Node Date cancelled changes nothing",
       command::ViewStartNodeDate,
       [&] {
         // A110 shows no start date, so the command asks, although A100, also still selected,
         // shows one: the context activity decides. After the cancel the layout stays unmodified,
         // but the chart hint is still sent.
         view->getMenuHandlers().get<ViewMenu>().setContextActivity(find("A110"));
         dialogs.answer = wxID_CANCEL;
       },
       "Show Start Node Date",
       "Show Start Node Date",
       {"node date options: Start Node Date Options"},
       {hint(editing::ProjectViewUpdateHints::Chart, "view > show start nodes date")},
       [&] { EXPECT_EQ(nodeDates(true), std::set<std::string>{"A100 1"}); },
       false},
      {"Start Node Date on the box showing one removes it alone",
       command::ViewStartNodeDate,
       [&] {
         // A100 is outside the selection again, so it is handled alone. It shows a date, so no
         // dialog opens and the cancel still preset plays no part.
         select({"A110"});
         view->getMenuHandlers().get<ViewMenu>().setContextActivity(find("A100"));
       },
       "Show Start Node Date",
       "Show Start Node Date",
       {},
       {hint(editing::ProjectViewUpdateHints::Chart, "view > show start nodes date")},
       [&] { EXPECT_TRUE(nodeDates(true).empty()); },
       true},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // Both flags are cleared after the preparation, so a flag found set afterwards comes from the
    // command.
    layout().setModified(false);
    document->Modify(false);
    dialogs.calls.clear();
    view->updates.clear();
    // Created anew for each case, after the preparation, so lines of earlier cases are not in it.
    LogCapture log;
    EXPECT_TRUE(command(c.id));
    std::vector<std::string> trace;
    for (const LogCapture::Line& line : log.lines()) {
      // Other log lines are ignored. Of the trace lines exactly two are accepted, Entering before
      // Leaving, so a command that ran twice would fail.
      if (line.severity == google::GLOG_INFO &&
          (line.text.starts_with("Entering View > ") || line.text.starts_with("Leaving View > "))) {
        trace.push_back(line.text);
      }
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"Entering View > " + c.entering, "Leaving View > " + c.leaving}));
    EXPECT_EQ(dialogs.calls, c.dialogCalls);
    EXPECT_EQ(view->updates, c.hints);
    c.check();
    EXPECT_EQ(layout().isModified(), c.layoutModified);
    EXPECT_EQ(document->IsModified(), c.documentModified);
  }
}

// Both flags are set the same way through the menu, but one belongs to the saved file and the
// other does not.
TEST_F(ViewMenuTest, HideCompletedSurvivesSavingAndReopeningAndHideNonCriticalDoesNot) {
  EXPECT_TRUE(command(command::ViewHideCompleted));
  EXPECT_TRUE(command(command::ViewHideNonCritical));
  // Makes sure both are on before saving; otherwise finding Hide Non-Critical off after reopening
  // would prove nothing.
  ASSERT_TRUE(layout().getWorkRemaining() && layout().getHideNonCritical());
  const std::string path = (folder.path() / "saved.ovx").string();
  ASSERT_TRUE(document->OnSaveDocument(path));
  ASSERT_TRUE(manager->CloseDocuments(true));
  // Lets work left over from closing finish before the same path is opened again. Until they are
  // set below, document and view point to closed objects.
  wxtest::pumpPending();

  // Without wxDOC_NEW the document is read from the path, not created empty.
  document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  // Opening a file brings its own view, so none is made by hand here as in openWindow.
  view = dynamic_cast<guitest::RecordingView*>(document->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(layout().getWorkRemaining());
  EXPECT_FALSE(layout().getHideNonCritical());
  // The new window's checks have to follow the loaded layout, not the state the menu had before
  // closing.
  EXPECT_TRUE(bar().IsChecked(command::ViewHideCompleted));
  EXPECT_FALSE(bar().IsChecked(command::ViewHideNonCritical));
}
