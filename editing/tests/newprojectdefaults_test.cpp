/*
 * Checks what a new project holds after being filled from a title, a description, a calendar name
 * and a start date. The helper makes an empty project and fills it, and the tests walk through its
 * storepoint, layout, calendars, accounts, activity and codes. Further tests vary the calendar
 * name, compare the uuids of two projects made alike, and fill a blank storepoint directly to show
 * that it gets the same default contents.
 */
#include "newprojectdefaults.h"

#include "activitymanager.h"
#include "calendar.h"
#include "costaccount.h"
#include "logcapture.h"
#include "native/projectfile.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

using editing::NewProjectChoices;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::Instant;

namespace {

// A Monday, without a time of day, so Instant(kStart) is its midnight.
const boost::gregorian::date kStart(2024, 3, 4);

std::unique_ptr<schedule::ProjectManager> newProject(const NewProjectChoices& choices) {
  auto project = prj_convert::makeEmptyProject();
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not compile in
  // a function that returns one. A failed fill is reported and the project is still handed back.
  EXPECT_TRUE(editing::fillNewProject(*project, choices));
  return project;
}

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<schedule::CostAccount>>& accounts) {
  std::vector<std::string> names;
  for (const auto& account : accounts) names.push_back(account->getName());
  return names;
}

// Every uuid of the schedule's accounts, activities, codes and values.
std::vector<schedule::Uuid> uuidsOf(const ActivityManager& schedule) {
  // Goes one level below the root, which is enough here: the first test checks that the categories
  // have no children of their own.
  std::vector<schedule::Uuid> uuids{schedule.getRootCostAccount()->getUuid()};
  for (const auto& account : schedule.getRootCostAccount()->children) uuids.push_back(account->getUuid());
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) uuids.push_back((*it)->getUuid());
  for (const schedule::ActivityCode& code : schedule.getActivityCodes()) {
    uuids.push_back(code.getUuid());
    for (const schedule::ActivityCode::Value& value : code.getValues()) uuids.push_back(value.uuid);
  }
  return uuids;
}

}  // namespace

TEST(NewProjectDefaults, ANewProjectHoldsOneStorepointLayoutActivityAndTheDefaultTrees) {
  // The time of day the dialog's date may carry does not count.
  const auto project = newProject({"T", "Harbour works", "7 Day", Instant(kStart, boost::posix_time::hours(15))});

  EXPECT_EQ(project->title, "T");
  EXPECT_EQ(project->description, "Harbour works");
  ASSERT_EQ(project->getStorepoints().size(), 1u);
  const schedule::Storepoint& storepoint = *project->getStorepoints().front();
  EXPECT_EQ(storepoint.getName(), "Storepoint 1");
  // The 15 hours passed in are gone: both dates are the midnight that begins the start date.
  EXPECT_EQ(storepoint.dataDate, Instant(kStart));
  EXPECT_EQ(storepoint.proposedDataDate, Instant(kStart));
  ASSERT_EQ(project->getLayouts().size(), 1u);
  const schedule::Layout* layout = project->getActiveLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getName(), "Default Layout");
  EXPECT_EQ(layout->getStorepointUuid(), storepoint.uuid);
  // Although it has just been filled with bars, the layout does not count as changed.
  EXPECT_FALSE(layout->isModified());
  EXPECT_FALSE(layout->getBars().empty());
  std::vector<schedule::ActivityFilter> filters;
  project->getFilters(filters);
  EXPECT_FALSE(filters.empty());

  const ActivityManager& schedule = *storepoint.activityManager;
  EXPECT_EQ(schedule.getProjectStart(), Instant(kStart));
  std::vector<std::string> calendars;
  for (const auto& calendar : schedule.getCalendars()) calendars.push_back(calendar->getName());
  // The order matters beyond display: the first calendar is the one an unknown choice falls back
  // to.
  EXPECT_EQ(calendars, (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
  ASSERT_NE(schedule.getDefaultCalendar(), nullptr);
  EXPECT_EQ(schedule.getDefaultCalendar()->getName(), "7 Day");

  const auto& root = schedule.getRootCostAccount();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Total Project");
  EXPECT_EQ(namesOf(root->children),
            (std::vector<std::string>{"Category 1", "Category 2", "Category 3", "Category 4", "Category 5"}));
  for (const auto& category : root->children) EXPECT_TRUE(category->children.empty());

  // Asserted before the first activity is read, since dereferencing the begin of an empty range is
  // undefined.
  ASSERT_EQ(schedule.getActivityCount(), 1u);
  // The iterator yields a pointer to the activity, hence the two stars.
  const Activity& first = **schedule.activitiesBegin();
  EXPECT_EQ(first.getId(), "10");
  EXPECT_EQ(first.getType(), Activity::Task);
  // The activity belongs to the root account and not to one of the five categories.
  EXPECT_EQ(first.getCostAccount(), root->getUuid());
  EXPECT_EQ(first.getCurrentStart(), Instant(kStart));
  EXPECT_EQ(first.getOriginalDuration(), schedule::BaseSpan(1, schedule::BaseUnit::Days));
  // A day on the calendar of every day: the next midnight.
  EXPECT_EQ(first.getCurrentFinish(), Instant(kStart + boost::gregorian::days(1)));

  std::vector<std::string> codes;
  for (const schedule::ActivityCode& code : schedule.getActivityCodes()) {
    codes.push_back(code.getName());
    std::vector<std::string> values;
    for (const schedule::ActivityCode::Value& value : code.getValues()) values.push_back(value.name);
    EXPECT_EQ(values, (std::vector<std::string>{"Value 1", "Value 2", "Value 3"})) << code.getName();
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"Project", "Phase", "Responsibility", "Area/Location"}));
}

// "8 Day" and the empty name match none of the three calendars, so the default stays "5 Day", the
// first of them. The fill itself still succeeds, as newProject checks.
TEST(NewProjectDefaults, TheChosenCalendarBecomesTheDefaultAndAnUnknownNameKeepsTheFirst) {
  struct Case {
    const char* chosen;
    const char* defaultCalendar;
  };
  const Case cases[] = {{"5 Day", "5 Day"}, {"6 Day", "6 Day"}, {"7 Day", "7 Day"}, {"8 Day", "5 Day"}, {"", "5 Day"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const auto project = newProject({"T", "", c.chosen, Instant(kStart)});
    const ActivityManager& schedule = *project->getStorepoints().front()->activityManager;
    EXPECT_EQ(schedule.getDefaultCalendar()->getName(), c.defaultCalendar);
    // One working day of that calendar long, from the start date on.
    const Activity& first = **schedule.activitiesBegin();
    // A lower bound, so that a calendar whose work begins later than midnight passes as well.
    EXPECT_GE(first.getCurrentStart(), Instant(kStart));
    // The calendar itself measures the working time between start and finish, so one expected
    // value of a day serves for all three calendars.
    EXPECT_EQ(schedule.getDefaultCalendar()->getWorkingSpan(schedule::RealBasePeriod(
                  first.getCurrentStart(), first.getCurrentFinish(), schedule::BaseUnit::Days)),
              schedule::BaseSpan(1, schedule::BaseUnit::Days));
  }
}

// Both projects are made from the same choices, so their uuids differ only if they are made anew
// for each project.
TEST(NewProjectDefaults, TwoNewProjectsShareNoUuid) {
  const auto first = newProject({"T", "", "5 Day", Instant(kStart)});
  const auto second = newProject({"T", "", "5 Day", Instant(kStart)});
  const std::vector<schedule::Uuid> a = uuidsOf(*first->getStorepoints().front()->activityManager);
  const std::vector<schedule::Uuid> b = uuidsOf(*second->getStorepoints().front()->activityManager);
  // Root, five categories, one activity, four codes of three values.
  EXPECT_EQ(a.size(), 1u + 5u + 1u + 4u * 4u);
  std::set<schedule::Uuid> all(a.begin(), a.end());
  all.insert(b.begin(), b.end());
  // The set drops duplicates, so a size of 23 + 23 = 46 shows that no uuid repeats, neither
  // between the projects nor within one.
  EXPECT_EQ(all.size(), a.size() + b.size());
}

// Calls createDefaultCodeDictionary directly on a storepoint and expects the same counts of
// categories, activities and codes as in a new project.
TEST(NewProjectDefaults, ABlankStorepointIsFilledAsANewProjectsIs) {
  auto project = prj_convert::makeEmptyProject();
  schedule::Storepoint* blank = project->createStorepoint("Blank", true);
  ActivityManager& schedule = *blank->activityManager;
  // Set by hand, as no calendar name is passed here to choose it. The blank storepoint must
  // already have calendars for front() to be valid.
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  ASSERT_TRUE(editing::createDefaultCodeDictionary(*blank, schedule::BaseUnit::Days));
  EXPECT_EQ(schedule.getRootCostAccount()->children.size(), 5u);
  EXPECT_EQ(schedule.getActivityCount(), 1u);
  // No start date is passed in, so the activity begins at the project start the storepoint already
  // has.
  EXPECT_EQ((*schedule.activitiesBegin())->getCurrentStart(), schedule.getProjectStart());
  EXPECT_EQ(schedule.getActivityCodes().size(), 4u);

  LogCapture log;
  // With null as its second argument the call gives back null and logs an error that names the
  // account.
  EXPECT_EQ(editing::makeCostAccount("Category 1", nullptr), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Category 1"));
}
