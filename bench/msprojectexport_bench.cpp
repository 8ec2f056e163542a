// Exporting a generated, scheduled schedule as an MPX file and as a Project
// XML document into memory, as the Export commands run it: the mapping
// (grouping rows, tasks with dates, spans, notes markers and links,
// calendars with their exceptions) and the writer. The layout groups the
// rows by two shown codes of 50 values each, so the files also carry the
// code bands as summary tasks. The project is built once per size.
//
// The file goes into one buffer that every run reuses, as a file's bytes go
// through the stream's fixed buffer: a string stream growing to a few hundred
// megabytes would time its own copies and fresh pages, not the export.
#include "mpxml_export/mpxmlexport.h"
#include "mpxml_export/mpxmlexporttasks.h"
#include "native/projectfile.h"

#include "mpxprojectdata.h"

#include "generatedschedule.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace {

std::unique_ptr<schedule::ProjectManager> groupedProject(std::int32_t size) {
  auto project = prj_convert::makeEmptyProject();
  auto current = generateScheduledStorepoint(size, "Current");
  const std::vector<schedule::CodeOption> shown = assignGroupingCodes(*current->activityManager, 2, 50);
  project->addStorepoint(std::move(current));
  project->addDefaultLayout();
  project->getActiveLayout()->setCodeOptions(shown);
  return project;
}

// Keeps what is written in a string whose room outlives the stream.
class ReusedBuffer : public std::streambuf {
 public:
  explicit ReusedBuffer(std::string& text) : text_(text) { text_.clear(); }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    text_.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  std::string& text_;
};

template <bool (*Export)(schedule::ProjectManager&, std::ostream&)>
void exportIntoMemory(benchmark::State& state) {
  const auto project = groupedProject(static_cast<std::int32_t>(state.range(0)));
  std::string file;
  const auto run = [&] {
    ReusedBuffer buffer(file);
    std::ostream out(&buffer);
    return Export(*project, out);
  };
  // Gives the buffer its room before the timing starts.
  if (!run()) state.SkipWithError("the export failed");
  for (auto _ : state) {
    if (!run()) state.SkipWithError("the export failed");
    benchmark::DoNotOptimize(file.data());
  }
  const std::size_t bytes = file.size();
  state.SetComplexityN(state.range(0));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// The mapping alone, into a fresh record that holds every task.
void BM_FillRecord(benchmark::State& state) {
  const auto project = groupedProject(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    mpp::MpxProjectData data;
    prj_convert::setExportDefaults(data);
    prj_convert::fillMpxProjectData(*project, data, true);
    benchmark::DoNotOptimize(data.tasks.size());
  }
  state.SetComplexityN(state.range(0));
}

// The mapping alone as the export runs it: every task made once, in turn,
// into the same memory.
void BM_MapTasks(benchmark::State& state) {
  const auto project = groupedProject(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    prj_convert::ExportedTasks tasks(*project, true);
    std::size_t links = 0;
    for (std::size_t index = 0; index < tasks.size(); ++index) links += tasks.at(index).predecessors.size();
    benchmark::DoNotOptimize(links);
  }
  state.SetComplexityN(state.range(0));
}

void BM_ExportMpx(benchmark::State& state) { exportIntoMemory<prj_convert::exportScheduleToMpx>(state); }
void BM_ExportProjectXml(benchmark::State& state) { exportIntoMemory<prj_convert::exportScheduleToProjectXml>(state); }

}  // namespace

BENCHMARK(BM_FillRecord)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_MapTasks)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ExportMpx)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ExportProjectXml)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
