/*
 * Checks a layout's defaults, setters, storepoint comparisons, criticality rules, zoom, copying
 * and cloning. Helpers at the top write out expected values, and layoutComparing prepares a layout
 * with a red key entry and a cleared modified flag. The larger tests are tables whose rows run
 * under SCOPED_TRACE, so a failure names its row. Many checks read the modified flag: a new layout
 * starts with it set, so a test must clear it before the call it measures. SignalLog records
 * emissions from the moment it is created.
 */
#include "layout/layout.h"

#include "activity.h"
#include "columns/identitycolumns.h"
#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

const rgb_t kRed(1.0, 0.0, 0.0, 1.0);
const rgb_t kBlue(0.0, 0.0, 1.0, 1.0);
const rgb_t kDefaultBarFill(0.682, 0.98, 0.0, 1.0);
const rgb_t kCriticalColor(0.835, 0.373, 0.29, 1.0);

// Scales channels from 0..255 to the 0..1 range of rgb_t, with full opacity: of255(255, 128, 0)
// gives red 1.0, green about 0.502 and blue 0.0.
rgb_t of255(int red, int green, int blue) { return rgb_t(red / 255.0, green / 255.0, blue / 255.0, 1.0); }

font_t arial(int points) {
  return font_t{"Arial", points, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};
}

// Equality with both values in the failure message, for tables of checks.
template <class T>
testing::AssertionResult is(const T& actual, const T& expected) {
  // T is deduced from both arguments, so their types must match exactly. That is why the callers
  // write std::size_t{0} or std::int32_t{18} instead of a bare number.
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(actual) << " instead of "
                                     << testing::PrintToString(expected);
}

// Every sightline setting a new layout has, written out rather than taken from
// the type's own defaults.
Sightlines newLayoutSightlines() {
  Sightlines lines;
  lines.nonWorkVisibility = Sightlines::PerActivity;
  lines.nonWorkBackground = of255(250, 250, 250);
  lines.nonWorkBorder = of255(242, 242, 242);
  lines.projectStartShown = true;
  lines.projectStartColor = of255(110, 170, 110);
  lines.projectStartLineType = "Dotted";
  lines.projectFinishShown = true;
  lines.projectFinishColor = of255(213, 95, 74);
  lines.projectFinishLineType = "Dotted";
  lines.dataDateShown = true;
  lines.dataDateColor = of255(0, 174, 250);
  lines.dataDateLineType = "Dotted";
  // The today line is hidden, yet its colour and line type have defaults too and take part in the
  // comparison.
  lines.todayShown = false;
  lines.todayColor = of255(164, 173, 147);
  lines.todayLineType = "Dotted";
  lines.majorShown = true;
  lines.minorShown = true;
  lines.majorLineType = "Short Dash";
  lines.minorLineType = "Dotted";
  lines.majorSpread = 1;
  lines.minorSpread = 1;
  lines.majorUnit = BaseUnit::Years;
  lines.minorUnit = BaseUnit::Months;
  lines.majorColor = of255(255, 128, 0);
  lines.minorColor = of255(255, 166, 77);
  return lines;
}

// The shown columns by name, header and width: enough to tell the default table.
std::vector<std::string> tableText(const TableManager& table) {
  std::vector<std::string> text;
  for (const TableColumn& column : table.getColumns()) {
    // Joins the three parts with bars: a column named ID with the label Code and a width of 80
    // would give "ID|Code|80". A difference in order also shows, because the texts follow the
    // order of the table.
    text.push_back(std::string(column.column->name()) + "|" + column.label + "|" + std::to_string(column.width));
  }
  return text;
}

TimescaleTiers newLayoutTiers() {
  const rgb_t background(0.935, 0.935, 0.935, 1.0);
  const rgb_t text(0.45, 0.45, 0.45, 1.0);
  TimescaleTiers tiers;
  // The tiers run from the coarsest unit to the finest and differ in nothing but the unit.
  tiers.tiers[0] = {true, BaseUnit::Years, background, arial(8), text};
  tiers.tiers[1] = {true, BaseUnit::Months, background, arial(8), text};
  tiers.tiers[2] = {true, BaseUnit::Days, background, arial(8), text};
  return tiers;
}

// Records every storepoint-changed emission of a layout.
struct SignalLog {
  // The slot captures this, so the log has to stay where it was built. A moved or copied object
  // would leave the slot writing to the old address.
  explicit SignalLog(Layout& layout)
      : connection(layout.connectStorepointChanged([this](const Uuid& id) { received.push_back(id); })) {}
  // Declared before the connection, so it exists before the slot can run and is destroyed only
  // after the slot has been disconnected.
  std::vector<Uuid> received;
  // Disconnects in its destructor, which lets a log go out of scope before the layout it listens
  // to.
  boost::signals2::scoped_connection connection;
};

// Keeps the list order, so a test can check positions as well as membership.
std::vector<Uuid> uuidsOf(const Layout& layout) {
  std::vector<Uuid> uuids;
  for (const StorepointComparison& comparison : layout.getComparisons()) uuids.push_back(comparison.uuid);
  return uuids;
}

// A layout showing `key`, compared in this order with `key` (red, "Key") and the others.
Layout layoutComparing(const Uuid& key, const std::vector<Uuid>& others) {
  Layout layout("Plan", newUuid());
  // The list is still empty here, so this call creates the entry for the key, with the default
  // fill.
  layout.setActiveStorepoint(key, "Key");
  // Red sets the key's entry apart from those added by addComparison, which take the default fill.
  // A test can then see whether a colour was kept or chosen anew.
  layout.replaceComparison(key, {key, kRed, "Key"});
  for (const Uuid& other : others) layout.addComparison("Other " + uuidToString(other), other);
  // The calls above set the flag. Clearing it last means that a test sees only the changes it
  // makes itself.
  layout.setModified(false);
  return layout;
}

}  // namespace

TEST(Layout, NewLayoutShowsNoStorepointAndTracksTheNewest) {
  const Uuid id = newUuid();
  const Layout layout("Default Layout", id);
  EXPECT_EQ(layout.getUuid(), id);
  EXPECT_EQ(layout.getName(), "Default Layout");
  // A nil UUID stands for no active storepoint.
  EXPECT_TRUE(layout.getStorepointUuid().is_nil());
  EXPECT_TRUE(layout.isTrackingNewest());
  EXPECT_TRUE(layout.getComparisons().empty());
  // A new layout counts as modified because it has never been saved.
  EXPECT_TRUE(layout.isModified());
  EXPECT_FALSE(layout.getWorkRemaining());
  EXPECT_EQ(layout.getScheduleOptions(), ScheduleOptions{});
  EXPECT_EQ(layout.getCriticalityMethod(), Layout::TotalFloatCriticality);
  EXPECT_EQ(layout.getCriticalThreshold(), 0);
}

TEST(Layout, SettersOfSavedStateMarkTheLayoutModified) {
  Layout layout("Plan", newUuid());
  // The lambdas hold the layout by reference and all act on the same object, so the values can be
  // checked together after the loop.
  const std::vector<std::pair<std::string, std::function<void()>>> setters = {
      {"name", [&] { layout.setName("Renamed"); }},
      {"work remaining", [&] { layout.setWorkRemaining(true); }},
      {"criticality method", [&] { layout.setCriticalityMethod(Layout::PathFloatCriticality); }},
      {"critical threshold", [&] { layout.setCriticalThreshold(3); }},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    // Cleared before each setter; otherwise a flag left by the previous one would hide a setter
    // that fails to set it.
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
  // The non-const getter returns a reference to the stored options, so the assignment changes the
  // layout itself and no setter is involved.
  layout.getScheduleOptions().statusMode = ScheduleOptions::StatusOnMaster;
  // Reading through a const reference picks the const getter, which must show the same stored
  // object.
  const Layout& view = layout;
  EXPECT_EQ(view.getScheduleOptions().statusMode, ScheduleOptions::StatusOnMaster);
}

TEST(Layout, FirstActiveStorepointBecomesTheKeyComparison) {
  Layout layout("Plan", newUuid());
  SignalLog signal(layout);
  const Uuid current = newUuid();
  layout.setModified(false);

  // With an empty list, activation adds an entry for the storepoint under the given name, and this
  // entry is the key comparison.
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

  // The UUID alone decides whether anything changes. The new name is ignored, so the entry keeps
  // the name "Key", and no signal is sent.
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
  // c is not in the list, so the key's entry is handed over in place: a, b becomes c, b. The entry
  // takes the new UUID and name but keeps its red colour, and b is left as it was.
  EXPECT_TRUE(takesOver.setActiveStorepoint(c, "Update 3"));
  EXPECT_EQ(uuidsOf(takesOver), (std::vector<Uuid>{c, b}));
  EXPECT_EQ(takesOver.getKeyComparison(), (StorepointComparison{c, kRed, "Update 3"}));
  EXPECT_EQ(takesOver.getComparisons()[1], bBefore);

  Layout alreadyCompared = layoutComparing(a, {c});
  const auto before = alreadyCompared.getComparisons();
  // c already has an entry, so the list stays as it is and the name "Update 3" is not used. The
  // key is now c's entry at index 1, while a remains as an ordinary comparison.
  EXPECT_TRUE(alreadyCompared.setActiveStorepoint(c, "Update 3"));
  EXPECT_EQ(alreadyCompared.getComparisons(), before);
  EXPECT_EQ(alreadyCompared.getKeyComparison().uuid, c);
  EXPECT_TRUE(alreadyCompared.isModified());
}

TEST(Layout, StorepointSignalRunsBeforeTheComparisonsAreFitted) {
  Layout layout("Plan", newUuid());
  const Uuid current = newUuid();
  bool ran = false;
  // The slot runs when the new UUID is already stored but the list has not been adjusted. A slot
  // must therefore not count on finding the key comparison.
  auto connection = layout.connectStorepointChanged([&](const Uuid& id) {
    ran = true;
    EXPECT_EQ(id, current);
    EXPECT_EQ(layout.getStorepointUuid(), current);
    EXPECT_TRUE(layout.getComparisons().empty());
  });
  layout.setActiveStorepoint(current, "Current");
  // Without this flag the expectations inside the slot would pass unnoticed if the slot never ran.
  EXPECT_TRUE(ran);

  // The slot expects the first UUID, so it has to be gone before another storepoint is activated.
  connection.disconnect();
  layout.setActiveStorepoint(newUuid(), "Next");
  // The second storepoint takes over the only entry, so the list does not grow.
  EXPECT_EQ(layout.getComparisons().size(), 1u);
}

TEST(Layout, TrackingTheNewestMovesOnlyTheStorepointAndAlwaysSignals) {
  const Uuid key = newUuid();
  Layout layout = layoutComparing(key, {});
  SignalLog signal(layout);
  const auto comparisons = layout.getComparisons();
  const Uuid newest = newUuid();

  layout.trackNewestStorepoint(newest);
  // The second call passes the same UUID and still signals, unlike setActiveStorepoint, which
  // stays silent when nothing changes.
  layout.trackNewestStorepoint(newest);
  EXPECT_EQ(signal.received, (std::vector<Uuid>{newest, newest}));
  EXPECT_EQ(layout.getStorepointUuid(), newest);
  EXPECT_EQ(layout.getComparisons(), comparisons);
  // The flag follows the tracking state and not the storepoint: moving to a newer storepoint while
  // tracking is no change to saved state.
  EXPECT_FALSE(layout.isModified()) << "it was tracking already";

  layout.stopTrackingNewest();
  EXPECT_FALSE(layout.isTrackingNewest());
  EXPECT_TRUE(layout.isModified());
  layout.setModified(false);
  // Stopping a second time changes nothing, so the flag stays clear.
  layout.stopTrackingNewest();
  EXPECT_FALSE(layout.isModified());

  layout.trackNewestStorepoint(key);
  EXPECT_TRUE(layout.isTrackingNewest());
  // Here tracking goes from off to on, and that switch sets the flag.
  EXPECT_TRUE(layout.isModified());
}

TEST(Layout, MissingKeyComparisonIsLoggedAndThrown) {
  Layout layout = layoutComparing(newUuid(), {newUuid()});
  // trackNewestStorepoint leaves the comparisons alone, so moving to a storepoint that is not
  // compared produces a list without a key.
  layout.trackNewestStorepoint(newUuid());
  LogCapture log;
  try {
    layout.getKeyComparison();
    // Reached only if the call returns. The try block is used so that the text of the exception
    // can be checked along with its type.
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
  // New entries go to the end of the list and take the default fill, not the red of the key.
  EXPECT_EQ(layout.getComparisons().back(), (StorepointComparison{baseline, kDefaultBarFill, "Baseline"}));

  LogCapture log;
  // The UUID decides what counts as a duplicate, so a different name does not help. The first
  // entry stays, still named "Baseline".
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
  // The key sits at index 1 when the list is cleared, so this shows that the surviving entry is
  // found by its UUID and not by its position.
  EXPECT_EQ(uuidsOf(layout), std::vector<Uuid>{a});
  EXPECT_TRUE(layout.isModified());

  Layout withoutKey = layoutComparing(newUuid(), {newUuid()});
  // With the storepoint moved to one that is not compared, no entry is the key. Clearing then
  // empties the list and does not throw, although getKeyComparison would.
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
  // The entry at index 0 gets a new UUID, colour and name, but the active storepoint stays the old
  // one. The list has no key until the storepoint is moved to match below.
  EXPECT_TRUE(layout.replaceComparison(key, replacement));
  EXPECT_EQ(layout.getComparisons()[0], replacement);
  // Replacing an entry does not set the flag, unlike adding or clearing comparisons.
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
  // There is no entry for this UUID to overwrite, so the call is refused and nothing is added.
  EXPECT_FALSE(layout.replaceComparison(stranger, {stranger, kRed, "Stranger"}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, uuidToString(stranger)));
  // This would list the other storepoint twice. Replacing an entry with one for the same UUID is
  // allowed, as layoutComparing does for the key.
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
  // Set by the threshold change above and carried over by the copy.
  EXPECT_TRUE(copy.isModified());

  // Moves the copy's storepoint only. The original must neither signal nor change, so the two
  // share no slots and no storepoint.
  copy.trackNewestStorepoint(newUuid());
  EXPECT_TRUE(originalSignal.received.empty());
  EXPECT_EQ(original.getStorepointUuid(), key);

  // Assignment replaces the storepoint without signalling. The log below therefore holds just the
  // UUID from the tracking call that follows.
  original = copy;
  original.trackNewestStorepoint(key);
  EXPECT_EQ(originalSignal.received, std::vector<Uuid>{key}) << "assignment keeps the target's slots";
}

// An activity is critical when the float picked by the method is at or below the threshold.
// Hammocks are not critical under either method, and an invalid path float rules an activity out
// only when the path float is the one in use.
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
  // The float that a row does not test is often given the value that would turn the result round.
  // With threshold 2 and total float 2, a path float of 9 would give false if it were read by
  // mistake.
  const BaseSpan zero(0, BaseUnit::Days);
  const BaseSpan large(9, BaseUnit::Days);
  // Only the count is compared and not the unit: 2 weeks against a threshold of 2 is critical,
  // just as 2 days is.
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
    // Captured after the setup, so the log covers the isCritical call alone. None of these rows
    // may log, including those that answer false.
    LogCapture log;
    EXPECT_EQ(layout.isCritical(&activity), c.critical);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(Layout, UnknownCriticalityMethodIsLoggedAndNeverCritical) {
  // Neither value is a known method. The setter stores them unchecked, and the problem shows only
  // when isCritical is asked.
  for (std::int32_t method : {-1, 2}) {
    SCOPED_TRACE(method);
    Layout layout("Plan", newUuid());
    layout.setCriticalityMethod(method);
    EXPECT_EQ(layout.getCriticalityMethod(), method);
    // A high threshold keeps a strict limit from being the reason for the false answer.
    layout.setCriticalThreshold(100);
    // The hammock also has to log, so its type must not end the check before the method has been
    // looked at.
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
  // A null activity is accepted: it gives one log line and the answer false.
  EXPECT_FALSE(layout.isCritical(nullptr));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Layout, NewLayoutHasEveryDefault) {
  const Layout layout("Default Layout", newUuid());
  // Filled by position, so the values must follow the order in which ScheduleOptions declares its
  // members.
  const ScheduleOptions scheduleOptions{
      ScheduleOptions::StatusOnCurrent, ScheduleOptions::RetainedLogic, 1, 0, 1, ScheduleOptions::Contiguous, 0};
  // The table below reads the first entry with at(0), so an empty list would throw and fail the
  // test instead of reading past the end.
  const std::vector<SortColumn>& sort = layout.getSortColumns();
  // createDefaultBars changes a layout and cannot be called on the const one, so it runs on a
  // copy. Its result of false means that it found no default style left to add.
  Layout barsCheck(layout);

  // All results are worked out while the table is built, and the loop then reports each one. One
  // wrong default does not hide the others.
  const std::vector<std::pair<std::string, testing::AssertionResult>> checks = {
      {"currency", is(layout.getCurrencyOptions(), CurrencyOptions{"$", 1, 2, ",", "."})},
      {"active storepoint", is(layout.getStorepointUuid(), nilUuid())},
      {"comparisons", is(layout.getComparisons().size(), std::size_t{0})},
      {"match_by", is(std::string(layout.getComparisonMatchColumn()->name()), std::string("UUID"))},
      {"tracks the newest", is(layout.isTrackingNewest(), true)},
      {"view kind", is(layout.getViewKind(), std::int32_t{Layout::BarChart})},
      {"network zoom", is(layout.getNetworkZoom(), 1.0)},
      {"bar-chart zoom", is(layout.getBarChartZoom(), 1.0)},
      {"sightlines", is(layout.getSightlines(), newLayoutSightlines())},
      {"one sort entry", is(sort.size(), std::size_t{1})},
      {"sorted by ID", is(std::string(sort.at(0).column->name()), std::string("ID"))},
      {"sorted ascending", is(sort.at(0).ascending, true)},
      {"applied filters", is(layout.getAppliedFilters().getFilterCount(), std::size_t{0})},
      {"filter mode", is(layout.getAppliedFilters().getDisplayMode(), AppliedFilters::Show)},
      {"column groups", is(layout.getColumnGroups().size(), std::size_t{0})},
      {"table", is(tableText(layout.getTableManager()), tableText(TableManager()))},
      {"timescale tiers", is(layout.getTimescaleTiers(), newLayoutTiers())},
      {"date format", is(layout.getDateFormat() == DateFormat(), true)},
      {"schedule options", is(layout.getScheduleOptions(), scheduleOptions)},
      {"work remaining", is(layout.getWorkRemaining(), false)},
      {"hide non-critical", is(layout.getHideNonCritical(), false)},
      {"auto row sizing", is(layout.getAutoRowSizing(), false)},
      {"row font", is(layout.getRowFont(), arial(8))},
      {"row foreground", is(layout.getRowForeground(), rgb_t(0.0, 0.0, 0.0, 1.0))},
      {"row background", is(layout.getRowBackground(), rgb_t(1.0, 1.0, 1.0, 1.0))},
      {"row grid lines", is(layout.getRowGridLinesColor(), rgb_t(0.753, 0.753, 0.753, 1.0))},
      {"custom row size", is(layout.getCustomRowSize(), std::int32_t{18})},
      {"relationships", is(layout.getShowRelationships(), true)},
      {"non-driving relationships", is(layout.getShowNonDrivingRelationships(), true)},
      {"retained logic relationships", is(layout.getShowRetainedLogicRelationships(), true)},
      {"graphs", is(layout.getGraphsShown(), false)},
      {"bars", is(layout.getBars().empty(), false)},
      {"every default bar style", is(barsCheck.createDefaultBars(), false)},
      {"network lines", is(layout.getStoredNetworkLines().size(), std::size_t{0})},
      {"start node dates", is(layout.getStartNodeDates().size(), std::size_t{0})},
      {"finish node dates", is(layout.getFinishNodeDates().size(), std::size_t{0})},
      {"rolled-up states", is(layout.getRolledUpStates(), RolledUpStates{nilUuid(), nilUuid(), false, {}})},
      {"code options", is(layout.getCodeOptions().size(), std::size_t{0})},
      {"code labels", is(layout.getCodeLabelsVisible(), true)},
      {"code outlines", is(layout.getCodeOutlinesVisible(), false)},
      {"code backgrounds", is(layout.getCodeBackgroundsVisible(), false)},
      {"network nodes", is(layout.getNetworkNodesVisible(), true)},
      {"network description font", is(layout.getNetworkDescriptionFont(), arial(7))},
      {"network node font", is(layout.getNetworkNodeFont(), arial(7))},
      {"completed duration", is(layout.getNetworkCompletedDurationColor(), rgb_t(0.0, 0.682, 0.98, 1.0))},
      {"non-critical duration", is(layout.getNetworkNoncriticalDurationColor(), rgb_t(0.682, 0.98, 0.0, 1.0))},
      {"network line height", is(layout.getNetworkLineHeight(), std::int32_t{40})},
      {"critical colour", is(layout.getCriticalColor(), kCriticalColor)},
      {"critical tasks", is(layout.getCriticalTasks(), true)},
      {"critical endpoints", is(layout.getCriticalEndpoints(), true)},
      {"critical milestones", is(layout.getCriticalMilestones(), true)},
      {"critical relationships", is(layout.getCriticalRelationships(), true)},
      {"criticality method", is(layout.getCriticalityMethod(), Layout::TotalFloatCriticality)},
      {"critical threshold", is(layout.getCriticalThreshold(), std::int32_t{0})},
      {"loose texts", is(layout.getLooseTexts().size(), std::size_t{0})},
      {"loose images", is(layout.getLooseImages().size(), std::size_t{0})},
      {"page layout", is(layout.getPageLayout(), PageLayoutSettings())},
      {"bar-chart view state", is(layout.getBarChartViewState().has_value(), false)},
      {"network view state", is(layout.getNetworkViewState().has_value(), false)},
      {"modified", is(layout.isModified(), true)},
  };
  for (const auto& [name, result] : checks) {
    SCOPED_TRACE(name);
    // The result carries its own message, so a failure shows the actual and the expected value
    // under the name of the default.
    EXPECT_TRUE(result);
  }
}

TEST(Layout, SettersMarkTheLayoutModifiedOnlyForSavedState) {
  // Each row makes a change, tests that it had the intended effect and states whether it should
  // set the modified flag. The effect is checked separately because for the rows with false an
  // untouched flag alone would also fit a call that did nothing.
  struct Case {
    std::string name;
    std::function<void(Layout&)> change;
    std::function<bool(const Layout&)> changed;
    bool marksModified;
  };
  const Uuid activity = newUuid();
  const RolledUpChain chain{{newUuid(), newUuid()}};
  const Instant date(boost::gregorian::date(2024, 3, 4));
  // Options that a row passes in must differ from the defaults, or its check could pass without
  // the setter working.
  NodeDateOptions shownRight;
  shownRight.shown = true;
  shownRight.position = NodeDateOptions::Right;
  Sightlines redToday;
  redToday.todayColor = kRed;
  TimescaleTiers weeks;
  // A new layout has days in its third tier, so weeks can be told apart from the default.
  weeks.tiers[2].unit = BaseUnit::Weeks;
  DateFormat fullYear;
  // Flips whatever the default is, so the format differs from a new one without the test having to
  // know that default.
  fullYear.setFullYear(!fullYear.getFullYear());
  // Differs from the default currency options in all five fields.
  const CurrencyOptions euro{"EUR", 3, 0, ".", ","};

  const std::vector<Case> cases = {
      {"view kind", [](Layout& l) { l.setViewKind(Layout::Network); },
       [](const Layout& l) { return l.getViewKind() == Layout::Network; }, true},
      {"zoom", [](Layout& l) { l.setZoom(2.0); }, [](const Layout& l) { return l.getZoom() == 2.0; }, false},
      {"sightlines", [&](Layout& l) { l.setSightlines(redToday); },
       [](const Layout& l) { return l.getSightlines().todayColor == kRed; }, true},
      {"timescale tiers", [&](Layout& l) { l.setTimescaleTiers(weeks); },
       [&](const Layout& l) { return l.getTimescaleTiers() == weeks; }, true},
      {"date format", [&](Layout& l) { l.setDateFormat(fullYear); },
       [&](const Layout& l) { return l.getDateFormat() == fullYear; }, true},
      {"currency", [&](Layout& l) { l.setCurrencyOptions(euro); },
       [&](const Layout& l) { return l.getCurrencyOptions() == euro; }, true},
      {"hide non-critical", [](Layout& l) { l.setHideNonCritical(true); },
       [](const Layout& l) { return l.getHideNonCritical(); }, true},
      {"auto row sizing", [](Layout& l) { l.setAutoRowSizing(true); },
       [](const Layout& l) { return l.getAutoRowSizing(); }, true},
      {"custom row size", [](Layout& l) { l.setCustomRowSize(25); },
       [](const Layout& l) { return l.getCustomRowSize() == 25; }, true},
      {"row font", [](Layout& l) { l.setRowFont(arial(12)); },
       [](const Layout& l) { return l.getRowFont() == arial(12); }, true},
      {"row foreground", [](Layout& l) { l.setRowForeground(kRed); },
       [](const Layout& l) { return l.getRowForeground() == kRed; }, true},
      {"row background", [](Layout& l) { l.setRowBackground(kRed); },
       [](const Layout& l) { return l.getRowBackground() == kRed; }, true},
      {"row grid lines", [](Layout& l) { l.setRowGridLinesColor(kRed); },
       [](const Layout& l) { return l.getRowGridLinesColor() == kRed; }, true},
      {"relationships", [](Layout& l) { l.setShowRelationships(false); },
       [](const Layout& l) { return !l.getShowRelationships(); }, true},
      {"non-driving relationships", [](Layout& l) { l.setShowNonDrivingRelationships(false); },
       [](const Layout& l) { return !l.getShowNonDrivingRelationships(); }, true},
      {"retained logic relationships", [](Layout& l) { l.setShowRetainedLogicRelationships(false); },
       [](const Layout& l) { return !l.getShowRetainedLogicRelationships(); }, true},
      {"graphs", [](Layout& l) { l.setGraphsShown(true); }, [](const Layout& l) { return l.getGraphsShown(); }, true},
      {"network description font", [](Layout& l) { l.setNetworkDescriptionFont(arial(11)); },
       [](const Layout& l) { return l.getNetworkDescriptionFont() == arial(11); }, false},
      {"network node font", [](Layout& l) { l.setNetworkNodeFont(arial(11)); },
       [](const Layout& l) { return l.getNetworkNodeFont() == arial(11); }, false},
      {"completed duration colour", [](Layout& l) { l.setNetworkCompletedDurationColor(kRed); },
       [](const Layout& l) { return l.getNetworkCompletedDurationColor() == kRed; }, false},
      {"non-critical duration colour", [](Layout& l) { l.setNetworkNoncriticalDurationColor(kRed); },
       [](const Layout& l) { return l.getNetworkNoncriticalDurationColor() == kRed; }, false},
      {"network line height", [](Layout& l) { l.setNetworkLineHeight(55); },
       [](const Layout& l) { return l.getNetworkLineHeight() == 55; }, false},
      {"network nodes", [](Layout& l) { l.setNetworkNodesVisible(false); },
       [](const Layout& l) { return !l.getNetworkNodesVisible(); }, true},
      {"code labels", [](Layout& l) { l.setCodeLabelsVisible(false); },
       [](const Layout& l) { return !l.getCodeLabelsVisible(); }, true},
      {"code outlines", [](Layout& l) { l.setCodeOutlinesVisible(true); },
       [](const Layout& l) { return l.getCodeOutlinesVisible(); }, true},
      {"code backgrounds", [](Layout& l) { l.setCodeBackgroundsVisible(true); },
       [](const Layout& l) { return l.getCodeBackgroundsVisible(); }, true},
      {"critical colour", [](Layout& l) { l.setCriticalColor(kBlue); },
       [](const Layout& l) { return l.getCriticalColor() == kBlue; }, true},
      {"critical tasks", [](Layout& l) { l.setCriticalTasks(false); },
       [](const Layout& l) { return !l.getCriticalTasks(); }, true},
      {"critical endpoints", [](Layout& l) { l.setCriticalEndpoints(false); },
       [](const Layout& l) { return !l.getCriticalEndpoints(); }, true},
      {"critical milestones", [](Layout& l) { l.setCriticalMilestones(false); },
       [](const Layout& l) { return !l.getCriticalMilestones(); }, true},
      {"critical relationships", [](Layout& l) { l.setCriticalRelationships(false); },
       [](const Layout& l) { return !l.getCriticalRelationships(); }, true},
      {"network line", [&](Layout& l) { l.setNetworkLine(activity, 0); },
       [&](const Layout& l) { return l.getStoredNetworkLines().at(activity) == 0; }, true},
      {"negative network line", [&](Layout& l) { l.setNetworkLine(activity, -1); },
       [&](const Layout& l) { return !l.getStoredNetworkLines().contains(activity); }, false},
      {"network line given to a new activity", [&](Layout& l) { l.getNetworkLine(activity); },
       [&](const Layout& l) { return l.getStoredNetworkLines().at(activity) == 1; }, false},
      {"inserted network lines", [&](Layout& l) { l.insertNetworkLines(0, 3, true); },
       [&](const Layout& l) { return l.getStoredNetworkLines().empty(); }, false},
      {"removed network lines",
       [&](Layout& l) {
         // The activity needs a line before it can lose one. Storing it sets the flag, which is
         // cleared again so that only the removal is measured.
         l.setNetworkLine(activity, 3);
         l.setModified(false);
         l.removeNetworkLines({activity});
       },
       [&](const Layout& l) { return l.getStoredNetworkLines().empty(); }, false},
      {"start node date", [&](Layout& l) { l.setStartNodeDate("early_start", shownRight); },
       [&](const Layout& l) { return l.getStartNodeDate("early_start") == shownRight; }, true},
      {"removed start node date",
       [&](Layout& l) {
         l.setStartNodeDate("early_start", shownRight);
         // Setting the date has already set the flag. Without clearing it the row would pass even
         // if the removal left the flag alone.
         l.setModified(false);
         l.removeStartNodeDate("early_start");
       },
       [](const Layout& l) { return l.getStartNodeDates().empty(); }, true},
      {"finish node date", [&](Layout& l) { l.setFinishNodeDate("early_finish", shownRight); },
       [&](const Layout& l) { return l.getFinishNodeDate("early_finish") == shownRight; }, true},
      {"removed finish node date",
       [&](Layout& l) {
         l.setFinishNodeDate("early_finish", shownRight);
         // Cleared for the same reason as in the start node row: the flag must come from the
         // removal.
         l.setModified(false);
         l.removeFinishNodeDate("early_finish");
       },
       [](const Layout& l) { return l.getFinishNodeDates().empty(); }, true},
      {"rolled up", [&](Layout& l) { l.setRolledUp(chain); }, [&](const Layout& l) { return l.isRolledUp(chain); },
       true},
      {"expanded",
       [&](Layout& l) {
         l.setRolledUp(chain);
         // Rolling up sets the flag as well, so it is cleared before the chain is expanded again.
         l.setModified(false);
         l.clearRolledUp(chain);
       },
       [&](const Layout& l) { return !l.isRolledUp(chain); }, true},
      {"loose text", [&](Layout& l) { l.addLooseText(LooseText(date, "Note", 2, arial(9))); },
       [](const Layout& l) { return l.hasLooseText(0); }, true},
      {"loose text without a date", [](Layout& l) { l.addLooseText(LooseText(Instant(), "Note", 2, arial(9))); },
       [](const Layout& l) { return l.getLooseTexts().empty(); }, false},
      {"loose image",
       [&](Layout& l) {
         // This image has a date. The loose text row without one shows that an entry with an empty
         // date is not added and leaves the flag alone.
         l.addLooseImage(LooseImage("logo.png", {1, 2}, date, 3));
       },
       [](const Layout& l) { return l.getLooseImages().size() == 1; }, true},
      {"missing loose image",
       [&](Layout& l) {
         l.addLooseImage(LooseImage("logo.png", {1, 2}, date, 3));
         l.setModified(false);
         // Nothing matches 7, so the one image stays and the flag remains clear.
         l.removeLooseImage(7);
       },
       [](const Layout& l) { return l.getLooseImages().size() == 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh layout for each row, because several rows store something for the same activity or
    // under the same date name.
    Layout layout("Plan", newUuid());
    layout.setModified(false);
    {
      LogCapture quiet;  // the refusals log; that is checked elsewhere
      // The flag is read only after this call, so a row with its own setup has to clear it inside
      // its change function.
      c.change(layout);
    }
    EXPECT_TRUE(c.changed(layout));
    EXPECT_EQ(layout.isModified(), c.marksModified);
  }
}

TEST(Layout, ResetCriticalityRestoresEverythingButTheMethod) {
  Layout layout("Plan", newUuid());
  // Every criticality setting is moved away from its default first, so each check after the reset
  // proves that the value was restored.
  layout.setCriticalColor(kBlue);
  layout.setCriticalTasks(false);
  layout.setCriticalEndpoints(false);
  layout.setCriticalMilestones(false);
  layout.setCriticalRelationships(false);
  layout.setCriticalThreshold(5);
  layout.setCriticalityMethod(Layout::PathFloatCriticality);
  // The setters above leave the flag set; it is cleared to show that the reset sets it.
  layout.setModified(false);

  layout.resetCriticality();
  EXPECT_EQ(layout.getCriticalColor(), kCriticalColor);
  EXPECT_TRUE(layout.getCriticalTasks());
  EXPECT_TRUE(layout.getCriticalEndpoints());
  EXPECT_TRUE(layout.getCriticalMilestones());
  EXPECT_TRUE(layout.getCriticalRelationships());
  EXPECT_EQ(layout.getCriticalThreshold(), 0);
  // The method is the one setting the reset leaves alone, so the path float choice survives while
  // the threshold goes from 5 back to 0.
  EXPECT_EQ(layout.getCriticalityMethod(), Layout::PathFloatCriticality);
  EXPECT_TRUE(layout.isModified());
}

TEST(Layout, ZoomIsClampedAndStoredForTheCurrentViewKind) {
  struct Case {
    const char* name;
    double zoom;
    double stored;
  };
  // The range is 0.2 to 4.0 with both ends included. NaN is neither below 0.2 nor above 4.0, so
  // comparing it with the two bounds would let it through; it has to end up as 0.2.
  const std::vector<Case> cases = {
      {"below the range", 0.1, 0.2},
      {"lower bound", 0.2, 0.2},
      {"inside", 1.5, 1.5},
      {"upper bound", 4.0, 4.0},
      {"above the range", 5.0, 4.0},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.2},
      {"infinite", std::numeric_limits<double>::infinity(), 4.0},
      {"minus infinite", -std::numeric_limits<double>::infinity(), 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout barChart("Plan", newUuid());
    barChart.setZoom(c.zoom);
    EXPECT_EQ(barChart.getBarChartZoom(), c.stored);
    EXPECT_EQ(barChart.getZoom(), c.stored);
    // The zoom of the other view keeps its default of 1.0, which shows that the value went to the
    // current view alone.
    EXPECT_EQ(barChart.getNetworkZoom(), 1.0);

    Layout network("Plan", newUuid());
    // The view kind has to be set first, because setZoom stores its value for the kind that is
    // current at the time of the call.
    network.setViewKind(Layout::Network);
    network.setZoom(c.zoom);
    EXPECT_EQ(network.getNetworkZoom(), c.stored);
    EXPECT_EQ(network.getZoom(), c.stored);
    EXPECT_EQ(network.getBarChartZoom(), 1.0);
  }
}

TEST(Layout, ZoomOfAnUnknownViewKindIsTheNetworkZoomAndCannotBeSet) {
  Layout layout("Plan", newUuid());
  layout.setViewKind(Layout::Network);
  layout.setZoom(3.0);
  // The view kind is stored unchecked. For an unknown kind getZoom falls back to the network zoom,
  // while setZoom stores nothing.
  layout.setViewKind(2);
  // 0.5 lies within the range, so it is dropped because of the view kind and not because of
  // clamping. Both getters below still give 3.0.
  layout.setZoom(0.5);
  EXPECT_EQ(layout.getZoom(), 3.0);
  EXPECT_EQ(layout.getNetworkZoom(), 3.0);
  EXPECT_EQ(layout.getBarChartZoom(), 1.0);
}

TEST(Layout, CopyKeepsAnUnmodifiedFlagAndTheViewStatesOfOlderFiles) {
  Layout original("Plan", newUuid());
  // The raw strings are joined into one element. The bar-chart zoom is taken from the attribute
  // named gantt, while the other values use the prefix or name barchart.
  scheduletest::WrappedXml older(
      "layout",
      R"x(<view_settings><scroll_position network_horizontal="1" network_vertical="2" barchart_horizontal="3")x"
      R"x( barchart_vertical="4"/><device_per_base network="5" barchart="6"/><zoom network="0.5" gantt="2"/>)x"
      R"x(</view_settings>)x");
  ASSERT_TRUE(original.readViewSettings(older.root()));
  // A new layout starts out modified, so the flag is cleared to show that a copy also keeps the
  // value false.
  original.setModified(false);

  const Layout copy(original);
  EXPECT_FALSE(copy.isModified());
  // The values stand in the order vertical scroll, horizontal scroll, zoom, device per base: 4 and
  // 3 from scroll_position, 2.0 from zoom and 6.0 from device_per_base.
  EXPECT_EQ(copy.getBarChartViewState(), (ViewState{4, 3, 2.0, 6.0}));
  EXPECT_EQ(copy.getNetworkViewState(), (ViewState{2, 1, 0.5, 5.0}));
}

TEST(Layout, CloneAsGivesANewIdentityAndKeepsTheSettingsButNotTheSlots) {
  Layout original = layoutComparing(newUuid(), {newUuid()});
  original.setCustomRowSize(30);
  original.setNetworkLine(newUuid(), 4);
  // The original is left unmodified, so the flag found on the clone below must come from cloneAs
  // itself. The copy constructor, by contrast, carries the flag over.
  original.setModified(false);
  SignalLog originalSignal(original);

  const std::unique_ptr<Layout> clone = original.cloneAs("Copy of Plan");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->getName(), "Copy of Plan");
  // The clone has an identity of its own, whereas a plain copy keeps the UUID of its source.
  EXPECT_NE(clone->getUuid(), original.getUuid());
  EXPECT_FALSE(clone->getUuid().is_nil());
  EXPECT_EQ(clone->getComparisons(), original.getComparisons());
  EXPECT_EQ(clone->getCustomRowSize(), 30);
  EXPECT_EQ(clone->getStoredNetworkLines(), original.getStoredNetworkLines());
  EXPECT_EQ(clone->getSortColumns(), original.getSortColumns()) << "columns are shared, not cloned";
  // Both layouts refer to the same style objects, so changing a style through one of them also
  // shows in the other.
  EXPECT_EQ(clone->getBars(), original.getBars()) << "bar styles are shared, not cloned";
  EXPECT_TRUE(clone->isModified()) << "the clone was never saved";
  // Cloning must not touch the original, so its flag and its name stay as they were.
  EXPECT_FALSE(original.isModified());
  EXPECT_EQ(original.getName(), "Plan");

  // The clone moves to another storepoint and signals, but the slot on the original must hear
  // nothing.
  clone->trackNewestStorepoint(newUuid());
  EXPECT_TRUE(originalSignal.received.empty());
}
