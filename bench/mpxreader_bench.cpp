// Reading a generated MPX file of N tasks: a base calendar with hours and a
// holiday, two resources, a task table of the usual Project 98 columns, one
// assignment per task and up to two predecessors per task (by ID, so the
// reader also maps IDs to unique IDs and mirrors every link). The text is
// made once per size; each run reads it into a fresh record.
#include "mpxprojectdata.h"
#include "mpxreader.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string dateText(int dayOfYear) {
  // Days of 1998 as month/day/98, a 28-day month is enough for generated dates.
  const int month = 1 + (dayOfYear / 28) % 12;
  const int day = 1 + dayOfYear % 28;
  return std::to_string(month) + "/" + std::to_string(day) + "/98";
}

std::string generatedMpx(int tasks) {
  std::string text =
      "MPX,Microsoft Project for Windows,4.0,ANSI\r\n"
      "10,$,1,2,\",\",.\r\n"
      "11,2,0,1,8.0,40.0,$10.00/h,$15.00/h,1,0\r\n"
      "12,0,0,480,/,:,AM,PM,20,10\r\n"
      "20,Standard,0,1,1,1,1,1,0\r\n"
      "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM\r\n"
      "26,12/25/98,12/26/98,0\r\n"
      "30,Generated,Orvanto,Bench,1,1/5/98,12/31/98,0,1/2/98\r\n"
      "40,ID,Name,Unique ID,Standard Rate\r\n"
      "41,40,1,49,42\r\n"
      "50,1,Crew,1,$20.00/h\r\n"
      "50,2,Crane,2,$120.00/d\r\n"
      "60,ID,Unique ID,Name,Duration,Start,Finish,Predecessors,Outline Level,Constraint Type,% Complete,Cost,Text1\r\n"
      "61,90,98,1,40,50,51,70,3,91,44,30,4\r\n";
  text.reserve(static_cast<std::size_t>(tasks) * 140);
  for (int id = 1; id <= tasks; ++id) {
    std::string links;
    if (id > 1) links = std::to_string(id - 1);
    if (id > 10 && id % 3 == 0) links = '"' + links + "," + std::to_string(id - 10) + "SS+2d\"";
    text += "70," + std::to_string(id) + "," + std::to_string(id * 10) + ",\"Task " + std::to_string(id) + "\"," +
            std::to_string(1 + id % 9) + "d," + dateText(id % 300) + "," + dateText(id % 300 + 9) + "," + links +
            ",1,As Soon As Possible," + std::to_string(id % 101) + "%,$" + std::to_string(id % 5000) + ".50,Area " +
            std::to_string(id % 7) + "\r\n";
    text += "75," + std::to_string(1 + id % 2) + ",100%," + std::to_string(8 * (1 + id % 9)) + "h\r\n";
  }
  return text;
}

void BM_ReadMpx(benchmark::State& state) {
  const std::string text = generatedMpx(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    mpp::MpxProjectData data;
    mpp::readMpx(in, data);
    benchmark::DoNotOptimize(data.tasks.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["tasks"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadMpx)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
