#include "logcapture.h"
#include "p3importfixture.h"

#include <gtest/gtest.h>

using namespace p3test;

namespace {

class P3BadRecords : public P3ImportFixture {
 protected:
  // Imports and answers the project; fails the test when the import fails.
  std::unique_ptr<schedule::ProjectManager> imported() {
    P3ImportResult result = import();
    EXPECT_EQ(result.status, P3ImportStatus::Ok) << result.message;
    return std::move(result.project);
  }
};

// Each holiday day is a rule that the calendar compares with all it holds, so
// a file of year-long holidays or of yearly holidays observed over centuries
// would take hours to import and fill the memory. A calendar takes holidays
// up to 3660 rules; a record or an observed pass that goes past is skipped.
TEST_F(P3BadRecords, HolidaysStopAtTenYearsOfDaysPerCalendar) {
  struct Case {
    const char* name;
    std::int32_t projectStart;
    std::int32_t endDate;
    std::vector<P3HolidayFields> holidays;
    std::size_t rules;
    const char* warning;
  };
  std::vector<P3HolidayFields> decade;
  // 2000 to 2009 hold 3653 days: with the weekend's two rules, 3655 rules.
  for (int year = 2000; year <= 2009; ++year) decade.push_back({1, p3DateValue(year, 1, 1), p3DateValue(year, 12, 31)});
  std::vector<P3HolidayFields> pastIt = decade;
  pastIt.push_back({1, p3DateValue(2010, 1, 1), p3DateValue(2010, 12, 31)});
  pastIt.push_back({1, p3DateValue(2011, 7, 4), 0});
  const Case cases[] = {
      {"ten years of days", p3DateValue(2003, 3, 3), 0, decade, 3655, nullptr},
      {"a year past them", p3DateValue(2003, 3, 3), 0, pastIt, 3656,
       "Skipping a holiday of calendar 1 from 2010-01-01: calendar 'Standard' holds 3660 rules"},
      // Each yearly holiday falls on a weekend about 2400 times in 8500 years.
      {"one yearly holiday over centuries",
       p3DateValue(1500, 1, 1),
       p3DateValue(9999, 12, 31),
       {{1, p3DateValue(1970, 12, 25), 0}},
       0,
       nullptr},
      {"two yearly holidays over centuries",
       p3DateValue(1500, 1, 1),
       p3DateValue(9999, 12, 31),
       {{1, p3DateValue(1970, 12, 25), 0}, {1, p3DateValue(1970, 7, 4), 0}},
       4,
       "Skipping the observed holidays of calendar 'Standard' up to 9999-12-31: more than 3660 rules"},
  };
  for (const Case& c : cases) {
    data.project.projectStart = c.projectStart;
    data.project.endDate = c.endDate;
    data.project.observedHolidayFlag = 0;
    data.holidays = c.holidays;
    LogCapture log;
    const auto project = imported();
    ASSERT_NE(project, nullptr) << c.name;
    const std::size_t rules = project->getActiveActivityManager()->getCalendars().front()->getRules().size();
    if (c.rules > 0) {
      EXPECT_EQ(rules, c.rules) << c.name;
    } else {
      EXPECT_GT(rules, 2000u) << c.name;
      EXPECT_LE(rules, 3660u) << c.name;
    }
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_WARNING, c.warning)) << c.name;
    }
    EXPECT_EQ(log.count(google::GLOG_WARNING, "Skipping"), c.warning != nullptr ? 1 : 0) << c.name;
  }
}

}  // namespace
