// The P3 and SureTrak import of generated projects through the in-process
// record manager: 1k and 10k activities with 1.5 relationships each, three
// activity codes and three WBS levels. The relationship records come in the
// order of their predecessors, as REL.P3 keeps them, and once shuffled, where
// the loop checks meet networks already joined on both sides.
#include "fakerecordmanager.h"
#include "p3_import/p3import.h"
#include "p3recordencoders.h"
#include "projectmanager.h"
#include "scopedrecordmanager.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace prj_convert;

// Synthetic projects are built as plain P3ProjectData records, loaded once into a fake record
// manager, and then imported from it again and again by importEachIteration. The records refer to
// each other by text keys, so the generators derive activity IDs, code values and WBS codes from
// running numbers with the same small helpers. ScopedRecordManager has to be in place before the
// first import and stay there through the loop. Only the import is timed; freeing the imported
// project is not.
std::string activityId(int a) { return "A" + std::to_string(10 * a); }

// Pads to a fixed width of two, so that joined parts can be cut apart by position: 7 gives "07"
// and 42 gives "42". It holds for 0 to 99 only, as 100 would turn the first character into one
// past '9'.
std::string twoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// A daily project that starts on 1 January 2024, with nothing in it yet.
P3ProjectData dailyProjectOf2024(const std::string& title) {
  P3ProjectData data;
  data.project.title = title;
  data.project.projectStart = p3DateValue(2024, 1, 1);
  data.project.dataDate = p3DateValue(2024, 1, 1);
  data.project.creationDate = p3DateValue(2023, 12, 1);
  data.project.calendarKind = 5;
  return data;
}

P3ProjectData generatedProject(int activities, bool shuffledRelationships) {
  P3ProjectData data = dailyProjectOf2024("Generated");
  // Three codes of two characters each. The widths must match the three twoDigits parts that make
  // up each activity's codeText below.
  data.project.codeWidthNumbers = p3CodeWidthNumbers({2, 2, 2});
  for (int level = 0; level < 3; ++level) data.project.wbsLevelWidths[level] = 2;
  P3CalendarFields standard;
  standard.name = "Standard";
  data.calendars.push_back(standard);
  data.holidays.push_back({1, p3DateValue(1970, 12, 25), 0});

  for (int code = 1; code <= 3; ++code) {
    data.titles.push_back(p3CodeTitle(code, "CODE" + std::to_string(code), "Code " + std::to_string(code)));
    // Values "00" to "19" for each code, 60 titles in all, which cover every value the activities
    // use through % 20.
    for (int value = 0; value < 20; ++value)
      data.titles.push_back(
          {code, twoDigits(value), "Value " + std::to_string(value), static_cast<std::int8_t>(value)});
  }
  // Ten elements on the first level, ten below each, ten below each of those.
  for (int first = 0; first < 10; ++first) {
    data.structure.push_back({twoDigits(first), "Area " + std::to_string(first)});
    for (int second = 0; second < 10; ++second) {
      // A lower element's code starts with its parent's: area 3, system 7 and part 2 give "03",
      // "0307" and "030702". With two characters per level this makes 10 + 100 + 1000 = 1110
      // elements.
      const std::string code = twoDigits(first) + twoDigits(second);
      data.structure.push_back({code, "System " + code});
      for (int third = 0; third < 10; ++third)
        data.structure.push_back({code + twoDigits(third), "Part " + code + twoDigits(third)});
    }
  }

  for (int a = 0; a < activities; ++a) {
    P3ActivityFields activity;
    activity.id = activityId(a);
    activity.description = "Generated activity " + std::to_string(a);
    activity.originalDuration = static_cast<std::int16_t>(1 + a % 10);
    activity.remainingDuration = activity.originalDuration;
    // Days stay within 1 to 28, so each one exists in every month, February included. The month
    // moves on every 28 activities and wraps after 336: activity 30 starts on 3 February and
    // activity 336 on 1 January again.
    const int day = a % 28 + 1;
    const int month = a / 28 % 12 + 1;
    activity.startDate1 = {static_cast<std::int8_t>(day), static_cast<std::int8_t>(month), 2024};
    // The finish is held at day 28 so that it never leaves the start's month: a start on day 27
    // finishes on 28, not 29.
    activity.finishDate1 = {static_cast<std::int8_t>(std::min(day + 2, 28)), static_cast<std::int8_t>(month), 2024};
    // The number is split in base 20, one digit per code: activity 425 gives 5, 1 and 1, so
    // "050101".
    activity.codeText = twoDigits(a % 20) + twoDigits(a / 20 % 20) + twoDigits(a / 400 % 20);
    data.activities.push_back(activity);
    // Split in base 10 here, so each code names one of the third-level elements above: activity
    // 425 gives "050204". The codes repeat after 1000 activities.
    data.wbsAssignments.push_back({activity.id, twoDigits(a % 10) + twoDigits(a / 10 % 10) + twoDigits(a / 100 % 10)});
  }
  for (int a = 0; a + 1 < activities; ++a) {
    // Each activity is linked to the next, and each even one also to the one after that. For 1000
    // activities this gives 999 + 499 = 1498 relationships, already in predecessor order.
    data.relationships.push_back({activityId(a), activityId(a + 1), 2, 0});
    if (a % 2 == 0 && a + 2 < activities) data.relationships.push_back({activityId(a), activityId(a + 2), 1, 1});
  }
  // The fixed seed keeps the shuffled order the same from run to run, so timings can be compared.
  if (shuffledRelationships) std::shuffle(data.relationships.begin(), data.relationships.end(), std::mt19937(7));
  return data;
}

// Imports the project once an iteration; gives the last progress step reported.
std::int32_t importEachIteration(benchmark::State& state, const P3ProjectData& data,
                                 const std::filesystem::path& folder, const std::string& name) {
  // Messages below the error level are dropped, so that writing the log does not weigh on the
  // times.
  FLAGS_minloglevel = google::GLOG_ERROR;
  auto fake = std::make_shared<FakeRecordManager>();
  const ScopedRecordManager engine(fake);
  // Loaded once before the loop; every iteration reads the same records.
  data.addTo(*fake, folder, name);
  std::int32_t last = 0;
  for (auto _ : state) {
    fake->clearCalls();
    P3ImportResult result = importP3Project(
        folder, {1, 1}, name, [&](std::int32_t step, std::int32_t, const std::string&) { last = step; },
        [](const std::filesystem::path&) { return false; });
    if (result.status != P3ImportStatus::Ok) state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(result.project);
    state.PauseTiming();
    // The project is destroyed while the clock is stopped. Left to the end of the iteration, its
    // release would be timed with the import.
    result.project.reset();
    state.ResumeTiming();
  }
  return last;
}

void importGenerated(benchmark::State& state, bool shuffledRelationships) {
  const int activities = static_cast<int>(state.range(0));
  // Holds the last step number the importer passed to its progress callback in the final
  // iteration.
  state.counters["reports"] =
      importEachIteration(state, generatedProject(activities, shuffledRelationships), "/p3/generated", "GENR");
  // The size is what Complexity() fits the times against.
  state.SetComplexityN(activities);
}

// Calendars that each hold one activity running through the years the
// schedule works in: the durations at completion count their working days
// from 1900 to 2200.
P3ProjectData longSpanProject(int calendars) {
  P3ProjectData data = dailyProjectOf2024("Long spans");
  for (int c = 0; c < calendars; ++c) {
    P3CalendarFields calendar;
    // The slot counts from 0, while the holiday and the activity below name the same calendar by a
    // number that counts from 1.
    calendar.slot = c;
    calendar.name = "Cal" + std::to_string(c);
    // The first and last day vary with the calendar: calendar 0 has both, 1 neither, 2 only the
    // first and 3 only the last. The pattern repeats every six calendars.
    calendar.workingDays = {c % 2 == 0, true, true, true, true, true, c % 3 == 0};
    data.calendars.push_back(calendar);
    data.holidays.push_back({static_cast<std::int16_t>(c + 1), p3DateValue(1970, 12, 25), 0});
    P3ActivityFields activity;
    activity.id = activityId(c);
    activity.description = "Through the ages " + std::to_string(c);
    activity.calendarNumber = static_cast<std::int16_t>(c + 1);
    activity.originalDuration = 5;
    activity.remainingDuration = 5;
    activity.startDate1 = {1, 1, 1900};
    activity.finishDate1 = {31, 12, 2200};
    data.activities.push_back(activity);
  }
  return data;
}

void BM_ImportP3LongSpans(benchmark::State& state) {
  importEachIteration(state, longSpanProject(static_cast<int>(state.range(0))), "/p3/long", "LONG");
}

void BM_ImportP3Project(benchmark::State& state) { importGenerated(state, false); }
void BM_ImportP3ProjectShuffledRelationships(benchmark::State& state) { importGenerated(state, true); }

BENCHMARK(BM_ImportP3Project)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ImportP3ProjectShuffledRelationships)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// One calendar against 31 shows what each further calendar with its long activity adds.
BENCHMARK(BM_ImportP3LongSpans)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
