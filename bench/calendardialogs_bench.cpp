// The calendar editor over a generated, scheduled schedule of 10k and 100k
// activities with 23 calendars of 100 non-work rules each (opening in 100 ms
// at most; a month marked in 5 ms; an OK that removes a calendar used by
// 50,000 activities in 100 ms, the reschedule that follows left out).
// - BM_CalendarEditorShown: made over copies of every calendar, shown and
//   its events handled until it is first painted.
// - BM_CalendarEditorRefreshMonth: the selected calendar's month marked, a
//   month the calendar has not answered for yet each time;
//   BM_CalendarEditorMonthPainted: the same with the control's repaint.
// - BM_CalendarEditorOkRemoving: OK after one calendar was removed: every
//   calendar written back, the removed one taken out with its assignments
//   (half the activities, 50,000 at most).
// The toolkit needs a display: run under xvfb-run.
#include "activitymanager.h"
#include "benchdialoghost.h"
#include "benchsizes.h"
#include "calendar.h"
#include "dialogs/calendarcreator.h"
#include "embeddedpictures.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "nonwork.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCalendars = 23;
constexpr int kRulesEach = 100;
constexpr std::int32_t kMostUsers = 50'000;
// The months from January 1950 to December 2149.
constexpr int kNewMonths = 2'400;

using boost::gregorian::date;

// Weekends, 48 single days, 25 monthly and 25 yearly recurrences, all
// different from one calendar to the next.
std::shared_ptr<schedule::Calendar> calendarWithRules(int number) {
  auto calendar = std::make_shared<schedule::Calendar>("Calendar " + std::to_string(number));
  const date noEnd(boost::date_time::pos_infin);
  const date first(2024, 1, 1);
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  for (int day = 0; day < 48; ++day) {
    calendar->addNonWork(
        std::make_shared<schedule::Daily>(first + boost::gregorian::days(number + 17 * day), noEnd, 1, 1));
  }
  for (int rule = 0; rule < 25; ++rule) {
    const date start = first + boost::gregorian::days(number * 3 + rule * 11);
    calendar->addNonWork(std::make_shared<schedule::Monthly>(start, noEnd, 1 + rule % 3, 0, rule % 2 == 0, rule % 6));
    calendar->addNonWork(std::make_shared<schedule::Yearly>(start, noEnd, 1, 0, true, 0));
  }
  return calendar;
}

// A schedule made once with kCalendars calendars, the first the default.
std::unique_ptr<schedule::ProjectManager> projectWithCalendars(std::int32_t activities) {
  orvanto::initFugueGraphics();
  orvanto::initIconGraphics();
  auto project = std::make_unique<schedule::ProjectManager>();
  project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
  project->addDefaultLayout();
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  plan.clearCalendars();
  for (int number = 0; number < kCalendars; ++number) plan.addCalendar(calendarWithRules(number));
  plan.setDefaultCalendar(plan.getCalendars().front());
  return project;
}

struct CalendarBench {
  explicit CalendarBench(std::int32_t activities) : host(projectWithCalendars(activities)) {}

  schedule::ProjectManager& project() const { return host.document->getProjectManager(); }
  schedule::ActivityManager& schedule() const { return *project().getActiveActivityManager(); }
  std::unique_ptr<orvanto::CalendarCreator> makeDialog() const {
    return std::make_unique<orvanto::CalendarCreator>(*project().getActiveStorepoint(), host.frame, "Calendar Creator",
                                                      wxSize(267, 185));
  }
  // Gives the calendar (back) to the schedule, used by the first `users`
  // activities.
  void useCalendar(const std::shared_ptr<schedule::Calendar>& calendar, std::int32_t users) const {
    schedule::ActivityManager& plan = schedule();
    if (std::ranges::find(plan.getCalendars(), calendar) == plan.getCalendars().end()) plan.addCalendar(calendar);
    std::int32_t assigned = 0;
    for (auto activity = plan.activitiesBegin(); activity != plan.activitiesEnd() && assigned < users; ++activity) {
      plan.assignCalendar(*activity, calendar);
      ++assigned;
    }
  }

  BenchDialogHost host;
};

void BM_CalendarEditorShown(benchmark::State& state) {
  const CalendarBench bench(static_cast<std::int32_t>(state.range(0)));
  bool painted = true;
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::CalendarCreator> dialog = bench.makeDialog();
    dialog->Show();
    painted = waitForFirstPaint(*dialog) && painted;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    entries = dialog->edits().entries().size();
    dialog.reset();
    wxYield();
  }
  state.counters["calendars"] = static_cast<double>(entries);
  if (!painted) state.SkipWithError("the dialog was never painted");
  if (entries != kCalendars) state.SkipWithError("calendars are missing from the list");
}
BENCHMARK(BM_CalendarEditorShown)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The dialog shown with the calendar in the middle of the list selected.
struct ShownEditor {
  explicit ShownEditor(const CalendarBench& bench) : dialog(bench.makeDialog()) {
    dialog->Show();
    waitForFirstPaint(*dialog);
    dialog->selectRow(kCalendars / 2);
    wxYield();
  }
  ~ShownEditor() {
    dialog.reset();
    wxYield();
  }
  ShownEditor(const ShownEditor&) = delete;
  ShownEditor& operator=(const ShownEditor&) = delete;

  // A month of the years a schedule can work in that was not marked yet
  // (the benchmarks below run at most kNewMonths times).
  void showNextMonth() {
    dialog->getMonth()->SetDate(wxDateTime(1, static_cast<wxDateTime::Month>(months % 12), 1950 + months / 12));
    ++months;
  }

  std::unique_ptr<orvanto::CalendarCreator> dialog;
  int months = 0;
};

// Each iteration marks a month not marked before; with `painted` the control
// repaints it before the timing stops, else it repaints later, untimed.
void markMonths(benchmark::State& state, bool painted) {
  const CalendarBench bench(static_cast<std::int32_t>(state.range(0)));
  ShownEditor shown(bench);
  for (auto _ : state) {
    state.PauseTiming();
    shown.showNextMonth();
    wxYield();
    state.ResumeTiming();
    shown.dialog->refreshMonth();
    if (painted) shown.dialog->getMonth()->Update();
  }
  if (shown.dialog->getSelectedEntry() == nullptr) state.SkipWithError("no calendar was selected");
}

void BM_CalendarEditorRefreshMonth(benchmark::State& state) { markMonths(state, false); }
BENCHMARK(BM_CalendarEditorRefreshMonth)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Apply(fixedIterations<kNewMonths>)
    ->Unit(benchmark::kMillisecond);

void BM_CalendarEditorMonthPainted(benchmark::State& state) { markMonths(state, true); }
BENCHMARK(BM_CalendarEditorMonthPainted)
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Apply(fixedIterations<kNewMonths>)
    ->Unit(benchmark::kMillisecond);

void BM_CalendarEditorOkRemoving(benchmark::State& state) {
  const CalendarBench bench(static_cast<std::int32_t>(state.range(0)));
  const std::int32_t users = std::min(kMostUsers, static_cast<std::int32_t>(state.range(0) / 2));
  const std::shared_ptr<schedule::Calendar> used = bench.schedule().getCalendars().at(1);
  bool accepted = true;
  for (auto _ : state) {
    state.PauseTiming();
    bench.useCalendar(used, users);
    std::unique_ptr<orvanto::CalendarCreator> dialog = bench.makeDialog();
    const auto& entries = dialog->edits().entries();
    const auto row = std::ranges::find_if(entries, [&used](const auto& entry) { return entry->target == used; });
    dialog->selectRow(static_cast<long>(row - entries.begin()));
    dialog->removeCalendar();
    state.ResumeTiming();
    accepted = dialog->tryAccept() && accepted;
    state.PauseTiming();
    dialog.reset();
    wxYield();
    state.ResumeTiming();
  }
  state.counters["users"] = users;
  if (!accepted) state.SkipWithError("OK was refused");
  if (std::ranges::find(bench.schedule().getCalendars(), used) != bench.schedule().getCalendars().end()) {
    state.SkipWithError("the calendar was not removed");
  }
}
BENCHMARK(BM_CalendarEditorOkRemoving)->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

}  // namespace
