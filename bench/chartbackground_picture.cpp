// Run: bash scripts/chart-picture.sh <picture.png> [<network.png>]
//
// Writes a 1920 x 1080 PNG of the generated 100,000-activity chart as the
// chart window paints it (renderBackground, the benchmark's scene): the rows,
// relationship lines, two rolled-up headings, weekend shading, sightlines,
// date lines and a balloon note, under the timescale's three tiers drawn by
// their actors on the same image, for a person to judge what the tests only
// measure: that the tiers' cells stand over the bars' days.
//
// With a second path, also a 1920 x 1080 PNG of the network view of a
// generated 10,000-activity schedule (the network paint benchmark's scene,
// NetworkChartView): its top lines with the boxes, relationship lines and lag
// labels, the code headings, a loose text and an image, under the tiers, with
// the line-number gutter beside it.

#include "balloonnote.h"
#include "chartbackground.h"
#include "clock.h"
#include "groupedchartview.h"
#include "memorystage.h"
#include "mouseregionlist.h"
#include "networkchartview.h"
#include "networkcodeheadings.h"
#include "networklinenumbers.h"
#include "networklooseitems.h"
#include "organization/organizedactivitycodevalue.h"
#include "schedulevisualizer.h"
#include "surface.h"
#include "tieractor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace visualization;

constexpr int pictureWidth = 1920;
constexpr int pictureHeight = 1080;

std::vector<double> rolledUpHeadingTops(const schedule::ActivityCodeBarOrganization& organization) {
  std::vector<double> tops;
  for (const schedule::OrganizedItem* item : organization.getRows()) {
    if (item->kind() != schedule::OrganizedItem::ActivityCodeValue) continue;
    const auto& heading = static_cast<const schedule::OrganizedActivityCodeValue&>(*item);
    if (heading.rolledUp) tops.push_back(static_cast<double>(heading.top));
  }
  return tops;
}

// The generator's rolled-up headings lie far apart in a large chart: the
// heading below the first rolled-up one of the second level is rolled up too,
// so that two stand one above the other.
void rollUpANeighbour(GroupedChartView& view) {
  const schedule::OrganizedActivityCodeValue* rolledUp = nullptr;
  for (const schedule::OrganizedItem* item : view.organization.getRows()) {
    if (item->kind() != schedule::OrganizedItem::ActivityCodeValue) continue;
    const auto& heading = static_cast<const schedule::OrganizedActivityCodeValue&>(*item);
    const bool secondLevel = heading.parent != nullptr && heading.parent->parent != nullptr;
    if (!secondLevel) continue;
    if (rolledUp && !heading.rolledUp && heading.parent == rolledUp->parent) {
      view.rollUp(heading);
      return;
    }
    if (heading.rolledUp && !rolledUp) rolledUp = &heading;
  }
}

// The top of the first two rolled-up headings that fit in one window of that
// height, less a margin; the chart's top when none do.
double topShowingTwoRolledUpHeadings(const std::vector<double>& tops, double height) {
  for (std::size_t i = 1; i < tops.size(); ++i) {
    if (tops[i] - tops[i - 1] < height - 200.0) return std::max(0.0, tops[i - 1] - 100.0);
  }
  return 0.0;
}

// Draws the timescale's tiers across the image from `x`, the chart's `left`
// at that x; answers their height.
double drawTiers(zorbel::image::Surface& image, ScheduleVisualizer& visualizer, const schedule::TimescaleTiers& tiers,
                 double x, double left) {
  const double width = pictureWidth - x;
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  std::vector<std::shared_ptr<TierActor>> actors;
  double tiersHeight = 0.0;
  for (const schedule::TimescaleTierSpec& tier : tiers.tiers) {
    auto actor = std::make_shared<TierActor>(stage, visualizer, tier);
    actor->updateMinHeight(image);
    const double height = std::round(std::trunc(actor->getMinHeight()));
    actor->setX(left);
    actor->setY(tiersHeight);
    actor->setWidth(width);
    actor->setHeight(height);
    tiersHeight += height;
    actors.push_back(actor);
  }
  stage->setSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(tiersHeight));
  stage->setOffsetX(left);
  zorbel::SubSurface strip(image.getSurface(), x, 0, width, tiersHeight, 96, 96);
  stage->paint(strip);
  return tiersHeight;
}

constexpr double gutterWidth = 40.0;

int writeNetworkPicture(const char* path) {
  NetworkChartView view(10'000);
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  const std::vector<schedule::Activity*> activities = view.network.getActivities();
  const double firstStart = visualizer.getDevUnitsForDate(activities.front()->getCurrentStart());
  const double left = std::max(0.0, std::floor(firstStart) - 500.0);

  zorbel::image::Surface image(pictureWidth, pictureHeight, CAIRO_FORMAT_ARGB32);
  const double tiersHeight =
      drawTiers(image, visualizer, view.project->getActiveLayout()->getTimescaleTiers(), gutterWidth, left);
  const double chartHeight = pictureHeight - tiersHeight;
  cairo_t* cr = image.getContext();

  RenderContext chart;
  chart.visibleX = chart.paintedX = left;
  chart.visibleY = chart.paintedY = 0.0;
  chart.visibleWidth = chart.paintedWidth = pictureWidth - gutterWidth;
  chart.visibleHeight = chart.paintedHeight = chartHeight;
  cairo_save(cr);
  cairo_rectangle(cr, gutterWidth, tiersHeight, pictureWidth - gutterWidth, chartHeight);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, gutterWidth - chart.paintedX, tiersHeight - chart.paintedY);
  chart.cairo = cr;
  MouseRegionList regions;
  renderBackground(visualizer, chart, regions, schedule::Layout::Network);
  drawNetworkCodeHeadings(visualizer, chart, regions, view.bars);
  drawNetworkLooseTexts(visualizer, chart, regions);
  drawNetworkLooseImages(visualizer, chart, regions);
  const int drawn = visualizer.renderOperations(cr);
  cairo_restore(cr);

  // The gutter beside the whole height, its first line level with the chart's.
  RenderContext gutter;
  gutter.visibleY = gutter.paintedY = chart.paintedY;
  gutter.visibleWidth = gutter.paintedWidth = gutterWidth;
  gutter.visibleHeight = gutter.paintedHeight = pictureHeight;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, gutterWidth, pictureHeight);
  cairo_clip(cr);
  cairo_translate(cr, 0, -gutter.paintedY);
  gutter.cairo = cr;
  drawNetworkLineNumbers(visualizer, gutter, tiersHeight, false);
  const int gutterDrawn = visualizer.renderOperations(cr);
  cairo_restore(cr);

  if (cairo_surface_write_to_png(image.getSurface(), path) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "could not write %s\n", path);
    return 1;
  }
  std::printf("%s: network from x %.0f under tiers %.0f high; %d operations, %d in the gutter, %zu regions\n", path,
              left, tiersHeight, drawn, gutterDrawn, regions.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <picture.png> [<network.png>]\n", argv[0]);
    return 2;
  }
  GroupedChartView view(100'000);
  rollUpANeighbour(view);
  showChartBackground(view);
  const schedule::Instant dataDate = view.project->getActiveStorepoint()->dataDate;
  const base::ClockOverride clock([dataDate] { return dataDate + boost::posix_time::hours(48); });
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);

  zorbel::image::Surface image(pictureWidth, pictureHeight, CAIRO_FORMAT_ARGB32);
  const double left = std::max(0.0, std::floor(visualizer.getDevUnitsForDate(dataDate)) - 900.0);

  // The tiers first: their measured heights decide where the chart begins.
  const double tiersHeight =
      drawTiers(image, visualizer, view.project->getActiveLayout()->getTimescaleTiers(), 0.0, left);

  const double chartHeight = pictureHeight - tiersHeight;
  const std::vector<double> rolledUp = rolledUpHeadingTops(view.organization);
  RenderContext context = makeAreaRenderContext(nullptr, left, topShowingTwoRolledUpHeadings(rolledUp, chartHeight),
                                                pictureWidth, chartHeight);
  BalloonNote note("Open start", "This activity has no predecessor: its start waits for nothing.",
                   BalloonNote::Recheck | BalloonNote::Skip);
  note.setShown(true);
  note.setOrigin({static_cast<int>(left) + 1300, static_cast<int>(context.paintedY) + 400});
  view.notes.push_back(&note);

  cairo_t* cr = image.getContext();
  cairo_save(cr);
  cairo_rectangle(cr, 0, tiersHeight, pictureWidth, chartHeight);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, -context.paintedX, tiersHeight - context.paintedY);
  context.cairo = cr;
  MouseRegionList regions;
  renderBackground(visualizer, context, regions, schedule::Layout::BarChart);
  const int drawn = visualizer.renderOperations(cr);
  cairo_restore(cr);

  if (cairo_surface_write_to_png(image.getSurface(), argv[1]) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: chart from x %.0f, y %.0f under tiers %.0f high; %d operations\n", argv[1], context.paintedX,
              context.paintedY, tiersHeight, drawn);
  std::printf("%zu rolled-up headings, %zu rows\n", rolledUp.size(),
              static_cast<std::size_t>(view.organization.getRowCount()));
  for (const double top : rolledUp) {
    const bool shown = top >= context.paintedY && top < context.paintedY + chartHeight;
    std::printf("rolled-up heading at chart y %.0f%s\n", top, shown ? ", in the picture" : "");
  }
  return argc == 3 ? writeNetworkPicture(argv[2]) : 0;
}
