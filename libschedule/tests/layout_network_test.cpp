#include "layout/layout.h"

#include "activity.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// A layout whose activities sit on the given lines, in order, unmodified.
struct LinedLayout {
  explicit LinedLayout(const std::vector<std::int32_t>& lines) {
    for (std::int32_t line : lines) {
      activities.push_back(newUuid());
      layout.setNetworkLine(activities.back(), line);
    }
    layout.setModified(false);
  }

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
  EXPECT_EQ(lined.layout.getNetworkLine(first), 8);
  EXPECT_EQ(lined.layout.getNetworkLine(second), 9);
  EXPECT_EQ(lined.layout.getNetworkLine(first), 8);
  EXPECT_EQ(lined.layout.getStoredNetworkLines().size(), 4u);
  EXPECT_EQ(lined.layout.getNetworkLine(lined.activities[0]), 3);
  EXPECT_FALSE(lined.layout.isModified());

  Layout empty("Empty", newUuid());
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
  EXPECT_EQ(lines, (std::map<Uuid, std::int32_t>{{activity.getUuid(), 2}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "null activity"), 1);
}

TEST(LayoutNetwork, RemovedLinesAreForgotten) {
  LinedLayout lined({4, 9, 2});
  EXPECT_TRUE(lined.layout.removeNetworkLines({lined.activities[1], newUuid()}));
  EXPECT_FALSE(lined.layout.getStoredNetworkLines().contains(lined.activities[1]));
  EXPECT_EQ(lined.layout.getStoredNetworkLines().size(), 2u);
  EXPECT_EQ(lined.layout.getMaxNetworkLine(), 4);
  EXPECT_FALSE(lined.layout.isModified());
}

TEST(LayoutNetwork, NodeDatesAreKeptPerSideAndFallBackToTheDefaultRecord) {
  const NodeDateOptions fallback{false, NodeDateOptions::Top,
                                 font_t{"Arial", 9, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false},
                                 rgb_t(0.0, 0.0, 0.0, 1.0)};
  NodeDateOptions hidden;
  hidden.position = NodeDateOptions::Bottom;
  hidden.foreground = rgb_t(1.0, 0.0, 0.0, 1.0);
  NodeDateOptions shown = hidden;
  shown.shown = true;

  Layout layout("Network", newUuid());
  EXPECT_EQ(layout.getStartNodeDate("early_start"), fallback);
  EXPECT_EQ(layout.getFinishNodeDate("early_start"), fallback);

  layout.setStartNodeDate("early_start", shown);
  layout.setStartNodeDate("early_start", hidden);
  EXPECT_EQ(layout.getStartNodeDate("early_start"), hidden) << "options that are not shown replace too";
  EXPECT_EQ(layout.getFinishNodeDate("early_start"), fallback) << "the sides are separate";

  layout.setFinishNodeDate("late_finish", shown);
  EXPECT_EQ(layout.getFinishNodeDate("late_finish"), shown);
  EXPECT_EQ(layout.getStartNodeDate("late_finish"), fallback);

  layout.removeStartNodeDate("early_start");
  layout.removeStartNodeDate("never_set");
  EXPECT_EQ(layout.getStartNodeDate("early_start"), fallback);
  EXPECT_TRUE(layout.getStartNodeDates().empty());
  layout.removeFinishNodeDate("late_finish");
  EXPECT_TRUE(layout.getFinishNodeDates().empty());
}

}  // namespace
