// Organizing the bar chart of a generated schedule grouped by two shown
// activity codes of 50 values each (assignGroupingCodes), with a baseline of
// the same activities compared and matched by ID: what every reorganizing
// update of the bar chart costs.
#include "activitymanager.h"
#include "generatedschedule.h"
#include "layout/font.h"
#include "layout/layout.h"
#include "organization/activitycodebarorganization.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace schedule;

namespace {

size_g<double> measure(const std::string&, const font_t&) { return {20.0, 12.6}; }

void BM_OrganizeBarChart(benchmark::State& state) {
  const std::unique_ptr<ProjectManager> project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  ActivityCodeBarOrganization bars;
  for (auto _ : state) {
    bars.organize(*project, measure);
    benchmark::DoNotOptimize(bars.getRowCount());
  }
  state.counters["rows"] = bars.getRowCount();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_OrganizeBarChart)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
