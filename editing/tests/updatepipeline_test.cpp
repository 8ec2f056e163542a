/*
 * Drives an UpdatePipeline with hint flags and checks what it asks of the windows, which passes it
 * logs and what state it leaves behind. A recording sink stands in for the windows and turns calls
 * into short strings, so a test can compare a whole update, order included, with a list. The
 * fixture joins a small project, that sink and one pipeline; tests post hints, take the recorded
 * calls and compare. Cases that need a clean start build their own project, sink or pipeline. The
 * later tests follow state that outlives an update: held hints, the stale and pending reorganize
 * marks, and the promise that nothing changed.
 */
#include "updatepipeline.h"

#include "editedproject.h"
#include "editingtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using editing::EditedProject;
using editing::ProjectViewUpdateHints;
using Hints = editing::ProjectViewUpdateHints;
using editing::UpdatePipeline;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Instant;
using namespace editingtest;

namespace {

using Calls = std::vector<std::string>;

// Writes down what the pipeline asks of the windows, one short line per call
// ("refresh 0x100", "status 2", "scroll A1000 centred" ...). The progress
// panel's texts are kept apart: how often the scheduler reports is its own
// affair. `during` runs inside the first call of the given kind.
class RecordingSink : public editing::UpdateSink {
 public:
  void refreshWindow(unsigned windowBit) override {
    std::ostringstream line;
    // The bit is written in hex without padding, so 0x80 becomes "refresh 0x80". Expected lists
    // must spell it the same way.
    line << "refresh 0x" << std::hex << windowBit;
    record(line.str());
  }
  void showProgressPanel() override { record("progress shown"); }
  void hideProgressPanel() override { record("progress hidden"); }
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override {
    progress.push_back(step + " " + std::to_string(value) + "/" + std::to_string(range));
  }
  // Questions the pipeline puts to the sink are answered but not recorded, so the expected lists
  // do not depend on how often it asks.
  bool isCancelRequested() override { return cancelRequested; }
  void rebuildGraph() override { record("graph"); }
  void updateCollapseMenu() override { record("collapse menu"); }
  const Activity* getCheckerWalkActivity() override { return checkerWalkActivity; }
  void scrollToActivity(const Activity& activity, bool centre) override {
    record("scroll " + activity.getId() + (centre ? " centred" : ""));
  }
  void syncScrollBars() override { record("sync scroll bars"); }
  void resetColumnScroll() override { record("column scroll"); }
  void refreshSelectionPanes() override { record("panes"); }
  void showStatusText(editing::StatusField field, const std::string& text) override {
    // The field's number goes into the call list and its text into a separate slot. A test of
    // order can thus ignore the wording, and a test of wording can ignore the order. The number is
    // also the index into statusTexts, so it must stay within 0 to 2.
    record("status " + std::to_string(field));
    statusTexts[field] = text;
  }
  void setAutoSchedulingCheck(bool checked) override { record(checked ? "auto check on" : "auto check off"); }
  bool isExperimentalSchedulerOn() override { return experimental; }
  schedule::size_g<double> measureText(const std::string&, const schedule::font_t&) override {
    // The fixed size keeps layouts independent of real fonts. The counter serves as a measure of
    // layout work: a second layout of the same headings would raise it again.
    ++measured;
    return {20.0, 12.0};
  }

  // The calls since the last take.
  Calls take() { return std::exchange(calls, {}); }

  bool cancelRequested = false;
  bool experimental = false;
  const Activity* checkerWalkActivity = nullptr;
  // A prefix of the recorded line, not a whole call: "refresh" would match whichever window is
  // refreshed first, "refresh 0x100" that one window.
  std::string duringCall;
  std::function<void()> during;
  // take() empties this list alone. The progress lines, status texts and measuring count carry
  // over until a test resets them itself.
  Calls calls;
  std::vector<std::string> progress;
  std::string statusTexts[3];
  int measured = 0;

 private:
  void record(const std::string& call) {
    calls.push_back(call);
    // The action is moved out of the member before it runs. It therefore runs once, calls it
    // causes in this sink cannot start it again, and it is gone even if it throws. The call itself
    // is already in the list by then, so a throwing action still leaves its line behind.
    if (during && call.starts_with(duringCall)) std::exchange(during, nullptr)();
  }
};

// The pass names the pipeline logged, in order.
Calls passesLogged(const LogCapture& log) {
  Calls passes;
  for (const LogCapture::Line& line : log.lines()) {
    // Pass names are told from other log lines by their two leading spaces, and the expected
    // strings keep those spaces. Warnings are left out by the severity check, so tests look for
    // them through the log itself.
    if (line.severity == google::GLOG_INFO && line.text.starts_with("  ")) passes.push_back(line.text);
  }
  return passes;
}

const Instant kDataDate(boost::gregorian::date(2024, 3, 4));

// The foundation "A1000" followed (finish to start) by the walls "A1010",
// neither scheduled yet, in a bar chart, at a data date of 4 March 2024.
class UpdatePipelineTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the pipeline already exists when the project
  // is taken over and has to reach it through `edited`. The checks here are EXPECT because
  // googletest's ASSERT macros return from the function, which a constructor does not allow.
  UpdatePipelineTest() {
    auto project = projectWithFoundation("Quay wall");
    ActivityManager& schedule = *project->getActiveActivityManager();
    walls = schedule.addActivity(Activity("A1010", BaseUnit::Days));
    schedule::Relationship link(schedule.findActivityByUuid(kFoundationUuid), walls);
    link.setType(schedule::Relationship::FS);
    EXPECT_EQ(schedule.addRelationship(link, true), schedule::RelationshipStatus::RelationshipAdded);
    schedule.setProjectStart(kDataDate);
    project->getActiveStorepoint()->setDataDate(kDataDate);
    // A week after the data date, 11 March 2024, so that the two dates cannot be confused when a
    // test asks which one the scheduler started from.
    project->getActiveStorepoint()->setProposedDataDate(kDataDate + boost::gregorian::days(7));
    EXPECT_TRUE(edited.takeOver(std::move(project)));
  }

  schedule::ProjectManager& project() { return edited.getProjectManager(); }
  // Looked up by its identifier on each call rather than kept as a pointer like `walls`.
  Activity* foundation() { return findIn(edited, kFoundationUuid); }
  // Writes the kind straight into the layout and posts no hint. Kind 0 is the bar chart, 1 the
  // network, and 2 serves as a kind without windows. A test that wants the layout switch handled
  // must post SwitchLayout afterwards.
  void setViewKind(std::int32_t kind) { project().getActiveLayout()->setViewKind(kind); }
  void update(unsigned flags, const std::string& reason = "test") {
    // The hint lives only as long as this call. While updates are held, the pipeline must
    // therefore have merged its flags and reason before returning, since the pointer is of no use
    // at the release.
    const ProjectViewUpdateHints hints(flags, reason);
    pipeline.update(&hints);
  }

  EditedProject edited;
  Activity* walls = nullptr;
  RecordingSink sink;
  // Must stay below `edited` and `sink`: members are built in order of declaration and destroyed
  // in reverse, so both exist for the pipeline's whole life.
  UpdatePipeline pipeline{edited, sink};
};

// What a reorganize writes at its end, in this order: the visible count is not first by number but
// by position, field 2 before 0 and 1.
const Calls kStatusTexts{"status 2", "status 0", "status 1"};

// Takes the first list by value, so that a chain such as classicRun + Calls{"graph"} + reorganize
// builds up copies and leaves the shared lists untouched for the next case.
Calls operator+(Calls first, const Calls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

// Each case gives flags and settings and the exact calls, passes and scheduling result expected. A
// plain reschedule with automatic scheduling on reads: panel shown and hidden, check on, panel
// hidden, "graph" from the reschedule pass, then "graph" again from the reorganize it brings
// about, panel hidden, and the three status texts. Windows are refreshed in rising order of their
// bits, after the other passes.
TEST_F(UpdatePipelineTest, EachHintRunsItsPassesInTheirOrder) {
  // The calls of a successful run of the classic scheduler with automatic scheduling on. The check
  // is set again from the outcome, which is why a forced run with it off says "auto check off" in
  // the same place.
  const Calls classicRun{"progress shown", "progress hidden", "auto check on", "progress hidden"};
  // A reorganize of the bar chart. The network case below has no "graph" in its list.
  const Calls reorganize = Calls{"graph", "progress hidden"} + kStatusTexts;
  struct Case {
    const char* name;
    unsigned flags;
    std::int32_t viewKind;
    bool autoScheduling;
    bool experimental;
    Calls calls;
    Calls passes;
    bool scheduled;
  };
  const Case cases[] = {
      {"one window: that window alone", Hints::Chart, 0, true, false, {"refresh 0x100"}, {}, false},
      {"the default in the bar chart: no gutter",
       Hints::DefaultFlags,
       0,
       true,
       false,
       {"panes", "sync scroll bars", "column scroll", "refresh 0x100", "refresh 0x200", "refresh 0x400"},
       {"  Sync scrollbars"},
       false},
      {"the default in the network: no table",
       Hints::DefaultFlags,
       1,
       true,
       false,
       {"panes", "sync scroll bars", "column scroll", "refresh 0x80", "refresh 0x100", "refresh 0x200"},
       {"  Sync scrollbars"},
       false},
      {"all windows of a view kind without windows", Hints::AllPanesOfCurrentView, 2, true, false, {}, {}, false},
      {"windows named beside all of the view's",
       Hints::AllPanesOfCurrentView | Hints::NetworkLineGutter,
       0,
       true,
       false,
       {"refresh 0x80", "refresh 0x100", "refresh 0x200", "refresh 0x400"},
       {},
       false},
      {"meaningless bits", 0x2020, 0, true, false, {}, {}, false},
      {"reschedule while automatic scheduling is off: the graph only",
       Hints::Reschedule,
       0,
       false,
       false,
       {"graph"},
       {"  Reschedule"},
       false},
      {"reschedule: run, graph, reorganize",
       Hints::Reschedule,
       0,
       true,
       false,
       classicRun + Calls{"graph"} + reorganize,
       {"  Reschedule", "  Reorganize due to rescheduling"},
       true},
      {"reschedule with a reorganize asked",
       Hints::Reschedule | Hints::Reorganize,
       0,
       true,
       false,
       classicRun + Calls{"graph"} + reorganize,
       {"  Reschedule", "  Reorganize"},
       true},
      {"forced and plain: one forced run",
       Hints::Reschedule | Hints::ForceReschedule,
       0,
       true,
       false,
       classicRun + Calls{"graph", "progress hidden"} + reorganize,
       {"  Forcing reschedule", "  Reorganize due to rescheduling"},
       true},
      {"forced while automatic scheduling is off: it stays off",
       Hints::ForceReschedule,
       0,
       false,
       false,
       Calls{"progress shown", "progress hidden", "auto check off", "progress hidden", "graph", "progress hidden"} +
           reorganize,
       {"  Forcing reschedule", "  Reorganize due to rescheduling"},
       true},
      {"experimental reschedule: the graph scheduler, quietly",
       Hints::Reschedule,
       0,
       true,
       true,
       {"graph"},
       {"  Reschedule"},
       true},
      {"experimental forced run: as a classic one",
       Hints::ForceReschedule,
       0,
       true,
       true,
       classicRun + Calls{"graph", "progress hidden"} + reorganize,
       {"  Forcing reschedule", "  Reorganize due to rescheduling"},
       true},
      {"reorganize", Hints::Reorganize, 0, true, false, reorganize, {"  Reorganize"}, false},
      {"reorganize both",
       Hints::ReorganizeAll,
       1,
       true,
       false,
       Calls{"progress hidden"} + kStatusTexts,
       {"  Reorganize all"},
       false},
      {"a command's delete",
       Hints::RescheduledAll,
       0,
       true,
       false,
       classicRun + Calls{"graph"} + reorganize + Calls{"progress hidden"} + kStatusTexts +
           Calls{"panes", "sync scroll bars", "column scroll", "refresh 0x100", "refresh 0x200", "refresh 0x400"},
       {"  Reschedule", "  Reorganize due to rescheduling", "  Reorganize all", "  Sync scrollbars"},
       true},
      {"switch layout", Hints::SwitchLayout, 0, true, false, {"collapse menu"}, {"  Switch layout"}, false},
      {"scroll to a selection that is empty",
       Hints::ScrollToSelection,
       0,
       true,
       false,
       {},
       {"  Scroll to selection"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A project, sink and pipeline for each case, because a scheduler run leaves dates in the
    // project and a reorganize leaves marks in the pipeline that would change what the next case
    // does.
    EditedProject fresh;
    ASSERT_TRUE(fresh.takeOver(projectWithFoundation("Quay wall")));
    schedule::ProjectManager& project = fresh.getProjectManager();
    project.getActiveStorepoint()->setDataDate(kDataDate);
    project.getActiveLayout()->setViewKind(c.viewKind);
    RecordingSink recorder;
    recorder.experimental = c.experimental;
    UpdatePipeline tested(fresh, recorder);
    tested.setAutoScheduling(c.autoScheduling);
    // Drops whatever setting automatic scheduling may have told the sink, so that the list starts
    // with the update itself. The log is captured from here on for the same reason.
    recorder.take();
    LogCapture log;

    const ProjectViewUpdateHints hints(c.flags, "test");
    tested.update(&hints);

    EXPECT_EQ(recorder.take(), c.calls);
    EXPECT_EQ(passesLogged(log), c.passes);
    // An early start that is no date means no run has reached the activity. The calls alone cannot
    // tell: the experimental reschedule and a reschedule with automatic scheduling off both leave
    // just "graph", yet the first one schedules and the second does not.
    EXPECT_EQ(!findIn(fresh, kFoundationUuid)->getEarlyStart().is_not_a_date_time(), c.scheduled);
  }
}

TEST_F(UpdatePipelineTest, NoHintActsAsTheDefaultHint) {
  // A null hint is valid input. The expected list equals that of DefaultFlags in the bar chart
  // above.
  pipeline.update(nullptr);
  EXPECT_EQ(sink.take(),
            (Calls{"panes", "sync scroll bars", "column scroll", "refresh 0x100", "refresh 0x200", "refresh 0x400"}));
}

TEST_F(UpdatePipelineTest, HeldHintsMergeIntoOneUpdateOnRelease) {
  pipeline.holdUpdates();
  update(Hints::Chart, "a");
  update(Hints::ActivityTable, "b");
  EXPECT_TRUE(sink.take().empty());
  // Flags are combined and reasons joined with a comma in the order of posting: "a" and "b" become
  // "a, b".
  EXPECT_EQ(pipeline.getPendingHint(), ProjectViewUpdateHints(Hints::ChartAndTable, "a, b"));

  pipeline.releaseUpdates();
  // One update: each window once.
  EXPECT_EQ(sink.take(), (Calls{"refresh 0x100", "refresh 0x400"}));
  // The release must also clear the reason, or it would turn up in front of the reasons of the
  // next hold.
  EXPECT_EQ(pipeline.getPendingHint(), ProjectViewUpdateHints(0, ""));
  EXPECT_FALSE(pipeline.isHeld());
}

// The cases share the fixture's pipeline, so each relies on the one before having been released
// and emptied. Were the reason "nothing" kept after the second case, the third would read
// "nothing, default, chart" rather than "default, chart".
TEST_F(UpdatePipelineTest, WhatIsMergedAndWhatAReleaseRuns) {
  struct Case {
    const char* name;
    int holds;
    std::vector<const ProjectViewUpdateHints*> hints;
    ProjectViewUpdateHints pending;
    Calls released;
  };
  const ProjectViewUpdateHints chart(Hints::Chart, "chart");
  const ProjectViewUpdateHints nothing(0, "nothing");
  const ProjectViewUpdateHints empty(Hints::Timescale, "");
  const Case cases[] = {
      {"nothing posted: a release runs nothing", 1, {}, {0, ""}, {}},
      {"only flags 0 posted: still nothing", 1, {&nothing}, {0, "nothing"}, {}},
      {"no hint merges as the default",
       1,
       {nullptr, &chart},
       {Hints::DefaultFlags | Hints::Chart, "default, chart"},
       {"panes", "sync scroll bars", "column scroll", "refresh 0x100", "refresh 0x200", "refresh 0x400"}},
      {"an empty first reason is replaced, not joined",
       1,
       {&empty, &chart},
       {Hints::Chart | Hints::Timescale, "chart"},
       {"refresh 0x100", "refresh 0x200"}},
      {"two holds, one release", 2, {&chart}, {Hints::Chart, "chart"}, {"refresh 0x100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds do not add up: after two of them a single release already runs the update and ends the
    // hold.
    for (int k = 0; k < c.holds; ++k) pipeline.holdUpdates();
    for (const ProjectViewUpdateHints* hint : c.hints) pipeline.update(hint);
    EXPECT_EQ(pipeline.getPendingHint(), c.pending);

    pipeline.releaseUpdates();

    EXPECT_EQ(sink.take(), c.released);
    EXPECT_FALSE(pipeline.isHeld());
    // The pending hint was spent: a second release runs nothing.
    pipeline.releaseUpdates();
    EXPECT_TRUE(sink.take().empty());
  }
}

// The guard against nested updates is shared by all pipelines, not kept per view: while one view
// updates, a hint to another is refused too. The check comes before the merging, so even a view
// that holds its updates drops the hint instead of keeping it for its release.
TEST_F(UpdatePipelineTest, AHintPostedDuringAnyViewsUpdateIsDroppedWithAWarning) {
  EditedProject otherProject;
  ASSERT_TRUE(otherProject.takeOver(projectWithFoundation("Pier")));
  RecordingSink otherSink;
  UpdatePipeline otherView(otherProject, otherSink);
  struct Case {
    const char* name;
    std::function<void()> post;
    UpdatePipeline& receiver;
  };
  const Case cases[] = {
      {"this view", [&] { update(Hints::ActivityTable, "nested"); }, pipeline},
      {"another view", [&] { otherView.update(ProjectViewUpdateHints(Hints::ActivityTable, "nested")); }, otherView},
      {"another view that holds its updates",
       [&] {
         otherView.holdUpdates();
         otherView.update(ProjectViewUpdateHints(Hints::ActivityTable, "nested"));
       },
       otherView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The nested hint is posted from inside the refresh of the chart, while the outer update is
    // still running. The action is used up by its first run, so it has to be set again for each
    // case.
    sink.duringCall = "refresh 0x100";
    sink.during = c.post;
    LogCapture log;

    update(Hints::Chart, "outer");

    EXPECT_EQ(log.count(google::GLOG_WARNING, "Aborting update. Re-entry attempt in OnUpdate."), 1);
    // The outer update finishes as usual; a nested one that got through would have added "refresh
    // 0x400" to one of the two lists.
    EXPECT_EQ(sink.take(), Calls{"refresh 0x100"});
    EXPECT_TRUE(otherSink.take().empty());
    EXPECT_EQ(c.receiver.getPendingHint().getFlags(), 0u) << "dropped, not merged";
    // Ends the hold the third case begins. With nothing pending the release runs no update, so it
    // does no harm after the other cases.
    otherView.releaseUpdates();
  }
  // The guard is down again once the update is over.
  otherView.update(ProjectViewUpdateHints(Hints::ActivityTable, "after"));
  EXPECT_EQ(otherSink.take(), Calls{"refresh 0x400"});
}

TEST_F(UpdatePipelineTest, AnUpdateLeftByAnExceptionLeavesTheGuardDown) {
  sink.duringCall = "refresh 0x100";
  sink.during = [] { throw std::runtime_error("window gone"); };
  EXPECT_THROW(update(Hints::Chart), std::runtime_error);
  // Throws away the "refresh 0x100" that was recorded just before the exception, so the next list
  // shows the second update alone.
  sink.take();

  LogCapture log;
  update(Hints::Chart);
  EXPECT_EQ(sink.take(), Calls{"refresh 0x100"});
  EXPECT_FALSE(log.contains(google::GLOG_WARNING, "Aborting update"));
}

TEST_F(UpdatePipelineTest, AFailedSchedulerRunSwitchesAutomaticSchedulingOffAndStillReorganizes) {
  ActivityManager& schedule = *project().getActiveActivityManager();
  // Together with the fixture's link this closes a loop, A1000 to A1010 and back to A1000, which
  // the scheduler cannot put in order, so its run fails.
  schedule::Relationship back(walls, foundation());
  back.setType(schedule::Relationship::FS);
  ASSERT_EQ(schedule.addRelationship(back, false), schedule::RelationshipStatus::RelationshipAdded);
  pipeline.setAutoScheduling(true);
  sink.take();
  LogCapture log;

  update(Hints::Reschedule);

  EXPECT_FALSE(pipeline.isAutoScheduling());
  // Same shape as a successful reschedule, except that the check goes off. The failure does not
  // cut the update short: the graph, the reorganize and the status texts still follow.
  EXPECT_EQ(sink.take(), Calls({"progress shown", "progress hidden", "auto check off", "progress hidden", "graph",
                                "graph", "progress hidden"}) +
                             kStatusTexts);
  EXPECT_EQ(passesLogged(log), (Calls{"  Reschedule", "  Reorganize due to rescheduling"}));

  // Now Reschedule reschedules no more.
  update(Hints::Reschedule);
  EXPECT_EQ(sink.take(), Calls{"graph"});
}

TEST_F(UpdatePipelineTest, TheSchedulerRunsAtTheDataDateOrDuringAnUpdateAtTheProposedDataDate) {
  struct Case {
    const char* name;
    bool inUpdate;
    Instant start;
  };
  const Case cases[] = {
      {"no update in progress", false, kDataDate},
      {"an update in progress", true, kDataDate + boost::gregorian::days(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project().setUpdateMode(c.inUpdate);
    // Forced, so that the scheduler runs whatever the automatic setting is, and runs again in the
    // second case although the first has already set dates.
    update(Hints::ForceReschedule);
    // The day's working time may begin after midnight.
    EXPECT_GE(foundation()->getEarlyStart(), c.start);
    EXPECT_LT(foundation()->getEarlyStart(), c.start + boost::gregorian::days(1));
  }
}

// A report reaches the panel when the share done is a whole multiple of five percent, and only
// then is a cancel request heeded. So 7 of 140 is 5 percent and is shown, while 1 of 60 is not,
// and goes on even with a cancel waiting. 999 of 1000 must not be rounded up to 100 percent. A
// total of 0 is accepted: nothing is shown and the run goes on.
TEST_F(UpdatePipelineTest, TheProgressPanelIsTouchedOnlyAtWholeFivePercentSteps) {
  struct Case {
    std::int32_t current;
    std::int32_t total;
    bool cancel;
    bool shown;
    bool goOn;
  };
  const Case cases[] = {
      {0, 100, false, true, true}, {5, 100, false, true, true}, {5, 100, true, true, false},
      {6, 100, true, false, true}, {1, 20, true, true, false},  {1, 3, true, false, true},
      {3, 60, false, true, true},  {1, 60, true, false, true},  {100, 100, true, true, false},
      {1, 0, true, false, true},   {7, 140, false, true, true}, {999, 1000, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.total));
    sink.cancelRequested = c.cancel;
    sink.progress.clear();

    // The result is false just where the panel was touched and a cancel was requested; false tells
    // the caller to stop.
    EXPECT_EQ(pipeline.reportSchedulingProgress(c.current, c.total, "Scheduling (Early Dates)"), c.goOn);

    EXPECT_EQ(sink.progress,
              c.shown ? Calls{"Scheduling (Early Dates) " + std::to_string(c.current) + "/" + std::to_string(c.total)}
                      : Calls{});
  }
  // Reports made directly add nothing to the call list, because setProgress writes to its own
  // list.
  EXPECT_TRUE(sink.take().empty());
}

// A plain reorganize lays out the organization of the current view kind and marks the other as
// stale. The next layout switch sees the mark, adds a reorganize of its own and clears it, so a
// further switch has nothing to lay out.
TEST_F(UpdatePipelineTest, AReorganizeOfOneViewKindLeavesTheOtherToTheNextLayoutSwitch) {
  LogCapture log;
  update(Hints::SwitchLayout | Hints::Reorganize);
  EXPECT_FALSE(pipeline.isOtherOrganizationStale()) << "a switch reorganizes what it switches to";
  update(Hints::Reorganize);
  EXPECT_TRUE(pipeline.isOtherOrganizationStale());
  log.clear();

  setViewKind(1);
  update(Hints::SwitchLayout);

  // The reorganize was not asked for by the flags; it comes from the stale mark alone.
  EXPECT_EQ(passesLogged(log), (Calls{"  Switch layout", "  Reorganize"}));
  EXPECT_FALSE(pipeline.isOtherOrganizationStale());
  EXPECT_EQ(pipeline.getNetworkOrganization().getVisibleActivityCount(), 2u);
  log.clear();
  update(Hints::SwitchLayout);
  EXPECT_EQ(passesLogged(log), Calls{"  Switch layout"});
}

// New sort keys while the network shows: the bar chart takes them when it
// is switched to, and not before.
TEST_F(UpdatePipelineTest, APendingReorganizeWaitsForTheNextLayoutSwitch) {
  setViewKind(1);
  update(Hints::SwitchLayout | Hints::Reorganize);
  ASSERT_FALSE(pipeline.isOtherOrganizationStale());
  LogCapture log;
  pipeline.setReorganizePending();
  // An update without a layout switch must leave the pending mark standing.
  update(Hints::SyncScrollBars);
  EXPECT_EQ(passesLogged(log), Calls{"  Sync scrollbars"});
  EXPECT_TRUE(pipeline.isReorganizePending());
  log.clear();

  setViewKind(0);
  // The switch uses the mark up: it reorganizes once, and the repeated switch below logs no
  // reorganize.
  update(Hints::SwitchLayout);
  EXPECT_EQ(passesLogged(log), (Calls{"  Switch layout", "  Reorganize"}));
  EXPECT_FALSE(pipeline.isReorganizePending());
  EXPECT_EQ(pipeline.getBarOrganization().getVisibleActivityCount(), 2u);
  log.clear();
  update(Hints::SwitchLayout);
  EXPECT_EQ(passesLogged(log), Calls{"  Switch layout"});
}

TEST_F(UpdatePipelineTest, ScrollingGoesToTheFocusedActivityAndALayoutSwitchCentresTheCheckersFinding) {
  // The order matters: the walls are added first and take the focus, and adding the foundation
  // afterwards does not move it, hence the scroll to A1010.
  ASSERT_TRUE(edited.getSelection().addActivity(walls));
  ASSERT_TRUE(edited.getSelection().addActivity(foundation()));
  update(Hints::ScrollToSelection);
  EXPECT_EQ(sink.take(), Calls{"scroll A1010"});

  sink.checkerWalkActivity = foundation();
  // The checker's activity wins over the selection here: the focus is still on A1010, yet the
  // switch scrolls to A1000, and centres it, which a scroll to the selection does not.
  update(Hints::SwitchLayout);
  EXPECT_EQ(sink.take(), (Calls{"collapse menu", "scroll A1000 centred"}));
}

TEST_F(UpdatePipelineTest, ReorganizingWritesTheStatusTextsOfWhatTheActiveOrganizationShows) {
  update(Hints::ReorganizeAll);
  EXPECT_EQ(sink.statusTexts[editing::LayoutStatusField], "Default Layout");
  EXPECT_EQ(sink.statusTexts[editing::StorepointStatusField], "Current");
  EXPECT_EQ(sink.statusTexts[editing::VisibleCountStatusField], "2 of 2 activities visible (sorted by ID)");
  EXPECT_EQ(pipeline.getBarOrganization().getVisibleActivityCount(), 2u);
  EXPECT_EQ(pipeline.getNetworkOrganization().getVisibleActivityCount(), 2u);
  // Compares addresses, so the active organization has to be the very object, not an equal copy.
  // It follows the layout's view kind at once; no update runs between the change below and the
  // second check.
  EXPECT_EQ(&pipeline.getActiveOrganization(), &pipeline.getBarOrganization());
  setViewKind(1);
  EXPECT_EQ(&pipeline.getActiveOrganization(), &pipeline.getNetworkOrganization());
}

TEST_F(UpdatePipelineTest, AReorganizeThatComesWithAReorganizeOfBothLaysEachOutOnce) {
  // A shown code groups the bar chart, whose headings are measured.
  const auto [piling, phase] = project().getActiveActivityManager()->findOrAddActivityCodeValue("Phase", "Piling");
  ASSERT_TRUE(project().getActiveActivityManager()->assignActivityCode(kFoundationUuid, phase, piling));
  schedule::Layout& layout = *project().getActiveLayout();
  layout.syncCodeOptions(project().getActiveActivityManager()->getActivityCodes());
  // A copy of the options: marking them as shown has no effect on the layout until setCodeOptions
  // hands them back.
  std::vector<schedule::CodeOption> options = layout.getCodeOptions();
  for (schedule::CodeOption& option : options) option.shown = true;
  layout.setCodeOptions(options);
  pipeline.setAutoScheduling(true);

  update(Hints::ReorganizeAll);
  // The measuring done by one layout of both organizations, kept as the yardstick for the combined
  // update; the counter starts again from zero. It must be above zero, or the later comparison
  // would prove nothing.
  const int once = std::exchange(sink.measured, 0);
  ASSERT_GT(once, 0);
  update(Hints::Reorganize);
  ASSERT_TRUE(pipeline.isOtherOrganizationStale());
  sink.measured = 0;
  LogCapture log;

  update(Hints::ReorganizeAll | Hints::Reschedule);

  // Two reorganize passes are logged, but the second must not repeat the layout the first has just
  // made. Laying out the bar chart twice would push the count above `once`.
  EXPECT_EQ(sink.measured, once);
  EXPECT_EQ(passesLogged(log), (Calls{"  Reschedule", "  Reorganize due to rescheduling", "  Reorganize all"}));
  EXPECT_FALSE(pipeline.isOtherOrganizationStale()) << "both are laid out";
  EXPECT_EQ(pipeline.getBarOrganization().getVisibleActivityCount(), 2u);
  EXPECT_EQ(pipeline.getNetworkOrganization().getVisibleActivityCount(), 2u);
}

// Opening a document: the view's first layout (Reorganized) lays out the
// bar chart, then the document, which changed nothing since, tells the view
// it opened (ReorganizedAll). Only that promise, made right before, and for an update
// that neither reschedules nor switches layout, spares the bar chart its
// second layout; the network is laid out once, by the second update.
TEST_F(UpdatePipelineTest, AnOrganizationIsLaidOutAgainUnlessVouchedUnchangedSinceTheUpdateThatLaidItOut) {
  using Steps = std::function<void(UpdatePipeline&)>;
  // Takes the pipeline as an argument, since each case works on a fresh one and not on the
  // fixture's.
  const auto run = [](UpdatePipeline& target, unsigned flags) {
    const ProjectViewUpdateHints hints(flags, "test");
    target.update(&hints);
  };
  const Steps vouch = [](UpdatePipeline& target) { target.vouchUnchangedSinceLastUpdate(); };
  struct Case {
    const char* name;
    Steps before;
    unsigned opened;
    bool barsAgain;
  };
  const Case cases[] = {
      {"vouched right before", vouch, Hints::ReorganizedAll, false},
      {"not vouched", [](UpdatePipeline&) {}, Hints::ReorganizedAll, true},
      {"an update between ends the promise",
       [&](UpdatePipeline& target) {
         vouch(target);
         run(target, Hints::DefaultFlags);
       },
       Hints::ReorganizedAll, true},
      {"vouched after an update that laid nothing out",
       [&](UpdatePipeline& target) {
         run(target, Hints::DefaultFlags);
         vouch(target);
       },
       Hints::ReorganizedAll, true},
      {"vouched, then held: merging ends it",
       [&](UpdatePipeline& target) {
         vouch(target);
         // The hint is then merged instead of run, and the update comes with the release further
         // down. By that time the promise has lapsed, so the bar chart is laid out again.
         target.holdUpdates();
       },
       Hints::ReorganizedAll, true},
      {"the update reschedules",
       [&](UpdatePipeline& target) {
         target.setAutoScheduling(true);
         vouch(target);
       },
       Hints::RescheduledAll, true},
      {"the update switches layout", vouch, Hints::ReorganizedAll | Hints::SwitchLayout, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdatePipeline fresh{edited, sink};
    run(fresh, Hints::Reorganized);
    ASSERT_TRUE(fresh.isOtherOrganizationStale());
    // A stamp changes whenever its organization is laid out, which reveals a second layout even if
    // its result is identical. The visible counts could not show that.
    const std::uint64_t bars = fresh.getBarOrganization().getOrganizeStamp();
    const std::uint64_t network = fresh.getNetworkOrganization().getOrganizeStamp();
    c.before(fresh);
    LogCapture log;
    sink.take();

    run(fresh, c.opened);
    // In the held case the call above has merely merged the hint; without this release no update
    // would have run.
    if (fresh.isHeld()) fresh.releaseUpdates();

    EXPECT_EQ(fresh.getBarOrganization().getOrganizeStamp() != bars, c.barsAgain);
    EXPECT_NE(fresh.getNetworkOrganization().getOrganizeStamp(), network);
    EXPECT_FALSE(fresh.isOtherOrganizationStale());
    EXPECT_EQ(fresh.getBarOrganization().getVisibleActivityCount(), 2u);
    EXPECT_EQ(fresh.getNetworkOrganization().getVisibleActivityCount(), 2u);
    const Calls passes = passesLogged(log);
    EXPECT_NE(std::find(passes.begin(), passes.end(), "  Reorganize all"), passes.end());
    const Calls calls = sink.take();
    // The three status texts must appear together and in order, wherever they stand among the
    // other calls. They are written even when the bar chart is spared its layout.
    EXPECT_NE(std::search(calls.begin(), calls.end(), kStatusTexts.begin(), kStatusTexts.end()), calls.end());
  }
}

// The promise lasts one update: the next reorganize of both, after a change,
// lays out both.
TEST_F(UpdatePipelineTest, AVouchedUpdateLeavesTheNextReorganizeOfBothToLayOutBoth) {
  update(Hints::Reorganized);
  pipeline.vouchUnchangedSinceLastUpdate();
  LogCapture log;
  update(Hints::ReorganizedAll, "document opened");
  EXPECT_EQ(passesLogged(log), (Calls{"  Reorganize all", "  Sync scrollbars"}));
  const std::uint64_t bars = pipeline.getBarOrganization().getOrganizeStamp();
  const std::uint64_t network = pipeline.getNetworkOrganization().getOrganizeStamp();

  // The pipeline is not told of this change and no new promise is made. A promise left over from
  // before would keep the bar chart at two activities instead of one.
  ASSERT_TRUE(project().getActiveActivityManager()->deleteActivity(walls));
  update(Hints::ReorganizedAll, "activity removed");

  EXPECT_NE(pipeline.getBarOrganization().getOrganizeStamp(), bars);
  EXPECT_NE(pipeline.getNetworkOrganization().getOrganizeStamp(), network);
  EXPECT_EQ(pipeline.getBarOrganization().getVisibleActivityCount(), 1u);
  EXPECT_EQ(pipeline.getNetworkOrganization().getVisibleActivityCount(), 1u);
}
