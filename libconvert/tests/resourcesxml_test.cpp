/*
 * Checks how resources and their activity assignments travel between the model and the "resources"
 * element of a storepoint. One group of tests fills a source Schedule, writes its library and
 * reads the text into a second Schedule; the other builds XML by hand through resourceElement and
 * assignmentElement and reads that alone. Assignments are linked by activity ID, so a target
 * Schedule must hold its activities before the read starts. LoadTables carries the uuids handed
 * out during one load, so whether two reads share a table is part of what a test says. Input that
 * fails to convert throws, while an assignment the library cannot hold is logged and skipped.
 */
#include "native/resourcesxml.h"

#include "activitymanager.h"
#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "sectionroundtrip.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace prj_convert;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Resource;
using schedule::ResourceAssignment;
using schedule::ResourceLibrary;

namespace {

// A schedule whose activities the assignments name.
struct Schedule {
  // Declared ahead of the extractor that takes its address: members are built in declaration order
  // and destroyed in reverse, so the extractor's pointer refers to a live manager throughout.
  ActivityManager manager{BaseUnit::Days};
  ActivityManagerExtractor activities{&manager};

  Schedule() {
    // Every Schedule gets the same three IDs, which is what lets assignments written from one be
    // found again in another. Tests that need an unknown activity use an ID outside this list,
    // such as A9999.
    for (const char* id : {"A1000", "A1010", "A1020"}) manager.addActivity(schedule::Activity(id, BaseUnit::Days));
  }
  ResourceLibrary& library() { return manager.getResourceLibrary(); }
  schedule::Activity* activity(const char* id) { return manager.findActivityById(id); }
};

// (resource name, activity ID, fixed type, allocation, accrual): what an
// assignment says, independent of the objects and of the library's order.
using AssignmentFacts = std::tuple<std::string, std::string, std::int32_t, double, std::int32_t>;

// The doubles are compared exactly, with no tolerance. Being a set, it merges identical
// assignments, so a test that must notice duplicates has to check the assignment count as well.
std::set<AssignmentFacts> assignmentFacts(const ResourceLibrary& library) {
  std::set<AssignmentFacts> facts;
  for (const ResourceAssignment& a : library) {
    facts.emplace(a.getResource()->getName(), a.getActivity()->getId(), a.getFixedType(), a.getAllocation(),
                  a.getAccrueAt());
  }
  return facts;
}

std::vector<std::shared_ptr<Resource>> byName(const ResourceLibrary& library) {
  auto resources = library.getResources();
  // Gives two libraries a common order, so that they can be compared index by index. The library
  // refuses a second resource of the same name, so there are no ties to break.
  std::sort(resources.begin(), resources.end(),
            [](const auto& a, const auto& b) { return a->getName() < b->getName(); });
  return resources;
}

// Returns the XML text of the section, so one call serves both the tests of the written form and
// those of the values read. The target must be a different Schedule from the source, or the read
// would meet resources already present.
std::string writeAndReadBack(const ResourceLibrary& source, Schedule& target, LoadTables& tables) {
  return converttest::writeSectionAndReadBack(
      "resources", [&](tinyxml2::XMLElement* storepoint) { serializeResources(storepoint, source); },
      [&](const tinyxml2::XMLElement* storepoint) {
        EXPECT_TRUE(
            deserializeResources(storepoint, target.library(), target.activities, tables, kCurrentFormatVersion));
      });
}

// Reads a "storepoint" holding `inner`.
void readInto(Schedule& target, const std::string& inner, LoadTables& tables,
              FormatVersion version = kCurrentFormatVersion) {
  // The version is passed straight to the reader and is not part of the XML, so the same text can
  // be read as if it came from an older format. A false return fails the test; an exception passes
  // through to the caller.
  scheduletest::WrappedXml read("storepoint", inner);
  EXPECT_TRUE(deserializeResources(read.root(), target.library(), target.activities, tables, version));
}

std::shared_ptr<Resource> resource(const std::string& name, Resource::Type type, BaseUnit base, double maximum,
                                   double unitsPerBase, std::int64_t rate, std::int64_t costPerUse,
                                   const std::string& label = "hours") {
  return std::make_shared<Resource>(name, type, label, base, maximum, unitsPerBase, currency_t(rate),
                                    currency_t(costPerUse));
}

// Attribute changes: a value replaces the default or is added; no value drops it.
using Attributes = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Takes the attributes by value because it edits its own copy. Starting from type="Labor", a
// change to "LABOR" replaces the value in place, a change to no value leaves the attribute out,
// and a name not yet in the list, such as uuid, goes to the end.
std::string element(const char* tag, Attributes attributes, const Attributes& changes, const std::string& inner) {
  for (const auto& [name, value] : changes) {
    const auto held =
        std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
    if (held != attributes.end()) {
      // An empty optional may be stored here too; the entry then stays in the list and is passed
      // over when the text is built.
      held->second = value;
    } else {
      attributes.emplace_back(name, value);
    }
  }
  std::string text = std::string("<") + tag;
  for (const auto& [name, value] : attributes) {
    // Values go in unescaped, so a caller must pass text that is already valid inside a quoted
    // attribute. An empty string still yields attr="", which the reader treats differently from an
    // absent attribute.
    if (value) text += " " + name + "=\"" + *value + "\"";
  }
  return text + ">" + inner + "</" + tag + ">";
}

// A resource element with the attributes a test does not care about filled in.
std::string resourceElement(const Attributes& changes = {}, const std::string& assignments = "") {
  // Neither uuid nor monetarybase is among the defaults; the tests of the generated uuid and of
  // the default base unit depend on that. A monetaryrate of "1" reads back as 1'000 thousandths.
  return element("resource",
                 {{"name", "R"},
                  {"type", "Labor"},
                  {"unitslabel", "h"},
                  {"maximum", "1"},
                  {"unitsperbase", "1"},
                  {"monetaryrate", "1"},
                  {"monetarycostperuse", "0"}},
                 changes, assignments);
}

std::string assignmentElement(const Attributes& changes = {}) {
  // The defaults Total and Start are the two zeros in the expected facts further down: allocation
  // 2 on A1000 for Crew becomes {"Crew", "A1000", 0, 2.0, 0}.
  return element("assignment",
                 {{"activity", "A1000"}, {"fixedfield", "Total"}, {"allocation", "1"}, {"accrueat", "Start"}}, changes,
                 "");
}

}  // namespace

TEST(ResourcesXml, RoundTripKeepsEveryResourceAndAssignmentAttribute) {
  Schedule source;
  // The values are chosen to break a careless writer: markup characters in names and labels, an
  // empty label, negative amounts, and doubles such as 0.1 and 1e-9 that need 17 significant
  // digits to return unchanged. The 15-digit rate becomes 123456789012.345, where neighbouring
  // doubles lie about 0.000015 apart, so rounding to thousandths still restores it.
  const std::vector<std::shared_ptr<Resource>> resources = {
      resource("Crew", Resource::Labor, BaseUnit::Hours, 4.0, 8.0, 45'000, 0),
      resource("Crane", Resource::NonLabor, BaseUnit::Days, 0.1, 7.9, 12'345, 250'000, "crane days"),
      resource("Concrete", Resource::Material, BaseUnit::Weeks, 1e6, 0.0, -1, -999'999'999, ""),
      resource("Odd <&\"'> name", Resource::Labor, BaseUnit::Seconds, 0.0, 1e-9, 1, 1, "per <unit> & \"more\""),
      resource("Yearly", Resource::Labor, BaseUnit::Years, 2.5, 12.0, 123'456'789'012'345, 7, "y"),
      resource("Monthly", Resource::Material, BaseUnit::Months, 3.0, 30.0, 500, 5, "m"),
      resource("Minutely", Resource::NonLabor, BaseUnit::Minutes, 60.0, 1.0, 1'000, 0, "min"),
  };
  for (const auto& r : resources) ASSERT_TRUE(source.library().addResource(r));
  // The resource member is an index into the vector above. Crew appears three times, once with
  // each accrual, A1000 carries two different resources, and the last four resources have no
  // assignment at all.
  const struct {
    const char* activity;
    std::size_t resource;
    ResourceAssignment::FixedType fixed;
    double allocation;
    ResourceAssignment::AccrueAt accrual;
  } assignments[] = {
      {"A1000", 0, ResourceAssignment::Total, 16.0, ResourceAssignment::Start},
      {"A1010", 0, ResourceAssignment::Base, 0.1, ResourceAssignment::End},
      {"A1020", 0, ResourceAssignment::Total, 2.0, ResourceAssignment::Prorated},
      {"A1000", 1, ResourceAssignment::Base, 1.0 / 3.0, ResourceAssignment::Prorated},
      {"A1010", 2, ResourceAssignment::Total, 0.0, ResourceAssignment::End},
  };
  for (const auto& a : assignments) {
    // The resources have to be in the library by now, since it turns away an assignment whose
    // resource it does not hold.
    ASSERT_TRUE(source.library().addAssignment(
        ResourceAssignment(source.activity(a.activity), resources[a.resource], a.fixed, a.allocation, a.accrual)));
  }

  // The numbers must not follow a decimal-comma locale either way.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  // Its activities have the same IDs as the source's but are separate objects, so a reader that
  // kept a source pointer would be caught by the pointer check at the end.
  Schedule target;
  LoadTables tables;
  writeAndReadBack(source.library(), target, tables);

  const auto expected = byName(source.library());
  const auto read = byName(target.library());
  // Fatal on purpose, because the loop indexes both vectors with one counter.
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(expected[i]->getName());
    EXPECT_TRUE(*read[i] == *expected[i]);
    // Compared apart from operator== as well, so these two checks hold whichever fields that
    // operator covers, and a failure shows the values.
    EXPECT_EQ(read[i]->getUnitsPerBase(), expected[i]->getUnitsPerBase());
    EXPECT_EQ(read[i]->getMonetaryRate(), expected[i]->getMonetaryRate());
  }
  EXPECT_EQ(assignmentFacts(target.library()), assignmentFacts(source.library()));
  // The sets above would hide an assignment read twice; the count of five does not.
  EXPECT_EQ(target.library().getAssignmentCount(), std::size(assignments));
  // Read assignments name the target's own activities.
  for (const ResourceAssignment& a : target.library())
    EXPECT_EQ(a.getActivity(), target.activity(a.getActivity()->getId().c_str()));
  // Each resource was written with its own uuid, so the reader had none to make up and nothing to
  // remember.
  EXPECT_TRUE(tables.resourceUuids.empty());
}

// Pins the exact text, attribute order included, so a change to the writer's format shows up here
// even when the reader would accept it.
TEST(ResourcesXml, WritesEachValueInItsFileForm) {
  Schedule source;
  // Shows each conversion once: 0.1 is printed with 17 significant digits as 0.10000000000000001,
  // the rate 12'345 becomes 12.345000000000001, and the cost 500 becomes 0.5.
  auto crane = resource("Crane", Resource::NonLabor, BaseUnit::Days, 0.1, 7.9, 12'345, 500, "crane days");
  ASSERT_TRUE(source.library().addResource(crane));
  ASSERT_TRUE(source.library().addAssignment(ResourceAssignment(
      source.activity("A1000"), crane, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated)));
  Schedule target;
  LoadTables tables;
  // The uuid is taken from the resource, because it differs from one run to the next.
  EXPECT_EQ(writeAndReadBack(source.library(), target, tables),
            "<resources><resource name=\"Crane\" uuid=\"" + schedule::uuidToString(crane->getUuid()) +
                "\" type=\"Non-Labor\" unitslabel=\"crane days\" maximum=\"0.10000000000000001\" "
                "monetarybase=\"Days\" unitsperbase=\"7.9000000000000004\" monetaryrate=\"12.345000000000001\" "
                "monetarycostperuse=\"0.5\"><assignment activity=\"A1000\" fixedfield=\"Base\" allocation=\"2\" "
                "accrueat=\"Prorated\"/></resource></resources>");
}

TEST(ResourcesXml, AnEmptyLibraryIsAnEmptyElementAndReadsAsNothing) {
  Schedule source;
  Schedule target;
  LoadTables tables;
  // The section is written even with nothing in it, and the helper also expects the read of that
  // empty element to report success.
  EXPECT_EQ(writeAndReadBack(source.library(), target, tables), "<resources/>");
  EXPECT_EQ(target.library().getResourceCount(), 0u);
}

TEST(ResourcesXml, ReadsTheFormsOtherWritersAndOlderFilesUse) {
  struct Case {
    const char* name;
    Attributes changes;
    Resource::Type type;
    BaseUnit base;
    double unitsPerBase;
    std::int64_t rate;
  };
  // A row lists only what it changes, so most expect the rate 1'000 that comes from the default
  // "1". The two half-thousandth rows fix rounding away from zero: 0.0005 is 0.5 thousandths and
  // gives 1, and -0.0005 gives -1. "Hourly" is accepted as Hours because its start is enough.
  const std::vector<Case> cases = {
      {"no monetary base means hours", {}, Resource::Labor, BaseUnit::Hours, 1.0, 1'000},
      {"type in capitals", {{"type", "LABOR"}}, Resource::Labor, BaseUnit::Hours, 1.0, 1'000},
      {"type in lower case", {{"type", "non-labor"}}, Resource::NonLabor, BaseUnit::Hours, 1.0, 1'000},
      {"base unit in lower case", {{"monetarybase", "days"}}, Resource::Labor, BaseUnit::Days, 1.0, 1'000},
      {"base unit by its start", {{"monetarybase", "Hourly"}}, Resource::Labor, BaseUnit::Hours, 1.0, 1'000},
      {"whole units per base", {{"unitsperbase", "7"}}, Resource::Labor, BaseUnit::Hours, 7.0, 1'000},
      {"fraction of units per base kept", {{"unitsperbase", "7.9"}}, Resource::Labor, BaseUnit::Hours, 7.9, 1'000},
      {"half a thousandth rounds up", {{"monetaryrate", "0.0005"}}, Resource::Labor, BaseUnit::Hours, 1.0, 1},
      {"minus half a thousandth rounds down", {{"monetaryrate", "-0.0005"}}, Resource::Labor, BaseUnit::Hours, 1.0, -1},
      {"rate with three decimals",
       {{"monetaryrate", "12.345000000000001"}},
       Resource::Labor,
       BaseUnit::Hours,
       1.0,
       12'345},
      {"no units label", {{"unitslabel", std::nullopt}}, Resource::Labor, BaseUnit::Hours, 1.0, 1'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule target;
    LoadTables tables;
    readInto(target, "<resources>" + resourceElement(c.changes) + "</resources>", tables);
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(target.library().getResourceCount(), 1u);
    const auto read = target.library().getResources().front();
    EXPECT_EQ(read->getType(), c.type);
    EXPECT_EQ(read->getMonetaryBase(), c.base);
    EXPECT_EQ(read->getUnitsPerBase(), c.unitsPerBase);
    EXPECT_EQ(read->getMonetaryRate(), currency_t(c.rate));
  }
}

TEST(ResourcesXml, WholeUnitsPerBaseAreWrittenAsBefore) {
  Schedule source;
  ASSERT_TRUE(source.library().addResource(resource("Crew", Resource::Labor, BaseUnit::Hours, 4.0, 8.0, 0, 0)));
  Schedule target;
  LoadTables tables;
  // The leading space keeps a longer attribute name with the same ending from matching, and the
  // closing quote rules out "8.0" or "8.0000000000000004".
  EXPECT_NE(writeAndReadBack(source.library(), target, tables).find(" unitsperbase=\"8\" "), std::string::npos);
}

TEST(ResourcesXml, FilesBeforeResourcesExistedLoadWithoutThem) {
  const std::string inner = "<resources>" + resourceElement() + "</resources>";
  struct Case {
    const char* name;
    FormatVersion version;
    std::size_t resources;
  };
  // The boundary lies at 0.50. The row 1.0 shows that the major number is compared first: its
  // minor number 0 is below 50, yet it counts as the later format.
  const std::vector<Case> cases = {
      {"0.49", {0, 49}, 0},
      {"0.50", {0, 50}, 1},
      {"1.0", {1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule target;
    LoadTables tables;
    // For 0.49 the section is present but ignored, and the read still has to return true, as
    // readInto expects.
    readInto(target, inner, tables, c.version);
    EXPECT_EQ(target.library().getResourceCount(), c.resources);
  }
}

TEST(ResourcesXml, AResourceStoredWithoutUuidKeepsOneUuidAcrossTheStorepointsOfALoad) {
  const std::string inner = "<resources>" + resourceElement() + "</resources>";
  // One table passed to several reads stands for a single load of a file with several storepoints.
  LoadTables load;
  Schedule first;
  Schedule second;
  readInto(first, inner, load);
  // The first read made up a uuid for "R" and entered it in the table under that name; this read
  // must find it there instead of making another.
  readInto(second, inner, load);
  const schedule::Uuid uuid = first.library().getResources().front()->getUuid();
  EXPECT_EQ(second.library().getResources().front()->getUuid(), uuid);
  EXPECT_EQ(load.resourceUuids.at("R"), uuid);

  // A fresh table means a separate load, which knows nothing of the earlier uuid and so has to
  // arrive at a different one.
  LoadTables otherLoad;
  Schedule elsewhere;
  readInto(elsewhere, inner, otherLoad);
  EXPECT_NE(elsewhere.library().getResources().front()->getUuid(), uuid);

  // A stored uuid wins over the table and does not enter it.
  const schedule::Uuid stored = schedule::newUuid();
  Schedule third;
  // Uses the table that already has an entry for "R", so the two possible sources of the uuid
  // really compete.
  readInto(third, "<resources>" + resourceElement({{"uuid", schedule::uuidToString(stored)}}) + "</resources>", load);
  EXPECT_EQ(third.library().getResources().front()->getUuid(), stored);
  EXPECT_EQ(load.resourceUuids.at("R"), uuid);
}

TEST(ResourcesXml, AssignmentsTheLibraryCannotHoldAreSkippedWithALogLine) {
  // Shared by both builders below, so Alias differs from Crew in name but claims the same uuid.
  const std::string crewUuid = schedule::uuidToString(schedule::newUuid());
  const auto crew = [&](const std::string& assignments) {
    return resourceElement({{"name", "Crew"}, {"uuid", crewUuid}}, assignments);
  };
  const auto alias = [&](const std::string& assignments) {
    return resourceElement({{"name", "Alias"}, {"uuid", crewUuid}}, assignments);
  };
  const auto on = [](const char* activity, const char* allocation) {
    return assignmentElement({{"activity", activity}, {"allocation", allocation}});
  };
  struct Case {
    const char* name;
    std::string inner;
    std::set<AssignmentFacts> kept;
    std::vector<std::string> logs;
  };
  // In the repeated-name row the second Crew is refused first and its assignment to A1010 is then
  // skipped, hence two log lines. In each row the earlier valid assignment, if there is one, must
  // survive, and of two for the same activity the first wins: allocation 2 stays and 5 is dropped.
  const std::vector<Case> cases = {
      {"activity ID names no activity",
       crew(on("A9999", "1") + on("A1000", "2")),
       {{"Crew", "A1000", 0, 2.0, 0}},
       {"Resource assignment of resource 'Crew' skipped: no activity has the ID 'A9999'"}},
      {"no activity attribute",
       crew(assignmentElement({{"activity", std::nullopt}})),
       {},
       {"Resource assignment of resource 'Crew' skipped: no activity has the ID ''"}},
      {"resource name refused",
       crew(on("A1000", "2")) + crew(on("A1010", "3")),
       {{"Crew", "A1000", 0, 2.0, 0}},
       {"Attempt to add resource 'Crew' that has already been added",
        "Resource assignment to activity 'A1010' skipped: resource 'Crew' is not in the resource library"}},
      {"uuid held by another resource",
       crew(on("A1000", "2")) + alias(on("A1010", "3")),
       {{"Crew", "A1000", 0, 2.0, 0}},
       {"Resource assignment to activity 'A1010' skipped: resource 'Alias' is not in the resource library"}},
      {"same activity twice",
       crew(on("A1000", "2") + on("A1000", "5")),
       {{"Crew", "A1000", 0, 2.0, 0}},
       {"Resource assignment of resource 'Crew' to activity 'A1000' skipped: the activity already has that "
        "resource"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case and before the read, so the count of one below covers this case's
    // lines alone.
    LogCapture log;
    Schedule target;
    LoadTables tables;
    // Skipping is not a failed load: readInto still expects true here.
    readInto(target, "<resources>" + c.inner + "</resources>", tables);
    EXPECT_EQ(assignmentFacts(target.library()), c.kept);
    for (const std::string& line : c.logs) EXPECT_EQ(log.count(google::GLOG_ERROR, line), 1) << line;
  }
}

TEST(ResourcesXml, ValuesThatDoNotConvertFailTheLoad) {
  struct Case {
    const char* name;
    std::string element;
    std::string message;
  };
  // Two sources of messages meet here. Those starting "cannot convert unknown string" come from
  // the model for a word it does not know; the others come from the conversion code and quote the
  // offending text, with (missing) for an absent attribute.
  const std::vector<Case> cases = {
      {"unknown type word", resourceElement({{"type", "Labour"}}), "cannot convert unknown string to Resource type"},
      {"comma in a number", resourceElement({{"maximum", "1,5"}}), "Could not convert number '1,5'"},
      {"missing number", resourceElement({{"monetarycostperuse", std::nullopt}}),
       "Could not convert number '(missing)'"},
      {"missing name", resourceElement({{"name", std::nullopt}}), "Could not convert resource name '(missing)'"},
      {"missing type", resourceElement({{"type", std::nullopt}}), "Could not convert resource type '(missing)'"},
      {"unknown base unit", resourceElement({{"monetarybase", "Fortnights"}}),
       "Could not convert base unit 'Fortnights'"},
      {"malformed uuid", resourceElement({{"uuid", "1234"}}), "Could not convert identifier '1234'"},
      {"unknown fixed field", resourceElement({}, assignmentElement({{"fixedfield", "Sum"}})),
       "cannot convert unknown string to ResourceAssignment::FixedType"},
      {"unknown accrual", resourceElement({}, assignmentElement({{"accrueat", "Later"}})),
       "cannot convert unknown string to ResourceAssignment::AccrueAt type"},
      {"missing accrual", resourceElement({}, assignmentElement({{"accrueat", std::nullopt}})),
       "Could not convert accrual '(missing)'"},
      {"allocation not a number", resourceElement({}, assignmentElement({{"allocation", "two"}})),
       "Could not convert number 'two'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule target;
    LoadTables tables;
    scheduletest::WrappedXml read("storepoint", "<resources>" + c.element + "</resources>");
    // Catches std::exception because the rows do not share one exception type that this test
    // relies on; the message tells them apart. Reaching the line after the call means that nothing
    // was thrown, which must count as a failure.
    try {
      deserializeResources(read.root(), target.library(), target.activities, tables, kCurrentFormatVersion);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The model names the word it does not know in the log as well.
  LogCapture log;
  Schedule target;
  LoadTables tables;
  scheduletest::WrappedXml read("storepoint", "<resources>" + resourceElement({{"type", "Labour"}}) + "</resources>");
  EXPECT_THROW(deserializeResources(read.root(), target.library(), target.activities, tables, kCurrentFormatVersion),
               std::runtime_error);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot convert unknown string to Resource type"));
}

TEST(ResourcesXml, WordsThatAreNotTheWholeAttributeFailAsConversionErrors) {
  // Unlike "Labour" above, which reaches the model, these texts hold blanks or nothing and are
  // turned down as conversion errors. Blanks are not trimmed, so "Labor " does not pass for Labor.
  for (const char* type : {"Labor ", " Labor", "Labor extra", ""}) {
    SCOPED_TRACE(type);
    Schedule target;
    LoadTables tables;
    scheduletest::WrappedXml read("storepoint", "<resources>" + resourceElement({{"type", type}}) + "</resources>");
    try {
      deserializeResources(read.root(), target.library(), target.activities, tables, kCurrentFormatVersion);
      ADD_FAILURE() << "no exception";
    } catch (const conversion_error& failure) {
      // The text is quoted with its blanks intact, and an empty attribute is reported as '' and
      // not as (missing).
      EXPECT_EQ(std::string(failure.what()), std::string("Could not convert resource type '") + type + "'");
      // The location names the element and the attribute, so the failure can be traced to its
      // place in the file.
      EXPECT_EQ(failure.location().record, "resource");
      EXPECT_EQ(failure.location().field, "type");
    }
  }
}

TEST(ResourcesXml, TheScheduleFinderAnswersByIdText) {
  Schedule schedule;
  EXPECT_EQ(schedule.activities.findActivity("A1010"), schedule.activity("A1010"));
  // The ID must match in full: a trailing blank is not trimmed, and neither an empty ID nor an
  // extractor without a manager finds anything; each answers null.
  EXPECT_EQ(schedule.activities.findActivity("A1010 "), nullptr);
  EXPECT_EQ(schedule.activities.findActivity(""), nullptr);
  EXPECT_EQ(ActivityManagerExtractor(nullptr).findActivity("A1010"), nullptr);
}
