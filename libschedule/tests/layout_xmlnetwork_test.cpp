/*
 * Checks the network-related parts of a Layout's XML: settings, code options, activity lines, node
 * dates and rolled-up groups. The tests feed hand-written elements to one read method, or write a
 * prepared state, and compare the result with exact values. Where the XML names activities or
 * codes, the Schedule fixture supplies the storepoint and the name-to-code map that turn those
 * names into uuids. Several tests set a value before reading, to tell whether the read replaces it
 * or leaves it alone.
 */
#include "layout/layout.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "failures.h"
#include "layoutxmltesting.h"
#include "logcapture.h"
#include "storepoint.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace schedule;
using layoutxmltest::rgb255;
using scheduletest::WrappedXml;

namespace {

Layout fresh() { return Layout("Network", newUuid()); }

// A schedule with A1000 and A1010 and the code Phase (Design, Build).
struct Schedule {
  // Members are initialised in declaration order, and the order matters: the activities are added
  // to the storepoint above them, and codesByName takes the address of phase. That pointer refers
  // to this very object, so a copied or moved Schedule would still point at the phase of its
  // source.
  Storepoint storepoint{"Current", std::make_unique<ActivityManager>(BaseUnit::Days)};
  Uuid a1000 = storepoint.activityManager->addActivity(Activity("A1000", BaseUnit::Days))->getUuid();
  Uuid a1010 = storepoint.activityManager->addActivity(Activity("A1010", BaseUnit::Days))->getUuid();
  ActivityCode phase = makePhase();
  std::map<std::string, const ActivityCode*> codesByName{{"Phase", &phase}};

  // The order of the values counts: design() and build() pick them by index, 0 for Design and 1
  // for Build.
  static ActivityCode makePhase() {
    ActivityCode code("Phase", newUuid());
    code.addValue({"Design", newUuid()});
    code.addValue({"Build", newUuid()});
    return code;
  }
  const Uuid& design() const { return phase.getValues()[0].uuid; }
  const Uuid& build() const { return phase.getValues()[1].uuid; }
};

using Lines = std::unordered_map<Uuid, std::int32_t, UuidHash>;

}  // namespace

// ---- Network settings ----

TEST(LayoutXmlNetwork, NetworkSettingsAreReadOnlyWhenPresent) {
  WrappedXml xml("layout");
  xml.root()->SetAttribute("network_nodes_visible", "no");
  xml.root()->SetAttribute("network_line_height", "64");
  // The text lists style before weight, while font_t takes weight before style, as the expected
  // value below shows.
  xml.root()->SetAttribute("network_node_font",
                           "face: Verdana; points: 11; family: modern; style: italic; weight: bold; underline: true;");
  Layout layout = fresh();
  // Hidden beforehand, so that the check for visible nodes fails if the attribute is passed over.
  layout.setNetworkNodesVisible(false);
  // No attribute is set for this font or for the completed colour, so both must come out of the
  // read as they were.
  const font_t description = layout.getNetworkDescriptionFont();
  const rgb_t completed = layout.getNetworkCompletedDurationColor();
  EXPECT_TRUE(layout.readNetworkSettings(xml.root()));
  // Anything but "false" shows the nodes.
  EXPECT_TRUE(layout.getNetworkNodesVisible());
  EXPECT_EQ(layout.getNetworkLineHeight(), 64);
  EXPECT_EQ(layout.getNetworkNodeFont(), (font_t{"Verdana", 11, font_t::Modern, font_t::Bold, font_t::Italic, true}));
  EXPECT_EQ(layout.getNetworkDescriptionFont(), description);
  EXPECT_EQ(layout.getNetworkCompletedDurationColor(), completed);

  // A height that is no number ends the read with a file_error instead of keeping the 64 read
  // before.
  xml.root()->SetAttribute("network_line_height", "tall");
  EXPECT_THROW(layout.readNetworkSettings(xml.root()), base::file_error);
}

// ---- Code options ----

TEST(LayoutXmlNetwork, CodeOptionsOfOlderFilesNameTheirCodes) {
  // The three options cover three ways to name a code. "Phase" is found by name in codesByName,
  // "Area" is not in that map and is dropped with a warning, and the last gives a uuid, which is
  // taken although no code in the map has it. The first and last also differ in spelling:
  // fontcolor with separate font attributes against font_color with a single font text.
  Schedule s;
  const std::string other = uuidToString(newUuid());
  WrappedXml xml(
      "layout",
      R"x(<codeoptions net_labels_visible="false" net_outlines_visible="TRUE">)x"
      R"x(<option code="Phase" shown="True" color="rgb(1, 2, 3)" fontcolor="rgb(4, 5, 6)")x"
      R"x( fontface="Times" fontpoint="12" fontfamily="roman" fontstyle="normal" fontweight="bold" fontunderline="false"/>)x"
      R"x(<option code="Area" shown="true" color="rgb(0, 0, 0)" fontcolor="rgb(0, 0, 0)"/>)x"
      R"x(<option code_uuid=")x" +
          other +
          R"x(" shown="on" color="rgb(7, 8, 9)" font_color="rgb(10, 11, 12)")x"
          R"x( font="face: Arial; points: 10; family: swiss; style: normal; weight: bold; underline: false;"/>)x"
          R"x(</codeoptions>)x");
  Layout layout = fresh();
  // This option must be gone afterwards, since a codeoptions element replaces the list instead of
  // adding to it.
  layout.setCodeOptions({CodeOption{newUuid(), font_t{}, rgb_t(), rgb_t(), true}});
  LogCapture log;
  EXPECT_TRUE(layout.readCodeOptions(xml.root(), s.codesByName));
  // The expected values put the font colour before the background colour, so rgb(4, 5, 6) precedes
  // rgb(1, 2, 3). For shown, "True" counts as true but "on" as false.
  EXPECT_EQ(layout.getCodeOptions(),
            (std::vector<CodeOption>{
                {s.phase.getUuid(), font_t{"Times", 12, font_t::Roman, font_t::Bold, font_t::NormalStyle, false},
                 rgb255(4, 5, 6), rgb255(1, 2, 3), true},
                {*uuidFromString(other), font_t{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false},
                 rgb255(10, 11, 12), rgb255(7, 8, 9), false}}));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "\"Area\""));
  // Flags: "false" hides, "TRUE" shows, an absent one shows.
  EXPECT_FALSE(layout.getCodeLabelsVisible());
  EXPECT_TRUE(layout.getCodeOutlinesVisible());
  EXPECT_TRUE(layout.getCodeBackgroundsVisible());
}

TEST(LayoutXmlNetwork, CodeOptionsStayWithoutTheirElement) {
  Schedule s;
  WrappedXml xml("layout");
  Layout layout = fresh();
  const std::vector<CodeOption> options{CodeOption{newUuid(), font_t{}, rgb_t(), rgb_t(), true}};
  layout.setCodeOptions(options);
  // Set to false because an element without the flag shows the backgrounds; here the element
  // itself is absent, so the false has to survive.
  layout.setCodeBackgroundsVisible(false);
  layout.readCodeOptions(xml.root(), s.codesByName);
  EXPECT_EQ(layout.getCodeOptions(), options);
  EXPECT_FALSE(layout.getCodeBackgroundsVisible());
}

// ---- Network lines ----

TEST(LayoutXmlNetwork, NetworkLinesOfUnknownActivitiesAreDroppedNotStoredUnderNil) {
  // Of the four entries, "-1" and "Z9999" match no activity and make up the 2 in the warning.
  // A1010 is known, but its negative line is not stored and does not add to that count.
  Schedule s;
  WrappedXml xml("layout", R"x(<network_lines><network_activity id="A1000" line="4"/>)x"
                           R"x(<network_activity id="-1" line="2"/><network_activity id="Z9999" line="3"/>)x"
                           R"x(<network_activity id="A1010" line="-5"/></network_lines>)x");
  Layout layout = fresh();
  layout.setNetworkLine(s.a1010, 7);
  LogCapture log;
  EXPECT_TRUE(layout.readNetworkLines(xml.root(), &s.storepoint));
  EXPECT_EQ(layout.getStoredNetworkLines(), (Lines{{s.a1000, 4}}));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "2 activity IDs that its storepoint does not have"));
}

TEST(LayoutXmlNetwork, NetworkLinesStayWithoutTheirElement) {
  Schedule s;
  WrappedXml xml("layout");
  Layout layout = fresh();
  layout.setNetworkLine(s.a1010, 7);
  layout.readNetworkLines(xml.root(), &s.storepoint);
  EXPECT_EQ(layout.getStoredNetworkLines(), (Lines{{s.a1010, 7}}));
}

TEST(LayoutXmlNetwork, NetworkLinesAreWrittenInLineThenIdOrder) {
  Schedule s;
  const Uuid a0990 = s.storepoint.activityManager->addActivity(Activity("A0990", BaseUnit::Days))->getUuid();
  Layout layout = fresh();
  layout.setNetworkLine(s.a1010, 2);
  layout.setNetworkLine(s.a1000, 5);
  layout.setNetworkLine(a0990, 2);
  layout.setNetworkLine(newUuid(), 1);  // no activity of the storepoint
  WrappedXml xml("layout");
  layout.writeNetworkLines(xml.root(), &s.storepoint);
  EXPECT_EQ(
      scheduletest::compactXml(xml.root()),
      R"x(<layout><network_lines><network_activity id="A0990" line="2"/>)x"
      R"x(<network_activity id="A1010" line="2"/><network_activity id="A1000" line="5"/></network_lines></layout>)x");
}

// ---- Node dates ----

TEST(LayoutXmlNetwork, NodeDatesAreShownWithTheirAlignment) {
  WrappedXml xml("layout",
                 R"x(<network_start_node_dates>)x"
                 R"x(<node_date id="early_start" alignment="Left" fontface="Arial" fontpoint="9" fontfamily="swiss")x"
                 R"x( fontstyle="normal" fontweight="normal" fontunderline="false" foreground_color="rgb(1, 2, 3)"/>)x"
                 R"x(<node_date id="late_start" alignment="left" fontface="Arial" fontpoint="7" fontfamily="swiss")x"
                 R"x( fontstyle="normal" fontweight="bold" fontunderline="false" foreground_color="rgb(4, 5, 6)"/>)x"
                 R"x(</network_start_node_dates>)x"
                 R"x(<network_finish_node_dates><node_date id="early_finish" alignment="Bottom" fontface="Arial")x"
                 R"x( fontpoint="9" fontfamily="swiss" fontstyle="normal" fontweight="normal" fontunderline="false")x"
                 R"x( foreground_color="rgb(7, 8, 9)"/></network_finish_node_dates>)x");
  Layout layout = fresh();
  // The start and finish dates have separate elements, and each read must fill its own map without
  // touching the other.
  layout.readStartNodeDates(xml.root());
  layout.readFinishNodeDates(xml.root());
  const font_t arial9{"Arial", 9};
  // The leading true comes from the entry being listed at all, as node_date has no attribute for
  // it in this XML.
  EXPECT_EQ(layout.getStartNodeDates(),
            (std::map<std::string, NodeDateOptions>{
                {"early_start", {true, NodeDateOptions::Left, arial9, rgb255(1, 2, 3)}},
                // Alignments compare exactly; an unknown one is the top.
                {"late_start",
                 {true, NodeDateOptions::Top, font_t{"Arial", 7, font_t::Swiss, font_t::Bold}, rgb255(4, 5, 6)}}}));
  EXPECT_EQ(layout.getFinishNodeDates(),
            (std::map<std::string, NodeDateOptions>{
                {"early_finish", {true, NodeDateOptions::Bottom, arial9, rgb255(7, 8, 9)}}}));
}

// ---- Rolled-up groups ----

TEST(LayoutXmlNetwork, RolledUpStatesAreWrittenAsNestedElements) {
  RolledUpStates root;
  // Fixed uuids allow the output to be compared literally. The grandchild swaps them, so code and
  // value cannot be mixed up unnoticed.
  const Uuid code = *uuidFromString("11111111-1111-1111-1111-111111111111");
  const Uuid value = *uuidFromString("22222222-2222-2222-2222-222222222222");
  root.children.push_back({code, value, true, {{value, code, false, {}}}});
  WrappedXml xml("layout");
  // The root is written as an element of its own, with nil uuids, and its children are nested
  // inside it to any depth given here.
  EXPECT_TRUE(root.serialize(xml.root()));
  EXPECT_EQ(
      scheduletest::compactXml(xml.root()),
      R"x(<layout><rolledup code_uuid="00000000-0000-0000-0000-000000000000")x"
      R"x( value_uuid="00000000-0000-0000-0000-000000000000" rolledup="false">)x"
      R"x(<rolledup code_uuid="11111111-1111-1111-1111-111111111111" value_uuid="22222222-2222-2222-2222-222222222222")x"
      R"x( rolledup="true"><rolledup code_uuid="22222222-2222-2222-2222-222222222222")x"
      R"x( value_uuid="11111111-1111-1111-1111-111111111111" rolledup="false"/></rolledup></rolledup></layout>)x");
}

TEST(LayoutXmlNetwork, RolledUpStatesOfOlderFilesNameCodesAndValues) {
  // The outermost rolledup only holds the groups: its code_uuid is no uuid, yet the read succeeds
  // and the expected root keeps its defaults. Below it, entries found by name and entries found by
  // uuid can be mixed, even as parent and child.
  Schedule s;
  const std::string code = uuidToString(s.phase.getUuid());
  WrappedXml xml(
      "layout",
      R"x(<rolledup_states><rolledup code_uuid="not read" rolledup="true">)x"
      R"x(<rolledup code="Phase" value="Design" rolledup="TRUE">)x"
      R"x(<rolledup code_uuid=")x" +
          code + R"x(" value_uuid=")x" + uuidToString(s.build()) +
          R"x(" rolledup="false"/>)x"
          R"x(</rolledup>)x"
          R"x(<rolledup code="Phase" value="Testing" rolledup="true"><rolledup code="Phase" value="Build"/></rolledup>)x"
          R"x(<rolledup code="Area" value="North" rolledup="true"/>)x"
          R"x(</rolledup></rolledup_states>)x");
  Layout layout = fresh();
  LogCapture log;
  EXPECT_TRUE(layout.readRolledUpStates(xml.root(), s.codesByName));
  RolledUpStates expected;
  // One child is left. "Testing" is no value of Phase, so its entry goes together with the nested
  // Build, although Build alone could be resolved. "Area" is dropped likewise; both are logged as
  // errors while the read still returns true.
  expected.children.push_back({s.phase.getUuid(), s.design(), true, {{s.phase.getUuid(), s.build(), false, {}}}});
  EXPECT_EQ(layout.getRolledUpStates(), expected);
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR,
                   "Could not lookup code value \"Testing\" within code \"Phase\" during rolled up deserialization"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not lookup code \"Area\" during rolled up deserialization"));
}

TEST(LayoutXmlNetwork, ARolledUpUuidThatIsNoUuidFailsTheRead) {
  Schedule s;
  // The bad uuids sit one level below the outermost element, whose own attributes are not read.
  // Unlike an unknown name, which drops its entry, a malformed uuid here ends the whole read.
  WrappedXml xml("layout", R"x(<rolledup_states><rolledup><rolledup code_uuid="x" value_uuid="y" rolledup="true"/>)x"
                           R"x(</rolledup></rolledup_states>)x");
  Layout layout = fresh();
  EXPECT_THROW(layout.readRolledUpStates(xml.root(), s.codesByName), base::file_error);
}
