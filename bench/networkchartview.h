#pragma once
// The network diagram of a generated schedule compared with a baseline, seen
// through the visualizer's view interface: every relationship kind shown,
// code headings (labels and outlines) over the two grouping codes of the
// chart's bar organization, one loose text and one loose image near the
// top. What the network paint's benchmark, its test and the picture tool
// paint.
//
//   NetworkChartView view(10'000);        // lines as the layout gives them: one per activity
//   NetworkChartView dense(10'000, 20);   // twenty activities to a line
//   ScheduleVisualizer visualizer(&view);
//   visualizer.attachView(&view);

#include "benchchartview.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "storepoint.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class NetworkChartView : public BenchChartView {
 public:
  // `activitiesPerLine` 0 leaves the lines to the layout, one per activity in
  // the layout's order; otherwise that many activities share each line, in
  // the generated order.
  explicit NetworkChartView(std::int32_t activities, int activitiesPerLine = 0)
      : BenchChartView(generateComparedProject(activities, 5, 3)) {
    schedule::Layout& layout = *project->getActiveLayout();
    layout.setShowRelationships(true);
    layout.setShowNonDrivingRelationships(true);
    layout.setShowRetainedLogicRelationships(true);
    layout.setCodeLabelsVisible(true);
    layout.setCodeOutlinesVisible(true);
    bars.organize(*project, measure);
    layout.setViewKind(schedule::Layout::Network);
    schedule::Storepoint& storepoint = *project->getActiveStorepoint();
    if (activitiesPerLine > 0) {
      std::vector<schedule::Activity*> all;
      storepoint.activityManager->getActivities(all);
      for (std::size_t n = 0; n < all.size(); ++n)
        layout.setNetworkLine(all[n]->getUuid(), static_cast<std::int32_t>(n / activitiesPerLine) + 1);
    }
    network.organize(*project, measure);
    shownOrganization = &network;

    const schedule::Instant start = storepoint.dataDate - schedule::BaseSpan(20, schedule::BaseUnit::Days);
    schedule::font_t font;
    font.face = "Georgia";
    font.points = 12;
    layout.addLooseText(schedule::LooseText(start, "Crane on site\nfrom week 3", 2, font));
    layout.addLooseImage(schedule::LooseImage("site.png", {}, start, 5));
    picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 64);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 0.35, 0.55, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.3);
    cairo_arc(cr, 70, 20, 12, 0, 6.3);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.6, 0.3);
    cairo_rectangle(cr, 0, 44, 96, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  ~NetworkChartView() override { cairo_surface_destroy(picture); }
  NetworkChartView(const NetworkChartView&) = delete;
  NetworkChartView& operator=(const NetworkChartView&) = delete;

  cairo_surface_t* getLooseImageSurface(const schedule::LooseImage&) override { return picture; }

  // The chart's height: every line, the unassigned ones included.
  double height() { return network.getTotalHeight(*project); }

  schedule::NetworkOrganization network;
  // The code headings' groups.
  schedule::ActivityCodeBarOrganization bars;

 private:
  static schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

  cairo_surface_t* picture = nullptr;
};
