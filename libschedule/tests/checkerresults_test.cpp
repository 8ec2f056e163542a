/*
 * Covers how check statuses turn into names and back, and what a results object holds before a
 * run. Reading is forgiving, naming is strict.
 */
#include "cpmchecker.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

TEST(CheckStatus, NamesRoundTripAndUnknownTextsFail) {
  for (CheckStatus status : {CheckStatus::Failed, CheckStatus::Passed, CheckStatus::Explained}) {
    EXPECT_EQ(checkStatusFromName(checkStatusName(status)), status);
  }
  EXPECT_EQ(checkStatusName(CheckStatus::Explained), "Explained");
  EXPECT_EQ(checkStatusFromName("Passed"), CheckStatus::Passed);
  // Matching is case-sensitive, and a text that is not recognised becomes Failed, so a misspelt
  // status cannot count as a pass.
  EXPECT_EQ(checkStatusFromName("passed"), CheckStatus::Failed);
  EXPECT_EQ(checkStatusFromName(""), CheckStatus::Failed);
}

TEST(CheckStatus, NameOfAnImpossibleValueIsLoggedAndThrown) {
  LogCapture log;
  // The cast forges a value outside the three statuses; the error is logged as well as thrown.
  EXPECT_THROW(checkStatusName(static_cast<CheckStatus>(3)), std::runtime_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid check status: 3"));
}

TEST(CheckerResults, NewResultsHoldNoRun) {
  const CheckerResults results;
  // An unset date goes with the absence of a run.
  EXPECT_TRUE(results.date.is_not_a_date_time());
  EXPECT_FALSE(results.checkerPassed);
  EXPECT_EQ(results.settings, CheckerSettings());
  for (CheckStatus status :
       {results.openStarts, results.openFinishes, results.excessDuration, results.excessLag, results.excessTotalFloat,
        results.excessFreeFloat, results.constraints, results.percentCritical}) {
    EXPECT_EQ(status, CheckStatus::Failed);
  }
}

}  // namespace
