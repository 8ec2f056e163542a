// Saving and loading the native project file: a generated schedule with two
// activity codes of 50 values, 1,000 resources assigned to every tenth
// activity and the default calendars; with a baseline copy as second
// storepoint when the third argument says so, at 10,000 and 100,000
// activities (ORVANTO_BENCH_SIZES gives others). Each run prints the whole
// file into memory and parses it back, plain and compressed, or opens it from
// a file on disk. The file holds every section the native file knows: as more
// of them are written, the figures grow with them. Beside the times: the page
// faults an iteration takes (each first touch of fresh memory) and the
// process's peak memory.
#include "activitymanager.h"
#include "benchmarkmemory.h"
#include "benchsizes.h"
#include "files.h"
#include "generatedschedule.h"
#include "native/projectfile.h"
#include "native/projectwriter.h"
#include "projectmanager.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "storepoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

const prj_convert::ProgramIdentity kProgram{"Orvanto Project Manager", "4.6.0.0"};

void addResources(ActivityManager& manager) {
  std::vector<Activity*> all;
  manager.getActivities(all);
  ResourceLibrary& library = manager.getResourceLibrary();
  std::vector<std::shared_ptr<Resource>> resources;
  for (int r = 0; r < 1000; ++r) {
    auto resource = std::make_shared<Resource>("Crew " + std::to_string(r), Resource::Labor, "hours", BaseUnit::Hours,
                                               4.0, 8.0, currency_t(), currency_t());
    library.addResource(resource);
    resources.push_back(resource);
  }
  for (std::size_t n = 0; n < all.size(); n += 10) {
    library.addAssignment(ResourceAssignment(all[n], resources[(n / 10) % resources.size()], ResourceAssignment::Base,
                                             2.0, ResourceAssignment::Prorated));
  }
}

std::unique_ptr<ProjectManager> generatedProject(std::int32_t size, bool withBaseline) {
  auto project = prj_convert::makeEmptyProject();
  auto current = generateScheduledStorepoint(size, "Current");
  assignGroupingCodes(*current->activityManager, 2, 50);
  addResources(*current->activityManager);
  project->addStorepoint(std::move(current));
  project->addDefaultLayout();
  if (withBaseline) project->copyActiveStorepoint("Baseline");
  return project;
}

// The faults each iteration took and the peak memory, beside the times.
class MemoryCounters {
 public:
  void start() { before_ = platform::minorPageFaults(); }
  void stop() { faults_ += platform::minorPageFaults() - before_; }
  void report(benchmark::State& state) const {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["faults"] = static_cast<double>(faults_) / iterations;
    state.counters["peak_MB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;
  }

 private:
  std::int64_t before_ = 0;
  std::int64_t faults_ = 0;
};

void BM_SaveProject(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), state.range(2) != 0);
  const bool compress = state.range(1) != 0;
  std::size_t bytes = 0;
  MemoryCounters memory;
  for (auto _ : state) {
    memory.start();
    const auto file = prj_convert::printProjectFile(*project, compress, kProgram);
    bytes = file ? file->size() : 0;
    benchmark::DoNotOptimize(bytes);
    memory.stop();
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  memory.report(state);
}

void BM_LoadProject(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), state.range(2) != 0);
  const bool compress = state.range(1) != 0;
  const std::string file = prj_convert::printProjectFile(*project, compress, kProgram).value_or("");
  MemoryCounters memory;
  for (auto _ : state) {
    memory.start();
    auto loaded = prj_convert::parseProjectFile(base::silentProgress(), file);
    benchmark::DoNotOptimize(loaded.get());
    memory.stop();
    // Closing the project is not part of opening it.
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
  memory.report(state);
}

// Opening the file from disk as the program does: reading it whole, then
// parsing it.
void BM_OpenProjectFile(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), state.range(2) != 0);
  const bool compress = state.range(1) != 0;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("projectfile_bench_" + std::to_string(state.range(0)) + ".ovx");
  std::size_t bytes = 0;
  {
    const std::string file = prj_convert::printProjectFile(*project, compress, kProgram).value_or("");
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    bytes = file.size();
  }
  MemoryCounters memory;
  for (auto _ : state) {
    memory.start();
    auto loaded = prj_convert::loadProjectFromPath(path, base::silentProgress());
    benchmark::DoNotOptimize(loaded.get());
    memory.stop();
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  memory.report(state);
}

}  // namespace

// Each size plain and compressed, without and with the baseline.
void everyFileKind(benchmark::internal::Benchmark* benchmark) {
  applyScheduleSizes(benchmark, {10'000, 100'000}, {{0, 1}, {0, 1}});
}

BENCHMARK(BM_SaveProject)
    ->Apply(everyFileKind)
    ->ArgNames({"activities", "compressed", "baseline"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)
    ->Apply(everyFileKind)
    ->ArgNames({"activities", "compressed", "baseline"})
    ->Unit(benchmark::kMillisecond);

// Saving to a file on disk as the program does, every byte flushed: printed
// whole and then written (streamed 0), or written in pieces as it is printed
// (streamed 1).
void BM_SaveProjectFile(benchmark::State& state) {
  const auto project = generatedProject(static_cast<std::int32_t>(state.range(0)), true);
  const bool streamed = state.range(1) != 0;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("projectfile_bench_saved_" + std::to_string(state.range(0)) + ".ovx");
  MemoryCounters memory;
  for (auto _ : state) {
    memory.start();
    std::error_code error;
    std::filesystem::remove(path);
    const platform::FileDescriptor file = platform::createNewFile(path, error);
    const auto put = [&file](std::string_view bytes) { return !platform::writeAll(file.get(), bytes).error; };
    bool written = false;
    if (streamed) {
      written = prj_convert::printProjectFile(*project, false, kProgram, put);
    } else {
      const auto bytes = prj_convert::printProjectFile(*project, false, kProgram);
      written = bytes && put(*bytes);
    }
    written = written && !platform::flushToDisk(file.get());
    if (!written) state.SkipWithError("the file was not written");
    memory.stop();
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  std::filesystem::remove(path);
  memory.report(state);
}

BENCHMARK(BM_SaveProjectFile)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
      applyScheduleSizes(benchmark, {10'000, 100'000}, {{0, 1}});
    })
    ->ArgNames({"activities", "streamed"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProjectFile)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
      applyScheduleSizes(benchmark, {10'000, 100'000}, {{0}, {1}});
    })
    ->ArgNames({"activities", "compressed", "baseline"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
