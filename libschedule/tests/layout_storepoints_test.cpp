/*
 * Checks that a layout keeps its active storepoint, its list of comparisons and the bar styles
 * drawn for them in step. The tests drive it through setActiveStorepoint, addComparison,
 * setComparisons and trackNewestStorepoint, then look at the list, the modified flag, the signal
 * and the log. Only some of these calls rebuild the comparison styles, so the order of calls in a
 * test matters. Tests on colours and styles start from a fixture layout whose "Bar Activity" style
 * supplies the colour of new comparisons.
 */
#include "layout/layout.h"

#include "columns/identitycolumns.h"
#include "layoutfixtures.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::layoutWithDefaultBars;

namespace {

const rgb_t kDefaultBarFill(0.682, 0.98, 0.0, 1.0);
const rgb_t kRed(1.0, 0.0, 0.0, 1.0);
const rgb_t kBlue(0.0, 0.0, 1.0, 1.0);

// Changes a copy of the style's BarInfo and hands it back through setBarInfo, so the other fields
// keep their values.
void setBarActivityBody(Layout& layout, const FillStyle& body) {
  const auto style = layout.getBar("Bar Activity");
  BarDrawingInfo::BarInfo bar = style->getBarInfo();
  bar.setBody(body);
  style->setBarInfo(bar);
}

// Keeps the order of getBars, which lets a test check the first and last name as well as the
// count.
std::vector<std::string> comparisonStyleNames(const Layout& layout) {
  std::vector<std::string> names;
  for (const auto& bar : layout.getBars()) {
    if (bar->isComparison()) names.push_back(bar->getName());
  }
  return names;
}

}  // namespace

// A solid body passes its colour on, while a transparent one gives the default fill although it
// holds blue too. addComparison follows the same rule as the first activation.
TEST(LayoutStorepoints, FirstComparisonTakesTheBarActivityBodyColour) {
  struct Case {
    const char* name;
    FillStyle body;
    rgb_t expected;
  };
  const Case cases[] = {
      {"solid body", FillStyle(kBlue, FillStyle::Solid), kBlue},
      {"transparent body", FillStyle(kBlue, FillStyle::Transparent), kDefaultBarFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout = layoutWithDefaultBars();
    setBarActivityBody(layout, c.body);
    const Uuid current = newUuid();
    LogCapture log;
    EXPECT_TRUE(layout.setActiveStorepoint(current, "Current"));
    ASSERT_EQ(layout.getComparisonCount(), 1u);
    EXPECT_EQ(layout.getKeyComparison(), (StorepointComparison{current, c.expected, "Current"}));
    EXPECT_TRUE(log.lines().empty());

    const Uuid baseline = newUuid();
    EXPECT_TRUE(layout.addComparison("Baseline", baseline));
    EXPECT_EQ(layout.getComparisons().back(), (StorepointComparison{baseline, c.expected, "Baseline"}));
  }
}

TEST(LayoutStorepoints, WithoutBarActivityTheFirstComparisonTakesTheDefaultFill) {
  Layout layout = layoutWithDefaultBars();
  // Renaming the style makes the lookup by name fail. Activation must still go through: storepoint
  // set, one signal sent, comparison added, and an error logged.
  layout.getBar("Bar Activity")->setName("Task");
  std::vector<Uuid> signalled;
  auto connection = layout.connectStorepointChanged([&](const Uuid& id) { signalled.push_back(id); });
  const Uuid current = newUuid();

  LogCapture log;
  EXPECT_NO_THROW(EXPECT_TRUE(layout.setActiveStorepoint(current, "Current")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Bar style 'Bar Activity' not found; comparison for storepoint (" +
                                                   uuidToString(current) + ") takes the default fill colour"));
  EXPECT_EQ(layout.getStorepointUuid(), current);
  EXPECT_EQ(signalled, std::vector<Uuid>{current});
  EXPECT_EQ(layout.getComparisons(), (std::vector<StorepointComparison>{{current, kDefaultBarFill, "Current"}}));
  EXPECT_EQ(layout.getKeyComparisonNumber(), 1);
  EXPECT_TRUE(layout.isModified());
  // The only comparison is the key, and the key gets no comparison styles.
  EXPECT_TRUE(comparisonStyleNames(layout).empty());

  // Drops the first message, so the check below can only match one logged by addComparison.
  log.clear();
  const Uuid baseline = newUuid();
  EXPECT_NO_THROW(EXPECT_TRUE(layout.addComparison("Baseline", baseline)));
  EXPECT_EQ(layout.getComparisons().back().colour, kDefaultBarFill);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, uuidToString(baseline)));
}

TEST(LayoutStorepoints, ChangingTheActiveStorepointRebuildsTheComparisonStyles) {
  Layout layout = layoutWithDefaultBars();
  const Uuid a = newUuid();
  const Uuid b = newUuid();
  const Uuid c = newUuid();
  layout.setActiveStorepoint(a, "A");
  layout.addComparison("B", b);
  EXPECT_TRUE(comparisonStyleNames(layout).empty()) << "adding a comparison does not rebuild the styles";

  layout.setActiveStorepoint(b, "B");  // b was compared: a stays as an ordinary comparison
  // Six styles belong to a, the one comparison that is not the key.
  ASSERT_EQ(comparisonStyleNames(layout).size(), 6u);
  EXPECT_EQ(comparisonStyleNames(layout).front(), "A (comparison) Bar Activity");

  layout.setActiveStorepoint(c, "C");  // c was not compared: b's entry becomes c's
  // The list is now a, c with c as the key, so the six styles are still those of a.
  ASSERT_EQ(comparisonStyleNames(layout).size(), 6u);
  EXPECT_EQ(comparisonStyleNames(layout).back(), "A (comparison) Hammock");
  EXPECT_EQ(layout.getComparisons()[1].listName, "C");
}

TEST(LayoutStorepoints, SignalSlotsRunBeforeTheStylesAreRebuilt) {
  Layout layout = layoutWithDefaultBars();
  const Uuid a = newUuid();
  const Uuid b = newUuid();
  layout.setActiveStorepoint(a, "A");
  layout.addComparison("B", b);
  std::size_t stylesSeen = 0;
  auto connection = layout.connectStorepointChanged([&](const Uuid&) { stylesSeen = layout.getBars().size(); });
  layout.setActiveStorepoint(b, "B");
  // The slot sees only the 7 styles from before; the rebuild then adds 6 for a, which gives 13.
  EXPECT_EQ(stylesSeen, 7u);
  EXPECT_EQ(layout.getBars().size(), 13u);
}

TEST(LayoutStorepoints, TrackingTheNewestLeavesModifiedAndStylesAlone) {
  // Both starting values are tried, since one alone could not tell an untouched flag from one that
  // is set or cleared.
  for (bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    Layout layout = layoutWithDefaultBars();
    layout.setActiveStorepoint(newUuid(), "A");
    layout.addComparison("B", newUuid());
    // addComparison leaves the styles unbuilt, so they are built here; otherwise there would be no
    // comparison styles to watch.
    layout.syncComparisonBars();
    const auto styles = layout.getBars();
    layout.setModified(modified);

    layout.trackNewestStorepoint(newUuid());
    EXPECT_EQ(layout.isModified(), modified) << "it was tracking already";
    EXPECT_EQ(layout.getBars(), styles);
  }
}

TEST(LayoutStorepoints, SetComparisonsReplacesTheListAndMarksModified) {
  Layout layout = layoutWithDefaultBars();
  layout.setActiveStorepoint(newUuid(), "A");
  layout.setModified(false);
  // Neither entry is the active storepoint, so the replacement drops the key as well.
  const std::vector<StorepointComparison> replacement = {{newUuid(), kRed, "X"}, {newUuid(), kBlue, "Y"}};

  layout.setComparisons(replacement);
  EXPECT_EQ(layout.getComparisons(), replacement);
  EXPECT_EQ(layout.getComparisonCount(), 2u);
  EXPECT_TRUE(layout.isModified());
  EXPECT_TRUE(comparisonStyleNames(layout).empty());
}

TEST(LayoutStorepoints, KeyComparisonNumberCountsFromOne) {
  const Uuid a = newUuid();
  const Uuid b = newUuid();
  struct Case {
    const char* name;
    std::vector<StorepointComparison> comparisons;
    int expected;
  };
  const Case cases[] = {
      {"empty list", {}, 0},
      {"key first", {{b, kRed, "B"}, {a, kBlue, "A"}}, 1},
      {"key second", {{a, kBlue, "A"}, {b, kRed, "B"}}, 2},
      {"key not compared", {{a, kBlue, "A"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout("Plan", newUuid());
    // Makes b the key without adding a comparison. The number is the key's index plus one, so b at
    // index 1 gives 2, and 0 means that the key is not in the list.
    layout.trackNewestStorepoint(b);
    layout.setComparisons(c.comparisons);
    EXPECT_EQ(layout.getKeyComparisonNumber(), c.expected);
  }
}

TEST(LayoutStorepoints, MatchByReplacesTheColumnWithoutMarkingModified) {
  Layout layout("Plan", newUuid());
  ASSERT_NE(layout.getComparisonMatchColumn(), nullptr);
  EXPECT_STREQ(layout.getComparisonMatchColumn()->name(), "UUID");
  layout.setModified(false);

  const auto id = std::make_shared<IdColumn>();
  EXPECT_TRUE(layout.setMatchBy(id));
  EXPECT_EQ(layout.getComparisonMatchColumn(), id);
  EXPECT_FALSE(layout.isModified());

  LogCapture log;
  // A null column is refused with an error, and the column set before stays in place.
  EXPECT_FALSE(layout.setMatchBy(nullptr));
  EXPECT_EQ(layout.getComparisonMatchColumn(), id);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "keeps its match column"));
  EXPECT_FALSE(layout.isModified());
}
