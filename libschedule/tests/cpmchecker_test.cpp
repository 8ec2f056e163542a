/*
 * Exercises the value side of the CPM checker without running a check: the name tables of its
 * enums, the defaults and equality of its plain types, and the store of explanations inside
 * CpmChecker. Explanations enter through setExplanation or replaceExplanations, can be flagged
 * with markApplied, and are read back by type or as one collection keyed by activity. Each test
 * builds its own objects, so the tests share no state. Where a bad value must be reported, a
 * LogCapture is set up before the call under test.
 */
#include "checker/cpmchecker.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// The types the store accepts. NoExplanation is left out because setExplanation refuses it. A
// newly stored type has to be added here too, or storedCount and the round trip below would pass
// over it.
constexpr ExplanationType kStoredTypes[] = {ExplanationType::OpenStart,           ExplanationType::OpenFinish,
                                            ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveLag,
                                            ExplanationType::ExcessiveTotalFloat, ExplanationType::ExcessiveFreeFloat,
                                            ExplanationType::NonExemptConstraint};

// Adds up the maps of the stored types, so an activity explained under two types counts twice.
std::size_t storedCount(const CpmChecker& checker) {
  std::size_t count = 0;
  for (ExplanationType type : kStoredTypes) count += checker.getExplanations(type).size();
  return count;
}

}  // namespace

TEST(ExplanationType, NamesReadBackToTheirType) {
  // The position in this list is the numeric value of the type: index 3, "Excessive Duration", has
  // to be type 3. Reordering the enum breaks the test even if every name still exists.
  const std::vector<std::string> names = {"No Explanation",       "Open Start",           "Open Finish",
                                          "Excessive Duration",   "Excessive Lag",        "Excessive Total Float",
                                          "Excessive Free Float", "Non-Exempt Constraint"};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(names.size()); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(explanationTypeName(static_cast<ExplanationType>(i)), names[i]);
    EXPECT_EQ(explanationTypeFromName(names[i]), static_cast<ExplanationType>(i));
  }
}

TEST(ExplanationType, UnknownValuesAndTextsMeanNoExplanation) {
  // The names cover 0 to 7, so 8 and -1 are the nearest values on either side. Both must fall back
  // to a name instead of reading past the table.
  EXPECT_EQ(explanationTypeName(static_cast<ExplanationType>(8)), "No Explanation");
  EXPECT_EQ(explanationTypeName(static_cast<ExplanationType>(-1)), "No Explanation");
  // The file reader's legacy spellings are not names of this table.
  for (const char* text : {"", "open start", "Open Start ", "Constraint", "No Type", "1"}) {
    SCOPED_TRACE(text);
    // The match is exact: a lower-case letter or a trailing space is enough to miss, and "1" is
    // not read as a type number.
    EXPECT_EQ(explanationTypeFromName(text), ExplanationType::NoExplanation);
  }
}

TEST(CheckStatus, NamesRoundTripAndUnknownTextsFail) {
  for (CheckStatus status : {CheckStatus::Failed, CheckStatus::Passed, CheckStatus::Explained}) {
    EXPECT_EQ(checkStatusFromName(checkStatusName(status)), status);
  }
  EXPECT_EQ(checkStatusName(CheckStatus::Explained), "Explained");
  EXPECT_EQ(checkStatusFromName("Passed"), CheckStatus::Passed);
  // Case matters here as well, and unknown text becomes Failed, so an unreadable status cannot
  // turn into a pass.
  EXPECT_EQ(checkStatusFromName("passed"), CheckStatus::Failed);
  EXPECT_EQ(checkStatusFromName(""), CheckStatus::Failed);
}

TEST(CheckStatus, NameOfAnImpossibleValueIsLoggedAndThrown) {
  LogCapture log;
  // Unlike explanationTypeName, this lookup has no fallback name: the bad number goes to the log
  // and the caller gets an exception.
  EXPECT_THROW(checkStatusName(static_cast<CheckStatus>(3)), std::runtime_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid check status: 3"));
}

TEST(CheckerResults, NewResultsHoldNoRun) {
  const CheckerResults results;
  // The unset date is how results that came from no run can be told apart.
  EXPECT_TRUE(results.date.is_not_a_date_time());
  EXPECT_FALSE(results.checkerPassed);
  EXPECT_EQ(results.settings, CheckerSettings());
  for (CheckStatus status :
       {results.openStarts, results.openFinishes, results.excessDuration, results.excessLag, results.excessTotalFloat,
        results.excessFreeFloat, results.constraints, results.percentCritical}) {
    // Failed is the starting value of each check, so a status that was not filled in does not read
    // as passed.
    EXPECT_EQ(status, CheckStatus::Failed);
  }
}

TEST(Explanation, StartsUnappliedAndComparesAllMembers) {
  const Explanation none;
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.type, ExplanationType::NoExplanation);
  EXPECT_FALSE(none.applied);

  const Explanation contract("Contract start", ExplanationType::OpenStart);
  EXPECT_FALSE(contract.applied);
  Explanation applied = contract;
  applied.applied = true;
  // The two differ only in the applied flag, so equality has to include it. The next lines vary
  // the type and the text in the same way, one at a time.
  EXPECT_NE(applied, contract);
  EXPECT_NE(contract, Explanation("Contract start", ExplanationType::OpenFinish));
  EXPECT_NE(contract, Explanation("Contract", ExplanationType::OpenStart));
  EXPECT_EQ(contract, Explanation("Contract start", ExplanationType::OpenStart));
}

TEST(CpmChecker, ASecondExplanationOfOneTypeReplacesTheFirst) {
  CpmChecker checker;
  const Uuid activity = newUuid();
  ASSERT_TRUE(checker.setExplanation({"First", ExplanationType::OpenStart}, activity));
  // Flags the first explanation so that the replacement has a flag to lose.
  ASSERT_TRUE(checker.markApplied(ExplanationType::OpenStart, activity));
  ASSERT_TRUE(checker.setExplanation({"Second", ExplanationType::OpenStart}, activity));

  const ExplanationMap& openStarts = checker.getExplanations(ExplanationType::OpenStart);
  ASSERT_EQ(openStarts.size(), 1u);
  // The expected value is unapplied, so this also proves that replacing an explanation resets its
  // flag.
  EXPECT_EQ(openStarts.at(activity), Explanation("Second", ExplanationType::OpenStart));
  EXPECT_EQ(storedCount(checker), 1u);
}

TEST(CpmChecker, EachTypeIsKeptAndAskedSeparately) {
  CpmChecker checker;
  const Uuid activity = newUuid();
  const Uuid other = newUuid();
  ASSERT_TRUE(checker.setExplanation({"Contract start", ExplanationType::OpenStart}, activity));
  EXPECT_TRUE(checker.hasExplanation(ExplanationType::OpenStart, activity));
  EXPECT_FALSE(checker.hasExplanation(ExplanationType::OpenFinish, activity));
  EXPECT_FALSE(checker.hasExplanation(ExplanationType::OpenStart, other));
  EXPECT_FALSE(checker.hasExplanation(ExplanationType::NoExplanation, activity));

  ASSERT_TRUE(checker.setExplanation({"Handover", ExplanationType::OpenFinish}, activity));
  const CollectedExplanations collected = checker.collectExplanations();
  // The collection is keyed by activity alone and holds one entry per type, so the same key
  // appears twice.
  EXPECT_EQ(collected.count(activity), 2u);
  EXPECT_EQ(collected.size(), 2u);
  EXPECT_EQ(checker.getExplanations(ExplanationType::OpenStart).at(activity).text, "Contract start");
  EXPECT_EQ(checker.getExplanations(ExplanationType::OpenFinish).at(activity).text, "Handover");
}

TEST(CpmChecker, ExplanationsWithoutAStoredTypeAreRefused) {
  CpmChecker checker;
  const Uuid activity = newUuid();
  // 0 is NoExplanation; 8 and -1 lie outside the enum.
  for (std::int32_t number : {0, 8, -1}) {
    SCOPED_TRACE(number);
    // A new capture for each number makes every refusal log its own message.
    LogCapture log;
    EXPECT_FALSE(checker.setExplanation({"Why", static_cast<ExplanationType>(number)}, activity));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown explanation type in setExplanation"));
    // Asking for a type that has no map gives an empty result, not an error.
    EXPECT_TRUE(checker.getExplanations(static_cast<ExplanationType>(number)).empty());
  }
  EXPECT_EQ(storedCount(checker), 0u);
  EXPECT_TRUE(checker.collectExplanations().empty());
}

TEST(CpmChecker, CollectAndReplaceRoundTripEveryType) {
  CpmChecker checker;
  const Uuid first = newUuid();
  const Uuid second = newUuid();
  for (ExplanationType type : kStoredTypes) {
    ASSERT_TRUE(checker.setExplanation({explanationTypeName(type) + " of first", type}, first));
  }
  // Adds an eighth entry beside the seven of the first activity, and flags it to show that the
  // flag survives the round trip.
  ASSERT_TRUE(checker.setExplanation({"Long lead item", ExplanationType::ExcessiveDuration}, second));
  ASSERT_TRUE(checker.markApplied(ExplanationType::ExcessiveDuration, second));

  const CollectedExplanations collected = checker.collectExplanations();
  EXPECT_EQ(collected.size(), 8u);
  EXPECT_EQ(collected.count(first), 7u);

  CpmChecker rebuilt;
  // If replaceExplanations merged instead of replacing, this entry would remain and the OpenStart
  // maps would differ below.
  ASSERT_TRUE(rebuilt.setExplanation({"Stale", ExplanationType::OpenStart}, newUuid()));
  rebuilt.replaceExplanations(collected);
  for (ExplanationType type : kStoredTypes) {
    SCOPED_TRACE(explanationTypeName(type));
    EXPECT_EQ(rebuilt.getExplanations(type), checker.getExplanations(type));
  }
  EXPECT_TRUE(rebuilt.getExplanations(ExplanationType::ExcessiveDuration).at(second).applied);
}

TEST(CpmChecker, ReplaceFilesByTheExplanationsOwnTypeAndDropsUntyped) {
  CpmChecker checker;
  const Uuid activity = newUuid();
  const Uuid untyped = newUuid();
  CollectedExplanations edited;
  edited.emplace(activity, Explanation("Weather window", ExplanationType::ExcessiveLag));
  edited.emplace(untyped, Explanation("Nothing", ExplanationType::NoExplanation));

  LogCapture log;
  // The collection names no type beside the activity, so the type is read from each explanation.
  // The untyped one meets the same refusal as in setExplanation, while the other is still stored.
  checker.replaceExplanations(edited);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Unknown explanation type in setExplanation"), 1);
  EXPECT_TRUE(checker.hasExplanation(ExplanationType::ExcessiveLag, activity));
  EXPECT_EQ(storedCount(checker), 1u);
}

TEST(CpmChecker, ReplaceWithNothingEmptiesTheStore) {
  CpmChecker checker;
  // Each type gets a different activity, so seven activities have to disappear.
  for (ExplanationType type : kStoredTypes) ASSERT_TRUE(checker.setExplanation({"Why", type}, newUuid()));
  checker.replaceExplanations({});
  EXPECT_EQ(storedCount(checker), 0u);
}

TEST(CpmChecker, MarkAppliedTouchesOnlyThatTypesExplanation) {
  CpmChecker checker;
  const Uuid activity = newUuid();
  ASSERT_TRUE(checker.setExplanation({"Crane hire", ExplanationType::ExcessiveDuration}, activity));
  ASSERT_TRUE(checker.setExplanation({"Cure time", ExplanationType::ExcessiveLag}, activity));

  // Three ways to miss: the activity has no explanation of that type, the activity is unknown, or
  // the type is not stored.
  EXPECT_FALSE(checker.markApplied(ExplanationType::ExcessiveFreeFloat, activity));
  EXPECT_FALSE(checker.markApplied(ExplanationType::ExcessiveDuration, newUuid()));
  EXPECT_FALSE(checker.markApplied(ExplanationType::NoExplanation, activity));
  EXPECT_TRUE(checker.markApplied(ExplanationType::ExcessiveDuration, activity));

  EXPECT_TRUE(checker.getExplanations(ExplanationType::ExcessiveDuration).at(activity).applied);
  EXPECT_FALSE(checker.getExplanations(ExplanationType::ExcessiveLag).at(activity).applied);
  // The failed markApplied above must not have created an entry for the type it looked up.
  EXPECT_FALSE(checker.hasExplanation(ExplanationType::ExcessiveFreeFloat, activity));
}

TEST(CpmChecker, CopiesAreIndependent) {
  CpmChecker original;
  const Uuid activity = newUuid();
  ASSERT_TRUE(original.setExplanation({"Permit", ExplanationType::NonExemptConstraint}, activity));

  CpmChecker copy = original;
  EXPECT_EQ(copy.getExplanations(ExplanationType::NonExemptConstraint),
            original.getExplanations(ExplanationType::NonExemptConstraint));
  // Changes the copy in both ways, a flag and then the whole store, before looking at the
  // original. Shared maps would show either change there.
  ASSERT_TRUE(copy.markApplied(ExplanationType::NonExemptConstraint, activity));
  copy.replaceExplanations({});
  EXPECT_TRUE(original.hasExplanation(ExplanationType::NonExemptConstraint, activity));
  EXPECT_FALSE(original.getExplanations(ExplanationType::NonExemptConstraint).at(activity).applied);

  // Assignment is tested apart from copy construction: it has to refill the store emptied above.
  copy = original;
  EXPECT_TRUE(copy.hasExplanation(ExplanationType::NonExemptConstraint, activity));
}

TEST(CheckerSettings, DefaultsAreTheProjectLimits) {
  // The run tests build on these defaults; their cases sit on either side of 45 for duration and
  // float, 30 for lag, and 10 and 25 for the critical share.
  const CheckerSettings settings;
  EXPECT_EQ(settings.openStarts, 1);
  EXPECT_EQ(settings.openFinishes, 1);
  EXPECT_EQ(settings.excessFreeFloat, 45);
  EXPECT_EQ(settings.excessTotalFloat, 45);
  EXPECT_EQ(settings.excessDuration, 45);
  EXPECT_EQ(settings.minimumPercentCritical, 10);
  EXPECT_EQ(settings.maximumPercentCritical, 25);
  EXPECT_EQ(settings.constraints, 1);
  EXPECT_EQ(settings.excessLag, 30);
}

TEST(CheckerSettings, EqualityWatchesEveryLimit) {
  // Pointers to members let one loop change each limit in turn. A limit added to CheckerSettings
  // must be listed here by hand to be covered.
  std::int32_t CheckerSettings::*const limits[] = {&CheckerSettings::openStarts,
                                                   &CheckerSettings::openFinishes,
                                                   &CheckerSettings::excessFreeFloat,
                                                   &CheckerSettings::excessTotalFloat,
                                                   &CheckerSettings::excessDuration,
                                                   &CheckerSettings::minimumPercentCritical,
                                                   &CheckerSettings::maximumPercentCritical,
                                                   &CheckerSettings::constraints,
                                                   &CheckerSettings::excessLag};
  for (auto limit : limits) {
    CheckerSettings changed;
    // Only one limit differs at this point, so an equality that forgot it would still call the two
    // settings equal.
    changed.*limit += 1;
    EXPECT_NE(changed, CheckerSettings());
    changed.*limit -= 1;
    EXPECT_EQ(changed, CheckerSettings());
  }
}
