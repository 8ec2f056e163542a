/*
 * Draws the headings that frame the activities of each code value in a network and checks their
 * boxes, labels and mouse regions. Two organizations work together: one groups the activities by
 * code value and is handed to the drawing, the other is the network set on the view, which says
 * where each activity stands. The fixture fills the layout first and organizes both afterwards,
 * and each test then chooses labels, outlines and backgrounds before it draws.
 */
#include "networkcodeheadings.h"

#include "activitycode.h"
#include "barchartfixture.h"
#include "layout/layout.h"
#include "mouseregionsnetwork.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::rgb_t;
using testing::BarChartFixture;

// A fixed size for any text keeps organizing independent of fonts. The heading strip is measured
// with the real font instead.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 10.0}; }

// A100 and A110 valued "Design" of the code "Phase", A120 without a value;
// the network puts them on lines 1, 2 and 3 of 20.
class NetworkCodeHeadingsTest : public ::testing::Test {
 protected:
  NetworkCodeHeadingsTest() {
    fixture.context.cairo = canvas.cr();
    schedule::ActivityManager& manager = *fixture.view.schedule();
    phase = manager.findOrAddActivityCode("Phase")->getUuid();
    design = *manager.findOrAddCodeValue(phase, "Design");
    manager.findOrAddCodeValue(phase, "Build");
    manager.assignActivityCode(fixture.a100->getUuid(), phase, design);
    manager.assignActivityCode(fixture.a110->getUuid(), phase, design);

    schedule::Layout& layout = *fixture.view.layout();
    // Gives the layout an option for the new code; without it there would be no front entry to
    // change below. The options are then edited as a copy and take effect once set back.
    layout.syncCodeOptions(manager.getActivityCodes());
    std::vector<schedule::CodeOption> options = layout.getCodeOptions();
    options.front().shown = true;
    // Half transparent on purpose: the label must come out opaque all the same.
    options.front().fontColor = rgb_t(0.2, 0.4, 0.6, 0.5);
    options.front().color = rgb_t(1.0, 0.0, 0.5, 0.8);
    layout.setCodeOptions(options);
    layout.setNetworkLineHeight(20);
    layout.setNetworkLine(fixture.a100->getUuid(), 1);
    layout.setNetworkLine(fixture.a110->getUuid(), 2);
    layout.setNetworkLine(fixture.a120->getUuid(), 3);
    // Both organizations read the layout, so they run after the code is shown and the lines are
    // set.
    bars.organize(fixture.view.project, measure);
    network.organize(fixture.view.project, measure);
    fixture.view.organization = &network;
  }

  void show(bool labels, bool outlines, bool backgrounds) {
    schedule::Layout& layout = *fixture.view.layout();
    layout.setCodeLabelsVisible(labels);
    layout.setCodeOutlinesVisible(outlines);
    layout.setCodeBackgroundsVisible(backgrounds);
  }
  // Groups come from bars, while positions come from the network the view points at. A test can
  // therefore swap the view's organization alone.
  bool draw() { return drawNetworkCodeHeadings(fixture.visualizer, fixture.context, fixture.regions, bars); }
  schedule::font_t headingFont() { return fixture.view.layout()->getShownCodeOptions().front().font; }

  testing::Canvas canvas{400, 100};
  BarChartFixture fixture;
  schedule::ActivityCodeBarOrganization bars;
  schedule::NetworkOrganization network;
  schedule::Uuid phase{};
  schedule::Uuid design{};
};

// Across from the first start to the last finish less one, down over the
// activities' lines.
const HeadingBox designBox{42, 10, 29, 40};
const HeadingBox unvaluedBox{84, 50, 17, 20};

TEST_F(NetworkCodeHeadingsTest, OutlinesOnlyFrameTheGroupsActivitiesWithoutHeadings) {
  show(false, true, false);
  ASSERT_TRUE(draw());
  const auto& outlines = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(outlines.size(), 2u);
  const HeadingBox boxes[] = {designBox, unvaluedBox};
  for (int i = 0; i < 2; ++i) {
    const RO_Rectangle& outline = outlines[static_cast<std::size_t>(i)];
    EXPECT_EQ((HeadingBox{outline.getX(), outline.getY(), outline.getWidth(), outline.getHeight()}), boxes[i]);
    EXPECT_EQ(outline.getLayer(), kCodeHeadingOutlineLayer);
    EXPECT_EQ(outline.getFill().style, schedule::FillStyle::Transparent);
    // Each channel c becomes c × 0.49 + 0.392, so green goes from 0 to 0.392. The option's alpha
    // of 0.8 is replaced by 1.
    EXPECT_EQ(outline.getOutline(), schedule::LineStyle(rgb_t(1.0 * 0.49 + 0.392, 0.392, 0.5 * 0.49 + 0.392, 1.0), 1.0,
                                                        schedule::LineStyle::Solid));
  }
  EXPECT_TRUE(fixture.queued<RO_Text>().empty());
  EXPECT_TRUE(fixture.queued<RO_ClippedText>().empty());
  // The mouse regions come with the labels; outlines alone leave none.
  EXPECT_EQ(fixture.regions.size(), 0u);
}

// Where the groups stand is kept from one paint to the next: it must follow a
// new organize and a new scale.
TEST_F(NetworkCodeHeadingsTest, KeptPlacesFollowANewOrganizeAndANewScale) {
  show(false, true, false);
  const auto designOutline = [&] {
    // Painting empties the queue; without it the outlines of earlier rounds would be counted
    // again.
    fixture.visualizer.renderOperations(canvas.cr());
    fixture.regions.clear();
    EXPECT_TRUE(draw());
    const auto& outlines = fixture.queued<RO_Rectangle>();
    EXPECT_EQ(outlines.size(), 2u);
    const RO_Rectangle& outline = outlines.front();
    return HeadingBox{outline.getX(), outline.getY(), outline.getWidth(), outline.getHeight()};
  };
  EXPECT_EQ(designOutline(), designBox);
  // Repeated without any change, so that the kept places are used at least once before they have
  // to be renewed.
  EXPECT_EQ(designOutline(), designBox);
  fixture.view.layout()->setNetworkLine(fixture.a110->getUuid(), 4);
  network.organize(fixture.view.project, measure);
  EXPECT_EQ(designOutline(), (HeadingBox{42, 10, 29, 80}));
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(12.0));
  // Twice the former 6 units a day: 42 becomes 84 and 72 becomes 144, and 144 - 84 - 1 = 59.
  EXPECT_EQ(designOutline(), (HeadingBox{84, 10, 59, 80}));
}

TEST_F(NetworkCodeHeadingsTest, LabelsOnlyArePlainTextsOverAHeadingStripWithTheirRegions) {
  show(true, false, false);
  ASSERT_TRUE(draw());
  // The strip is one line of the heading font plus 6, measured here because it varies with the
  // installed font.
  const double strip = measureTextSize(canvas.cr(), headingFont(), "Mg").height + 6;
  const auto& labels = fixture.queued<RO_Text>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].getText(), "Design");
  EXPECT_EQ(labels[0].getX(), 45.0);
  // The strip stands on top of the group's box, which begins at 10. The label is set 3 in from the
  // left edge, 42 + 3 = 45.
  EXPECT_DOUBLE_EQ(labels[0].getY(), 10 - strip);
  EXPECT_EQ(labels[0].getColour(), rgb_t(0.2, 0.4, 0.6, 1.0)) << "opaque";
  EXPECT_EQ(labels[0].getLayer(), kCodeHeadingLabelLayer);
  EXPECT_EQ(labels[1].getText(), "No value assigned");
  EXPECT_EQ(labels[1].getX(), 87.0);
  EXPECT_TRUE(fixture.queued<RO_ClippedText>().empty());
  EXPECT_TRUE(fixture.queued<RO_Rectangle>().empty());

  ASSERT_EQ(fixture.regions.size(), 2u);
  const auto* region = dynamic_cast<const MR_NetworkCodeHeading*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->getLayer(), kCodeHeadingRegionLayer);
  EXPECT_EQ(region->getX(), 42.0);
  EXPECT_DOUBLE_EQ(region->getY(), 10 - strip);
  // The region takes in the strip and the group's box below it as one area.
  EXPECT_DOUBLE_EQ(region->getHeight(), 40 + strip);
  EXPECT_EQ(region->getPath(), (ActivityCodePath{{phase, design}}));
}

TEST_F(NetworkCodeHeadingsTest, WithOutlinesTheLabelIsClippedToTheStripAndBackgroundsLieBehind) {
  show(true, true, true);
  ASSERT_TRUE(draw());
  const double strip = measureTextSize(canvas.cr(), headingFont(), "Mg").height + 6;
  const auto& labels = fixture.queued<RO_ClippedText>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].getX(), 45.0);
  EXPECT_DOUBLE_EQ(labels[0].getY(), 10 - strip + 3);
  // The box ends at 42 + 29 = 71, and the label may use what is left from 45 on.
  EXPECT_DOUBLE_EQ(labels[0].getWidth(), 71 - 45);
  EXPECT_DOUBLE_EQ(labels[0].getHeight(), strip + 3);
  EXPECT_EQ(labels[0].getAlignment(), 0);
  std::vector<int> layers;
  for (const RO_Rectangle& r : fixture.queued<RO_Rectangle>()) layers.push_back(r.getLayer());
  // Each group queues its outline at 533 and then its background at 535, so index 1 below is the
  // background of "Design".
  EXPECT_EQ(layers, (std::vector<int>{533, 535, 533, 535}));
  const RO_Rectangle& background = fixture.queued<RO_Rectangle>()[1];
  EXPECT_EQ(background.getOutline().style, schedule::LineStyle::Transparent);
  // Paler than the outline: 0 becomes 0.843 and 1 stays 1. Unlike the outline, the background
  // keeps the option's alpha.
  EXPECT_DOUBLE_EQ(background.getFill().color.red, 1.0 * 0.157 + 0.843);
  EXPECT_DOUBLE_EQ(background.getFill().color.alpha, 0.8);
}

TEST_F(NetworkCodeHeadingsTest, NothingShownOrNoNetworkDrawsNothing) {
  show(false, false, false);
  EXPECT_FALSE(draw());
  show(true, true, true);
  // The view now shows a bar organization, so there are no network places to frame, whatever the
  // options say.
  fixture.view.organization = &bars;
  EXPECT_FALSE(draw());
  EXPECT_EQ(fixture.visualizer.getPools().size(), 0u);
  EXPECT_EQ(fixture.regions.size(), 0u);
}

TEST_F(NetworkCodeHeadingsTest, ABoxWithoutALineCountsWhereTheNetworkDrawsIt) {
  auto* box = static_cast<schedule::OrganizedNetworkActivity*>(network.findItem(fixture.a120));
  ASSERT_NE(box, nullptr);
  box->line = -1;
  box->unassignedIndex = 1;
  show(false, true, false);
  ASSERT_TRUE(draw());
  ASSERT_EQ(fixture.queued<RO_Rectangle>().size(), 2u);
  // Centred (highest line 3 + its place 1 + 2) lines down.
  EXPECT_EQ(fixture.queued<RO_Rectangle>()[1].getY(), 5.5 * 20);
  EXPECT_EQ(fixture.view.layout()->getMaxNetworkLine(), 3) << "the layout is not written";
}

}  // namespace
}  // namespace visualization
