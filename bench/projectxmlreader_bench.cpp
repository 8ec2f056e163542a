// Reading a generated Microsoft Project XML document of N tasks, as Project
// writes one: project properties, a Standard calendar with its week and a few
// holidays, and tasks with dates, durations, costs, a baseline, an extended
// attribute and a link to the task before. The document is built once per
// size; each run parses it from memory into a fresh record.
#include "mpxprojectdata.h"
#include "projectxmlreader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Writes one calendar day. A working day gets two shifts, 08:00 to 12:00 and 13:00 to 17:00, eight
// hours together. Any other day has no WorkingTimes element at all.
std::string weekDay(int dayType, bool working) {
  std::string xml = "<WeekDay><DayType>" + std::to_string(dayType) + "</DayType><DayWorking>" + (working ? "1" : "0") +
                    "</DayWorking>";
  if (working) {
    xml +=
        "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
        "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>";
  }
  return xml + "</WeekDay>\n";
}

// Every value that varies comes from uid, so the same task count gives the same document text on
// every run.
std::string task(std::int64_t uid) {
  const std::string id = std::to_string(uid);
  // Keeps the day within 1 to 28, valid in any month, however large uid grows: uid 5 gives 6,
  // written "06" below, uid 27 gives 28 and uid 28 starts again at 1.
  const std::string day = std::to_string(1 + uid % 28);
  const std::string date = "2024-03-" + std::string(day.size() == 1 ? "0" : "") + day;
  // The ampersand in the name must stay escaped, as a bare one would make the XML malformed.
  std::string xml = "<Task><UID>" + id + "</UID><ID>" + id + "</ID><Name>Task " + id +
                    " &amp; its work</Name><OutlineNumber>" + id +
                    "</OutlineNumber><OutlineLevel>1</OutlineLevel>"
                    "<Priority>500</Priority><Start>" +
                    date + "T08:00:00</Start><Finish>" + date +
                    "T17:00:00</Finish><Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>"
                    "<RemainingDuration>PT8H0M0S</RemainingDuration><Cost>1250.5</Cost>"
                    "<PercentComplete>0</PercentComplete><ConstraintType>0</ConstraintType>"
                    "<Milestone>0</Milestone><Summary>0</Summary><CalendarUID>-1</CalendarUID>"
                    "<Notes>Orvanto ID: A" +
                    id + "</Notes>";
  // Task 1 has no predecessor. Each later task links to the one written just before it, so N tasks
  // form a single chain of N - 1 links.
  if (uid > 1) {
    xml += "<PredecessorLink><PredecessorUID>" + std::to_string(uid - 1) +
           "</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink>";
  }
  // The values repeat in a cycle of seven, "Crew 0" to "Crew 6".
  xml += "<ExtendedAttribute><FieldID>188743731</FieldID><Value>Crew " + std::to_string(uid % 7) +
         "</Value></ExtendedAttribute><Baseline><Number>0</Number><Start>" + date + "T08:00:00</Start><Finish>" + date +
         "T17:00:00</Finish><Duration>PT8H0M0S</Duration><Cost>1250.5</Cost></Baseline></Task>\n";
  return xml;
}

std::string projectDocument(std::int64_t tasks) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Project xmlns=\"http://schemas.microsoft.com/project\">\n<Name>Generated.xml</Name><Title>Generated</Title>"
      "<StartDate>2024-03-01T08:00:00</StartDate><CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay>"
      "<MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth><CurrencySymbol>$</CurrencySymbol>\n"
      "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>\n";
  // Days 1 and 7 are off. The five others at eight hours agree with the properties above: 8 * 60 =
  // 480 minutes a day, 5 * 480 = 2400 a week.
  for (int day = 1; day <= 7; ++day) xml += weekDay(day, day != 1 && day != 7);
  xml += "</WeekDays><Exceptions>";
  // Twelve exceptions, one for the first day of each month, with the month padded to two digits as
  // the date format needs.
  for (int month = 1; month <= 12; ++month) {
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    xml += "<Exception><TimePeriod><FromDate>2024-" + mm + "-01T00:00:00</FromDate><ToDate>2024-" + mm +
           "-01T23:59:00</ToDate></TimePeriod><Type>1</Type><Name>Holiday</Name><DayWorking>0</DayWorking>"
           "</Exception>";
  }
  xml += "</Exceptions></Calendar></Calendars>\n<Tasks>\n";
  for (std::int64_t uid = 1; uid <= tasks; ++uid) xml += task(uid);
  return xml + "</Tasks>\n</Project>\n";
}

void BM_ReadProjectXml(benchmark::State& state) {
  // Built before the loop, so generating the text is not timed.
  const std::string document = projectDocument(state.range(0));
  for (auto _ : state) {
    // Stream and record are made anew in each iteration, since a stream already read has nothing
    // left to give. The copy of the text into the stream and the destruction of both objects
    // therefore count in the time.
    std::istringstream stream(document);
    mpp::MpxProjectData data;
    mpp::readProjectXml(stream, data);
    benchmark::DoNotOptimize(data.tasks.size());
  }
  // Rates are given in tasks and in bytes of XML per second, which makes the sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}

}  // namespace

BENCHMARK(BM_ReadProjectXml)->Arg(1'000)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
