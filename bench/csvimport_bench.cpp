// Importing a generated CSV file of activities as Tools > Import > CSV does:
// IDs, descriptions, durations in days, weeks and hours, start dates and a
// predecessor list of one or two near neighbours on every line but the first
// (with a lag on every third). The text is made once per size; each run reads
// it from memory.
#include "activitymanager.h"
#include "csv_import/csvimport.h"
#include "projectmanager.h"

#include <benchmark/benchmark.h>

#include <map>
#include <sstream>
#include <string>

#include "quietbenchmarks.h"

namespace {

std::string makeCsvText(std::int64_t lines) {
  static constexpr const char* kDurations[] = {"5d", "2w", "16h", "3", "1.5d"};
  std::string text = "Activity ID,Description,Original Duration,Start Date,Predecessors\n";
  for (std::int64_t i = 0; i < lines; ++i) {
    const std::int64_t day = i % 28 + 1;
    text += "A" + std::to_string(1000 + 10 * i) + ",Activity " + std::to_string(i) + "," + kDurations[i % 5] +
            ",2024-" + std::to_string(i % 12 + 1) + "-" + std::to_string(day) + ",";
    if (i > 0) {
      text += "\"A" + std::to_string(1000 + 10 * (i - 1)) + (i % 3 == 0 ? "FS+2d" : "FS");
      if (i > 1) text += ",A" + std::to_string(1000 + 10 * (i - 2)) + "SS";
      text += "\"";
    }
    text += "\n";
  }
  return text;
}

const std::string& csvText(std::int64_t lines) {
  static std::map<std::int64_t, std::string> texts;
  std::string& text = texts[lines];
  if (text.empty()) text = makeCsvText(lines);
  return text;
}

void BM_ImportCsv(benchmark::State& state) {
  const std::string& text = csvText(state.range(0));
  prj_convert::CsvImportOptions options;
  std::int32_t column = 1;
  for (const auto field : {prj_convert::CsvImportField::ActivityId, prj_convert::CsvImportField::Description,
                           prj_convert::CsvImportField::OriginalDuration, prj_convert::CsvImportField::StartDate,
                           prj_convert::CsvImportField::Predecessors})
    options.fieldColumns[prj_convert::csvFieldIndex(field)] = column++;
  options.firstLine = 1;
  std::size_t activities = 0;
  for (auto _ : state) {
    std::istringstream in(text);
    const auto project = prj_convert::importActivitiesCsv(in, options);
    activities = project->getActiveActivityManager()->getActivityCount();
    benchmark::DoNotOptimize(activities);
  }
  state.counters["activities"] = static_cast<double>(activities);
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

}  // namespace

BENCHMARK(BM_ImportCsv)->ArgName("lines")->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
