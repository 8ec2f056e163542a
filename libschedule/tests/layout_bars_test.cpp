/*
 * Tests for the bar styles that a Layout keeps: the seven defaults, the styles a user adds and the
 * comparison styles derived from them. Defaults come from a fixed table and are filled in by name
 * where missing. syncComparisonBars then drops the old comparison styles and derives six new ones
 * for each compared storepoint other than the one shown, copying the base styles as they are at
 * that moment. Edits to a base or to the comparisons therefore show up after the next sync.
 * Several tests clear the modified flag first, so that a later check sees just the effect of the
 * call under test.
 */
#include "layout/layout.h"

#include "layoutfixtures.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

using scheduletest::layoutWithDefaultBars;

namespace {

using Bar = BarDrawingInfo::BarInfo;
using TextSlot = BarDrawingInfo::TextSlot;

const rgb_t kBlack(0.0, 0.0, 0.0, 1.0);
const rgb_t kGreen(0.682, 0.98, 0.0, 1.0);
const rgb_t kRed(1.0, 0.0, 0.0, 1.0);
const rgb_t kBlue(0.0, 0.0, 1.0, 1.0);
const rgb_t kPurple(0.5, 0.0, 0.5, 1.0);

// The order is that of the default table, and tests rely on it: index 6 is Hammock in
// GetBarFindsTheFirstStyleWithExactlyThatName and in
// MissingBaseStyleLeavesNoComparisonStylesUntilReset.
const std::vector<std::string> kDefaultNames = {
    "Bar Activity", "Start Milestone", "Finish Milestone", "Completed Activity",
    "Start Flag",   "Finish Flag",     "Hammock"};

// The styles that compared storepoints are drawn with, in the order each
// storepoint's styles follow one another.
const std::vector<std::string> kComparedBases = {"Bar Activity", "Start Milestone", "Finish Milestone",
                                                 "Start Flag",   "Finish Flag",     "Hammock"};

// Keeps the layout's own order, so comparing the result checks positions and duplicates as well as
// which styles exist.
std::vector<std::string> namesOf(const Layout& layout) {
  std::vector<std::string> names;
  for (const auto& bar : layout.getBars()) names.push_back(bar->getName());
  return names;
}

// Concatenates the parts in the order given and keeps duplicates, so an expected list reads as
// defaults, user styles, then one block per storepoint.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Builds the six names that one storepoint contributes, such as "Baseline (comparison) Hammock".
// The prefix is the comparison's list name, so renaming a comparison renames its styles at the
// next sync.
std::vector<std::string> comparisonNames(const std::string& listName) {
  std::vector<std::string> names;
  for (const std::string& base : kComparedBases) names.push_back(listName + " (comparison) " + base);
  return names;
}

// Shows A and compares A (red), B (blue) and C (purple), in that order; the
// user added the style "Critical" after the defaults. No comparison styles yet.
struct ThreeStorepoints {
  // A is both shown and compared, so a sync must make no styles for "Current". Clearing the flag
  // at the end hides the changes made by this setup from the tests.
  ThreeStorepoints() : layout(layoutWithDefaultBars()) {
    layout.trackNewestStorepoint(a);
    layout.setComparisons({{a, kRed, "Current"}, {b, kBlue, "Baseline"}, {c, kPurple, "Update 2"}});
    layout.addBar(std::make_shared<BarDrawingInfo>("Critical", "Mine"));
    layout.setModified(false);
  }
  // The reference belongs to the layout's current comparisons, so use it only while those stay
  // unchanged. Asking for a storepoint that is not compared is a mistake in the test and throws a
  // different exception type from the failed style lookups.
  const StorepointComparison& comparisonOf(const Uuid& storepoint) const {
    for (const auto& comparison : layout.getComparisons()) {
      if (comparison.uuid == storepoint) return comparison;
    }
    throw std::logic_error("not compared");
  }

  // Declared before layout, so the ids exist by the time the constructor body passes them on.
  const Uuid a = newUuid();
  const Uuid b = newUuid();
  const Uuid c = newUuid();
  Layout layout;
  const std::vector<std::string> userStyles = joined({kDefaultNames, {"Critical"}});
};

// Passes only if the lookup throws std::runtime_error with exactly this text. The fuller message,
// with the name that was asked for, goes to the log and is checked by the caller.
void expectThrowsMissingBar(const std::function<void()>& lookup) {
  try {
    lookup();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "could not find specified bar");
  }
}

}  // namespace

TEST(LayoutBars, DefaultStylesAreTheSevenOfTheTable) {
  // A present endpoint has a black solid outline of width 1 and a green solid body.
  struct End {
    int type;
    int shape;
    double size;
  };
  struct Expected {
    const char* name;
    const char* description;
    End left;
    int barType;
    double outlineWidth;
    int outlineStyle;
    rgb_t body;
    End right;
    // Whether the middle right text slot shows the activity's description. Completed Activity is
    // the one default without it.
    bool describes;
  };
  const End none{EndpointInfo::None, 0, 0.0};
  const End triangle{EndpointInfo::Vector, EndpointInfo::Triangle, 13.0};
  const End inverted{EndpointInfo::Vector, EndpointInfo::InvertedTriangle, 13.0};
  const End circle{EndpointInfo::Vector, EndpointInfo::Circle, 12.0};
  const rgb_t sky(0.0, 0.682, 0.98, 1.0);
  const rgb_t orange(1.0, 0.682, 0.0, 1.0);
  // For the milestones and flags the bar type is None, yet outline and body are still checked.
  // Finish Milestone thus has a red bar body beside a green endpoint.
  const Expected table[] = {
      {"Bar Activity", "Regular, non-critical activity", none, Bar::Rectangle, 1.0, LineStyle::Solid, kGreen, none,
       true},
      {"Start Milestone", "A start milestone", triangle, Bar::None, 3.0, LineStyle::Solid, kGreen, none, true},
      {"Finish Milestone", "A finish milestone", none, Bar::None, 3.0, LineStyle::Solid, kRed, inverted, true},
      {"Completed Activity", "The completed portion of an activity.", none, Bar::Rectangle, 1.0, LineStyle::Transparent,
       sky, none, false},
      {"Start Flag", "Signifies the start of a group of activities.", circle, Bar::None, 1.0, LineStyle::Solid, kGreen,
       none, true},
      {"Finish Flag", "Signifies the end of a group of activities.", none, Bar::None, 1.0, LineStyle::Solid, kGreen,
       circle, true},
      {"Hammock", "The total span of a group of activities.", none, Bar::Rectangle, 1.0, LineStyle::Solid, orange, none,
       true},
  };
  const auto expectEnd = [](const EndpointInfo& actual, const End& expected) {
    if (expected.type == EndpointInfo::None) {
      // An absent endpoint must equal a default-constructed one in full, so leftover colours or
      // sizes on it fail too.
      EXPECT_EQ(actual, EndpointInfo{});
      return;
    }
    EXPECT_EQ(actual.getType(), expected.type);
    EXPECT_EQ(actual.getShape(), expected.shape);
    EXPECT_EQ(actual.getWidth(), expected.size);
    EXPECT_EQ(actual.getHeight(), expected.size);
    EXPECT_EQ(actual.getOutline(), LineStyle(kBlack, 1.0, LineStyle::Solid));
    EXPECT_EQ(actual.getBody(), FillStyle(kGreen, FillStyle::Solid));
  };

  const Layout layout = layoutWithDefaultBars();
  // Must be fatal: the loop below indexes the layout's styles by table position and would run past
  // the end of a shorter list.
  ASSERT_EQ(layout.getBars().size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const Expected& e = table[i];
    SCOPED_TRACE(e.name);
    const BarDrawingInfo& style = *layout.getBars()[i];
    EXPECT_EQ(style.getName(), e.name);
    EXPECT_EQ(style.getDescription(), e.description);
    EXPECT_FALSE(style.isComparison());
    {
      SCOPED_TRACE("left endpoint");
      expectEnd(style.getLeftEndpoint(), e.left);
    }
    {
      SCOPED_TRACE("right endpoint");
      expectEnd(style.getRightEndpoint(), e.right);
    }
    const Bar& bar = style.getBarInfo();
    EXPECT_EQ(bar.getType(), e.barType);
    EXPECT_EQ(bar.getOutline(), LineStyle(kBlack, e.outlineWidth, e.outlineStyle));
    EXPECT_EQ(bar.getBody(), FillStyle(e.body, FillStyle::Solid));
    EXPECT_EQ(bar.getHeight(), 10);
    EXPECT_EQ(bar.getNonWorkBehavior(), Bar::NonWorkBehavior::Ignored);
    for (std::size_t slot = 0; slot < BarDrawingInfo::kTextSlotCount; ++slot) {
      SCOPED_TRACE("text slot " + std::to_string(slot));
      const TextInfo& text = style.getText(static_cast<TextSlot>(slot));
      const bool described = e.describes && static_cast<TextSlot>(slot) == TextSlot::MiddleRight;
      // The other slots are empty but must still carry the default colour and font, hence the
      // checks below apply to present and absent texts alike.
      EXPECT_EQ(text.getType(), described ? TextInfo::Description : TextInfo::None);
      EXPECT_EQ(text.getColor(), kBlack);
      EXPECT_EQ(text.getFont(), (font_t{"Arial", 8, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false}));
    }
  }
}

TEST(LayoutBars, EachLayoutGetsItsOwnCopiesOfTheDefaults) {
  Layout edited = layoutWithDefaultBars();
  // getBar hands out the layout's own style, so this edit would reach the second layout if the two
  // shared their default objects.
  edited.getBar("Hammock")->setDescription("Changed");
  const Layout fresh = layoutWithDefaultBars();
  EXPECT_EQ(fresh.getBar("Hammock")->getDescription(), "The total span of a group of activities.");
}

// Existing styles keep their place and contents, and missing defaults go to the end. With Critical
// and Hammock present, the other six follow them. A style named "hammock" does not stand in for
// Hammock, so all seven are added and the list grows to eight.
TEST(LayoutBars, CreateDefaultBarsAppendsOnlyTheMissingStylesInTableOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"only Bar Activity", {"Bar Activity"}, kDefaultNames},
      {"empty", {}, kDefaultNames},
      {"user styles first",
       {"Critical", "Hammock"},
       joined({{"Critical", "Hammock"},
               {"Bar Activity", "Start Milestone", "Finish Milestone", "Completed Activity", "Start Flag",
                "Finish Flag"}})},
      {"names compare with their case", {"hammock"}, joined({{"hammock"}, kDefaultNames})},
      {"full", kDefaultNames, kDefaultNames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout("Plan", newUuid());
    // Makes the starting list exactly c.before, whatever a new layout contains.
    layout.clearBars();
    for (const std::string& name : c.before) layout.addBar(std::make_shared<BarDrawingInfo>(name, "Mine"));
    // addBar has set the flag; clearing it lets the check below show that createDefaultBars does
    // not set it.
    layout.setModified(false);

    // The return value tells whether a style was added, so it is false for the list that is
    // already full.
    EXPECT_EQ(layout.createDefaultBars(), c.after != c.before);
    EXPECT_EQ(namesOf(layout), c.after);
    EXPECT_FALSE(layout.isModified());
    // The defaults have descriptions of their own, so "Mine" proves that styles already present
    // were not replaced.
    for (std::size_t i = 0; i < c.before.size(); ++i) EXPECT_EQ(layout.getBars()[i]->getDescription(), "Mine");
    EXPECT_FALSE(layout.createDefaultBars()) << "a second call finds every default";
    EXPECT_EQ(namesOf(layout), c.after);
  }
}

TEST(LayoutBars, GetBarFindsTheFirstStyleWithExactlyThatName) {
  Layout layout = layoutWithDefaultBars();
  layout.addBar(std::make_shared<BarDrawingInfo>("Critical", "First"));
  layout.addBar(std::make_shared<BarDrawingInfo>("Critical", "Second"));
  EXPECT_EQ(layout.getBar("Critical")->getDescription(), "First");
  const Layout& view = layout;
  // The const and non-const lookups must return the same object, not a copy.
  EXPECT_EQ(view.getBar("Critical"), layout.getBar("Critical"));
  EXPECT_EQ(layout.getBar("Hammock"), layout.getBars()[6]);
}

TEST(LayoutBars, MissingStylesAreLoggedAndThrown) {
  ThreeStorepoints three;
  Layout& layout = three.layout;
  const StorepointComparison& baseline = three.comparisonOf(three.b);
  struct Case {
    const char* name;
    std::function<void()> lookup;
    std::string logged;
  };
  // The order of the cases matters. The third needs a layout that has not been synced, and the
  // fourth syncs it, so that its lookup fails because Completed Activity has no comparison form
  // and not because no comparison styles exist.
  const Case cases[] = {
      {"name in another case", [&] { layout.getBar("bar activity"); }, "Could not find specified bar: bar activity"},
      {"const lookup", [&] { std::as_const(layout).getBar("Nothing"); }, "Could not find specified bar: Nothing"},
      {"comparison style before any sync", [&] { layout.getComparisonBar(baseline, "Bar Activity"); },
       "Could not find specified comparison (storepoint '" + uuidToString(three.b) + "') bar: Bar Activity"},
      {"no comparison form of Completed Activity",
       [&] {
         layout.syncComparisonBars();
         layout.getComparisonBar(baseline, "Completed Activity");
       },
       "Could not find specified comparison (storepoint '" + uuidToString(three.b) + "') bar: Completed Activity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that a message logged by an earlier one cannot satisfy the
    // check.
    LogCapture log;
    expectThrowsMissingBar(c.lookup);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(LayoutBars, AddingAndClearingStylesMarkTheLayoutModified) {
  Layout layout = layoutWithDefaultBars();
  layout.addBar(std::make_shared<BarDrawingInfo>("Critical", ""));
  EXPECT_TRUE(layout.isModified());
  EXPECT_EQ(namesOf(layout).back(), "Critical");

  // Cleared again so that the flag seen below can come from clearBars alone.
  layout.setModified(false);
  layout.clearBars();
  EXPECT_TRUE(layout.getBars().empty());
  EXPECT_TRUE(layout.isModified());
}

TEST(LayoutBars, NullStyleIsLoggedAndNotAdded) {
  Layout layout = layoutWithDefaultBars();
  LogCapture log;
  layout.addBar(nullptr);
  EXPECT_EQ(namesOf(layout), kDefaultNames);
  // A refused style is no change, so the flag stays clear, unlike after a successful addBar.
  EXPECT_FALSE(layout.isModified());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null bar style"));
}

TEST(LayoutBars, SyncAppendsSixStylesPerComparedStorepointAfterTheUsersStyles) {
  ThreeStorepoints three;
  Layout& layout = three.layout;
  EXPECT_TRUE(layout.syncComparisonBars());
  // Eight user styles, then six for Baseline and six for Update 2, in the order of the
  // comparisons. Current contributes none because the layout shows that storepoint.
  const auto expected = joined({three.userStyles, comparisonNames("Baseline"), comparisonNames("Update 2")});
  EXPECT_EQ(namesOf(layout), expected);
  EXPECT_EQ(layout.getBar("Baseline (comparison) Bar Activity"),
            layout.getComparisonBar(three.comparisonOf(three.b), "Bar Activity"));
  EXPECT_TRUE(layout.isModified());

  // The styles are copied by value because the layout holds pointers. Comparing pointers would say
  // nothing about whether the second sync produced equal styles.
  std::vector<BarDrawingInfo> first;
  for (const auto& bar : layout.getBars()) first.push_back(*bar);
  // A repeated sync reports true again although the result is equal, so the return value does not
  // mean that the styles differ from before.
  EXPECT_TRUE(layout.syncComparisonBars());
  std::vector<BarDrawingInfo> second;
  for (const auto& bar : layout.getBars()) second.push_back(*bar);
  EXPECT_EQ(second, first);
}

TEST(LayoutBars, ComparisonStyleRecoloursOneFillAndShowsNoText) {
  // The one fill that takes the comparison's colour: the bar for the two bar styles, otherwise the
  // endpoint that the style draws. Start Milestone, for example, has its triangle on the left, so
  // its left body changes.
  enum Part { BarBody, LeftBody, RightBody };
  struct Case {
    const char* base;
    Part recoloured;
  };
  const Case cases[] = {
      {"Bar Activity", BarBody}, {"Start Milestone", LeftBody}, {"Finish Milestone", RightBody},
      {"Start Flag", LeftBody},  {"Finish Flag", RightBody},    {"Hammock", BarBody},
  };
  ThreeStorepoints three;
  Layout& layout = three.layout;
  // Every base gets a styled text and visible fills everywhere, so that a
  // fill replaced in the wrong place, or a text kept, shows.
  TextInfo styled;
  styled.setType(TextInfo::TotalFloat);
  styled.setColor(kBlue);
  styled.setFont(font_t{"Courier", 11, font_t::Modern, font_t::Bold, font_t::Italic, true});
  const FillStyle yellow(rgb_t(1.0, 1.0, 0.0, 1.0), FillStyle::Solid);
  for (const Case& c : cases) {
    const auto base = layout.getBar(c.base);
    base->setBottomLeftText(styled);
    EndpointInfo left = base->getLeftEndpoint();
    left.setBody(yellow);
    // The endpoint was copied out, so the change reaches the style only when it is set back.
    base->setLeftEndpoint(left);
    EndpointInfo right = base->getRightEndpoint();
    right.setBody(yellow);
    base->setRightEndpoint(right);
  }
  // Must come after the edits above, because the derived styles copy their bases at the time of
  // the sync.
  layout.syncComparisonBars();

  for (const Uuid& storepoint : {three.b, three.c}) {
    const StorepointComparison& comparison = three.comparisonOf(storepoint);
    const FillStyle own(comparison.colour, FillStyle::Solid);
    for (const Case& c : cases) {
      SCOPED_TRACE(comparison.listName + " " + c.base);
      const BarDrawingInfo& base = *layout.getBar(c.base);
      const BarDrawingInfo& derived = *layout.getComparisonBar(comparison, c.base);
      EXPECT_TRUE(derived.isComparison());
      EXPECT_FALSE(base.isComparison());
      EXPECT_EQ(derived.getDescription(), base.getDescription());

      // Yellow endpoints on the base differ from both comparison colours, so a fill changed in the
      // wrong place fails one of these three checks.
      EXPECT_EQ(derived.getBarInfo().getBody(), c.recoloured == BarBody ? own : base.getBarInfo().getBody());
      EXPECT_EQ(derived.getLeftEndpoint().getBody(), c.recoloured == LeftBody ? own : base.getLeftEndpoint().getBody());
      EXPECT_EQ(derived.getRightEndpoint().getBody(),
                c.recoloured == RightBody ? own : base.getRightEndpoint().getBody());
      // Everything but the bodies is the base's.
      BarDrawingInfo reshaped = derived;
      // From here the allowed differences are undone one by one: name, comparison flag, the three
      // bodies and the text types. Whatever still differs afterwards fails the comparison of whole
      // styles, including properties that this test does not name.
      reshaped.setName(base.getName());
      reshaped.setComparison(false);
      Bar bar = reshaped.getBarInfo();
      bar.setBody(base.getBarInfo().getBody());
      reshaped.setBarInfo(bar);
      EndpointInfo left = reshaped.getLeftEndpoint();
      left.setBody(base.getLeftEndpoint().getBody());
      reshaped.setLeftEndpoint(left);
      EndpointInfo right = reshaped.getRightEndpoint();
      right.setBody(base.getRightEndpoint().getBody());
      reshaped.setRightEndpoint(right);
      for (std::size_t slot = 0; slot < BarDrawingInfo::kTextSlotCount; ++slot) {
        const auto s = static_cast<TextSlot>(slot);
        EXPECT_FALSE(derived.getText(s).isPresent()) << "slot " << slot;
        TextInfo text = reshaped.getText(s);
        // Only the type is put back. Font and colour stay as derived, so the Courier text in blue
        // must have survived in the comparison style even though it is not shown.
        text.setType(base.getText(s).getType());
        reshaped.setText(s, text);
      }
      EXPECT_EQ(reshaped, base) << "outlines, shapes, sizes, types and text looks stay the base's";
    }
  }
}

TEST(LayoutBars, MissingBaseStyleLeavesNoComparisonStylesUntilReset) {
  ThreeStorepoints three;
  Layout& layout = three.layout;
  layout.syncComparisonBars();
  // The base is looked up by name, so renaming it is enough to make the next sync fail.
  layout.getBar("Hammock")->setName("Summary");

  LogCapture log;
  // The result is true although the sync gave up, since the old comparison styles have left the
  // list. No partial set is left behind either: one missing base costs both storepoints all their
  // styles.
  EXPECT_TRUE(layout.syncComparisonBars());
  const auto lines = log.lines();
  // Fatal, because the lines are indexed below. The count also shows that the failure is logged
  // once and not per storepoint.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].severity, google::GLOG_ERROR);
  EXPECT_EQ(lines[0].text, "Could not find specified bar: Hammock");
  EXPECT_EQ(lines[1].severity, google::GLOG_ERROR);
  EXPECT_EQ(lines[1].text, "Couldn't retrieve original bars. syncComparisonBars() aborted.");
  auto withSummary = three.userStyles;
  withSummary[6] = "Summary";
  EXPECT_EQ(namesOf(layout), withSummary) << "the old comparison styles are gone too";

  layout.setModified(false);
  // A reset returns to the seven defaults and builds the comparison styles again. Critical and the
  // renamed Summary are lost with it.
  EXPECT_TRUE(layout.resetBars());
  EXPECT_EQ(namesOf(layout), joined({kDefaultNames, comparisonNames("Baseline"), comparisonNames("Update 2")}));
  EXPECT_TRUE(layout.isModified());
}

TEST(LayoutBars, SyncFollowsTheCurrentComparisons) {
  ThreeStorepoints three;
  Layout& layout = three.layout;
  layout.syncComparisonBars();
  // Drops B and gives C a new name and colour. The existing styles stay as they are until the next
  // sync.
  layout.setComparisons({{three.a, kRed, "Current"}, {three.c, kGreen, "Renamed"}});

  layout.syncComparisonBars();
  EXPECT_EQ(namesOf(layout), joined({three.userStyles, comparisonNames("Renamed")}));
  EXPECT_EQ(layout.getBar("Renamed (comparison) Bar Activity")->getBarInfo().getBody(),
            FillStyle(kGreen, FillStyle::Solid));

  // With nothing left to compare, a sync just removes the old styles and leaves the user's.
  layout.setComparisons({});
  layout.syncComparisonBars();
  EXPECT_EQ(namesOf(layout), three.userStyles);
}

TEST(LayoutBars, RemovingComparisonStylesKeepsTheOthersInOrder) {
  ThreeStorepoints three;
  Layout& layout = three.layout;
  layout.syncComparisonBars();
  // Placed behind the comparison styles, so that they sit in the middle of the list and cutting
  // off its tail would not pass.
  layout.addBar(std::make_shared<BarDrawingInfo>("Late", ""));
  layout.setModified(false);

  layout.removeComparisonBars();
  EXPECT_EQ(namesOf(layout), joined({three.userStyles, {"Late"}}));
  // Removing comparison styles on its own does not count as a modification, in contrast to
  // clearBars and syncComparisonBars.
  EXPECT_FALSE(layout.isModified());
}
