/*
 * Checks the remaining parts of a Layout's XML one by one: sort, comparisons, timescale, currency,
 * bar styles, criticality and the view settings of older files. Each test hands a small layout
 * element to a single read or write method, so no part depends on another having been read first.
 * The reads differ in how they treat bad input: some drop an entry and log it, some keep the
 * current value, some reset it and some throw a file_error. Similar flags also follow different
 * rules from part to part, which the expected values pin down.
 */
#include "layout/layout.h"

#include "columns/columncatalogue.h"
#include "failures.h"
#include "layout/availablecolumns.h"
#include "layoutxmltesting.h"
#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;
using layoutxmltest::rgb255;
using scheduletest::WrappedXml;

namespace {

// Fixed, distinct uuids, so that written XML can be compared as literal text.
const std::string kBaseline = "6c1f1a52-96a5-4b89-9d34-5f0c2a1e7b01";
const std::string kCurrent = "0b8a9d3e-2c47-4f61-8e25-7a9c4d3b1f02";

// The text must be a well-formed uuid, because the parsed result is dereferenced without a check.
Uuid uuid(const std::string& text) { return *uuidFromString(text); }

// Reduces the sort to column names and directions in their order, so tests compare names rather
// than column pointers.
std::vector<std::pair<std::string, bool>> sortOf(const Layout& layout) {
  std::vector<std::pair<std::string, bool>> sort;
  for (const SortColumn& entry : layout.getSortColumns()) sort.emplace_back(entry.column->name(), entry.ascending);
  return sort;
}

std::vector<std::shared_ptr<Column>> builtIns() { return makeAvailableColumns(nullptr, nullptr, false, false); }

Layout fresh() { return Layout("Parts", newUuid()); }

}  // namespace

// ---- Sort ----

TEST(LayoutXmlParts, SortEntriesResolveByNameAndAscendingIsAnythingButFalse) {
  // Four entries go in and three come out in the same order. "FALSE" in capitals does not equal
  // "false", so Early Start ascends, and so does ID without the attribute.
  WrappedXml xml("layout", R"x(<sort><sort_column data="Description" ascending="false"/>)x"
                           R"x(<sort_column data="No Such Column" ascending="true"/>)x"
                           R"x(<sort_column data="Early Start" ascending="FALSE"/><sort_column data="ID"/></sort>)x");
  Layout layout = fresh();
  LogCapture log;
  EXPECT_TRUE(layout.readSort(xml.root(), builtIns()));
  EXPECT_EQ(sortOf(layout),
            (std::vector<std::pair<std::string, bool>>{{"Description", false}, {"Early Start", true}, {"ID", true}}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'No Such Column' is not a valid column type."));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "ascending"));
}

TEST(LayoutXmlParts, SortWithOnlyUnknownColumnsFallsBackToTheIdAscending) {
  WrappedXml xml("layout", R"x(<sort><sort_column data="Nothing" ascending="false"/></sort>)x");
  Layout layout = fresh();
  // Starting from Description descending shows that the ID column comes from the fallback. The
  // fallback ascends, although the unknown entry asked for descending.
  layout.setSortColumns({{findColumnByName("Description", builtIns()), false}});
  layout.readSort(xml.root(), builtIns());
  EXPECT_EQ(sortOf(layout), (std::vector<std::pair<std::string, bool>>{{"ID", true}}));

  // Without the element the sort stays.
  WrappedXml none("layout");
  // The read above left the sort at ID, so it is set again to something the fallback would not
  // give.
  layout.setSortColumns({{findColumnByName("Description", builtIns()), false}});
  layout.readSort(none.root(), builtIns());
  EXPECT_EQ(sortOf(layout), (std::vector<std::pair<std::string, bool>>{{"Description", false}}));
}

TEST(LayoutXmlParts, SortIsWrittenAsItsColumnsNamesInOrder) {
  Layout layout = fresh();
  layout.setSortColumns(
      {{findColumnByName("Total Float", builtIns()), false}, {findColumnByName("ID", builtIns()), true}});
  WrappedXml xml("layout");
  layout.writeSort(xml.root());
  EXPECT_EQ(scheduletest::compactXml(xml.root()),
            R"x(<layout><sort><sort_column data="Total Float" ascending="false"/>)x"
            R"x(<sort_column data="ID" ascending="true"/></sort></layout>)x");
}

// ---- Comparisons ----

TEST(LayoutXmlParts, ComparisonsReadInFileOrderWithTheLastActiveEntryShown) {
  // The three entries are all active. The one with the nil uuid is dropped, and of the other two
  // the later wins, so Current becomes the layout's storepoint. The name is accepted as listname
  // or list_name, and "TRUE" counts as active.
  WrappedXml xml("layout",
                 R"x(<comparisons match_by="ID">)x"
                 R"x(<comparison uuid=")x" +
                     kBaseline +
                     R"x(" color="rgb(255, 0, 0)" active="TRUE" listname="Baseline"/>)x"
                     R"x(<comparison uuid="00000000-0000-0000-0000-000000000000" color="rgb(1, 2, 3)" active="true"/>)x"
                     R"x(<comparison uuid=")x" +
                     kCurrent +
                     R"x(" color="rgb(0, 0, 255)" active="true" list_name="Current"/>)x"
                     R"x(</comparisons>)x");
  Layout layout = fresh();
  layout.stopTrackingNewest();
  EXPECT_TRUE(layout.readComparisons(xml.root(), false));
  EXPECT_EQ(layout.getComparisons(),
            (std::vector<StorepointComparison>{{uuid(kBaseline), rgb255(255, 0, 0), "Baseline"},
                                               {uuid(kCurrent), rgb255(0, 0, 255), "Current"}}));
  EXPECT_EQ(layout.getStorepointUuid(), uuid(kCurrent));
  EXPECT_FALSE(layout.isTrackingNewest());
  EXPECT_STREQ(layout.getComparisonMatchColumn()->name(), "ID");

  // The tracking flag passed in follows the active entry.
  Layout tracking = fresh();
  // Tracking is off before the read, so the true afterwards can come only from the flag passed in.
  // The storepoint is still taken from the active entry.
  tracking.stopTrackingNewest();
  tracking.readComparisons(xml.root(), true);
  EXPECT_TRUE(tracking.isTrackingNewest());
  EXPECT_EQ(tracking.getStorepointUuid(), uuid(kCurrent));
}

TEST(LayoutXmlParts, AComparisonEntryReadsOnPastItsFailures) {
  // The second entry has to be active, since a list without an active entry is discarded as a
  // whole and nothing would be left to compare. Its unreadable colour does not stop active and
  // list_name from being read.
  WrappedXml xml("layout", R"x(<comparisons>)x"
                           R"x(<comparison uuid="not-a-uuid" color="rgb(255, 0, 0)" active="true" list_name="Lost"/>)x"
                           R"x(<comparison uuid=")x" +
                               kBaseline +
                               R"x(" color="red" active="true" list_name="Baseline"/>)x"
                               R"x(</comparisons>)x");
  Layout layout = fresh();
  LogCapture log;
  layout.readComparisons(xml.root(), false);
  // The bad uuid drops its entry; the bad colour leaves black.
  EXPECT_EQ(layout.getComparisons(), (std::vector<StorepointComparison>{{uuid(kBaseline), rgb_t(), "Baseline"}}));
  // One warning for the uuid and one for the colour.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Could not read the"), 2);
}

TEST(LayoutXmlParts, ComparisonsWithoutAnActiveEntryAreDiscarded) {
  WrappedXml xml("layout", R"x(<comparisons><comparison uuid=")x" + kBaseline +
                               R"x(" color="rgb(255, 0, 0)" active="false" list_name="Baseline"/></comparisons>)x");
  Layout layout = fresh();
  // Gives the layout a storepoint of its own, so that a discarded list can be told from one that
  // was taken over.
  layout.setActiveStorepoint(uuid(kCurrent), "Current");
  // A copy, not a reference, so changes made by the read cannot show up in it.
  const auto before = layout.getComparisons();
  layout.readComparisons(xml.root(), false);
  EXPECT_EQ(layout.getComparisons(), before);
  EXPECT_EQ(layout.getStorepointUuid(), uuid(kCurrent));
}

TEST(LayoutXmlParts, AnUnknownMatchByKeepsTheCurrentColumn) {
  WrappedXml xml("layout", R"x(<comparisons match_by="Colour Of The Sky"/>)x");
  Layout layout = fresh();
  // A fresh layout matches by UUID, so ID is set first; otherwise keeping the column could not be
  // told from going back to the default.
  ASSERT_TRUE(layout.setMatchBy(findColumnByName("ID", builtIns())));
  LogCapture log;
  EXPECT_TRUE(layout.readComparisons(xml.root(), false));
  EXPECT_STREQ(layout.getComparisonMatchColumn()->name(), "ID");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'Colour Of The Sky' is not a valid column type."));
}

TEST(LayoutXmlParts, ComparisonsAreWrittenWithTheKeyMarkedActive) {
  Layout layout = fresh();
  // The layout's storepoint decides which entry is written as active: the one with the same uuid.
  // The entries keep the order they were set in, so the active one comes second here.
  layout.setActiveStorepoint(uuid(kCurrent), "Current");
  layout.setComparisons(
      {{uuid(kBaseline), rgb255(255, 0, 0), "Baseline"}, {uuid(kCurrent), rgb255(0, 0, 255), "Current"}});
  WrappedXml xml("layout");
  layout.writeComparisons(xml.root());
  EXPECT_EQ(scheduletest::compactXml(xml.root()),
            R"x(<layout><comparisons match_by="UUID"><comparison uuid=")x" + kBaseline +
                R"x(" color="rgb(255, 0, 0)" active="false" list_name="Baseline"/><comparison uuid=")x" + kCurrent +
                R"x(" color="rgb(0, 0, 255)" active="true" list_name="Current"/></comparisons></layout>)x");
}

// ---- Timescale ----

TEST(LayoutXmlParts, TimescaleTiersReadInFileOrderWhateverTheirLevels) {
  // The tiers carry the levels 3, 4 and 1. Level 4 is passed over without using up a slot, so the
  // weeks tier lands in slot 0 and the days tier in slot 1, whatever their level numbers say. Unit
  // names ignore case, as "weeks" and "DAYS" show. The first tier spells its attributes the older
  // way, with backgroundcolor and separate font attributes; the last uses background_color and a
  // single font text.
  WrappedXml xml(
      "layout",
      R"x(<timescale>)x"
      R"x(<tier level="3" unit="weeks" show="TRUE" backgroundcolor="rgb(1, 2, 3)" fontcolor="rgb(4, 5, 6)")x"
      R"x( fontface="Times" fontpoint="12" fontfamily="roman" fontstyle="italic" fontweight="bold" fontunderline="true"/>)x"
      R"x(<tier level="4" unit="Hours" show="true" background_color="rgb(0, 0, 0)" font_color="rgb(0, 0, 0)"/>)x"
      R"x(<tier level="1" unit="DAYS" show="on" background_color="rgb(7, 8, 9)" font_color="rgb(10, 11, 12)")x"
      R"x( font="face: Verdana; points: 9; family: swiss; style: normal; weight: normal; underline: false;"/>)x"
      R"x(</timescale>)x");
  Layout layout = fresh();
  EXPECT_TRUE(layout.readTimescale(xml.root()));
  const TimescaleTiers& tiers = layout.getTimescaleTiers();
  // The expected values list shown, unit, background colour, font and font colour, in that order.
  EXPECT_EQ(tiers.tiers[0], (TimescaleTierSpec{true, BaseUnit::Weeks, rgb255(1, 2, 3),
                                               font_t{"Times", 12, font_t::Roman, font_t::Bold, font_t::Italic, true},
                                               rgb255(4, 5, 6)}));
  // "on" is not "true" here; the level-4 tier was passed over.
  EXPECT_EQ(tiers.tiers[1],
            (TimescaleTierSpec{false, BaseUnit::Days, rgb255(7, 8, 9), font_t{"Verdana", 9}, rgb255(10, 11, 12)}));
  // Fewer than three tiers: the last keeps its settings.
  EXPECT_EQ(tiers.tiers[2], TimescaleTiers{}.tiers[2]);
}

TEST(LayoutXmlParts, ATimescaleUnitThatIsNoUnitFailsTheRead) {
  // An unknown unit ends the read, while an unknown level just skips its tier.
  WrappedXml xml("layout", R"x(<timescale><tier level="1" unit="Fortnights" show="true"/></timescale>)x");
  Layout layout = fresh();
  EXPECT_THROW(layout.readTimescale(xml.root()), base::file_error);
}

TEST(LayoutXmlParts, ATierWithoutShowKeepsItAndSaysSo) {
  WrappedXml xml("layout", R"x(<timescale><tier level="1" unit="Months"/></timescale>)x");
  Layout layout = fresh();
  LogCapture log;
  layout.readTimescale(xml.root());
  // The tier keeps the shown state it had by default, and the missing attribute does not stop the
  // unit from being read.
  EXPECT_TRUE(layout.getTimescaleTiers().tiers[0].shown);
  EXPECT_EQ(layout.getTimescaleTiers().tiers[0].unit, BaseUnit::Months);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "has no attribute 'show'"));
}

// ---- Currency ----

TEST(LayoutXmlParts, CurrencyReadsTheCurrentAndTheOlderElement) {
  // One row of the table: inner is the XML placed inside the layout element.
  struct Case {
    std::string name;
    std::string inner;
    CurrencyOptions expected;
  };
  // The third row gives just the symbol and digits; position 1, the comma and the point are the
  // defaults that stay. The last row has no element, so the options remain as constructed.
  const std::vector<Case> cases{
      {"current",
       R"x(<currency symbol="EUR" position="3" digits="0" thousands="." decimal=","/>)x",
       {"EUR", 3, 0, ".", ","}},
      {"older",
       R"x(<currencyoptions symbol="kr" position="2" digits="1" thousands=" " decimal=","/>)x",
       {"kr", 2, 1, " ", ","}},
      {"only the symbol and digits", R"x(<currency symbol="CHF" digits="3"/>)x", {"CHF", 1, 3, ",", "."}},
      {"none", "", CurrencyOptions{}},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, as the checks in the loop share the same lines.
    SCOPED_TRACE(c.name);
    WrappedXml xml("layout", c.inner);
    Layout layout = fresh();
    EXPECT_TRUE(layout.readCurrency(xml.root()));
    EXPECT_EQ(layout.getCurrencyOptions(), c.expected);
  }
}

// ---- Bar styles ----

TEST(LayoutXmlParts, BarsReplaceTheStylesOnlyWhenPresent) {
  // One layout goes through three reads in turn: without the element the styles stay, with one
  // group they are replaced by it, and an empty element clears them.
  Layout layout = fresh();
  const std::size_t defaults = layout.getBars().size();
  // With no default styles, the check that they stay would pass even if the read cleared them.
  ASSERT_GT(defaults, 0u);
  WrappedXml none("layout");
  layout.readBars(none.root(), layoutxmltest::kCurrentVersion);
  EXPECT_EQ(layout.getBars().size(), defaults);

  WrappedXml bars("layout", R"x(<bars><bar_group name="Only" description="The one" comparison="false"/></bars>)x");
  layout.readBars(bars.root(), layoutxmltest::kCurrentVersion);
  ASSERT_EQ(layout.getBars().size(), 1u);
  EXPECT_EQ(layout.getBars()[0]->getName(), "Only");

  WrappedXml empty("layout", "<bars/>");
  layout.readBars(empty.root(), layoutxmltest::kCurrentVersion);
  EXPECT_TRUE(layout.getBars().empty());
}

// ---- Criticality ----

TEST(LayoutXmlParts, CriticalityMethodNamesIgnoreCase) {
  // The method before the read differs from the expected one wherever a change is due, so a read
  // that does nothing fails those rows.
  struct Case {
    std::string name;
    std::optional<std::string> method;
    std::int32_t before;
    std::int32_t expected;
  };
  // "longest_path" has no method of its own here and is read as path float. An unknown name and an
  // absent attribute differ: the first keeps the current method, the second sets total float.
  const std::vector<Case> cases{
      {"total float", "total_float", Layout::PathFloatCriticality, Layout::TotalFloatCriticality},
      {"path float", "Path_Float", Layout::TotalFloatCriticality, Layout::PathFloatCriticality},
      {"longest path", "LONGEST_PATH", Layout::TotalFloatCriticality, Layout::PathFloatCriticality},
      {"unknown keeps", "free_float", Layout::PathFloatCriticality, Layout::PathFloatCriticality},
      {"absent is total float", std::nullopt, Layout::PathFloatCriticality, Layout::TotalFloatCriticality},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml xml("layout");
    // For nullopt the attribute is left out altogether, which is not the same as setting it empty.
    if (c.method) xml.root()->SetAttribute("criticality_method", c.method->c_str());
    Layout layout = fresh();
    layout.setCriticalityMethod(c.before);
    layout.readCriticality(xml.root());
    EXPECT_EQ(layout.getCriticalityMethod(), c.expected);
  }
}

TEST(LayoutXmlParts, CriticalityWithoutAColourIsReset) {
  WrappedXml xml("layout", "");
  // Without critical_color these attributes are not taken over: the tasks flag ends as true
  // despite the "false" and the threshold as 0 despite the 9. The values set on the layout before,
  // false and 4, are lost as well.
  xml.root()->SetAttribute("critical_tasks", "false");
  xml.root()->SetAttribute("critical_threshold", "9");
  Layout layout = fresh();
  layout.setCriticalColor(rgb255(1, 2, 3));
  layout.setCriticalTasks(false);
  layout.setCriticalThreshold(4);
  layout.readCriticality(xml.root());
  EXPECT_EQ(layout.getCriticalColor(), rgb_t(0.835, 0.373, 0.29, 1.0));
  EXPECT_TRUE(layout.getCriticalTasks());
  EXPECT_EQ(layout.getCriticalThreshold(), 0);
}

TEST(LayoutXmlParts, CriticalityFlagsAreTrueIgnoringCase) {
  WrappedXml xml("layout");
  // The colour has to be present, because without it the other values are reset instead of read.
  xml.root()->SetAttribute("critical_color", "rgb(1, 2, 3)");
  xml.root()->SetAttribute("critical_tasks", "True");
  // Just "true" in whatever case turns a flag on, so "on" leaves the endpoints off.
  xml.root()->SetAttribute("critical_endpoints", "on");
  xml.root()->SetAttribute("critical_milestones", "TRUE");
  xml.root()->SetAttribute("critical_relationships", "false");
  // Negative thresholds are allowed and kept as they are.
  xml.root()->SetAttribute("critical_threshold", "-2");
  Layout layout = fresh();
  layout.readCriticality(xml.root());
  EXPECT_EQ(layout.getCriticalColor(), rgb255(1, 2, 3));
  EXPECT_TRUE(layout.getCriticalTasks());
  EXPECT_FALSE(layout.getCriticalEndpoints());
  EXPECT_TRUE(layout.getCriticalMilestones());
  EXPECT_FALSE(layout.getCriticalRelationships());
  EXPECT_EQ(layout.getCriticalThreshold(), -2);

  // The threshold must be a whole number; a fraction is not rounded but ends the read with a
  // file_error.
  xml.root()->SetAttribute("critical_threshold", "2.5");
  EXPECT_THROW(layout.readCriticality(xml.root()), base::file_error);
}

// ---- View settings of older files ----

TEST(LayoutXmlParts, ViewSettingsFillBothViewStates) {
  // Both view states come from the same element, so each row gives the expected pair.
  struct Case {
    std::string name;
    std::string inner;
    ViewState barChart;
    ViewState network;
  };
  // A ViewState lists vertical scroll, horizontal scroll, zoom and device per base, while the XML
  // puts horizontal first. In the first row the bar chart's 3 and 4 therefore become {4, 3, 0.75,
  // 2.25}, its zoom coming from the gantt attribute. The second row uses the shorter names horz,
  // vert and dev_per_base, and without a gantt zoom the bar chart gets 1.0.
  const std::vector<Case> cases{
      {"current names",
       R"x(<view_settings><scroll_position network_horizontal="1" network_vertical="2" barchart_horizontal="3")x"
       R"x( barchart_vertical="4"/><device_per_base network="0.5" barchart="2.25"/><zoom network="1.5" gantt="0.75"/>)x"
       R"x(</view_settings>)x",
       {4, 3, 0.75, 2.25},
       {2, 1, 1.5, 0.5}},
      {"older names, no gantt zoom",
       R"x(<view_settings><scroll_position network_horz="5" network_vert="6" barchart_horz="7" barchart_vert="8"/>)x"
       R"x(<dev_per_base network="3" barchart="4"/><zoom network="2"/></view_settings>)x",
       {8, 7, 1.0, 4.0},
       {6, 5, 2.0, 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml xml("layout", c.inner);
    Layout layout = fresh();
    EXPECT_TRUE(layout.readViewSettings(xml.root()));
    EXPECT_EQ(layout.getBarChartViewState(), c.barChart);
    EXPECT_EQ(layout.getNetworkViewState(), c.network);
  }

  // Without the element both view states stay unset, rather than being filled with default
  // numbers.
  WrappedXml none("layout");
  Layout layout = fresh();
  layout.readViewSettings(none.root());
  EXPECT_FALSE(layout.getBarChartViewState());
  EXPECT_FALSE(layout.getNetworkViewState());
}
