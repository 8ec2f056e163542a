#pragma once
// Three activity rows of a bar chart built in memory, the way the organization
// hands them to the row drawing.
//
// Project start Monday 2024-01-01 in days, every day working; scale 6 and buffer
// 7, so X(date) = 6 × (days from 2024-01-01 + 7). One comparison (the active
// storepoint), rows of 18. "Bar Activity": body 10 high in grey 0.5 without end
// markers or texts; "Completed Activity": body 4 high. Shared non-work
// shading, no critical colouring. Rows: A100 from 01-01 to 01-04, A110 from
// 01-04 to 01-06, A120 from 01-08 to 01-11, none started, painted over
// (0, 0, 400, 54).

#include "activity.h"
#include "activitymanager.h"
#include "barchartactivityrow.h"
#include "calendar.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "organization/organizedactivity.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "visualizertestview.h"

#include <memory>
#include <string>
#include <vector>

namespace visualization::testing {

class BarChartFixture {
 public:
  BarChartFixture() {
    schedule::ActivityManager* manager = view.schedule();
    manager->setDefaultCalendar(manager->getCalendarByName("7 Day"));
    schedule::Layout* layout = view.layout();
    layout->setCustomRowSize(rowHeight);
    schedule::BarDrawingInfo::BarInfo body;
    body.setType(schedule::BarDrawingInfo::BarInfo::Rectangle);
    body.setHeight(10);
    body.setBody(schedule::FillStyle(schedule::rgb_t(0.5, 0.5, 0.5, 1.0), schedule::FillStyle::Solid));
    style()->setBarInfo(body);
    style()->setLeftEndpoint(schedule::EndpointInfo());
    style()->setRightEndpoint(schedule::EndpointInfo());
    style()->clearTexts();
    body.setHeight(4);
    completedStyle()->setBarInfo(body);
    schedule::Sightlines sightlines = layout->getSightlines();
    sightlines.nonWorkVisibility = schedule::Sightlines::Shared;
    layout->setSightlines(sightlines);
    layout->setCriticalTasks(false);
    layout->setCriticalEndpoints(false);
    layout->setCriticalMilestones(false);
    visualizer.attachView(&view);

    a100 = addRow("A100", VisualizerTestView::at(2024, 1, 1), VisualizerTestView::at(2024, 1, 4));
    a110 = addRow("A110", VisualizerTestView::at(2024, 1, 4), VisualizerTestView::at(2024, 1, 6));
    a120 = addRow("A120", VisualizerTestView::at(2024, 1, 8), VisualizerTestView::at(2024, 1, 11));
    context.cairo = nullptr;
    context.visibleWidth = context.paintedWidth = 400.0;
    context.visibleHeight = context.paintedHeight = 54.0;
  }

  std::shared_ptr<schedule::BarDrawingInfo> style() { return view.layout()->getBar("Bar Activity"); }
  std::shared_ptr<schedule::BarDrawingInfo> completedStyle() { return view.layout()->getBar("Completed Activity"); }
  const schedule::Uuid& currentStorepoint() { return view.project.getActiveStorepoint()->uuid; }

  // A not-started Task of whole days in the active storepoint, with its row
  // below the others.
  schedule::Activity* addRow(const std::string& id, const schedule::Instant& start, const schedule::Instant& finish) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    const schedule::BaseSpan duration(schedule::unitsBetween(start, finish, schedule::BaseUnit::Days),
                                      schedule::BaseUnit::Days);
    activity.setOriginalDuration(duration);
    activity.setDurationAtCompletion(duration);
    activity.setCurrentStart(start);
    activity.setCurrentFinish(finish);
    schedule::Activity* added = view.schedule()->addActivity(activity);
    schedule::OrganizedBarActivity row;
    row.addStorepoint(added, true, currentStorepoint());
    row.addDrawingInfo(style(), currentStorepoint());
    row.top = static_cast<double>(rowHeight) * static_cast<double>(rows.size());
    row.height = rowHeight;
    rows.push_back(row);
    return added;
  }

  // Every row, in order; true when every row answered true.
  bool drawRows(bool highlightSelection = true) {
    bool all = true;
    for (const schedule::OrganizedBarActivity& row : rows)
      all = drawBarActivity(visualizer, context, regions, row, highlightSelection) && all;
    return all;
  }

  template <class Operation>
  const std::vector<Operation>& queued() const {
    return visualizer.getPools().pool<Operation>();
  }

  static constexpr int rowHeight = 18;

  VisualizerTestView view;
  ScheduleVisualizer visualizer{nullptr};
  MouseRegionList regions;
  RenderContext context;
  std::vector<schedule::OrganizedBarActivity> rows;
  schedule::Activity* a100 = nullptr;
  schedule::Activity* a110 = nullptr;
  schedule::Activity* a120 = nullptr;
};

}  // namespace visualization::testing
