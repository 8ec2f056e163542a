/*
 * Builds the network view's mouse regions directly and asks them for tooltips, hits and flags,
 * without painting. A fixture registers two activity codes in the active schedule of a test view,
 * and the heading tests turn paths of code and value ids into tooltips by looking them up there.
 * The log is captured beside the tooltip, because a failed lookup shows up both as a shortened
 * text and as an error line.
 */
#include "mouseregionsnetwork.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "logcapture.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::Uuid;

// A project whose schedule has the code "Phase" (values "Design" and "Build")
// and the code "Area" (value "North").
class NetworkRegions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ids exist before this runs, so the tests can build paths from the same ids the schedule
    // knows. A failed ASSERT here keeps the test body from running on a half-filled schedule.
    schedule::ActivityManager& schedule = *view.project.getActiveActivityManager();
    schedule::ActivityCode phaseCode("Phase", phase);
    phaseCode.addValue({"Design", design});
    phaseCode.addValue({"Build", build});
    ASSERT_TRUE(schedule.addActivityCode(phaseCode));
    schedule::ActivityCode areaCode("Area", area);
    areaCode.addValue({"North", north});
    ASSERT_TRUE(schedule.addActivityCode(areaCode));
  }

  // Position, size and layer are arbitrary, since the text depends on the path and the view's
  // schedule.
  std::string tooltip(ActivityCodePath path) {
    return MR_NetworkCodeHeading(&view, std::move(path), 0, 0, 100, 20, 0.0).getTooltip();
  }

  VisualizerTestView view;
  const Uuid phase = schedule::newUuid(), design = schedule::newUuid(), build = schedule::newUuid();
  const Uuid area = schedule::newUuid(), north = schedule::newUuid();
};

TEST_F(NetworkRegions, CodeHeadingTooltipJoinsTheValueNames) {
  struct Case {
    std::string name;
    ActivityCodePath path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"one level", {{phase, design}}, "Design"},
      {"two levels, outermost first", {{phase, build}, {area, north}}, "Build > North"},
      {"nil value", {{phase, schedule::nilUuid()}}, "<unassigned>"},
      {"nil value inside the path", {{area, schedule::nilUuid()}, {phase, design}}, "<unassigned> > Design"},
      {"empty path", {}, ""},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tooltip(c.path), c.expected);
  }
  // A nil value is a normal state, not a failed lookup, so none of these cases may log.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(NetworkRegions, CodeHeadingTooltipStopsAtWhatItCannotFind) {
  const Uuid unknown = schedule::newUuid();
  {
    LogCapture log;
    EXPECT_EQ(tooltip({{phase, design}, {unknown, north}}), "Design");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             "Couldn't look up code to generate tooltip for network code heading mouse region (" +
                                 schedule::uuidToString(unknown) + ")"));
  }
  {
    LogCapture log;
    // "Design" belongs to "Phase", so looking it up under "Area" fails. The walk ends there: the
    // valid third step would otherwise give "Design > Build".
    EXPECT_EQ(tooltip({{phase, design}, {area, design}, {phase, build}}), "Design");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             "Couldn't look up code value to generate tooltip for network code heading mouse region (" +
                                 schedule::uuidToString(design) + ")"));
  }
}

TEST_F(NetworkRegions, LooseImageTooltipNamesTheFileOfTheActiveLayout) {
  schedule::Layout& layout = *view.project.getActiveLayout();
  const std::int32_t id = layout.addLooseImage(schedule::LooseImage(
      "/home/planner/Bilder/Baustelle Süd.png", {0x89, 'P', 'N', 'G'}, view.project.getCreationTime(), 1));
  EXPECT_EQ(MR_NetworkLooseImage(&view, id, 0, 0, 10, 10, 0.0).getTooltip(),
            "Image: /home/planner/Bilder/Baustelle Süd.png");
  EXPECT_EQ(MR_NetworkLooseImage(&view, id + 1, 0, 0, 10, 10, 0.0).getTooltip(), "") << "no such image";
  EXPECT_EQ(MR_NetworkLooseImage(nullptr, id, 0, 0, 10, 10, 0.0).getTooltip(), "") << "no view";
  EXPECT_TRUE(MR_NetworkLooseImage(&view, id, 0, 0, 10, 10, 0.0).getFlag());
}

TEST_F(NetworkRegions, LooseTextsAndSizersAreRectangles) {
  MR_NetworkLooseText text(3, false, 10, 10, 50, 20, 190.0);
  MR_NetworkLooseText frame(3, true, 6, 6, 58, 28, 191.0);
  EXPECT_TRUE(frame.contains(7, 7));
  // The frame covers 6 to 64 across and the text 10 to 60, so (7, 7) lies in the margin between
  // them.
  EXPECT_FALSE(text.contains(7, 7));
  EXPECT_TRUE(frame.isFrame());
  EXPECT_EQ(text.getId(), 3);
  MR_NetworkLooseImageSizer sizer(MR_NetworkLooseImageSizer::TopLeft, 4, 0, 0, 6, 6, 0.0);
  // The far edge counts as a hit: 0 + 6 = 6.
  EXPECT_TRUE(sizer.contains(6, 6));
  EXPECT_EQ(sizer.getTooltip(), "");
}

}  // namespace
}  // namespace visualization
