// Importing a generated Microsoft Project file of N tasks into a new project:
// the reader and the whole mapping (calendars, tasks with their dates,
// durations and notes markers, codes, relationships), as the Import command
// runs it. Both files hold a Standard calendar with a weekend and twelve
// holidays, and tasks linked to the task before them; the MPX file gives
// every task a "Text1" crew (a code with seven values), the Project XML file
// puts every fifty tasks under a summary task (a one-level outline code).
// The text is made once per size; each run imports it from memory. The
// mapping benchmarks run the mapping alone on a record read once.
#include "msproject/mpxmlimport.h"

#include "benchsizes.h"
#include "mpxprojectdata.h"
#include "mpxreader.h"
#include "projectmanager.h"
#include "projectxmlreader.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A working day of March to May 2024, to the day: i-th task, i-th weekday-ish.
std::string mpxDate(std::int64_t i) {
  const std::int64_t month = 3 + (i / 28) % 3;
  return std::to_string(month) + "/" + std::to_string(1 + i % 28) + "/24";
}

std::string isoDate(std::int64_t i) {
  const std::int64_t month = 3 + (i / 28) % 3;
  const std::int64_t day = 1 + i % 28;
  return "2024-0" + std::to_string(month) + "-" + (day < 10 ? "0" : "") + std::to_string(day);
}

std::string generatedMpx(std::int64_t tasks) {
  std::string text =
      "MPX,Microsoft Project for Windows,4.0,ANSI\r\n"
      "10,$,1,2,\",\",.\r\n"
      "11,2,0,1,8.0,40.0,$10.00/h,$15.00/h,1,0\r\n"
      "12,0,0,480,/,:,AM,PM,20,10\r\n"
      "20,Standard,0,1,1,1,1,1,0\r\n";
  for (int month = 1; month <= 12; ++month)
    text += "26," + std::to_string(month) + "/1/24," + std::to_string(month) + "/1/24,0\r\n";
  text +=
      "30,Generated,Acme,Ann,1,3/1/24\r\n"
      "60,ID,Unique ID,Name,Duration,Remaining Duration,Start,Finish,Predecessors,Outline Level,Text1\r\n"
      "61,90,98,1,40,43,50,51,70,3,4\r\n";
  for (std::int64_t i = 1; i <= tasks; ++i) {
    const std::string id = std::to_string(i);
    text += "70," + id + "," + id + ",Task " + id + ",1d,1d," + mpxDate(i) + "," + mpxDate(i) + "," +
            (i > 1 ? std::to_string(i - 1) : std::string()) + ",1,Crew " + std::to_string(i % 7) + "\r\n";
  }
  return text;
}

std::string generatedProjectXml(std::int64_t tasks) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>Generated.xml</Name><Title>Generated</Title>"
      "<StartDate>2024-03-01T08:00:00</StartDate><CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay>\n"
      "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
      "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
      "<WeekDay><DayType>7</DayType><DayWorking>0</DayWorking></WeekDay></WeekDays><Exceptions>";
  for (int month = 1; month <= 9; ++month) {
    const std::string day = "2024-0" + std::to_string(month) + "-01";
    xml += "<Exception><TimePeriod><FromDate>" + day + "T00:00:00</FromDate><ToDate>" + day +
           "T23:59:00</ToDate></TimePeriod><Type>1</Type><Period>1</Period><DayWorking>0</DayWorking></Exception>";
  }
  xml += "</Exceptions></Calendar></Calendars>\n<Tasks>\n";
  std::int64_t uid = 0;
  for (std::int64_t i = 1; i <= tasks; ++i) {
    const std::int64_t phase = (i - 1) / 50 + 1;
    if ((i - 1) % 50 == 0) {
      ++uid;
      xml += "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>Phase " +
             std::to_string(phase) + "</Name><OutlineNumber>" + std::to_string(phase) +
             "</OutlineNumber><OutlineLevel>1</OutlineLevel><Summary>1</Summary></Task>\n";
    }
    ++uid;
    const std::string id = std::to_string(uid);
    xml += "<Task><UID>" + id + "</UID><ID>" + id + "</ID><Name>Task " + id + "</Name><OutlineNumber>" +
           std::to_string(phase) + "." + std::to_string((i - 1) % 50 + 1) +
           "</OutlineNumber><OutlineLevel>2</OutlineLevel><Start>" + isoDate(i) + "T08:00:00</Start><Finish>" +
           isoDate(i) +
           "T17:00:00</Finish><Duration>PT8H0M0S</Duration><RemainingDuration>PT8H0M0S"
           "</RemainingDuration><Notes>Orvanto ID: A" +
           std::to_string(i * 10) + "</Notes>";
    if (i > 1 && (i - 1) % 50 != 0)
      xml += "<PredecessorLink><PredecessorUID>" + std::to_string(uid - 1) +
             "</PredecessorUID><Type>1</Type>"
             "<LinkLag>0</LinkLag></PredecessorLink>";
    xml += "</Task>\n";
  }
  return xml + "</Tasks>\n</Project>\n";
}

const prj_convert::MsImportProgress kNoProgress = [](std::int32_t, std::int32_t, const std::string&) {};

template <class Import>
void runImport(benchmark::State& state, const std::string& text, Import import) {
  google::SetStderrLogging(google::GLOG_FATAL);
  for (auto _ : state) {
    std::istringstream stream(text);
    auto project = import(stream, kNoProgress);
    benchmark::DoNotOptimize(project.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ImportMpx(benchmark::State& state) {
  runImport(state, generatedMpx(state.range(0)), prj_convert::importScheduleFromMpx);
}

void BM_ImportProjectXml(benchmark::State& state) {
  runImport(state, generatedProjectXml(state.range(0)), prj_convert::importScheduleFromProjectXml);
}

// The mapping alone, from a record read once: what the import adds to the readers.
template <class Read>
void runMapping(benchmark::State& state, const std::string& text, Read read, prj_convert::MsProjectSource source) {
  google::SetStderrLogging(google::GLOG_FATAL);
  mpp::MpxProjectData data;
  std::istringstream stream(text);
  read(stream, data);
  for (auto _ : state) {
    auto project = prj_convert::projectFromMpxData(data, source, kNoProgress);
    benchmark::DoNotOptimize(project.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MapMpxRecord(benchmark::State& state) {
  runMapping(state, generatedMpx(state.range(0)), mpp::readMpx, prj_convert::MsProjectSource::Mpx);
}

void BM_MapProjectXmlRecord(benchmark::State& state) {
  runMapping(state, generatedProjectXml(state.range(0)), mpp::readProjectXml, prj_convert::MsProjectSource::ProjectXml);
}

}  // namespace

BENCHMARK(BM_ImportMpx)->Apply(scheduleSizes<10'000, 20'000, 100'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportProjectXml)->Apply(scheduleSizes<10'000, 20'000, 100'000>)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MapMpxRecord)->Apply(scheduleSizes<10'000, 20'000, 100'000, 200'000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapProjectXmlRecord)
    ->Apply(scheduleSizes<10'000, 20'000, 100'000, 200'000>)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
