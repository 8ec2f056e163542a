// A project with every section of the native file filled survives a save and
// a load: what was read writes the very file it was read from, and the model
// holds what was written.

#include "activitymanager.h"
#include "calendar.h"
#include "checker/cpmchecker.h"
#include "costaccount.h"
#include "native/carvedsections.h"
#include "native/filevalues.h"
#include "native/xmlout.h"
#include "native/zlibstream.h"
#include "projectfiletesting.h"
#include "resourcelibrary.h"
#include "resources.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/range/size.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;
using namespace projectfiletest;

namespace {

// Eight in the morning of the given day of January 2024, so day(1) is 2024-01-01 08:00. Boost's
// date throws for a day outside 1 to 31.
Instant day(int d) { return Instant(boost::gregorian::date(2024, 1, d), boost::posix_time::hours(8)); }

// Builds in order of dependence: codes, fields and activities come before the relationship,
// assignments and explanation that name them. The schedule reference is borrowed from the project,
// which the caller then owns.
std::unique_ptr<ProjectManager> filledProject() {
  auto project = smallProject("Every section");
  project->description = "A plan with one of everything";
  ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  schedule.setProjectStart(day(1));

  // The code comes first because its uuid is what the value is filed under. Both ids are kept for
  // the assignment to the second activity further down.
  const Uuid phase = schedule.findOrAddActivityCode("Phase")->getUuid();
  const Uuid design = *schedule.findOrAddCodeValue(phase, "Design");
  // The uuid made here is the key under which the activity stores its value below, so the field
  // has to be registered with the same object.
  UserDefinedField note{newUuid(), "Note", UserDefinedType::Text};
  schedule.addUserDefinedField(note);

  auto civil = std::make_shared<CostAccount>("Civil", &schedule);
  schedule.getRootCostAccount()->addChild(civil);

  Activity start("M1000", BaseUnit::Days);
  start.setType(Activity::StartMilestone);
  start.setDescription("Start");
  Activity* first = schedule.addActivity(start);
  Activity work("A1000", BaseUnit::Days);
  // Quotes, angle brackets and an ampersand all have a meaning in XML, so this text survives only
  // if the writer escapes it and the reader undoes that.
  work.setDescription("Pour \"slab\" <1> & cure");
  work.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
  work.setRemainingDuration(BaseSpan(5, BaseUnit::Days));
  work.setDurationAtCompletion(BaseSpan(5, BaseUnit::Days));
  work.setUserDefinedData(note.uuid, UserDefinedValue(std::string("checked")));
  Activity* second = schedule.addActivity(work);
  schedule.assignActivityCode(second->getUuid(), phase, design);

  // A type the pair allows: the reader repairs the others.
  Relationship r(first, second);
  // Start to start with two days of lag gives the file a type and a lag to carry; the round trip
  // test reads the lag back.
  r.setType(Relationship::SS);
  r.setLag(BaseSpan(2, BaseUnit::Days));
  schedule.addRelationship(r, true);

  // Of the two numbers, 8.0 is the one getUnitsPerBase() returns after the load. The two currency
  // amounts are left at their default value.
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0, currency_t(),
                                         currency_t());
  schedule.getResourceLibrary().addResource(crew);
  schedule.getResourceLibrary().addAssignment(
      ResourceAssignment(second, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated));

  // Scheduled once the network is complete, so that the file has calculated dates to carry. EXPECT
  // rather than ASSERT, because googletest's fatal assertions return without a value and cannot
  // stand in a function that returns one.
  EXPECT_TRUE(
      schedule.schedule(day(1), project->getActiveLayout()->getScheduleOptions(), [](auto, auto, const auto&) {}));
  schedule.getCpmChecker().setExplanation(Explanation("Contract start", ExplanationType::OpenStart), second->getUuid());
  project->addFilter(ActivityFilter("Unfinished", true));
  // Later than the current storepoint: the reader moves apart equal creation
  // times, and the layout follows the newest storepoint.
  project->copyActiveStorepoint("Baseline")->creationTime += boost::posix_time::minutes(1);
  return project;
}

}  // namespace

// Equal bytes alone would not notice a section that the writer leaves out both times, so the model
// is checked field by field as well. Both passes save the same project, once plain and once
// compressed.
TEST(ProjectRoundTrip, AProjectWithEverySectionFilledWritesBackTheSameFile) {
  const auto project = filledProject();
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    const std::string bytes = fileBytes(*project, compress);
    const auto back = prj_convert::parseProjectFile(base::silentProgress(), bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fileBytes(*back, compress), bytes);

    // One storepoint is the project's own, the other the copy named "Baseline".
    ASSERT_EQ(back->getStorepoints().size(), 2u);
    EXPECT_EQ(back->description, "A plan with one of everything");
    const ActivityManager& schedule = *back->getActiveActivityManager();
    ASSERT_EQ(schedule.getActivityCount(), 2u);
    // Looked up by its id, since the loaded project has activities of its own and pointers into
    // the first project say nothing about them.
    const Activity* work = schedule.findActivityById("A1000");
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->getDescription(), "Pour \"slab\" <1> & cure");
    ASSERT_EQ(work->getPredecessors().size(), 1u);
    EXPECT_EQ(work->getPredecessors().front().getLag(), BaseSpan(2, BaseUnit::Days));
    // filledProject() does not hand out the uuid of its field, so it is taken from the first field
    // of the loaded schedule.
    EXPECT_EQ(work->getUserDefinedData(schedule.getUserDefinedFields().begin()->uuid),
              UserDefinedValue(std::string("checked")));
    // The test does not schedule the loaded project before this, and compares its early start with
    // the one calculated in filledProject().
    EXPECT_EQ(work->getEarlyStart(), project->getActiveActivityManager()->findActivityById("A1000")->getEarlyStart());
    ASSERT_TRUE(schedule.hasActivityCodeNamed("Phase"));
    EXPECT_EQ(schedule.getCodeAssignments(work->getUuid()).size(), 1u);
    const auto resources = schedule.getResourceLibrary().getResources();
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources.front()->getUnitsPerBase(), 8.0);
    EXPECT_EQ(boost::size(schedule.getResourceLibrary().getAssignmentsOfResource(resources.front())), 1);
    // Read after the activities it names.
    EXPECT_TRUE(
        back->getActiveActivityManager()->getCpmChecker().hasExplanation(ExplanationType::OpenStart, work->getUuid()));
    std::vector<ActivityFilter> filters;
    back->getFilters(filters);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters.front().getName(), "Unfinished");
  }
}

// Texts with every kind of line break and a tab: the file carries them as
// character references, never raw, so that no reader turns a break into a
// line feed or a blank, and each comes back byte for byte.
TEST(ProjectRoundTrip, LineBreaksAndTabsInTextsComeBackByteForByte) {
  // The last text puts breaks at the very start, doubles breaks and tabs, and has a line feed
  // before a carriage return, an order that must not be taken for a Windows line end.
  const std::vector<std::string> texts = {"one\r\ntwo", "one\rtwo", "one\ntwo", "one\ttwo",
                                          "\r\n\r\n\t\tmixed\n\r end"};
  auto project = smallProject("Breaks");
  project->description = "Plan\r\nfor the\rsite\n\tA";
  ActivityManager& schedule = *project->getActiveActivityManager();
  // Names go through the same escaping as descriptions and notes, so the code's name holds a break
  // too.
  const Uuid code = schedule.findOrAddActivityCode("Work\r\nphase")->getUuid();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Activity activity("A" + std::to_string(1000 + i), BaseUnit::Days);
    activity.setDescription("Pour " + texts[i]);
    activity.setNotes(texts[i]);
    Activity* added = schedule.addActivity(activity);
    // Each text gives a value name of its own. Were breaks turned into line feeds, the first three
    // would all become "Value one\ntwo" and the lookup by name below would fail.
    schedule.assignActivityCode(added->getUuid(), code, *schedule.findOrAddCodeValue(code, "Value " + texts[i]));
  }

  const std::string plain = fileBytes(*project, false);
  // Holds for the whole file, not just the texts: the writer puts no line breaks or tabs between
  // elements either.
  EXPECT_EQ(plain.find_first_of("\n\r\t"), std::string::npos);
  // The carriage return is character 13 and the line feed character 10, written in that order, as
  // seen in the notes of A1000.
  EXPECT_NE(plain.find("notes=\"one&#13;&#10;two\""), std::string::npos);
  const std::string compressed = fileBytes(*project, true);
  const std::string header = prj_convert::serializeProjectHeader(true);
  // Fatal, because the next step cuts off the header by its length and makes sense only if the
  // file begins with it.
  ASSERT_TRUE(compressed.starts_with(header));
  // What follows the header inflates to the entire plain file, including that file's own
  // beginning, not just to its body.
  EXPECT_EQ(prj_convert::inflateBytes(std::string_view(compressed).substr(header.size())), plain);

  // Iterates over pointers to avoid copying the files; the address also tells which of the two is
  // being read, for the trace.
  for (const std::string* bytes : {&plain, &compressed}) {
    SCOPED_TRACE(bytes == &plain ? "plain" : "compressed");
    const auto back = prj_convert::parseProjectFile(base::silentProgress(), *bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->description, project->description);
    const ActivityManager& read = *back->getActiveActivityManager();
    ASSERT_TRUE(read.hasActivityCodeNamed("Work\r\nphase"));
    // The project was given a single code, so the first one is taken; the assertion above makes
    // sure that the list is not empty.
    const ActivityCode& readCode = read.getActivityCodes().front();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(i);
      const Activity* activity = read.findActivityById("A" + std::to_string(1000 + i));
      ASSERT_NE(activity, nullptr);
      EXPECT_EQ(activity->getNotes(), texts[i]);
      EXPECT_EQ(activity->getDescription(), "Pour " + texts[i]);
      const ActivityCode::Value* value = readCode.findValueByName("Value " + texts[i]);
      ASSERT_NE(value, nullptr);
      // Both ids come from the loaded project, so this checks that the assignment still points at
      // the value with the matching text.
      EXPECT_EQ(read.getAssignedCodeValue(activity->getUuid(), readCode.getUuid()), value->uuid);
    }
  }
}

// A dated constraint whose date was never given (as an import can leave it)
// asks for nothing; saved and read back it must still ask for nothing, not
// for the day of the save.
TEST(ProjectRoundTrip, AConstraintWithoutADateStaysWithoutOneAndSchedulesTheSame) {
  auto project = smallProject("Undated");
  ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  schedule.setProjectStart(day(1));
  Activity first("A1000", BaseUnit::Days);
  first.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
  first.setRemainingDuration(BaseSpan(5, BaseUnit::Days));
  Activity second("A1010", BaseUnit::Days);
  second.setOriginalDuration(BaseSpan(3, BaseUnit::Days));
  second.setRemainingDuration(BaseSpan(3, BaseUnit::Days));
  // A default Instant is not_a_date_time, which is how the model holds a constraint that has a
  // type but no date.
  second.setConstraint(ConstraintType::MustStartOn, Instant());
  // C++ leaves open which argument is evaluated first, so either activity may be added first. The
  // link still runs from A1010's predecessor A1000, and the test finds activities by id only.
  Relationship r(schedule.addActivity(first), schedule.addActivity(second));
  r.setType(Relationship::FS);
  schedule.addRelationship(r, true);
  // Used for the project before the save and again after each load, with the same start day and
  // each project's own layout options, so any difference in dates comes from the file.
  auto scheduled = [](ProjectManager& p) {
    return p.getActiveActivityManager()->schedule(day(1), p.getActiveLayout()->getScheduleOptions(),
                                                  [](auto, auto, const auto&) {});
  };
  ASSERT_TRUE(scheduled(*project));
  // Copied before any save, as the value that both loaded projects have to reproduce.
  const Period before = schedule.findActivityById("A1010")->getEarlyPeriod();
  // Straight after the first activity, in the project's first weeks.
  EXPECT_LT(before.begin(), day(15));

  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    const std::string bytes = fileBytes(*project, compress);
    if (!compress) {
      // The type is written without any date attribute. Only the plain file can be searched for
      // it, as the compressed one holds deflated bytes.
      EXPECT_NE(bytes.find("<constraint type=\"MustStartOn\"/>"), std::string::npos);
    }
    const auto back = prj_convert::parseProjectFile(base::silentProgress(), bytes);
    ASSERT_NE(back, nullptr);
    const Activity* read = back->getActiveActivityManager()->findActivityById("A1010");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getConstraintType(), ConstraintType::MustStartOn);
    EXPECT_TRUE(read->getConstraintDate().is_not_a_date_time());
    // Scheduled anew, so the comparison below tests what the loaded constraint does to the
    // calculation and not merely the dates stored in the file.
    ASSERT_TRUE(scheduled(*back));
    EXPECT_EQ(back->getActiveActivityManager()->findActivityById("A1010")->getEarlyPeriod(), before);
  }
}

// The activities and relationships go straight from the schedule to the
// printer; built as a tree and printed whole, the same project reads the same.
TEST(ProjectRoundTrip, TheStreamedSectionsPrintAsTheWholeTreeWould) {
  const auto project = filledProject();
  // The first argument turns on entity processing. The printer takes that setting from the
  // document, and without it the special characters in the texts would be printed unescaped.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  document.InsertFirstChild(document.NewDeclaration());
  tinyxml2::XMLElement* root = document.NewElement("project");
  // tinyxml2 prints attributes in the order they were set, so these three must follow the order of
  // the file's header for the bytes to match.
  root->SetAttribute("version", prj_convert::kCurrentFormatVersion.text().c_str());
  root->SetAttribute("application", kWriter.name.c_str());
  root->SetAttribute("application_version", kWriter.version->c_str());
  prj_convert::serializeProjectBody(root, *project);
  document.InsertEndChild(root);
  // Makes sure that the tree really holds the activities; if they were missing here, the
  // comparison would say nothing about the streamed section.
  ASSERT_NE(root->FirstChildElement("storepoints")->FirstChildElement()->FirstChildElement("activities")->FirstChild(),
            nullptr);
  // Attached once the tree is whole, the printer has no section to defer.
  prj_convert::SectionPrinter printer(document);
  document.Print(&printer);

  EXPECT_EQ(fileBytes(*project, false), printer.takeText());
}

// Files with megabytes of activities have them parsed in pieces and read on
// several threads: such a file too reads back into the project it was
// written from, and the first bad value in file order is the one reported.
std::string largeProjectFile() {
  // Builds one chain of 4000 activities, A1000 to A4999, each finish to start after the one
  // before, and returns the plain file so that callers can search and edit its text.
  auto project = smallProject("Large");
  ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  const Uuid phase = schedule.findOrAddActivityCode("Phase")->getUuid();
  const Uuid design = *schedule.findOrAddCodeValue(phase, "Design");
  Activity* previous = nullptr;
  for (int n = 0; n < 4000; ++n) {
    Activity activity("A" + std::to_string(1000 + n), BaseUnit::Days);
    activity.setDescription("Activity " + std::to_string(n) + " of a long plan, with a description of some length");
    // Durations cycle from 1 to 7 days: n = 0 gives 1, n = 6 gives 7 and n = 7 gives 1 again.
    activity.setOriginalDuration(BaseSpan(1 + n % 7, BaseUnit::Days));
    Activity* added = schedule.addActivity(activity);
    // Every third activity has a code and the others none, so the file mixes both kinds.
    if (n % 3 == 0) schedule.assignActivityCode(added->getUuid(), phase, design);
    if (previous != nullptr) {
      Relationship r(previous, added);
      r.setType(Relationship::FS);
      schedule.addRelationship(r, false);
    }
    previous = added;
  }
  EXPECT_TRUE(
      schedule.schedule(day(1), project->getActiveLayout()->getScheduleOptions(), [](auto, auto, const auto&) {}));
  return fileBytes(*project, false);
}

TEST(ProjectRoundTrip, AFileWithMegabytesOfActivitiesReadsBackWhole) {
  const std::string bytes = largeProjectFile();
  // Guards the purpose of the test: with a smaller file the splitting into pieces might not come
  // into play, and the test would pass without covering it.
  ASSERT_GT(bytes.size(), 3 * prj_convert::CarvedSections::kDefaultPieceSize);

  const auto back = prj_convert::parseProjectFile(base::silentProgress(), bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getActiveActivityManager()->getActivityCount(), 4000u);
  EXPECT_EQ(fileBytes(*back, false), bytes);
}

TEST(ProjectRoundTrip, TheFirstBadActivityOfALargeFileIsTheOneReported) {
  std::string bytes = largeProjectFile();
  // Early and late in the file, so in different pieces.
  for (const char* id : {"\"A4500\"", "\"A1500\""}) {
    // The id is searched with its quotes and the element's opening, so a relationship or other
    // element that names the same activity is not hit.
    const std::size_t activity = bytes.find(std::string("<activity id=") + id);
    ASSERT_NE(activity, std::string::npos);
    // Position just behind the opening quote of the first creation_time found after the start of
    // that activity.
    const std::size_t date = bytes.find("creation_time=\"", activity) + std::string("creation_time=\"").size();
    // Four characters replace four, so the file keeps its length and its layout. id[2] is the
    // first digit, the quote and the A coming before it: A4500 gets "late" and A1500 gets "soon".
    bytes.replace(date, 4, id[2] == '4' ? "late" : "soon");
  }
  try {
    // The result is dropped, as the call is expected to throw; the line after it is reached only
    // if the damaged dates were accepted.
    prj_convert::parseProjectFile(base::silentProgress(), bytes);
    ADD_FAILURE() << "a bad date was read";
  } catch (const prj_convert::conversion_error& error) {
    // "late" was put in first but stands further back in the file, so the message must name
    // "soon", whichever thread meets its bad value first.
    EXPECT_NE(std::string(error.what()).find("soon"), std::string::npos) << error.what();
  }
}
