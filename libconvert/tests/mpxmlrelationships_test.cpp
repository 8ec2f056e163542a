/*
 * Checks how the links stored on a successor task become relationships between activities. The
 * tests build two tasks, link them, import the record and read the predecessors of activity 2,
 * whose ID is the task's ID. They cover the type and lag of a link, a type the activities cannot
 * take, links with no activity at the other end, and the progress reported.
 */
#include "msproject/mpxmlrelationships.h"

#include "mpxmlimportfixture.h"

#include "logcapture.h"
#include "relationship.h"

#include <gtest/gtest.h>

using namespace prj_convert;
using namespace prj_convert::testing;

namespace {

void addTwoTasks(MsRecord& record) {
  record.addCalendar(1, "Standard");
  record.addTask(1, "Design", workDays(3));
  record.addTask(2, "Build", workDays(5));
}

// The one predecessor relationship of activity `id`.
schedule::Relationship onlyPredecessor(const MsImported& imported, const std::string& id) {
  // A failed EXPECT does not end the function, so the empty case needs its own return: front() on
  // an empty list is undefined.
  const auto& predecessors = imported.activity(id).getPredecessors();
  EXPECT_EQ(predecessors.size(), 1u);
  return predecessors.empty() ? schedule::Relationship() : predecessors.front();
}

}  // namespace

TEST(MpxmlRelationships, LinksBecomeRelationshipsOfTheSameTypeWithLagsInDays) {
  struct Case {
    const char* name;
    MsProjectSource source;
    std::int32_t type;
    mpp::MpxDuration lag;
    std::int32_t expectedType;
    std::int32_t expectedLag;
  };
  // Lags count in whole 8-hour days, cut toward zero: 44 hours are 5.5 days and give 5. A lead of
  // 16 hours comes as -57600 seconds in one form and as 57600 with the negative flag in the other;
  // both give -2.
  const Case cases[] = {
      {"finish to start, 44 hours", MsProjectSource::Mpx, mpp::kMpxFinishToStart, hoursSpan(44),
       schedule::Relationship::FS, 5},
      {"finish to finish", MsProjectSource::Mpx, mpp::kMpxFinishToFinish, {}, schedule::Relationship::FF, 0},
      {"start to start", MsProjectSource::Mpx, mpp::kMpxStartToStart, {}, schedule::Relationship::SS, 0},
      {"start to finish", MsProjectSource::Mpx, mpp::kMpxStartToFinish, {}, schedule::Relationship::SF, 0},
      {"MPX lead of 16 hours",
       MsProjectSource::Mpx,
       mpp::kMpxFinishToStart,
       {false, -57600, false},
       schedule::Relationship::FS,
       -2},
      {"Project XML lead of 16 hours",
       MsProjectSource::ProjectXml,
       mpp::kMpxFinishToStart,
       {false, 57600, true},
       schedule::Relationship::FS,
       -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record(c.source);
    addTwoTasks(record);
    record.link(1, 2, c.type, c.lag);
    const MsImported imported = importRecord(record);
    const schedule::Relationship relationship = onlyPredecessor(imported, "2");
    // This compares addresses, so the imported project must stay alive in a variable while the
    // relationship is used.
    EXPECT_EQ(relationship.getPredecessor(), &imported.activity("1"));
    EXPECT_EQ(relationship.getType(), c.expectedType);
    EXPECT_EQ(relationship.getLag(), days(c.expectedLag));
  }
}

// Only the successor's end of the link changes: start-to-start becomes start-to-finish, and the
// predecessor's start still drives it.
TEST(MpxmlRelationships, ATypeTheActivitiesDoNotAllowTakesTheNearestAllowedOne) {
  MsRecord record;
  addTwoTasks(record);
  record.task(2).duration = {};  // a Finish Milestone, which no start-to-start may reach
  record.link(1, 2, mpp::kMpxStartToStart);
  EXPECT_EQ(onlyPredecessor(importRecord(record), "2").getType(), schedule::Relationship::SF);
}

TEST(MpxmlRelationships, UnresolvableLinksAreSkippedWithAWarning) {
  struct Case {
    const char* name;
    MsProjectSource source;
    std::int32_t predecessorUid;
    const char* warning;
  };
  // Task 99 does not exist at all; task 3 is in the record but, as a Project XML summary, has no
  // activity ID to link to. The two failures log different warnings.
  const Case cases[] = {
      {"predecessor not in the file", MsProjectSource::Mpx, 99, "Could not find mpp predecessor '99'"},
      {"predecessor is a Project XML summary", MsProjectSource::ProjectXml, 3,
       "Could not find orvanto predecessor id for '3'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record(c.source);
    addTwoTasks(record);
    mpp::MpxTask& summary = record.addTask(3, "Phase");
    summary.summary = true;
    summary.outlineNumber = "1";
    summary.outlineLevel = 1;
    // The bad link comes first, so the good one after it shows that skipping a link does not end
    // the task's list.
    record.link(c.predecessorUid, 2);
    record.link(1, 2);
    LogCapture log;
    const MsImported imported = importRecord(record);
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, c.warning));
    EXPECT_EQ(onlyPredecessor(imported, "2").getPredecessor(), &imported.activity("1"));
  }
}

TEST(MpxmlRelationships, EachTaskReportsItsRelationshipsOnce) {
  MsRecord record;
  addTwoTasks(record);
  record.link(1, 2);
  const MsImported imported = importRecord(record);
  // One link but two reports: task 1, which has no predecessors, reports its step as well.
  EXPECT_EQ(std::count_if(imported.reports.begin(), imported.reports.end(),
                          [](const MsProgressReport& r) { return r.text == "Tasks Relationships"; }),
            2);
}
