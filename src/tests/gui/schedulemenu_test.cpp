// The project window's Schedule menu: its items, every handler reached
// through the child frame with a dialog seam of the test's own, and the
// schedule update with the program's own update commands.

#include "columns/column.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "editingtesting.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scheduleupdatestate.h"
#include "scratchfolder.h"
#include "storepoint.h"
#include "updatepipeline.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "view/viewupdatesink.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace schedulemenutest {

// The project view with the test's settings, writing down the hints that
// reach it ("180c schedule > sort") and what the scheduler was told about the
// graph scheduler; it can be made to fail in its update.
class ScheduleMenuView : public ProjectView {
 public:
  // The settings come from a static pointer because the view is created through its class
  // information with the default constructor, which leaves no argument through which a window
  // could hand over its own store.
  SettingsStore* getSettings() const override { return settings; }
  void OnUpdate(wxView* sender, wxObject* hint) override {
    // The hint is written down before the failure below, so an update that throws still leaves its
    // entry. The failing case relies on this: it expects "180e schedule > schedule now
    // (experimental)" although the command throws.
    hintsSent.push_back(guitest::hintText(hint));
    if (failUpdates) throw std::runtime_error("update failed");
    ProjectView::OnUpdate(sender, hint);
  }

  // ScheduleWindow sets this before it creates a view and puts it back to null after the view is
  // closed. It is shared by the whole class, so two windows alive at once would read the store of
  // the one made last.
  static SettingsStore* settings;
  std::vector<std::string> hintsSent;
  // One digit is appended for each time the scheduler asks: "1" for on, "0" for off. An empty text
  // means that it was not asked, and "00" that it was asked twice and told off both times.
  std::string graphScheduler;
  bool failUpdates = false;

 protected:
  // This replaces the sink of the base view with one that passes the same question on to
  // ViewUpdateSink and keeps a record of the reply, so scheduling behaves as it would without the
  // test.
  std::unique_ptr<ViewUpdateSink> makeUpdateSink() override { return std::make_unique<SchedulerAskingSink>(*this); }

 private:
  // Records what the scheduler was told about the graph scheduler.
  class SchedulerAskingSink : public ViewUpdateSink {
   public:
    explicit SchedulerAskingSink(ScheduleMenuView& view) : ViewUpdateSink(view), view_(view) {}
    bool isExperimentalSchedulerOn() override {
      // The base is asked exactly once and its reply is both recorded and returned. Asking again
      // for the record could give a digit that differs from what the scheduler got.
      const bool on = ViewUpdateSink::isExperimentalSchedulerOn();
      view_.graphScheduler += on ? "1" : "0";
      return on;
    }

   private:
    ScheduleMenuView& view_;
  };

  wxDECLARE_DYNAMIC_CLASS(ScheduleMenuView);
};

SettingsStore* ScheduleMenuView::settings = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(ScheduleMenuView, ProjectView);

}  // namespace schedulemenutest

namespace {

using schedulemenutest::ScheduleMenuView;

// Every dialog of the Schedule menu, answering `answer` with the values
// below and writing down how it was asked: "<dialog> '<caption>' <w>x<h>
// <parent>", the parent "frame" (the view's), "top" (the application's top
// window) or "other".
class ScheduleDialogs : public DialogSeam {
 public:
  // Both arguments are kept as references, so a test can change the answer or clear the list after
  // the dialogs are installed. The variables must outlive this object; in ScheduleWindow they are
  // declared before the seam that owns it, and so are destroyed after it.
  ScheduleDialogs(int& answer, std::vector<std::string>& asked) : answer_(answer), asked_(asked) {}

  bool isAvailable(DialogKind) const override { return true; }

  int showSort(const DialogPlacement& placement, wxView& view, SortAnswer& keys) override {
    note("Sort", placement, view);
    // Turning each key round gives a visible change: a sort shown as "ID+" becomes "ID-". The keys
    // are changed on Cancel too, so the cancelled case shows that the handler drops what the
    // dialog left behind.
    for (schedule::SortColumn& key : keys.keys) key.ascending = !key.ascending;
    return answer_;
  }
  int showCalculations(const DialogPlacement& placement, CalculationsAnswer& calculations) override {
    note("Calculations", placement);
    // These values come back in the state as "2 1 unlinked": the first two are the numbers of the
    // calculation choices, and false is the remaining duration link.
    calculations = {2, 1, false};
    return answer_;
  }
  int showSchedulingOptions(const DialogPlacement& placement, SchedulingOptionsAnswer& options) override {
    note("SchedulingOptions", placement);
    // The two modes chosen here are read back by state() as "0 1", the text the scheduling options
    // case expects.
    options.options.statusMode = schedule::ScheduleOptions::StatusOnMaster;
    options.options.durationMode = schedule::ScheduleOptions::Interruptible;
    return answer_;
  }
  int showBeginUpdate(const DialogPlacement& placement, wxView& view, BeginUpdateAnswer& update) override {
    note("BeginUpdate", placement, view);
    // The date becomes the data date when the update ends, not when it begins: the "begin update"
    // case lists no new data date, while "end update" expects 2024-Feb-01.
    update = {at(2024, 2, 1), newStorepoint, "Update 1"};
    return answer_;
  }
  int showUpdateOnSchedule(const DialogPlacement& placement, wxView& view, UpdateOnScheduleAnswer& update) override {
    note("UpdateOnSchedule", placement, view);
    update.dataDate = at(2024, 1, 5);
    return answer_;
  }
  int showCreateStorepoint(const DialogPlacement& placement, wxView& view, const schedule::Uuid& storepoint) override {
    note("CreateStorepoint", placement, view);
    // The handler must pass the identifier of the active storepoint. A mismatch adds a line to the
    // record instead of failing here, and the comparison of the asked list then fails in the case
    // that caused it.
    const schedule::Storepoint* active = projectDocumentOf(&view)->getProjectManager().getActiveStorepoint();
    if (active == nullptr || active->uuid != storepoint) asked_.push_back("not the active storepoint");
    return answer_;
  }
  int showManageStorepoints(const DialogPlacement& placement, wxView& view) override {
    note("ManageStorepoints", placement, view);
    return answer_;
  }
  int showComparison(const DialogPlacement& placement, wxView& view) override {
    note("Comparison", placement, view);
    return answer_;
  }

  // Read each time Begin Update is asked, so a test can switch between updating in place and on a
  // new storepoint from one step to the next.
  bool newStorepoint = false;
  // The view whose frame is the expected parent.
  const ProjectView* expectedView = nullptr;

 private:
  // A wrong view adds an extra "another view" entry ahead of the dialog's own, which makes the
  // list differ from the expected one. The right view leaves no mark. While expectedView is null,
  // any view counts as wrong.
  void note(const std::string& dialog, const DialogPlacement& placement, const wxView& view) {
    if (&view != expectedView) asked_.push_back("another view");
    note(dialog, placement);
  }
  void note(const std::string& dialog, const DialogPlacement& placement) {
    const char* parent = "other";
    if (expectedView != nullptr && placement.parent == expectedView->GetFrame()) parent = "frame";
    // This check comes last and wins, so a frame that was also the application's top window would
    // be written as "top". The scheduling options dialog is expected there, the others on the
    // view's frame.
    if (placement.parent == wxTheApp->GetTopWindow()) parent = "top";
    asked_.push_back(dialog + " '" + placement.caption.utf8_string() + "' " +
                     std::to_string(placement.size.GetWidth()) + "x" + std::to_string(placement.size.GetHeight()) +
                     " " + parent);
  }

  int& answer_;
  std::vector<std::string>& asked_;
};

using State = std::map<std::string, std::string>;

// The menu fixture's schedule in a project window, with settings of the
// test's own (developer tools as asked) and the dialogs above.
class ScheduleWindow {
 public:
  // The order matters: the settings are loaded and published before the view exists, because the
  // view reads them through the static pointer, and the dialogs are in place before the view is
  // created. With fakeDialogs false the program's own seam stays and `dialogs` remains null.
  explicit ScheduleWindow(bool developerTools, bool fakeDialogs = true) {
    settings.loadSettings();
    settings.setBoolSetting("developer.tools.enable", developerTools);
    ScheduleMenuView::settings = &settings;
    if (fakeDialogs) {
      auto owned = std::make_unique<ScheduleDialogs>(answer, asked);
      // The plain pointer is taken before ownership moves to the scoped seam. It stays usable for
      // as long as `seam` holds the object, and lets tests set newStorepoint and expectedView.
      dialogs = owned.get();
      seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    }
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ScheduleMenuView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "schedule.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    // The fixture's schedule is put into the document before the view below is created, so that
    // the view opens on it.
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<ScheduleMenuView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    // The view is known only now, so the dialogs learn it after they were installed. A dialog
    // shown while the window is being opened would be recorded with "another view" or the parent
    // "other".
    if (dialogs != nullptr) dialogs->expectedView = view;
    wxtest::pumpPending();
  }
  ~ScheduleWindow() {
    // The windows are closed first, while the settings and the dialogs still exist, then the
    // manager goes, and the static pointer is cleared last. Clearing it earlier would give a view
    // that asks for its settings while closing a null pointer.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
    ScheduleMenuView::settings = nullptr;
  }
  // A copy would share the view, while the static settings pointer and the dialogs' references
  // would still lead to the members of the first window.
  ScheduleWindow(const ScheduleWindow&) = delete;
  ScheduleWindow& operator=(const ScheduleWindow&) = delete;

  // The menu is found by position, counted from zero, so 6 is the seventh in the frame's menu bar.
  // Adding or removing a menu before it makes the tests look at the wrong one.
  wxMenu& menu() { return *dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar()->GetMenu(6); }
  schedule::ProjectManager& project() { return document->getProjectManager(); }
  schedule::Layout& layout() { return *project().getActiveLayout(); }
  schedule::Activity* find(const std::string& id) { return project().getActiveActivityManager()->findActivityById(id); }

  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }
  void describe(const std::string& id, const std::string& text) {
    // The activity must exist, since the result of find() is dereferenced. The change goes through
    // the document as a command, so it can be undone. A failed assertion leaves only this helper;
    // the calling test goes on.
    ASSERT_TRUE(document->submit(std::make_unique<editingtest::ChangeDescription>(*find(id), text)));
  }
  std::vector<std::string> doneCommands() { return guitest::doneCommands(*document); }
  std::string enabledUpdateItems() {
    std::string ids;
    // The identifiers are joined in this order with single blanks: "1134 1137" when an update can
    // be begun, "1135 1136" while one is in progress.
    for (const int id : {command::BeginUpdate, command::EndUpdate, command::CancelUpdate, command::UpdateOnSchedule}) {
      if (menu().IsEnabled(id)) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    }
    return ids;
  }
  // Storepoint names, the active one starred.
  std::string storepoints() {
    std::string text;
    for (const auto& s : project().getStorepoints()) {
      // Each name is followed by a blank, the last one too, so a single active storepoint reads
      // "Current* ". Expected texts have to carry that trailing blank.
      text += s->name + (s.get() == project().getActiveStorepoint() ? "* " : " ");
    }
    return text;
  }

  // What the handlers may change, each under its name.
  State state() {
    const schedule::Layout& shown = layout();
    std::string sort;
    for (const schedule::SortColumn& key : shown.getSortColumns()) {
      // A plus stands for ascending and a minus for descending, so one key on the ID column reads
      // "ID+" or "ID-". A key without a column is shown as "?" rather than dereferenced.
      sort += std::string(key.column ? key.column->name() : "?") + (key.ascending ? "+" : "-");
    }
    std::string done;
    for (const std::string& name : doneCommands()) done += name + ";";
    const schedule::ScheduleOptions& options = shown.getScheduleOptions();
    // Being plain text under names, two states compare as a whole and a case names just the
    // entries it changes. An unset experimental setting counts as "off", and a missing A100 reads
    // "gone" instead of ending the test. The "experimental" entry also shows whether Schedule Now
    // (Experimental) leaves the user's setting as it found it, even when the update throws.
    return {
        {"sort", sort},
        {"calculations",
         std::to_string(static_cast<int>(project().costToDateCalculation)) + " " +
             std::to_string(static_cast<int>(project().resourceStatusing)) + " " +
             (project().remainingDurationLink == schedule::RemainingDurationLink::Linked ? "linked" : "unlinked")},
        {"options", std::to_string(options.statusMode) + " " + std::to_string(options.durationMode)},
        {"data date", boost::posix_time::to_simple_string(project().getActiveStorepoint()->dataDate)},
        {"storepoints", storepoints()},
        {"update", editing::isUpdateInProgress(project()) ? "yes" : "no"},
        {"update items", enabledUpdateItems()},
        {"auto", std::string(view->getMenuHandlers().get<ScheduleMenu>().autoScheduling() ? "on" : "off") +
                     (menu().IsChecked(command::AutoScheduling) ? " checked" : "")},
        {"reorganize pending", view->getUpdatePipeline().isReorganizePending() ? "yes" : "no"},
        {"experimental", settings.getBoolSetting("scheduler.experimental").value_or(false) ? "on" : "off"},
        {"layout modified", shown.isModified() ? "yes" : "no"},
        {"modified", document->IsModified() ? "yes" : "no"},
        {"done", done},
        {"A100", find("A100") ? find("A100")->getDescription() : "gone"},
    };
  }

  // The folder is declared ahead of the settings because members are initialised in order of
  // declaration and the settings take their paths from it. It is also destroyed after them.
  filetest::ScratchFolder folder;
  SettingsStore settings{folder.path() / "user", folder.path() / "program", [] { return false; }};
  int answer = wxID_OK;
  std::vector<std::string> asked;
  ScheduleDialogs* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  ScheduleMenuView* view = nullptr;
};

// "<id> <label> | <help>", " [check]" for a check item, "---" for a
// separator.
std::vector<std::string> describeItems(const wxMenu& menu) {
  std::vector<std::string> lines;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      lines.push_back("---");
      continue;
    }
    // GetItemLabel keeps the ampersand and the text after the tab, so a changed mnemonic or
    // shortcut shows up as well: "1139 &Schedule Now\tF2 | Update schedule with all changes."
    lines.push_back(std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string() + " | " +
                    item->GetHelp().utf8_string() + (item->IsCheckable() ? " [check]" : ""));
  }
  return lines;
}

// The identifiers come in menu order, so expected lists must be written in that order too.
// Separators are left out because they are no commands.
std::vector<int> enabledItems(const wxMenu& menu) {
  std::vector<int> ids;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (!item->IsSeparator() && item->IsEnabled()) ids.push_back(item->GetId());
  }
  return ids;
}

// "Entering ..." and "Leaving ..." of the Schedule menu, in order.
std::vector<std::string> menuTrace(const LogCapture& log) {
  // Other messages logged during the command are skipped, so a handler may log more without
  // upsetting the comparison. A missing or doubled line does upset it.
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : log.lines()) {
    if (line.severity == google::GLOG_INFO &&
        (line.text.starts_with("Entering Schedule > ") || line.text.starts_with("Leaving Schedule > "))) {
      lines.push_back(line.text);
    }
  }
  return lines;
}

// Both lines are expected even from a cancelled dialog or an update that throws, so a handler has
// to write "Leaving" on each way out.
std::vector<std::string> traceOf(const std::string& item) {
  return {"Entering Schedule > " + item, "Leaving Schedule > " + item};
}

// The state is taken by value, so the caller's copy stays as it was. Entries named in `changes`
// replace those of the same name or are added: {"sort", "ID-"} turns "ID+" into "ID-" and leaves
// the rest alone.
State changed(State state, const State& changes) {
  for (const auto& [key, value] : changes) state[key] = value;
  return state;
}

}  // namespace

// With the program's own dialog seam every item whose dialog it lacks is
// disabled; with dialogs only End and Cancel Update wait for an update.
TEST(ScheduleMenu, ItemsFollowTheDeveloperToolsAndTheDialogsAtHand) {
  // The expected menu is kept in two halves because the experimental item, when there is one, sits
  // between Schedule Now and Auto Scheduling.
  const std::vector<std::string> before = {
      "1132 &Sort... | ",
      "---",
      "1133 &Calculations... | ",
      "---",
      "1134 &Begin Update | ",
      "1135 &End Update | ",
      "1136 C&ancel Update | ",
      "1137 Update on Schedule | ",
      "---",
      "1139 &Schedule Now\tF2 | Update schedule with all changes.",
  };
  const std::vector<std::string> after = {
      "1138 &Auto Scheduling | Enable/disable rescheduling as you make changes to the schedule [check]",
      "1141 Scheduling &Options... | Change the scheduling method in use or other scheduling options.",
      "---",
      "1142 Create &Storepoint... | ",
      "1143 &Manage Storepoints... | ",
      "1144 &Compare Storepoints... | ",
  };
  struct Case {
    bool developerTools;
    bool dialogs;
    std::vector<int> enabled;
  };
  // The four cases cross both switches. Without the dialogs, Sort and the three storepoint dialogs
  // drop out; without the developer tools, Schedule Now (Experimental) does. End Update and Cancel
  // Update are missing from each list, since no update has begun.
  for (const Case& c : {
           Case{false,
                false,
                {command::Calculations, command::BeginUpdate, command::UpdateOnSchedule, command::ScheduleNow,
                 command::AutoScheduling, command::SchedulingOptions}},
           Case{true,
                false,
                {command::Calculations, command::BeginUpdate, command::UpdateOnSchedule, command::ScheduleNow,
                 command::ScheduleNowExperimental, command::AutoScheduling, command::SchedulingOptions}},
           Case{false,
                true,
                {command::Sort, command::Calculations, command::BeginUpdate, command::UpdateOnSchedule,
                 command::ScheduleNow, command::AutoScheduling, command::SchedulingOptions, command::CreateStorepoint,
                 command::ManageStorepoints, command::CompareStorepoints}},
           Case{true,
                true,
                {command::Sort, command::Calculations, command::BeginUpdate, command::UpdateOnSchedule,
                 command::ScheduleNow, command::ScheduleNowExperimental, command::AutoScheduling,
                 command::SchedulingOptions, command::CreateStorepoint, command::ManageStorepoints,
                 command::CompareStorepoints}},
       }) {
    SCOPED_TRACE(std::string(c.developerTools ? "developer tools" : "no developer tools") +
                 (c.dialogs ? ", dialogs" : ", no dialogs"));
    ScheduleWindow window(c.developerTools, c.dialogs);
    std::vector<std::string> expected = before;
    if (c.developerTools) {
      expected.push_back("1140 &Schedule Now (Experimental)\tCtrl+F2 | Update schedule with all changes.");
    }
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(describeItems(window.menu()), expected);
    // The four separators, three in the first half and one in the second, are taken off the count:
    // 16 - 4 = 12 items, or 17 - 4 = 13 with the experimental one.
    EXPECT_EQ(window.menu().GetMenuItemCount() - 4, c.developerTools ? 13u : 12u) << "items without separators";
    EXPECT_EQ(enabledItems(window.menu()), c.enabled);
    EXPECT_FALSE(window.menu().IsChecked(command::AutoScheduling));
  }
}

// Each handler as the planner reaches it: the command on the child frame,
// the dialog answering OK or Cancel. What changed is given against the state
// just before the command.
TEST(ScheduleMenu, EveryHandlerDoesWhatItsDialogsAnswerAsks) {
  struct Case {
    const char* name;
    int command;
    int answer;
    // Before the command, after the window is made.
    std::function<void(ScheduleWindow&)> setUp;
    std::vector<std::string> trace;
    std::vector<std::string> asked;
    std::vector<std::string> hints;
    // Only the entries that differ from the state before the command. Whatever is not named here
    // must be unchanged, so an empty list means that the command altered nothing state() can see.
    State changes;
    // The digits expected from the view's record. Schedule Now gives "0", or "00" when scheduling
    // automatically; the experimental command gives "1" in both situations. Commands that do not
    // reach the scheduler leave it empty.
    std::string graphScheduler;
    bool throws = false;
  };
  // This changes the kind in the layout without calling updateLayout. Sort then posts no hint and
  // marks the reorganization as pending instead.
  const auto network = [](ScheduleWindow& w) { w.layout().setViewKind(schedule::Layout::Network); };
  const auto autoOn = [](ScheduleWindow& w) { w.view->getMenuHandlers().get<ScheduleMenu>().setAutoScheduling(true); };
  const auto experimentalOn = [](ScheduleWindow& w) { w.settings.setBoolSetting("scheduler.experimental", true); };
  // The update is begun through the menu, so a Begin Update command is in the history and Cancel
  // Update can undo it. This relies on the answer still being OK when the set-up runs.
  const auto begun = [](ScheduleWindow& w) { ASSERT_TRUE(w.command(command::BeginUpdate)); };
  const auto begunBeforeOpening = [](ScheduleWindow& w) {
    // The update is begun on the project itself, leaving no Begin Update command in the history to
    // undo back to. Cancel Update must then restore the storepoint another way, which takes A100
    // from "Statused" back to an empty description.
    ASSERT_TRUE(w.project().beginUpdate("", false));
    w.describe("A100", "Statused");
    // The description above has marked the document as changed. Clearing the mark lets the case
    // see that cancelling sets it again.
    w.document->Modify(false);
  };
  // Failures start after the window is open, so that opening it is not affected.
  const auto failing = [](ScheduleWindow& w) { w.view->failUpdates = true; };
  const auto none = [](ScheduleWindow&) {};
  const std::string sortAsked = "Sort 'Sort Schedule' 267x185 frame";
  const std::string calculationsAsked = "Calculations 'Calculations' 400x300 frame";
  const std::string optionsAsked = "SchedulingOptions 'Scheduling Options' 267x185 top";
  const std::string updateAsked = "UpdateOnSchedule 'Update on Schedule' 267x185 frame";
  const std::string beginAsked = "BeginUpdate 'Update' 267x185 frame";

  const std::vector<Case> cases = {
      {"sort in the bar chart",
       command::Sort,
       wxID_OK,
       none,
       traceOf("Sort"),
       {sortAsked},
       {"180c schedule > sort"},
       {{"sort", "ID-"}, {"layout modified", "yes"}, {"modified", "yes"}},
       ""},
      {"sort in the network",
       command::Sort,
       wxID_OK,
       network,
       traceOf("Sort"),
       {sortAsked},
       {},
       {{"sort", "ID-"}, {"layout modified", "yes"}, {"modified", "yes"}, {"reorganize pending", "yes"}},
       ""},
      {"sort cancelled", command::Sort, wxID_CANCEL, none, traceOf("Sort"), {sortAsked}, {}, {}, ""},
      {"calculations",
       command::Calculations,
       wxID_OK,
       none,
       traceOf("Calculations"),
       {calculationsAsked},
       {"180c schedule > calculations"},
       {{"calculations", "2 1 unlinked"}, {"modified", "yes"}},
       ""},
      {"calculations cancelled",
       command::Calculations,
       wxID_CANCEL,
       none,
       traceOf("Calculations"),
       {calculationsAsked},
       {},
       {},
       ""},
      {"scheduling options",
       command::SchedulingOptions,
       wxID_OK,
       none,
       traceOf("Scheduling Options"),
       {optionsAsked},
       {"180c schedule > scheduling options"},
       {{"options", "0 1"}, {"layout modified", "yes"}, {"modified", "yes"}},
       ""},
      {"scheduling options cancelled",
       command::SchedulingOptions,
       wxID_CANCEL,
       none,
       traceOf("Scheduling Options"),
       {optionsAsked},
       {},
       {},
       ""},
      {"update on schedule",
       command::UpdateOnSchedule,
       wxID_OK,
       none,
       traceOf("Update On Schedule"),
       {updateAsked},
       {"1804 default"},
       {{"data date", "2024-Jan-05 00:00:00"}, {"modified", "yes"}, {"done", "Update on Schedule;"}},
       ""},
      {"update on schedule cancelled",
       command::UpdateOnSchedule,
       wxID_CANCEL,
       none,
       traceOf("Update On Schedule"),
       {updateAsked},
       {},
       {},
       ""},
      {"begin update",
       command::BeginUpdate,
       wxID_OK,
       none,
       traceOf("Begin Update"),
       {beginAsked},
       {"1814 begin update command do"},
       {{"update", "yes"},
        {"update items", "1135 1136"},
        {"layout modified", "yes"},
        {"modified", "yes"},
        {"done", "Begin Update;"}},
       ""},
      {"begin update cancelled",
       command::BeginUpdate,
       wxID_CANCEL,
       none,
       traceOf("Begin Update"),
       {beginAsked},
       {},
       {},
       ""},
      {"end update",
       command::EndUpdate,
       wxID_OK,
       begun,
       traceOf("End Update"),
       {},
       {"1804 end update command do"},
       {{"update", "no"},
        {"update items", "1134 1137"},
        {"data date", "2024-Feb-01 00:00:00"},
        {"done", "Begin Update;End Update;"}},
       ""},
      {"cancel update",
       command::CancelUpdate,
       wxID_OK,
       begun,
       traceOf("Cancel Update"),
       {},
       {"1814 begin update command undo"},
       {{"update", "no"}, {"update items", "1134 1137"}, {"modified", "no"}, {"done", ""}},
       ""},
      {"cancel an update begun before the history",
       command::CancelUpdate,
       wxID_OK,
       begunBeforeOpening,
       traceOf("Cancel Update"),
       {},
       {"180e schedule > cancel update"},
       {{"update", "no"},
        {"update items", "1134 1137"},
        {"layout modified", "yes"},
        {"modified", "yes"},
        {"done", ""},
        {"A100", ""}},
       "0"},
      {"schedule now",
       command::ScheduleNow,
       wxID_OK,
       none,
       traceOf("Schedule Now"),
       {},
       {"180e schedule > schedule now"},
       {{"modified", "yes"}},
       "0"},
      {"schedule now scheduling automatically",
       command::ScheduleNow,
       wxID_OK,
       autoOn,
       traceOf("Schedule Now"),
       {},
       {"180d schedule > schedule now"},
       {{"modified", "yes"}},
       "00"},
      {"schedule now (experimental)",
       command::ScheduleNowExperimental,
       wxID_OK,
       none,
       traceOf("Schedule Now (Experimental)"),
       {},
       {"180e schedule > schedule now (experimental)"},
       {{"modified", "yes"}},
       "1"},
      {"schedule now (experimental) scheduling automatically",
       command::ScheduleNowExperimental,
       wxID_OK,
       autoOn,
       traceOf("Schedule Now (Experimental)"),
       {},
       {"180d schedule > schedule now (experimental)"},
       {{"modified", "yes"}},
       "1"},
      {"schedule now (experimental) with the setting on",
       command::ScheduleNowExperimental,
       wxID_OK,
       experimentalOn,
       traceOf("Schedule Now (Experimental)"),
       {},
       {"180e schedule > schedule now (experimental)"},
       {{"modified", "yes"}},
       "1"},
      {"schedule now (experimental) failing",
       command::ScheduleNowExperimental,
       wxID_OK,
       failing,
       traceOf("Schedule Now (Experimental)"),
       {},
       {"180e schedule > schedule now (experimental)"},
       {},
       "",
       true},
      {"auto scheduling",
       command::AutoScheduling,
       wxID_OK,
       none,
       traceOf("Auto Scheduling"),
       {},
       {},
       {{"auto", "on checked"}},
       ""},
      {"create storepoint",
       command::CreateStorepoint,
       wxID_OK,
       none,
       traceOf("Create Storepoint"),
       {"CreateStorepoint 'Create Storepoint' 267x185 frame"},
       {},
       {},
       ""},
      {"manage storepoints",
       command::ManageStorepoints,
       wxID_OK,
       none,
       traceOf("Manage Storepoints"),
       {"ManageStorepoints 'Manage Storepoints' 267x185 frame"},
       {},
       {},
       ""},
      {"compare storepoints",
       command::CompareStorepoints,
       wxID_OK,
       none,
       traceOf("Compare Storepoints"),
       {"Comparison 'Comparisons' 267x185 frame"},
       {},
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a window of its own, so no history, setting or layout carries over. The
    // developer tools are on because some cases send the experimental command.
    ScheduleWindow window(true);
    // The set-up runs while the dialogs still answer OK; the case's own answer is set after it.
    // The records are then cleared and the state is taken, so a Begin Update made by the set-up
    // counts as the starting point and not as a result.
    c.setUp(window);
    window.answer = c.answer;
    window.asked.clear();
    window.view->hintsSent.clear();
    window.view->graphScheduler.clear();
    const State before = window.state();
    // The capture starts after the set-up, so the trace holds the tested command alone and not the
    // Begin Update that may have prepared it.
    LogCapture log;

    if (c.throws) {
      EXPECT_THROW(window.command(c.command), std::runtime_error);
      // Updates work again from here on. An update sent while the window closes would otherwise
      // throw out of the destructor, which ends the program.
      window.view->failUpdates = false;
    } else {
      EXPECT_TRUE(window.command(c.command));
    }

    EXPECT_EQ(menuTrace(log), c.trace);
    EXPECT_EQ(window.asked, c.asked);
    EXPECT_EQ(window.view->hintsSent, c.hints);
    // The whole map is compared, so a side effect the case does not list fails it too.
    EXPECT_EQ(window.state(), changed(before, c.changes));
    EXPECT_EQ(window.view->graphScheduler, c.graphScheduler);
    if (c.command == command::SchedulingOptions && c.answer != wxID_OK) {
      EXPECT_TRUE(log.contains(google::GLOG_INFO, "User cancelled scheduling options changes"));
    }
  }
}

// Switching Auto Scheduling on and off again leaves everything as it was,
// and runs no scheduler: nothing is posted.
TEST(ScheduleMenu, AutoSchedulingTwiceChangesNothing) {
  ScheduleWindow window(false);
  const State before = window.state();
  EXPECT_TRUE(window.command(command::AutoScheduling));
  EXPECT_TRUE(window.command(command::AutoScheduling));
  EXPECT_EQ(window.state(), before);
  // The record was not cleared after the window was made, so this also holds that opening the
  // window sent no hint to the view.
  EXPECT_TRUE(window.view->hintsSent.empty());
  EXPECT_TRUE(window.view->graphScheduler.empty());
}

// Sort in the network, then the bar chart: the rows take the new keys when it
// shows.
TEST(ScheduleMenu, SortedInTheNetworkTheBarChartTakesTheKeysWhenItShows) {
  ScheduleWindow window(false);
  window.layout().setViewKind(schedule::Layout::Network);
  // Setting the kind changes only the layout; this call makes the view follow it. Both switches in
  // this test need the pair of calls.
  ASSERT_TRUE(window.view->updateLayout());
  ASSERT_TRUE(window.command(command::Sort));
  ASSERT_TRUE(window.view->getUpdatePipeline().isReorganizePending());

  window.layout().setViewKind(schedule::Layout::BarChart);
  ASSERT_TRUE(window.view->updateLayout());
  // Showing the bar chart uses up the pending reorganization, so the sort is not carried out again
  // later.
  EXPECT_FALSE(window.view->getUpdatePipeline().isReorganizePending());
  std::vector<std::string> rows;
  for (const schedule::Activity* activity : window.view->getActiveOrganization()->getActivities()) {
    rows.push_back(activity->getId());
  }
  // The dialog turned the ascending ID key into a descending one, hence the highest identifier
  // first.
  EXPECT_EQ(rows, (std::vector<std::string>{"A120", "A110", "A100"}));
}

// The schedule update with the program's own commands, step by step: "begin"
// (in place) and "begin new" (on a new storepoint) through the menu, "edit"
// (A100's description) and "irreversible" (a change whose undo fails) as
// commands, "end" and "cancel" through the menu, "undo" as Edit > Undo.
TEST(ScheduleMenu, AnUpdateEndsKeepingItsWorkOrIsCancelledBackToWhereItBegan) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    State expected;
    bool stoppedWithError = false;
  };
  // The entries looked at after the last step. A case that should end where it began expects
  // exactly these.
  const State original = {{"A100", ""}, {"storepoints", "Current* "}, {"update", "no"}, {"update items", "1134 1137"}};
  // In "an edit before the update stays", A100 goes from "edited" to "edited 2" and "edited 3";
  // undo returns it to "edited 2", and cancel walks back past Begin Update, leaving "edited". In
  // the last case the walk undoes the edit, so A100 is empty, then meets the change that cannot be
  // undone and stops with the update still in progress.
  const std::vector<Case> cases = {
      {"end keeps the edit", {"begin", "edit", "end"}, changed(original, {{"A100", "edited"}})},
      {"cancel takes the edit back", {"begin", "edit", "cancel"}, original},
      {"cancel takes back a new storepoint", {"begin new", "edit", "cancel"}, original},
      {"an edit before the update stays",
       {"edit", "begin", "edit 2", "edit 3", "undo", "cancel"},
       changed(original, {{"A100", "edited"}})},
      {"end undone, then cancel", {"begin", "edit", "end", "undo", "cancel"}, original},
      {"end undone on a new storepoint, then cancel", {"begin new", "edit", "end", "undo", "cancel"}, original},
      {"an undo that fails stops the walk",
       {"begin", "irreversible", "edit", "cancel"},
       changed(original, {{"update", "yes"}, {"update items", "1135 1136"}}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleWindow window(false);
    window.dialogs->newStorepoint = false;
    // A storepoint's name alone does not prove that it is the same one, so its identifier is kept
    // for the check after the steps.
    const schedule::Uuid current = window.project().getActiveStorepoint()->uuid;
    LogCapture log;
    int edits = 0;
    for (const std::string& step : c.steps) {
      SCOPED_TRACE(step);
      if (step == "begin" || step == "begin new") {
        window.dialogs->newStorepoint = step == "begin new";
        ASSERT_TRUE(window.command(command::BeginUpdate));
        ASSERT_TRUE(editing::isUpdateInProgress(window.project()));
      } else if (step.starts_with("edit")) {
        // The text depends on the count of edits so far, not on the number in the step's name: the
        // first gives "edited", the second "edited 2".
        window.describe("A100", ++edits == 1 ? "edited" : "edited " + std::to_string(edits));
      } else if (step == "irreversible") {
        ASSERT_TRUE(window.document->submit(std::make_unique<editingtest::IrreversibleChange>()));
      } else if (step == "end") {
        ASSERT_TRUE(window.command(command::EndUpdate));
      } else if (step == "undo") {
        // Undoing End Update must put the update in progress again; the "end undone" cases then
        // cancel it as if it had not ended.
        ASSERT_TRUE(window.document->GetCommandProcessor()->Undo());
      } else if (step == "cancel") {
        ASSERT_TRUE(window.command(command::CancelUpdate));
      }
    }
    State actual = window.state();
    // Entries the case does not name are removed, since comparing maps takes in each key and the
    // steps also change others, such as the list of done commands.
    std::erase_if(actual, [&](const auto& entry) { return !c.expected.contains(entry.first); });
    EXPECT_EQ(actual, c.expected);
    if (window.project().getActiveStorepoint()->name == "Current") {
      EXPECT_EQ(window.project().getActiveStorepoint()->uuid, current);
    }
    // Checked both ways: the error must appear when the walk stops and must be absent when it
    // reaches the beginning.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Cancel Update stopped"), c.stoppedWithError);
  }
}

// The fallback clears the history, so that a later Undo touches nothing of
// the storepoint put back.
TEST(ScheduleMenu, AfterTheFallbackNothingIsLeftToUndo) {
  ScheduleWindow window(false);
  // Begun without a command, so the history will hold just the two descriptions and Cancel Update
  // has to take the fallback.
  ASSERT_TRUE(window.project().beginUpdate("", false));
  window.describe("A100", "Statused");
  window.describe("A110", "Statused too");
  ASSERT_TRUE(window.command(command::CancelUpdate));
  EXPECT_FALSE(window.document->GetCommandProcessor()->CanUndo());
  // Undoing the two descriptions one by one would leave them ready to redo. Nothing to redo shows
  // that the history was emptied.
  EXPECT_FALSE(window.document->GetCommandProcessor()->CanRedo());
  EXPECT_EQ(window.find("A110")->getDescription(), "");
  EXPECT_FALSE(window.document->GetCommandProcessor()->Undo());
}
