/*
 * Checks the round trip between a project and the form that shows and edits its general data.
 * loadProjectInfo fills a form from the project, its active storepoint and a given today;
 * applyProjectInfo compares the edited form with the one first loaded to decide which dates to
 * write back. The caller therefore has to keep the loaded form unchanged beside the edited copy.
 * Each test builds a fresh project, so nothing carries over between tests or table rows.
 */
#include "projectinfoform.h"

#include "activity.h"
#include "activitymanager.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <memory>

using schedule::Instant;
using scheduletest::at;

namespace {

// Later than the dates set in quayWall, so when a loaded form shows this day it comes from the
// fallback for a missing date.
const Instant kToday = at(2024, 5, 20);

// Titled "Quay wall", starting 4 March 2024, dated 11 March, proposed 18
// March, ID increment 5, compressed.
std::unique_ptr<schedule::ProjectManager> quayWall() {
  auto project = projectfiletest::smallProject("Quay wall");
  project->description = "North berth";
  project->compressFile = true;
  schedule::Storepoint& storepoint = *project->getActiveStorepoint();
  storepoint.activityManager->setProjectStart(at(2024, 3, 4));
  storepoint.setDataDate(at(2024, 3, 11));
  storepoint.setProposedDataDate(at(2024, 3, 18));
  storepoint.idIncrement = 5;
  return project;
}

// The project must have an active storepoint, because the pointer is dereferenced here.
schedule::Storepoint& active(schedule::ProjectManager& project) { return *project.getActiveStorepoint(); }

}  // namespace

TEST(ProjectInfoForm, TheFormShowsTheProjectAndTodayForADateItLacks) {
  auto project = quayWall();
  editing::ProjectInfoForm expected{"Quay wall", "North berth", at(2024, 3, 4), at(2024, 3, 11), 5, true, false, false};
  EXPECT_EQ(editing::loadProjectInfo(*project, kToday), expected);

  // A default Instant counts as no data date: the form shows today in its place and raises
  // dataDateUnset, so the fallback can be told from a real 20 May.
  active(*project).dataDate = Instant();
  // Zero lies below the range the form shows and is raised to 1.
  active(*project).idIncrement = 0;
  expected.dataDate = kToday;
  expected.dataDateUnset = true;
  expected.idIncrement = 1;
  EXPECT_EQ(editing::loadProjectInfo(*project, kToday), expected);

  // A start of negative infinity is treated as missing as well. The data date is still unset from
  // the step above, so both flags are expected now.
  active(*project).activityManager->setProjectStart(Instant(boost::posix_time::neg_infin));
  // The upper bound of the shown increment is 100000, so 250000 is cut down to it.
  active(*project).idIncrement = 250000;
  expected.projectStart = kToday;
  expected.projectStartUnset = true;
  expected.idIncrement = 100000;
  EXPECT_EQ(editing::loadProjectInfo(*project, kToday), expected);
}

TEST(ProjectInfoForm, TheFinishShownIsTheLastInstantInsideTheProject) {
  auto project = quayWall();
  // Without activities the project ends where it starts.
  EXPECT_EQ(editing::projectFinishShown(*project), scheduletest::lastInstantBefore(at(2024, 3, 4)));

  schedule::Activity task("A10", schedule::BaseUnit::Days);
  // The period's end is exclusive: it stops at the start of 1 June, so the finish shown is one
  // microsecond earlier, 31 May 23:59:59.999999.
  task.setCurrentPeriod(schedule::Period(at(2024, 5, 27), at(2024, 6, 1)));
  ASSERT_NE(active(*project).activityManager->addActivity(task), nullptr);
  EXPECT_EQ(editing::projectFinishShown(*project),
            Instant(boost::gregorian::date(2024, 5, 31), boost::posix_time::time_duration(23, 59, 59, 999999)));
}

TEST(ProjectInfoForm, OkWritesTheTextsAlwaysAndADateOnlyWhenItsDayChanged) {
  struct Case {
    const char* name;
    std::function<void(schedule::ProjectManager&)> before;  // the project as it opens
    std::function<void(editing::ProjectInfoForm&)> edit;
    editing::ProjectInfoChange change;
    Instant start;
    Instant dataDate;
    Instant proposedDataDate;
  };
  const auto asItIs = [](schedule::ProjectManager&) {};
  const auto noDataDate = [](schedule::ProjectManager& p) {
    active(p).dataDate = Instant();
    active(p).proposedDataDate = Instant();
  };
  const auto untouched = [](editing::ProjectInfoForm&) {};
  const Case cases[] = {
      {"untouched", asItIs, untouched, {false, false}, at(2024, 3, 4), at(2024, 3, 11), at(2024, 3, 18)},
      {"a new data date moves the proposed data date with it",
       asItIs,
       [](editing::ProjectInfoForm& f) { f.dataDate = at(2024, 3, 25); },
       {false, true},
       at(2024, 3, 4),
       at(2024, 3, 25),
       at(2024, 3, 25)},
      {"a new start",
       asItIs,
       [](editing::ProjectInfoForm& f) { f.projectStart = at(2024, 2, 26); },
       {true, false},
       at(2024, 2, 26),
       at(2024, 3, 11),
       at(2024, 3, 18)},
      {"a start after the data date is taken as it is",
       asItIs,
       [](editing::ProjectInfoForm& f) {
         // The start lands a month after the data date. Neither is adjusted to fit the other, and
         // the proposed data date still follows the data date to 1 March.
         f.projectStart = at(2024, 4, 1);
         f.dataDate = at(2024, 3, 1);
       },
       {true, true},
       at(2024, 4, 1),
       at(2024, 3, 1),
       at(2024, 3, 1)},
      {"an unset data date left as today stays unset", noDataDate, untouched, {false, false}, at(2024, 3, 4), {}, {}},
      {"an unset data date given a day",
       noDataDate,
       [](editing::ProjectInfoForm& f) { f.dataDate = at(2024, 3, 11); },
       {false, true},
       at(2024, 3, 4),
       at(2024, 3, 11),
       at(2024, 3, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto project = quayWall();
    c.before(*project);
    // The baseline for the comparison. With no data date it holds 20 May, and an edited form still
    // holding 20 May counts as untouched, so today is not written into the project.
    const editing::ProjectInfoForm loaded = editing::loadProjectInfo(*project, kToday);
    editing::ProjectInfoForm edited = loaded;
    edited.title = "Quay wall, phase 2";
    edited.description = "";
    edited.idIncrement = 20;
    edited.compressFile = false;
    c.edit(edited);

    // The returned change covers the dates alone: the untouched row expects {false, false}
    // although title, description, increment and compression all differ.
    const editing::ProjectInfoChange change = editing::applyProjectInfo(*project, loaded, edited);
    EXPECT_EQ(change, c.change);
    EXPECT_EQ(change.datesChanged(), c.change.startChanged || c.change.dataDateChanged);
    EXPECT_EQ(project->title, "Quay wall, phase 2");
    EXPECT_EQ(project->description, "");
    EXPECT_EQ(active(*project).idIncrement, 20);
    EXPECT_FALSE(project->compressFile);
    EXPECT_EQ(active(*project).activityManager->getProjectStart(), c.start);
    EXPECT_EQ(active(*project).dataDate.is_special(), c.dataDate.is_special());
    // For a row without a data date the check ends at its being special; the proposed data date is
    // compared only when there is a real day.
    if (!c.dataDate.is_special()) {
      EXPECT_EQ(active(*project).dataDate, c.dataDate);
      EXPECT_EQ(active(*project).proposedDataDate, c.proposedDataDate);
    }
  }
}
