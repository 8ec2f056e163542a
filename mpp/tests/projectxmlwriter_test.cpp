/*
 * Builds small project records, writes them as project XML into a string and checks the text,
 * either by searching for exact fragments or by listing the values of one element in document
 * order. Separate tests call the value formatters directly, drive the writer's element scopes by
 * hand, and send a written document back through the reader. The fragments include indentation and
 * line feeds, so a change of layout fails these tests as well as a change of content.
 */
#include "projectxmlwriter.h"

#include "projectxmltesting.h"
#include "projectxmlvaluetext.h"

#include "writertesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mpp;
using writertest::date;
using writertest::day8h;
using writertest::hour;
using writertest::linesOf;

namespace {

// An 8-hour day, a 40-hour week and a 20-day month. The expected minutes per day and the hourly
// rates in the tests below are worked out from these numbers.
void setDocumentSettings(MpxProjectData& data) {
  data.defaults.hoursPerDay.seconds = day8h;
  data.defaults.hoursPerWeek.seconds = 5 * day8h;
  data.defaults.daysPerMonth = 20;
}

std::string written(const MpxProjectData& data) {
  std::ostringstream out;
  writeProjectXml(out, data);
  return out.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The values of every element of that name, in document order.
std::vector<std::string> elementValues(const std::string& text, const std::string& name) {
  std::vector<std::string> values;
  // The angle brackets are part of the search, so looking for ID does not stop at UID. An opening
  // tag with attributes would not match.
  const std::string open = "<" + name + ">";
  const std::string close = "</" + name + ">";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t begin = at + open.size();
    const std::size_t end = text.find(close, begin);
    // An element that is never closed ends the search, and the values found so far are returned.
    if (end == std::string::npos) break;
    values.push_back(text.substr(begin, end - begin));
  }
  return values;
}

// Sets uid and id to the same number, so the order of ID elements shows the order of the tasks.
// Predecessors are given by uid and need not exist yet. The record shares the returned task, so a
// test can still fill in fields after the call.
std::shared_ptr<MpxTask> addTask(MpxProjectData& data, std::int32_t uid, std::vector<std::int32_t> predecessors = {}) {
  auto task = data.newTask();
  task->uid = task->id = uid;
  for (const std::int32_t predecessor : predecessors) {
    MpxRelation link;
    link.predecessorUid = predecessor;
    task->predecessors.push_back(link);
  }
  data.addTask(task);
  return task;
}

// The header title comes out as the Name element, which is why Title is absent here. Containers
// are written even when nothing is in them, while empty texts and zero dates are skipped.
TEST(ProjectXmlWriter, EmptyProjectWritesFrameHeaderAndEmptyContainers) {
  MpxProjectData data;
  setDocumentSettings(data);
  data.header.title = "Demo";
  const std::string text = written(data);
  const std::vector<std::string> lines = linesOf(text);
  // Stops the test before the fixed indexes below could reach past the end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
  EXPECT_EQ(lines[1], "<Project xmlns=\"http://schemas.microsoft.com/project\">");
  EXPECT_EQ(lines[2], "  <Name>Demo</Name>");
  EXPECT_EQ(lines.back(), "</Project>");
  for (const std::string container :
       {"OutlineCodes", "ExtendedAttributes", "Calendars", "Tasks", "Resources", "Assignments"})
    EXPECT_TRUE(contains(text, "  <" + container + ">\n  </" + container + ">\n")) << container;
  // 28800 seconds a day divided by 60.
  EXPECT_TRUE(contains(text, "  <MinutesPerDay>480</MinutesPerDay>\n"));
  EXPECT_TRUE(contains(text, "  <ProjectExternallyEdited>1</ProjectExternallyEdited>\n"));
  EXPECT_FALSE(contains(text, "<Title>")) << "empty texts are left out";
  EXPECT_FALSE(contains(text, "<StartDate>")) << "a zero date is left out";
}

// Record texts hold one byte per character and come out as UTF-8: byte E9 becomes C3 A9, and 80
// becomes the three bytes of the euro sign. Control characters that XML 1.0 forbids are dropped,
// while tab, line feed and carriage return stay. The apostrophe is not escaped.
TEST(ProjectXmlValueText, TextsAreEscapedFilteredAndEncoded) {
  const struct {
    std::string record;
    std::string document;
  } cases[] = {
      {"a<b&\"c'", "a&lt;b&amp;&quot;c'"}, {"x>y", "x&gt;y"},
      {"caf\xE9", "caf\xC3\xA9"},          {"Caf\xE9 \x80 ?mega", "Caf\xC3\xA9 \xE2\x82\xAC ?mega"},
      {"bell\x07 ring\x1F", "bell ring"},  {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
  };
  for (const auto& c : cases) {
    std::string text;
    appendProjectXmlText(text, c.record);
    EXPECT_EQ(text, c.document) << c.record;
  }
}

// The append functions add nothing for a value that has no text, so the lambdas return an empty
// string for zero dates, times and spans. An amount differs: zero is written as 0.0000.
TEST(ProjectXmlValueText, DatesTimesSpansAmountsAndRates) {
  const auto dateText = [](std::int64_t value) {
    std::string text;
    appendProjectXmlDate(text, value);
    return text;
  };
  EXPECT_EQ(dateText(date(2020, 1, 5, 8)), "2020-01-05T08:00:00");
  // The date helper stops at whole hours, so the seconds are added by hand.
  EXPECT_EQ(dateText(date(2040, 12, 31, 17) + 59), "2040-12-31T17:00:59");
  EXPECT_EQ(dateText(0), "");
  // Dates before 1970 and years of more than four digits are left out like a zero date.
  EXPECT_EQ(dateText(date(1969, 12, 31)), "");
  EXPECT_EQ(dateText(date(10000, 1, 1)), "");

  const auto timeText = [](std::int64_t seconds) {
    std::string text;
    appendProjectXmlTime(text, {false, seconds, false});
    return text;
  };
  EXPECT_EQ(timeText(8 * hour), "08:00:00");
  // The end of a day stays 24:00:00 and does not wrap to midnight, which as zero would be left
  // out.
  EXPECT_EQ(timeText(24 * hour), "24:00:00");
  EXPECT_EQ(timeText(13 * hour + 61), "13:01:01");
  EXPECT_EQ(timeText(0), "");

  const auto spanText = [](std::int64_t seconds) {
    std::string text;
    appendProjectXmlSpan(text, {false, seconds, false});
    return text;
  };
  EXPECT_EQ(spanText(40 * hour), "PT40H0M0S");
  // Each nonzero part carries the sign: minus 30600 seconds is -8 hours and -30 minutes.
  EXPECT_EQ(spanText(-(8 * hour + 30 * 60)), "PT-8H-30M0S");
  EXPECT_EQ(spanText(0), "");

  const auto amountText = [](std::int64_t amount) {
    std::string text;
    appendProjectXmlAmount(text, amount);
    return text;
  };
  EXPECT_EQ(amountText(12345), "1.2345");
  EXPECT_EQ(amountText(50), "0.0050");
  EXPECT_EQ(amountText(0), "0.0000");
  // The sign must survive although the whole part is zero.
  EXPECT_EQ(amountText(-5000), "-0.5000");
  EXPECT_EQ(amountText(-123456789), "-12345.6789");

  MpxProjectData::Defaults defaults;
  defaults.hoursPerDay.seconds = day8h;
  defaults.hoursPerWeek.seconds = 5 * day8h;
  defaults.daysPerMonth = 20;
  // Rates are converted to an hourly amount with the project's defaults. 800000 is 80.0000 a day,
  // and over 8 hours that gives 10.0000. A month counts 20 * 8 = 160 hours, and a year 2080, which
  // is 52 weeks of 40.
  const auto rateText = [&](std::int64_t amount, std::int32_t unit) {
    std::string text;
    appendProjectXmlRate(text, {amount, unit}, defaults);
    return text;
  };
  EXPECT_EQ(rateText(800000, kMpxRateDays), "10.0000");
  EXPECT_EQ(rateText(800000, kMpxRateWeeks), "2.0000");
  EXPECT_EQ(rateText(1600000, kMpxRateMonths), "1.0000");
  EXPECT_EQ(rateText(20800000, kMpxRateYears), "1.0000");
  EXPECT_EQ(rateText(100000, kMpxRateHours), "10.0000");
  EXPECT_EQ(rateText(10, kMpxRateDays), "0.0001") << "truncated, not rounded";
}

// Task 1 waits on 3 and 3 waits on 2, so the tasks come out as 2, 3, 1. The link to 99 is still
// written although no such task exists. Assignments keep the order of the task uids and do not
// follow the reordered tasks.
TEST(ProjectXmlWriter, TasksComeAfterTheirPredecessorsAndAssignmentsByTask) {
  MpxProjectData data;
  setDocumentSettings(data);
  addTask(data, 1, {3});
  addTask(data, 2);
  addTask(data, 3, {2, 99});  // 99 is no task of the record
  for (const std::int32_t uid : {1, 2, 3}) {
    auto assignment = std::make_shared<MpxAssignment>();
    assignment->uid = 10 + uid;
    assignment->taskUid = uid;
    data.tasks.at(uid)->assignments[1] = assignment;
  }
  const std::string text = written(data);
  // Cuts out the task section so that ID elements elsewhere in the document cannot mix in.
  const std::string tasks = text.substr(text.find("<Tasks>"), text.find("</Tasks>") - text.find("<Tasks>"));
  EXPECT_EQ(elementValues(tasks, "ID"), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(elementValues(tasks, "PredecessorUID"), (std::vector<std::string>{"2", "99", "3"}));
  EXPECT_EQ(elementValues(text, "TaskUID"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(contains(tasks, "\n    <Task>\n      <UID>2</UID>\n"));
}

TEST(ProjectXmlWriter, LoopsAndLongChainsWriteEveryTaskOnce) {
  MpxProjectData loop;
  addTask(loop, 1, {3});
  addTask(loop, 2, {1});
  addTask(loop, 3, {2});
  // The walk starts at 1, goes to 3 and then to 2, whose predecessor 1 is already being visited.
  // It therefore writes 2 first and then returns through 3 to 1.
  EXPECT_EQ(elementValues(written(loop), "ID"), (std::vector<std::string>{"2", "3", "1"}));

  // Each task waits on the next one, so every task but the last is written
  // after a walk 10,000 links deep.
  constexpr std::int32_t count = 10000;
  MpxProjectData chain;
  // The last task points back to the first, so the long chain is a loop as well.
  for (std::int32_t uid = 1; uid <= count; ++uid) addTask(chain, uid, {uid == count ? 1 : uid + 1});
  const std::vector<std::string> ids = elementValues(written(chain), "ID");
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(ids.front(), std::to_string(count));
  EXPECT_EQ(ids.back(), "1");
  std::vector<std::string> sorted = ids;
  // Sorting as text is enough, because it puts equal ids side by side. With the count checked
  // above, no duplicates means that no task is missing.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// Extra values belong to the field names by position. "Cost (Fixed) 2" is reduced to CostFixed2;
// "(!)" leaves no usable name and "2nd" starts with a digit, which XML does not allow, so their
// values are dropped. An empty value writes no element.
TEST(ProjectXmlWriter, TaskElementsLinksAndExtraFields) {
  MpxProjectData data;
  setDocumentSettings(data);
  data.taskExtraFieldNames = {"Cost (Fixed) 2", "(!)", "2nd", "Text1"};
  auto milestone = addTask(data, 1);
  milestone->milestone = true;
  milestone->extraValues = {"12", "lost", "lost too", ""};
  auto successor = addTask(data, 2);
  MpxRelation link;
  link.predecessorUid = 1;
  link.lag.seconds = 9600;
  successor->predecessors = {link};
  successor->duration.seconds = 2 * day8h;
  // Only the low 32 bits are written, so 2^32 + 9600 comes out as 9600.
  successor->totalSlack.seconds = (std::int64_t{1} << 32) + 9600;
  auto shortOfValues = addTask(data, 3);
  shortOfValues->extraValues = {"7"};
  const std::string text = written(data);
  // Everything up to the end of the first task, the milestone, which has no duration to write.
  const std::string first = text.substr(0, text.find("</Task>"));
  EXPECT_FALSE(contains(first, "<Duration>"));
  // Values the task lacks write nothing, even where the name would give an element.
  const auto task = [&text](const std::string& uid) {
    const std::size_t begin = text.find("<Task>\n      <UID>" + uid + "</UID>");
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find("</Task>", begin) - begin);
  };
  EXPECT_TRUE(contains(task("3"), "      <CostFixed2>7</CostFixed2>\n"));
  EXPECT_FALSE(contains(task("3"), "<Text1>"));
  // Without this check an empty string would satisfy the next expectation for the wrong reason.
  ASSERT_FALSE(task("2").empty());
  EXPECT_FALSE(contains(task("2"), "<CostFixed2>"));
  EXPECT_TRUE(contains(first, "      <DurationFormat>7</DurationFormat>\n"));
  EXPECT_TRUE(contains(first, "      <CostFixed2>12</CostFixed2>\n"));
  EXPECT_FALSE(contains(text, "lost"));
  EXPECT_FALSE(contains(text, "<Text1>"));
  EXPECT_TRUE(contains(text, "<Duration>PT16H0M0S</Duration>"));
  EXPECT_TRUE(contains(text, "<TotalSlack>9600</TotalSlack>")) << "low 32 bits";
  EXPECT_TRUE(contains(text,
                       "      <PredecessorLink>\n"
                       "        <PredecessorUID>1</PredecessorUID>\n"
                       "        <Type>1</Type>\n"
                       "        <CrossProject>0</CrossProject>\n"
                       "        <LinkLag>9600</LinkLag>\n"
                       "        <LagFormat>7</LagFormat>\n"
                       "      </PredecessorLink>\n"));
}

// Day index i is written as DayType i + 1. A day that follows the base calendar gets no WeekDay
// element, whereas a non-working day is written with empty working times.
TEST(ProjectXmlWriter, CalendarsAndResources) {
  MpxProjectData data;
  setDocumentSettings(data);
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->uid = 1;
  calendar->name = "5 Day";
  for (MpxCalendarDay& day : calendar->days) day.rangeCount = day.dayType == kMpxWorkingDay ? 2 : 0;
  calendar->days[6].dayType = kMpxDayAsBaseCalendar;
  // A zero start time is left out, so this range is written with its ToTime alone.
  calendar->days[1].ranges[0].from.seconds = 0;
  auto holiday = std::make_shared<MpxCalendarException>();
  holiday->fromDate = date(2025, 12, 25);
  holiday->toDate = date(2025, 12, 25) + 23 * hour + 59 * 60;
  calendar->exceptions.push_back(holiday);
  data.calendars[calendar->name] = calendar;
  auto resource = data.newResource();
  resource->uid = 1;
  data.addResource(resource);
  const std::string text = written(data);
  EXPECT_TRUE(contains(text,
                       "        <WeekDay>\n"
                       "          <DayType>1</DayType>\n"
                       "          <DayWorking>0</DayWorking>\n"
                       "          <WorkingTimes>\n"
                       "          </WorkingTimes>\n"
                       "        </WeekDay>\n"));
  EXPECT_FALSE(contains(text, "<DayType>7</DayType>"));
  EXPECT_TRUE(contains(text,
                       "            <WorkingTime>\n"
                       "              <ToTime>12:00:00</ToTime>\n"
                       "            </WorkingTime>\n"));
  EXPECT_TRUE(contains(text, "<FromDate>2025-12-25T00:00:00</FromDate>\n"));
  EXPECT_TRUE(contains(text, "<ToDate>2025-12-25T23:59:00</ToDate>\n"));
  EXPECT_TRUE(contains(text, "      <AvailabilityPeriods>\n      </AvailabilityPeriods>\n"));
  EXPECT_TRUE(contains(text, "      <Rates>\n      </Rates>\n"));
  EXPECT_FALSE(contains(text, "<CalendarUID>1</CalendarUID>\n      <Notes>"));
}

// The scopes close in reverse order of construction, so Task ends before Tasks even when an
// exception leaves the block. The writer is declared outside the try block because it must outlive
// both scopes.
TEST(ProjectXmlWriter, ScopeClosesItsElementWhileUnwinding) {
  MpxProjectData data;
  std::ostringstream out;
  ProjectXmlWriter writer(out, data);
  try {
    ProjectXmlWriter::ElementScope outer(writer, "Tasks");
    ProjectXmlWriter::ElementScope inner(writer, "Task");
    writer.writeIntegerElement("UID", 1);
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  // The text is read from the stream only after this flush, which hands over what the writer still
  // holds.
  writer.flush();
  EXPECT_EQ(out.str(), "  <Tasks>\n    <Task>\n      <UID>1</UID>\n    </Task>\n  </Tasks>\n");
}

// The header does not come back field for field: the title returns as the project name and the
// comments return as the title.
TEST(ProjectXmlWriter, WrittenDocumentReadsBack) {
  MpxProjectData data;
  setDocumentSettings(data);
  data.header.title = "Demo";
  data.header.comments = "Comments";
  data.header.company = "Acme";
  data.header.startDate = date(2025, 3, 4, 8);
  data.header.statusDate = date(2025, 3, 10, 8);
  data.header.calendarUid = 1;
  data.header.projectServerFlag = true;
  auto formula = std::make_shared<MpxExtendedAttributeDef>();
  formula->fieldId = "188743731";
  formula->calculatedByFormula = true;
  auto rollup = std::make_shared<MpxExtendedAttributeDef>();
  rollup->fieldId = "188743732";
  rollup->calculatedByRollup = true;
  // Formula and rollup sit on separate definitions, so a mix-up of the two flags would show.
  data.header.extendedAttributeDefs = {{formula->fieldId, formula}, {rollup->fieldId, rollup}};
  auto calendar = std::make_shared<MpxCalendar>();
  calendar->uid = 1;
  calendar->name = "5 Day";
  calendar->isBaseCalendar = true;
  for (MpxCalendarDay& day : calendar->days) day.rangeCount = day.dayType == kMpxWorkingDay ? 2 : 0;
  data.calendars[calendar->name] = calendar;
  for (std::int32_t type = 0; type <= 7; ++type) {
    // Uids start at 1 and constraint types at 0, which is why the check below expects uid - 1.
    auto task = addTask(data, type + 1);
    task->name = "Caf\xE9";
    task->constraintType = type;
    task->constraintDate = date(2025, 3, 8, 17);
    task->start = date(2025, 3, 4, 8);
    task->finish = date(2025, 3, 8, 17);
    task->duration.seconds = 5 * day8h;
    task->notes = "one\ntwo";
  }
  MpxRelation link;
  link.predecessorUid = 1;
  link.type = kMpxStartToStart;
  link.lag.seconds = 9600;  // tenths of a minute: two 8-hour days
  data.tasks.at(2)->predecessors = {link};

  const auto back = mpptest::readProjectXmlText(written(data));
  EXPECT_EQ(back->fileInfo.projectName, "Demo");
  EXPECT_EQ(back->header.title, "Comments");
  EXPECT_EQ(back->header.company, "Acme");
  EXPECT_EQ(back->header.startDate, date(2025, 3, 4, 8));
  EXPECT_EQ(back->header.statusDate, date(2025, 3, 10, 8));
  EXPECT_TRUE(back->header.projectServerFlag);
  EXPECT_TRUE(back->header.extendedAttributeDefs.at(formula->fieldId)->calculatedByFormula);
  EXPECT_FALSE(back->header.extendedAttributeDefs.at(formula->fieldId)->calculatedByRollup);
  EXPECT_TRUE(back->header.extendedAttributeDefs.at(rollup->fieldId)->calculatedByRollup);
  ASSERT_EQ(back->calendars.count("5 Day"), 1u);
  EXPECT_TRUE(back->calendars.at("5 Day")->isBaseCalendar);
  EXPECT_EQ(back->calendars.at("5 Day")->days[0].dayType, kMpxNonWorkingDay);
  EXPECT_EQ(back->calendars.at("5 Day")->days[3].rangeCount, 2);
  // Guards the loop below, which would pass without checking anything on an empty map.
  ASSERT_EQ(back->tasks.size(), 8u);
  for (const auto& [uid, task] : back->tasks) {
    EXPECT_EQ(task->constraintType, uid - 1);
    // The reader keeps the document's UTF-8, so the single byte E9 returns as two.
    EXPECT_EQ(task->name, "Caf\xC3\xA9");
    EXPECT_EQ(task->notes, "one\ntwo");
    EXPECT_EQ(task->finish, date(2025, 3, 8, 17));
    EXPECT_EQ(task->duration.seconds, 5 * day8h);
  }
  ASSERT_EQ(back->tasks.at(2)->predecessors.size(), 1u);
  EXPECT_EQ(back->tasks.at(2)->predecessors[0].type, kMpxStartToStart);
  // The reader turns the lag into seconds: 9600 tenths of a minute are 960 minutes, or 57600
  // seconds.
  EXPECT_EQ(back->tasks.at(2)->predecessors[0].lag.seconds, 2 * day8h);
}

}  // namespace
