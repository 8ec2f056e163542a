#include "p3fuzzentry.h"

#include "fuzzcorpus.h"
#include "logcapture.h"
#include "p3fuzzinput.h"
#include "p3importfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace p3test;

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "p3" / "fuzz-corpus";

// Every input the fuzzer was seeded with or once crashed on must import or
// fail with a status, in every build (under the sanitizers in the test build).
TEST(P3FuzzEntry, SurvivesEveryInputOfTheCorpus) {
  EXPECT_GT(scheduletest::replayFuzzCorpus(kCorpus, importP3Bytes), 0) << "no corpus in " << kCorpus;
}

TEST(P3FuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(importP3Bytes(nullptr, 0), 0); }

struct SeedProject {
  std::string file;
  P3ProjectData data;
  P3ImportStatus status;
};

// Hours, an observed yearly holiday on a Saturday, a holiday range and
// activities reaching past the end date.
P3ProjectData hourlyProjectWithObservedHolidays() {
  P3ProjectData data = dailyProject();
  data.project.calendarKind = 3;
  data.project.observedHolidayFlag = 0;
  data.project.projectStart = p3DateValue(2010, 1, 4);
  data.project.endDate = p3DateValue(2012, 1, 1);
  P3CalendarFields shortWeek = standardCalendar(1, "Short Week");
  shortWeek.workingDays = {false, true, true, true, true, false, false};
  data.calendars.push_back(shortWeek);
  data.holidays = {{1, p3DateValue(1970, 12, 25), 0},
                   {2, p3DateValue(1970, 12, 25), 0},
                   {32, p3DateValue(2011, 4, 18), p3DateValue(2011, 4, 22)}};
  P3ActivityFields first = task("H20", 20);
  first.startCode = 1;
  first.startDateValue = p3DateValue(2010, 9, 1);
  first.startDate1 = triple(2010, 9, 1);
  first.finishCode = 99;
  first.finishDateValue = p3DateValue(2010, 12, 26);
  P3ActivityFields second = task("H4", 4);
  second.calendarNumber = 2;
  second.finishCode = 3;
  second.finishDate1 = triple(2010, 12, 20);
  data.activities = {first, second};
  data.relationships = {{"H20", "H4", 1, 8}};
  return data;
}

// Codes whose descriptions clash, code texts cut by two widths, and WBS
// elements of three levels, one outside ASCII.
P3ProjectData projectWithCodesAndWbs() {
  P3ProjectData data = dailyProject();
  data.project.codeWidthNumbers = p3CodeWidthNumbers({2, 3});
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 2;
  data.project.wbsLevelWidths[2] = 3;
  data.titles = {p3CodeTitle(1, "RESP", "Responsibility"),
                 {1, "JS", "North", 2},
                 {1, "KL", "North", -1},
                 p3CodeTitle(2, "AR", "Area"),
                 {2, "X", "", 0},
                 p3CodeTitle(3, "AR3", "Area")};
  data.structure = {{"01", "Design"},
                    {"0101", "Civil"},
                    {"0102003", "Pumps"},
                    {"\xC3\x89"
                     "1",
                     "\xC3\x89tude"}};
  P3ActivityFields coded = task("A100");
  coded.codeText = "JSX";
  P3ActivityFields short1 = task("A110");
  short1.codeText = "KL";
  data.activities = {coded, short1, task("A120")};
  data.wbsAssignments = {{"A100", "0102003"}, {"A110", "01"}, {"A120", "\xC3\x89"}};
  data.relationships = {{"A100", "A110", 2, 0}, {"A110", "A120", 3, -1}};
  return data;
}

P3ProjectData weeklyProject() {
  P3ProjectData data = dailyProject();
  data.project.calendarKind = 6;
  data.activities = {task("W100")};
  return data;
}

std::vector<SeedProject> seedProjects() {
  return {
      {"complete-project.bin", completeProject(), P3ImportStatus::Ok},
      {"hourly-observed-holidays.bin", hourlyProjectWithObservedHolidays(), P3ImportStatus::Ok},
      {"codes-and-wbs.bin", projectWithCodesAndWbs(), P3ImportStatus::Ok},
      {"weekly-calendars.bin", weeklyProject(), P3ImportStatus::UnsupportedCalendar},
  };
}

P3ImportResult importWith(const std::shared_ptr<FakeRecordManager>& fake) {
  const ScopedRecordManager engine(fake);
  return importP3Project(
      "/p3", {1, 1}, "ABCD", [](std::int32_t, std::int32_t, const std::string&) {},
      [](const std::filesystem::path&) { return false; });
}

// The corpus is seeded with these projects in the fuzz input's form: served
// from it, each imports as it does from its records, so the fuzzer starts
// from inputs that reach every step. ORVANTO_P3_SEEDS_DIR names a folder to
// write the seed files into.
TEST(P3FuzzSeeds, EachSeedProjectImportsFromItsEncodingAsFromItsRecords) {
  const char* seedsFolder = std::getenv("ORVANTO_P3_SEEDS_DIR");
  for (const SeedProject& seed : seedProjects()) {
    SCOPED_TRACE(seed.file);
    auto direct = std::make_shared<FakeRecordManager>();
    seed.data.addTo(*direct, "/p3", "ABCD");
    const P3ImportResult expected = importWith(direct);
    ASSERT_EQ(expected.status, seed.status) << expected.message;

    const std::string input = encodeP3FuzzInput(seed.data);
    auto served = std::make_shared<FakeRecordManager>();
    serveP3FuzzInput(*served, "/p3", "ABCD", reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    const P3ImportResult result = importWith(served);
    ASSERT_EQ(result.status, seed.status) << result.message;
    EXPECT_EQ(served->callTexts(), direct->callTexts());
    if (result.project != nullptr) {
      EXPECT_EQ(describeActivities(*result.project), describeActivities(*expected.project));
      EXPECT_EQ(describeRelationships(*result.project), describeRelationships(*expected.project));
      EXPECT_EQ(describeCalendars(*result.project->getActiveActivityManager()),
                describeCalendars(*expected.project->getActiveActivityManager()));
      EXPECT_EQ(describeCodes(*result.project), describeCodes(*expected.project));
    }

    if (seedsFolder != nullptr)
      std::ofstream(std::filesystem::path(seedsFolder) / seed.file, std::ios::binary) << input;
    EXPECT_TRUE(std::filesystem::is_regular_file(kCorpus / seed.file)) << "the corpus lacks its seed";
  }
}

// The input that once took half a minute and a gigabyte to import: 31
// calendars, each with an activity from the first day of 1400 to the end of
// 9999. It is refused, naming the first activity and its date, before any
// calendar measures an activity.
TEST(P3FuzzEntry, ActivitiesThroughTheDateLibrarysYearsAreRefusedNamingTheFirstOne) {
  std::ifstream in(kCorpus / "slow-every-calendar-with-an-activity-through-the-whole-date-range.bin", std::ios::binary);
  const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(input.empty());
  auto served = std::make_shared<FakeRecordManager>();
  serveP3FuzzInput(*served, "/p3", "ABCD", reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  LogCapture log;
  const P3ImportResult result = importWith(served);
  EXPECT_EQ(result.status, P3ImportStatus::UnexpectedError);
  EXPECT_EQ(result.project, nullptr);
  EXPECT_EQ(result.message,
            "Activity A0 has the date 1400-01-01, outside the years 1900 to 2200 that can be scheduled.");
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "was asked about"));
}

}  // namespace
