#include "columntestproject.h"

#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

using namespace schedule;

using scheduletest::at;

// The column tests read their expectations off this project: if the scheduler
// ever places it differently, this says so before the column tests do.
TEST(ColumnTestProject, IsScheduledAsItsTableSays) {
  LogCapture log;
  columntest::ColumnTestProject p;
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
  EXPECT_TRUE(p.start->isComplete());
  EXPECT_TRUE(p.design->isComplete());
  EXPECT_TRUE(p.build->isStarted());
  EXPECT_FALSE(p.build->isFinished());
  EXPECT_TRUE(p.test->isNotStarted());
  EXPECT_EQ(p.build->getRemainingDuration().count, 6);
  // Build's remaining six days run from the data date: Wed 10th to Wed 17th.
  EXPECT_EQ(p.build->getCurrentFinish(), at(2024, 1, 18));
  EXPECT_EQ(p.test->getEarlyStart(), at(2024, 1, 18));
  EXPECT_EQ(p.test->getEarlyFinish(), at(2024, 1, 24));
  EXPECT_EQ(p.handover->getEarlyStart(), at(2024, 1, 24));
  EXPECT_EQ(p.manual->getTotalFloat().count, 7);
}
