// The progress sink of the import commands: the throttle, the status bar's
// mirror (counted, not painted) and the Cancel question, over the reports a
// row-by-row XER import makes (four per activity: staging, activities,
// relationships and the other tables), at 10k, 100k and 400k reports. Then
// the generated 100,000-activity XER file (ORVANTO_BENCH_SIZES gives other
// sizes) imported through the command (the file opened, the sink, the
// outcome) beside the bare import with an observer that takes every report
// and does nothing, as xerimport_bench has it, in the same program so that
// both meet the same machine.
#include "app/importprogress.h"
#include "app/xerimportcommand.h"
#include "benchsizes.h"
#include "generatedxer.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "xer/xerimport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

// Counts what the status bar would repaint; nobody clicks Cancel.
class CountingPanel final : public orvanto::ImportProgressPanel {
 public:
  void setText(const std::string&) override { ++repaints; }
  void setThousandths(std::int32_t) override { ++repaints; }
  bool isCancelRequested() override {
    ++questions;
    return false;
  }
  std::int64_t repaints = 0;
  std::int64_t questions = 0;
};

// The reports of an import of `reports / 4` activities, as the XER import
// makes them: staging the file's lines for the first half, then each
// activity and each relationship, every report followed by the stop question.
void reportLikeAnXerImport(const base::Progress& progress, std::int64_t reports) {
  const std::string reading = "Reading file";
  const std::string activities = "Creating activities (project 1)";
  const std::string relationships = "Creating relationships (project 1)";
  const std::int64_t half = reports / 2;
  const std::int64_t quarter = reports / 4;
  for (std::int64_t k = 0; k < half; ++k) {
    progress.reportFraction(reading, 0.5 * static_cast<double>(k) / static_cast<double>(half));
    progress.stopIfRequested();
  }
  for (std::int64_t k = 0; k < quarter; ++k) {
    progress.reportFraction(activities, 0.5 + 0.25 * static_cast<double>(k) / static_cast<double>(quarter));
    progress.stopIfRequested();
  }
  for (std::int64_t k = 0; k < reports - half - quarter; ++k) {
    progress.reportFraction(relationships, 0.75 + 0.25 * static_cast<double>(k) / static_cast<double>(quarter));
    progress.stopIfRequested();
  }
}

void BM_ImportProgressSink(benchmark::State& state) {
  const std::int64_t reports = state.range(0);
  std::int64_t repaints = 0;
  std::int64_t windowShows = 0;
  for (auto _ : state) {
    CountingPanel panel;
    const orvanto::ImportProgressSink sink(panel, [&](const base::ProgressReport&) { ++windowShows; });
    reportLikeAnXerImport(sink, reports);
    repaints = panel.repaints;
    benchmark::DoNotOptimize(panel.questions);
  }
  state.SetItemsProcessed(state.iterations() * reports);
  state.counters["repaintsPerImport"] = static_cast<double>(repaints);
  state.counters["windowShowsPerImport"] = static_cast<double>(windowShows) / static_cast<double>(state.iterations());
}

const prj_convert::XerProjectChooser kDefaults = [](const prj_convert::XerProjectList&) {
  return prj_convert::XerImportChoice(prj_convert::XerImportOptions{});
};

// The generated file of `activities` activities, among the temporary files
// under a name no other run takes.
std::filesystem::path writeGeneratedFile(std::int64_t activities) {
  const auto file =
      std::filesystem::temp_directory_path() / ("orvanto-importprogress-bench-" + std::to_string(::getpid()) + ".xer");
  std::ofstream(file, std::ios::binary) << generatedXer(static_cast<int>(activities));
  return file;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Milliseconds of this thread's CPU time: other programs on the machine do
// not count, and the import runs on the calling thread.
double threadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The bare import, as xerimport_bench runs it: from memory, an observer that
// does nothing.
void importBare(const std::string& file) {
  std::istringstream input(file);
  auto project = prj_convert::importXer(input, kDefaults, prj_convert::XerProgress([](double, const std::string&) {}));
  if (!project) throw std::runtime_error("no project");
}

// The command's work: the file opened and read, the sink, the outcome.
std::int64_t importThroughTheCommand(const std::filesystem::path& file) {
  CountingPanel panel;
  const orvanto::ImportProgressSink sink(panel, [](const base::ProgressReport&) {});
  const orvanto::XerImportOutcome outcome = orvanto::importXerFile(file, kDefaults, sink);
  if (!std::holds_alternative<std::unique_ptr<schedule::ProjectManager>>(outcome))
    throw std::runtime_error("no project");
  return panel.repaints;
}

// Bare and command imports in turn, five of each, the order swapped every
// round so that neither always meets a warmer machine; the counters compare
// the fastest of each, in thread CPU time and in real time.
void BM_XerImportThroughTheCommandAgainstTheBareImport(benchmark::State& state) {
  const std::filesystem::path path = writeGeneratedFile(state.range(0));
  const std::string file = fileText(path);
  constexpr int kRounds = 5;
  for (auto _ : state) {
    std::vector<double> bareCpu, commandCpu, bareWall, commandWall;
    std::int64_t repaints = 0;
    for (int round = 0; round < kRounds; ++round) {
      for (int turn = 0; turn < 2; ++turn) {
        const bool bare = (round + turn) % 2 == 0;
        const double cpuStart = threadCpuMilliseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        if (bare) {
          importBare(file);
        } else {
          repaints = importThroughTheCommand(path);
        }
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        (bare ? bareCpu : commandCpu).push_back(threadCpuMilliseconds() - cpuStart);
        (bare ? bareWall : commandWall).push_back(wall);
      }
    }
    const auto fastest = [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); };
    state.counters["bareCpuMs"] = fastest(bareCpu);
    state.counters["commandCpuMs"] = fastest(commandCpu);
    state.counters["cpuRatio"] = fastest(commandCpu) / fastest(bareCpu);
    state.counters["bareWallMs"] = fastest(bareWall);
    state.counters["commandWallMs"] = fastest(commandWall);
    state.counters["wallRatio"] = fastest(commandWall) / fastest(bareWall);
    state.counters["repaintsPerImport"] = static_cast<double>(repaints);
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_ImportProgressSink)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XerImportThroughTheCommandAgainstTheBareImport)
    ->Apply(scheduleSizes<100'000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
