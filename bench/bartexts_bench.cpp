// The bar texts of one screen: 60 rows of a 1920 × 1080 chart, each comparing
// two storepoints, with four text slots (ID, description, start, total float),
// queued through the eight entry points and flushed onto the image. Each
// iteration scrolls to another part of the schedule, so texts not met before
// are measured too. The cost must follow the visible rows: the same at 1k and
// 100k activities.
#include "bartexts.h"
#include "chartbench.h"
#include "generatedschedule.h"
#include "organization/organizedactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "surface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace visualization;

namespace {

constexpr int kVisibleRows = 60;
constexpr double kRowHeight = 18.0;

// The manager pointers and UUIDs are taken before std::move leaves `baseline` and `current` null.
// Moving a unique_ptr does not move the object it owns, so these pointers, and those in
// activitiesInOrder, hold for as long as `project` keeps the storepoints.
class GeneratedView : public BenchChartView {
 public:
  explicit GeneratedView(std::int32_t activities) : BenchChartView(std::make_unique<schedule::ProjectManager>()) {
    auto baseline = generateScheduledStorepoint(activities, "Baseline");
    auto current = generateScheduledStorepoint(activities, "Current");
    baselineManager = baseline->activityManager.get();
    currentManager = current->activityManager.get();
    baselineUuid = baseline->uuid;
    currentUuid = current->uuid;
    project->addStorepoint(std::move(baseline));
    project->addStorepoint(std::move(current));
    project->addDefaultLayout();
    schedule::Layout* layout = project->getActiveLayout();
    layout->setActiveStorepoint(currentUuid, "Current");
    layout->addComparison("Baseline", baselineUuid);
    // The current storepoint alone decides the rows and their order; organizeRows looks up the
    // baseline's side of each.
    currentManager->getActivities(activitiesInOrder);
  }

  schedule::ActivityManager* currentManager = nullptr;
  schedule::ActivityManager* baselineManager = nullptr;
  schedule::Uuid currentUuid{};
  schedule::Uuid baselineUuid{};
  std::vector<schedule::Activity*> activitiesInOrder;
};

// One style object is shared by every row and both storepoints. The top centre, middle left,
// bottom centre and bottom right slots stay as the constructor makes them, yet their entry points
// are called as well, so the timing includes slots given no text here.
std::shared_ptr<schedule::BarDrawingInfo> fourTextStyle() {
  auto style = std::make_shared<schedule::BarDrawingInfo>("Bar Activity", "");
  const auto slot = [](int type) {
    schedule::TextInfo text;
    text.setType(type);
    return text;
  };
  style->setTopLeftText(slot(schedule::TextInfo::Id));
  style->setText(schedule::BarDrawingInfo::TextSlot::MiddleRight, slot(schedule::TextInfo::Description));
  style->setText(schedule::BarDrawingInfo::TextSlot::BottomLeft, slot(schedule::TextInfo::EarlyStart));
  style->setText(schedule::BarDrawingInfo::TextSlot::TopRight, slot(schedule::TextInfo::TotalFloat));
  return style;
}

// The rows of the whole schedule, as the organization would hold them.
std::vector<schedule::OrganizedBarActivity> organizeRows(const GeneratedView& view) {
  const auto style = fourTextStyle();
  std::vector<schedule::OrganizedBarActivity> rows(view.activitiesInOrder.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    schedule::Activity* activity = view.activitiesInOrder[i];
    rows[i].addStorepoint(activity, true, view.currentUuid);
    // Matched by ID, so the two storepoints need not list their activities in the same order.
    rows[i].addStorepoint(view.baselineManager->findActivityById(activity->getId()), false, view.baselineUuid);
    rows[i].addDrawingInfo(style, view.currentUuid);
    rows[i].addDrawingInfo(style, view.baselineUuid);
    // Tops follow from the index: row 10 starts at 18 × 2 × 10 = 360 and is 36 high, so rows
    // adjoin without gaps.
    rows[i].top = kRowHeight * 2.0 * static_cast<double>(i);
    rows[i].height = kRowHeight * 2.0;
  }
  return rows;
}

void BM_BarTextsOfOneScreen(benchmark::State& state) {
  GeneratedView view(static_cast<std::int32_t>(state.range(0)));
  const std::vector<schedule::OrganizedBarActivity> rows = organizeRows(view);
  ScheduleVisualizer visualizer(&view);
  zorbel::image::Surface surface(1920, 1080, CAIRO_FORMAT_RGB24);
  cairo_t* cr = surface.getContext();
  // The number of start rows. With 1,000 rows it is 940, so the last start is 939 and the last row
  // drawn is 998. There must be more than 60 rows: exactly 60 would make the modulo below divide
  // by zero, and fewer would wrap the unsigned subtraction.
  const std::size_t positions = rows.size() - kVisibleRows;
  std::size_t scroll = 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    // 7919 is prime and shares no factor with 940, so every start row comes up before one repeats:
    // 399, 798, 257 and so on.
    scroll = (scroll + 7919) % positions;
    // The surface is reused, so without this reset each iteration's translation would add to the
    // one before.
    cairo_identity_matrix(cr);
    cairo_translate(cr, 0.0, -rows[scroll].top);
    const RenderContext context = makeRenderContext(cr, 1920, 1080, 96, 96);
    for (std::size_t i = scroll; i < scroll + kVisibleRows; ++i) {
      const schedule::OrganizedBarActivity& row = rows[i];
      drawTopLeftText(visualizer, context, view, row);
      drawTopCenterText(visualizer, context, view, row);
      drawTopRightText(visualizer, context, view, row);
      drawMiddleLeftText(visualizer, context, view, row);
      drawMiddleRightText(visualizer, context, view, row);
      drawBottomLeftText(visualizer, context, view, row);
      drawBottomCenterText(visualizer, context, view, row);
      drawBottomRightText(visualizer, context, view, row);
    }
    // Summed over all iterations; kAvgIterations divides the sum, so the counter reads operations
    // per screen.
    drawn += visualizer.renderOperations(cr);
  }
  state.counters["operations"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BarTextsOfOneScreen)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
