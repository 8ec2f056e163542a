/*
 * Checks that a project survives being written as XER and read back by the library's own import.
 * Each test builds or imports a project, passes it through exportXer() and importXerText(), and
 * compares the two schedules by ids and names, since the import creates new objects. Differences
 * that belong to the format are part of the expectations, above all the project node that the
 * export puts on top of the WBS and that moves other levels down by one.
 */
#include "xerexportfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

using namespace xerexport;
using prj_convert::XerExportOptions;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// A scheduled, day-based project with every kind of activity, relationship
// type and progress state, two calendars, a code and a resource.
struct RichProject {
  XerExportProject p = makeEmptyExportProject();
  std::shared_ptr<schedule::Calendar> sixDay = weekCalendar("Six Day", {0});
  // Uuid of the "Area" code, set in the constructor before the first assign(), which reads it.
  schedule::Uuid area;

  RichProject() {
    // Makes Wednesday 20 March 2024 a day off; the test checks that the 19th and the 21st remain
    // working days.
    p.standard->addNonWork(std::make_shared<schedule::Daily>(
        boost::gregorian::date(2024, 3, 20), boost::gregorian::date(boost::gregorian::pos_infin), 1, 1));
    p.schedule->addCalendar(sixDay);
    // A week after the project start on 4 March, so that the actual dates below lie before the
    // data date.
    p.storepoint->setDataDate(at(2024, 3, 11));

    Activity* start = p.add("M0", "Start", 0, Activity::StartMilestone);
    Activity* done = p.add("T1", "Finished task", 3);
    Activity* running = p.add("T2", "Running task", 5);
    Activity* waiting = p.add("T3", "Waiting task", 4);
    Activity* hammock = p.add("H1", "Hammock", 0, Activity::Hammock);
    Activity* finish = p.add("M9", "Finish", 0, Activity::FinishMilestone);
    p.schedule->assignCalendar(waiting, sixDay);

    edit(start, [](Activity& a) { a.markStarted(at(2024, 3, 4)); });
    edit(done, [](Activity& a) {
      a.markStarted(at(2024, 3, 4));
      a.markFinished(at(2024, 3, 7));
    });
    // T2 has 3 of its 5 days left, which agrees with the 40 percent: (5 - 3) / 5 = 0.4.
    edit(running, [](Activity& a) {
      a.markStarted(at(2024, 3, 7));
      a.setRemainingDuration(BaseSpan(3, BaseUnit::Days));
      a.setPhysicalPercentComplete(0.4);
    });
    edit(waiting, [](Activity& a) { a.setConstraint(schedule::ConstraintType::StartNoEarlier, at(2024, 3, 18)); });
    edit(finish, [](Activity& a) { a.setConstraint(schedule::ConstraintType::FinishNoLater, at(2024, 4, 10)); });

    // Between them the links use all four types, with lags above, below and at zero. The two to
    // the hammock tie its start to T1 and its finish to T3.
    p.link(start, done, Relationship::SS);
    p.link(done, running, Relationship::SS, 1);
    p.link(running, waiting, Relationship::FS, -1);
    p.link(waiting, finish, Relationship::FF, 2);
    p.link(running, finish, Relationship::SF, 0);
    p.link(done, hammock, Relationship::SS, 0);
    p.link(waiting, hammock, Relationship::FF, 0);

    area = p.schedule->findOrAddActivityCode("Area")->getUuid();
    const std::vector<std::string> values = {"North", "South", "East"};
    // The order matters: the test expects North, South and East back in this order.
    for (const auto& value : values) p.schedule->findOrAddCodeValue(area, value);
    const auto* code = p.schedule->getActivityCode(area);
    assign(start, code->findValueByName("North")->uuid);
    assign(done, code->findValueByName("South")->uuid);
    assign(running, code->findValueByName("East")->uuid);
    // T3 is assigned the code's none value, whereas H1 and M9 get no assignment here, so both ways
    // of having no area go through the file.
    assign(waiting, code->getNoneValue().uuid);

    auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "units", BaseUnit::Days, 16.0,
                                                     8.0, schedule::currency_t(50000), schedule::currency_t(0));
    p.schedule->getResourceLibrary().addResource(crew);
    for (const auto& [activity, units] : {std::pair{running, 40.0}, std::pair{waiting, 32.0}})
      p.schedule->getResourceLibrary().addAssignment(schedule::ResourceAssignment(
          activity, crew, schedule::ResourceAssignment::Total, units, schedule::ResourceAssignment::Prorated));
    // Comes last, so that the dates reflect the progress, constraints, links and calendars set
    // above.
    p.run();
  }

  // Changes a copy and hands it to setActivity(), so the manager takes in all changes of one
  // activity together. The pointers from add() are used again afterwards for links and codes, so
  // they have to stay valid across the edit.
  template <typename Change>
  void edit(Activity* activity, Change change) {
    Activity edited = *activity;
    change(edited);
    ASSERT_TRUE(p.schedule->setActivity(edited));
  }
  void assign(const Activity* activity, const schedule::Uuid& value) {
    p.schedule->assignActivityCode(activity->getUuid(), area, value);
  }
};

// Leaves percentCompleteType and unlinkDurations at the defaults of XerExportOptions, unlike
// demoOptions(). The project name set here, and not the title of the project, is what comes back
// as title and as top WBS value.
XerExportOptions roundTripOptions() {
  XerExportOptions options;
  options.projectName = "Rich plan";
  options.shortName = "RICH";
  options.wbsSource = XerExportOptions::kNoWbs;
  options.skipLumpSum = true;
  return options;
}

// The cast passes over rules of other kinds, such as the holiday in "Standard", which the test
// checks separately. The result is sorted so that the order of the rules doesn't matter:
// "Standard" gives 0, 6 and "Six Day" gives 0.
std::vector<int> nonWorkWeekdays(const schedule::Calendar& calendar) {
  std::vector<int> days;
  for (const auto& rule : calendar.getRules())
    if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
      days.push_back(weekly->getWeekday());
  std::sort(days.begin(), days.end());
  return days;
}

// A missing code, assignment or value gives a marker in angle brackets instead of a failure, so
// two schedules compare equal when both lack the assignment, and a mismatch says what was missing.
std::string codeValueOf(const schedule::ActivityManager& schedule, const Activity& activity,
                        const std::string& codeName) {
  const schedule::ActivityCode* code = nullptr;
  for (const auto& c : schedule.getActivityCodes())
    if (c.getName() == codeName) code = &c;
  if (code == nullptr) return "<no code>";
  const auto assigned = schedule.getCodeAssignments(activity.getUuid());
  const auto held = assigned.find(code->getUuid());
  if (held == assigned.end()) return "<unassigned>";
  const auto* value = code->findValue(held->second);
  return value != nullptr ? value->name : "<unknown>";
}

}  // namespace

TEST(XerExportRoundTrip, OurImportReadsBackWhatTheExportWrote) {
  RichProject rich;
  const schedule::ActivityManager& before = *rich.p.schedule;
  auto imported = importXerText(exportXer(*rich.p.project, roundTripOptions()));
  ASSERT_NE(imported, nullptr);
  const schedule::Storepoint& storepoint = *imported->getActiveStorepoint();
  const schedule::ActivityManager& after = *storepoint.activityManager;

  EXPECT_EQ(imported->title, "Rich plan");
  EXPECT_EQ(after.getProjectStart(), before.getProjectStart());
  EXPECT_EQ(storepoint.dataDate, rich.p.storepoint->dataDate);

  // Calendars: names, weekdays, the default, the holiday.
  ASSERT_EQ(after.getCalendars().size(), 2u);
  for (const auto& calendar : before.getCalendars()) {
    const auto back = after.getCalendarByName(calendar->getName());
    ASSERT_NE(back, nullptr) << calendar->getName();
    EXPECT_EQ(nonWorkWeekdays(*back), nonWorkWeekdays(*calendar)) << calendar->getName();
  }
  ASSERT_NE(after.getDefaultCalendar(), nullptr);
  EXPECT_EQ(after.getDefaultCalendar()->getName(), "Standard");
  const auto standard = after.getCalendarByName("Standard");
  // One whole day from midnight to midnight: day(20) runs from 20 March 00:00 to 21 March 00:00.
  const auto day = [](int d) { return schedule::Period(at(2024, 3, d), at(2024, 3, d + 1)); };
  EXPECT_TRUE(standard->isNonWork(day(20), BaseUnit::Days));
  EXPECT_FALSE(standard->isNonWork(day(19), BaseUnit::Days));
  EXPECT_FALSE(standard->isNonWork(day(21), BaseUnit::Days));

  // The loop below only looks for the activities that were exported; the equal count rules out
  // additional ones.
  ASSERT_EQ(after.getActivityCount(), before.getActivityCount());
  for (auto it = before.activitiesBegin(); it != before.activitiesEnd(); ++it) {
    const Activity& a = **it;
    const Activity* b = after.findActivityById(a.getId());
    ASSERT_NE(b, nullptr) << a.getId();
    SCOPED_TRACE(a.getId());
    EXPECT_EQ(b->getDescription(), a.getDescription());
    EXPECT_EQ(b->getType(), a.getType());
    EXPECT_EQ(b->getOriginalDuration(), a.getOriginalDuration());
    EXPECT_EQ(b->getRemainingDuration(), a.getRemainingDuration());
    EXPECT_EQ(b->getCurrentStart(), a.getCurrentStart());
    EXPECT_EQ(b->getCurrentFinish(), a.getCurrentFinish());
    EXPECT_EQ(b->getActualStart(), a.getActualStart());
    EXPECT_EQ(b->getActualFinish(), a.getActualFinish());
    // The fraction passes through decimal text, so a small difference is allowed: for 0.4, about
    // 0.3999 to 0.4001.
    EXPECT_NEAR(b->getPhysicalPercentComplete().fraction, a.getPhysicalPercentComplete().fraction, 0.0001);
    EXPECT_EQ(b->getConstraintType(), a.getConstraintType());
    // T3 and M9 carry dated constraints; without one there is no date worth comparing.
    if (schedule::isDatedConstraint(a.getConstraintType())) {
      EXPECT_EQ(b->getConstraintDate(), a.getConstraintDate());
    }
    EXPECT_EQ(after.getCalendar(b)->getName(), before.getCalendar(&a)->getName());
    // Every activity names its calendar in the file.
    EXPECT_FALSE(after.usesDefaultCalendar(b));
    // M0, T1 and T2 have started and are covered by the actual dates above, so early dates are
    // compared only for activities that have not.
    if (!a.isStarted()) {
      EXPECT_EQ(b->getEarlyStart(), a.getEarlyStart());
      EXPECT_EQ(b->getEarlyFinish(), a.getEarlyFinish());
    }
    // Leaves out T1, which is finished, and the hammock H1; late dates and floats aren't compared
    // for these.
    if (!a.isFinished() && a.getType() != Activity::Hammock) {
      EXPECT_EQ(b->getLateStart(), a.getLateStart());
      EXPECT_EQ(b->getLateFinish(), a.getLateFinish());
      EXPECT_EQ(b->getTotalFloat(), a.getTotalFloat());
      EXPECT_EQ(b->getFreeFloat(), a.getFreeFloat());
    }
    // The "<none>" value comes back as the blank value P6 expects.
    const std::string value = codeValueOf(before, a, "Area");
    EXPECT_EQ(codeValueOf(after, *b, "Area"), value == "<none>" ? " " : value);
    // Even with kNoWbs the project itself comes back as a WBS level, with the projectName of the
    // options as its value.
    EXPECT_EQ(codeValueOf(after, *b, "WBS Level 1"), "Rich plan");
  }

  std::vector<Relationship> relationshipsBefore;
  before.getRelationships(relationshipsBefore);
  std::vector<Relationship> relationshipsAfter;
  after.getRelationships(relationshipsAfter);
  // Each link becomes one string of ids, type, lag count and lag unit, so the link from T2 to T3
  // holds "T2 T3", its type, "-1" and the unit's number. A set makes the order in which the links
  // are returned irrelevant.
  const auto describe = [](const std::vector<Relationship>& list) {
    std::set<std::string> described;
    for (const auto& r : list)
      described.insert(r.getPredecessor()->getId() + " " + r.getSuccessor()->getId() + " " + r.getTypeAbbreviation() +
                       " " + std::to_string(r.getLag().count) + " " +
                       std::to_string(static_cast<int>(r.getLag().unit)));
    return described;
  };
  EXPECT_EQ(describe(relationshipsAfter), describe(relationshipsBefore));

  const schedule::ActivityCode* area = nullptr;
  for (const auto& code : after.getActivityCodes())
    if (code.getName() == "Area") area = &code;
  ASSERT_NE(area, nullptr);
  std::vector<std::string> values;
  for (const auto& value : area->getValues()) values.push_back(value.name);
  EXPECT_EQ(area->getName(), "Area");
  EXPECT_EQ(values, (std::vector<std::string>{"North", "South", "East", " "}));

  const auto resources = after.getResourceLibrary().getResources();
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0]->getName(), "Crew");
  EXPECT_EQ(resources[0]->getType(), schedule::Resource::Labor);
  EXPECT_DOUBLE_EQ(resources[0]->getMaximum(), 16.0);
  EXPECT_EQ(resources[0]->getMonetaryRate(), schedule::currency_t(50000));
  std::set<std::pair<std::string, double>> assignments;
  for (const auto& assignment : after.getResourceLibrary())
    assignments.emplace(assignment.getActivity()->getId(), assignment.getAllocation());
  EXPECT_EQ(assignments, (std::set<std::pair<std::string, double>>{{"T2", 40.0}, {"T3", 32.0}}));

  // RichProject defines neither field itself; they come in with the round trip.
  EXPECT_TRUE(after.getCodeUserDefinedFields().containsName("XER: Short Length"));
  EXPECT_TRUE(after.getCodeValueUserDefinedFields().containsName("XER: Short Name"));
}

TEST(XerExportRoundTrip, WbsLevelCodesComeBackOneLevelDownUnderTheProject) {
  XerExportProject p = makeEmptyExportProject();
  Activity* first = p.add("A10", "First", 2);
  Activity* second = p.add("A20", "Second", 2);
  std::vector<schedule::CodeOption> options;
  // Creates a code with one value and appends the code to options; the two calls below therefore
  // fix the order in which the layout gets the levels.
  const auto addLevel = [&](const std::string& name, const std::string& value) {
    const schedule::Uuid code = p.schedule->findOrAddActivityCode(name)->getUuid();
    const schedule::Uuid valueUuid = *p.schedule->findOrAddCodeValue(code, value);
    schedule::CodeOption option;
    option.codeUuid = code;
    options.push_back(option);
    return std::pair{code, valueUuid};
  };
  const auto [level1, civil] = addLevel("WBS Level 1", "Civil");
  const auto [level2, footings] = addLevel("WBS Level 2", "Footings");
  p.project->getActiveLayout()->setCodeOptions(options);
  for (const Activity* activity : {first, second}) p.schedule->assignActivityCode(activity->getUuid(), level1, civil);
  p.schedule->assignActivityCode(first->getUuid(), level2, footings);
  p.run();

  XerExportOptions byLevels = roundTripOptions();
  byLevels.wbsSource = XerExportOptions::kWbsFromLevelCodes;
  const auto imported = importXerText(exportXer(*p.project, byLevels));
  ASSERT_NE(imported, nullptr);
  const schedule::ActivityManager& after = *imported->getActiveStorepoint()->activityManager;
  const Activity* firstBack = after.findActivityById("A10");
  const Activity* secondBack = after.findActivityById("A20");
  ASSERT_NE(firstBack, nullptr);
  ASSERT_NE(secondBack, nullptr);
  // The project node takes level 1 on import, which pushes Civil from 1 to 2 and Footings from 2
  // to 3.
  for (const Activity* activity : {firstBack, secondBack}) {
    EXPECT_EQ(codeValueOf(after, *activity, "WBS Level 1"), "Rich plan");
    EXPECT_EQ(codeValueOf(after, *activity, "WBS Level 2"), "Civil");
  }
  EXPECT_EQ(codeValueOf(after, *firstBack, "WBS Level 3"), "Footings");
  // Without a level-2 value it sat on the node P6 needs for such activities.
  EXPECT_EQ(codeValueOf(after, *secondBack, "WBS Level 3"), "No value assigned");
}

// P6 writes a double quote inside a field as two, and so does our export: a
// name reads back with one quote where it had one, whichever wrote it.
TEST(XerExportRoundTrip, ADoubledQuoteReadsAsOneAndComesBackAsOne) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "doubled-quotes-in-names.xer",
                   std::ios::binary);
  ASSERT_TRUE(in.is_open());
  // The import gets the raw bytes of the file, not a text converted to UTF-8 beforehand; the empty
  // braces are the end-of-stream iterator.
  const auto imported = importXerText(std::string{std::istreambuf_iterator<char>(in), {}});
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->title, "Line \"North\"");

  XerExportOptions byLevels = roundTripOptions();
  byLevels.wbsSource = XerExportOptions::kWbsFromLevelCodes;
  const std::string exported = exportXer(*imported, byLevels);
  // The tabs bind the match to a whole field. One quote in the name is two in the text; if reading
  // didn't halve them again, each round trip would double them: 1, 2, 4.
  EXPECT_NE(exported.find("\tPipe 12\"\" main\t"), std::string::npos) << "written as P6 writes it";
  const auto back = importXerText(exported);
  ASSERT_NE(back, nullptr);

  const schedule::ActivityManager& first = *imported->getActiveStorepoint()->activityManager;
  const schedule::ActivityManager& second = *back->getActiveStorepoint()->activityManager;
  // Single quotes inside a name and a pair around its first word; that pair belongs to the name
  // and must not be taken for quotes around the field.
  const std::pair<const char*, const char*> names[] = {
      {"A1000", "Pipe 12\" main"}, {"A1010", "\"Phase\" B"}, {"A1020", "Valve 4\" body"}};
  for (const auto& [id, name] : names) {
    SCOPED_TRACE(id);
    const Activity* before = first.findActivityById(id);
    const Activity* after = second.findActivityById(id);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->getDescription(), name);
    EXPECT_EQ(after->getDescription(), name);
    EXPECT_EQ(codeValueOf(first, *before, "WBS Level 1"), "Line \"North\"");
    // The export puts its own project node above the WBS it writes.
    EXPECT_EQ(codeValueOf(second, *after, "WBS Level 2"), "Line \"North\"");
  }
}

// Two projects imported one storepoint each: NORTH states no scheduling
// options (retained logic), SOUTH progress override. Each storepoint,
// exported while shown, carries its own project's options to P6.
TEST(XerExportRoundTrip, EachStorepointIsExportedWithTheOptionsOfTheLayoutShowingIt) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "two-projects-second-progress-override.xer",
                   std::ios::binary);
  // Called directly because importXerText() answers with default options, and this file needs a
  // choice for several projects.
  const auto project = prj_convert::importXer(
      in,
      [](const prj_convert::XerProjectList&) -> prj_convert::XerImportChoice {
        prj_convert::XerImportOptions options;
        // With this choice each project gets a storepoint of its own and a layout showing it,
        // which the loop below relies on.
        options.multipleProjectAction = 2;
        return options;
      },
      base::silentProgress());
  ASSERT_NE(project, nullptr);
  const std::pair<const char*, std::int32_t> cases[] = {{"NORTH", schedule::ScheduleOptions::RetainedLogic},
                                                        {"SOUTH", schedule::ScheduleOptions::ProgressOverride}};
  for (const auto& [name, logic] : cases) {
    SCOPED_TRACE(name);
    // A layout refers to its storepoint by Uuid, so activating the layout is what makes that
    // storepoint the active one.
    for (const auto& layout : project->getLayouts()) {
      if (project->getStorepoint(layout->getStorepointUuid())->name == name) {
        ASSERT_TRUE(project->setActiveLayout(layout->getUuid()));
      }
    }
    // Catches the case that no layout matched, in which the loop above changes nothing.
    ASSERT_EQ(project->getActiveStorepoint()->name, name);
    const auto back = importXerText(exportXer(*project, roundTripOptions()));
    ASSERT_NE(back, nullptr);
    // SOUTH would come back with retained logic if the export used the options of NORTH for both.
    EXPECT_EQ(back->getActiveLayout()->getScheduleOptions().outOfSequenceLogic, logic);
  }
}
