/*
 * Exercises the Progress interface from both ends: work reports counted steps or a measured
 * fraction, and an observer receives one report with text, done, total and fraction. Recorder
 * keeps those reports, which lets the first tests check how the fields are filled and how a stop
 * request turns into an operation_cancelled exception. The later tests put callables of three
 * shapes behind the same interface and check which parts of a report reach each of them.
 */
#include "progress.h"
#include "progressfunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// What an observer saw of one report.
struct Seen {
  // An owned string, so the record stays readable after the report it came from is gone.
  std::string text;
  std::int32_t done;
  std::int32_t total;
  double fraction;
};

class Recorder final : public base::Progress {
 public:
  // Mutable because receive() is const and still has to store what it gets.
  mutable std::vector<Seen> reports;
  // A test sets this to make stopRequested() answer true, which stopIfRequested() turns into an
  // exception.
  bool stop = false;
  bool stopRequested() const override { return stop; }

 private:
  void receive(const base::ProgressReport& report) const override {
    reports.push_back({report.text, report.done, report.total, report.fraction});
  }
};

TEST(Progress, EveryReportCarriesTheStepsAndTheFraction) {
  struct Case {
    const char* name;
    std::function<void(const base::Progress&)> report;
    std::int32_t done;
    std::int32_t total;
    double fraction;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A fraction is also given as thousandths: 0.1234 becomes 123 of 1000, and 0.9996 (999.6) rounds
  // up to 1000. Only done is held within 0 to 1000; the fraction itself passes unchanged, so 1.25
  // arrives as 1000 and 1.25. Counted steps are not limited, 150 of 100 giving 1.5, and a total of
  // 0 gives 0.0 instead of a division by zero.
  const std::vector<Case> cases = {
      {"counted", [](const base::Progress& p) { p.reportSteps("Loading Layouts", 3, 11); }, 3, 11, 3.0 / 11.0},
      {"counted past its total", [](const base::Progress& p) { p.reportSteps("Loading Layouts", 150, 100); }, 150, 100,
       1.5},
      {"counted without a total", [](const base::Progress& p) { p.reportSteps("Loading Layouts", 4, 0); }, 4, 0, 0.0},
      {"a fraction", [](const base::Progress& p) { p.reportFraction("Loading Layouts", 0.1234); }, 123, 1000, 0.1234},
      {"a fraction rounds to the nearest thousandth",
       [](const base::Progress& p) { p.reportFraction("Loading Layouts", 0.9996); }, 1000, 1000, 0.9996},
      {"a fraction past the whole stays on the gauge",
       [](const base::Progress& p) { p.reportFraction("Loading Layouts", 1.25); }, 1000, 1000, 1.25},
      {"a fraction below nothing stays on the gauge",
       [](const base::Progress& p) { p.reportFraction("Loading Layouts", -0.5); }, 0, 1000, -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder observer;
    c.report(observer);
    ASSERT_EQ(observer.reports.size(), 1u);
    const Seen& seen = observer.reports.front();
    EXPECT_EQ(seen.text, "Loading Layouts");
    EXPECT_EQ(seen.done, c.done);
    EXPECT_EQ(seen.total, c.total);
    EXPECT_EQ(seen.fraction, c.fraction);
  }
  // NaN is checked apart from the table because it compares unequal to itself, so EXPECT_EQ on the
  // fraction would fail even for a correct report.
  Recorder observer;
  observer.reportFraction("Reading file", nan);
  ASSERT_EQ(observer.reports.size(), 1u);
  EXPECT_EQ(observer.reports.front().done, 0);
  EXPECT_TRUE(std::isnan(observer.reports.front().fraction));
}

TEST(Progress, WorkStopsOnlyWhenItsObserverAsks) {
  Recorder observer;
  EXPECT_NO_THROW(observer.stopIfRequested());
  observer.stop = true;
  EXPECT_THROW(observer.stopIfRequested(), base::operation_cancelled);
  EXPECT_FALSE(base::silentProgress().stopRequested());
  EXPECT_NO_THROW(base::silentProgress().stopIfRequested());
}

TEST(Progress, TheCancellationIsNoFileFailure) {
  try {
    Recorder observer;
    observer.stop = true;
    observer.stopIfRequested();
    FAIL() << "no exception";
  } catch (const base::operation_cancelled& cancelled) {
    EXPECT_STREQ(cancelled.what(), "The operation was cancelled.");
  }
}

TEST(ProgressFunctions, EachShapeIsCalledWithItsPartsOfTheReport) {
  std::vector<std::string> texts;
  std::vector<std::pair<double, std::string>> fractions;
  std::vector<Seen> counts;
  const base::StepTextProgress text = [&](const std::string& step) { texts.push_back(step); };
  const base::FractionProgress fraction = [&](double f, const std::string& step) { fractions.emplace_back(f, step); };
  const base::StepCountProgress counted = [&](std::int32_t done, std::int32_t total, const std::string& step) {
    // This shape is given no fraction; 0.0 only fills the field.
    counts.push_back({step, done, total, 0.0});
  };
  // The list type is spelled out because the three adapters have different types, from which no
  // common pointer type can be deduced.
  for (const base::Progress* observer : std::initializer_list<const base::Progress*>{&text, &fraction, &counted}) {
    observer->reportSteps("Tasks", 5, 8);
    observer->reportFraction("Creating activities (project 2)", 0.5 + 0.25 / 3);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Tasks", "Creating activities (project 2)"}));
  ASSERT_EQ(fractions.size(), 2u);
  // 5 of 8 is 0.625, which a double holds exactly.
  EXPECT_EQ(fractions[0], (std::pair<double, std::string>{0.625, "Tasks"}));
  // The fraction as the work measured it, not its thousandths.
  EXPECT_EQ(fractions[1], (std::pair<double, std::string>{0.5 + 0.25 / 3, "Creating activities (project 2)"}));
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].text, "Tasks");
  EXPECT_EQ(counts[0].done, 5);
  EXPECT_EQ(counts[0].total, 8);
  // 0.5 + 0.25 / 3 is about 0.58333, so 583 of 1000 after rounding.
  EXPECT_EQ(counts[1].done, 583);
  EXPECT_EQ(counts[1].total, 1000);
  EXPECT_FALSE(text.stopRequested());
}

TEST(ProgressFunctions, AnAdapterWithoutACallableFailsAtTheFirstReport) {
  const base::StepCountProgress none;
  // Default construction and nullptr both give an adapter that tests false; building it does not
  // throw, the first report does.
  const base::FractionProgress empty = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(empty);
  EXPECT_THROW(none.reportSteps("File Information", 1, 9), std::bad_function_call);
  EXPECT_THROW(empty.reportFraction("Reading file", 0.0), std::bad_function_call);
  // A copy holds the same callable.
  int calls = 0;
  // The counter is captured by reference, so a total of 2 shows that the copy and the original
  // both still reach it.
  const base::StepTextProgress original = [&calls](const std::string&) { ++calls; };
  const base::StepTextProgress copy = original;
  copy.reportSteps("Parsing file", 1, 1);
  original.reportSteps("Parsing file", 1, 1);
  EXPECT_EQ(calls, 2);
}

}  // namespace
