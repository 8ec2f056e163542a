#include "native/storepointsxml.h"

#include "checker/explanationsxml.h"
#include "datetimetext.h"
#include "native/activitiesxml.h"
#include "native/activitycodesxml.h"
#include "native/calendarsxml.h"
#include "native/costaccountsxml.h"
#include "native/elementlocation.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"
#include "native/legacyidentity.h"
#include "native/relationshipsxml.h"
#include "native/resourcesxml.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace prj_convert {

using schedule::ActivityManager;
using schedule::Instant;
using schedule::Storepoint;

namespace {

// ---- Writing ----

// The sections of a schedule in the order the file holds them.
void writeScheduleSections(tinyxml2::XMLElement* element, const Storepoint& storepoint) {
  const ActivityManager& manager = *storepoint.activityManager;
  serializeStorepointCalendars(element, storepoint);
  serializeActivityCodes(element, manager.getActivityCodes());
  serializeUserDefinedFields(element, manager.getUserDefinedFields());
  serializeCodeUserDefinedFields(element, manager.getCodeUserDefinedFields());
  serializeCodeValueUserDefinedFields(element, manager.getCodeValueUserDefinedFields());
  // Before the resources, whose assignments name activities.
  serializeStorepointActivities(element, storepoint);
  serializeResources(element, manager.getResourceLibrary());
  serializeRelationships(element, manager);
  serializeCostAccounts(element, storepoint);
  schedule::writeExplanations(element, manager);
}

// ---- Reading ----

// Every storepoint that is left out goes through here, so that none is lost
// without a word.
void dropped(const std::string& name, std::string_view reason, LoadTables& tables) {
  LOG(ERROR) << "Storepoint '" << name << "' could not be read: " << reason;
  tables.droppedStorepoints.push_back(name);
}

std::unique_ptr<Storepoint> drop(const Storepoint& storepoint, std::string_view reason, LoadTables& tables) {
  dropped(storepoint.name, reason, tables);
  return nullptr;
}

// Every calendar of that name becomes the default in turn, so the last one
// stays default; no match keeps the calendars reader's choice.
void applyDefaultCalendarName(const tinyxml2::XMLElement* element, ActivityManager& manager) {
  const char* name = schedule::attributeOr(element, "default_calendar", "defaultcalendar");
  if (name == nullptr) return;
  for (const auto& calendar : manager.getCalendars()) {
    if (calendar->getName() == name) manager.setDefaultCalendar(calendar);
  }
}

// The schedule takes its activity fields as one library and its code fields one at a time.
bool readUserDefinedFields(const tinyxml2::XMLElement* element, ActivityManager& manager) {
  schedule::UserDefinedFieldLibrary fields;
  bool loaded = deserializeUserDefinedFields(element, fields);
  manager.setUserDefinedFields(fields);
  fields.clear();
  loaded = deserializeCodeUserDefinedFields(element, fields) && loaded;
  for (const auto& field : fields) manager.addCodeUserDefinedField(field);
  fields.clear();
  loaded = deserializeCodeValueUserDefinedFields(element, fields) && loaded;
  for (const auto& field : fields) manager.addCodeValueUserDefinedField(field);
  return loaded;
}

// The schedule's sections, the default calendar and the ID increment, in the
// order each needs the ones before it: the codes need their fields, the
// activities need calendars, cost accounts, fields and codes, and the
// resources and relationships name activities. False when a section was not
// loaded (its reader has logged why).
bool readScheduleSections(const tinyxml2::XMLElement* element, const schedule::ProjectManager& project,
                          Storepoint& storepoint, LoadTables& tables, FormatVersion version) {
  ActivityManager& manager = *storepoint.activityManager;
  bool loaded = deserializeStorepointCalendars(element, storepoint, version.minor, version.major);
  applyDefaultCalendarName(element, manager);
  if (const char* text = element->Attribute("id_increment")) storepoint.idIncrement = requireWrappedInt32(text);
  loaded = deserializeCostAccounts(element, storepoint, tables) && loaded;
  loaded = readUserDefinedFields(element, manager) && loaded;
  loaded = deserializeStorepointActivityCodes(element, storepoint, version.minor, version.major) && loaded;
  loaded = deserializeActivities(element, project, storepoint, tables, version) && loaded;
  const ActivityManagerExtractor activities(&manager);
  loaded = deserializeResources(element, manager.getResourceLibrary(), activities, tables, version) && loaded;
  loaded = deserializeRelationships(element, manager, version, tables.carvedSections) && loaded;
  schedule::readExplanations(element, version.fileVersion(), manager);
  return loaded;
}

std::optional<Instant> parseDateForVersion(const char* text, FormatVersion version) {
  if (text == nullptr) return std::nullopt;
  return version < kIsoDateVersion ? parseLegacyDateTime(text) : parseDateTimeText(text);
}

// A storepoint without a creation time is dated after its data date: by its
// legacy numbers when it has them, so that the file's order of updates shows,
// else by a few random seconds.
Instant derivedCreationTime(const Storepoint& storepoint) {
  std::int64_t offset = 0;
  if (const auto identity = legacyIdentityOf(storepoint)) {
    offset = std::int64_t{identity->version} * 100 + identity->revision;
  } else {
    static std::mt19937 generator{std::random_device{}()};
    offset = std::uniform_int_distribution<std::int64_t>(1, 999)(generator);
  }
  const Instant created = storepoint.dataDate + boost::posix_time::seconds(offset);
  // Numbers far outside any real file would leave the calendar's range.
  if (created.is_special() || created > Instant(boost::posix_time::max_date_time) ||
      created < Instant(boost::posix_time::min_date_time))
    throw conversion_error("Could not date storepoint '" + storepoint.name + "' from its version and revision");
  return created;
}

// The storepoints' creation times, so that a new storepoint can be moved off
// the times already taken. Each time keeps the first storepoint in the
// project's order that has it, which is the one a scan of the storepoints from
// the first would meet: moving a microsecond and looking again is the same as
// starting that scan again.
class CreationTimes {
 public:
  explicit CreationTimes(const schedule::ProjectManager& project) {
    for (const auto& storepoint : project.getStorepoints()) remember(storepoint->creationTime, storepoint->name);
  }

  void remember(const Instant& created, const std::string& name) {
    if (!created.is_special()) taken_.try_emplace(created, name);
  }

  // Special times cannot be moved and never equal a time read from a file.
  void makeUnique(Storepoint& storepoint) const {
    if (storepoint.creationTime.is_special()) return;
    for (auto found = taken_.find(storepoint.creationTime); found != taken_.end();
         found = taken_.find(storepoint.creationTime)) {
      LOG(ERROR) << "Storepoint '" << storepoint.name << "' has identical creation time to '" << found->second
                 << "': " << dateTimeText(storepoint.creationTime) << ". Shifting down a microsecond.";
      storepoint.creationTime -= boost::posix_time::microseconds(1);
    }
  }

 private:
  std::map<Instant, std::string> taken_;
};

}  // namespace

void serializeStorepoints(tinyxml2::XMLElement* parent, const schedule::ProjectManager& project) {
  tinyxml2::XMLElement* section = parent->GetDocument()->NewElement("storepoints");
  for (const auto& storepoint : project.getStorepoints()) {
    tinyxml2::XMLElement* element = section->GetDocument()->NewElement("storepoint");
    serializeStorepoint(element, *storepoint);
    section->InsertEndChild(element);
  }
  parent->InsertEndChild(section);
}

void serializeStorepoint(tinyxml2::XMLElement* element, const Storepoint& storepoint) {
  if (!storepoint.activityManager) {
    // The model never makes one, but the file must stay readable: the
    // storepoint goes out with an empty schedule.
    LOG(ERROR) << "Storepoint '" << storepoint.name << "' has no schedule; it is written with an empty one";
    Storepoint standIn(storepoint.name, std::make_unique<ActivityManager>(schedule::BaseUnit::Days));
    standIn.uuid = storepoint.uuid;
    standIn.parentUuid = storepoint.parentUuid;
    standIn.creationTime = storepoint.creationTime;
    standIn.dataDate = storepoint.dataDate;
    standIn.proposedDataDate = storepoint.proposedDataDate;
    standIn.idIncrement = storepoint.idIncrement;
    serializeStorepoint(element, standIn);
    return;
  }
  const ActivityManager& manager = *storepoint.activityManager;
  const auto& defaultCalendar = manager.getDefaultCalendar();
  element->SetAttribute("name", storepoint.name.c_str());
  element->SetAttribute("uuid", schedule::uuidToString(storepoint.uuid).c_str());
  element->SetAttribute("parent_uuid", schedule::uuidToString(storepoint.parentUuid).c_str());
  element->SetAttribute("creation_time", dateTimeText(storepoint.creationTime).c_str());
  element->SetAttribute("start", dateTimeText(manager.getProjectStart()).c_str());
  element->SetAttribute("data_date", dateTimeText(storepoint.dataDate).c_str());
  element->SetAttribute("proposed_data_date", dateTimeText(storepoint.proposedDataDate).c_str());
  element->SetAttribute("default_calendar", defaultCalendar ? defaultCalendar->getName().c_str() : "");
  element->SetAttribute("id_increment", integerText(storepoint.idIncrement).c_str());
  writeScheduleSections(element, storepoint);
}

bool deserializeStorepoints(const tinyxml2::XMLElement* projectElement, schedule::ProjectManager& project,
                            LoadTables& tables, FormatVersion version) {
  if (version < kSectionsVersion) {
    LOG(ERROR) << "<storepoints> not loaded";
    return false;
  }
  const bool current = version >= kStorepointVersion;
  const tinyxml2::XMLElement* section = projectElement->FirstChildElement(current ? "storepoints" : "datasets");
  if (section == nullptr) return true;
  CreationTimes creationTimes(project);
  // After the first storepoint every element counts, whatever its name.
  for (const tinyxml2::XMLElement* element = section->FirstChildElement(current ? "storepoint" : "dataset");
       element != nullptr; element = element->NextSiblingElement()) {
    std::unique_ptr<Storepoint> storepoint =
        readingElement(*element, [&] { return deserializeStorepoint(element, project, tables, version); });
    if (!storepoint) continue;
    if (current) creationTimes.makeUnique(*storepoint);
    // A refused storepoint is destroyed by addStorepoint.
    const std::string name = storepoint->name;
    const Instant created = storepoint->creationTime;
    if (project.addStorepoint(std::move(storepoint))) {
      creationTimes.remember(created, name);
    } else {
      dropped(name, "another storepoint has its uuid", tables);
    }
  }
  return true;
}

std::unique_ptr<Storepoint> deserializeStorepoint(const tinyxml2::XMLElement* element,
                                                  schedule::ProjectManager& project, LoadTables& tables,
                                                  FormatVersion version) {
  if (element == nullptr) return nullptr;
  const char* nameText = element->Attribute("name");
  std::string name = nameText != nullptr ? nameText : "";
  if (version < kStorepointVersion && (name == "HEAD" || name == "<current>")) name = "Unnamed Storepoint";
  auto storepoint = std::make_unique<Storepoint>(name, std::make_unique<ActivityManager>(project.getBaseUnit()));
  ActivityManager& manager = *storepoint->activityManager;

  if (version < kStorepointVersion) {
    if (const char* text = element->Attribute("version")) storepoint->metadata(kLegacyVersionKey) = requireInt32(text);
    if (const char* text = element->Attribute("revision"))
      storepoint->metadata(kLegacyRevisionKey) = requireInt32(text);
  } else {
    if (const char* text = element->Attribute("uuid")) storepoint->uuid = requireUuid(text);
    if (const char* text = schedule::attributeOr(element, "parent_uuid", "parentuuid"))
      storepoint->parentUuid = requireUuid(text);
  }

  const char* startText = element->Attribute("start");
  if (version < kIsoDateVersion) {
    const auto start = parseDateForVersion(startText, version);
    if (!start) return drop(*storepoint, "its start date is missing or not a date", tables);
    manager.setProjectStart(*start);
  } else {
    manager.setProjectStart(readingAttribute(*element, "start", [startText] { return requireDateTime(startText); }));
  }

  if (!readScheduleSections(element, project, *storepoint, tables, version))
    return drop(*storepoint, "a section of its schedule was not loaded", tables);

  const auto dataDate = parseDateForVersion(schedule::attributeOr(element, "data_date", "datadate"), version);
  if (dataDate) {
    storepoint->setDataDate(*dataDate);
  } else if (version < kIsoDateVersion) {
    return drop(*storepoint, "its data date is missing or not a date", tables);
  } else {
    LOG(ERROR) << "Bad data date, repairing with start date (" << dateTimeText(manager.getProjectStart()) << ")";
    storepoint->setDataDate(manager.getProjectStart());
  }

  if (const char* text = schedule::attributeOr(element, "creation_time", "creationtime")) {
    if (version < kIsoDateVersion) {
      const auto created = parseLegacyDateTime(text);
      if (!created) return drop(*storepoint, "its creation time is not a date", tables);
      storepoint->creationTime = *created;
    } else {
      storepoint->creationTime = requireDateTime(text);
    }
  } else {
    storepoint->creationTime = derivedCreationTime(*storepoint);
  }

  const auto proposed =
      parseDateForVersion(schedule::attributeOr(element, "proposed_data_date", "proposeddatadate"), version);
  if (proposed) {
    storepoint->setProposedDataDate(*proposed);
  } else if (version < kIsoDateVersion) {
    return drop(*storepoint, "its proposed data date is missing or not a date", tables);
  } else {
    LOG(ERROR) << "Bad proposed data date, repairing with current data date (" << dateTimeText(storepoint->dataDate)
               << ")";
    storepoint->setProposedDataDate(storepoint->dataDate);
  }
  return storepoint;
}

}  // namespace prj_convert
