// One paint of the bar chart's activity rows: drawBarActivity for the 60 rows a
// 1920 x 1080 screen shows, then the flush onto an image of that size. The
// schedule is generated (5-day default calendar with holidays), compared with
// a baseline and organized; the bar style shows four texts. Scrolled to several
// places of the chart in turn, the cost should follow the visible rows only,
// the same for 1k and 100k activities.
#include "activitymanager.h"
#include "barchartactivityrow.h"
#include "chartbench.h"
#include "columns/identitycolumns.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace visualization;
using schedule::OrganizedBarActivity;

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr std::size_t visibleRows = 60;
constexpr std::size_t scrollPositions = 8;

schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.6}; }

class ComparedView : public BenchChartView {
 public:
  ComparedView(std::int32_t size, bool perActivityShading)
      : BenchChartView(std::make_unique<schedule::ProjectManager>()) {
    auto current = generateScheduledStorepoint(size, "Current");
    auto baseline = generateScheduledStorepoint(size, "Baseline");
    const schedule::Uuid currentUuid = current->uuid;
    const schedule::Uuid baselineUuid = baseline->uuid;
    project->addStorepoint(std::move(baseline));
    project->addStorepoint(std::move(current));
    auto layout = std::make_unique<schedule::Layout>("Compared", schedule::newUuid());
    const schedule::Uuid layoutUuid = layout->getUuid();
    layout->setActiveStorepoint(currentUuid, "Current");
    layout->addComparison("Baseline", baselineUuid);
    layout->setMatchBy(std::make_shared<schedule::IdColumn>());
    project->addLayout(std::move(layout));
    project->setActiveLayout(layoutUuid);

    schedule::Layout* active = project->getActiveLayout();
    const auto style = active->getBar("Bar Activity");
    const int fields[] = {schedule::TextInfo::Id, schedule::TextInfo::Description, schedule::TextInfo::EarlyStart,
                          schedule::TextInfo::EarlyFinish};
    const schedule::BarDrawingInfo::TextSlot slots[] = {
        schedule::BarDrawingInfo::TextSlot::TopLeft, schedule::BarDrawingInfo::TextSlot::MiddleRight,
        schedule::BarDrawingInfo::TextSlot::BottomLeft, schedule::BarDrawingInfo::TextSlot::BottomRight};
    for (int i = 0; i < 4; ++i) {
      schedule::TextInfo text = style->getText(slots[i]);
      text.setType(fields[i]);
      style->setText(slots[i], text);
    }
    active->syncComparisonBars();
    schedule::Sightlines sightlines = active->getSightlines();
    sightlines.nonWorkVisibility =
        perActivityShading ? schedule::Sightlines::PerActivity : schedule::Sightlines::Shared;
    active->setSightlines(sightlines);

    organization.organize(*project, measure);
    shownOrganization = &organization;
    for (schedule::OrganizedItem* item : organization.getRows())
      if (item->kind() == schedule::OrganizedItem::BarActivity)
        rows.push_back(static_cast<OrganizedBarActivity*>(item));
  }

  schedule::ActivityCodeBarOrganization organization;
  std::vector<const OrganizedBarActivity*> rows;
};

// With queueOnly the flush runs outside the timing: what the row drawing itself
// costs, apart from cairo's rasterization.
void paintRows(benchmark::State& state, bool perActivityShading, bool queueOnly = false) {
  ComparedView view(static_cast<std::int32_t>(state.range(0)), perActivityShading);
  ScheduleVisualizer visualizer(&view);
  visualizer.attachView(&view);
  zorbel::image::Surface surface(screenWidth, screenHeight, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  MouseRegionList regions;

  // Evenly spread first rows, the last one at the end of the chart; the view
  // scrolled so that the first row's bar starts 200 units in.
  const std::size_t last = view.rows.size() - std::min(view.rows.size(), visibleRows);
  std::vector<RenderContext> contexts;
  for (std::size_t p = 0; p < scrollPositions; ++p) {
    const std::size_t first = last * p / (scrollPositions - 1);
    const double startX = visualizer.getDevUnitsForDate(view.rows[first]->getActivity()->getCurrentStart());
    contexts.push_back(
        makeAreaRenderContext(cr, std::max(0.0, startX - 200.0), view.rows[first]->top, screenWidth, screenHeight));
  }
  view.selected = view.rows[last / 2]->getActivity();

  std::size_t paint = 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    const std::size_t p = paint++ % scrollPositions;
    const RenderContext& context = contexts[p];
    const std::size_t first = last * p / (scrollPositions - 1);
    const std::size_t end = std::min(view.rows.size(), first + visibleRows);
    drawn += paintPass(
                 visualizer, cr, context, regions,
                 [&] {
                   for (std::size_t row = first; row < end; ++row)
                     drawBarActivity(visualizer, context, regions, *view.rows[row], true);
                 },
                 queueOnly ? &state : nullptr)
                 .operations;
  }
  state.counters["operations/paint"] = static_cast<double>(drawn) / static_cast<double>(paint);
  state.counters["rows"] = static_cast<double>(view.rows.size());
}

void BM_PaintBarChartRows(benchmark::State& state) { paintRows(state, false); }
void BM_PaintBarChartRowsWithActivityShading(benchmark::State& state) { paintRows(state, true); }
void BM_QueueBarChartRowsWithActivityShading(benchmark::State& state) { paintRows(state, true, true); }

}  // namespace

BENCHMARK(BM_PaintBarChartRows)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBarChartRowsWithActivityShading)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_QueueBarChartRowsWithActivityShading)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
