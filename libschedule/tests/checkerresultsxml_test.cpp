/*
 * Checks how the limits of the schedule checker and the results of its last run are written to XML
 * and read back. The writers add their elements under the parent they are given, and the readers
 * likewise take the parent and look for the element inside it. Most tests wrap a fragment in a
 * project element, call one of these functions and compare text, values or log messages. A limit
 * that is present but malformed ends the load, whereas missing limits, dates and statuses are
 * replaced by fallbacks.
 */
#include "checker/checkerresultsxml.h"

#include "checker/cpmchecker.h"
#include "failures.h"
#include "projectmanager.h"

#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using namespace schedule;

using scheduletest::at;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

// Nine different values, none of them shared, so two attributes swapped in the writer or reader
// cannot cancel out unnoticed.
CheckerSettings distinctSettings() {
  CheckerSettings settings;
  settings.openStarts = 1;
  settings.openFinishes = 2;
  settings.excessDuration = 3;
  settings.excessLag = 4;
  settings.excessFreeFloat = 5;
  settings.excessTotalFloat = 6;
  settings.constraints = 7;
  settings.minimumPercentCritical = 8;
  settings.maximumPercentCritical = 9;
  return settings;
}

// Mixes the three statuses, with excess total float as the only Failed one. The passed flag keeps
// its initial false, which agrees with what a reader works out from that one failure.
CheckerResults someResults() {
  CheckerResults results;
  results.date = at(2024, 5, 6, 7, 8, 9);
  results.openStarts = CheckStatus::Passed;
  results.openFinishes = CheckStatus::Explained;
  results.excessDuration = CheckStatus::Passed;
  results.excessLag = CheckStatus::Explained;
  results.excessFreeFloat = CheckStatus::Passed;
  results.excessTotalFloat = CheckStatus::Failed;
  results.constraints = CheckStatus::Passed;
  results.percentCritical = CheckStatus::Explained;
  results.settings = distinctSettings();
  return results;
}

// The text form of distinctSettings in the order the writer uses, with free float before total
// float. It has to change together with that function.
const char* const kDistinctParameters =
    R"(open_starts="1" open_finishes="2" excess_duration="3" excess_lag="4" excess_free_float="5" )"
    R"(excess_total_float="6" constraints="7" minimum_percent_critical="8" maximum_percent_critical="9")";

}  // namespace

TEST(CheckerXml, WritesLimitsAndRunInTheirAttributeOrder) {
  WrappedXml document("project");
  CheckerResults results = someResults();
  // The date is stored in whole seconds, so this half second must be missing from the text below.
  results.date += boost::posix_time::milliseconds(500);
  ASSERT_TRUE(writeCpmChecker(document.root(), distinctSettings(), results));
  // The limits appear twice: directly under cpm_checker for the project, and inside results for
  // the run. They are equal here, but they are separate records.
  EXPECT_EQ(compactXml(document.root()),
            std::string("<project><cpm_checker><parameters ") + kDistinctParameters +
                R"(/><results date="20240506T070809" open_starts="Passed" open_finishes="Explained" )"
                R"(excess_duration="Passed" excess_lag="Explained" excess_free_float="Passed" )"
                R"(excess_total_float="Failed" constraints="Passed" percent_critical="Explained">)"
                R"(<parameters )" +
                kDistinctParameters + "/></results></cpm_checker></project>");
}

TEST(CheckerXml, AProjectWithoutAStoredRunWritesOnlyItsLimits) {
  ProjectManager project;
  project.setCheckerSettings(distinctSettings());
  WrappedXml document("project");
  ASSERT_TRUE(writeCpmChecker(document.root(), project));
  EXPECT_EQ(compactXml(document.root()),
            std::string("<project><cpm_checker><parameters ") + kDistinctParameters + "/></cpm_checker></project>");

  LogCapture log;
  // Results without a run are refused and logged when written directly, while the project-level
  // writer above leaves them out and still succeeds.
  EXPECT_FALSE(writeCheckerResults(document.root(), CheckerResults()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot write CPM checker results that hold no run"));
  // A null parent makes the writers return false instead of crashing.
  EXPECT_FALSE(writeCheckerSettings(nullptr, CheckerSettings()));
  EXPECT_FALSE(writeCpmChecker(nullptr, project));
}

TEST(CheckerXml, SavingAndLoadingKeepsLimitsRunDateStatusesAndTheRunsLimits) {
  ProjectManager saved;
  saved.setCheckerSettings(distinctSettings());
  CheckerResults results = someResults();
  // Gives the run other limits than the project has, for example an excess lag of 12 against 4, so
  // a reader that mixed up the two parameter elements would be caught.
  results.settings = CheckerSettings();
  results.settings.excessLag = 12;
  saved.setCheckerResults(results);
  WrappedXml document("project");
  ASSERT_TRUE(writeCpmChecker(document.root(), saved));

  ProjectManager loaded;
  // The second argument is the file version. It matters for the run date, as the cases with 52 and
  // 53 below show.
  EXPECT_TRUE(readCpmChecker(document.root(), 60, loaded));
  EXPECT_EQ(loaded.getCheckerSettings(), distinctSettings());
  ASSERT_TRUE(loaded.hasCheckerResults());
  EXPECT_EQ(loaded.getCheckerResults(), results);  // excess total float Failed: not passed
}

// The flag may be missing from the file. It is then worked out from the eight statuses, where
// Explained counts as good as Passed. If the attribute is there, it decides alone, even against
// the statuses.
TEST(CheckerXml, WhetherTheRunPassedIsRecomputedUnlessTheFileSaysSo) {
  struct Case {
    const char* name;
    const char* statuses;
    const char* checkerPassed;  // null: no attribute
    bool expected;
  };
  const std::string allPassed =
      R"(open_starts="Passed" open_finishes="Explained" excess_duration="Passed" excess_lag="Passed" )"
      R"(excess_free_float="Passed" excess_total_float="Passed" constraints="Passed" percent_critical="Passed")";
  const std::string oneFailed =
      R"(open_starts="Passed" open_finishes="Passed" excess_duration="Passed" excess_lag="Passed" )"
      R"(excess_free_float="Passed" excess_total_float="Passed" constraints="Passed" percent_critical="Failed")";
  // The cases keep raw pointers into the two strings above, which therefore have to outlive the
  // table.
  const Case cases[] = {
      {"all passed or explained", allPassed.c_str(), nullptr, true},
      {"one failed", oneFailed.c_str(), nullptr, false},
      {"the file's true wins", oneFailed.c_str(), "true", true},
      {"only exactly true is true", allPassed.c_str(), "True", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null pointer leaves the attribute out altogether, which is a different case from an
    // attribute with another text: "True" gives false although all the statuses are good.
    const std::string passed = c.checkerPassed ? std::string(" checkerPassed=\"") + c.checkerPassed + "\"" : "";
    WrappedXml document("project", std::string("<cpm_checker><results date=\"20240506T070809\" ") + c.statuses +
                                       passed + "/></cpm_checker>");
    const std::optional<CheckerResults> results =
        readCheckerResults(document.root()->FirstChildElement("cpm_checker"), 60);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->checkerPassed, c.expected);
  }
}

TEST(CheckerXml, OlderNamesReadLikeTheCurrentOnes) {
  const std::string current =
      std::string("<cpm_checker><parameters ") + kDistinctParameters +
      R"(/><results date="20240506T070809" open_starts="Passed" open_finishes="Explained" )"
      R"(excess_duration="Passed" excess_lag="Explained" excess_free_float="Passed" )"
      R"(excess_total_float="Failed" constraints="Passed" percent_critical="Explained"><parameters )" +
      kDistinctParameters + "/></results></cpm_checker>";
  // The same nine values under the older attribute names; constraints is the one name that did not
  // change.
  const std::string olderParameters =
      R"(openstart="1" openfin="2" excessdur="3" excesslag="4" excessfloat="5" excesstotalfloat="6" )"
      R"(constraints="7" perclow="8" perchigh="9")";
  // Older files kept the elements right under the root.
  const std::string older =
      "<cpmparams " + olderParameters +
      R"(/><cpmresults dateran="20240506T070809" openstart="Passed" openfinish="Explained" duration="Passed" )"
      R"(lag="Explained" freefloat="Passed" totalfloat="Failed" constraints="Passed" percentcritical="Explained">)"
      "<cpmparams " +
      olderParameters + "/></cpmresults>";

  // Both texts have to produce equal settings and equal results. The comparison with someResults
  // also covers the run's nested limits and the passed flag.
  for (const std::string* inner : {&current, &older}) {
    SCOPED_TRACE(*inner);
    WrappedXml document("project", *inner);
    ProjectManager project;
    EXPECT_TRUE(readCpmChecker(document.root(), 60, project));
    EXPECT_EQ(project.getCheckerSettings(), distinctSettings());
    EXPECT_EQ(project.getCheckerResults(), someResults());
  }
}

// The older name for open finishes differs between the elements: openfin among the limits,
// openfinish among the results. Here the limit's name sits on the results, so the status counts as
// missing, becomes Failed and is logged as a warning.
TEST(CheckerXml, ResultsDoNotKnowTheParametersOlderOpenFinishName) {
  WrappedXml document("project", R"(<cpm_checker><results date="20240506T070809" openfin="Passed"/></cpm_checker>)");
  LogCapture log;
  const std::optional<CheckerResults> results =
      readCheckerResults(document.root()->FirstChildElement("cpm_checker"), 60);
  ASSERT_TRUE(results);
  EXPECT_EQ(results->openFinishes, CheckStatus::Failed);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "CPM checker results lack \"open_finishes\""));
  // There is no nested parameters element, so the run falls back to the default limits.
  EXPECT_EQ(results->settings, CheckerSettings());
}

TEST(CheckerXml, OnlyLimitsLeaveTheProjectWithoutResults) {
  WrappedXml document("project", R"(<cpm_checker><parameters open_starts="4"/></cpm_checker>)");
  ProjectManager project;
  LogCapture log;
  // The return value tells whether a run was read. It is false here although the limits have been
  // taken over, as the next check shows.
  EXPECT_FALSE(readCpmChecker(document.root(), 60, project));
  EXPECT_EQ(project.getCheckerSettings().openStarts, 4);
  // A missing limit takes its default, and the warning names the value used.
  EXPECT_EQ(project.getCheckerSettings().excessLag, CheckerSettings().excessLag);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "CPM checker parameters lack \"excess_lag\"; keeping the default 30"));
  EXPECT_FALSE(project.hasCheckerResults());
  EXPECT_EQ(project.getCheckerResults(), CheckerResults());
}

// The project starts with limits of its own, so the test can tell "left alone" from "reset to
// defaults".
TEST(CheckerXml, NothingToReadChangesNothing) {
  WrappedXml document("project", "<graphs/>");
  ProjectManager project;
  project.setCheckerSettings(distinctSettings());
  EXPECT_FALSE(readCpmChecker(document.root(), 60, project));
  EXPECT_EQ(project.getCheckerSettings(), distinctSettings());
  EXPECT_FALSE(project.hasCheckerResults());
  EXPECT_FALSE(readCpmChecker(nullptr, 60, project));
}

// The accepted range is that of a signed 32-bit integer. The minimum -2147483648 is read, while
// 2147483648, one above the maximum, is refused. 4294967295 is refused too, where a parser that
// wrapped around would have returned -1. Spaces, a second sign, fractions and trailing letters are
// errors as well.
TEST(CheckerXml, LimitsAreSignedWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;  // empty: the load ends
  };
  const Case cases[] = {
      {"12", 12},
      {"+7", 7},
      {"-3", -3},
      {"007", 7},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"12a", {}},
      {"", {}},
      {"1.5", {}},
      {" 3", {}},
      {"+-3", {}},
      {"-", {}},
      {"4294967295", {}},
      {"2147483648", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WrappedXml document("project", std::string("<parameters excess_lag=\"") + c.text + "\"/>");
    LogCapture log;
    if (c.value) {
      const std::optional<CheckerSettings> settings = readCheckerSettings(document.root());
      ASSERT_TRUE(settings);
      EXPECT_EQ(settings->excessLag, *c.value);
    } else {
      // A limit that cannot be read throws instead of taking the default; only an absent one does
      // that.
      EXPECT_THROW(readCheckerSettings(document.root()), base::file_error);
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CPM checker parameter \"excess_lag\" is not a whole number"));
    }
  }
}

// The smallest 32-bit value has no positive counterpart, so code that negated it on the way out or
// in would not bring it back.
TEST(CheckerXml, NegativeLimitsReadBackAsWritten) {
  CheckerSettings settings;
  settings.openStarts = -1;
  settings.excessLag = std::numeric_limits<std::int32_t>::min();
  WrappedXml document("project");
  ASSERT_TRUE(writeCheckerSettings(document.root(), settings));
  EXPECT_STREQ(document.root()->FirstChildElement("parameters")->Attribute("open_starts"), "-1");
  EXPECT_EQ(readCheckerSettings(document.root()), settings);
}

// Each case changes one thing about the date and expects either the exact time or the fallback.
// The fixed clock stands at 16:45:30 on 14 August 2025, so a reader that forgot to cut the time
// off would give a different result.
TEST(CheckerXml, RunDatesThatCannotBeReadBecomeTodayAtMidnight) {
  struct Case {
    const char* name;
    const char* attribute;  // null: no date attribute
    // Below 53 the date attribute is ignored even when it is well formed, as the pair of cases
    // with 52 and 53 shows.
    std::int64_t version;
    std::optional<Instant> date;  // empty: today at midnight
  };
  const Case cases[] = {
      {"current form", R"(date="20240506T070809")", 53, at(2024, 5, 6, 7, 8, 9)},
      {"older name", R"(dateran="20240506T070809")", 53, at(2024, 5, 6, 7, 8, 9)},
      {"fraction of a second ignored", R"(date="20240506T070809.25")", 53, at(2024, 5, 6, 7, 8, 9)},
      {"files before version 53 hold no date", R"(date="20240506T070809")", 52, {}},
      {"absent", nullptr, 60, {}},
      {"extended form", R"(date="2024-05-06T07:08:09")", 60, at(2024, 5, 6, 7, 8, 9)},
      {"extended form without separators in place", R"(date="2024-05-06T07:0809")", 60, {}},
      {"letters", R"(date="2024O506T070809")", 60, {}},
      {"too short", R"(date="20240506T0708")", 60, {}},
      {"month 13", R"(date="20241306T070809")", 60, {}},
      {"30 February", R"(date="20240230T070809")", 60, {}},
      {"hour 24", R"(date="20240506T240000")", 60, {}},
      {"text after the seconds", R"(date="20240506T070809Z")", 60, {}},
  };
  // The reader falls back to the day it reads on.
  const basetest::ManualClock clock(at(2025, 8, 14, 16, 45, 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string attribute = c.attribute ? c.attribute : "";
    WrappedXml document("project", "<results " + attribute + R"( open_starts="Passed"/>)");
    const std::optional<CheckerResults> results = readCheckerResults(document.root(), c.version);
    ASSERT_TRUE(results);
    if (c.date) {
      EXPECT_EQ(results->date, *c.date);
    } else {
      EXPECT_EQ(results->date, at(2025, 8, 14));
    }
    // A bad date does not cost the rest of the run: the status next to it is still read.
    EXPECT_EQ(results->openStarts, CheckStatus::Passed);
  }
}

TEST(CheckerXml, RunDateTextIsTheIsoBasicForm) {
  EXPECT_EQ(checkerDateToString(at(2024, 5, 6, 7, 8, 9)), "20240506T070809");
  // The fraction is cut off, not rounded. Rounding 23:59:59.999999 would move the text on to
  // midnight of 1 January 2000.
  EXPECT_EQ(checkerDateToString(at(1999, 12, 31, 23, 59, 59) + boost::posix_time::microseconds(999999)),
            "19991231T235959");
  // An unset time and an infinite one have no calendar date, so both become empty text.
  EXPECT_EQ(checkerDateToString(Instant()), "");
  EXPECT_EQ(checkerDateToString(Instant(boost::posix_time::pos_infin)), "");
  EXPECT_EQ(checkerDateFromString("19991231T235959"), at(1999, 12, 31, 23, 59, 59));
  // The parser reports failure as an empty optional; the fallback to today belongs to the results
  // reader, not to this function.
  EXPECT_EQ(checkerDateFromString(""), std::nullopt);
  EXPECT_EQ(checkerDateFromString("1999-12-31T23:59:59"), at(1999, 12, 31, 23, 59, 59));
  EXPECT_EQ(checkerDateFromString("1999-12-31T23:59:59.250000"), at(1999, 12, 31, 23, 59, 59));
  // Hour 24 is refused rather than taken as midnight of the next day, and below, a space cannot
  // stand in for the T.
  EXPECT_EQ(checkerDateFromString("1999-12-31T24:00:00"), std::nullopt);
  EXPECT_EQ(checkerDateFromString("1999-12-31 23:59:59"), std::nullopt);
}

TEST(CheckerXml, UnknownStatusTextsReadAsFailed) {
  WrappedXml document("project", R"(<results date="20240506T070809" open_starts="passed" constraints="Explained"/>)");
  const std::optional<CheckerResults> results = readCheckerResults(document.root(), 60);
  ASSERT_TRUE(results);
  EXPECT_EQ(results->openStarts, CheckStatus::Failed);
  EXPECT_EQ(results->constraints, CheckStatus::Explained);
  // One lower-case status is enough to fail the run, and the statuses missing from the fragment
  // count as Failed too.
  EXPECT_FALSE(results->checkerPassed);
}
