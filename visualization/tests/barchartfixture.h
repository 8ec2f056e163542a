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
//
// The variants below change it the way the chart's features do; showEveryLook
// combines them into the scene that barchartrow_picture draws for a person to
// look at:
//
//   BarChartFixture fixture;
//   compareWithBaseline(fixture, 36);  // rows of 36, two bands each
//   fixture.drawRows();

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

// ---- Variants of the fixture ----

// A second storepoint holding a copy of every row's activity, one day earlier
// and 6 high, compared with the active one listed second; rows of `rowHeight`.
inline void compareWithBaseline(BarChartFixture& fixture, int rowHeight) {
  schedule::Storepoint* baseline = fixture.view.project.createStorepoint("Baseline", true);
  schedule::Layout* layout = fixture.view.layout();
  std::vector<schedule::StorepointComparison> comparisons{{baseline->uuid, schedule::rgb_t(1, 0, 0, 1), "Baseline"},
                                                          layout->getComparisons().front()};
  layout->setComparisons(comparisons);
  auto baselineStyle = std::make_shared<schedule::BarDrawingInfo>(*fixture.style());
  baselineStyle->setBarInfo([&] {
    schedule::BarDrawingInfo::BarInfo bar = baselineStyle->getBarInfo();
    bar.setHeight(6);
    return bar;
  }());
  for (std::size_t i = 0; i < fixture.rows.size(); ++i) {
    schedule::OrganizedBarActivity& row = fixture.rows[i];
    schedule::Activity copy(*row.getActivity());
    copy.setCurrentStart(copy.getCurrentStart() - schedule::BaseSpan(1, schedule::BaseUnit::Days));
    schedule::Activity* compared = baseline->activityManager->addActivity(copy);
    row.addStorepoint(compared, false, baseline->uuid);
    row.addDrawingInfo(baselineStyle, baseline->uuid);
    row.top = static_cast<double>(rowHeight) * static_cast<double>(i);
    row.height = rowHeight;
  }
}

// Started at its current start, with whole days done and to go.
inline void makeStarted(schedule::Activity& activity, int actualDays, int remainingDays) {
  activity.setActualStart(activity.getCurrentStart());
  activity.setActualDuration(schedule::BaseSpan(actualDays, schedule::BaseUnit::Days));
  activity.setRemainingDuration(schedule::BaseSpan(remainingDays, schedule::BaseUnit::Days));
}

// Texts in four slots: the top-left and middle-left ones before the bars,
// the middle-right and bottom-right ones after.
inline void showFourTexts(BarChartFixture& fixture) {
  const int fields[] = {schedule::TextInfo::Id, schedule::TextInfo::Description, schedule::TextInfo::EarlyStart,
                        schedule::TextInfo::EarlyFinish};
  const schedule::BarDrawingInfo::TextSlot slots[] = {
      schedule::BarDrawingInfo::TextSlot::TopLeft, schedule::BarDrawingInfo::TextSlot::MiddleRight,
      schedule::BarDrawingInfo::TextSlot::BottomLeft, schedule::BarDrawingInfo::TextSlot::BottomRight};
  for (int i = 0; i < 4; ++i) {
    schedule::TextInfo text = fixture.style()->getText(slots[i]);
    text.setType(fields[i]);
    fixture.style()->setText(slots[i], text);
  }
}

// Every look at once: two comparisons in rows of 36, the four texts with A100
// described as "Survey", A110 one day done and one to go, A120 selected.
inline void showEveryLook(BarChartFixture& fixture) {
  compareWithBaseline(fixture, 36);
  showFourTexts(fixture);
  fixture.a100->setDescription("Survey");
  makeStarted(*fixture.a110, 1, 1);
  fixture.view.selection.insert(fixture.a120);
  fixture.context.paintedHeight = fixture.context.visibleHeight = 3 * 36.0;
}

}  // namespace visualization::testing
