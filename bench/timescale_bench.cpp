// The timescale's paint: the default three tiers (years, months, days) across
// a 1920 pixel wide window, each tier planned and drawn by its actor on an
// image surface, as the timescale window paints them. The scale (device units
// per day) sets how many day cells are visible: 2 crowds the days into weeks
// (960 cells), 6 is the chart's default (320), 20 labels every day (96).
#include "benchchartview.h"
#include "layout/layout.h"
#include "memorystage.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "surface.h"
#include "tieractor.h"

#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>
#include <vector>

namespace {

constexpr int windowWidth = 1920;
constexpr double tierHeight = 16.0;

// An empty project starting on 2025-03-08.
std::unique_ptr<schedule::ProjectManager> timescaleProject() {
  auto project = std::make_unique<schedule::ProjectManager>();
  project->createStorepoint("Current", true);
  project->addDefaultLayout();
  project->getActiveActivityManager()->setProjectStart(schedule::Instant(boost::gregorian::date(2025, 3, 8)));
  return project;
}

void BM_ThreeTiersAcross1920(benchmark::State& state) {
  BenchChartView view(timescaleProject());
  visualization::ScheduleVisualizer visualizer(nullptr);
  visualizer.attachView(&view);
  visualizer.setDevUnitsPerBaseUnit(static_cast<double>(state.range(0)));
  const schedule::TimescaleTiers& tiers = view.project->getActiveLayout()->getTimescaleTiers();
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  std::vector<std::shared_ptr<visualization::TierActor>> actors;
  for (std::size_t k = 0; k < tiers.tiers.size(); ++k) {
    auto actor = std::make_shared<visualization::TierActor>(stage, visualizer, tiers.tiers[k]);
    // Scrolled a year into the chart, as a planner looks at it.
    actor->setX(365.0 * state.range(0));
    actor->setY(tierHeight * static_cast<double>(k));
    actor->setWidth(windowWidth);
    actor->setHeight(tierHeight);
    actors.push_back(actor);
  }
  stage->setOffsetX(365.0 * state.range(0));
  zorbel::image::Surface image(windowWidth, static_cast<unsigned>(3 * tierHeight));
  std::size_t separators = 0;
  std::size_t labels = 0;
  for (const auto& actor : actors) {
    const visualization::TierPlan plan = actor->plan(image);
    separators += plan.separators.size();
    labels += plan.labels.size();
  }
  for (auto _ : state) {
    stage->paint(image);
    cairo_surface_flush(image.getSurface());
  }
  state.counters["separators"] = static_cast<double>(separators);
  state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_ThreeTiersAcross1920)->Arg(2)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
