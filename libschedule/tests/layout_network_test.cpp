/*
 * Checks the network lines a layout stores per activity, the highest line it reports, and the date
 * options of network nodes. Asking for the line of an activity that has none stores one below the
 * highest, so a wrong maximum would also put new activities on wrong lines. For that reason the
 * maximum is tested after each kind of write: setting, asking, inserting, removing, reading from
 * XML and copying. Two longer tests compare the layout with a simpler reckoning, one making the
 * same changes singly and one scanning the stored lines. Lines given out by asking leave the
 * modified flag alone, while setting lines raises it.
 */
#include "layout/layout.h"

#include "activity.h"
#include "activitymanager.h"
#include "logcapture.h"
#include "storepoint.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

// A layout whose activities sit on the given lines, in order, unmodified.
struct LinedLayout {
  // Each entry gets a fresh uuid, so the same line may be listed twice for two activities. Setting
  // lines marks the layout modified, which is why the flag is cleared at the end.
  explicit LinedLayout(const std::vector<std::int32_t>& lines) {
    for (std::int32_t line : lines) {
      activities.push_back(newUuid());
      layout.setNetworkLine(activities.back(), line);
    }
    layout.setModified(false);
  }

  // Reads the stored lines instead of calling getNetworkLine, which would give a missing activity
  // a new line and hide the loss. Here at() throws instead.
  std::vector<std::int32_t> lines() const {
    std::vector<std::int32_t> result;
    for (const Uuid& activity : activities) result.push_back(layout.getStoredNetworkLines().at(activity));
    return result;
  }

  Layout layout{"Network", newUuid()};
  std::vector<Uuid> activities;
};

TEST(LayoutNetwork, NewActivityIsGivenTheLineBelowTheLowestAndKeepsIt) {
  LinedLayout lined({3, 7});
  const Uuid first = newUuid();
  const Uuid second = newUuid();
  // The highest line is 7, so the first unknown activity gets 8, which is stored and makes the
  // next one 9.
  EXPECT_EQ(lined.layout.getNetworkLine(first), 8);
  EXPECT_EQ(lined.layout.getNetworkLine(second), 9);
  EXPECT_EQ(lined.layout.getNetworkLine(first), 8);
  // The two lines set at the start and the two given out by asking; the repeated question added
  // none.
  EXPECT_EQ(lined.layout.getStoredNetworkLines().size(), 4u);
  EXPECT_EQ(lined.layout.getNetworkLine(lined.activities[0]), 3);
  EXPECT_FALSE(lined.layout.isModified());

  Layout empty("Empty", newUuid());
  // The maximum of an empty layout is 0, so the first line given out is 1.
  EXPECT_EQ(empty.getNetworkLine(newUuid()), 1);
}

TEST(LayoutNetwork, MaxLineIsNeverBelowZero) {
  EXPECT_EQ(LinedLayout({}).layout.getMaxNetworkLine(), 0);
  EXPECT_EQ(LinedLayout({0, 0}).layout.getMaxNetworkLine(), 0);
  EXPECT_EQ(LinedLayout({2, 9, 4}).layout.getMaxNetworkLine(), 9);
}

TEST(LayoutNetwork, SettingLinesIgnoresNegativesAndKeepsZero) {
  LinedLayout lined({5});
  lined.layout.setNetworkLine(lined.activities[0], -1);
  EXPECT_EQ(lined.lines(), std::vector<std::int32_t>{5});
  EXPECT_FALSE(lined.layout.isModified());

  const Uuid a = newUuid();
  const Uuid b = newUuid();
  // The negative entry is dropped by itself; the entries around it still take effect.
  lined.layout.setNetworkLines({{a, 0}, {b, -3}, {lined.activities[0], 2}});
  EXPECT_EQ(lined.layout.getStoredNetworkLines().at(a), 0);
  EXPECT_FALSE(lined.layout.getStoredNetworkLines().contains(b));
  EXPECT_EQ(lined.lines(), std::vector<std::int32_t>{2});
  EXPECT_TRUE(lined.layout.isModified());
}

TEST(LayoutNetwork, InsertingLinesShiftsThemAsTheDiagramNeeds) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> before;
    std::int32_t position;
    std::int32_t count;
    bool grow;
    std::vector<std::int32_t> after;
  };
  const std::vector<Case> cases = {
      {"grow moves the lines below the position", {1, 5, 6}, 5, 2, true, {1, 5, 8}},
      {"grow below every line", {1, 5, 6}, 6, 2, true, {1, 5, 6}},
      {"shrink renumbers so the top line is 1", {1, 4, 6}, 5, 2, false, {1, 4, 8}},
      {"shrink that stays at or below zero moves nothing more", {2, 4, 6}, 5, 2, false, {0, 2, 6}},
      {"shrink above every line", {3, 4}, 2, 5, false, {3, 4}},
      {"shrink far up", {1, 2, 9}, 3, 4, false, {1, 2, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinedLayout lined(c.before);
    lined.layout.insertNetworkLines(c.position, c.count, c.grow);
    EXPECT_EQ(lined.lines(), c.after);
    // Inserting lines moves them without marking the layout modified.
    EXPECT_FALSE(lined.layout.isModified());
  }
}

TEST(LayoutNetwork, LinesOfActivitiesAreGivenInTurn) {
  LinedLayout lined({3, 7});
  Activity known("A1000", BaseUnit::Days);
  Activity first("A1010", BaseUnit::Days);
  Activity second("A1020", BaseUnit::Days);
  lined.layout.setNetworkLine(known.getUuid(), 2);
  lined.layout.setModified(false);

  // The highest line is 7, so the first activity gets 8 and the second 9, while the known one
  // keeps 2. The repeated activity finds its line already stored and uses up no further one.
  const auto lines = lined.layout.getNetworkLines({&first, &known, &second, &first});
  const std::map<Uuid, std::int32_t> expected{{first.getUuid(), 8}, {known.getUuid(), 2}, {second.getUuid(), 9}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lined.layout.getNetworkLine(second.getUuid()), 9);
  EXPECT_EQ(lined.layout.getNetworkLine(newUuid()), 10);
  EXPECT_FALSE(lined.layout.isModified());
}

TEST(LayoutNetwork, NullActivityIsLoggedAndSkipped) {
  LinedLayout lined({1});
  Activity activity("A1000", BaseUnit::Days);
  LogCapture log;
  const auto lines = lined.layout.getNetworkLines({nullptr, &activity});
  // The null entry uses up no line: the activity gets 1 + 1 = 2, not 3.
  EXPECT_EQ(lines, (std::map<Uuid, std::int32_t>{{activity.getUuid(), 2}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "null activity"), 1);
}

TEST(LayoutNetwork, RemovedLinesAreForgotten) {
  LinedLayout lined({4, 9, 2});
  // The uuid the layout never held does not keep the other one from being removed.
  EXPECT_TRUE(lined.layout.removeNetworkLines({lined.activities[1], newUuid()}));
  EXPECT_FALSE(lined.layout.getStoredNetworkLines().contains(lined.activities[1]));
  EXPECT_EQ(lined.layout.getStoredNetworkLines().size(), 2u);
  EXPECT_EQ(lined.layout.getMaxNetworkLine(), 4);
  EXPECT_FALSE(lined.layout.isModified());
}

// A list of lines set at once, and a list removed at once, give what setting or
// removing them one by one in the order listed gives, whether the layout holds
// few lines or enough for the list to be taken in another order than given.
TEST(LayoutNetwork, LinesSetOrRemovedTogetherMatchOneByOne) {
  using Entry = std::pair<std::size_t, std::int32_t>;  // uuid of the pool, line
  // The first number of an entry, and each number in removed, is an index into the pool of uuids.
  struct Case {
    const char* name;
    std::vector<Entry> stored;
    std::vector<Entry> listed;
    std::vector<std::size_t> removed;
  };
  // In the first case uuid 1 goes to 7 and later to 4, so the stored lines end as 5, 4 and 3 with
  // a maximum of 5. The passing 7 must not remain as the maximum. In the third case uuid 0 drops
  // from 9 to 1 and returns to 9, so the last entry for a uuid has to win there too.
  const std::vector<Case> cases = {
      {"a uuid listed twice keeps its last line", {{0, 5}}, {{1, 7}, {2, 3}, {1, 4}}, {1}},
      {"lowering the highest stored line", {{0, 9}, {1, 6}, {2, 2}}, {{0, 3}, {3, 5}}, {1}},
      {"lowering the highest, then raising it back", {{0, 9}, {1, 6}}, {{0, 1}, {2, 4}, {0, 9}}, {0}},
      {"negative lines are skipped, a later one counts", {{0, 4}}, {{1, -1}, {0, -5}, {1, 2}}, {0, 1, 0}},
      {"only negative lines", {{0, 4}}, {{0, -1}, {1, -2}}, {2, 3}},
      {"the highest removed, with uuids not stored", {{0, 8}, {1, 8}, {2, 3}}, {{3, 8}}, {0, 1, 3, 4}},
  };
  // The cases use indexes 0 to 4; padding starts at index 5 and so never touches their uuids.
  constexpr std::size_t kPool = 5;
  for (const std::size_t padding : {std::size_t{0}, std::size_t{40'000}}) {
    std::vector<Uuid> pool(kPool + padding);
    for (Uuid& uuid : pool) uuid = newUuid();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(padding) + " more lines");
      std::vector<std::pair<Uuid, std::int32_t>> listed;
      for (const auto& [at, line] : c.listed) listed.emplace_back(pool[at], line);
      // Padding, stored and listed on line 0, moves no maximum.
      for (std::size_t at = kPool; at < pool.size(); ++at) listed.emplace_back(pool[at], 0);
      std::vector<Uuid> removed;
      for (std::size_t at : c.removed) removed.push_back(pool[at]);
      // Takes every second padding uuid, so that a large removal leaves 20,000 padding lines in
      // place between those it drops.
      for (std::size_t at = kPool; at < pool.size(); at += 2) removed.push_back(pool[at]);

      Layout together("Together", newUuid());
      Layout oneByOne("One by one", newUuid());
      std::vector<Entry> stored = c.stored;
      for (std::size_t at = kPool; at < pool.size(); ++at) stored.emplace_back(at, 0);
      for (const auto& [at, line] : stored) {
        together.setNetworkLine(pool[at], line);
        oneByOne.setNetworkLine(pool[at], line);
      }
      // The setup raised the flag on both layouts; without clearing it the comparison of the flags
      // below would tell nothing.
      together.setModified(false);
      oneByOne.setModified(false);

      together.setNetworkLines(listed);
      // Goes through the same list in the same order, negative entries and repeats included, which
      // makes this layout the reference.
      for (const auto& [activity, line] : listed) oneByOne.setNetworkLine(activity, line);
      EXPECT_EQ(together.getStoredNetworkLines(), oneByOne.getStoredNetworkLines());
      // Compared apart from the lines, since the maximum could be out of step even when the stored
      // lines agree.
      EXPECT_EQ(together.getMaxNetworkLine(), oneByOne.getMaxNetworkLine());
      EXPECT_EQ(together.isModified(), oneByOne.isModified());

      together.removeNetworkLines(removed);
      for (const Uuid& activity : removed) oneByOne.removeNetworkLines({activity});
      EXPECT_EQ(together.getStoredNetworkLines(), oneByOne.getStoredNetworkLines());
      EXPECT_EQ(together.getMaxNetworkLine(), oneByOne.getMaxNetworkLine());
    }
  }
}

// The layout's maximum line against a scan of every stored line, after each
// step of a sequence of the operations that write the lines.
struct LineSequence {
  // The activities are added to the storepoint's manager, not just made up as uuids, because the
  // steps that read XML name them by id. A step refers to them by index: 0 is A1000 and 3 is
  // A1030.
  LineSequence() {
    for (const char* id : {"A1000", "A1010", "A1020", "A1030"}) {
      activities.push_back(storepoint.activityManager->addActivity(Activity(id, BaseUnit::Days))->getUuid());
    }
  }

  // Starts from 0, so a layout without lines scans as 0, the value getMaxNetworkLine gives for it.
  static std::int32_t scannedMax(const Layout& layout) {
    std::int32_t highest = 0;
    for (const auto& entry : layout.getStoredNetworkLines()) highest = std::max(highest, entry.second);
    return highest;
  }

  Storepoint storepoint{"Current", std::make_unique<ActivityManager>(BaseUnit::Days)};
  std::vector<Uuid> activities;
  // Held in an optional so that the copy step can put another layout in its place.
  std::optional<Layout> layout{std::in_place, "Network", newUuid()};
};

using LineStep = std::function<void(LineSequence&)>;

// The builders capture by value, because the steps run long after the arguments they were built
// from are gone.
LineStep set(std::size_t activity, std::int32_t line) {
  return [=](LineSequence& s) { s.layout->setNetworkLine(s.activities[activity], line); };
}
LineStep setAll(std::map<std::size_t, std::int32_t> lines) {
  return [=](LineSequence& s) {
    std::map<Uuid, std::int32_t> byUuid;
    for (const auto& [activity, line] : lines) byUuid[s.activities[activity]] = line;
    s.layout->setNetworkLines(byUuid);
  };
}
LineStep getUnknown(int count) {
  return [=](LineSequence& s) {
    // A fresh uuid each time, so each question stores a new line and raises the maximum by one.
    for (int i = 0; i < count; ++i) s.layout->getNetworkLine(newUuid());
  };
}
// Lines of A1000 (activity 0) and of `count` unknown activities, in one call.
LineStep getLinesOf(int count) {
  return [=](LineSequence& s) {
    const Activity* stored = *s.storepoint.activityManager->getActivity("A1000");
    std::vector<Activity> unknown;
    for (int i = 0; i < count; ++i) unknown.emplace_back("Z" + std::to_string(i), BaseUnit::Days);
    std::vector<const Activity*> asked{stored};
    // Pointers are taken only once the vector is full; growing it could move the activities and
    // leave earlier pointers dangling.
    for (const Activity& activity : unknown) asked.push_back(&activity);
    s.layout->getNetworkLines(asked);
  };
}
LineStep insert(std::int32_t position, std::int32_t count, bool grow) {
  return [=](LineSequence& s) { s.layout->insertNetworkLines(position, count, grow); };
}
LineStep remove(std::vector<std::size_t> removed) {
  return [=](LineSequence& s) {
    // A uuid the layout does not hold leads each list, so each removal also has to pass over an
    // unknown one.
    std::vector<Uuid> uuids{newUuid()};
    for (std::size_t activity : removed) uuids.push_back(s.activities[activity]);
    s.layout->removeNetworkLines(uuids);
  };
}
LineStep readXml(std::string inner) {
  return [=](LineSequence& s) {
    scheduletest::WrappedXml xml("layout", inner);
    s.layout->readNetworkLines(xml.root(), &s.storepoint);
  };
}
// Goes on with a copy; the original is changed first so nothing is shared.
LineStep copy() {
  return [](LineSequence& s) {
    Layout copied(*s.layout);
    s.layout->getNetworkLine(newUuid());
    s.layout.emplace(copied);
  };
}

TEST(LayoutNetwork, MaxLineFollowsEveryWriterOfTheLines) {
  struct Case {
    const char* name;
    std::vector<LineStep> steps;
    // The highest line expected once all steps have run.
    std::int32_t max;
  };
  const std::vector<Case> cases = {
      {"setting raises the maximum", {set(0, 4), set(1, 9), set(2, 9)}, 9},
      {"lowering the only highest line", {set(0, 4), set(1, 9), set(1, 2)}, 4},
      {"lowering one of two highest lines", {set(0, 6), set(1, 6), set(0, 1)}, 6},
      {"lowering every line to zero", {set(0, 3), set(1, 5), set(1, 0), set(0, 0)}, 0},
      {"a negative line changes nothing", {set(0, 7), set(0, -2)}, 7},
      {"setting several at once", {set(0, 8), setAll({{0, 1}, {1, 3}, {2, -1}})}, 3},
      {"unknown activities go below the highest", {set(0, 3), getUnknown(3), set(1, 2), getUnknown(1)}, 7},
      {"unknown activities on an empty layout", {getUnknown(2)}, 2},
      {"lines of activities in turn", {set(0, 5), getLinesOf(3)}, 8},
      {"lines of a known activity only", {set(0, 5), set(1, 2), getLinesOf(0)}, 5},
      {"grow below the highest moves it", {setAll({{0, 1}, {1, 5}, {2, 6}}), insert(5, 2, true)}, 8},
      {"grow below every line", {setAll({{0, 1}, {1, 5}, {2, 6}}), insert(6, 2, true)}, 6},
      {"shrink renumbering from the top", {setAll({{0, 1}, {1, 4}, {2, 6}}), insert(5, 2, false)}, 8},
      {"shrink that keeps the highest", {setAll({{0, 2}, {1, 4}, {2, 6}}), insert(5, 2, false)}, 6},
      {"shrink far up", {setAll({{0, 1}, {1, 2}, {2, 9}}), insert(3, 4, false)}, 13},
      {"removing the highest finds the next", {setAll({{0, 4}, {1, 9}, {2, 2}}), remove({1})}, 4},
      {"removing one of two highest lines", {setAll({{0, 9}, {1, 9}, {2, 3}}), remove({0})}, 9},
      {"removing others keeps the highest", {setAll({{0, 4}, {1, 9}, {2, 2}}), remove({0, 2})}, 9},
      {"removing every line", {setAll({{0, 4}, {1, 9}}), remove({0, 1})}, 0},
      {"removing the new lines", {set(0, 2), getUnknown(1), set(1, 5), remove({1})}, 3},
      {"removing lines at zero", {setAll({{0, 0}, {1, 0}}), remove({0})}, 0},
      {"reading replaces a higher line",
       {set(0, 12), readXml(R"x(<network_lines><network_activity id="A1010" line="3"/>)x"
                            R"x(<network_activity id="A1020" line="7"/></network_lines>)x")},
       7},
      {"reading an activity twice keeps its last line",
       {readXml(R"x(<network_lines><network_activity id="A1000" line="9"/>)x"
                R"x(<network_activity id="A1010" line="4"/><network_activity id="A1000" line="2"/></network_lines>)x")},
       4},
      {"reading only lines of unknown activities",
       {set(0, 6), readXml(R"x(<network_lines><network_activity id="Z1" line="8"/></network_lines>)x")},
       0},
      {"reading without the element keeps the lines", {set(0, 6), readXml("")}, 6},
      {"reading then placing unknown activities",
       {readXml(R"x(<network_lines><network_activity id="A1030" line="5"/></network_lines>)x"), getUnknown(2)},
       7},
      {"a copy keeps the maximum", {set(0, 8), copy(), getUnknown(1)}, 9},
      {"a copy finds the next highest", {setAll({{0, 8}, {1, 3}}), copy(), remove({0})}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that no lines carry over from the one before.
    LineSequence sequence;
    std::size_t step = 0;
    for (const LineStep& apply : c.steps) {
      SCOPED_TRACE("after step " + std::to_string(++step));
      apply(sequence);
      const std::int32_t scanned = LineSequence::scannedMax(*sequence.layout);
      // Checked after each step, so that a failure names the step that put the maximum out of
      // step.
      EXPECT_EQ(sequence.layout->getMaxNetworkLine(), scanned);
      // The next line given, on a copy so that the sequence goes on unchanged.
      Layout probe(*sequence.layout);
      EXPECT_EQ(probe.getNetworkLine(newUuid()), scanned + 1);
    }
    // The scan accepts whatever lines are stored, so lines that are wrong but agree with the
    // maximum would pass it. The written number catches those.
    EXPECT_EQ(sequence.layout->getMaxNetworkLine(), c.max);
  }
}

TEST(LayoutNetwork, NodeDatesAreKeptPerSideAndFallBackToTheDefaultRecord) {
  // Spelled out in full, as this is what the layout must answer for a date name that has no
  // options set.
  const NodeDateOptions fallback{false, NodeDateOptions::Top,
                                 font_t{"Arial", 9, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false},
                                 rgb_t(0.0, 0.0, 0.0, 1.0)};
  NodeDateOptions hidden;
  // Position and colour differ from the fallback, so that stored options cannot be mistaken for
  // it.
  hidden.position = NodeDateOptions::Bottom;
  hidden.foreground = rgb_t(1.0, 0.0, 0.0, 1.0);
  NodeDateOptions shown = hidden;
  shown.shown = true;

  Layout layout("Network", newUuid());
  EXPECT_EQ(layout.getStartNodeDate("early_start"), fallback);
  EXPECT_EQ(layout.getFinishNodeDate("early_start"), fallback);

  layout.setStartNodeDate("early_start", shown);
  // Set after the shown options on purpose: hiding a date must overwrite its entry, not be
  // ignored.
  layout.setStartNodeDate("early_start", hidden);
  EXPECT_EQ(layout.getStartNodeDate("early_start"), hidden) << "options that are not shown replace too";
  EXPECT_EQ(layout.getFinishNodeDate("early_start"), fallback) << "the sides are separate";

  layout.setFinishNodeDate("late_finish", shown);
  EXPECT_EQ(layout.getFinishNodeDate("late_finish"), shown);
  EXPECT_EQ(layout.getStartNodeDate("late_finish"), fallback);

  layout.removeStartNodeDate("early_start");
  // Removing a name that was never set does nothing.
  layout.removeStartNodeDate("never_set");
  EXPECT_EQ(layout.getStartNodeDate("early_start"), fallback);
  // Also shows that the earlier questions answered with the fallback did not store it.
  EXPECT_TRUE(layout.getStartNodeDates().empty());
  layout.removeFinishNodeDate("late_finish");
  EXPECT_TRUE(layout.getFinishNodeDates().empty());
}

}  // namespace
