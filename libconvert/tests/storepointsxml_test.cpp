/*
 * Tests reading and writing the storepoints section of a project file across format versions.
 * Small helpers build XML text in the current or the older form, load it into a fresh project and
 * hand back the project, the load tables and the result. The tests then look at the storepoints,
 * at the log lines and at the list of dropped storepoints. Three outcomes are kept apart
 * throughout: a value that is repaired, a storepoint that is dropped while the load goes on, and a
 * conversion_error that ends the load. Which one applies depends on the version passed in, with
 * 0.52 and 0.53 as the turning points.
 */
#include "native/storepointsxml.h"

#include "activitycode.h"
#include "calendar.h"
#include "checker/cpmchecker.h"
#include "commalocale.h"
#include "costaccount.h"
#include "currency.h"
#include "editedfile.h"
#include "globallocale.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "native/legacyidentity.h"
#include "resources.h"
#include "userdefinedfield.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <any>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::ActivityManager;
using schedule::Instant;
using schedule::ProjectManager;
using schedule::Storepoint;

namespace {

constexpr FormatVersion kCurrent = kCurrentFormatVersion;

// Microseconds are added as a duration of their own, because the fourth argument of time_duration
// counts ticks whose length depends on how the library is built.
Instant at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int micro = 0) {
  return Instant(boost::gregorian::date(year, month, day),
                 boost::posix_time::time_duration(hour, minute, second) + boost::posix_time::microseconds(micro));
}

// Every schedule needs the root its cost accounts hang from.
const char* const kCostAccounts =
    "<cost_accounts><cost_account uuid=\"9a0c3a4e-57a4-4a55-8f1e-0c8b7d9d1a01\" description=\"Total "
    "Project\"/></cost_accounts>";

// A storepoint element of the current form with the attributes given, the
// calendars given and a cost account tree.
std::string storepointXml(const std::string& attributes, const std::string& calendars = "",
                          const std::string& element = "storepoint") {
  // Attributes go in as raw XML, so a caller must escape markup in them itself, as the
  // "&lt;current&gt;" case does. The element name can be changed to test how the reader finds
  // storepoints.
  return "<" + element + " " + attributes + "><calendars>" + calendars + "</calendars>" + kCostAccounts + "</" +
         element + ">";
}

// The same in the form of files before 0.52.
std::string datasetXml(const std::string& attributes, const std::string& element = "dataset") {
  // The empty allcalendars element is the older name of the calendars section. Passing
  // "storepoint" as the element gives the mixed form of 0.52, with the new element name around old
  // contents.
  return "<" + element + " " + attributes + "><allcalendars/>" + kCostAccounts + "</" + element + ">";
}

// There is no creation time among these, so a load that uses them alone has to derive one from the
// data date.
const std::string kDates =
    "start=\"2015-03-01T00:00:00\" data_date=\"2015-03-02T00:00:00\" proposed_data_date=\"2015-03-09T00:00:00\"";
// Files before 0.53 write dates in this long form and run the attribute names together. A creation
// time is included, so tests that use these dates get a fixed one.
const std::string kLegacyDates =
    "start=\"Sun, 01 Mar 2015 00:00:00\" datadate=\"Mon, 02 Mar 2015 00:00:00\" "
    "proposeddatadate=\"Mon, 09 Mar 2015 00:00:00\" creationtime=\"Mon, 02 Mar 2015 08:00:00\"";

// Keeps together what one load produced. The project sits behind a pointer, so it stays at the
// same address when a Loaded is returned or moved.
struct Loaded {
  std::unique_ptr<ProjectManager> project = std::make_unique<ProjectManager>();
  LoadTables tables;
  bool result = false;

  // Uses at(), so a storepoint that was not loaded raises an exception instead of reading past the
  // end of the list.
  const Storepoint& storepoint(std::size_t i) const { return *project->getStorepoints().at(i); }
  std::size_t count() const { return project->getStorepoints().size(); }
};

Loaded load(const std::string& projectInner, FormatVersion version) {
  // The document lives only for this call. What a test checks afterwards must therefore come from
  // the project and the tables, not from the XML.
  scheduletest::WrappedXml document("project", projectInner);
  Loaded loaded;
  // The arguments of the new object are filled in place: the project and tables are changed even
  // when the result is false or a storepoint was dropped.
  loaded.result = deserializeStorepoints(document.root(), *loaded.project, loaded.tables, version);
  return loaded;
}

std::string writtenStorepoints(const ProjectManager& project) {
  scheduletest::WrappedXml document("project");
  serializeStorepoints(document.root(), project);
  return scheduletest::compactXml(document.root());
}

// Writes the project's storepoints, reads them into a new project and writes
// those again: the second text must be the first.
std::unique_ptr<ProjectManager> roundTrip(const ProjectManager& project) {
  const std::string written = writtenStorepoints(project);
  // Cuts the wrapper off, since load() adds its own. The start tag has 9 characters and both tags
  // together 19, so from "<project>X</project>", 20 long, it takes 1 character from position 9.
  const std::string inner =
      written.substr(std::string("<project>").size(), written.size() - std::string("<project></project>").size());
  Loaded loaded = load(inner, kCurrent);
  EXPECT_TRUE(loaded.result);
  EXPECT_TRUE(loaded.tables.droppedStorepoints.empty());
  // Comparing the texts catches fields that no test reads one by one. It cannot catch something
  // lost in the first writing, which is why callers also compare the objects.
  EXPECT_EQ(writtenStorepoints(*loaded.project), written);
  // The explicit move is needed because project is a member, not a local variable, and a
  // unique_ptr cannot be copied.
  return std::move(loaded.project);
}

Storepoint* addStorepoint(ProjectManager& project, const std::string& name) {
  Storepoint* storepoint = project.createStorepoint(name, false);
  // The account takes a pointer to its schedule, so the storepoint has to exist first. Without
  // this root the written storepoint would be dropped when read back.
  auto root = std::make_shared<schedule::CostAccount>("Total Project", storepoint->activityManager.get());
  storepoint->activityManager->setRootCostAccount(root);
  return storepoint;
}

std::vector<std::string> childNames(const tinyxml2::XMLElement* element) {
  std::vector<std::string> names;
  for (const auto* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    names.emplace_back(child->Name());
  return names;
}

}  // namespace

// The update is filled in every section while the baseline stays bare. Anything read into the
// wrong schedule then shows up twice, missing from one and present in the other.
TEST(StorepointsXml, RoundTripKeepsEveryStorepointField) {
  struct Case {
    const char* name;
    std::int32_t idIncrement;
    Instant creationTime;
  };
  // The times go along with the increments to cover their own limits: no fraction, a single
  // microsecond that must not lose its leading zeros, and the last microsecond before a new year.
  const std::vector<Case> cases = {
      {"usual increment", 5, at(2015, 3, 2, 8, 0, 0)},
      {"negative increment", -1, at(2015, 3, 2, 8, 0, 0, 1)},
      {"smallest increment", std::numeric_limits<std::int32_t>::min(), at(1999, 12, 31, 23, 59, 59, 999999)},
      {"largest increment", std::numeric_limits<std::int32_t>::max(), at(2030, 1, 1)},
  };
  // Nothing the file holds may follow the user's number punctuation.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    // The two names hold an ampersand, angle brackets and quotes, which must be escaped in an
    // attribute and come back unchanged.
    Storepoint* baseline = addStorepoint(project, "Baseline & <first>");
    Storepoint* update = addStorepoint(project, "Update \"1\"");
    update->parentUuid = baseline->uuid;
    update->creationTime = c.creationTime;
    update->idIncrement = c.idIncrement;
    update->setDataDate(at(2015, 3, 2));
    update->setProposedDataDate(at(2015, 3, 9));
    update->activityManager->setProjectStart(at(2015, 1, 5));
    const auto fiveDay = std::make_shared<schedule::Calendar>("5 Day");
    const auto sevenDay = std::make_shared<schedule::Calendar>("7 Day");
    update->activityManager->addCalendar(fiveDay);
    update->activityManager->addCalendar(sevenDay);
    // The later calendar is the default, so a reader that simply took the first one would fail.
    update->activityManager->setDefaultCalendar(sevenDay);
    // Each section lands in the schedule of its own storepoint.
    update->activityManager->getResourceLibrary().addResource(
        std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "hours", schedule::BaseUnit::Hours, 4.0,
                                             8.0, schedule::currency_t(45000), schedule::currency_t(0)));
    update->activityManager->getRootCostAccount()->addChild(
        std::make_shared<schedule::CostAccount>("Civil", update->activityManager.get()));
    // The codes are read after their fields, which their data names.
    const schedule::UserDefinedField note{schedule::newUuid(), "Note", schedule::UserDefinedType::Text};
    const schedule::UserDefinedField owner{schedule::newUuid(), "Owner", schedule::UserDefinedType::Text};
    // Three kinds of field are kept in separate lists: for activities, for codes and for code
    // values. One is added to each, and the checks below look for it in its own list.
    const schedule::UserDefinedField rate{schedule::newUuid(), "Rate", schedule::UserDefinedType::Number};
    ASSERT_TRUE(update->activityManager->addUserDefinedField(note));
    ASSERT_TRUE(update->activityManager->addCodeUserDefinedField(owner));
    ASSERT_TRUE(update->activityManager->addCodeValueUserDefinedField(rate));
    schedule::ActivityCode area("Area", schedule::newUuid());
    const schedule::ActivityCode::Value north{"North", schedule::newUuid()};
    ASSERT_TRUE(area.addValue(north));
    area.setUserDefinedData(owner.uuid, std::string("Site office"));
    // Data of a value is found by the value and the field together. The number 2.5 also tests the
    // locale set above, under which a careless writer would put a comma in it.
    ASSERT_TRUE(area.setValueUserDefinedData(north.uuid, rate.uuid, 2.5));
    ASSERT_TRUE(update->activityManager->addActivityCode(area));

    const auto read = roundTrip(project);
    ASSERT_EQ(read->getStorepoints().size(), 2u);
    // Storepoints must come back in the order they were written, since originals and copies are
    // paired by index.
    for (std::size_t i = 0; i < 2; ++i) {
      const Storepoint& original = *project.getStorepoints()[i];
      const Storepoint& back = *read->getStorepoints()[i];
      SCOPED_TRACE(original.name);
      EXPECT_EQ(back.name, original.name);
      EXPECT_EQ(back.uuid, original.uuid);
      EXPECT_EQ(back.parentUuid, original.parentUuid);
      EXPECT_EQ(back.creationTime, original.creationTime);
      EXPECT_EQ(back.dataDate, original.dataDate);
      EXPECT_EQ(back.proposedDataDate, original.proposedDataDate);
      EXPECT_EQ(back.idIncrement, original.idIncrement);
      EXPECT_EQ(back.activityManager->getProjectStart(), original.activityManager->getProjectStart());
    }
    const ActivityManager& readUpdate = *read->getStorepoints()[1]->activityManager;
    const ActivityManager& writtenUpdate = *update->activityManager;
    const auto crew = readUpdate.getResourceLibrary().findResourceByName("Crew");
    ASSERT_NE(crew, nullptr);
    // Equal uuids show that this is the same resource read back, not a new one that happens to
    // have the same name.
    EXPECT_EQ(crew->getUuid(), writtenUpdate.getResourceLibrary().findResourceByName("Crew")->getUuid());
    EXPECT_TRUE(read->getStorepoints()[0]->activityManager->getResourceLibrary().getResources().empty());
    ASSERT_EQ(readUpdate.getRootCostAccount()->children.size(), 1u);
    EXPECT_EQ(readUpdate.getRootCostAccount()->children[0]->getUuid(),
              writtenUpdate.getRootCostAccount()->children[0]->getUuid());
    EXPECT_TRUE(read->getStorepoints()[0]->activityManager->getRootCostAccount()->children.empty());
    EXPECT_TRUE(readUpdate.getUserDefinedFields().contains(note.uuid));
    EXPECT_TRUE(readUpdate.getCodeUserDefinedFields().contains(owner.uuid));
    EXPECT_TRUE(readUpdate.getCodeValueUserDefinedFields().contains(rate.uuid));
    ASSERT_EQ(readUpdate.getActivityCodes().size(), 1u);
    const schedule::ActivityCode& readArea = readUpdate.getActivityCodes()[0];
    EXPECT_EQ(readArea.getUuid(), area.getUuid());
    EXPECT_EQ(readArea.getValues(), area.getValues());
    EXPECT_EQ(readArea.getUserDefinedData(owner.uuid), schedule::UserDefinedValue(std::string("Site office")));
    EXPECT_EQ(readArea.getValueUserDefinedData(north.uuid, rate.uuid), schedule::UserDefinedValue(2.5));
    EXPECT_TRUE(read->getStorepoints()[0]->activityManager->getActivityCodes().empty());
    // The file gives the default calendar by name, so it can be found only once the storepoint's
    // calendars have been read.
    const auto& defaultCalendar = readUpdate.getDefaultCalendar();
    ASSERT_NE(defaultCalendar, nullptr);
    EXPECT_EQ(defaultCalendar->getName(), "7 Day");
    EXPECT_EQ(read->getStorepoints()[0]->activityManager->getDefaultCalendar(), nullptr);
  }
}

TEST(StorepointsXml, WritesAttributesAndSectionsInFileOrder) {
  ProjectManager project;
  Storepoint* storepoint = addStorepoint(project, "Current");
  // New storepoints get a uuid of their own, so it is fixed here to make the expected text known.
  storepoint->uuid = *schedule::uuidFromString("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  storepoint->creationTime = at(2015, 3, 2, 8, 0, 0, 120);
  // The 17 o'clock is dropped by the setter: the expected data_date below stands at midnight.
  storepoint->setDataDate(at(2015, 3, 2, 17));
  storepoint->setProposedDataDate(at(2015, 3, 9));
  storepoint->idIncrement = -1;
  storepoint->activityManager->setProjectStart(at(2015, 3, 1));

  scheduletest::WrappedXml document("project");
  serializeStorepoints(document.root(), project);
  const tinyxml2::XMLElement* section = document.root()->FirstChildElement();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(std::string(section->Name()), "storepoints");
  const tinyxml2::XMLElement* element = section->FirstChildElement();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(std::string(element->Name()), "storepoint");

  // A vector of pairs keeps the order of the attributes, which is part of what is tested; a map
  // would sort it away.
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const auto* a = element->FirstAttribute(); a != nullptr; a = a->Next())
    attributes.emplace_back(a->Name(), a->Value());
  // Nothing is left out for being unset. The missing parent is written as the uuid of zeros and
  // the missing default calendar as an empty text. The fraction of 120 microseconds takes six
  // digits, .000120, while times on the whole second have none.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"name", "Current"},
      {"uuid", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"},
      {"parent_uuid", "00000000-0000-0000-0000-000000000000"},
      {"creation_time", "2015-03-02T08:00:00.000120"},
      {"start", "2015-03-01T00:00:00"},
      {"data_date", "2015-03-02T00:00:00"},
      {"proposed_data_date", "2015-03-09T00:00:00"},
      {"default_calendar", ""},
      {"id_increment", "-1"},
  };
  EXPECT_EQ(attributes, expected);
  // The ten sections are written even though this storepoint has nothing in them but the root cost
  // account.
  const std::vector<std::string> sections = {
      "calendars",  "activity_codes", "user_defined",  "codes_user_defined", "code_values_user_defined",
      "activities", "resources",      "relationships", "cost_accounts",      "cpm_checker_explanations"};
  EXPECT_EQ(childNames(element), sections);
}

TEST(StorepointsXml, IdIncrementReadsSignedAndOlderUnsignedTexts) {
  struct Case {
    const char* name;
    const char* attribute;  // null: absent
    std::int32_t expected;
  };
  // Unsigned texts above the signed range stand for the same 32 bits: 4294967295 - 4294967296 =
  // -1, and 2147483648 - 4294967296 = -2147483648. The last case reaches the same smallest number
  // from its signed text.
  const std::vector<Case> cases = {
      {"absent keeps the new storepoint's", nullptr, 10},
      {"positive", "5", 5},
      {"negative", "-1", -1},
      {"older unsigned form of -1", "4294967295", -1},
      {"older unsigned form of the smallest", "2147483648", std::numeric_limits<std::int32_t>::min()},
      {"smallest signed", "-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Null is tested before the text is built, since a null pointer cannot be joined to a string.
    // In that case the attribute is left out, and the storepoint keeps 10.
    const std::string increment = c.attribute ? std::string(" id_increment=\"") + c.attribute + "\"" : "";
    Loaded loaded =
        load("<storepoints>" + storepointXml("name=\"S\" " + kDates + increment) + "</storepoints>", kCurrent);
    ASSERT_EQ(loaded.count(), 1u);
    EXPECT_EQ(loaded.storepoint(0).idIncrement, c.expected);
  }
}

// These faults end the whole load with an exception, unlike the bad dates of older files further
// down, which cost only the one storepoint.
TEST(StorepointsXml, ValuesThatDoNotConvertFailTheLoad) {
  struct Case {
    const char* name;
    std::string storepoints;
    FormatVersion version;
  };
  // There is no creation time here, which makes the reader work one out from the version and
  // revision and so run into the numbers under test.
  const std::string dataset = "start=\"Sun, 01 Mar 2015 00:00:00\" datadate=\"Mon, 02 Mar 2015 00:00:00\"";
  // A version adds 100 seconds to the derived creation time, so 2147483647 adds about 6800 years.
  // From 2015 that would still be a valid year, which is why that case starts in 5000 and passes
  // 9999, the last year the date library holds. The negative case goes back as far from 2015,
  // before its first year, 1400. The increments lie one step outside 32 bits in either direction,
  // 4294967296 above and -2147483649 below.
  const std::vector<Case> cases = {
      {"id increment beyond 32 bits", storepointXml("name=\"S\" " + kDates + " id_increment=\"4294967296\""), kCurrent},
      {"id increment below 32 bits", storepointXml("name=\"S\" " + kDates + " id_increment=\"-2147483649\""), kCurrent},
      {"id increment with trailing text", storepointXml("name=\"S\" " + kDates + " id_increment=\"5 \""), kCurrent},
      {"id increment empty", storepointXml("name=\"S\" " + kDates + " id_increment=\"\""), kCurrent},
      {"uuid", storepointXml("name=\"S\" uuid=\"not-a-uuid\" " + kDates), kCurrent},
      {"parent uuid", storepointXml("name=\"S\" parent_uuid=\"1234\" " + kDates), kCurrent},
      {"start", storepointXml("name=\"S\" start=\"2015-03-01\" data_date=\"2015-03-02T00:00:00\""), kCurrent},
      {"missing start", storepointXml("name=\"S\" data_date=\"2015-03-02T00:00:00\""), kCurrent},
      {"creation time", storepointXml("name=\"S\" creation_time=\"yesterday\" " + kDates), kCurrent},
      {"legacy version", datasetXml("name=\"S\" version=\"3a\" revision=\"1\" " + dataset), {0, 51}},
      {"legacy numbers that date it beyond the calendar",
       datasetXml("name=\"S\" version=\"2147483647\" revision=\"0\" start=\"Mon, 01 Jan 5000 00:00:00\" "
                  "datadate=\"Mon, 01 Jan 5000 00:00:00\""),
       {0, 51}},
      {"legacy numbers that date it before the calendar",
       datasetXml("name=\"S\" version=\"-2147483648\" revision=\"0\" " + dataset),
       {0, 51}},
      {"legacy revision", datasetXml("name=\"S\" version=\"3\" revision=\"\" " + dataset), {0, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The section name has to match the version. Under the wrong name the section would not be
    // looked for, nothing would be read and no exception would come.
    const std::string section = c.version < FormatVersion{0, 52} ? "datasets" : "storepoints";
    EXPECT_THROW(load("<" + section + ">" + c.storepoints + "</" + section + ">", c.version), conversion_error);
  }
}

TEST(StorepointsXml, EqualCreationTimesMoveTheLaterStorepointsDownAMicrosecond) {
  LogCapture log;
  const std::string time = "creation_time=\"2015-03-02T08:00:00\" ";
  Loaded loaded = load("<storepoints>" + storepointXml("name=\"A\" " + time + kDates) +
                           storepointXml("name=\"B\" " + time + kDates) + storepointXml("name=\"C\" " + time + kDates) +
                           "</storepoints>",
                       kCurrent);
  ASSERT_EQ(loaded.count(), 3u);
  // The storepoint read first keeps its time and the later ones give way. B moves once, to
  // 07:59:59.999999. C moves once because of A, lands on B's new time and moves again, to
  // 07:59:59.999998.
  EXPECT_EQ(loaded.storepoint(0).creationTime, at(2015, 3, 2, 8));
  EXPECT_EQ(loaded.storepoint(1).creationTime, at(2015, 3, 2, 7, 59, 59, 999999));
  EXPECT_EQ(loaded.storepoint(2).creationTime, at(2015, 3, 2, 7, 59, 59, 999998));
  // The message carries the time that clashed, before the shift, so C's second line shows the time
  // it had already been moved to.
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Storepoint 'B' has identical creation time to 'A': 2015-03-02T08:00:00. Shifting down a "
                      "microsecond."),
            1);
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Storepoint 'C' has identical creation time to 'A': 2015-03-02T08:00:00. Shifting down a "
                      "microsecond."),
            1);
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Storepoint 'C' has identical creation time to 'B': 2015-03-02T07:59:59.999999. Shifting "
                      "down a microsecond."),
            1);
  // The total rules out any further move beyond the three lines checked above.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Shifting down a microsecond."), 3);
}

// After each move the search starts again from the first storepoint, so a
// time taken by a storepoint earlier in the list is not missed.
TEST(StorepointsXml, CreationTimeSearchStartsAgainFromTheFirstStorepoint) {
  LogCapture log;
  Loaded loaded =
      load("<storepoints>" + storepointXml("name=\"X\" creation_time=\"2015-03-02T07:59:59.999999\" " + kDates) +
               storepointXml("name=\"Y\" creation_time=\"2015-03-02T08:00:00\" " + kDates) +
               storepointXml("name=\"Z\" creation_time=\"2015-03-02T08:00:00\" " + kDates) + "</storepoints>",
           kCurrent);
  ASSERT_EQ(loaded.count(), 3u);
  // Z first clashes with Y at 08:00:00 and moves to 07:59:59.999999, which X holds. X stands
  // before Y, so a search that only went on from Y would leave Z and X equal.
  EXPECT_EQ(loaded.storepoint(2).creationTime, at(2015, 3, 2, 7, 59, 59, 999998));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Storepoint 'Z' has identical creation time to 'Y'"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Storepoint 'Z' has identical creation time to 'X'"));
}

TEST(StorepointsXml, OlderFilesKeepEqualCreationTimes) {
  LogCapture log;
  Loaded loaded = load("<datasets>" + datasetXml("name=\"A\" " + kLegacyDates) +
                           datasetXml("name=\"B\" " + kLegacyDates) + "</datasets>",
                       {0, 51});
  ASSERT_EQ(loaded.count(), 2u);
  EXPECT_EQ(loaded.storepoint(1).creationTime, at(2015, 3, 2, 8));
  // Before 0.52 the two storepoints may share a time; neither is moved and nothing is logged.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Shifting down a microsecond."), 0);
}

TEST(StorepointsXml, ReadsTheOlderForms) {
  struct Case {
    const char* name;
    std::string inner;
    FormatVersion version;
    std::vector<std::string> names;
  };
  // The version decides both where the reader looks and what it renames. HEAD and <current> become
  // "Unnamed Storepoint" only before 0.52. A section under the name of the other period is passed
  // over, which counts as a successful load of nothing. In the case with other element names, the
  // note before the first storepoint is skipped, while the snapshot after it is read as a
  // storepoint.
  const std::vector<Case> cases = {
      {"datasets with HEAD",
       "<datasets>" + datasetXml("name=\"HEAD\" " + kLegacyDates) + "</datasets>",
       {0, 30},
       {"Unnamed Storepoint"}},
      {"datasets with <current>",
       "<datasets>" + datasetXml("name=\"&lt;current&gt;\" " + kLegacyDates) + "</datasets>",
       {0, 51},
       {"Unnamed Storepoint"}},
      {"storepoints keep HEAD from 0.52",
       "<storepoints>" + datasetXml("name=\"HEAD\" " + kLegacyDates, "storepoint") + "</storepoints>",
       {0, 52},
       {"HEAD"}},
      {"datasets are not looked for from 0.52",
       "<datasets>" + datasetXml("name=\"Old\" " + kLegacyDates) + "</datasets>",
       {0, 52},
       {}},
      {"storepoints are not looked for before 0.52",
       "<storepoints>" + storepointXml("name=\"New\" " + kDates) + "</storepoints>",
       {0, 51},
       {}},
      {"an element of another name after the first storepoint counts",
       "<storepoints><note " + kDates + "/>" + storepointXml("name=\"One\" " + kDates) +
           storepointXml("name=\"Two\" " + kDates, "", "snapshot") + "</storepoints>",
       kCurrent,
       {"One", "Two"}},
      {"missing name", "<storepoints>" + storepointXml(kDates) + "</storepoints>", kCurrent, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = load(c.inner, c.version);
    // The result is true even for the cases that load no storepoint, because a section that is not
    // there is no failure.
    EXPECT_TRUE(loaded.result);
    std::vector<std::string> names;
    for (const auto& storepoint : loaded.project->getStorepoints()) names.push_back(storepoint->name);
    EXPECT_EQ(names, c.names);
  }
}

TEST(StorepointsXml, LegacyStorepointsKeepTheirNumbersAndDates) {
  Loaded loaded = load(
      "<datasets>" + datasetXml("name=\"Update\" version=\"3\" revision=\"7\" parentuuid=\"ignored\" " + kLegacyDates) +
          "</datasets>",
      {0, 51});
  ASSERT_EQ(loaded.count(), 1u);
  const Storepoint& storepoint = loaded.storepoint(0);
  // The old numbers have no field of their own in a storepoint. They are kept as metadata under
  // two keys, and legacyIdentityOf puts them together again.
  EXPECT_EQ(legacyIdentityOf(storepoint), (LegacyIdentity{3, 7}));
  // The cast names the exact type stored; any_cast throws if the number was put in as another
  // integer type.
  EXPECT_EQ(std::any_cast<std::int32_t>(storepoint.metadataValues.at("legacy-version")), 3);
  EXPECT_EQ(std::any_cast<std::int32_t>(storepoint.metadataValues.at("legacy-revision")), 7);
  // The parent attribute is not read at this version. Its text is no uuid, so reading it would
  // have failed the load, as the bad parent uuid of a current file does.
  EXPECT_TRUE(storepoint.parentUuid.is_nil());
  EXPECT_EQ(storepoint.activityManager->getProjectStart(), at(2015, 3, 1));
  EXPECT_EQ(storepoint.dataDate, at(2015, 3, 2));
  EXPECT_EQ(storepoint.proposedDataDate, at(2015, 3, 9));
  EXPECT_EQ(storepoint.creationTime, at(2015, 3, 2, 8));
}

TEST(StorepointsXml, CurrentNamesAndLegacyDatesAt052) {
  // Version 0.52 stands between the forms. Storepoints have the new element name, a uuid and an
  // increment, but dates are still in the long form, and calendars sit in allcalendars under the
  // older attribute names.
  Loaded loaded = load(
      "<storepoints><storepoint name=\"S\" uuid=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\" "
      "parentuuid=\"2b4e28ba-2fa1-11d2-883f-0016d3cca427\" " +
          kLegacyDates +
          " defaultcalendar=\"7 Day\" id_increment=\"20\"><allcalendars><calendar "
          "name=\"7 Day\"/></allcalendars>" +
          kCostAccounts + "</storepoint></storepoints>",
      {0, 52});
  ASSERT_EQ(loaded.count(), 1u);
  const Storepoint& storepoint = loaded.storepoint(0);
  EXPECT_EQ(schedule::uuidToString(storepoint.uuid), "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  EXPECT_EQ(schedule::uuidToString(storepoint.parentUuid), "2b4e28ba-2fa1-11d2-883f-0016d3cca427");
  // Without a version and revision in the file there is no old identity to report, and the uuid
  // alone names the storepoint.
  EXPECT_FALSE(legacyIdentityOf(storepoint).has_value());
  EXPECT_EQ(storepoint.creationTime, at(2015, 3, 2, 8));
  EXPECT_EQ(storepoint.idIncrement, 20);
  ASSERT_NE(storepoint.activityManager->getDefaultCalendar(), nullptr);
  EXPECT_EQ(storepoint.activityManager->getDefaultCalendar()->getName(), "7 Day");
}

TEST(StorepointsXml, CreationTimeWithoutAttributeFollowsTheDataDate) {
  // The data date is given at 08:00 on purpose, to show that the derived creation time counts from
  // midnight of that day and not from the hour in the file.
  const std::string dates =
      "start=\"Sun, 01 Mar 2015 00:00:00\" datadate=\"Mon, 02 Mar 2015 08:00:00\" "
      "proposeddatadate=\"Mon, 09 Mar 2015 00:00:00\"";
  Loaded numbered =
      load("<datasets>" + datasetXml("name=\"S\" version=\"3\" revision=\"7\" " + dates) + "</datasets>", {0, 51});
  ASSERT_EQ(numbered.count(), 1u);
  // The stored data date is the date alone.
  EXPECT_EQ(numbered.storepoint(0).creationTime, at(2015, 3, 2, 0, 5, 7));

  // With no numbers to count from, the offset is only promised to be whole seconds from 1 to 999.
  // The test therefore checks a range and does not expect a fixed time.
  Loaded unnumbered = load("<datasets>" + datasetXml("name=\"S\" " + dates) + "</datasets>", {0, 51});
  ASSERT_EQ(unnumbered.count(), 1u);
  const auto offset = unnumbered.storepoint(0).creationTime - at(2015, 3, 2);
  EXPECT_GE(offset, boost::posix_time::seconds(1));
  EXPECT_LE(offset, boost::posix_time::seconds(999));
  EXPECT_EQ(offset.fractional_seconds(), 0);

  Loaded current = load("<storepoints>" + storepointXml("name=\"S\" " + kDates) + "</storepoints>", kCurrent);
  ASSERT_EQ(current.count(), 1u);
  // Current files without a creation time get an offset in the same range.
  const auto currentOffset = current.storepoint(0).creationTime - at(2015, 3, 2);
  EXPECT_GE(currentOffset, boost::posix_time::seconds(1));
  EXPECT_LE(currentOffset, boost::posix_time::seconds(999));
}

TEST(StorepointsXml, BadDatesOfCurrentFilesAreRepaired) {
  struct Case {
    const char* name;
    std::string attributes;
    Instant dataDate;
    Instant proposedDataDate;
    // The exact error lines in the order they must appear. An empty list means that no repair was
    // needed.
    std::vector<std::string> lines;
  };
  // Repairs run in a chain: a bad data date takes the start, then a bad proposed date takes the
  // data date, already repaired. With both missing, the start of 1 March reaches both. The stored
  // dates lose their hour: a start at 10:00 is logged with its time but gives a data date at
  // midnight, and the data date of 12:00 shows up as 00:00:00 in the line about the proposed date.
  // The older attribute names are still understood in a current file if the dates have the current
  // form.
  const std::vector<Case> cases = {
      {"data date not a date",
       "start=\"2015-03-01T10:00:00\" data_date=\"Monday\" proposed_data_date=\"2015-03-09T00:00:00\"",
       at(2015, 3, 1),
       at(2015, 3, 9),
       {"Bad data date, repairing with start date (2015-03-01T10:00:00)"}},
      {"data date not-a-date-time",
       "start=\"2015-03-01T00:00:00\" data_date=\"not-a-date-time\" proposed_data_date=\"2015-03-09T00:00:00\"",
       at(2015, 3, 1),
       at(2015, 3, 9),
       {"Bad data date, repairing with start date (2015-03-01T00:00:00)"}},
      {"proposed data date missing",
       "start=\"2015-03-01T00:00:00\" data_date=\"2015-03-02T12:00:00\"",
       at(2015, 3, 2),
       at(2015, 3, 2),
       {"Bad proposed data date, repairing with current data date (2015-03-02T00:00:00)"}},
      {"both missing",
       "start=\"2015-03-01T00:00:00\"",
       at(2015, 3, 1),
       at(2015, 3, 1),
       {"Bad data date, repairing with start date (2015-03-01T00:00:00)",
        "Bad proposed data date, repairing with current data date (2015-03-01T00:00:00)"}},
      {"older attribute names",
       "start=\"2015-03-01T00:00:00\" datadate=\"2015-03-04T00:00:00\" "
       "proposeddatadate=\"2015-03-05T00:00:00\"",
       at(2015, 3, 4),
       at(2015, 3, 5),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the lines of one case out of the next comparison.
    LogCapture log;
    Loaded loaded = load("<storepoints>" + storepointXml("name=\"S\" " + c.attributes) + "</storepoints>", kCurrent);
    ASSERT_EQ(loaded.count(), 1u);
    EXPECT_EQ(loaded.storepoint(0).dataDate, c.dataDate);
    EXPECT_EQ(loaded.storepoint(0).proposedDataDate, c.proposedDataDate);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
      // Only the repair lines are compared, so errors about other matters do not disturb the list.
      if (line.severity == google::GLOG_ERROR && line.text.starts_with("Bad ")) lines.push_back(line.text);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// Before 0.53 a date that does not convert loses the storepoint, which is
// logged by name and listed for the load's report; the storepoints around it stay.
TEST(StorepointsXml, DroppedStorepointsAreLoggedAndListed) {
  struct Case {
    const char* name;
    std::string dropped;
    FormatVersion version;
    std::string reason;
  };
  // The dates are kept as separate pieces so that a case can leave out or spoil one of them and
  // keep the others good. The reason logged then has to be about that one.
  const std::string start = "start=\"Sun, 01 Mar 2015 00:00:00\" ";
  const std::string data = "datadate=\"Mon, 02 Mar 2015 00:00:00\" ";
  const std::string proposed = "proposeddatadate=\"Mon, 09 Mar 2015 00:00:00\" ";
  // A date in the wrong form is as bad as a missing one: before 0.53 the current form is not
  // accepted, and at 0.52 that still holds. The last case has good dates in a current file but no
  // cost accounts, which shows that a section can cost the storepoint too.
  const std::vector<Case> cases = {
      {"start missing",
       datasetXml("name=\"Gone\" " + data + proposed),
       {0, 51},
       "its start date is missing or not a date"},
      {"start in the current form",
       datasetXml("name=\"Gone\" start=\"2015-03-01T00:00:00\" " + data + proposed),
       {0, 51},
       "its start date is missing or not a date"},
      {"data date missing",
       datasetXml("name=\"Gone\" " + start + proposed),
       {0, 51},
       "its data date is missing or not a date"},
      {"data date not a date",
       datasetXml("name=\"Gone\" " + start + "datadate=\"Monday\" " + proposed),
       {0, 51},
       "its data date is missing or not a date"},
      {"creation time not a date",
       datasetXml("name=\"Gone\" " + start + data + proposed + "creationtime=\"2015-03-02T08:00:00\""),
       {0, 51},
       "its creation time is not a date"},
      {"proposed data date missing",
       datasetXml("name=\"Gone\" " + start + data),
       {0, 51},
       "its proposed data date is missing or not a date"},
      {"proposed data date at 0.52",
       datasetXml("name=\"Gone\" " + start + data + "proposeddatadate=\"2015-03-09T00:00:00\"", "storepoint"),
       {0, 52},
       "its proposed data date is missing or not a date"},
      {"cost accounts missing", "<storepoint name=\"Gone\" " + kDates + "><calendars/></storepoint>", kCurrent,
       "a section of its schedule was not loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const bool legacy = c.version < FormatVersion{0, 52};
    // The good neighbours must suit the version, or they would be dropped as well. That makes
    // three forms: datasets before 0.52, storepoint elements with the old dates at 0.52, and the
    // current form from 0.53.
    const std::string keep =
        legacy ? datasetXml("name=\"Kept\" " + kLegacyDates)
               : (c.version < FormatVersion{0, 53} ? datasetXml("name=\"Kept\" " + kLegacyDates, "storepoint")
                                                   : storepointXml("name=\"Kept\" " + kDates));
    const std::string section = legacy ? "datasets" : "storepoints";
    // A good storepoint stands on either side of the bad one. The second of them shows that
    // reading went on after the drop.
    Loaded loaded = load("<" + section + ">" + keep + c.dropped + keep + "</" + section + ">", c.version);
    // Dropping a storepoint does not make the load fail. The caller learns of it from the list in
    // the tables, checked below.
    EXPECT_TRUE(loaded.result);
    ASSERT_EQ(loaded.count(), 2u);
    EXPECT_EQ(loaded.storepoint(0).name, "Kept");
    EXPECT_EQ(loaded.storepoint(1).name, "Kept");
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Storepoint 'Gone' could not be read: " + c.reason), 1);
    EXPECT_EQ(loaded.tables.droppedStorepoints, std::vector<std::string>{"Gone"});
  }
}

TEST(StorepointsXml, StorepointWithAUuidAlreadyReadIsRefusedAndListed) {
  LogCapture log;
  const std::string uuid = "uuid=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\" ";
  Loaded loaded = load("<storepoints>" + storepointXml("name=\"First\" " + uuid + kDates) +
                           storepointXml("name=\"Second\" " + uuid + kDates) + "</storepoints>",
                       kCurrent);
  // The first storepoint with the uuid wins. Two lines are logged for the second, one when it is
  // refused by the project and one by name when it is listed as dropped.
  ASSERT_EQ(loaded.count(), 1u);
  EXPECT_EQ(loaded.storepoint(0).name, "First");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempting to add storepoint with uuid that already exists"));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Storepoint 'Second' could not be read: another storepoint has its uuid"), 1);
  EXPECT_EQ(loaded.tables.droppedStorepoints, std::vector<std::string>{"Second"});
}

TEST(StorepointsXml, SectionVersionsAndAbsence) {
  LogCapture log;
  // Version 0.24 is too old for this section, so the result is false although the section is there
  // and well formed. The tests above still read 0.30.
  Loaded tooOld = load("<datasets>" + datasetXml("name=\"S\" " + kLegacyDates) + "</datasets>", {0, 24});
  EXPECT_FALSE(tooOld.result);
  EXPECT_EQ(tooOld.count(), 0u);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "<storepoints> not loaded"), 1);

  // A project without the section is a good load with no storepoints.
  Loaded absent = load("<layouts/>", kCurrent);
  EXPECT_TRUE(absent.result);
  EXPECT_EQ(absent.count(), 0u);
  // The log is shared by both loads, so a count still at 1 means that the second one added no such
  // line.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "<storepoints> not loaded"), 1);
}

TEST(StorepointsXml, DefaultCalendarIsTheLastCalendarOfThatName) {
  struct Case {
    const char* name;
    std::string attribute;
    std::optional<std::size_t> expectedIndex;  // none: no default
  };
  // The indexes run from 0 to 3. "5 Day" stands at 0 and 2, so the later one is index 2, and "5
  // day" at 3 differs from it only in letter case.
  const std::string calendars =
      "<calendar name=\"5 Day\"/><calendar name=\"7 Day\"/><calendar name=\"5 Day\"/><calendar name=\"5 day\"/>";
  const std::vector<Case> cases = {
      {"named once", "default_calendar=\"7 Day\"", 1},
      {"named twice: the later one", "default_calendar=\"5 Day\"", 2},
      {"older attribute name", "defaultcalendar=\"7 Day\"", 1},
      {"names compare with case", "default_calendar=\"5 day\"", 3},
      {"no such calendar", "default_calendar=\"6 Day\"", std::nullopt},
      {"empty", "default_calendar=\"\"", std::nullopt},
      {"absent", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded =
        load("<storepoints>" + storepointXml("name=\"S\" " + kDates + " " + c.attribute, calendars) + "</storepoints>",
             kCurrent);
    ASSERT_EQ(loaded.count(), 1u);
    const ActivityManager& manager = *loaded.storepoint(0).activityManager;
    // Calendars with equal names are kept side by side and in file order, which the index checks
    // below rely on.
    ASSERT_EQ(manager.getCalendars().size(), 4u);
    if (c.expectedIndex) {
      // Compares the calendars themselves, because the names could not tell index 0 from index 2.
      EXPECT_EQ(manager.getDefaultCalendar(), manager.getCalendars()[*c.expectedIndex]);
    } else {
      // A name that matches nothing leaves no default; the first calendar is not taken instead.
      EXPECT_EQ(manager.getDefaultCalendar(), nullptr);
    }
  }
}

TEST(StorepointsXml, NewScheduleTakesTheProjectsBaseUnit) {
  scheduletest::WrappedXml document("project",
                                    "<storepoints>" + storepointXml("name=\"S\" " + kDates) + "</storepoints>");
  ProjectManager project;
  // The unit has to be set before the load, since the schedule takes it over when it is made. The
  // load() helper creates its own project and gives no chance to do so, so the steps are written
  // out here.
  project.setBaseUnit(schedule::BaseUnit::Hours);
  LoadTables tables;
  ASSERT_TRUE(deserializeStorepoints(document.root(), project, tables, kCurrent));
  ASSERT_EQ(project.getStorepoints().size(), 1u);
  EXPECT_EQ(project.getStorepoints()[0]->activityManager->getBaseUnit(), schedule::BaseUnit::Hours);
}

TEST(StorepointsXml, StorepointWithoutScheduleIsWrittenWithAnEmptyOne) {
  LogCapture log;
  // The null pointer leaves the storepoint without a schedule, a state the loader does not produce
  // for the storepoints tested above.
  Storepoint storepoint("Bare", nullptr);
  storepoint.idIncrement = 7;
  scheduletest::WrappedXml document("project");
  // The caller makes the element and chooses its name; serializeStorepoint only fills it. The
  // element must come from the same document it is inserted into, as tinyxml2 requires.
  tinyxml2::XMLElement* element = document.root()->GetDocument()->NewElement("update_storepoint");
  document.root()->InsertEndChild(element);
  serializeStorepoint(element, storepoint);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Storepoint 'Bare' has no schedule; it is written with an empty one"));
  EXPECT_EQ(std::string(element->Attribute("uuid")), schedule::uuidToString(storepoint.uuid));
  EXPECT_EQ(std::string(element->Attribute("id_increment")), "7");
  // The sections are still written, so the element has the same shape as that of a storepoint with
  // a schedule.
  EXPECT_NE(element->FirstChildElement("calendars"), nullptr);
}

TEST(StorepointsXml, CheckerExplanationsAreWrittenLastGroupedByTypeAndReadAfterTheActivities) {
  using schedule::Explanation;
  using schedule::ExplanationType;
  auto project = projectfiletest::smallProject();
  ActivityManager& schedule = *project->getStorepoints().front()->activityManager;
  // Both pointers are used after the two additions, so the first must stay valid when the second
  // activity is added.
  const schedule::Activity* first = schedule.addActivity(schedule::Activity("A1000", schedule::BaseUnit::Days));
  const schedule::Activity* second = schedule.addActivity(schedule::Activity("A1010", schedule::BaseUnit::Days));
  schedule::CpmChecker& checker = schedule.getCpmChecker();
  // The explanations are set in the reverse of the order they are written in. The expected list
  // can therefore come only from the grouping by type, not from the order of the calls.
  checker.setExplanation(Explanation("Contract finish", ExplanationType::OpenFinish), second->getUuid());
  checker.setExplanation(Explanation("Contract start", ExplanationType::OpenStart), first->getUuid());
  checker.setExplanation(Explanation("Long lead", ExplanationType::ExcessiveDuration), second->getUuid());

  tinyxml2::XMLDocument document;
  // Parse copies the text, so the temporary string may go once the call returns.
  ASSERT_EQ(document.Parse(projectfiletest::fileBytes(*project, false).c_str()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* storepoint =
      document.RootElement()->FirstChildElement("storepoints")->FirstChildElement("storepoint");
  // Taking the last child, whatever its name, is what proves the section's place at the end.
  const tinyxml2::XMLElement* section = storepoint->LastChildElement();
  ASSERT_STREQ(section->Name(), "cpm_checker_explanations");
  std::vector<std::pair<std::string, std::string>> written;
  // In memory an explanation is attached to the uuid of an activity, but the file gives the
  // activity's ID. Reading it back needs the activities to be there already, which is why the
  // section comes last.
  for (const auto* e = section->FirstChildElement("explanation"); e; e = e->NextSiblingElement("explanation"))
    written.emplace_back(e->Attribute("type"), e->Attribute("id"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Excessive Duration", "A1010"}, {"Open Start", "A1000"}, {"Open Finish", "A1010"}};
  EXPECT_EQ(written, expected);

  // An explanation of an ID the schedule does not hold is passed over; the
  // file is read.
  LogCapture log;
  // The callback changes the written XML before it is read again, which gives a file that the
  // writer itself would not produce.
  const auto read = converttest::readEdited(*project, [](tinyxml2::XMLElement* root) {
    tinyxml2::XMLElement* explanations = root->FirstChildElement("storepoints")
                                             ->FirstChildElement("storepoint")
                                             ->FirstChildElement("cpm_checker_explanations");
    // The section is also accepted under this other spelling. The warning about Z9 below could not
    // appear if the renamed section were passed over.
    explanations->SetName("explainations");
    // This changes the first entry, the excessive duration of A1010, to an ID that no activity
    // has.
    explanations->FirstChildElement()->SetAttribute("id", "Z9");
  });
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Z9"));
}
