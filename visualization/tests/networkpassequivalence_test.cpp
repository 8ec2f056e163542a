// The network's rows pass searches its boxes and relationship entries by
// height instead of walking them all; on a generated network of 10,000
// activities, with one activity per line and with twenty to a line, it must
// queue and register exactly what the plain walk of every item does, wherever
// the chart is scrolled, whatever rubber band a box selection drags, and while
// a drag floats boxes.
#include "barrelationship.h"
#include "chartpasscaches.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "networkactivity.h"
#include "networkchartview.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "organization/organizednetworkactivity.h"
#include "organizedpasses.h"
#include "queueddescription.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace visualization {
namespace {

// The rows pass of the network as a walk of every item and every entry, the
// relationship segments merged over the whole walk.
void walkEveryNetworkItem(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                          const schedule::NetworkOrganization& network, const schedule::Layout& layout,
                          const std::optional<RubberBand>& band) {
  drawUnassignedBand(visualizer, context, network.getMaxLine(), network.getUnassignedLineCount(),
                     networkLineHeight(layout, visualizer));
  RelationshipLineMerger merger;
  NetworkRowVisit visit;
  visit.merger = &merger;
  for (const auto& item : network.getItems())
    drawNetworkActivity(visualizer, context, &regions, *item, layout, true, band, visit);
  merger.queueAll(visualizer, context.cairo);
  drawNetworkActivityPreview(visualizer, context);
}

struct NetworkPaint {
  std::vector<std::string> operations;
  std::vector<std::string> regions;
  NetworkWalkCounts visited;
};

// The searched walk paints with `kept`, whose caches outlive paints, organizes
// and drags as a window's do; the plain walk with a fresh visualizer.
NetworkPaint paintNetwork(NetworkChartView& view, const RenderContext& context, const std::optional<RubberBand>& band,
                          ScheduleVisualizer* kept) {
  ScheduleVisualizer fresh(&view);
  fresh.attachView(&view);
  ScheduleVisualizer& visualizer = kept ? *kept : fresh;
  MouseRegionList regions;
  NetworkPaint paint;
  if (kept) {
    drawOrganizedItems(visualizer, context, regions, 1, true, band);
    paint.visited = visualizer.getPassCaches().lastNetworkWalk();
  } else {
    walkEveryNetworkItem(visualizer, context, regions, view.network, *view.project->getActiveLayout(), band);
  }
  paint.operations = testing::describeQueue(visualizer);
  paint.regions = testing::describeRegions(regions);
  // The flush empties the queue for the next paint.
  visualizer.renderOperations(context.cairo);
  return paint;
}

// Compares both walks over a table of scroll places and bands; answers how
// many paints drew relationship lines.
std::size_t expectSameWalks(NetworkChartView& view, ScheduleVisualizer& searching, const std::string& shape) {
  const double height = view.height();
  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  ScheduleVisualizer axis(&view);
  axis.attachView(&view);
  const double dataDateX = axis.getDevUnitsForDate(view.project->getActiveStorepoint()->dataDate);
  const double tops[] = {-50, 0, 18.5, height / 3, height / 2 + 7.25, height - 1080, height + 100};
  const double lefts[] = {0, dataDateX - 900, dataDateX + 1500};
  const std::optional<RubberBand> bands[] = {
      std::nullopt,
      RubberBand{300, 200, 400, 300},
      RubberBand{100, 2000, 600, 3000},
      RubberBand{700, -2500, -600, 1500},
  };
  std::size_t withLines = 0;
  for (const double top : tops) {
    for (const double left : lefts) {
      for (const std::optional<RubberBand>& band : bands) {
        const RenderContext context = makeAreaRenderContext(surface.getContext(), left, top, 1920, 1080);
        std::optional<RubberBand> shifted = band;
        if (shifted) shifted->y += top;
        SCOPED_TRACE(::testing::Message()
                     << shape << ": top " << top << " left " << left << " band " << (shifted ? shifted->y : -1.0));
        const NetworkPaint searched = paintNetwork(view, context, shifted, &searching);
        const NetworkPaint walked = paintNetwork(view, context, shifted, nullptr);
        EXPECT_EQ(searched.operations, walked.operations);
        EXPECT_EQ(searched.regions, walked.regions);
        if (::testing::Test::HasFailure()) return withLines;
        // A paint visits what can reach it, not the whole diagram: the boxes
        // near it and those whose relationship lines cross it.
        if (!band) {
          EXPECT_LT(searched.visited.rows, view.network.getItems().size() / 2);
        }
        for (const std::string& operation : searched.operations)
          if (operation.rfind("line @34", 0) == 0) {
            ++withLines;
            break;
          }
      }
    }
  }
  return withLines;
}

class NetworkPassEquivalence : public ::testing::TestWithParam<int> {};

TEST_P(NetworkPassEquivalence, TheSearchedWalkQueuesAndRegistersWhatThePlainWalkDoes) {
  const int perLine = GetParam();
  NetworkChartView view(10'000, perLine);
  ASSERT_GT(view.height(), 10'000.0);
  const std::string shape = perLine == 0 ? "one per line" : "twenty per line";

  ScheduleVisualizer searching(&view);
  searching.attachView(&view);
  EXPECT_GT(expectSameWalks(view, searching, shape), 10u) << "relationship lines are compared";
  if (HasFailure()) return;

  // A line of 0 has no place for its box, but its entries are still drawn.
  std::vector<schedule::Activity*> activities = view.network.getActivities();
  schedule::Layout& layout = *view.project->getActiveLayout();
  for (std::size_t n = 40; n < activities.size(); n += 997) layout.setNetworkLine(activities[n]->getUuid(), 0);
  view.network.organize(*view.project, [](const std::string&, const schedule::font_t&) {
    return schedule::size_g<double>{20.0, 12.0};
  });
  expectSameWalks(view, searching, shape + ", some on line 0");
  if (HasFailure()) return;

  // A drag floats boxes from across the diagram: their loose copies follow
  // the boxes in the items without a new organize.
  activities = view.network.getActivities();
  const std::vector<schedule::Activity*> dragged = {activities[3], activities[activities.size() / 2],
                                                    activities[activities.size() - 2]};
  view.network.floatActivities(dragged, networkLineHeight(layout));
  for (schedule::OrganizedLooseNetworkActivity* loose : view.network.getLooseActivities(dragged)) loose->y += 95.0;
  expectSameWalks(view, searching, shape + ", dragging");
  view.network.unfloatActivities(dragged);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NetworkPassEquivalence, ::testing::Values(0, 20));

}  // namespace
}  // namespace visualization
