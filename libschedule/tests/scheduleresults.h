#pragma once
// Comparing what two schedule runs wrote, activity by activity, matched by ID,
// with a readable account of the differences for a failing test.
//
//   const auto differences = compareActivities(reference, engine, cpmResultFields());
//   if (!differences.empty()) ADD_FAILURE() << differences.front().table("reference", "engine");

#include "activity.h"
#include "activitymanager.h"
#include "timebase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scheduletest {

// Exact text: equal texts mean equal values, special instants included.
std::string instantText(const schedule::Instant& t);
std::string spanText(const schedule::BaseSpan& span);
std::string periodText(const schedule::Period& period);

// One thing a run writes on an activity, as exact text.
struct ResultField {
  std::string name;
  std::function<std::string(const schedule::Activity&)> value;
};

// What the critical path passes write: early, late, scratch and current
// periods, free, total and path float, the invalid path-float flag, duration
// at completion, actual duration and original duration (a hammock's is its span).
std::vector<ResultField> cpmResultFields();

struct ActivityDifference {
  struct Row {
    std::string field;
    std::string expected;
    std::string actual;
    bool differs() const { return expected != actual; }
  };
  std::string id;
  std::vector<Row> rows;  // every field, in the order asked for

  std::vector<std::string> differingFields() const;
  // Every field with both values, the differing ones marked.
  std::string table(const std::string& expectedName, const std::string& actualName) const;
};

// The activities of `expected` (in its store order) whose fields differ from
// those of the activity with the same ID in `actual`; one missing from
// `actual` differs in an "exists" field.
std::vector<ActivityDifference> compareActivities(const schedule::ActivityManager& expected,
                                                  const schedule::ActivityManager& actual,
                                                  const std::vector<ResultField>& fields);

// Seeds to run, from the environment for runs by hand:
//   ORVANTO_RANDOM_SEEDS=5000        how many seeds (else the test's default)
//   ORVANTO_RANDOM_FIRST_SEED=1      the first seed (else 1)
//   ORVANTO_RANDOM_NETWORKS=restricted+progress    a profile (randomNetworkOptionsNamed), or
//                                   "+name-name" switches on top of the test's own options
//   ORVANTO_RANDOM_MAX_FAILURES=100  failing seeds reported before the test stops (else 3)
//   ORVANTO_RANDOM_ALL_DIFFERENCES=1 every differing activity of a seed in full (else the first)
struct RandomRunSettings {
  std::uint32_t firstSeed = 1;
  std::uint32_t seedCount = 0;
  std::int32_t maxFailures = 3;
  bool allDifferences = false;
};
RandomRunSettings randomRunSettings(std::uint32_t defaultSeedCount);

// Keeps count of the seeds whose runs differed and of the fields that did.
class DifferenceTally {
 public:
  explicit DifferenceTally(std::int32_t failureLimit) : maxFailures(failureLimit) {}
  // Counts one failing seed with the fields that differed on any activity;
  // false once the test should stop.
  bool record(const std::vector<std::string>& fields);
  std::int32_t failures() const { return failed; }
  // "7 of 300 seeds differ; fields: early period (5 seeds), ..."
  std::string summary(std::uint32_t seedsChecked) const;

 private:
  std::int32_t maxFailures;
  std::int32_t failed = 0;
  std::map<std::string, std::int32_t> byField;
};

// Raises glog's threshold to warnings while it lives: a few hundred schedule
// runs would otherwise bury the test's own output under timing lines.
class QuietInfoLog {
 public:
  QuietInfoLog();
  ~QuietInfoLog();
  QuietInfoLog(const QuietInfoLog&) = delete;
  QuietInfoLog& operator=(const QuietInfoLog&) = delete;

 private:
  std::int32_t previous;
};

}  // namespace scheduletest
