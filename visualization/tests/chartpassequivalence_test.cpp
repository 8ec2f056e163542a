// The rows and relationships passes search the organization instead of walking
// it; on a generated schedule of 10,000 activities, grouped and partly rolled
// up, they must queue and register exactly what the plain walks of every row
// and every line do, wherever the chart is scrolled and whatever rubber band a
// box selection drags.
#include "activity.h"
#include "activitymanager.h"
#include "barrelationship.h"
#include "calendar.h"
#include "groupedchartview.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"
#include "organizedpasses.h"
#include "queueddescription.h"
#include "renderoperation.h"
#include "rolledupheading.h"
#include "schedulevisualizer.h"
#include "shapeoperations.h"
#include "storepoint.h"
#include "surface.h"
#include "testcanvas.h"
#include "visualizerview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace visualization {
namespace {

// The rows pass as a walk of every row from the top, until a row starts below
// both the painted area and the band.
void walkEveryRow(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                  const schedule::ActivityCodeBarOrganization& organization, const std::optional<RubberBand>& band) {
  const double paintedBottom = context.paintedY + context.paintedHeight;
  for (const schedule::OrganizedItem* item : organization.getRows()) {
    double top = 0;
    double bottom = 0;
    if (item->kind() == schedule::OrganizedItem::BarActivity) {
      const auto& row = static_cast<const schedule::OrganizedBarActivity&>(*item);
      top = std::trunc(row.top);
      bottom = top + std::trunc(row.height);
    } else if (item->kind() == schedule::OrganizedItem::ActivityCodeValue) {
      const auto& heading = static_cast<const schedule::OrganizedActivityCodeValue&>(*item);
      top = heading.top;
      bottom = top + std::trunc(heading.groupHeight);
    } else {
      continue;
    }
    if (top > paintedBottom && (!band || top > band->y + band->height)) break;
    if (bottom >= context.paintedY || (band && bottom >= band->y))
      drawOrganizedItem(visualizer, context, regions, *item, organization, true, band);
  }
}

// The relationships pass as a walk of every line.
void walkEveryLine(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                   const schedule::ActivityCodeBarOrganization& organization, schedule::Layout& layout,
                   RelationshipLineMerger* merger) {
  const double paintedBottom = context.paintedY + context.paintedHeight;
  for (const schedule::OrganizedBarRelationship* line : organization.getRelationships()) {
    if (!line->driving && !layout.getShowNonDrivingRelationships()) continue;
    if (line->retainedLogic && !(line->driving && layout.getShowRetainedLogicRelationships())) continue;
    const VerticalReach reach = relationshipReach(*line);
    if (reach.top > paintedBottom || reach.bottom < context.paintedY) continue;
    drawBarRelationship(visualizer, context, *line, layout.getKeyComparison(),
                        static_cast<std::size_t>(layout.getKeyComparisonNumber()), layout.getComparisonCount(), regions,
                        merger);
  }
  if (merger) merger->queueAll(visualizer, context.cairo);
}

// The flush as the visualizer makes it (by layer, then queue order), but with
// every line stroked by cairo itself, dash by dash, whole.
void flushStrokingEveryLine(const ScheduleVisualizer& visualizer, cairo_t* cr) {
  struct Queued {
    int layer;
    std::size_t sequence;
    const RenderOperation* operation;
  };
  std::vector<Queued> queued;
  visualizer.getPools().forEach([&queued](const RenderOperation& operation) {
    queued.push_back(Queued{operation.getLayer(), queued.size(), &operation});
  });
  std::sort(queued.begin(), queued.end(), [](const Queued& a, const Queued& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.sequence < b.sequence;
  });
  for (const Queued& entry : queued) {
    const auto* line = dynamic_cast<const RO_Line*>(entry.operation);
    if (line == nullptr) {
      cairo_save(cr);
      entry.operation->render(cr);
      cairo_restore(cr);
      continue;
    }
    const auto drawn = [offset = oddWidthOffset(static_cast<long>(std::trunc(line->getStyle().width + 0.5)))](
                           double v) { return std::trunc(v + 0.5) - offset; };
    cairo_save(cr);
    applyLineStyle(cr, line->getStyle());
    cairo_move_to(cr, drawn(line->getFrom().x), drawn(line->getFrom().y));
    cairo_line_to(cr, drawn(line->getTo().x), drawn(line->getTo().y));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

class ChartPassEquivalence : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { chart = new GroupedChartView(10'000); }
  static void TearDownTestSuite() {
    delete chart;
    chart = nullptr;
  }

  struct Paint {
    std::vector<std::string> operations;
    std::vector<std::string> regions;
  };

  Paint paint(const RenderContext& context, const std::optional<RubberBand>& band, bool indexed) {
    ScheduleVisualizer visualizer(chart);
    visualizer.attachView(chart);
    MouseRegionList regions;
    if (indexed) {
      drawOrganizedItems(visualizer, context, regions, 0, true, band);
      drawRelationships(visualizer, context, regions, 0);
    } else {
      walkEveryRow(visualizer, context, regions, chart->organization, band);
      RelationshipLineMerger merger;
      walkEveryLine(visualizer, context, regions, chart->organization, *chart->project->getActiveLayout(), &merger);
    }
    return Paint{testing::describeQueue(visualizer), testing::describeRegions(regions)};
  }

  // The total floats of the chart's activities, lowest first.
  static std::vector<std::int64_t> sortedTotalFloats() {
    std::vector<schedule::Activity*> activities;
    chart->project->getActiveStorepoint()->activityManager->getActivities(activities);
    std::vector<std::int64_t> floats;
    floats.reserve(activities.size());
    for (const schedule::Activity* activity : activities) floats.push_back(activity->getTotalFloat().count);
    std::sort(floats.begin(), floats.end());
    return floats;
  }

  // The plain walk of every line must queue and register what a searched
  // paint of the relationships did.
  static void expectWalkedAsSearched(const RenderContext& context, const std::vector<std::string>& searched,
                                     const std::vector<std::string>& searchedRegions) {
    ScheduleVisualizer walker(chart);
    walker.attachView(chart);
    MouseRegionList walked;
    RelationshipLineMerger merger;
    walkEveryLine(walker, context, walked, chart->organization, *chart->project->getActiveLayout(), &merger);
    EXPECT_EQ(searched, testing::describeQueue(walker));
    EXPECT_EQ(searchedRegions, testing::describeRegions(walked));
  }

  static GroupedChartView* chart;
};

GroupedChartView* ChartPassEquivalence::chart = nullptr;

TEST_F(ChartPassEquivalence, SearchedPassesQueueAndRegisterWhatPlainWalksDo) {
  ASSERT_GE(chart->rolledUp, 10u);
  const double height = chart->organization.getTotalHeight(*chart->project);
  ASSERT_GT(height, 10'000.0);
  ASSERT_GT(chart->organization.getRelationships().size(), 5'000u);

  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  ScheduleVisualizer axis(chart);
  axis.attachView(chart);
  const double dataDateX = axis.getDevUnitsForDate(chart->project->getActiveStorepoint()->dataDate);
  const double tops[] = {-50, 0, 18.5, height / 3, height / 2 + 7.25, height - 1080, height + 100};
  const double lefts[] = {0, dataDateX - 900};
  const std::optional<RubberBand> bands[] = {
      std::nullopt,
      RubberBand{300, 200, 400, 300},
      RubberBand{100, 2000, 600, 3000},
      RubberBand{100, -4000, 600, 1500},
  };
  bool rolledUpSummaryDrawn = false;
  std::size_t paints = 0;
  for (const double top : tops) {
    for (const double left : lefts) {
      for (const std::optional<RubberBand>& band : bands) {
        const RenderContext context = makeAreaRenderContext(surface.getContext(), left, top, 1920, 1080);
        std::optional<RubberBand> shifted = band;
        if (shifted) shifted->y += top;
        SCOPED_TRACE(::testing::Message()
                     << "top " << top << " left " << left << " band " << (shifted ? shifted->y : -1.0));
        const Paint searched = paint(context, shifted, true);
        const Paint walked = paint(context, shifted, false);
        ASSERT_EQ(searched.operations, walked.operations);
        ASSERT_EQ(searched.regions, walked.regions);
        if (top >= 0 && top < height) {
          EXPECT_FALSE(searched.operations.empty());
        }
        for (const std::string& operation : searched.operations)
          rolledUpSummaryDrawn = rolledUpSummaryDrawn || operation.rfind("bar @150", 0) == 0;
        ++paints;
      }
    }
  }
  EXPECT_TRUE(rolledUpSummaryDrawn) << "some place shows a rolled-up heading";
  EXPECT_EQ(paints, 56u);
}

// The merged lines, dotted and driving, must cover exactly the pixels the lines
// cover one by one, in their order: driving lines differ in colour, so where
// two cross the later one shows. The lines one by one are stroked by cairo
// itself, so the dotted lines' tile fill is held to its stroke too.
TEST_F(ChartPassEquivalence, MergedLinesLookAsTheLinesDrawnOneByOne) {
  const double height = chart->organization.getTotalHeight(*chart->project);
  ScheduleVisualizer axis(chart);
  axis.attachView(chart);
  const double dataDateX = std::floor(axis.getDevUnitsForDate(chart->project->getActiveStorepoint()->dataDate));
  const auto drivingLines = [](const ScheduleVisualizer& visualizer) {
    std::vector<const RO_Line*> lines;
    for (const RO_Line& line : visualizer.getPools().pool<RO_Line>())
      if (line.getLayer() == 341) lines.push_back(&line);
    return lines;
  };
  // Half the activities critical, so that driving lines between two of them
  // take the critical colour among the ordinary grey ones.
  schedule::Layout& layout = *chart->project->getActiveLayout();
  const std::vector<std::int64_t> floats = sortedTotalFloats();
  const std::int32_t threshold = layout.getCriticalThreshold();
  const bool criticalRelationships = layout.getCriticalRelationships();
  layout.setCriticalThreshold(static_cast<std::int32_t>(floats[floats.size() / 2]));
  layout.setCriticalRelationships(true);
  std::size_t merged = 0;
  std::size_t mergedDriving = 0;
  bool drivingColoursVary = false;
  for (const double top : {-50.0, 0.0, std::floor(height / 3), std::floor(height / 2) + 7}) {
    SCOPED_TRACE(top);
    zorbel::image::Surface mergedImage(960, 540, CAIRO_FORMAT_ARGB32);
    zorbel::image::Surface oneByOne(960, 540, CAIRO_FORMAT_ARGB32);
    RenderContext context;
    context.visibleX = context.paintedX = dataDateX - 480;
    context.visibleY = context.paintedY = top;
    context.visibleWidth = context.paintedWidth = 960;
    context.visibleHeight = context.paintedHeight = 540;
    std::size_t lines[2] = {0, 0};
    std::size_t driving[2] = {0, 0};
    for (const bool merging : {true, false}) {
      zorbel::image::Surface& surface = merging ? mergedImage : oneByOne;
      testing::paintWhite(surface);
      cairo_t* cr = surface.getContext();
      cairo_translate(cr, -context.paintedX, -context.paintedY);
      context.cairo = cr;
      ScheduleVisualizer visualizer(chart);
      visualizer.attachView(chart);
      MouseRegionList regions;
      if (merging)
        drawRelationships(visualizer, context, regions, 0);
      else
        walkEveryLine(visualizer, context, regions, chart->organization, *chart->project->getActiveLayout(), nullptr);
      lines[merging ? 0 : 1] = visualizer.getPools().pool<RO_Line>().size();
      const std::vector<const RO_Line*> drivingQueued = drivingLines(visualizer);
      driving[merging ? 0 : 1] = drivingQueued.size();
      if (!merging) {
        for (const RO_Line* line : drivingQueued)
          drivingColoursVary = drivingColoursVary || line->getStyle().color != drivingQueued[0]->getStyle().color;
      }
      if (merging)
        visualizer.renderOperations(cr);
      else
        flushStrokingEveryLine(visualizer, cr);
    }
    EXPECT_GT(lines[1], 0u);
    merged += lines[1] - lines[0];
    mergedDriving += driving[1] - driving[0];
    bool same = true;
    for (unsigned y = 0; y < 540 && same; ++y) {
      for (unsigned x = 0; x < 960 && same; ++x) same = mergedImage.pixel(x, y) == oneByOne.pixel(x, y);
    }
    EXPECT_TRUE(same);
  }
  EXPECT_GT(merged, mergedDriving) << "some dotted lines were merged";
  EXPECT_GT(mergedDriving, 0u) << "some driving lines were merged";
  EXPECT_TRUE(drivingColoursVary) << "driving lines of several colours, whose order shows";
  layout.setCriticalThreshold(threshold);
  layout.setCriticalRelationships(criticalRelationships);
}

// The relationships pass skips the lines beside the window by the ends it kept
// since the organize. An end drag moves its activity on every mouse move
// without organizing: while one runs, a line whose end was moved into the
// window is drawn as the plain walk draws it.
TEST_F(ChartPassEquivalence, LinesFollowAnEndDragsDatesWithoutOrganizing) {
  const double height = chart->organization.getTotalHeight(*chart->project);
  ScheduleVisualizer visualizer(chart);
  visualizer.attachView(chart);
  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  const RenderContext context = makeAreaRenderContext(surface.getContext(), 0, std::floor(height / 2), 1920, 1080);
  const schedule::Layout& layout = *chart->project->getActiveLayout();
  // A shown line from a predecessor's finish, whose predecessor row lies in
  // the window, but which starts and ends right of it.
  const schedule::OrganizedBarRelationship* moved = nullptr;
  for (const schedule::OrganizedBarRelationship* line : chart->organization.getRelationships()) {
    const VerticalReach reach = relationshipReach(*line);
    const RelationshipEnds ends = relationshipEnds(*line);
    if (reach.top <= context.paintedY + context.paintedHeight && reach.bottom >= context.paintedY && ends.known &&
        line->predecessorTop >= context.paintedY &&
        line->predecessorTop + line->predecessorHeight <= context.paintedY + context.paintedHeight &&
        !line->fromStart && !line->driving && isRelationshipShown(layout, *line) &&
        visualizer.getDevUnitsForDate(ends.from) > context.paintedWidth + 100 &&
        visualizer.getDevUnitsForDate(ends.to) > context.paintedWidth + 100) {
      moved = line;
      break;
    }
  }
  ASSERT_NE(moved, nullptr);
  const auto countRegionsOf = [moved](const MouseRegionList& regions) {
    return std::count_if(regions.getRegions().begin(), regions.getRegions().end(), [moved](const auto& region) {
      const auto* line = dynamic_cast<const MR_Relationship*>(region.get());
      return line && line->getPredecessor() == moved->relationship.getPredecessor() &&
             line->getSuccessor() == moved->relationship.getSuccessor();
    });
  };
  MouseRegionList regions;
  drawRelationships(visualizer, context, regions, 0);
  visualizer.renderOperations(surface.getContext());
  EXPECT_EQ(countRegionsOf(regions), 0);

  // The drag's preview moves the predecessor into the window.
  auto* predecessor = const_cast<schedule::Activity*>(moved->relationship.getPredecessor());
  const schedule::Period before = predecessor->getCurrentPeriod();
  const schedule::Instant start = visualizer.getDateForDevUnits(300);
  predecessor->setCurrentPeriod(schedule::Period(start, visualizer.getDateForDevUnits(500)));
  chart->gesture.type = GestureRecord::ActivityDragRight;
  regions.clear();
  drawRelationships(visualizer, context, regions, 0);
  const std::vector<std::string> searched = testing::describeQueue(visualizer);
  const std::vector<std::string> searchedRegions = testing::describeRegions(regions);
  visualizer.renderOperations(surface.getContext());
  EXPECT_EQ(countRegionsOf(regions), 1);
  expectWalkedAsSearched(context, searched, searchedRegions);

  chart->gesture = GestureRecord{};
  predecessor->setCurrentPeriod(before);
}

// The line index keeps whether both activities of a line are critical, which
// gives a driving line the critical colour. The layout's threshold and method
// change without organizing: one visualizer painting on across such changes
// must colour the lines as the plain walk does.
TEST_F(ChartPassEquivalence, LinesFollowTheLayoutsCriticalityWithoutOrganizing) {
  const double height = chart->organization.getTotalHeight(*chart->project);
  schedule::Layout& layout = *chart->project->getActiveLayout();
  const std::vector<std::int64_t> floats = sortedTotalFloats();
  const std::int32_t threshold = layout.getCriticalThreshold();
  const std::int32_t method = layout.getCriticalityMethod();
  const bool criticalRelationships = layout.getCriticalRelationships();
  layout.setCriticalRelationships(true);
  const auto median = static_cast<std::int32_t>(floats[floats.size() / 2]);
  const auto lowest = static_cast<std::int32_t>(floats.front()) - 1;
  struct Step {
    std::int32_t method;
    std::int32_t threshold;
    // Whether some driving line in the window takes the critical colour;
    // unchecked for path float, which the walk decides alone.
    std::optional<bool> someCritical;
  };
  // None critical, half, none again, half again, then by path float.
  const Step steps[] = {
      {schedule::Layout::TotalFloatCriticality, lowest, false},
      {schedule::Layout::TotalFloatCriticality, median, true},
      {schedule::Layout::TotalFloatCriticality, lowest, false},
      {schedule::Layout::TotalFloatCriticality, median, true},
      {schedule::Layout::PathFloatCriticality, median, std::nullopt},
  };
  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  ScheduleVisualizer visualizer(chart);
  visualizer.attachView(chart);
  const double dataDateX = visualizer.getDevUnitsForDate(chart->project->getActiveStorepoint()->dataDate);
  const RenderContext context =
      makeAreaRenderContext(surface.getContext(), dataDateX - 960, std::floor(height / 3), 1920, 1080);
  const auto criticalLines = [&layout](const ScheduleVisualizer& painted) {
    std::size_t count = 0;
    for (const RO_Line& line : painted.getPools().pool<RO_Line>())
      count += line.getLayer() == 341 && line.getStyle().color == layout.getCriticalColor() ? 1 : 0;
    return count;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "threshold " << step.threshold);
    layout.setCriticalityMethod(step.method);
    layout.setCriticalThreshold(step.threshold);
    MouseRegionList regions;
    drawRelationships(visualizer, context, regions, 0);
    const std::vector<std::string> searched = testing::describeQueue(visualizer);
    if (step.someCritical) {
      EXPECT_EQ(criticalLines(visualizer) > 0, *step.someCritical);
    }
    visualizer.renderOperations(surface.getContext());

    ScheduleVisualizer walker(chart);
    walker.attachView(chart);
    MouseRegionList walked;
    RelationshipLineMerger merger;
    walkEveryLine(walker, context, walked, chart->organization, layout, &merger);
    EXPECT_EQ(searched, testing::describeQueue(walker));
    walker.renderOperations(surface.getContext());
  }
  layout.setCriticalityMethod(method);
  layout.setCriticalThreshold(threshold);
  layout.setCriticalRelationships(criticalRelationships);
}

// The line index keeps where a driving line into work in progress ends: at
// the remaining work's start, which the successor's progress and calendar
// place. After either changes and the caches are cleared, as the view clears
// them on such updates, the line must end where the plain walk ends it.
TEST_F(ChartPassEquivalence, LinesIntoWorkInProgressFollowProgressAndCalendarChanges) {
  schedule::ActivityManager& manager = *chart->project->getActiveStorepoint()->activityManager;
  const schedule::Layout& layout = *chart->project->getActiveLayout();
  const auto remainingWorkStart = [&manager](const schedule::Activity& successor) {
    return manager.getCalendar(&successor)
        ->addWorkingTime(successor.getCurrentFinish(), schedule::negated(successor.getRemainingDuration()));
  };
  // A shown driving line into an activity in progress with a few days of
  // work left, which every day's being work would move.
  auto sevenDays = std::make_shared<schedule::Calendar>("Seven days");
  const schedule::OrganizedBarRelationship* line = nullptr;
  for (const schedule::OrganizedBarRelationship* candidate : chart->organization.getRelationships()) {
    const schedule::Activity& successor = *candidate->relationship.getSuccessor();
    if (!candidate->toStart || !candidate->driving || candidate->ignoredByRetainedLogic ||
        !isRelationshipShown(layout, *candidate) || !successor.isStarted() || successor.isFinished() ||
        successor.getRemainingDuration().count < 4)
      continue;
    const schedule::Instant start = remainingWorkStart(successor);
    if (start == successor.getCurrentStart() ||
        sevenDays->addWorkingTime(successor.getCurrentFinish(), schedule::negated(successor.getRemainingDuration())) ==
            start)
      continue;
    line = candidate;
    break;
  }
  ASSERT_NE(line, nullptr);
  auto* successor = const_cast<schedule::Activity*>(line->relationship.getSuccessor());

  ScheduleVisualizer visualizer(chart);
  visualizer.attachView(chart);
  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  const double x = std::floor(visualizer.getDevUnitsForDate(remainingWorkStart(*successor)));
  const RenderContext context =
      makeAreaRenderContext(surface.getContext(), x - 900, std::floor(line->successorTop) - 500, 1920, 1080);
  // Paints with the one visualizer, whose caches last, and with the plain
  // walk; answers where the line ends.
  const auto paintedEnd = [&]() -> std::optional<double> {
    MouseRegionList regions;
    drawRelationships(visualizer, context, regions, 0);
    expectWalkedAsSearched(context, testing::describeQueue(visualizer), testing::describeRegions(regions));
    visualizer.renderOperations(surface.getContext());
    for (const auto& region : regions.getRegions()) {
      const auto* drawn = dynamic_cast<const MR_Relationship*>(region.get());
      if (drawn && drawn->getPredecessor() == line->relationship.getPredecessor() &&
          drawn->getSuccessor() == successor && !drawn->getSegments().empty())
        return drawn->getSegments().back().getSecond().x;
    }
    return std::nullopt;
  };
  // Each step moves the line's end.
  std::optional<double> lastEnd;
  const auto expectEndAtRemainingWork = [&](const char* step) {
    SCOPED_TRACE(step);
    const std::optional<double> end = paintedEnd();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, visualizer.getDevUnitsForDate(remainingWorkStart(*successor)));
    EXPECT_NE(*end, visualizer.getDevUnitsForDate(successor->getCurrentStart()));
    EXPECT_NE(end, lastEnd);
    lastEnd = end;
  };
  expectEndAtRemainingWork("as scheduled");

  ASSERT_TRUE(manager.addCalendar(sevenDays));
  ASSERT_TRUE(manager.assignCalendar(successor, sevenDays));
  visualizer.clearCaches();
  expectEndAtRemainingWork("every day working");

  const schedule::BaseSpan remaining = successor->getRemainingDuration();
  ASSERT_TRUE(successor->setRemainingDuration(schedule::BaseSpan(remaining.count - 2, remaining.unit)));
  visualizer.clearCaches();
  expectEndAtRemainingWork("two days less work left");

  EXPECT_TRUE(manager.unassignCalendar(successor));
  EXPECT_TRUE(manager.removeCalendar(sevenDays));
  successor->restoreRemainingDuration(remaining);
  visualizer.clearCaches();
  expectEndAtRemainingWork("as scheduled again");
}

// A paint clears its region list and fills it again, making the relationship
// regions from those the last paint left. After a paint with many lines, a
// paint with fewer and a scroll must answer the mouse as a list made afresh:
// the same regions in the same order, and the same region under every point.
TEST_F(ChartPassEquivalence, RegionsKeptFromEarlierPaintsAnswerTheMouseAsNewOnes) {
  const double height = chart->organization.getTotalHeight(*chart->project);
  zorbel::image::Surface surface(64, 64, CAIRO_FORMAT_ARGB32);
  ScheduleVisualizer axis(chart);
  axis.attachView(chart);
  const double dataDateX = axis.getDevUnitsForDate(chart->project->getActiveStorepoint()->dataDate);
  const auto paintInto = [](const RenderContext& context, MouseRegionList& regions) {
    ScheduleVisualizer visualizer(chart);
    visualizer.attachView(chart);
    regions.clear();
    drawOrganizedItems(visualizer, context, regions, 0, true, std::nullopt);
    drawRelationships(visualizer, context, regions, 0);
    regions.sort();
  };
  // The place of a region in its list; -1 for none.
  const auto placeOf = [](const MouseRegionList& regions, const MouseRegion* region) {
    const auto& all = regions.getRegions();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == region) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  struct Place {
    double left;
    double top;
  };
  // Many lines, then fewer near the bottom, then scrolled across and up.
  const Place places[] = {{dataDateX - 900, std::floor(height / 2)},
                          {dataDateX - 900, height - 300},
                          {0, std::floor(height / 3) + 5.5},
                          {dataDateX - 400, 0}};
  MouseRegionList kept;
  std::size_t lastCount = 0;
  bool fewerThanBefore = false;
  for (const Place& place : places) {
    SCOPED_TRACE(::testing::Message() << "left " << place.left << " top " << place.top);
    const RenderContext context = makeAreaRenderContext(surface.getContext(), place.left, place.top, 1920, 1080);
    paintInto(context, kept);
    MouseRegionList fresh;
    paintInto(context, fresh);
    ASSERT_EQ(testing::describeRegions(kept), testing::describeRegions(fresh));
    fewerThanBefore = fewerThanBefore || (lastCount > 0 && kept.size() < lastCount);
    lastCount = kept.size();
    std::size_t relationshipsHit = 0;
    for (double y = place.top; y < place.top + 1080; y += 9) {
      for (double x = place.left; x < place.left + 1920; x += 10) {
        ASSERT_EQ(placeOf(kept, kept.findFirstAt(x, y)), placeOf(fresh, fresh.findFirstAt(x, y)))
            << "at " << x << ", " << y;
        const std::vector<MouseRegion*> keptLines = kept.findAllAt(x, y, MR_RELATIONSHIP);
        const std::vector<MouseRegion*> freshLines = fresh.findAllAt(x, y, MR_RELATIONSHIP);
        ASSERT_EQ(keptLines.size(), freshLines.size()) << "at " << x << ", " << y;
        for (std::size_t i = 0; i < keptLines.size(); ++i)
          ASSERT_EQ(placeOf(kept, keptLines[i]), placeOf(fresh, freshLines[i]));
        relationshipsHit += keptLines.size();
      }
    }
    EXPECT_GT(relationshipsHit, 0u) << "some points lie on lines";
  }
  EXPECT_TRUE(fewerThanBefore) << "a paint reused fewer regions than the one before";
}

}  // namespace
}  // namespace visualization
