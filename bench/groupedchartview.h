#pragma once
// The bar chart of a generated schedule compared with a baseline, grouped by
// two codes (the first of 3 values, so that each of its headings holds about a
// third of the activities) with a tenth of the headings rolled up, the first
// of those third among them (organizeWithTenthRolledUp); relationships of
// every kind shown. Seen through the visualizer's view interface: what the
// chart passes' benchmark paints and their tests compare on.
//
//   GroupedChartView view(10'000);
//   showChartBackground(view);   // the date lines, shading and sightlines too
//   ScheduleVisualizer visualizer(&view);
//   visualizer.attachView(&view);

#include "benchchartview.h"
#include "generatedschedule.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "rendercontext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GroupedChartView : public BenchChartView {
 public:
  explicit GroupedChartView(std::int32_t activities) : BenchChartView(generateComparedProject(activities, 50, 3)) {
    schedule::Layout& layout = *project->getActiveLayout();
    layout.setShowRelationships(true);
    layout.setShowNonDrivingRelationships(true);
    layout.setShowRetainedLogicRelationships(true);
    rolledUp = organizeWithTenthRolledUp(*project, organization, measure);
    shownOrganization = &organization;
  }

  // Rolls up one more heading and organizes again.
  void rollUp(const schedule::OrganizedActivityCodeValue& heading) {
    project->getActiveLayout()->setRolledUp(heading.collectGroups());
    organization.organize(*project, measure);
    ++rolledUp;
  }

  schedule::ActivityCodeBarOrganization organization;
  std::size_t rolledUp = 0;

 private:
  // Heading texts of a fixed size: the organization only needs their height.
  static schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }
};

// Every activity of the shown storepoint on the default five-day calendar,
// weekends shaded across the chart, every date line and a proposed data date.
inline void showChartBackground(GroupedChartView& view) {
  schedule::Storepoint& storepoint = *view.project->getActiveStorepoint();
  schedule::ActivityManager& manager = *storepoint.activityManager;
  std::vector<schedule::Activity*> activities;
  manager.getActivities(activities);
  for (const schedule::Activity* activity : activities)
    if (!manager.usesDefaultCalendar(activity)) manager.unassignCalendar(activity);
  storepoint.proposedDataDate = storepoint.dataDate + schedule::BaseSpan(5, schedule::BaseUnit::Days);
  schedule::Layout& layout = *view.project->getActiveLayout();
  schedule::Sightlines sightlines = layout.getSightlines();
  sightlines.nonWorkVisibility = schedule::Sightlines::Shared;
  sightlines.todayShown = true;
  layout.setSightlines(sightlines);
}

// The eight places the chart benchmarks paint: top, two middles and bottom,
// at the chart's start and with the data date near the right edge. Whole
// units, as a window's contexts are.
inline std::vector<visualization::RenderContext> chartScrollPlaces(cairo_t* cr, double chartHeight, double dataDateX,
                                                                   int width, int height) {
  std::vector<visualization::RenderContext> contexts;
  for (const double left : {0.0, std::max(0.0, std::floor(dataDateX) - 900.0)}) {
    for (const double top :
         {0.0, std::floor(chartHeight / 4), std::floor(chartHeight / 2), std::max(0.0, chartHeight - height)}) {
      contexts.push_back(visualization::makeAreaRenderContext(cr, left, top, width, height));
    }
  }
  return contexts;
}
