// The relationships section alone, on generated schedules of 1.5
// relationships per activity: writing and printing it, and parsing and reading
// it into a schedule that already holds the same activities (as the
// activities section leaves it). Also the developer's DOT dump of the network.
#include "activitymanager.h"
#include "benchsizes.h"
#include "generatedschedule.h"
#include "native/formatversion.h"
#include "native/relationshipsxml.h"
#include "networkdump.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <memory>
#include <sstream>
#include <string>

using namespace schedule;

namespace {

// Adds up successor lists only: counting predecessors as well would take each link twice, once
// from either end.
std::size_t relationshipCount(const ActivityManager& manager) {
  std::size_t count = 0;
  for (auto a = manager.activitiesBegin(); a != manager.activitiesEnd(); ++a) count += (*a)->getSuccessors().size();
  return count;
}

// Builds a document with one root element around the section, the root that BM_LoadRelationships
// passes back to the reader.
std::string printedSection(const ActivityManager& manager) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* storepoint = document.NewElement("storepoint");
  document.InsertEndChild(storepoint);
  prj_convert::serializeRelationships(storepoint, manager);
  // The second argument asks for compact output, without line breaks and indentation.
  tinyxml2::XMLPrinter printer(nullptr, true);
  document.Print(&printer);
  // CStrSize() counts the terminating null, which must not become part of the text.
  return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

std::unique_ptr<ActivityManager> sameActivities(const ActivityManager& source) {
  auto manager = std::make_unique<ActivityManager>(source.getBaseUnit());
  for (auto a = source.activitiesBegin(); a != source.activitiesEnd(); ++a) manager->addActivity(Activity(**a));
  return manager;
}

// A pass covers building the document, printing it and copying the text out; section_MB is in
// units of 1,000,000 bytes.
void BM_SaveRelationships(benchmark::State& state) {
  const GeneratedSchedule generated = generateSchedule(static_cast<std::int32_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = printedSection(*generated.manager).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["relationships"] = static_cast<double>(relationshipCount(*generated.manager));
  state.counters["section_MB"] = static_cast<double>(bytes) / 1e6;
}

// The text is printed once, before the loop. Each pass needs a fresh target, or relationships
// would be read into a schedule that already has them.
void BM_LoadRelationships(benchmark::State& state) {
  const GeneratedSchedule generated = generateSchedule(static_cast<std::int32_t>(state.range(0)));
  const std::string text = printedSection(*generated.manager);
  std::size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = sameActivities(*generated.manager);
    state.ResumeTiming();
    // Declared inside the loop after the target, so it is destroyed at the end of the pass with
    // the clock running: freeing the parsed document counts as load time.
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    prj_convert::deserializeRelationships(document.RootElement(), *target, prj_convert::kCurrentFormatVersion);
    loaded = relationshipCount(*target);
    state.PauseTiming();
    // Freed by hand while the clock is stopped; left to the end of the scope, destroying all the
    // activities would be timed.
    target.reset();
    state.ResumeTiming();
  }
  state.counters["relationships"] = static_cast<double>(loaded);
}

void BM_DumpNetwork(benchmark::State& state) {
  const GeneratedSchedule generated = generateSchedule(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    // A new stream for each pass keeps the dumps from piling up in one buffer; its end position,
    // the length written, serves as the result to keep.
    std::ostringstream out;
    prj_convert::writeActivityNetworkDot(*generated.manager, out);
    benchmark::DoNotOptimize(out.tellp());
  }
}

}  // namespace

BENCHMARK(BM_SaveRelationships)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRelationships)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpNetwork)->ArgName("activities")->Apply(scheduleSizes<10'000, 100'000>)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
