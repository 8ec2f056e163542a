/*
 * Checks how the project settings and the update mode are written to the project's XML and read
 * back. The round trips fill a ProjectManager, print its text, read that into a second one and
 * write again, so that texts and values can be compared. For older names, absent attributes and
 * bad values the tests parse text written by hand, some with an older format version. Reading can
 * depend on what the project already holds: settings look into the active schedule, and an older
 * update storepoint is matched with the storepoints, so these are put in place first.
 */
#include "native/settingsxml.h"

#include "activitycode.h"
#include "costaccount.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "native/storepointsxml.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::CostToDateMethod;
using schedule::Instant;
using schedule::ProjectManager;
using schedule::RemainingDurationLink;
using schedule::SdefCodeMapping;
using schedule::Storepoint;

namespace {

constexpr FormatVersion kCurrent = kCurrentFormatVersion;

// The same two ids are written out as text in the XML of several tests below, so a change here has
// to be made there too. Both are well formed, which lets the result be dereferenced unchecked.
const schedule::Uuid kCodeA = *schedule::uuidFromString("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
const schedule::Uuid kCodeB = *schedule::uuidFromString("2b4e28ba-2fa1-11d2-883f-0016d3cca427");

Instant at(int year, int month, int day, int hour = 0) {
  return Instant(boost::gregorian::date(year, month, day), boost::posix_time::hours(hour));
}

// A project with one storepoint shown by the active layout.
struct ActiveProject {
  ProjectManager project;
  ActivityManager* schedule = nullptr;

  ActiveProject() {
    project.createStorepoint("Current", false);
    project.addDefaultLayout();
    schedule = project.getActiveActivityManager();
  }
};

std::string writtenSettings(const ProjectManager& project) {
  scheduletest::WrappedXml document("project");
  serializeProjectSettings(document.root(), project);
  return scheduletest::compactXml(document.root()->FirstChildElement("settings"));
}

bool readSettings(const std::string& settingsXml, ProjectManager& project, FormatVersion version = kCurrent) {
  scheduletest::WrappedXml document("project", settingsXml);
  return deserializeProjectSettings(document.root(), project, version);
}

// Writes the settings, reads them into a new project and writes them again:
// the second text must be the first.
void roundTripSettings(const ProjectManager& project, ProjectManager& read) {
  // Equal texts alone do not prove that a setting survived, because one that the writer left out
  // would be absent from both. The callers therefore compare values as well.
  const std::string written = writtenSettings(project);
  EXPECT_TRUE(readSettings(written, read));
  EXPECT_EQ(writtenSettings(read), written);
}

// The fixed title serves the loads that must be refused: if the project's title is still empty
// afterwards, it was not taken from the element.
std::string settingsWith(const std::string& attributes, const std::string& inner = "") {
  return "<settings title=\"T\" " + attributes + ">" + inner + "</settings>";
}

Activity activity(const std::string& id, int original, int remaining, bool started) {
  Activity a(id, BaseUnit::Days);
  a.setOriginalDuration(BaseSpan(original, BaseUnit::Days));
  a.setRemainingDuration(BaseSpan(remaining, BaseUnit::Days));
  if (started) a.setActualStart(at(2015, 3, 2, 8));
  return a;
}

std::unique_ptr<Storepoint> updateStorepoint(const std::string& name) {
  auto storepoint = std::make_unique<Storepoint>(name, std::make_unique<ActivityManager>(BaseUnit::Days));
  // The account is given the address of the schedule, so the storepoint that owns the schedule is
  // built first. Handing the storepoint on through its unique_ptr later leaves that address as it
  // is.
  storepoint->activityManager->setRootCostAccount(
      std::make_shared<schedule::CostAccount>("Total Project", storepoint->activityManager.get()));
  storepoint->creationTime = at(2015, 3, 2, 8);
  storepoint->setDataDate(at(2015, 3, 2));
  storepoint->setProposedDataDate(at(2015, 3, 9));
  storepoint->idIncrement = -3;
  return storepoint;
}

}  // namespace

// The whole text is compared, so the order of the attributes counts as well. The empty
// code_mapping element matters to the reader: read back it empties the mapping, whereas an absent
// one leaves the mapping as it was.
TEST(SettingsXml, NewProjectWritesEveryDefault) {
  ProjectManager project;
  EXPECT_EQ(writtenSettings(project),
            "<settings title=\"\" description=\"\" baseunit=\"Days\" "
            "cost_to_date_calculation=\"at_completion_percent_complete\" resource_statusing=\"at_completion\" "
            "remaining_duration_link=\"unstarted_original_duration_linked\"><export><sdef project_name=\"\" "
            "project_identifier=\"\" contract_number=\"\" contractor_name=\"\" yearless_holidays=\"true\" "
            "alphanumeric_calendar_codes=\"true\" alphanumeric_activity_ids=\"true\" negative_lag=\"true\" "
            "extended_constraint_types=\"true\"><code_mapping/></sdef></export></settings>");
}

// The values differ from the defaults, apart from one flag, so a setting that is lost on the way
// shows as its default in the second project. The title holds characters that XML must escape, and
// the description a line break that has to survive in an attribute.
TEST(SettingsXml, RoundTripKeepsEverySetting) {
  ProjectManager project;
  project.title = "Plant <2> & \"north\"";
  project.description = "Line one\nline two";
  project.setBaseUnit(BaseUnit::Weeks);
  project.costToDateCalculation = CostToDateMethod::PhysicalPercentComplete;
  project.resourceStatusing = CostToDateMethod::OriginalDurationPercentComplete;
  project.remainingDurationLink = RemainingDurationLink::Unlinked;
  project.sdefProjectName = "NAME";
  project.sdefProjectIdentifier = "ID1";
  project.sdefContractNumber = "C-7";
  project.sdefContractorName = "Builder";
  project.yearlessHolidays = false;
  project.alphanumericCalendarCodes = true;
  project.alphanumericActivityIds = false;
  project.negativeLag = false;
  project.extendedConstraintTypes = false;
  project.codeMapping = {{5, kCodeA}, {1, kCodeB}};

  ProjectManager read;
  roundTripSettings(project, read);
  EXPECT_EQ(read.title, project.title);
  EXPECT_EQ(read.description, project.description);
  EXPECT_EQ(read.getBaseUnit(), BaseUnit::Weeks);
  EXPECT_EQ(read.costToDateCalculation, CostToDateMethod::PhysicalPercentComplete);
  EXPECT_EQ(read.resourceStatusing, CostToDateMethod::OriginalDurationPercentComplete);
  EXPECT_EQ(read.remainingDurationLink, RemainingDurationLink::Unlinked);
  EXPECT_EQ(read.sdefProjectName, "NAME");
  EXPECT_EQ(read.sdefProjectIdentifier, "ID1");
  EXPECT_EQ(read.sdefContractNumber, "C-7");
  EXPECT_EQ(read.sdefContractorName, "Builder");
  EXPECT_FALSE(read.yearlessHolidays);
  EXPECT_TRUE(read.alphanumericCalendarCodes);
  EXPECT_FALSE(read.alphanumericActivityIds);
  EXPECT_FALSE(read.negativeLag);
  EXPECT_FALSE(read.extendedConstraintTypes);
  // Written and read in field-number order.
  EXPECT_EQ(read.codeMapping, (std::vector<SdefCodeMapping>{{1, kCodeB}, {5, kCodeA}}));
}

TEST(SettingsXml, RoundTripKeepsEveryOptionValueAndUnit) {
  for (std::int32_t cost = 0; cost < 3; ++cost) {
    for (std::int32_t link = 0; link < 2; ++link) {
      SCOPED_TRACE("cost " + std::to_string(cost) + ", link " + std::to_string(link));
      ProjectManager project;
      project.costToDateCalculation = static_cast<CostToDateMethod>(cost);
      // Runs opposite to cost, so that for 0 and 2 the two attributes hold different values and a
      // mix-up between them would show.
      project.resourceStatusing = static_cast<CostToDateMethod>(2 - cost);
      project.remainingDurationLink = static_cast<RemainingDurationLink>(link);
      ProjectManager read;
      // The second project starts with the other value; otherwise an attribute that was not read
      // could pass for one that was.
      read.remainingDurationLink = static_cast<RemainingDurationLink>(1 - link);
      roundTripSettings(project, read);
      EXPECT_EQ(read.costToDateCalculation, project.costToDateCalculation);
      EXPECT_EQ(read.resourceStatusing, project.resourceStatusing);
      EXPECT_EQ(read.remainingDurationLink, project.remainingDurationLink);
    }
  }
  for (std::int32_t unit = 0; unit < 7; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    ProjectManager project;
    project.setBaseUnit(static_cast<BaseUnit>(unit));
    ActiveProject read;
    roundTripSettings(project, read.project);
    EXPECT_EQ(read.project.getBaseUnit(), project.getBaseUnit());
    // Every storepoint's schedule takes the unit too.
    EXPECT_EQ(read.schedule->getBaseUnit(), project.getBaseUnit());
  }
}

// The values lie just outside those that have a text, 0 to 2 for the methods and 0 to 1 for the
// link. Leaving the attribute out matters to the reader, which treats an absent text otherwise
// than an unknown one: the two methods then stay as they are, and the link is worked out from the
// schedule.
TEST(SettingsXml, OptionsWithoutATextAreNotWritten) {
  ProjectManager project;
  project.costToDateCalculation = static_cast<CostToDateMethod>(3);
  project.resourceStatusing = static_cast<CostToDateMethod>(-1);
  project.remainingDurationLink = static_cast<RemainingDurationLink>(2);
  scheduletest::WrappedXml document("project");
  serializeProjectSettings(document.root(), project);
  const tinyxml2::XMLElement* settings = document.root()->FirstChildElement("settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Attribute("cost_to_date_calculation"), nullptr);
  EXPECT_EQ(settings->Attribute("resource_statusing"), nullptr);
  EXPECT_EQ(settings->Attribute("remaining_duration_link"), nullptr);
}

// A text must match in full, including case and blanks, so "physical " with its blank is unknown.
// An unknown text does not fail the load: the method becomes the one with value 0,
// AtCompletionPercentComplete. Only an absent attribute leaves the project's value alone.
TEST(SettingsXml, OptionTextsReadExactlyOrAsZero) {
  struct Case {
    const char* name;
    std::string attributes;
    CostToDateMethod cost;
    CostToDateMethod statusing;
  };
  const std::vector<Case> cases = {
      {"exact texts", "cost_to_date_calculation=\"physical_percent_complete\" resource_statusing=\"original\"",
       CostToDateMethod::PhysicalPercentComplete, CostToDateMethod::OriginalDurationPercentComplete},
      {"other case reads as zero",
       "cost_to_date_calculation=\"Physical_percent_complete\" resource_statusing=\"ORIGINAL\"",
       CostToDateMethod::AtCompletionPercentComplete, CostToDateMethod::AtCompletionPercentComplete},
      {"unknown texts read as zero", "cost_to_date_calculation=\"\" resource_statusing=\"physical \"",
       CostToDateMethod::AtCompletionPercentComplete, CostToDateMethod::AtCompletionPercentComplete},
      {"absent texts leave the values", "", CostToDateMethod::OriginalDurationPercentComplete,
       CostToDateMethod::PhysicalPercentComplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    // Both start away from value 0 and apart from each other, so that a reset, an untouched value
    // and a swap can be told apart.
    project.costToDateCalculation = CostToDateMethod::OriginalDurationPercentComplete;
    project.resourceStatusing = CostToDateMethod::PhysicalPercentComplete;
    ASSERT_TRUE(readSettings(settingsWith(c.attributes), project));
    EXPECT_EQ(project.costToDateCalculation, c.cost);
    EXPECT_EQ(project.resourceStatusing, c.statusing);
  }
}

// Without the attribute the link is Unlinked as soon as one activity that has not started has a
// remaining duration other than its original, and Linked otherwise. A2 with 3 of 5 days decides
// the first case; the same 3 of 5 on a started activity is ordinary progress and does not count.
TEST(SettingsXml, MissingRemainingDurationLinkFollowsTheActiveSchedule) {
  struct Case {
    const char* name;
    std::vector<Activity> activities;
    RemainingDurationLink expected;
  };
  const std::vector<Case> cases = {
      {"unstarted activity with remaining apart from original",
       {activity("A1", 5, 5, false), activity("A2", 5, 3, false)},
       RemainingDurationLink::Unlinked},
      {"unstarted activities with remaining equal to original",
       {activity("A1", 5, 5, false), activity("A2", 2, 2, false)},
       RemainingDurationLink::Linked},
      {"started activities never count", {activity("A1", 5, 3, true)}, RemainingDurationLink::Linked},
      {"no activities", {}, RemainingDurationLink::Linked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActiveProject active;
    for (const Activity& a : c.activities) ASSERT_NE(active.schedule->addActivity(a), nullptr);
    // Set to the opposite of what is expected, so that a reader which left the value untouched
    // would fail each case.
    active.project.remainingDurationLink =
        c.expected == RemainingDurationLink::Linked ? RemainingDurationLink::Unlinked : RemainingDurationLink::Linked;
    ASSERT_TRUE(readSettings(settingsWith(""), active.project));
    EXPECT_EQ(active.project.remainingDurationLink, c.expected);
  }

  // An attribute present is taken whatever the schedule holds.
  ActiveProject active;
  // By its durations A2 would give Unlinked, as in the first case above. The attribute's
  // "Unlinked" is not the exact text of an option, so it reads as value 0, Linked, which shows
  // that the schedule did not decide.
  active.schedule->addActivity(activity("A2", 5, 3, false));
  ASSERT_TRUE(readSettings(settingsWith("remaining_duration_link=\"Unlinked\""), active.project));
  EXPECT_EQ(active.project.remainingDurationLink, RemainingDurationLink::Linked);
}

// Looking up a code by name and working out the link both turn to the active schedule. With none,
// the link becomes Linked, and the mapping by name is logged and skipped without failing the load,
// while the one by uuid is kept as field 5.
TEST(SettingsXml, ProjectWithoutActiveScheduleReadsItsSettings) {
  LogCapture log;
  ProjectManager project;  // no storepoint, no layout
  project.remainingDurationLink = RemainingDurationLink::Unlinked;
  ASSERT_TRUE(readSettings(
      settingsWith("",
                   "<export><sdef><code_mapping><map field=\"Workers Per Day\" code=\"Area\"/><map field=\"Bid "
                   "Item Code\" code_uuid=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\"/></code_mapping></sdef></export>"),
      project));
  EXPECT_EQ(project.remainingDurationLink, RemainingDurationLink::Linked);
  EXPECT_EQ(project.codeMapping, (std::vector<SdefCodeMapping>{{5, kCodeA}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not look up code 'Area' for SDEF code mapping 'Workers Per Day'"), 1);
}

// The reader compares with "false" and not with "true", so a misspelled or empty value leaves the
// feature on, as an absent attribute does.
TEST(SettingsXml, SdefFlagsAreTrueUnlessExactlyFalse) {
  struct Case {
    const char* name;
    const char* text;  // null: absent
    bool expected;
  };
  const std::vector<Case> cases = {
      {"false", "false", false}, {"False", "False", true}, {"no", "no", true},
      {"true", "true", true},    {"empty", "", true},      {"absent", nullptr, true},
  };
  // Each attribute is paired with a reader of its own flag. A "false" stored in the wrong flag
  // shows, because the expected one would still be true.
  const std::vector<std::pair<const char*, std::function<bool(const ProjectManager&)>>> flags = {
      {"yearless_holidays", [](const ProjectManager& p) { return p.yearlessHolidays; }},
      {"alphanumeric_calendar_codes", [](const ProjectManager& p) { return p.alphanumericCalendarCodes; }},
      {"alphanumeric_activity_ids", [](const ProjectManager& p) { return p.alphanumericActivityIds; }},
      {"negative_lag", [](const ProjectManager& p) { return p.negativeLag; }},
      {"extended_constraint_types", [](const ProjectManager& p) { return p.extendedConstraintTypes; }},
  };
  for (const Case& c : cases) {
    for (const auto& [attribute, flag] : flags) {
      SCOPED_TRACE(std::string(c.name) + " " + attribute);
      const std::string sdef = c.text ? std::string("<export><sdef ") + attribute + "=\"" + c.text + "\"/></export>"
                                      : std::string("<export><sdef/></export>");
      ProjectManager project;
      ASSERT_TRUE(readSettings(settingsWith("", sdef), project));
      EXPECT_EQ(flag(project), c.expected);
    }
  }
}

// The mapping ends up with one entry for each field. Of two entries for field 3 the second stays,
// and names that are unknown, like the lower-case "workers per day", or absent all fall on field 0
// and replace each other. A code name, where given, is looked up and beats the uuid beside it:
// "Phase" finds code A though the uuid of B is written. A name that is not found loses only its
// own entry.
TEST(SettingsXml, CodeMappingReading) {
  struct Case {
    const char* name;
    std::string settingsInner;
    std::vector<SdefCodeMapping> expected;
    std::string errorLine;  // empty: none expected
  };
  const std::string a = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
  const std::string b = "2b4e28ba-2fa1-11d2-883f-0016d3cca427";
  const std::vector<Case> cases = {
      {"later entry of a field wins",
       "<export><sdef><code_mapping><map field=\"Work Area Code\" code_uuid=\"" + a +
           "\"/><map field=\"Work Area Code\" code_uuid=\"" + b + "\"/></code_mapping></sdef></export>",
       {{3, kCodeB}},
       ""},
      {"any order is kept in field order",
       "<export><sdef><code_mapping><map field=\"Feature of Work\" code_uuid=\"" + a +
           "\"/><map field=\"Responsibility Code\" code_uuid=\"" + b + "\"/></code_mapping></sdef></export>",
       {{2, kCodeB}, {8, kCodeA}},
       ""},
      {"unknown and empty field names are field 0",
       "<export><sdef><code_mapping><map field=\"workers per day\" code_uuid=\"" + a + "\"/><map code_uuid=\"" + b +
           "\"/></code_mapping></sdef></export>",
       {{0, kCodeB}},
       ""},
      {"older code name found in the active schedule",
       "<export><sdef><code_mapping><map field=\"Phase of Work Code\" code=\"Phase\" code_uuid=\"" + b +
           "\"/></code_mapping></sdef></export>",
       {{6, kCodeA}},
       ""},
      {"older code name not found",
       "<export><sdef><code_mapping><map field=\"Phase of Work Code\" code=\"Area\"/><map field=\"Mod/Claim Code\" "
       "code_uuid=\"" +
           b + "\"/></code_mapping></sdef></export>",
       {{4, kCodeB}},
       "Could not look up code 'Area' for SDEF code mapping 'Phase of Work Code'"},
      {"no code_mapping leaves the mapping", "<export><sdef/></export>", {{7, kCodeB}}, ""},
      {"no sdef leaves the mapping", "<export/>", {{7, kCodeB}}, ""},
      {"empty code_mapping empties the mapping", "<export><sdef><code_mapping/></sdef></export>", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ActiveProject active;
    ASSERT_TRUE(active.schedule->addActivityCode(schedule::ActivityCode("Phase", kCodeA)));
    // Field 7 is mapped beforehand so that the cases can tell a mapping left alone from one
    // emptied or replaced: an absent element keeps it, an empty code_mapping removes it.
    active.project.codeMapping = {{7, kCodeB}};
    ASSERT_TRUE(readSettings(settingsWith("", c.settingsInner), active.project));
    EXPECT_EQ(active.project.codeMapping, c.expected);
    // This count takes any lookup message, so an unexpected second one is noticed; the full line
    // is checked only where one is due.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not look up code"), c.errorLine.empty() ? 0 : 1);
    if (!c.errorLine.empty()) {
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.errorLine), 1);
    }
  }
}

// Field 9 has no name, so it is written with an empty one and comes back as field 0. Field 0 is
// written empty too, which is why the two texts agree although the number changes.
TEST(SettingsXml, FieldNumbersWithoutANameAreWrittenEmpty) {
  ProjectManager project;
  project.codeMapping = {{9, kCodeA}};
  ProjectManager read;
  roundTripSettings(project, read);
  EXPECT_NE(writtenSettings(project).find("<map field=\"\" code_uuid=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\"/>"),
            std::string::npos);
  EXPECT_EQ(read.codeMapping, (std::vector<SdefCodeMapping>{{0, kCodeA}}));
}

// A refused load returns false and logs one message. The text of the first case holds the title
// "T" and Hours, so the empty title and Days at the end show that neither was taken before the
// refusal.
TEST(SettingsXml, SettingsThatCannotBeRead) {
  struct Case {
    const char* name;
    std::string inner;
    FormatVersion version;
  };
  const std::vector<Case> cases = {
      {"version 0.24", settingsWith("baseunit=\"Hours\""), {0, 24}},
      {"no settings element", "<storepoints/>", kCurrent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ProjectManager project;
    EXPECT_FALSE(readSettings(c.inner, project, c.version));
    EXPECT_EQ(log.count(google::GLOG_ERROR, "<settings> not loaded"), 1);
    EXPECT_EQ(project.title, "");
    EXPECT_EQ(project.getBaseUnit(), BaseUnit::Days);
  }
}

// Unlike the option texts, a bad base unit or code uuid throws conversion_error instead of falling
// back to a default. "Dayslong" starts with a valid name, so matching only the beginning is not
// enough. A mapping with neither a code name nor a uuid counts as bad too.
TEST(SettingsXml, ValuesThatDoNotConvertFailTheLoad) {
  struct Case {
    const char* name;
    std::string settings;
  };
  const std::vector<Case> cases = {
      {"unknown base unit", settingsWith("baseunit=\"Fortnights\"")},
      {"base unit too long", settingsWith("baseunit=\"Dayslong\"")},
      {"empty base unit", settingsWith("baseunit=\"\"")},
      {"code uuid malformed", settingsWith("",
                                           "<export><sdef><code_mapping><map field=\"Work Area Code\" "
                                           "code_uuid=\"1b4e28ba\"/></code_mapping></sdef></export>")},
      {"code uuid missing",
       settingsWith("", "<export><sdef><code_mapping><map field=\"Work Area Code\"/></code_mapping></sdef></export>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    EXPECT_THROW(readSettings(c.settings, project), conversion_error);
  }
}

// A lower-case unit is accepted here, whereas the option texts demand the exact case.
TEST(SettingsXml, BaseUnitTextsAreReadAsTheModelReadsThem) {
  ProjectManager project;
  ASSERT_TRUE(readSettings(settingsWith("baseunit=\"hours\""), project));
  EXPECT_EQ(project.getBaseUnit(), BaseUnit::Hours);
}

// The element is written only if the mode is on and a storepoint is kept. The second case keeps
// one while the mode is off, and it stays out of the file.
TEST(UpdateModeXml, WritesTheFlagAndTheUpdateStorepointLast) {
  struct Case {
    const char* name;
    bool updateMode;
    bool withStorepoint;
    const char* flag;
    bool element;
  };
  const std::vector<Case> cases = {
      {"off", false, false, "false", false},
      {"off with a kept copy", false, true, "false", false},
      {"on without a kept copy", true, false, "true", false},
      {"on with a kept copy", true, true, "true", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectManager project;
    project.setUpdateMode(c.updateMode);
    if (c.withStorepoint) project.setUpdateStorepoint(updateStorepoint("Update 1"));
    // The root already has two children, so that the position can be checked: the new element must
    // come after storepoints.
    scheduletest::WrappedXml document("project", "<settings/><storepoints/>");
    serializeUpdateMode(document.root(), project);
    EXPECT_EQ(std::string(document.root()->Attribute("update_mode")), c.flag);
    const tinyxml2::XMLElement* last = document.root()->LastChildElement();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::string(last->Name()), c.element ? "update_storepoint" : "storepoints");
  }
}

TEST(UpdateModeXml, RoundTripKeepsTheUpdateStorepoint) {
  ProjectManager project;
  project.setUpdateMode(true);
  auto update = updateStorepoint("Update \"1\"");
  update->parentUuid = kCodeA;
  // Read before the move, after which update no longer points to the storepoint.
  const schedule::Uuid uuid = update->uuid;
  project.setUpdateStorepoint(std::move(update));

  scheduletest::WrappedXml written("project");
  serializeUpdateMode(written.root(), project);
  const std::string text = scheduletest::compactXml(written.root());
  // Cuts the root's own tags off the text: the part starts after the opening tag and is shorter
  // than the whole by both tags. That holds only while update_mode is the root's single attribute.
  // WrappedXml puts a new root around the inner text, so the attribute is set again below.
  const std::string inner = text.substr(std::string("<project update_mode=\"true\">").size(),
                                        text.size() - std::string("<project update_mode=\"true\"></project>").size());
  scheduletest::WrappedXml document("project", inner);
  document.root()->SetAttribute("update_mode", "true");

  ProjectManager read;
  LoadTables tables;
  EXPECT_TRUE(deserializeUpdateMode(document.root(), read, tables, kCurrent));
  EXPECT_TRUE(read.isUpdateMode());
  const Storepoint* back = read.getUpdateStorepoint();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, "Update \"1\"");
  EXPECT_EQ(back->uuid, uuid);
  EXPECT_EQ(back->parentUuid, kCodeA);
  EXPECT_EQ(back->creationTime, at(2015, 3, 2, 8));
  EXPECT_EQ(back->dataDate, at(2015, 3, 2));
  EXPECT_EQ(back->proposedDataDate, at(2015, 3, 9));
  EXPECT_EQ(back->idIncrement, -3);
  // The update storepoint is held apart and must not turn up among the project's own storepoints.
  EXPECT_TRUE(read.getStorepoints().empty());

  scheduletest::WrappedXml again("project");
  serializeUpdateMode(again.root(), read);
  EXPECT_EQ(scheduletest::compactXml(again.root()), text);
}

// The version decides which element is looked for. At 0.25 the flag itself is ignored; at 0.26 a
// tempdataset is read, and at 0.51 an update_storepoint is still passed over. From 0.52 it is the
// tempdataset that is passed over, and the current version reads update_storepoint or its older
// spelling. The mode can be on without a storepoint, but with the mode off an element that is
// present is not read.
TEST(UpdateModeXml, ReadingTheFlagAndTheElement) {
  struct Case {
    const char* name;
    std::string rootAttributes;
    std::string inner;
    FormatVersion version;
    bool updateMode;
    std::optional<std::string> storepointName;
  };
  // Starts in the middle of an opening tag, with the attributes, and includes the bracket that
  // closes it, so that the cases can put different element names around the same content.
  const std::string storepoint =
      "name=\"U\" start=\"2015-03-01T00:00:00\" data_date=\"2015-03-02T00:00:00\" "
      "proposed_data_date=\"2015-03-09T00:00:00\"><calendars/><cost_accounts><cost_account "
      "uuid=\"9a0c3a4e-57a4-4a55-8f1e-0c8b7d9d1a01\" description=\"Total Project\"/></cost_accounts>";
  // The same storepoint in the form used with versions before 0.52: other attribute names, dates
  // with the names of weekday and month, and allcalendars instead of calendars.
  const std::string legacy =
      "name=\"U\" start=\"Sun, 01 Mar 2015 00:00:00\" datadate=\"Mon, 02 Mar 2015 00:00:00\" "
      "proposeddatadate=\"Mon, 09 Mar 2015 00:00:00\"><allcalendars/><cost_accounts><cost_account "
      "uuid=\"9a0c3a4e-57a4-4a55-8f1e-0c8b7d9d1a01\" description=\"Total Project\"/></cost_accounts>";
  const std::vector<Case> cases = {
      {"on with update_storepoint", "update_mode=\"true\"", "<update_storepoint " + storepoint + "</update_storepoint>",
       kCurrent, true, "U"},
      {"older element name", "update_mode=\"true\"", "<updatestorepoint " + storepoint + "</updatestorepoint>",
       kCurrent, true, "U"},
      {"older attribute name", "updatemode=\"true\"", "<update_storepoint " + storepoint + "</update_storepoint>",
       kCurrent, true, "U"},
      {"on without element", "update_mode=\"true\"", "", kCurrent, true, std::nullopt},
      {"only exactly true", "update_mode=\"True\"", "<update_storepoint " + storepoint + "</update_storepoint>",
       kCurrent, false, std::nullopt},
      {"absent", "", "<update_storepoint " + storepoint + "</update_storepoint>", kCurrent, false, std::nullopt},
      {"off", "update_mode=\"false\"", "<update_storepoint " + storepoint + "</update_storepoint>", kCurrent, false,
       std::nullopt},
      {"version 0.25 has no update mode",
       "update_mode=\"true\"",
       "<tempdataset " + legacy + "</tempdataset>",
       {0, 25},
       false,
       std::nullopt},
      {"tempdataset before 0.52",
       "update_mode=\"true\"",
       "<tempdataset " + legacy + "</tempdataset>",
       {0, 26},
       true,
       "U"},
      {"update_storepoint is not looked for before 0.52",
       "update_mode=\"true\"",
       "<update_storepoint " + legacy + "</update_storepoint>",
       {0, 51},
       true,
       std::nullopt},
      {"tempdataset is not looked for from 0.52",
       "update_mode=\"true\"",
       "<tempdataset " + legacy + "</tempdataset>",
       {0, 52},
       true,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(("<project " + c.rootAttributes + ">" + c.inner + "</project>").c_str()),
              tinyxml2::XML_SUCCESS);
    ProjectManager project;
    LoadTables tables;
    EXPECT_TRUE(deserializeUpdateMode(document.RootElement(), project, tables, c.version));
    EXPECT_EQ(project.isUpdateMode(), c.updateMode);
    const Storepoint* update = project.getUpdateStorepoint();
    EXPECT_EQ(update ? std::optional<std::string>(update->name) : std::nullopt, c.storepointName);
  }
}

// The element has no cost_accounts, so its schedule is incomplete and the storepoint is dropped.
// The load still succeeds and the mode stays on; the loss shows only in the log and in the names
// that the tables collect.
TEST(UpdateModeXml, DroppedUpdateStorepointIsLoggedAndListed) {
  LogCapture log;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse("<project update_mode=\"true\"><update_storepoint name=\"U\" "
                           "start=\"2015-03-01T00:00:00\"><calendars/></update_storepoint></project>"),
            tinyxml2::XML_SUCCESS);
  ProjectManager project;
  LoadTables tables;
  EXPECT_TRUE(deserializeUpdateMode(document.RootElement(), project, tables, kCurrent));
  EXPECT_TRUE(project.isUpdateMode());
  EXPECT_EQ(project.getUpdateStorepoint(), nullptr);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Storepoint 'U' could not be read: a section of its schedule was not loaded"),
            1);
  EXPECT_EQ(tables.droppedStorepoints, std::vector<std::string>{"U"});
}

// Storepoints of files before 0.52 have no uuid of their own: the update
// storepoint takes the identity of the last storepoint with its version and revision.
TEST(UpdateModeXml, OlderUpdateStorepointTakesTheIdentityOfItsStorepoint) {
  const std::string dates =
      "start=\"Sun, 01 Mar 2015 00:00:00\" datadate=\"Mon, 02 Mar 2015 00:00:00\" "
      "proposeddatadate=\"Mon, 09 Mar 2015 00:00:00\"><allcalendars/><cost_accounts><cost_account "
      "uuid=\"9a0c3a4e-57a4-4a55-8f1e-0c8b7d9d1a01\" description=\"Total Project\"/></cost_accounts>";
  const auto dataset = [&](const std::string& element, const std::string& name, int version, int revision) {
    return "<" + element + " name=\"" + name + "\" version=\"" + std::to_string(version) + "\" revision=\"" +
           std::to_string(revision) + "\" " + dates + "</" + element + ">";
  };
  struct Case {
    const char* name;
    int version;
    int revision;
    std::optional<std::size_t> sourceIndex;  // none: keeps its own identity
  };
  // The file lists A with version 3 and revision 7, B with 3 and 8, and C with 3 and 7. Asking for
  // 3 and 7 finds A and C and takes C, index 2; 3 and 8 finds B, index 1; 4 and 7 agrees with A
  // and C in the revision alone, which is not enough.
  const std::vector<Case> cases = {
      {"the last of two matches", 3, 7, 2},
      {"a single match", 3, 8, 1},
      {"no match", 4, 7, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tinyxml2::XMLDocument document;
    const std::string text = "<project update_mode=\"true\"><datasets>" + dataset("dataset", "A", 3, 7) +
                             dataset("dataset", "B", 3, 8) + dataset("dataset", "C", 3, 7) + "</datasets>" +
                             dataset("tempdataset", "U", c.version, c.revision) + "</project>";
    ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    ProjectManager project;
    LoadTables tables;
    // The storepoints have to be loaded before the update mode, which searches those already in
    // the project for its match.
    ASSERT_TRUE(deserializeStorepoints(document.RootElement(), project, tables, {0, 51}));
    ASSERT_EQ(project.getStorepoints().size(), 3u);
    // Each gets a parent of its own, so that a copied parentUuid can be traced to one storepoint
    // and is not mistaken for the nil of an update storepoint that found no match.
    for (std::size_t i = 0; i < 3; ++i) project.getStorepoints()[i]->parentUuid = schedule::newUuid();

    ASSERT_TRUE(deserializeUpdateMode(document.RootElement(), project, tables, {0, 51}));
    const Storepoint* update = project.getUpdateStorepoint();
    ASSERT_NE(update, nullptr);
    if (c.sourceIndex) {
      const Storepoint& source = *project.getStorepoints()[*c.sourceIndex];
      EXPECT_EQ(update->uuid, source.uuid);
      EXPECT_EQ(update->parentUuid, source.parentUuid);
    } else {
      for (const auto& storepoint : project.getStorepoints()) EXPECT_NE(update->uuid, storepoint->uuid);
      EXPECT_TRUE(update->parentUuid.is_nil());
    }
  }
}
