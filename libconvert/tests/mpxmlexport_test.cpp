/*
 * Checks what the Microsoft Project export writes, both as MPX text and as Project XML. Some tests
 * build a project with the fixture, export it and search the text; others call the mapping
 * functions directly, or fill an MpxProjectData and inspect its tasks and calendars before a
 * writer sees them. Where a record is filled that way, setExportDefaults comes before
 * fillMpxProjectData, whose last argument chooses Project XML when true. One test compares the
 * files of the normal export with those written from a whole record.
 */
#include "mpxml_export/mpxmlexport.h"

#include "mpxml_export/mpxmlexporttasks.h"
#include "mpxml_export/mpxmlexporttext.h"
#include "mpxmlexportfixture.h"

#include "calendar.h"
#include "logcapture.h"
#include "mpxcivildate.h"
#include "mpxprojectdata.h"
#include "mpxwriter.h"
#include "nonwork.h"
#include "projectxmlwriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace prj_convert;
using namespace prj_convert::exporttest;
using schedule::Activity;
using schedule::Relationship;

TEST(MsProjectExport, MpxFileOfADaysBasedProject) {
  ExportProject p;
  p.project.title = "Demo";
  Activity* design = p.add("A1000", "Design", p.days(5));
  // The period's end is exclusive: five days from 4 March end at 9 March 00:00, and the task
  // record below gives 3/8/2025 as the finish.
  design->setCurrentPeriod(schedule::Period(on(2025, 3, 4), on(2025, 3, 9)));
  Activity* build = p.add("A1010", "Build", p.days(1));
  p.link(design, build, Relationship::FS, p.days(2));
  const std::string text = p.mpx();
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_GE(lines.size(), 12u);
  // The writer's own tests hold the week records; here the settings the mapping gives.
  EXPECT_EQ(lines[0], "MPX,Orvanto Project Manager,4.0,1252");
  EXPECT_EQ(lines[1], "10,$,1,2,\",\",.");
  EXPECT_EQ(lines[2], "11,2,1,2,8,40,$0.00/h,$0.00/h,1,1");
  EXPECT_EQ(lines[3], "12,0,1,480,/,:,AM,PM,0,0");
  EXPECT_EQ(lines[4], "20,5 Day,0,1,1,1,1,1,0");
  EXPECT_EQ(lines[6], "25,2,8:00,12:00,13:00,17:00");
  EXPECT_EQ(lineStartingWith(text, "30,"), "30,Demo,,,1,3/4/2025,,0,,,$0.00,$0.00,$0.00,0,0,0,0,0,0,0,0,,,,,0,0,,,");
  // Record 61 lists the columns that the 70 records fill in the same order: 26 numbers here and 26
  // fields in the Design line below, empty ones included. A column added to one has to be added to
  // the other.
  EXPECT_EQ(lineStartingWith(text, "61,"),
            "61,1,2,3,32,35,40,43,44,52,53,54,55,56,57,58,59,68,70,80,81,90,91,93,94,95,99");
  EXPECT_EQ(lineStartingWith(text, "70,Design"),
            "70,Design,,1,$0.00,$0.00,5,5,0,3/4/2025,3/8/2025,,,,,,,,,YES,NO,1,As soon as possible,0,0,500,1");
  EXPECT_EQ(lineStartingWith(text, "71,"), "71,\"Orvanto ID: A1000\"");
  EXPECT_NE(lineStartingWith(text, "70,Build").find(",1FS+2,"), std::string::npos);
}

TEST(MsProjectExport, SpansFollowTheScheduleUnit) {
  // Hours: a 4-hour task, a 16-hour lag and a 2-day float keep their own length.
  ExportProject hours(schedule::BaseUnit::Hours);
  Activity* first = hours.add("A1000", "First", hours.hours(4));
  Activity* second = hours.add("A1010", "Second", hours.hours(8));
  hours.link(first, second, Relationship::FS, hours.hours(16));
  hours.schedule();
  // Set after the schedule run, so the float to be exported is this one whatever the run worked
  // out.
  first->setTotalFloat(hours.hours(16));
  const std::string xml = hours.projectXml();
  EXPECT_TRUE(contains(xml, "<Duration>PT4H0M0S</Duration>"));
  // Lag and slack count tenths of a minute: 16 hours are 960 minutes, written as 9600.
  EXPECT_TRUE(contains(xml, "<LinkLag>9600</LinkLag>"));
  EXPECT_TRUE(contains(xml, "<TotalSlack>9600</TotalSlack>"));
  // MPX gives the duration in days of eight hours, so four hours become 0.5.
  EXPECT_NE(lineStartingWith(hours.mpx(), "70,First").find(",0.5,0.5,"), std::string::npos) << "14400 s";

  // Days: a 2-day lag and float are whole 8-hour days.
  ExportProject days;
  Activity* a = days.add("A1000", "A", days.days(3));
  Activity* b = days.add("A1010", "B", days.days(0), Activity::StartMilestone);
  days.link(a, b, Relationship::FS, days.days(2));
  days.schedule();
  a->setTotalFloat(days.days(2));
  const std::string dayXml = days.projectXml();
  // Two days at 8 hours are 960 minutes, so the lag is the same 9600 as the 16 hours above. UID 1
  // is A, the first row.
  EXPECT_TRUE(contains(dayXml,
                       "      <PredecessorLink>\n"
                       "        <PredecessorUID>1</PredecessorUID>\n"
                       "        <Type>1</Type>\n"
                       "        <CrossProject>0</CrossProject>\n"
                       "        <LinkLag>9600</LinkLag>\n"
                       "        <LagFormat>7</LagFormat>\n"));
  EXPECT_TRUE(contains(dayXml, "<TotalSlack>9600</TotalSlack>"));
  // Look from B's name to the end of its task, so that elements of another task cannot match. The
  // closing bracket in the search for Duration keeps DurationFormat from matching as well.
  const std::string milestone = dayXml.substr(dayXml.find("<Name>B</Name>"));
  EXPECT_TRUE(contains(milestone.substr(0, milestone.find("</Task>")), "<DurationFormat>7</DurationFormat>"));
  EXPECT_FALSE(contains(milestone.substr(0, milestone.find("</Task>")), "<Duration>"));
  const std::string mpx = days.mpx();
  EXPECT_NE(lineStartingWith(mpx, "70,A,").find(",As soon as possible,0,2,500,"), std::string::npos);
  EXPECT_NE(lineStartingWith(mpx, "70,B,").find(",1FS+2,"), std::string::npos);
}

TEST(MsProjectExport, FinishConstraintsNameTheirOwnDay) {
  ExportProject p;
  Activity* start = p.add("A1000", "Start", p.days(2));
  start->setConstraint(schedule::ConstraintType::StartNoEarlier, on(2024, 3, 4));
  Activity* finish = p.add("A1010", "Finish", p.days(2));
  finish->setConstraint(schedule::ConstraintType::FinishNoLater, on(2024, 3, 8));
  const std::string xml = p.projectXml();
  // The date passed in is the day itself, not an exclusive end: the start constraint goes out at
  // 08:00 and the finish constraint at 17:00 of the same day, so 8 March must not slip to 7 March.
  EXPECT_TRUE(contains(xml, "<ConstraintType>4</ConstraintType>\n      <ConstraintDate>2024-03-04T08:00:00</"));
  EXPECT_TRUE(contains(xml, "<ConstraintType>7</ConstraintType>\n      <ConstraintDate>2024-03-08T17:00:00</"));
  const std::string mpx = p.mpx();
  EXPECT_NE(lineStartingWith(mpx, "70,Finish").find(",3/8/2024,"), std::string::npos);
  EXPECT_NE(lineStartingWith(mpx, "70,Finish").find(",finish no later than,"), std::string::npos);
}

TEST(MsProjectExport, NotesDropImportMarkersAndTrailingLineFeeds) {
  // A marker goes when it follows a line feed and has a number: in the fourth case its text
  // disappears but the line feeds around it stay. A marker on the very first line, or one without
  // a number, is kept. Line feeds at the end are cut, and the ID line follows after one blank
  // line, or stands alone when the notes are empty.
  const struct {
    std::string notes;
    std::string exported;
  } cases[] = {
      {"", "Orvanto ID: A1"},
      {"Check\n\n", "Check\n\nOrvanto ID: A1"},
      {"Check\n\nXML ID: 7", "Check\n\nOrvanto ID: A1"},
      {"Check\n\nMPX ID: 7\nafter", "Check\n\n\nafter\n\nOrvanto ID: A1"},
      {"MPX ID: 3\nXML ID: 7", "MPX ID: 3\n\nOrvanto ID: A1"},
      {"XML ID: \nkept", "XML ID: \nkept\n\nOrvanto ID: A1"},
  };
  for (const auto& c : cases) EXPECT_EQ(exportedNotes(c.notes, "A1"), c.exported) << c.notes;
}

TEST(MsProjectExport, TextsGoOutInWindows1252) {
  // The e acute and the euro sign have a byte in Windows-1252, E9 and 80; the Greek omega has none
  // and becomes a question mark.
  EXPECT_EQ(exportedText("Caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9mega"), "Caf\xE9 \x80 ?mega");
  // Broken UTF-8 does not stop the conversion: a stray byte and a cut-off sequence both become one
  // question mark.
  EXPECT_EQ(exportedText("bad \xFF byte"), "bad ? byte");
  EXPECT_EQ(exportedText("cut \xC3"), "cut ?");

  ExportProject p;
  p.add("A1000", "Caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9mega", p.days(1));
  EXPECT_NE(lineStartingWith(p.mpx(), "70,").find("Caf\xE9 \x80 ?mega"), std::string::npos);
  // Project XML holds the text in UTF-8, yet the omega is lost here too, since both formats limit
  // the text to what the code page holds.
  EXPECT_TRUE(contains(p.projectXml(), "<Name>Caf\xC3\xA9 \xE2\x82\xAC ?mega</Name>"));
}

TEST(MsProjectExport, GroupedRowsBecomeSummaryTasksWithOutlineNumbers) {
  ExportProject p;
  schedule::ActivityCode area("Area", schedule::newUuid());
  const schedule::Uuid x = schedule::newUuid();
  const schedule::Uuid y = schedule::newUuid();
  area.addValue({"X", x});
  area.addValue({"Y", y});
  ASSERT_TRUE(p.manager->addActivityCode(area));
  Activity* x1 = p.add("A1000", "X one", p.days(1));
  Activity* x2 = p.add("A1010", "X two", p.days(1));
  Activity* y1 = p.add("A1020", "Y one", p.days(1));
  p.add("A1030", "Loose", p.days(1));
  p.manager->assignActivityCode(x1->getUuid(), area.getUuid(), x);
  p.manager->assignActivityCode(x2->getUuid(), area.getUuid(), x);
  p.manager->assignActivityCode(y1->getUuid(), area.getUuid(), y);
  p.link(x1, y1, Relationship::FS, p.days(0));
  schedule::CodeOption option;
  option.codeUuid = area.getUuid();
  option.shown = true;
  // The layout decides the bands: the code has to be shown here for its values to become summary
  // tasks.
  p.project.getActiveLayout()->setCodeOptions({option});

  mpp::MpxProjectData data;
  setExportDefaults(data);
  ASSERT_TRUE(fillMpxProjectData(p.project, data, true));
  std::vector<std::tuple<std::string, std::string, int, bool>> rows;
  for (const auto& [uid, task] : data.tasks)
    rows.emplace_back(task->name, task->outlineNumber, task->outlineLevel, task->summary);
  const std::vector<std::tuple<std::string, std::string, int, bool>> expected = {
      {"X", "1", 1, true},        {"X one", "1.1", 2, false},          {"X two", "1.2", 2, false}, {"Y", "2", 1, true},
      {"Y one", "2.1", 2, false}, {"No value assigned", "3", 1, true}, {"Loose", "3.1", 2, false}};
  EXPECT_EQ(rows, expected);
  // Bands take UIDs as well: X is 1, X one 2, X two 3 and Y 4, so Y one is 5 and its predecessor X
  // one is 2.
  ASSERT_EQ(data.tasks.at(5)->predecessors.size(), 1u);
  EXPECT_EQ(data.tasks.at(5)->predecessors[0].predecessorUid, 2);
}

TEST(MsProjectExport, APredecessorWithoutARowIsSkippedWithAWarning) {
  ExportProject p;
  Activity* design = p.add("A1000", "Design", p.days(5));
  Activity* build = p.add("A1010", "Build", p.days(3));
  p.link(design, build, Relationship::FS, p.days(2));
  ASSERT_EQ(build->getPredecessors().size(), 1u);
  const Relationship& relationship = build->getPredecessors().front();
  const std::string warning = "Could not find the exported row of predecessor 'A1000'; skipping relationship";

  LogCapture log;
  // The empty map knows no rows, so both formats return nothing and log one warning: two so far.
  for (const bool projectXml : {false, true}) EXPECT_FALSE(exportMsRelationship(relationship, {}, projectXml));
  EXPECT_EQ(log.count(google::GLOG_WARNING, warning), 2);
  // Another activity's row is no row of the predecessor.
  EXPECT_FALSE(exportMsRelationship(relationship, {{build->getUuid(), 2}}, false));
  EXPECT_EQ(log.count(google::GLOG_WARNING, warning), 3);

  const std::optional<mpp::MpxRelation> linked = exportMsRelationship(relationship, {{design->getUuid(), 4}}, false);
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->predecessorUid, 4);
  EXPECT_EQ(log.count(google::GLOG_WARNING, warning), 3);
}

TEST(MsProjectExport, TheFilesAreThoseOfTheWholeRecord) {
  // The entries hand each task to the writer as it is made; the record filled
  // with every task must give the same files.
  ExportProject p;
  schedule::ActivityCode area("Area", schedule::newUuid());
  const schedule::Uuid x = schedule::newUuid();
  area.addValue({"X", x});
  ASSERT_TRUE(p.manager->addActivityCode(area));
  Activity* x1 = p.add("A1000", "X one", p.days(3));
  x1->setNotes("Check the site first.");
  Activity* x2 = p.add("A1010", "X two", p.days(2));
  Activity* loose = p.add("A1020", "Loose", p.days(4));
  Activity* milestone = p.add("A1030", "Done", p.days(0), Activity::FinishMilestone);
  p.add("A1040", "Flag", p.days(0), Activity::StartFlag);
  p.manager->assignActivityCode(x1->getUuid(), area.getUuid(), x);
  p.manager->assignActivityCode(x2->getUuid(), area.getUuid(), x);
  // A predecessor in a later row: Project XML writes it first.
  p.link(loose, x2, Relationship::SS, p.days(1));
  p.link(x1, milestone, Relationship::FF, p.days(0));
  p.link(x2, milestone, Relationship::FF, p.days(2));
  schedule::CodeOption option;
  option.codeUuid = area.getUuid();
  option.shown = true;
  p.project.getActiveLayout()->setCodeOptions({option});
  p.schedule();

  for (const bool projectXml : {false, true}) {
    SCOPED_TRACE(projectXml ? "Project XML" : "MPX");
    mpp::MpxProjectData data;
    setExportDefaults(data);
    ASSERT_TRUE(fillMpxProjectData(p.project, data, projectXml));
    // Five activities and two bands, X and "No value assigned".
    ASSERT_EQ(data.tasks.size(), 7u);
    std::ostringstream whole;
    if (projectXml) {
      mpp::writeProjectXml(whole, data);
    } else {
      mpp::writeMpx(whole, data);
    }
    // The fixture exports the project anew here, so the comparison also relies on the output not
    // depending on when it was written.
    EXPECT_EQ(projectXml ? p.projectXml() : p.mpx(), whole.str());
  }
}

TEST(MsProjectExport, CalendarsBecomeWeeksAndSingleDayExceptions) {
  ExportProject p;
  p.add("A1000", "A", p.days(5));
  p.schedule();  // Tuesday 4 to Monday 10 March
  auto holidays = std::make_shared<schedule::Calendar>("Holidays");
  holidays->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  // One day, twice, and a yearly day without an end, and one that reaches year 9999.
  holidays->addNonWork(
      std::make_shared<schedule::Daily>(boost::gregorian::date(2025, 3, 5), boost::gregorian::date(2025, 3, 6), 1, 1));
  holidays->addNonWork(
      std::make_shared<schedule::Daily>(boost::gregorian::date(2025, 3, 5), boost::gregorian::date(2025, 3, 6), 1, 1));
  // Starts in 2020 and has no end, so the export has to limit it to a window; in this one it falls
  // on 7 March 2025.
  holidays->addNonWork(std::make_shared<schedule::Yearly>(
      boost::gregorian::date(2020, 3, 7), boost::gregorian::date(boost::gregorian::pos_infin), 1, 0, false, 0));
  holidays->addNonWork(std::make_shared<schedule::Daily>(boost::gregorian::date(9999, 12, 1),
                                                         boost::gregorian::date(9999, 12, 31), 1, 0));
  ASSERT_TRUE(p.manager->addCalendar(holidays));

  mpp::MpxProjectData data;
  setExportDefaults(data);
  ASSERT_TRUE(fillMpxProjectData(p.project, data, false));
  // The manager already has "5 Day", "6 Day" and "7 Day"; Holidays, added last, is the fourth and
  // gets UID 4.
  ASSERT_EQ(data.calendars.size(), 4u);
  EXPECT_EQ(data.calendars.at("5 Day")->uid, 1);
  // The default calendar is marked as base and the header refers to its UID; "6 Day" is not
  // marked.
  EXPECT_TRUE(data.calendars.at("5 Day")->isBaseCalendar);
  EXPECT_FALSE(data.calendars.at("6 Day")->isBaseCalendar);
  EXPECT_EQ(data.header.calendarUid, 1);
  EXPECT_EQ(data.calendars.at("Holidays")->uid, 4);
  const mpp::MpxCalendar& exported = *data.calendars.at("Holidays");
  EXPECT_EQ(exported.days[0].dayType, mpp::kMpxNonWorkingDay);
  EXPECT_EQ(exported.days[0].rangeCount, 0);
  EXPECT_EQ(exported.days[6].dayType, mpp::kMpxWorkingDay);
  EXPECT_EQ(exported.days[6].rangeCount, 2);
  EXPECT_EQ(exported.days[6].ranges[1].to.seconds, 17 * 3600);
  // The window reaches one span (6 days) either side: 2025-02-26 to 2025-03-17.
  std::vector<std::int64_t> days;
  for (const auto& exception : exported.exceptions) {
    // A one-day exception runs from 00:00 to 23:59 of the same day, 86340 seconds, not to the next
    // midnight.
    EXPECT_EQ(exception->toDate - exception->fromDate, 23 * 3600 + 59 * 60);
    EXPECT_EQ(exception->working, 0);
    days.push_back(exception->fromDate);
  }
  // The day added twice appears once; the yearly holiday gives the second entry.
  const std::vector<std::int64_t> expected = {mpp::secondsFromCivil({2025, 3, 5}), mpp::secondsFromCivil({2025, 3, 7})};
  EXPECT_EQ(days, expected) << "no day from year 9999 either";
  EXPECT_TRUE(data.calendars.at("7 Day")->exceptions.empty());
}

}  // namespace
