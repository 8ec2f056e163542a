/*
 * Tests the values offered when a project's data date is moved forward: the proposed day, the
 * position of a gauge between start and finish, the date a number of units later, and the name of
 * a new storepoint. Most of the functions take their input as arguments, so the tests are tables
 * of named cases run in a loop. Only the first test replaces the program clock, and only the
 * storepoint tests need a project, which projectWithStorepoints builds from a list of names. Unset
 * and infinite instants run through the tables as input that must be handled without a date to
 * count from.
 */
#include "datadateupdate.h"

#include "clock.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <optional>
#include <string>
#include <vector>

using schedule::BaseUnit;
using schedule::Instant;
using scheduletest::at;

namespace {

// Default-constructed, which the cases use for a data date, start or picked day that is not there.
const Instant kUnset;
// Not a real day either, but it compares later than all of them, so choosing the later of two
// dates is not enough to keep it out.
const Instant kForever(boost::posix_time::pos_infin);

}  // namespace

TEST(DataDateUpdate, TodayIsTheProgramClocksDayAtMidnight) {
  // Has to be a named object: a temporary would be gone before startOfToday is called.
  const base::ClockOverride clock([] { return at(2024, 3, 5, 17, 45); });
  EXPECT_EQ(editing::startOfToday(), at(2024, 3, 5));
}

TEST(DataDateUpdate, BeginUpdateOffersTheLaterOfTodayAndTheDataDate) {
  struct Case {
    const char* name;
    Instant dataDate;
    Instant today;
    Instant offered;
  };
  // The later of the two is cut to midnight, so a data date of 10 March 08:00 is offered as 10
  // March. An unset or infinite data date gives way to today.
  const Case cases[] = {
      {"data date ahead of today", at(2024, 3, 10), at(2024, 3, 5), at(2024, 3, 10)},
      {"today past the data date", at(2024, 3, 10), at(2024, 3, 20), at(2024, 3, 20)},
      {"the same day", at(2024, 3, 10), at(2024, 3, 10), at(2024, 3, 10)},
      {"a data date with a time of day offers its day", at(2024, 3, 10, 8), at(2024, 3, 5), at(2024, 3, 10)},
      {"no data date", kUnset, at(2024, 3, 5), at(2024, 3, 5)},
      {"an infinite data date", kForever, at(2024, 3, 5), at(2024, 3, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::proposeDataDate(c.dataDate, c.today), c.offered);
  }
}

TEST(DataDateUpdate, TheGaugeShowsHowFarThePickedDayLiesFromTheStartToTheFinish) {
  using editing::GaugeState;
  struct Case {
    const char* name;
    Instant start;
    Instant finish;
    Instant picked;
    GaugeState gauge;
  };
  // A disabled gauge must also stand at 0, since the loop checks the value in these cases too.
  const GaugeState disabled{false, 0};
  // The value is the elapsed share of the span in thousandths, rounded down. From 1 to 4 January,
  // the 2nd is one day of three, 333.3, and gives 333. A day beyond the finish stays at 1000,
  // whereas one before the start disables the gauge, as does a span that is empty or reversed.
  const Case cases[] = {
      {"at the start", at(2024, 1, 1), at(2024, 1, 11), at(2024, 1, 1), {true, 0}},
      {"half way", at(2024, 1, 1), at(2024, 1, 11), at(2024, 1, 6), {true, 500}},
      {"a third of the way, rounded down", at(2024, 1, 1), at(2024, 1, 4), at(2024, 1, 2), {true, 333}},
      {"at the finish", at(2024, 1, 1), at(2024, 1, 11), at(2024, 1, 11), {true, 1000}},
      {"beyond the finish", at(2024, 1, 1), at(2024, 1, 11), at(2025, 6, 1), {true, 1000}},
      {"before the start", at(2024, 1, 1), at(2024, 1, 11), at(2023, 12, 31), disabled},
      {"a finish before the start", at(2024, 1, 11), at(2024, 1, 1), at(2024, 1, 6), disabled},
      {"a finish on the start", at(2024, 1, 1), at(2024, 1, 1), at(2024, 1, 1), disabled},
      {"no picked day", at(2024, 1, 1), at(2024, 1, 11), kUnset, disabled},
      {"no start", kUnset, at(2024, 1, 11), at(2024, 1, 6), disabled},
      {"an infinite finish", at(2024, 1, 1), kForever, at(2024, 1, 6), disabled},
      // More seconds than 32 bits hold, and a thousand times them.
      {"the whole calendar, half way", at(1400, 1, 1), at(9999, 12, 31), at(5700, 1, 1), {true, 500}},
      {"the whole calendar, at the finish", at(1400, 1, 1), at(9999, 12, 31), at(9999, 12, 31), {true, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GaugeState gauge = editing::gaugeState(c.start, c.finish, c.picked);
    EXPECT_EQ(gauge.enabled, c.gauge.enabled);
    EXPECT_EQ(gauge.value, c.gauge.value);
  }
}

TEST(DataDateUpdate, TheDateAfterTheDataDateCountsCalendarTimeAndKeepsTheTimeOfDay) {
  struct Case {
    const char* name;
    Instant dataDate;
    std::int32_t count;
    BaseUnit unit;
    std::optional<Instant> date;
  };
  // Months go by the calendar and month ends stick: 31 January gives 29 February, and 30 April
  // gives 31 May, not 30 May. Weeks are plain days, so two weeks from the 15th is the 29th. A
  // result past the year 9999 gives no date, as with 60 weeks, or 420 days, from 1 January 9999;
  // so does a data date that is unset or infinite.
  const Case cases[] = {
      {"a month from the end of January ends February", at(2024, 1, 31), 1, BaseUnit::Months, at(2024, 2, 29)},
      {"a month end stays a month end", at(2024, 4, 30), 1, BaseUnit::Months, at(2024, 5, 31)},
      {"a day inside the month keeps its number", at(2024, 1, 15), 1, BaseUnit::Months, at(2024, 2, 15)},
      {"weeks are seven days", at(2024, 1, 15), 2, BaseUnit::Weeks, at(2024, 1, 29)},
      {"a year from a leap day", at(2024, 2, 29), 1, BaseUnit::Years, at(2025, 2, 28)},
      {"days keep the time of day", at(2024, 1, 15, 8), 3, BaseUnit::Days, at(2024, 1, 18, 8)},
      {"months keep the time of day", at(2024, 1, 31, 8), 1, BaseUnit::Months, at(2024, 2, 29, 8)},
      {"the largest count of days", at(2024, 1, 1), 65536, BaseUnit::Days, at(2203, 6, 8)},
      {"past the year 9999", at(2024, 1, 1), 65536, BaseUnit::Years, std::nullopt},
      {"weeks past the year 9999", at(9999, 1, 1), 60, BaseUnit::Weeks, std::nullopt},
      {"no data date", kUnset, 1, BaseUnit::Days, std::nullopt},
      {"no data date, months", kUnset, 1, BaseUnit::Months, std::nullopt},
      {"an infinite data date", kForever, 1, BaseUnit::Weeks, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::updateDate(c.dataDate, c.count, c.unit), c.date);
  }
}

TEST(DataDateUpdate, TheUnitsAreOfferedFromDaysToYearsStartingOnWeeks) {
  EXPECT_EQ(editing::kUpdateUnits,
            (std::array<BaseUnit, 4>{BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years}));
  // The constant is a position in the array, so reordering the units without adjusting it changes
  // which one comes first.
  EXPECT_EQ(editing::kUpdateUnits[editing::kFirstUpdateUnit], BaseUnit::Weeks);
}

namespace {

// The file tests' project whose storepoints are named `names`, made one after
// the other: the last is the newest.
std::unique_ptr<schedule::ProjectManager> projectWithStorepoints(const std::vector<std::string>& names) {
  // Needs at least one name, as the first goes to the storepoint that the small project already
  // has; only the others are created.
  auto project = projectfiletest::smallProject();
  project->getStorepoints().front()->name = names.front();
  project->getStorepoints().front()->creationTime = at(2024, 1, 1);
  for (std::size_t made = 1; made < names.size(); ++made) {
    schedule::Storepoint* storepoint = project->createStorepoint(names[made], false);
    // Sets the times by hand, an hour apart, so that the order of the names does not depend on how
    // fast the test runs: the third name gets 02:00.
    storepoint->creationTime = at(2024, 1, 1) + boost::posix_time::hours(static_cast<long>(made));
  }
  return project;
}

}  // namespace

TEST(DataDateUpdate, TheProposedStorepointNameCountsOnFromTheNewestWithOneBlank) {
  struct Case {
    const char* name;
    std::vector<std::string> storepoints;
    std::string proposed;
  };
  // A number at the end of the newest name is raised by one, then raised further while the result
  // is taken: from "Update 3" with "Update 4" in use comes "Update 5". The twenty nines exceed
  // what 64 bits hold, so that name is kept whole and gets its own counter.
  const Case cases[] = {
      {"a name without a number counts from 1", {"Current"}, "Current 1"},
      {"a numbered name counts on", {"Update 3"}, "Update 4"},
      {"the base loses its blanks", {"  Update   3"}, "Update 4"},
      {"a name in use is skipped", {"Update 4", "Update 3"}, "Update 5"},
      {"only the newest counts", {"Update 7", "Baseline"}, "Baseline 1"},
      {"a counter taken by an older storepoint is skipped", {"Baseline 1", "Baseline"}, "Baseline 2"},
      {"a number alone", {"2024"}, "2025"},
      {"a number too long to count on is part of the base", {"Run 99999999999999999999"}, "Run 99999999999999999999 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto project = projectWithStorepoints(c.storepoints);
    // Checks the helper first; if another storepoint were the newest, the proposal below would be
    // judged against the wrong name.
    ASSERT_EQ(project->getNewestStorepoint()->name, c.storepoints.back());
    EXPECT_EQ(editing::proposeStorepointName(*project), c.proposed);
  }
}

TEST(DataDateUpdate, ANewStorepointNeedsANameNoStorepointHas) {
  using editing::StorepointNameCheck;
  const auto project = projectWithStorepoints({"Current", "Update 1"});
  // Names are compared exactly: "current" and "Update 1 " with its trailing blank are both usable
  // next to "Current" and "Update 1". A name made up only of blanks or tabs counts as empty.
  const std::pair<std::string, StorepointNameCheck> cases[] = {
      {"Update 2", StorepointNameCheck::Usable},  {"", StorepointNameCheck::Empty},
      {" \t ", StorepointNameCheck::Empty},       {"Update 1", StorepointNameCheck::InUse},
      {"Current", StorepointNameCheck::InUse},    {"current", StorepointNameCheck::Usable},
      {"Update 1 ", StorepointNameCheck::Usable},
  };
  for (const auto& [name, check] : cases) {
    SCOPED_TRACE("'" + name + "'");
    EXPECT_EQ(editing::checkStorepointName(*project, name), check);
  }
}
