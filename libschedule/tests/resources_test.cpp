/*
 * Checks resources and their assignments to activities: text forms of the enumerations, copying
 * and equality of a resource, rename announcements, and the units, costs, accrual dates and hashes
 * of an assignment. The two helper templates at the top drive the text and error checks, while the
 * numeric tests walk tables of named cases. An assignment is built on an activity and a resource
 * and computes its figures from both when asked, so a test may change the activity and ask the
 * same assignment again. Money is counted in thousandths, and spans here are in days.
 */
#include "resources.h"

#include "activity.h"
#include "activitymanager.h"
#include "logcapture.h"
#include "resourcefixtures.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

using scheduletest::makeResource;
using scheduletest::makeTask;

using scheduletest::at;
using scheduletest::lastInstantBefore;

namespace {

// These are the method argument of the unit and cost getters. The first two choose the duration
// that is multiplied or divided by, and the third takes actual units from the physical percentage
// instead of the actual duration.
constexpr std::int32_t kAtCompletion = 0;
constexpr std::int32_t kOriginal = 1;
constexpr std::int32_t kPhysical = 2;

// Runs `action`, expecting it to log the sentence at ERROR and throw it.
template <typename Action>
void expectLoggedThrow(Action action, const std::string& sentence) {
  // The capture has to exist before the action runs, or the line logged just ahead of the throw
  // would be missed.
  LogCapture log;
  try {
    action();
    ADD_FAILURE() << "no exception for: " << sentence;
  } catch (const std::runtime_error& error) {
    // The whole message must match, while the log only has to contain it. An exception that is not
    // a runtime_error is not caught here and fails the test by escaping.
    EXPECT_EQ(std::string(error.what()), sentence);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, sentence));
  }
}

// Output names, accepted input spellings and both failure sentences of one enumeration.
template <typename Enum>
void checkTextForms(const std::vector<std::pair<Enum, std::string>>& names, const std::vector<std::string>& refused,
                    const std::string& outputError, const std::string& inputError) {
  // The list must hold every enumerator and must not be empty: its size serves below as the first
  // value past the end, and its last entry as the value a failed read has to leave alone.
  for (const auto& [value, name] : names) {
    SCOPED_TRACE(name);
    std::ostringstream out;
    out << value;
    EXPECT_EQ(out.str(), name);
    std::string mixed = name;
    // Even positions go to upper case and odd ones to lower, so "Labor" becomes "LaBoR" and
    // "Non-Labor" becomes "NoN-LaBoR".
    for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::toupper(mixed[i]));
    for (std::size_t i = 1; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::tolower(mixed[i]));
    // The third spelling shows that leading blanks are skipped and that reading stops after one
    // word, leaving " rest" in the stream.
    for (const std::string& text : {name, mixed, "  " + mixed + " rest"}) {
      SCOPED_TRACE(text);
      // Starting from a value no enumerator has means that a read which stores nothing cannot pass
      // by luck.
      Enum read = static_cast<Enum>(-1);
      std::istringstream in(text);
      in >> read;
      EXPECT_EQ(read, value);
      EXPECT_FALSE(in.fail());
    }
  }
  // A word that is present but unknown throws, unlike a missing word, which only sets the stream's
  // fail state.
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    Enum read{};
    std::istringstream in(text);
    expectLoggedThrow([&] { in >> read; }, inputError);
  }
  // These are the nearest values outside the range on either side: for three names, -1 and 3.
  for (std::int32_t outside : {-1, static_cast<std::int32_t>(names.size())}) {
    SCOPED_TRACE(outside);
    std::ostringstream out;
    expectLoggedThrow([&] { out << static_cast<Enum>(outside); }, outputError);
  }
  // No word at all is a failed read, not an unknown one.
  Enum untouched = names.back().first;
  std::istringstream empty("   ");
  empty >> untouched;
  EXPECT_TRUE(empty.fail());
  EXPECT_EQ(untouched, names.back().first);
}

}  // namespace

// ---- Text forms ----

TEST(ResourceText, TypeNamesReadInAnyCaseAndRefuseOtherWords) {
  // Since one word is read, "non labor" is judged by "non" alone. The other refusals show that a
  // missing hyphen or an extra letter is enough to be unknown.
  checkTextForms<Resource::Type>(
      {{Resource::Labor, "Labor"}, {Resource::NonLabor, "Non-Labor"}, {Resource::Material, "Material"}},
      {"Labour", "non labor", "NonLabor", "materials"}, "cannot convert unknown Resource type to string",
      "cannot convert unknown string to Resource type");
}

TEST(ResourceText, FixedTypeNamesReadInAnyCaseAndRefuseOtherWords) {
  checkTextForms<ResourceAssignment::FixedType>(
      {{ResourceAssignment::Total, "Total"}, {ResourceAssignment::Base, "Base"}}, {"Totals", "0", "fixed"},
      "cannot convert unknown ResourceAssignment::FixedType to string",
      "cannot convert unknown string to ResourceAssignment::FixedType");
}

TEST(ResourceText, AccrualNamesReadInAnyCaseAndRefuseOtherWords) {
  checkTextForms<ResourceAssignment::AccrueAt>({{ResourceAssignment::Start, "Start"},
                                                {ResourceAssignment::End, "End"},
                                                {ResourceAssignment::Prorated, "Prorated"}},
                                               {"Finish", "pro-rated", "2"},
                                               "cannot convert unknown ResourceAssignment::AccrueAt type to string",
                                               "cannot convert unknown string to ResourceAssignment::AccrueAt type");
}

// ---- Resource ----

TEST(Resource, WholeUnitsPerBaseClampsWhatHasNoUnsignedWholePart) {
  // Converting a double to an unsigned integer is undefined in C++ when the whole part does not
  // fit, so these inputs need defined results: NaN and negatives give 0, and too large values give
  // the maximum. 4294967295.7 still fits, because its fraction is dropped first.
  struct Case {
    const char* name;
    double stored;
    std::uint32_t whole;
  } cases[] = {
      {"fraction dropped", 2.9, 2},
      {"below one", 0.99, 0},
      {"negative", -3.5, 0},
      {"NaN", std::nan(""), 0},
      {"largest", 4294967295.7, 4294967295u},
      {"beyond 32 bits", 1e12, std::numeric_limits<std::uint32_t>::max()},
      {"infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<std::uint32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resource resource("R", Resource::Labor, "units", BaseUnit::Days, 1.0, c.stored, 0, 0);
    EXPECT_EQ(resource.getWholeUnitsPerBase(), c.whole);
  }
}

TEST(Resource, CopyKeepsIdentityAndWholeUnitsButNotConnections) {
  // The fraction in 2.9 is deliberate: the copy holds 2.0 while the original keeps 2.9, which
  // makes the two unequal until the original is set to 2.0 as well.
  auto original = std::make_shared<Resource>("Crane", Resource::NonLabor, "lifts", BaseUnit::Days, 2.5, 2.9,
                                             currency_t(125'000), currency_t(40'000));
  int originalRenames = 0;
  original->connectNameChanged([&](const std::string&, const std::shared_ptr<Resource>&) { ++originalRenames; });

  auto copy = std::make_shared<Resource>(*original);
  EXPECT_EQ(copy->getUuid(), original->getUuid());
  EXPECT_EQ(copy->getName(), "Crane");
  EXPECT_EQ(copy->getType(), Resource::NonLabor);
  EXPECT_EQ(copy->getUnitsLabel(), "lifts");
  EXPECT_EQ(copy->getMaximum(), 2.5);
  EXPECT_EQ(copy->getMonetaryBase(), BaseUnit::Days);
  EXPECT_EQ(copy->getUnitsPerBase(), 2.0);
  EXPECT_EQ(copy->getMonetaryRate(), currency_t(125'000));
  EXPECT_EQ(copy->getMonetaryCostPerUse(), currency_t(40'000));
  // Equality reads the stored units per base, which the copy cut.
  EXPECT_FALSE(*copy == *original);
  original->setUnitsPerBase(2.0);
  EXPECT_TRUE(*copy == *original);

  // The copy is owned by a shared_ptr too, so its rename would reach any listener it had taken
  // over. A count of 0 proves that it took none.
  copy->setName("Crane 2");
  EXPECT_EQ(originalRenames, 0);
  EXPECT_EQ(original->getName(), "Crane");
}

TEST(Resource, EqualityComparesEveryValue) {
  // Units per base is the whole number 8.0 on purpose. With a fraction, copying alone would make
  // each changed resource unequal and the cases below would prove nothing.
  const Resource base("R", Resource::Labor, "h", BaseUnit::Hours, 1.0, 8.0, 100, 5);
  const std::vector<std::pair<const char*, void (*)(Resource&)>> changes = {
      {"name", [](Resource& r) { r.setName("S"); }},
      {"type", [](Resource& r) { r.setType(Resource::Material); }},
      {"units label", [](Resource& r) { r.setUnitsLabel("d"); }},
      {"maximum", [](Resource& r) { r.setMaximum(2.0); }},
      {"monetary base", [](Resource& r) { r.setMonetaryBase(BaseUnit::Days); }},
      {"units per base", [](Resource& r) { r.setUnitsPerBase(7.0); }},
      {"rate", [](Resource& r) { r.setMonetaryRate(101); }},
      {"cost per use", [](Resource& r) { r.setMonetaryCostPerUse(6); }},
  };
  Resource same(base);
  EXPECT_TRUE(same == base);
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Each case starts from a fresh copy with the same uuid, so the one setter called is the only
    // possible cause of the difference.
    Resource changed(base);
    change(changed);
    EXPECT_FALSE(changed == base);
  }
  const Resource stranger("R", Resource::Labor, "h", BaseUnit::Hours, 1.0, 8.0, 100, 5);
  EXPECT_FALSE(stranger == base);  // its own uuid
}

TEST(Resource, ARestoredResourceKeepsTheGivenUuidAndItsFraction) {
  const Uuid stored = newUuid();
  // Passing a uuid takes the constructor used for stored data, which keeps 7.9 as given, whereas
  // copying a resource would cut it to 7.0.
  const Resource restored("R", Resource::Labor, "h", BaseUnit::Hours, 1.0, 7.9, 100, 5, stored);
  EXPECT_EQ(restored.getUuid(), stored);
  EXPECT_EQ(restored.getUnitsPerBase(), 7.9);
  EXPECT_EQ(restored.getMonetaryRate(), currency_t(100));
  EXPECT_EQ(restored.getMonetaryCostPerUse(), currency_t(5));
  // Without a uuid argument the resource gets a new one of its own, which must not be nil.
  const Resource fresh("R", Resource::Labor, "h", BaseUnit::Hours, 1.0, 7.9, 100, 5);
  EXPECT_NE(fresh.getUuid(), stored);
  EXPECT_FALSE(fresh.getUuid().is_nil());
}

TEST(Resource, RenameAnnouncesOldNameOnlyWhenSharedAndInOrder) {
  auto resource = makeResource("Old");
  std::vector<std::string> calls;
  // Listeners receive the old name as an argument, and the resource already carries the new one
  // when they run, hence "Old->New". They are called in the order they were connected.
  resource->connectNameChanged([&](const std::string& old, const std::shared_ptr<Resource>& r) {
    EXPECT_EQ(r, resource);
    calls.push_back("first " + old + "->" + r->getName());
  });
  resource->connectNameChanged(
      [&](const std::string& old, const std::shared_ptr<Resource>&) { calls.push_back("second " + old); });
  resource->setName("New");
  EXPECT_EQ(calls, (std::vector<std::string>{"first Old->New", "second Old"}));

  // This one lives on the stack, so there is no shared_ptr to hand to a listener. Renaming it must
  // still work.
  Resource byValue("Plain", Resource::Labor, "h", BaseUnit::Hours, 1.0, 1.0, 0, 0);
  byValue.setName("Renamed");
  EXPECT_EQ(byValue.getName(), "Renamed");
}

// ---- Units and costs ----

TEST(ResourceAssignment, UnitsFollowFixedTypeDurationsAndStatusing) {
  // With Total the allocation is the total, and the rate is that total divided by the duration: 40
  // over 10 days is 4 a day. With Base the allocation is the rate and the total is the product: 4
  // times 10 is 40. A milestone counts as having no duration, so Base gives a total of 0, and
  // Total reports the undivided 6 as its rate, as it does for a zero duration.
  struct Case {
    const char* name;
    Activity::Type type;
    ResourceAssignment::FixedType fixed;
    double allocation;
    std::int32_t original;
    std::int32_t atCompletion;
    std::int32_t actualDuration;
    bool started;
    double physical;
    std::int32_t method;
    double total;
    double perBase;
    double actual;
  } cases[] = {
      {"total over 10 days", Activity::Task, ResourceAssignment::Total, 40, 10, 10, 0, false, 0, kAtCompletion, 40, 4,
       0},
      {"base over 10 days", Activity::Task, ResourceAssignment::Base, 4, 10, 10, 0, false, 0, kAtCompletion, 40, 4, 0},
      {"total on milestone", Activity::FinishMilestone, ResourceAssignment::Total, 6, 5, 5, 0, false, 0, kAtCompletion,
       6, 6, 0},
      {"base on milestone", Activity::StartMilestone, ResourceAssignment::Base, 6, 5, 5, 0, false, 0, kAtCompletion, 0,
       6, 0},
      {"total on zero duration", Activity::Task, ResourceAssignment::Total, 6, 0, 0, 0, false, 0, kAtCompletion, 6, 6,
       0},
      {"original method", Activity::Task, ResourceAssignment::Base, 2, 8, 10, 0, false, 0, kOriginal, 16, 2, 0},
      {"original method per base", Activity::Task, ResourceAssignment::Total, 40, 8, 10, 0, false, 0, kOriginal, 40, 5,
       0},
      {"at completion ignores original", Activity::Task, ResourceAssignment::Base, 2, 8, 10, 0, false, 0, kAtCompletion,
       20, 2, 0},
      {"actual from actual duration", Activity::Task, ResourceAssignment::Total, 40, 10, 10, 3, true, 0.9,
       kAtCompletion, 40, 4, 12},
      {"actual not started", Activity::Task, ResourceAssignment::Total, 40, 10, 10, 3, false, 0.9, kAtCompletion, 40, 4,
       0},
      {"physical ignores actual duration", Activity::Task, ResourceAssignment::Total, 40, 10, 10, 3, true, 0.25,
       kPhysical, 40, 4, 10},
      {"physical before start", Activity::Task, ResourceAssignment::Base, 2, 10, 10, 0, false, 0.5, kPhysical, 20, 2,
       10},
      {"actual beyond total", Activity::Task, ResourceAssignment::Total, 40, 10, 10, 12, true, 0, kAtCompletion, 40, 4,
       48},
  };
  // Actual units are the rate times the actual duration once started: 4 a day for 3 days is 12,
  // and 0 before the start. The physical method takes the share of the total instead, 0.25 of 40
  // being 10, and does so even for an activity that has not started.
  auto resource = makeResource("R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity = makeTask("A1", c.original, c.atCompletion);
    activity.setType(c.type);
    activity.setOriginalDuration(BaseSpan(c.original, BaseUnit::Days));
    activity.setDurationAtCompletion(BaseSpan(c.atCompletion, BaseUnit::Days));
    activity.setActualDuration(BaseSpan(c.actualDuration, BaseUnit::Days));
    activity.setPhysicalPercentComplete(c.physical);
    // Some cases carry an actual duration without a start, so that the started state itself is
    // seen to decide whether it counts.
    if (c.started) activity.markStarted(at(2024, 1, 8));
    const ResourceAssignment assignment(&activity, resource, c.fixed, c.allocation, ResourceAssignment::Start);
    EXPECT_DOUBLE_EQ(assignment.getTotalUnits(c.method), c.total);
    EXPECT_DOUBLE_EQ(assignment.getAtCompletionUnits(c.method), c.total);
    EXPECT_DOUBLE_EQ(assignment.getUnitsPerBaseUnit(c.method), c.perBase);
    EXPECT_DOUBLE_EQ(assignment.getActualUnits(c.method), c.actual);
    // Remaining units are not held at zero: 48 actual units against a total of 40 leave -8.
    EXPECT_DOUBLE_EQ(assignment.getRemainingUnits(c.method), c.total - c.actual);
  }
}

TEST(ResourceAssignment, CostsChargeWholeUnitsPerBaseAndCostPerUseOnceStarted) {
  // 12.500 a unit, 8.9 units per base used as 8, 1.5 units a day for 10 days, 7.000 per use.
  auto resource = makeResource("Welder", 8.9, currency_t(12'500), currency_t(7'000));
  Activity activity = makeTask("A1", 10, 10);
  // One unit costs 12,500 times 8, that is 100,000. Ten days at 1.5 units make 15 units, or
  // 1,500,000, and the cost per use of 7,000 comes on top once. The daily cost, 150,000, leaves
  // the cost per use out.
  const ResourceAssignment assignment(&activity, resource, ResourceAssignment::Base, 1.5, ResourceAssignment::Start);

  EXPECT_EQ(assignment.getAtCompletionCost(kAtCompletion), currency_t(1'507'000));
  EXPECT_EQ(assignment.getActualCost(kAtCompletion), currency_t(0));
  EXPECT_EQ(assignment.getRemainingCost(kAtCompletion), currency_t(1'507'000));
  EXPECT_EQ(assignment.getDailyCost(kAtCompletion), currency_t(150'000));

  // The assignment refers to this activity, so it sees the start without being rebuilt.
  activity.markStarted(at(2024, 1, 8));
  activity.setActualDuration(BaseSpan(4, BaseUnit::Days));
  // Four days at 1.5 units are 6 units, or 600,000, plus the 7,000. The cost per use has moved
  // from remaining to actual, so the two still add up to 1,507,000.
  EXPECT_EQ(assignment.getActualCost(kAtCompletion), currency_t(607'000));
  EXPECT_EQ(assignment.getRemainingCost(kAtCompletion), currency_t(900'000));
  EXPECT_EQ(assignment.getAtCompletionCost(kAtCompletion), currency_t(1'507'000));
}

TEST(ResourceAssignment, CostProductsTruncateTowardZero) {
  // Truncation differs from rounding down for negative amounts: -3.33 a day becomes -3, not -4.
  // Half a thousandth becomes 0. Negative or NaN units per base have the whole value 0, so the
  // product is 0 whatever the rate.
  struct Case {
    const char* name;
    double unitsPerBase;
    currency_t rate;
    double allocation;
    currency_t atCompletion;
    currency_t daily;
  } cases[] = {
      // 10 thousandths over 3 days: 3.33 a day.
      {"positive", 1.0, 10, 1.0, 10, 3},
      {"negative allocation", 1.0, 10, -1.0, -10, -3},
      {"fraction of a thousandth", 1.0, 1, 0.5, 0, 0},
      {"negative units per base charge nothing", -2.0, 10'000, 3.0, 0, 0},
      {"NaN units per base charge nothing", std::nan(""), 10'000, 3.0, 0, 0},
  };
  // The three days matter to the daily column: a Total allocation of 1 unit is a third of a unit a
  // day.
  Activity activity = makeTask("A1", 3, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResourceAssignment assignment(&activity, makeResource("R", c.unitsPerBase, c.rate), ResourceAssignment::Total,
                                        c.allocation, ResourceAssignment::Start);
    EXPECT_EQ(assignment.getAtCompletionCost(kAtCompletion), c.atCompletion);
    EXPECT_EQ(assignment.getDailyCost(kAtCompletion), c.daily);
  }
}

TEST(ResourceAssignment, AccrualDatesFollowTheAccrualKind) {
  Activity activity = makeTask("A1", 10, 10);
  activity.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 18)));
  const Instant start = at(2024, 1, 8);
  // The end of a period is exclusive, so cost accrued at the end falls on the last instant still
  // inside it, not on the 18th itself.
  const Instant last = lastInstantBefore(at(2024, 1, 18));
  struct Case {
    ResourceAssignment::AccrueAt accrual;
    Instant accrueStart;
    Instant accrueFinish;
  } cases[] = {
      {ResourceAssignment::Start, start, start},
      {ResourceAssignment::End, last, last},
      {ResourceAssignment::Prorated, start, last},
  };
  auto resource = makeResource("R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accrual);
    // Start and End collapse the accrual to a single instant, with both dates equal. Only Prorated
    // spans from the first instant to the last.
    const ResourceAssignment assignment(&activity, resource, ResourceAssignment::Total, 1.0, c.accrual);
    EXPECT_EQ(assignment.getAccrueStart(), c.accrueStart);
    EXPECT_EQ(assignment.getAccrueFinish(), c.accrueFinish);
  }
  // The three kinds have the values 0 to 2, so 3 is the first that means nothing. Building the
  // assignment is accepted, and the error comes when a date is asked for.
  const ResourceAssignment unknown(&activity, resource, ResourceAssignment::Total, 1.0,
                                   static_cast<ResourceAssignment::AccrueAt>(3));
  // The message is compared letter for letter, so the spelling here has to follow the text that is
  // thrown.
  expectLoggedThrow([&] { unknown.getAccrueStart(); },
                    "cannot convert unknown ResourceAssignment::AccrueAt to accure start");
  expectLoggedThrow([&] { unknown.getAccrueFinish(); },
                    "cannot convert unknown ResourceAssignment::AccrueAt to accure finish");
}

TEST(ResourceAssignment, EqualityNeedsTheSameObjectsAndHashIgnoresAccrual) {
  Activity activity = makeTask("A1", 1, 1);
  // The twin copies the activity's values but is a separate object, which is enough to make an
  // assignment to it unequal.
  Activity twin(activity);
  auto resource = makeResource("R");
  auto resourceCopy = std::make_shared<Resource>(*resource);
  const ResourceAssignment a(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::Start);
  const ResourceAssignmentHash hash;

  EXPECT_TRUE(a == ResourceAssignment(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::Start));
  // Equality looks at the accrual and the hash does not. That is allowed, since equal assignments
  // still hash alike; two that differ only in accrual merely collide.
  const ResourceAssignment otherAccrual(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::End);
  EXPECT_FALSE(a == otherAccrual);
  EXPECT_EQ(hash(a), hash(otherAccrual));

  // A resource copy shares the uuid, so it hashes alike, yet it is another object.
  const ResourceAssignment viaCopy(&activity, resourceCopy, ResourceAssignment::Total, 2.0, ResourceAssignment::Start);
  EXPECT_FALSE(a == viaCopy);
  EXPECT_EQ(hash(a), hash(viaCopy));

  // These three parts do feed the hash, so a change in one of them is expected to alter both the
  // equality and the hash value.
  const std::vector<std::pair<const char*, ResourceAssignment>> different = {
      {"activity", {&twin, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::Start}},
      {"allocation", {&activity, resource, ResourceAssignment::Total, 2.5, ResourceAssignment::Start}},
      {"fixed type", {&activity, resource, ResourceAssignment::Base, 2.0, ResourceAssignment::Start}},
  };
  for (const auto& [name, other] : different) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(a == other);
    EXPECT_NE(hash(a), hash(other));
  }
}
