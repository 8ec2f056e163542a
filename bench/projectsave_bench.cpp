// The document's save of a generated, compared project (generateComparedProject:
// two storepoints, grouped by two codes): the backup copy of the file it
// replaces, the write through a temporary file flushed to disk and renamed
// over it, and the backup's removal, as the document runs them. The backup
// alone (copy and removal) and the printing of the file into memory alone are
// measured apart, to give their shares; the rest is the write and its flush.
#include "generatedschedule.h"
#include "ground/projectserializer.h"
#include "native/projectwriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own beside the system's temporary files, removed at the end.
class ScratchFile {
 public:
  explicit ScratchFile(std::int64_t activities)
      : folder_(fs::temp_directory_path() / ("orvanto-save-bench-" + std::to_string(activities))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path path() const { return folder_ / "plan.ovx"; }

 private:
  fs::path folder_;
};

void BM_SaveWithBackup(benchmark::State& state) {
  const auto project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  const ScratchFile scratch(state.range(0));
  if (!orvanto::saveProjectOver(*project, scratch.path(), false)) state.SkipWithError("the first save failed");
  for (auto _ : state) {
    const orvanto::BackupResult backup = orvanto::makeBackup(scratch.path());
    if (!orvanto::saveProjectOver(*project, scratch.path(), false) || !orvanto::removeBackup(backup)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(scratch.path())) / 1e6;
}

// The save's first step alone: the whole file made in memory.
void BM_PrintOnly(benchmark::State& state) {
  const auto project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    auto bytes = prj_convert::printProjectFile(*project, false, {"Orvanto Project Manager", {}});
    benchmark::DoNotOptimize(bytes);
  }
}

void BM_BackupOnly(benchmark::State& state) {
  const auto project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  const ScratchFile scratch(state.range(0));
  if (!orvanto::saveProjectOver(*project, scratch.path(), false)) state.SkipWithError("the first save failed");
  for (auto _ : state) {
    if (!orvanto::removeBackup(orvanto::makeBackup(scratch.path()))) {
      state.SkipWithError("the backup failed");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_SaveWithBackup)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgName("activities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->ArgName("activities")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupOnly)->Arg(1'000)->Arg(10'000)->Arg(100'000)->ArgName("activities")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
