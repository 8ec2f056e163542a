#include "layout/layout.h"

#include "activity.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

const rgb_t kRed(1.0, 0.0, 0.0, 1.0);
const rgb_t kDefaultBarFill(0.682, 0.98, 0.0, 1.0);

// Records every storepoint-changed emission of a layout.
struct SignalLog {
  explicit SignalLog(Layout& layout)
      : connection(layout.connectStorepointChanged([this](const Uuid& id) { received.push_back(id); })) {}
  std::vector<Uuid> received;
  boost::signals2::scoped_connection connection;
};

std::vector<Uuid> uuidsOf(const Layout& layout) {
  std::vector<Uuid> uuids;
  for (const StorepointComparison& comparison : layout.getComparisons()) uuids.push_back(comparison.uuid);
  return uuids;
}

// A layout showing `key`, compared in this order with `key` (red, "Key") and the others.
Layout layoutComparing(const Uuid& key, const std::vector<Uuid>& others) {
  Layout layout("Plan", newUuid());
  layout.setActiveStorepoint(key, "Key");
  layout.replaceComparison(key, {key, kRed, "Key"});
  for (const Uuid& other : others) layout.addComparison("Other " + uuidToString(other), other);
  layout.setModified(false);
  return layout;
}

}  // namespace

TEST(Layout, NewLayoutShowsNoStorepointAndTracksTheNewest) {
  const Uuid id = newUuid();
  const Layout layout("Default Layout", id);
  EXPECT_EQ(layout.getUuid(), id);
  EXPECT_EQ(layout.getName(), "Default Layout");
  EXPECT_TRUE(layout.getStorepointUuid().is_nil());
  EXPECT_TRUE(layout.isTrackingNewest());
  EXPECT_TRUE(layout.getComparisons().empty());
  EXPECT_TRUE(layout.isModified());
  EXPECT_FALSE(layout.getWorkRemaining());
  EXPECT_EQ(layout.getScheduleOptions(), ScheduleOptions{});
  EXPECT_EQ(layout.getCriticalityMethod(), Layout::TotalFloatCriticality);
  EXPECT_EQ(layout.getCriticalThreshold(), 0);
}

TEST(Layout, SettersOfSavedStateMarkTheLayoutModified) {
  Layout layout("Plan", newUuid());
  const std::vector<std::pair<std::string, std::function<void()>>> setters = {
      {"name", [&] { layout.setName("Renamed"); }},
      {"work remaining", [&] { layout.setWorkRemaining(true); }},
      {"criticality method", [&] { layout.setCriticalityMethod(Layout::PathFloatCriticality); }},
      {"critical threshold", [&] { layout.setCriticalThreshold(3); }},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    layout.setModified(false);
    set();
    EXPECT_TRUE(layout.isModified());
  }
  EXPECT_EQ(layout.getName(), "Renamed");
  EXPECT_TRUE(layout.getWorkRemaining());
  EXPECT_EQ(layout.getCriticalityMethod(), Layout::PathFloatCriticality);
  EXPECT_EQ(layout.getCriticalThreshold(), 3);
}

TEST(Layout, ScheduleOptionsAreEditedInPlace) {
  Layout layout("Plan", newUuid());
  layout.getScheduleOptions().statusMode = ScheduleOptions::StatusOnMaster;
  const Layout& view = layout;
  EXPECT_EQ(view.getScheduleOptions().statusMode, ScheduleOptions::StatusOnMaster);
}

TEST(Layout, FirstActiveStorepointBecomesTheKeyComparison) {
  Layout layout("Plan", newUuid());
  SignalLog signal(layout);
  const Uuid current = newUuid();
  layout.setModified(false);

  EXPECT_TRUE(layout.setActiveStorepoint(current, "Current"));
  EXPECT_EQ(layout.getStorepointUuid(), current);
  EXPECT_EQ(signal.received, std::vector<Uuid>{current});
  EXPECT_TRUE(layout.isModified());
  ASSERT_EQ(layout.getComparisons().size(), 1u);
  EXPECT_EQ(layout.getKeyComparison(), (StorepointComparison{current, kDefaultBarFill, "Current"}));
}

TEST(Layout, SettingTheActiveStorepointAgainChangesNothing) {
  const Uuid key = newUuid();
  Layout layout = layoutComparing(key, {newUuid()});
  SignalLog signal(layout);
  const auto before = layout.getComparisons();

  EXPECT_FALSE(layout.setActiveStorepoint(key, "Renamed"));
  EXPECT_TRUE(signal.received.empty());
  EXPECT_FALSE(layout.isModified());
  EXPECT_EQ(layout.getComparisons(), before);
}

TEST(Layout, NewActiveStorepointTakesOverTheKeyComparisonUnlessAlreadyCompared) {
  const Uuid a = newUuid();
  const Uuid b = newUuid();
  const Uuid c = newUuid();

  Layout takesOver = layoutComparing(a, {b});
  const StorepointComparison bBefore = takesOver.getComparisons()[1];
  EXPECT_TRUE(takesOver.setActiveStorepoint(c, "Update 3"));
  EXPECT_EQ(uuidsOf(takesOver), (std::vector<Uuid>{c, b}));
  EXPECT_EQ(takesOver.getKeyComparison(), (StorepointComparison{c, kRed, "Update 3"}));
  EXPECT_EQ(takesOver.getComparisons()[1], bBefore);

  Layout alreadyCompared = layoutComparing(a, {c});
  const auto before = alreadyCompared.getComparisons();
  EXPECT_TRUE(alreadyCompared.setActiveStorepoint(c, "Update 3"));
  EXPECT_EQ(alreadyCompared.getComparisons(), before);
  EXPECT_EQ(alreadyCompared.getKeyComparison().uuid, c);
  EXPECT_TRUE(alreadyCompared.isModified());
}

TEST(Layout, StorepointSignalRunsBeforeTheComparisonsAreFitted) {
  Layout layout("Plan", newUuid());
  const Uuid current = newUuid();
  bool ran = false;
  auto connection = layout.connectStorepointChanged([&](const Uuid& id) {
    ran = true;
    EXPECT_EQ(id, current);
    EXPECT_EQ(layout.getStorepointUuid(), current);
    EXPECT_TRUE(layout.getComparisons().empty());
  });
  layout.setActiveStorepoint(current, "Current");
  EXPECT_TRUE(ran);

  connection.disconnect();
  layout.setActiveStorepoint(newUuid(), "Next");
  EXPECT_EQ(layout.getComparisons().size(), 1u);
}

TEST(Layout, TrackingTheNewestMovesOnlyTheStorepointAndAlwaysSignals) {
  const Uuid key = newUuid();
  Layout layout = layoutComparing(key, {});
  SignalLog signal(layout);
  const auto comparisons = layout.getComparisons();
  const Uuid newest = newUuid();

  layout.trackNewestStorepoint(newest);
  layout.trackNewestStorepoint(newest);
  EXPECT_EQ(signal.received, (std::vector<Uuid>{newest, newest}));
  EXPECT_EQ(layout.getStorepointUuid(), newest);
  EXPECT_EQ(layout.getComparisons(), comparisons);
  EXPECT_FALSE(layout.isModified()) << "it was tracking already";

  layout.stopTrackingNewest();
  EXPECT_FALSE(layout.isTrackingNewest());
  EXPECT_TRUE(layout.isModified());
  layout.setModified(false);
  layout.stopTrackingNewest();
  EXPECT_FALSE(layout.isModified());

  layout.trackNewestStorepoint(key);
  EXPECT_TRUE(layout.isTrackingNewest());
  EXPECT_TRUE(layout.isModified());
}

TEST(Layout, MissingKeyComparisonIsLoggedAndThrown) {
  Layout layout = layoutComparing(newUuid(), {newUuid()});
  layout.trackNewestStorepoint(newUuid());
  LogCapture log;
  try {
    layout.getKeyComparison();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no key storepoint");
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Key comparison not found"));
}

TEST(Layout, StorepointIsComparedAtMostOnce) {
  const Uuid key = newUuid();
  const Uuid baseline = newUuid();
  Layout layout = layoutComparing(key, {});

  EXPECT_TRUE(layout.addComparison("Baseline", baseline));
  EXPECT_TRUE(layout.isModified());
  EXPECT_EQ(layout.getComparisons().back(), (StorepointComparison{baseline, kDefaultBarFill, "Baseline"}));

  LogCapture log;
  EXPECT_FALSE(layout.addComparison("Again", baseline));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Trying to add comparison for storepoint (" + uuidToString(baseline) +
                                                   ") that is already compared"));
  EXPECT_EQ(uuidsOf(layout), (std::vector<Uuid>{key, baseline}));
  EXPECT_EQ(layout.getComparisons().back().getListName(), "Baseline");
}

TEST(Layout, ClearingComparisonsKeepsOnlyTheKey) {
  const Uuid a = newUuid();
  const Uuid key = newUuid();
  Layout layout = layoutComparing(key, {a, newUuid()});
  layout.setActiveStorepoint(a, "A");  // a was compared: key moves to the second entry

  layout.clearComparisons();
  EXPECT_EQ(uuidsOf(layout), std::vector<Uuid>{a});
  EXPECT_TRUE(layout.isModified());

  Layout withoutKey = layoutComparing(newUuid(), {newUuid()});
  withoutKey.trackNewestStorepoint(newUuid());
  withoutKey.clearComparisons();
  EXPECT_TRUE(withoutKey.getComparisons().empty());
}

TEST(Layout, ReplacingAComparisonOverwritesTheWholeEntry) {
  const Uuid key = newUuid();
  const Uuid other = newUuid();
  const Uuid newest = newUuid();
  Layout layout = layoutComparing(key, {other});

  const StorepointComparison replacement{newest, rgb_t(0.0, 0.0, 1.0, 1.0), "Newest"};
  EXPECT_TRUE(layout.replaceComparison(key, replacement));
  EXPECT_EQ(layout.getComparisons()[0], replacement);
  EXPECT_FALSE(layout.isModified());
  layout.trackNewestStorepoint(newest);
  EXPECT_EQ(layout.getKeyComparison(), replacement);
}

TEST(Layout, ReplacementIsRefusedForAnUncomparedStorepointOrADuplicate) {
  const Uuid key = newUuid();
  const Uuid other = newUuid();
  Layout layout = layoutComparing(key, {other});
  const auto before = layout.getComparisons();

  LogCapture log;
  const Uuid stranger = newUuid();
  EXPECT_FALSE(layout.replaceComparison(stranger, {stranger, kRed, "Stranger"}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, uuidToString(stranger)));
  EXPECT_FALSE(layout.replaceComparison(key, {other, kRed, "Twice"}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "already compared"));
  EXPECT_EQ(layout.getComparisons(), before);
}

TEST(Layout, CopyKeepsTheStateButNotTheSlots) {
  const Uuid key = newUuid();
  Layout original = layoutComparing(key, {newUuid()});
  original.setCriticalThreshold(4);
  SignalLog originalSignal(original);

  Layout copy(original);
  EXPECT_EQ(copy.getUuid(), original.getUuid());
  EXPECT_EQ(copy.getComparisons(), original.getComparisons());
  EXPECT_EQ(copy.getCriticalThreshold(), 4);
  EXPECT_TRUE(copy.isModified());

  copy.trackNewestStorepoint(newUuid());
  EXPECT_TRUE(originalSignal.received.empty());
  EXPECT_EQ(original.getStorepointUuid(), key);

  original = copy;
  original.trackNewestStorepoint(key);
  EXPECT_EQ(originalSignal.received, std::vector<Uuid>{key}) << "assignment keeps the target's slots";
}

TEST(Layout, CriticalityFollowsMethodThresholdAndType) {
  struct Case {
    const char* name;
    std::int32_t method;
    std::int32_t threshold;
    Activity::Type type;
    BaseSpan totalFloat;
    BaseSpan pathFloat;
    bool pathFloatInvalid;
    bool critical;
  };
  constexpr auto total = Layout::TotalFloatCriticality;
  constexpr auto path = Layout::PathFloatCriticality;
  const BaseSpan zero(0, BaseUnit::Days);
  const BaseSpan large(9, BaseUnit::Days);
  const std::vector<Case> cases = {
      {"total float at threshold", total, 2, Activity::Task, {2, BaseUnit::Days}, large, false, true},
      {"total float above threshold", total, 2, Activity::Task, {3, BaseUnit::Days}, zero, false, false},
      {"negative total float", total, 0, Activity::Task, {-4, BaseUnit::Days}, large, false, true},
      {"total float unit ignored", total, 2, Activity::Task, {2, BaseUnit::Weeks}, large, false, true},
      {"total float ignores invalid path float", total, 0, Activity::Task, zero, large, true, true},
      {"path float at threshold", path, 1, Activity::Task, large, {1, BaseUnit::Hours}, false, true},
      {"path float above threshold", path, 1, Activity::Task, zero, {2, BaseUnit::Days}, false, false},
      {"invalid path float", path, 1, Activity::Task, zero, zero, true, false},
      {"milestone by total float", total, 0, Activity::FinishMilestone, zero, large, false, true},
      {"hammock by total float", total, 0, Activity::Hammock, zero, zero, false, false},
      {"hammock by path float", path, 0, Activity::Hammock, zero, zero, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout("Plan", newUuid());
    layout.setCriticalityMethod(c.method);
    layout.setCriticalThreshold(c.threshold);
    Activity activity("A1000", BaseUnit::Days);
    activity.setType(c.type);
    activity.setTotalFloat(c.totalFloat);
    activity.setPathFloat(c.pathFloat, c.pathFloatInvalid);
    LogCapture log;
    EXPECT_EQ(layout.isCritical(&activity), c.critical);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(Layout, UnknownCriticalityMethodIsLoggedAndNeverCritical) {
  for (std::int32_t method : {-1, 2}) {
    SCOPED_TRACE(method);
    Layout layout("Plan", newUuid());
    layout.setCriticalityMethod(method);
    EXPECT_EQ(layout.getCriticalityMethod(), method);
    layout.setCriticalThreshold(100);
    for (Activity::Type type : {Activity::Task, Activity::Hammock}) {
      Activity activity("A1000", BaseUnit::Days);
      activity.setType(type);
      LogCapture log;
      EXPECT_FALSE(layout.isCritical(&activity));
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown criticality method"));
    }
  }
}

TEST(Layout, NullActivityIsLoggedAndNotCritical) {
  const Layout layout("Plan", newUuid());
  LogCapture log;
  EXPECT_FALSE(layout.isCritical(nullptr));
  EXPECT_EQ(log.lines().size(), 1u);
}
