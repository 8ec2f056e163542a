// The SDEF export: a small schedule written line by line, the codes and IDs
// it makes up, the holidays, the code fields, the unit costs and progress.

#include "sdef_export/sdefexport.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "commalocale.h"
#include "nonwork.h"
#include "projectmanager.h"
#include "relationship.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "storepoint.h"
#include "uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace prj_convert {
namespace {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

// Gives midnight at the start of the day. A finish in these tests is therefore the midnight after
// the last day: on(2025, 3, 8) ends work that the file shows as finished 07MAR25. Boost's year,
// month and day types are built from unsigned short, hence the casts.
Instant on(int year, int month, int day) {
  return Instant(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                        static_cast<unsigned short>(day)));
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// A schedule in days with one calendar "5 Day" (Saturday and Sunday off),
// data date and project start 3 March 2025.
struct SdefProject {
  schedule::ProjectManager project;
  schedule::ActivityManager* manager = nullptr;
  std::shared_ptr<schedule::Calendar> fiveDay;

  SdefProject() {
    // The active schedule is reached through a storepoint and a layout, so both are created before
    // the manager is fetched. A project that has neither exports nothing, as a later test expects.
    project.createStorepoint("Current", false);
    project.addDefaultLayout();
    manager = project.getActiveActivityManager();
    fiveDay = addCalendar("5 Day");
    fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    manager->setDefaultCalendar(fiveDay);
    project.getActiveStorepoint()->dataDate = on(2025, 3, 3);
    manager->setProjectStart(on(2025, 3, 3));
  }

  // Calendars take their codes in the order they are added; "5 Day" comes first and has code 1.
  std::shared_ptr<schedule::Calendar> addCalendar(const std::string& name) {
    auto calendar = std::make_shared<schedule::Calendar>(name);
    EXPECT_TRUE(manager->addCalendar(calendar));
    return calendar;
  }

  // A task of `days` days from `start` to midnight after its last day.
  Activity* add(const std::string& id, const std::string& description, std::int32_t days, const Instant& start,
                const Instant& end) {
    Activity activity(id, BaseUnit::Days);
    activity.setDescription(description);
    activity.setOriginalDuration(BaseSpan(days, BaseUnit::Days));
    activity.setRemainingDuration(BaseSpan(days, BaseUnit::Days));
    activity.setCurrentPeriod(schedule::Period(start, end));
    // Tests go on editing through the returned pointer, since the activity built here is a local
    // that ends with the call. What they set later, such as a constraint, shows in the export.
    Activity* added = manager->addActivity(activity);
    EXPECT_NE(added, nullptr) << id;
    return added;
  }

  Activity* add(const std::string& id) { return add(id, "", 1, on(2025, 3, 3), on(2025, 3, 4)); }

  // Takes the predecessor first, whereas the PRED record names the successor first: link(excavate,
  // pour) comes out as PRED 1020 1010.
  void link(Activity* from, Activity* to, std::int32_t type, std::int32_t lag = 0) {
    schedule::Relationship relationship(from, to);
    relationship.setType(type);
    relationship.setLag(BaseSpan(lag, BaseUnit::Days));
    manager->addRelationship(relationship, true);
  }

  std::string write(const SdefExportOptions& options) const {
    std::ostringstream out;
    EXPECT_TRUE(exportScheduleToSdef(project, out, options));
    return out.str();
  }

  std::vector<std::string> lines(const SdefExportOptions& options) const {
    std::vector<std::string> lines;
    std::istringstream in(write(options));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The lines of the file that start with `record`.
  std::vector<std::string> records(const SdefExportOptions& options, const std::string& record) const {
    std::vector<std::string> found;
    for (const std::string& line : lines(options)) {
      // Searching backwards from position 0 can only match at the start of the line, so this is a
      // prefix test. A trailing blank in the argument ends the ID: "ACTV 9 " does not find
      // activity 90.
      if (line.rfind(record, 0) == 0) found.push_back(line);
    }
    return found;
  }
};

SdefExportOptions demoOptions() {
  SdefExportOptions options;
  options.projectIdentifier = "DEMO";
  options.projectName = "Demo Tower";
  options.contractorName = "ACME";
  options.contractNumber = "C123";
  return options;
}

// Shows how the model's instants become the file's days. Pour runs to midnight of 13 March and is
// written as finished 12MAR25, which is also the project's finish. Its constraint, set at midnight
// of 14 March, is not moved back and is written as 14MAR25.
TEST(SdefExport, ASmallScheduleGivesItsRecordsByteForByte) {
  SdefProject p;
  Activity* excavate = p.add("A1010", "Excavate", 5, on(2025, 3, 3), on(2025, 3, 8));
  Activity* pour = p.add("A1020", "Pour", 3, on(2025, 3, 10), on(2025, 3, 13));
  pour->setConstraint(schedule::ConstraintType::FinishNoLater, on(2025, 3, 14));
  p.link(excavate, pour, schedule::Relationship::FS);
  // Unscheduled, with no float.
  for (Activity* activity : {excavate, pour}) activity->setTotalFloat(BaseSpan(0, BaseUnit::Days));

  const std::vector<std::string> expected = {
      "VOLM  1",
      "PROJ 03MAR25 DEMO Demo Tower" + blanks(38) + " ACME" + blanks(32) + " P C123   03MAR25 12MAR25",
      "CLDR 1 NYYYYYN 5 Day" + blanks(25),
      "ACTV 1010       Excavate                         5            1     0" + blanks(60),
      "ACTV 1020       Pour                             3 14MAR25 LF 1     0" + blanks(60),
      "PRED 1020       1010       C    0",
      "PROG 1010                         5         0.00         0.00            0 03MAR25 07MAR25                     "
      "0",
      "PROG 1020                         3         0.00         0.00            0 10MAR25 12MAR25                     "
      "0",
      "END",
  };
  // Nine records and nine line ends mean that END has one too. The text itself is checked because
  // lines() splits with getline, which loses that detail.
  const std::string file = p.write(demoOptions());
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 9);
  EXPECT_EQ(file.back(), '\n');
  const std::vector<std::string> lines = p.lines(demoOptions());
  EXPECT_EQ(lines, expected);
  const std::vector<std::size_t> lengths = {7, 128, 45, 129, 129, 33, 112, 112, 3};
  ASSERT_EQ(lines.size(), lengths.size());
  for (std::size_t at = 0; at < lines.size(); ++at) EXPECT_EQ(lines[at].size(), lengths[at]) << lines[at];
}

// The finish comes out as the project start taken back a day, like other finishes at midnight: 3
// March gives 02MAR25. The calendar is written even though no activity uses it.
TEST(SdefExport, AScheduleWithoutActivitiesEndsTheProjectTheDayBeforeItsStart) {
  SdefProject p;
  const std::vector<std::string> expected = {
      "VOLM  1",
      "PROJ 03MAR25 DEMO Demo Tower" + blanks(38) + " ACME" + blanks(32) + " P C123   03MAR25 02MAR25",
      "CLDR 1 NYYYYYN 5 Day" + blanks(25),
      "END",
  };
  EXPECT_EQ(p.lines(demoOptions()), expected);
}

TEST(SdefExport, AProjectWithoutAnActiveScheduleWritesNothing) {
  schedule::ProjectManager project;
  std::ostringstream out;
  EXPECT_FALSE(exportScheduleToSdef(project, out, demoOptions()));
  EXPECT_TRUE(out.str().empty());
}

TEST(SdefExport, AFailedStreamIsReported) {
  SdefProject p;
  p.add("A1");
  std::ostringstream out;
  // A stream that has gone bad ignores further output without throwing, so the export can learn of
  // the failure only from the stream's state.
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(exportScheduleToSdef(p.project, out, demoOptions()));
}

// The time of day is dropped, not rounded: 23:00 on 31 December stays 31DEC99. No day is taken off
// here either, so midnight of 1 January gives 01JAN00. The yearless form puts two blanks for the
// year and so keeps the width of seven characters.
TEST(SdefExport, DatesUseEnglishCapitalsAndUnsetInstantsGiveNothing) {
  struct Case {
    Instant t;
    const char* dated;
    const char* yearless;
  };
  const Case cases[] = {
      {on(2017, 3, 5), "05MAR17", "05MAR  "},
      {on(1999, 12, 31) + boost::posix_time::hours(23), "31DEC99", "31DEC  "},
      {on(2000, 1, 1), "01JAN00", "01JAN  "},
      {on(2024, 9, 30), "30SEP24", "30SEP  "},
      {Instant(boost::posix_time::not_a_date_time), "", ""},
      {Instant(boost::posix_time::pos_infin), "", ""},
  };
  // The process's locale names its months otherwise, and must not count.
  const std::locale previous = std::locale::global(scheduletest::commaDecimalLocale());
  for (const Case& each : cases) {
    EXPECT_EQ(formatSdefDate(each.t), each.dated);
    EXPECT_EQ(formatSdefYearlessDate(each.t), each.yearless);
  }
  // The locale is global to the process, so it must be put back for the tests that follow. The
  // loop uses EXPECT, which goes on after a failure; an ASSERT would return before this line.
  std::locale::global(previous);
}

// IDs that can keep their own number do so before any other is moved. With A7, B7, C7, D8, E9 the
// first three share 7: A7 keeps it, 8 and 9 belong to D8 and E9, so B7 gets 10 and C7 gets 11. An
// ID without digits starts from 0, so BETA passes the 0 of ALPHA and the 1 of X1 and gets 2. With
// letters allowed the IDs stay as they are.
TEST(SdefExport, ActivityIdsAreMadeFromTheLastNumberAndSharedNumbersMoveUp) {
  struct Case {
    std::vector<std::string> ids;  // in activity order
    bool alphanumeric;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"A10", "B10", "C11", "D20"}, false, {"10", "12", "11", "20"}},
      {{"A1010", "B1010", "C1020"}, false, {"1010", "1011", "1020"}},
      {{"ALPHA", "BETA", "GAMMA", "X1"}, false, {"0", "2", "3", "1"}},
      {{"A7", "B7", "C7", "D8", "E9"}, false, {"7", "10", "11", "8", "9"}},
      {{"A1010", "B1010", "Long-ID-12345"}, true, {"A1010", "B1010", "Long-ID-12345"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.ids.front());
    SdefProject p;
    std::vector<const Activity*> activities;
    for (const std::string& id : each.ids) activities.push_back(p.add(id));
    SdefExportOptions options;
    options.alphanumericActivityIds = each.alphanumeric;
    SdefCalendarCodes calendars;
    SdefActivityIds ids;
    assignSdefCodes(p.project, options, calendars, ids);
    std::vector<std::string> made;
    for (const Activity* activity : activities) made.push_back(ids.at(activity));
    EXPECT_EQ(made, each.expected);
  }
}

// Together with "5 Day" the project has twelve calendars, so exactly three come after code 9. No
// activity uses them, yet each gets a record.
TEST(SdefExport, CalendarsAfterTheNinthTakeLettersOnlyWhenAllowed) {
  SdefProject p;
  for (int n = 2; n <= 12; ++n) p.addCalendar("Calendar " + std::to_string(n));
  for (const bool alphanumeric : {false, true}) {
    SdefExportOptions options;
    options.alphanumericCalendarCodes = alphanumeric;
    std::vector<std::string> codes;
    // The code starts at column 5 and runs to the next blank, so codes of one and of two
    // characters both read right: after "CLDR 10" the blank is at 7 and the length is 2.
    for (const std::string& line : p.records(options, "CLDR")) codes.push_back(line.substr(5, line.find(' ', 5) - 5));
    const std::vector<std::string> tail =
        alphanumeric ? std::vector<std::string>{"A", "B", "C"} : std::vector<std::string>{"10", "11", "12"};
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 9, codes.end()), tail);
    EXPECT_EQ(codes[0], "1");
    EXPECT_EQ(codes[8], "9");
  }
}

TEST(SdefExport, HolidaysComeInByteOrderFifteenToALineAndYearlyOnesWithoutTheirYear) {
  SdefProject p;
  // The schedule spans 3 March to 25 April. It contains the sixteen days in April and 20 March
  // 2025 but no 25 December, which decides what the two exports below list.
  p.add("A1", "", 40, on(2025, 3, 3), on(2025, 4, 26));
  // Sixteen single days off: 1, 2, ... 16 April.
  for (int day = 1; day <= 16; ++day) {
    p.fiveDay->addNonWork(std::make_shared<schedule::Daily>(boost::gregorian::date(2025, 4, day),
                                                            boost::gregorian::date(2025, 4, day + 1), 1, 1));
  }
  // Christmas of every year, and a yearly rule ended before the schedule's end.
  p.fiveDay->addNonWork(std::make_shared<schedule::Monthly>(
      boost::gregorian::date(2025, 12, 25), boost::gregorian::date(boost::gregorian::pos_infin), 12, 0, false, 0));
  // Starts in 2024, before the schedule, and has one day inside it, 20 March 2025. The rule ends
  // on 1 April and does not go on every year, so its day keeps the year even with yearless
  // holidays.
  p.fiveDay->addNonWork(std::make_shared<schedule::Yearly>(boost::gregorian::date(2024, 3, 20),
                                                           boost::gregorian::date(2025, 4, 1), 1, 0, false, 0));

  SdefExportOptions options;
  options.yearlessHolidays = true;
  std::string first = "HOLI 1";
  for (const char* text : {"01APR25", "02APR25", "03APR25", "04APR25", "05APR25", "06APR25", "07APR25", "08APR25",
                           "09APR25", "10APR25", "11APR25", "12APR25", "13APR25", "14APR25", "15APR25"}) {
    first += std::string(" ") + text;
  }
  // Entries sort as text with the day in front, so 20MAR25 comes after 16APR25. Sixteen single
  // days, one day in March and the yearless Christmas make 18, which split into 15 and 3.
  EXPECT_EQ(p.records(options, "HOLI"), (std::vector<std::string>{first, "HOLI 1 16APR25 20MAR25 25DEC  "}));

  options.yearlessHolidays = false;
  const std::vector<std::string> dated = p.records(options, "HOLI");
  ASSERT_EQ(dated.size(), 2u);
  EXPECT_EQ(dated[1], "HOLI 1 16APR25 20MAR25") << "no Christmas falls inside the schedule";
}

TEST(SdefExport, ConstraintsRelationshipsAndTheirOrder) {
  SdefProject p;
  // 9 orders before 10 and 20 as a number, after them as a text.
  Activity* a = p.add("A9");
  Activity* b = p.add("A10");
  Activity* c = p.add("A20");
  a->setConstraint(schedule::ConstraintType::MustStartOn, on(2025, 3, 5));
  p.link(b, a, schedule::Relationship::SF, -2);
  p.link(c, a, schedule::Relationship::SS, 3);
  p.link(b, c, schedule::Relationship::FF);

  SdefExportOptions options;
  // Reads the seven characters of the date, a blank and the two of the type. The options are
  // captured by reference, so the same lambda sees the switch turned on between its two calls;
  // while it is off, MustStartOn leaves all ten blank.
  const auto constraintOfA9 = [&] { return p.records(options, "ACTV 9 ").at(0).substr(51, 10); };
  EXPECT_EQ(constraintOfA9(), blanks(10));
  options.extendedConstraintTypes = true;
  EXPECT_EQ(constraintOfA9(), "05MAR25 MS");

  // Sorted by predecessor and then by successor, both as numbers: under predecessor 10, successor
  // 9 comes before 20, which as text would be the other way round. The links were added in another
  // order. SF shares the letter C with FS, and the lag keeps its sign.
  const std::vector<std::string> expected = {
      "PRED 9          10         C   -2",
      "PRED 20         10         F    0",
      "PRED 9          20         S    3",
  };
  EXPECT_EQ(p.records(options, "PRED"), expected);
  std::vector<schedule::Relationship> relationships;
  p.manager->getRelationships(relationships);
  SdefCalendarCodes calendars;
  SdefActivityIds ids;
  assignSdefCodes(p.project, options, calendars, ids);
  // Each relationship is compared with itself and with the others in both directions. Equal IDs
  // must give false both ways, which is what a sort needs of its ordering.
  for (const auto& r : relationships) {
    for (const auto& s : relationships) {
      EXPECT_EQ(compareSdefSuccessorIds(ids, r, s),
                std::stoi(ids.at(r.getSuccessor())) < std::stoi(ids.at(s.getSuccessor())));
      EXPECT_EQ(compareSdefPredecessorIds(ids, r, s),
                std::stoi(ids.at(r.getPredecessor())) < std::stoi(ids.at(s.getPredecessor())));
    }
  }
}

TEST(SdefExport, CodeFieldsTakeTheMappedValuesCutAtWholeCharacters) {
  SdefProject p;
  schedule::ActivityCode workers("Crew size", schedule::newUuid());
  schedule::ActivityCode feature("Feature", schedule::newUuid());
  schedule::ActivityCode area("Area", schedule::newUuid());
  const schedule::Uuid big = schedule::newUuid();
  const schedule::Uuid odd = schedule::newUuid();
  const schedule::Uuid twelve = schedule::newUuid();
  const schedule::Uuid long_ = schedule::newUuid();
  const schedule::Uuid north = schedule::newUuid();
  // This code fills a field of three digits: 1500 is held at 999, 12a is not a number and gives 0,
  // and 12 is set to the right.
  workers.addValue({"1500", big});
  workers.addValue({"12a", odd});
  workers.addValue({"12", twelve});
  // 29 bytes, then a two-byte character that does not fit the 30 bytes.
  feature.addValue({std::string(29, 'f') + "\xC3\xA9tail", long_});
  area.addValue({"North\tSide", north});
  for (const auto* code : {&workers, &feature, &area}) EXPECT_TRUE(p.manager->addActivityCode(*code));

  struct Case {
    std::string id;
    schedule::Uuid workersValue;
    bool withFeature;
    std::string workersField;
  };
  const Case cases[] = {
      {"A1", big, true, "999"},
      {"A2", odd, false, "  0"},
      {"A3", twelve, false, " 12"},
      {"A4", workers.getNoneValue().uuid, false, "  0"},
  };
  for (const Case& each : cases) {
    Activity* activity = p.add(each.id, "Line one\r\nline two", 1, on(2025, 3, 3), on(2025, 3, 4));
    p.manager->assignActivityCode(activity->getUuid(), workers.getUuid(), each.workersValue);
    if (each.withFeature) p.manager->assignActivityCode(activity->getUuid(), feature.getUuid(), long_);
    p.manager->assignActivityCode(activity->getUuid(), area.getUuid(), north);
  }
  SdefExportOptions options;
  // The key is the number of a field in the ACTV record. As checked below, field 1 takes three
  // characters from column 66, field 3 four from column 75, and field 8 thirty from column 99 to
  // the end of the line.
  options.codeMapping = {{1, workers.getUuid()}, {3, area.getUuid()}, {8, feature.getUuid()}};
  const std::vector<std::string> lines = p.records(options, "ACTV");
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    SCOPED_TRACE(cases[at].id);
    const std::string& line = lines[at];
    // The carriage return and the line feed each become a blank, so the record stays on one line:
    // 8 + 2 + 8 characters and 12 blanks fill the 30.
    EXPECT_EQ(line.substr(16, 30), "Line one  line two            ");
    EXPECT_EQ(line.substr(66, 3), cases[at].workersField);
    EXPECT_EQ(line.substr(75, 4), "Nort");
    // The 29 letters leave one byte for a two-byte character, which is left out whole and replaced
    // by a blank instead of being split.
    EXPECT_EQ(line.substr(99), cases[at].withFeature ? std::string(29, 'f') + blanks(1) : blanks(30));
  }
  // A mapping whose code is gone leaves its field as if unmapped.
  EXPECT_TRUE(p.manager->deleteActivityCode(area.getUuid()));
  EXPECT_EQ(p.records(options, "ACTV").at(0).substr(75, 4), blanks(4));
}

TEST(SdefExport, UnitCostsForActivitiesPricedOnlyByTheirResources) {
  SdefProject p;
  // Currency counts thousandths: 12'500 is the 12.5000 of the first record. The crew costs 40 for
  // each unit and 5 once for its assignment.
  auto tons = std::make_shared<schedule::Resource>("Gravel", schedule::Resource::Material, "Tons", BaseUnit::Days, 0.0,
                                                   1.0, schedule::currency_t(12'500), schedule::currency_t(0));
  auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "hr", BaseUnit::Days, 0.0, 1.0,
                                                   schedule::currency_t(40'000), schedule::currency_t(5'000));
  schedule::ResourceLibrary& library = p.manager->getResourceLibrary();
  ASSERT_TRUE(library.addResource(tons));
  ASSERT_TRUE(library.addResource(crew));
  Activity* fill = p.add("A1");
  Activity* mixed = p.add("A2");
  Activity* priced = p.add("A3");
  Activity* bare = p.add("A4");
  // Half done, so 4 of the 8 units show as complete in its record; the mixed activity has no
  // progress and shows 0.
  fill->setPhysicalPercentComplete(0.5);
  // A cost of its own takes this activity out of the UNIT records, although it has a resource; the
  // bare one is left out for having none.
  ASSERT_TRUE(priced->setTotalCost(schedule::currency_t(1'000)));
  const auto assign = [&](Activity* activity, const std::shared_ptr<schedule::Resource>& resource, double units) {
    ASSERT_TRUE(library.addAssignment(schedule::ResourceAssignment(
        activity, resource, schedule::ResourceAssignment::Total, units, schedule::ResourceAssignment::Prorated)));
  };
  assign(fill, tons, 8.0);
  assign(mixed, tons, 1.0);
  assign(mixed, crew, 3.0);
  assign(priced, tons, 2.0);
  (void)bare;
  // The file's numbers never follow the process's locale.
  const std::locale previous = std::locale::global(scheduletest::commaDecimalLocale());
  const std::vector<std::string> units = p.records(SdefExportOptions(), "UNIT");
  std::locale::global(previous);
  const std::vector<std::string> expected = {
      "UNIT 1                 8.0000       12.5000        4.0000 Tns",
      // (12.5 + 3 * 40 + 5) / 4 units
      "UNIT 2                 4.0000       34.3750        0.0000 HR ",
  };
  EXPECT_EQ(units, expected);
}

// The finished activity prints 0 remaining though it was added with 2 days, and its early and late
// dates and float stay blank. For the late one a float of -1 gives a minus in a column of its own
// and again in the number, and its late period, 4 March to midnight of 6 March, prints as 04MAR25
// 05MAR25.
TEST(SdefExport, AFinishedActivityShowsOnlyItsActualDatesAndAFloatItsSignTwice) {
  SdefProject p;
  Activity* done = p.add("A1", "Done", 2, on(2025, 3, 3), on(2025, 3, 5));
  done->setActualStart(on(2025, 3, 3));
  done->setActualFinish(on(2025, 3, 5));
  Activity* late = p.add("A2", "Late", 2, on(2025, 3, 5), on(2025, 3, 7));
  late->setLatePeriod(schedule::Period(on(2025, 3, 4), on(2025, 3, 6)));
  late->setTotalFloat(BaseSpan(-1, BaseUnit::Days));
  const std::vector<std::string> lines = p.records(SdefExportOptions(), "PROG");
  const std::vector<std::string> expected = {
      "PROG 1" + blanks(10) + "03MAR25 04MAR25   0         0.00         0.00            0" + blanks(38),
      "PROG 2" + blanks(25) + "   2         0.00         0.00            0 05MAR25 06MAR25 04MAR25 05MAR25 -  -1",
  };
  EXPECT_EQ(lines, expected);
}

// The dialog's OK stores its settings; the project file keeps them, so the
// document must learn whether there is anything new to keep.
TEST(SdefExportOptions, StoringSaysWhetherTheProjectsSettingsChangedAndTheyReadBack) {
  const schedule::Uuid crew = schedule::newUuid();
  const schedule::Uuid area = schedule::newUuid();
  struct Case {
    const char* name;
    std::function<void(SdefExportOptions&)> edit;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"nothing", [](SdefExportOptions&) {}, false},
      {"a text", [](SdefExportOptions& o) { o.contractNumber = "C124"; }, true},
      {"a text emptied", [](SdefExportOptions& o) { o.projectName.clear(); }, true},
      {"a switch", [](SdefExportOptions& o) { o.negativeLag = !o.negativeLag; }, true},
      {"a code mapped", [&](SdefExportOptions& o) { o.codeMapping[8] = crew; }, true},
      {"a mapping removed", [](SdefExportOptions& o) { o.codeMapping.erase(2); }, true},
      {"a field given another code", [&](SdefExportOptions& o) { o.codeMapping[2] = crew; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::ProjectManager project;
    project.sdefProjectName = "Tower";
    project.sdefProjectIdentifier = "TWR";
    project.sdefContractNumber = "C123";
    project.sdefContractorName = "ACME";
    project.negativeLag = false;
    // Mapped in the order a file may list them, not by field.
    project.codeMapping = {{2, area}, {1, crew}};
    // Kept to show that storing unchanged options leaves the stored list alone, not even putting
    // field 1 before field 2.
    const std::vector<schedule::SdefCodeMapping> read = project.codeMapping;
    SdefExportOptions options = sdefOptionsOf(project);
    c.edit(options);
    EXPECT_EQ(storeSdefOptions(project, options), c.changed);
    EXPECT_EQ(sdefOptionsOf(project), options);
    if (!c.changed) {
      EXPECT_EQ(project.codeMapping, read);
    }
    EXPECT_FALSE(storeSdefOptions(project, options)) << "stored twice";
  }
}

}  // namespace
}  // namespace prj_convert
