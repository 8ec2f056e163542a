// Writing XER tables from a generated, scheduled schedule: a TASK-like table
// (identifiers, codes, names with text to escape, start and finish dates,
// floats) and a TASKPRED-like table whose identifiers hash relationship
// values. Each run numbers from a fresh allocator, fills the table and writes
// it to memory, as one table of an export does.
#include "activitycode.h"
#include "activitymanager.h"
#include "benchmarkmemory.h"
#include "generatedschedule.h"
#include "xer/xertable.h"
#include "xer/xervalues.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace prj_convert::xer;
using schedule::Activity;

namespace {

std::string idText(const Row& row, std::uint32_t k) { return std::to_string(row.getId(k)); }

// Built once, on the first call, and handed out by reference, so the timed loop pays nothing to
// rebuild it. taskColumns() leaves task_id out: a task table takes this column and then those.
const Column& taskId() {
  static const Column column(
      "task_id", [](const Row& r) { return idText(r, kind::Activity); }, kind::Activity);
  return column;
}

// Each column joins a heading, a function that makes a cell's text from a row, and a value made of
// kind flags. Several functions read through the row's activity without a null test, so a row must
// have its activity set before its text is made.
std::vector<Column> taskColumns() {
  std::vector<Column> columns;
  columns.emplace_back(
      "proj_id", [](const Row& r) { return idText(r, kind::Project); }, kind::Project);
  columns.emplace_back(
      "wbs_id", [](const Row& r) { return idText(r, kind::WbsNode); }, kind::WbsNode);
  columns.emplace_back(
      "clndr_id", [](const Row& r) { return idText(r, kind::Calendar); }, kind::Calendar);
  columns.emplace_back(
      "task_code", [](const Row& r) { return r.getActivity()->getId(); }, kind::Activity);
  columns.emplace_back(
      "task_name",
      [](const Row& r) {
        // One name in ten carries a quote, a tab, a line break and an e acute.
        const Activity& a = *r.getActivity();
        // Sequence numbers start at 0 here, so rows 0, 10, 20 and so on take this name. C3 A9 is e
        // acute in UTF-8; a hex escape runs on for as long as hex digits follow, and the space
        // after it is what ends it.
        if (r.getSequenceNumber() % 10 == 0) return "Caf\xC3\xA9 \"" + a.getDescription() + "\"\r\n\tdone";
        return a.getDescription();
      },
      kind::Activity);
  columns.emplace_back(
      "target_start_date",
      [](const Row& r) { return prj_convert::formatXerStartDate(r.getActivity()->getCurrentStart()); }, kind::Activity);
  columns.emplace_back(
      "target_end_date",
      [](const Row& r) { return prj_convert::formatXerFinishDate(r.getActivity()->getCurrentFinish()); },
      kind::Activity);
  // The factor 8 is fixed and does not look at the row's calendar: a count of 5 gives 40 hours, a
  // count of -2 gives -16.
  columns.emplace_back(
      "total_float_hr_cnt", [](const Row& r) { return std::to_string(r.getActivity()->getTotalFloat().count * 8); },
      kind::Activity);
  columns.emplace_back(
      "status_code", [](const Row&) { return std::string("TK_NotStart"); }, 0);
  return columns;
}

// Apart from its identifier, a row is asked here for its relationship and its allocator alone, so
// BM_WriteRelationshipTable can leave activity, calendar and project unset.
std::vector<Column> relationshipColumns() {
  std::vector<Column> columns;
  columns.emplace_back(
      "task_pred_id", [](const Row& r) { return idText(r, kind::Relationship); }, kind::Relationship);
  // The number is looked up in the allocator by predecessor, not taken from the row's own
  // identifiers. No TASK table is written first here, so a fresh allocator meets the predecessors
  // for the first time in this column.
  columns.emplace_back(
      "pred_task_id",
      [](const Row& r) { return std::to_string(r.getAllocator().getTaskId(r.getRelationship().getPredecessor())); },
      kind::Relationship);
  columns.emplace_back(
      "pred_type", [](const Row& r) { return "PR_" + r.getRelationship().getTypeAbbreviation(); }, kind::Relationship);
  columns.emplace_back(
      "lag_hr_cnt", [](const Row& r) { return std::to_string(r.getRelationship().getLag().count * 8); },
      kind::Relationship);
  return columns;
}

// Schedule, activity list and columns are made once, before the timed loop; what is timed is the
// allocator, the table, its rows and the write.
void BM_WriteTaskTable(benchmark::State& state) {
  const auto storepoint = generateScheduledStorepoint(static_cast<std::int32_t>(state.range(0)), "Current");
  const schedule::ActivityManager& manager = *storepoint->activityManager;
  std::vector<Activity*> activities;
  manager.getActivities(activities);
  const std::vector<Column> columns = taskColumns();
  // Only the address of this int is used: it stands for a project, so the rows share one project
  // through all iterations. There is no ProjectManager behind it, and no column may read through
  // the pointer.
  int projectMarker = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Declared before the table, so it is destroyed after it; the table's rows were built with it.
    IdAllocator ids;
    Table table("TASK");
    table.addColumn(taskId());
    for (const Column& column : columns) table.addColumn(column);
    std::int32_t sequence = 0;
    for (const Activity* activity : activities) {
      Row row(ids, nullptr);
      row.setActivity(activity);
      row.setProject(reinterpret_cast<const schedule::ProjectManager*>(&projectMarker));
      row.setCalendar(manager.getCalendar(activity));
      row.setStorepoint(storepoint.get());
      row.setSequenceNumber(sequence++);
      table.addRow(row);
    }
    std::ostringstream out;
    table.write(out);
    // str() returns a copy of the whole text here, so the time includes one copy of the table.
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = static_cast<double>(activities.size());
  state.counters["table_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(platform::peakResidentBytes()) / 1e6;
}

void BM_WriteRelationshipTable(benchmark::State& state) {
  const auto storepoint = generateScheduledStorepoint(static_cast<std::int32_t>(state.range(0)), "Current");
  std::vector<schedule::Relationship> relationships;
  storepoint->activityManager->getRelationships(relationships);
  const std::vector<Column> columns = relationshipColumns();
  std::size_t bytes = 0;
  for (auto _ : state) {
    IdAllocator ids;
    Table table("TASKPRED");
    for (const Column& column : columns) table.addColumn(column);
    for (const schedule::Relationship& relationship : relationships) {
      Row row(ids, nullptr);
      row.setRelationship(relationship);
      table.addRow(row);
    }
    std::ostringstream out;
    table.write(out);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = static_cast<double>(relationships.size());
  state.counters["table_MB"] = static_cast<double>(bytes) / 1e6;
}

// One code with as many values as the schedule has activities (as a P6 code
// per activity would give): a tenth named alike up to a number, so the short
// names are numbered, the rest distinct.
void BM_WriteCodeValueTable(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  schedule::ActivityCode code("Area", schedule::newUuid());
  // Value 20 is named "Zone 20" and value 21 "Room21"; only the first sort has a space.
  for (std::int32_t i = 0; i < count; ++i)
    code.addValue({(i % 10 == 0 ? "Zone " : "Room") + std::to_string(i), schedule::newUuid()});
  std::vector<Column> columns;
  columns.emplace_back(
      "actv_code_id", [](const Row& r) { return idText(r, kind::CodeValue); }, kind::CodeValue);
  columns.emplace_back(
      "short_name", [](const Row& r) { return prj_convert::xerCodeValueShortName(r); },
      kind::ActivityCode | kind::CodeValue);
  columns.emplace_back(
      "actv_code_name", [](const Row& r) { return r.getCodeValue()->name; }, kind::CodeValue);
  std::size_t bytes = 0;
  for (auto _ : state) {
    IdAllocator ids;
    Table table("ACTVCODE");
    for (const Column& column : columns) table.addColumn(column);
    std::int32_t sequence = 0;
    for (const auto& value : code.getValues()) {
      Row row(ids, nullptr);
      // Rows are given the addresses of the code and its values, so neither may change or go away
      // until the table is written.
      row.setActivityCode(&code);
      row.setCodeValue(&value);
      row.setSequenceNumber(++sequence);
      table.addRow(row);
    }
    std::ostringstream out;
    table.write(out);
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = static_cast<double>(count);
  state.counters["table_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_WriteTaskTable)->ArgName("activities")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRelationshipTable)->ArgName("activities")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WriteCodeValueTable)->ArgName("values")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksQuietly(argc, argv); }
