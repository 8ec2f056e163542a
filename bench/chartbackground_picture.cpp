// Run: bash scripts/chart-picture.sh <picture.png>
//
// Writes a 1920 x 1080 PNG of the generated 100,000-activity chart as the
// chart window paints it (renderBackground, the benchmark's scene): the rows,
// relationship lines, two rolled-up headings, weekend shading, sightlines,
// date lines and a balloon note, under the timescale's three tiers drawn by
// their actors on the same image, for a person to judge what the tests only
// measure: that the tiers' cells stand over the bars' days.

#include "balloonnote.h"
#include "chartbackground.h"
#include "clock.h"
#include "groupedchartview.h"
#include "memorystage.h"
#include "mouseregionlist.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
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
  const schedule::TimescaleTiers& tiers = view.project->getActiveLayout()->getTimescaleTiers();
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  std::vector<std::shared_ptr<TierActor>> actors;
  double tiersHeight = 0.0;
  for (const schedule::TimescaleTierSpec& tier : tiers.tiers) {
    auto actor = std::make_shared<TierActor>(stage, visualizer, tier);
    actor->updateMinHeight(image);
    const double height = std::round(std::trunc(actor->getMinHeight()));
    actor->setX(left);
    actor->setY(tiersHeight);
    actor->setWidth(pictureWidth);
    actor->setHeight(height);
    tiersHeight += height;
    actors.push_back(actor);
  }
  stage->setSize(pictureWidth, static_cast<std::int32_t>(tiersHeight));
  stage->setOffsetX(left);
  zorbel::SubSurface strip(image.getSurface(), 0, 0, pictureWidth, tiersHeight, 96, 96);
  stage->paint(strip);

  const double chartHeight = pictureHeight - tiersHeight;
  RenderContext context;
  context.visibleX = context.paintedX = left;
  const std::vector<double> rolledUp = rolledUpHeadingTops(view.organization);
  context.visibleY = context.paintedY = topShowingTwoRolledUpHeadings(rolledUp, chartHeight);
  context.visibleWidth = context.paintedWidth = pictureWidth;
  context.visibleHeight = context.paintedHeight = chartHeight;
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
  return 0;
}
