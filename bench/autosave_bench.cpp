// Auto-save and the lock file of an open: the pass with one modified
// generated project (the native save of the copy is measured apart, to give
// the pass's own share), the pass over a folder of many copies of another
// project, which builds the copy index and runs the age purge, and the read
// of a lock file with its stale check, as every open of a locked file does.
#include "document/autosavepass.h"
#include "generatedschedule.h"
#include "ground/projectserializer.h"
#include "lockfile.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  explicit Folder(const std::string& name) : path_(fs::temp_directory_path() / ("orvanto-autosave-bench-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class NoProgress : public orvanto::AutoSaveProgress {
 public:
  void show(const std::string&, int) override {}
  void setValue(int) override {}
  void hide() override {}
};

orvanto::AutoSaveSettings settingsFor(const fs::path& folder) {
  orvanto::AutoSaveSettings settings;
  settings.folder = folder;
  settings.compress = false;
  return settings;
}

void emptyFolder(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
}

// One modified project: the copy written, nothing to prune.
void BM_PassWithOneModifiedProject(benchmark::State& state) {
  const auto project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  const Folder folder("pass-" + std::to_string(state.range(0)));
  NoProgress progress;
  for (auto _ : state) {
    orvanto::AutoSavePass(settingsFor(folder.path()), progress).run({{"/work/Plan.ovx", true, project.get()}});
    state.PauseTiming();
    emptyFolder(folder.path());
    state.ResumeTiming();
  }
}

// The same copy written by the native save alone.
void BM_NativeSaveOfTheCopy(benchmark::State& state) {
  const auto project = generateComparedProject(static_cast<std::int32_t>(state.range(0)));
  const Folder folder("save-" + std::to_string(state.range(0)));
  for (auto _ : state) {
    orvanto::serializeProjectToPath(*project, folder.path() / "Plan.autosave1.ovx", false);
    state.PauseTiming();
    emptyFolder(folder.path());
    state.ResumeTiming();
  }
}

// A folder of copies of another project; the open one is not modified.
void BM_PassOverAFolderOfCopies(benchmark::State& state) {
  const auto project = generateComparedProject(10);
  const Folder folder("copies-" + std::to_string(state.range(0)));
  for (std::int64_t number = 1; number <= state.range(0); ++number) {
    std::ofstream(folder.path() / ("Other.autosave" + std::to_string(number) + ".ovx")) << "copy";
  }
  NoProgress progress;
  for (auto _ : state) {
    orvanto::AutoSavePass(settingsFor(folder.path()), progress).run({{"/work/Plan.ovx", false, project.get()}});
  }
  state.SetComplexityN(state.range(0));
}

void BM_LockReadAndStaleCheck(benchmark::State& state) {
  const Folder folder("lock");
  const fs::path plan = folder.path() / "Plan.ovx";
  std::ofstream(plan) << "plan";
  std::ofstream(plan.string() + ".lock") << "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n";
  for (auto _ : state) benchmark::DoNotOptimize(editing::readLockFile(plan));
}

}  // namespace

// The pass logs every step, and the purge and the lock read log lines too.
static const bool quiet = [] {
  FLAGS_minloglevel = google::GLOG_FATAL;
  return true;
}();

BENCHMARK(BM_PassWithOneModifiedProject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeSaveOfTheCopy)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassOverAFolderOfCopies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LockReadAndStaleCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
