#include "resources.h"

#include "activity.h"
#include "activitymanager.h"
#include "logcapture.h"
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

using scheduletest::at;
using scheduletest::lastInstantBefore;

namespace {

constexpr std::int32_t kAtCompletion = 0;
constexpr std::int32_t kOriginal = 1;
constexpr std::int32_t kPhysical = 2;

std::shared_ptr<Resource> makeResource(const std::string& name, double unitsPerBase = 8.0,
                                       currency_t rate = currency_t(10'000), currency_t perUse = currency_t(0)) {
  return std::make_shared<Resource>(name, Resource::Labor, "hours", BaseUnit::Hours, 1.0, unitsPerBase, rate, perUse);
}

Activity makeTask(const std::string& id, std::int32_t original, std::int32_t atCompletion) {
  Activity activity(id, BaseUnit::Days);
  activity.setOriginalDuration(BaseSpan(original, BaseUnit::Days));
  activity.setDurationAtCompletion(BaseSpan(atCompletion, BaseUnit::Days));
  return activity;
}

std::vector<std::string> resourceNames(const ResourceLibrary& library) {
  std::vector<std::string> names;
  for (const auto& resource : library.getResources()) names.push_back(resource->getName());
  return names;
}

std::vector<std::string> assignedIds(const ResourceLibrary& library) {
  std::vector<std::string> ids;
  for (const ResourceAssignment& assignment : library) {
    ids.push_back(assignment.getActivity()->getId() + "/" + assignment.getResource()->getName());
  }
  return ids;
}

template <typename Range>
std::ptrdiff_t countOf(const Range& range) {
  return std::distance(range.begin(), range.end());
}

// Runs `action`, expecting it to log the sentence at ERROR and throw it.
template <typename Action>
void expectLoggedThrow(Action action, const std::string& sentence) {
  LogCapture log;
  try {
    action();
    ADD_FAILURE() << "no exception for: " << sentence;
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), sentence);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, sentence));
  }
}

// Output names, accepted input spellings and both failure sentences of one enumeration.
template <typename Enum>
void checkTextForms(const std::vector<std::pair<Enum, std::string>>& names, const std::vector<std::string>& refused,
                    const std::string& outputError, const std::string& inputError) {
  for (const auto& [value, name] : names) {
    SCOPED_TRACE(name);
    std::ostringstream out;
    out << value;
    EXPECT_EQ(out.str(), name);
    std::string mixed = name;
    for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::toupper(mixed[i]));
    for (std::size_t i = 1; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::tolower(mixed[i]));
    for (const std::string& text : {name, mixed, "  " + mixed + " rest"}) {
      SCOPED_TRACE(text);
      Enum read = static_cast<Enum>(-1);
      std::istringstream in(text);
      in >> read;
      EXPECT_EQ(read, value);
      EXPECT_FALSE(in.fail());
    }
  }
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    Enum read{};
    std::istringstream in(text);
    expectLoggedThrow([&] { in >> read; }, inputError);
  }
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

  copy->setName("Crane 2");
  EXPECT_EQ(originalRenames, 0);
  EXPECT_EQ(original->getName(), "Crane");
}

TEST(Resource, EqualityComparesEveryValue) {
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
    Resource changed(base);
    change(changed);
    EXPECT_FALSE(changed == base);
  }
  const Resource stranger("R", Resource::Labor, "h", BaseUnit::Hours, 1.0, 8.0, 100, 5);
  EXPECT_FALSE(stranger == base);  // its own uuid
}

TEST(Resource, RenameAnnouncesOldNameOnlyWhenSharedAndInOrder) {
  auto resource = makeResource("Old");
  std::vector<std::string> calls;
  resource->connectNameChanged([&](const std::string& old, const std::shared_ptr<Resource>& r) {
    EXPECT_EQ(r, resource);
    calls.push_back("first " + old + "->" + r->getName());
  });
  resource->connectNameChanged(
      [&](const std::string& old, const std::shared_ptr<Resource>&) { calls.push_back("second " + old); });
  resource->setName("New");
  EXPECT_EQ(calls, (std::vector<std::string>{"first Old->New", "second Old"}));

  Resource byValue("Plain", Resource::Labor, "h", BaseUnit::Hours, 1.0, 1.0, 0, 0);
  byValue.setName("Renamed");
  EXPECT_EQ(byValue.getName(), "Renamed");
}

// ---- Units and costs ----

TEST(ResourceAssignment, UnitsFollowFixedTypeDurationsAndStatusing) {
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
  auto resource = makeResource("R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity = makeTask("A1", c.original, c.atCompletion);
    activity.setType(c.type);
    activity.setOriginalDuration(BaseSpan(c.original, BaseUnit::Days));
    activity.setDurationAtCompletion(BaseSpan(c.atCompletion, BaseUnit::Days));
    activity.setActualDuration(BaseSpan(c.actualDuration, BaseUnit::Days));
    activity.setPhysicalPercentComplete(c.physical);
    if (c.started) activity.markStarted(at(2024, 1, 8));
    const ResourceAssignment assignment(&activity, resource, c.fixed, c.allocation, ResourceAssignment::Start);
    EXPECT_DOUBLE_EQ(assignment.getTotalUnits(c.method), c.total);
    EXPECT_DOUBLE_EQ(assignment.getAtCompletionUnits(c.method), c.total);
    EXPECT_DOUBLE_EQ(assignment.getUnitsPerBaseUnit(c.method), c.perBase);
    EXPECT_DOUBLE_EQ(assignment.getActualUnits(c.method), c.actual);
    EXPECT_DOUBLE_EQ(assignment.getRemainingUnits(c.method), c.total - c.actual);
  }
}

TEST(ResourceAssignment, CostsChargeWholeUnitsPerBaseAndCostPerUseOnceStarted) {
  // 12.500 a unit, 8.9 units per base used as 8, 1.5 units a day for 10 days, 7.000 per use.
  auto resource = makeResource("Welder", 8.9, currency_t(12'500), currency_t(7'000));
  Activity activity = makeTask("A1", 10, 10);
  const ResourceAssignment assignment(&activity, resource, ResourceAssignment::Base, 1.5, ResourceAssignment::Start);

  EXPECT_EQ(assignment.getAtCompletionCost(kAtCompletion), currency_t(1'507'000));
  EXPECT_EQ(assignment.getActualCost(kAtCompletion), currency_t(0));
  EXPECT_EQ(assignment.getRemainingCost(kAtCompletion), currency_t(1'507'000));
  EXPECT_EQ(assignment.getDailyCost(kAtCompletion), currency_t(150'000));

  activity.markStarted(at(2024, 1, 8));
  activity.setActualDuration(BaseSpan(4, BaseUnit::Days));
  EXPECT_EQ(assignment.getActualCost(kAtCompletion), currency_t(607'000));
  EXPECT_EQ(assignment.getRemainingCost(kAtCompletion), currency_t(900'000));
  EXPECT_EQ(assignment.getAtCompletionCost(kAtCompletion), currency_t(1'507'000));
}

TEST(ResourceAssignment, CostProductsTruncateTowardZero) {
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
    const ResourceAssignment assignment(&activity, resource, ResourceAssignment::Total, 1.0, c.accrual);
    EXPECT_EQ(assignment.getAccrueStart(), c.accrueStart);
    EXPECT_EQ(assignment.getAccrueFinish(), c.accrueFinish);
  }
  const ResourceAssignment unknown(&activity, resource, ResourceAssignment::Total, 1.0,
                                   static_cast<ResourceAssignment::AccrueAt>(3));
  expectLoggedThrow([&] { unknown.getAccrueStart(); },
                    "cannot convert unknown ResourceAssignment::AccrueAt to accure start");
  expectLoggedThrow([&] { unknown.getAccrueFinish(); },
                    "cannot convert unknown ResourceAssignment::AccrueAt to accure finish");
}

TEST(ResourceAssignment, EqualityNeedsTheSameObjectsAndHashIgnoresAccrual) {
  Activity activity = makeTask("A1", 1, 1);
  Activity twin(activity);
  auto resource = makeResource("R");
  auto resourceCopy = std::make_shared<Resource>(*resource);
  const ResourceAssignment a(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::Start);
  const ResourceAssignmentHash hash;

  EXPECT_TRUE(a == ResourceAssignment(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::Start));
  const ResourceAssignment otherAccrual(&activity, resource, ResourceAssignment::Total, 2.0, ResourceAssignment::End);
  EXPECT_FALSE(a == otherAccrual);
  EXPECT_EQ(hash(a), hash(otherAccrual));

  // A resource copy shares the uuid, so it hashes alike, yet it is another object.
  const ResourceAssignment viaCopy(&activity, resourceCopy, ResourceAssignment::Total, 2.0, ResourceAssignment::Start);
  EXPECT_FALSE(a == viaCopy);
  EXPECT_EQ(hash(a), hash(viaCopy));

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

// ---- Library: resources ----

TEST(ResourceLibrary, ResourcesKeepInsertionOrderAndUniqueNames) {
  ResourceLibrary library;
  std::vector<std::string> added;
  library.connectResourceAdded([&](const std::shared_ptr<Resource>& r) { added.push_back(r->getName()); });
  auto crew = makeResource("Crew");
  for (const char* name : {"Zeta", "Alpha"}) EXPECT_TRUE(library.addResource(makeResource(name)));
  EXPECT_TRUE(library.addResource(crew));

  LogCapture log;
  EXPECT_FALSE(library.addResource(makeResource("Alpha")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add resource 'Alpha' that has already been added"));
  EXPECT_FALSE(library.addResource(nullptr));

  EXPECT_EQ(resourceNames(library), (std::vector<std::string>{"Zeta", "Alpha", "Crew"}));
  EXPECT_EQ(added, resourceNames(library));
  EXPECT_EQ(library.getResourceCount(), 3u);
  EXPECT_EQ(library.findResource(crew->getUuid()), crew);
  EXPECT_EQ(library.findResource(schedule::newUuid()), nullptr);
  EXPECT_EQ(library.findResourceByName("Crew"), crew);
  EXPECT_EQ(library.findResourceByName("crew"), nullptr);
}

TEST(ResourceLibrary, RemovingAResourceErasesItsAssignmentsSilently) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addResource(crew);
  library.addResource(crane);
  library.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});

  std::vector<std::string> events;
  library.connectAssignmentRemoved([&](ResourceAssignment) { events.push_back("assignment removed"); });
  library.connectResourceRemoved([&](const std::shared_ptr<Resource>& r) {
    events.push_back("removed " + r->getName());
    EXPECT_TRUE(library.getAssignmentsOfResource(r).empty());
  });
  EXPECT_TRUE(library.removeResource(crew));
  EXPECT_EQ(events, std::vector<std::string>{"removed Crew"});
  EXPECT_EQ(assignedIds(library), std::vector<std::string>{"A1/Crane"});
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Crane"});

  LogCapture log;
  EXPECT_FALSE(library.removeResource(crew));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt remove resource 'Crew' which is not in the resource library"));

  // Gone means gone: its renames no longer reach the library.
  crew->setName("Crane");
  EXPECT_EQ(library.findResourceByName("Crane"), crane);
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Crane"});
}

TEST(ResourceLibrary, RenamingReKeysTheResourceInPlace) {
  ResourceLibrary library;
  auto first = makeResource("First");
  auto second = makeResource("Second");
  library.addResource(first);
  library.addResource(second);

  first->setName("Renamed");
  EXPECT_EQ(library.findResourceByName("Renamed"), first);
  EXPECT_EQ(library.findResourceByName("First"), nullptr);
  EXPECT_EQ(resourceNames(library), (std::vector<std::string>{"Renamed", "Second"}));
  EXPECT_TRUE(library.removeResource(first));
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Second"});
}

// A rename onto a taken name used to drop the other resource from the
// library while its assignments still pointed at it.
TEST(ResourceLibrary, RenamingOntoATakenNameKeepsBothResources) {
  ResourceLibrary library;
  auto first = makeResource("First");
  auto second = makeResource("Second");
  library.addResource(first);
  library.addResource(second);
  Activity a("A1", BaseUnit::Days);
  library.addAssignment(ResourceAssignment(&a, second, ResourceAssignment::Total, 8.0, ResourceAssignment::Start));

  LogCapture log;
  EXPECT_FALSE(library.renameResource(first, "Second"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "the name of another resource in the resource library"));
  EXPECT_EQ(first->getName(), "First");

  // Renamed behind the library's back: both stay, the renamed one under its old name.
  log.clear();
  first->setName("Second");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "it stays in the resource library under its old name"));
  EXPECT_EQ(library.findResourceByName("Second"), second);
  EXPECT_EQ(library.getResources(), (std::vector<std::shared_ptr<Resource>>{first, second}));

  // A copy keeps them apart, and the assignment stays with its own resource.
  ResourceLibrary copy;
  copy = library;
  ASSERT_EQ(copy.getResourceCount(), 2u);
  ASSERT_EQ(copy.getAssignmentCount(), 1u);
  EXPECT_EQ(copy.begin()->getResource()->getUuid(), second->getUuid());

  // Removing the renamed resource removes that one, not its namesake.
  EXPECT_TRUE(library.removeResource(first));
  EXPECT_EQ(library.getResources(), std::vector<std::shared_ptr<Resource>>{second});
  EXPECT_EQ(library.getAssignmentCount(), 1u);

  EXPECT_TRUE(library.renameResource(second, "Crew"));
  EXPECT_EQ(library.findResourceByName("Crew"), second);
}

TEST(ResourceLibrary, DestroyedLibraryNoLongerFollowsRenames) {
  auto resource = makeResource("R");
  {
    ResourceLibrary library;
    library.addResource(resource);
  }
  resource->setName("S");
  EXPECT_EQ(resource->getName(), "S");
}

// ---- Library: assignments ----

TEST(ResourceLibrary, AssignmentsAreUniquePerActivityAndResourceUuid) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  std::vector<double> added;
  library.connectAssignmentAdded([&](const ResourceAssignment& a) { added.push_back(a.getAllocation()); });

  EXPECT_TRUE(library.addAssignment({&a2, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_TRUE(library.addAssignment({&a1, crew, ResourceAssignment::Total, 2, ResourceAssignment::Start}));
  EXPECT_TRUE(library.addAssignment({&a1, crane, ResourceAssignment::Base, 3, ResourceAssignment::End}));
  {
    LogCapture log;
    EXPECT_FALSE(library.addAssignment({&a1, crew, ResourceAssignment::Base, 9, ResourceAssignment::End}));
    // A copy of the resource carries its uuid and so names the same pair.
    EXPECT_FALSE(library.addAssignment(
        {&a1, std::make_shared<Resource>(*crew), ResourceAssignment::Total, 2, ResourceAssignment::Start}));
    EXPECT_TRUE(log.lines().empty());
  }
  LogCapture log;
  EXPECT_FALSE(library.addAssignment({nullptr, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_FALSE(library.addAssignment({&a2, nullptr, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "without an activity or a resource"), 2);

  EXPECT_EQ(added, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(assignedIds(library), (std::vector<std::string>{"A2/Crane", "A1/Crew", "A1/Crane"}));
  EXPECT_EQ(library.getAssignmentCount(), 3u);
  EXPECT_EQ(countOf(library.getAssignments(&a1)), 2);
  EXPECT_EQ(countOf(library.getAssignments(static_cast<const Activity*>(&a2))), 1);
  EXPECT_EQ(countOf(library.getAssignmentsOfResource(crane)), 2);
  EXPECT_TRUE(library.getAssignmentsOfResource(nullptr).empty());
  const auto found = library.findAssignment(&a1, crane->getUuid());
  ASSERT_NE(found, library.endOfPairs());
  EXPECT_EQ(found->getAllocation(), 3);
  EXPECT_EQ(library.findAssignment(&a2, crew->getUuid()), library.endOfPairs());
  EXPECT_TRUE(library.hasAssignment(&a2, crane));
  EXPECT_FALSE(library.hasAssignment(&a2, crew));
  EXPECT_FALSE(library.hasAssignment(&a2, nullptr));
}

TEST(ResourceLibrary, RemovingAnAssignmentNeedsEveryFieldToMatch) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  auto crew = makeResource("Crew");
  const ResourceAssignment stored(&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::Prorated);
  library.addAssignment(stored);
  std::vector<ResourceAssignment> removed;
  library.connectAssignmentRemoved([&](ResourceAssignment a) { removed.push_back(a); });

  const std::vector<std::pair<const char*, ResourceAssignment>> mismatches = {
      {"allocation", {&a1, crew, ResourceAssignment::Base, 2.5, ResourceAssignment::Prorated}},
      {"accrual", {&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End}},
      {"resource copy",
       {&a1, std::make_shared<Resource>(*crew), ResourceAssignment::Base, 2, ResourceAssignment::Prorated}},
      {"no such pair", {&a1, makeResource("Other"), ResourceAssignment::Base, 2, ResourceAssignment::Prorated}},
  };
  for (const auto& [name, mismatch] : mismatches) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(library.removeAssignment(mismatch));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove resource assignment that does not exist"));
  }
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(library.removeAssignment(stored));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_TRUE(removed[0] == stored);
  EXPECT_EQ(library.getAssignmentCount(), 0u);
}

TEST(ResourceLibrary, EraseIsSilentAndRemoveAssignmentsOfCountsAndSignals) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  int removedSignals = 0;
  library.connectAssignmentRemoved([&](ResourceAssignment) { ++removedSignals; });

  EXPECT_TRUE(library.eraseAssignment(&a2, crew->getUuid()));
  EXPECT_EQ(removedSignals, 0);
  {
    LogCapture log;
    EXPECT_FALSE(library.eraseAssignment(&a2, crew->getUuid()));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove resource assignment that does not exist"));
  }
  EXPECT_EQ(library.removeAssignmentsOf(&a1), 2u);
  EXPECT_EQ(removedSignals, 2);
  EXPECT_EQ(library.removeAssignmentsOf(&a1), 0u);
  EXPECT_EQ(library.getAssignmentCount(), 0u);
}

// ---- Library: copies and re-pointing ----

TEST(ResourceLibrary, AssignmentCopiesResourcesAndRePointsAssignments) {
  ResourceLibrary source;
  Activity a1 = makeTask("A1", 1, 1);
  auto crew = makeResource("Crew", 2.9);
  auto crane = makeResource("Crane");
  source.addResource(crew);
  source.addResource(crane);
  source.addAssignment({&a1, crane, ResourceAssignment::Base, 1.5, ResourceAssignment::End});

  ResourceLibrary copy;
  copy = source;
  copy = copy;
  EXPECT_EQ(resourceNames(copy), (std::vector<std::string>{"Crew", "Crane"}));
  const auto copiedCrew = copy.findResourceByName("Crew");
  ASSERT_NE(copiedCrew, nullptr);
  EXPECT_NE(copiedCrew, crew);
  EXPECT_EQ(copiedCrew->getUuid(), crew->getUuid());
  EXPECT_EQ(copiedCrew->getUnitsPerBase(), 2.0);

  ASSERT_EQ(copy.getAssignmentCount(), 1u);
  const ResourceAssignment& assignment = *copy.begin();
  EXPECT_EQ(assignment.getActivity(), &a1);
  EXPECT_EQ(assignment.getResource(), copy.findResourceByName("Crane"));
  EXPECT_EQ(assignment.getFixedType(), ResourceAssignment::Base);
  EXPECT_EQ(assignment.getAllocation(), 1.5);
  EXPECT_EQ(assignment.getAccrueAt(), ResourceAssignment::End);

  // The copies are the copy's own: renaming one re-keys only the copy.
  copiedCrew->setName("Gang");
  EXPECT_NE(copy.findResourceByName("Gang"), nullptr);
  EXPECT_EQ(source.findResourceByName("Gang"), nullptr);
}

TEST(ResourceLibrary, MergeTakesOnlyTheListedActivitiesAndTheirResources) {
  ResourceLibrary other;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  auto idle = makeResource("Idle");
  for (const auto& r : {crew, crane, idle}) other.addResource(r);
  other.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  other.addAssignment({&a2, crane, ResourceAssignment::Total, 2, ResourceAssignment::Start});
  other.addAssignment({&a2, crew, ResourceAssignment::Total, 3, ResourceAssignment::Start});

  ResourceLibrary target;
  Activity stale = makeTask("S", 1, 1);
  target.addResource(makeResource("Stale"));
  target.addAssignment(
      {&stale, target.findResourceByName("Stale"), ResourceAssignment::Total, 1, ResourceAssignment::Start});
  int removedSignals = 0;
  target.connectAssignmentRemoved([&](ResourceAssignment) { ++removedSignals; });

  target.mergeAssignments(other, {&a2});
  EXPECT_EQ(removedSignals, 0);
  EXPECT_EQ(resourceNames(target), (std::vector<std::string>{"Crane", "Crew"}));
  EXPECT_EQ(assignedIds(target), (std::vector<std::string>{"A2/Crane", "A2/Crew"}));
  for (const ResourceAssignment& a : target) {
    EXPECT_EQ(a.getResource(), target.findResourceByName(a.getResource()->getName()));
    EXPECT_NE(a.getResource(), other.findResourceByName(a.getResource()->getName()));
  }

  target.mergeAssignments(other, {});
  EXPECT_EQ(assignedIds(target), (std::vector<std::string>{"A1/Crew", "A2/Crane", "A2/Crew"}));
  EXPECT_EQ(resourceNames(target), (std::vector<std::string>{"Crew", "Crane"}));

  other.mergeAssignments(other, {&a1});
  EXPECT_EQ(other.getAssignmentCount(), 3u);
  EXPECT_EQ(other.getResourceCount(), 3u);
}

TEST(ResourceLibrary, ReplaceActivitiesRePointsByIdRemovingBeforeAdding) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  Activity newA1 = makeTask("A1", 5, 5);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addAssignment({&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 3, ResourceAssignment::Prorated});
  std::vector<std::string> events;
  library.connectAssignmentRemoved([&](ResourceAssignment a) { events.push_back("-" + a.getResource()->getName()); });
  library.connectAssignmentAdded(
      [&](const ResourceAssignment& a) { events.push_back("+" + a.getResource()->getName()); });

  library.replaceActivities({&newA1});
  EXPECT_EQ(events, (std::vector<std::string>{"-Crew", "-Crane", "+Crew", "+Crane"}));
  EXPECT_TRUE(library.getAssignments(&a1).empty());
  ASSERT_EQ(countOf(library.getAssignments(&newA1)), 2);
  const auto moved = library.findAssignment(&newA1, crew->getUuid());
  ASSERT_NE(moved, library.endOfPairs());
  EXPECT_TRUE(*moved == ResourceAssignment(&newA1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End));
  EXPECT_EQ(countOf(library.getAssignments(&a2)), 1);
}

TEST(ResourceLibrary, RebindFollowsActivityIdsIntoAnotherSchedule) {
  ActivityManager source(BaseUnit::Days);
  ActivityManager target(BaseUnit::Days);
  Activity* sourceA1 = source.addActivity(makeTask("A1", 4, 4));
  Activity* sourceA2 = source.addActivity(makeTask("A2", 4, 4));
  Activity* targetA1 = target.addActivity(makeTask("A1", 4, 4));
  ASSERT_TRUE(sourceA1 && sourceA2 && targetA1);

  ResourceLibrary library;
  auto crew = makeResource("Crew");
  library.addResource(crew);
  library.addAssignment({sourceA1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End});
  library.addAssignment({sourceA2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});

  library.rebindActivities(target);
  EXPECT_TRUE(library.getAssignments(sourceA1).empty());
  const auto rebound = library.findAssignment(targetA1, crew->getUuid());
  ASSERT_NE(rebound, library.endOfPairs());
  EXPECT_EQ(rebound->getFixedType(), ResourceAssignment::Base);
  EXPECT_EQ(rebound->getAllocation(), 2);
  EXPECT_EQ(rebound->getAccrueAt(), ResourceAssignment::End);
  // A2 is not in the target: it keeps pointing at the source's activity.
  EXPECT_EQ(countOf(library.getAssignments(sourceA2)), 1);
  EXPECT_EQ(library.getAssignmentCount(), 2u);
}
