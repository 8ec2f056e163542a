/*
 * Writes and reads the project's settings element, with the SDEF export options nested in it, and
 * the update mode with its storepoint. The settings reader consults the active schedule when the
 * remaining duration link is absent or a code mapping names its code, and the update reader
 * compares against the project's storepoints, so both depend on storepoints loaded before them.
 * Absent texts and options mostly keep what the project already holds, whereas absent SDEF flags
 * become true and an absent update flag means off.
 */
#include "native/settingsxml.h"

#include "datetimetext.h"
#include "native/enumerationtexts.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"
#include "native/legacyidentity.h"
#include "native/readertext.h"
#include "native/storepointsxml.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

using schedule::ActivityManager;
using schedule::ProjectManager;

namespace {

// A value for which the table has no text leaves the attribute out. On reading, that absence keeps
// the project's current option, or for the remaining duration link starts the inference from the
// activities.
template <typename Enumeration>
void setOptionAttribute(tinyxml2::XMLElement* element, const char* name, std::span<const std::string_view> names,
                        Enumeration value) {
  // SetAttribute gets a bare pointer without a length, so the names in the table must end in a
  // zero.
  if (const auto text = enumerationText(names, static_cast<std::int32_t>(value)))
    element->SetAttribute(name, text->data());
}

// The document owns the new element, so callers fill the returned pointer but must not delete it.
tinyxml2::XMLElement* newChild(tinyxml2::XMLElement* parent, const char* name) {
  tinyxml2::XMLElement* child = parent->GetDocument()->NewElement(name);
  parent->InsertEndChild(child);
  return child;
}

void writeSdef(tinyxml2::XMLElement* settings, const ProjectManager& project) {
  tinyxml2::XMLElement* sdef = newChild(newChild(settings, "export"), "sdef");
  sdef->SetAttribute("project_name", project.sdefProjectName.c_str());
  sdef->SetAttribute("project_identifier", project.sdefProjectIdentifier.c_str());
  sdef->SetAttribute("contract_number", project.sdefContractNumber.c_str());
  sdef->SetAttribute("contractor_name", project.sdefContractorName.c_str());
  sdef->SetAttribute("yearless_holidays", boolText(project.yearlessHolidays));
  sdef->SetAttribute("alphanumeric_calendar_codes", boolText(project.alphanumericCalendarCodes));
  sdef->SetAttribute("alphanumeric_activity_ids", boolText(project.alphanumericActivityIds));
  sdef->SetAttribute("negative_lag", boolText(project.negativeLag));
  sdef->SetAttribute("extended_constraint_types", boolText(project.extendedConstraintTypes));

  // The file lists the mapping by field number, however the project holds it.
  std::vector<const schedule::SdefCodeMapping*> mapping;
  mapping.reserve(project.codeMapping.size());
  // The list holds pointers into the project's own mapping, so sorting it leaves the project
  // unchanged; the mapping must not be altered until the loop below is done.
  for (const auto& entry : project.codeMapping) mapping.push_back(&entry);
  // Stability matters when a field occurs twice, because readCodeMapping lets the later entry win:
  // fields 3, 1, 3 are written as 1, 3, 3 with the two 3s in their old order.
  std::stable_sort(mapping.begin(), mapping.end(), [](const auto* a, const auto* b) { return a->field < b->field; });
  tinyxml2::XMLElement* codeMapping = newChild(sdef, "code_mapping");
  for (const schedule::SdefCodeMapping* entry : mapping) {
    tinyxml2::XMLElement* map = newChild(codeMapping, "map");
    map->SetAttribute("field", ProjectManager::sdefCodeFieldName(entry->field).c_str());
    map->SetAttribute("code_uuid", schedule::uuidToString(entry->codeUuid).c_str());
  }
}

// The schedule the active layout shows, or null, without the model's log line
// for a project that has no active layout (a file without layouts is valid).
ActivityManager* activeScheduleOf(ProjectManager& project) {
  if (project.getActiveLayoutUuid().is_nil()) return nullptr;
  return project.getActiveActivityManager();
}

// Unlinked when some unstarted activity's remaining duration has moved away
// from its original duration; a project without active schedule has none.
schedule::RemainingDurationLink inferRemainingDurationLink(ProjectManager& project) {
  // Used for files that do not store the option. One deviating activity is enough: unstarted, with
  // an original duration of 10 days and 8 remaining, it makes the whole project Unlinked.
  const ActivityManager* manager = activeScheduleOf(project);
  if (manager == nullptr) return schedule::RemainingDurationLink::Linked;
  for (auto it = manager->activitiesBegin(); it != manager->activitiesEnd(); ++it) {
    const schedule::Activity& activity = **it;
    // Started and finished activities are passed over, since progress by itself makes the two
    // durations differ.
    if (!activity.isStarted() && !activity.isFinished() &&
        activity.getRemainingDuration() != activity.getOriginalDuration())
      return schedule::RemainingDurationLink::Unlinked;
  }
  return schedule::RemainingDurationLink::Linked;
}

// An absent attribute keeps the field's value, while an empty one clears it.
void readText(const tinyxml2::XMLElement* element, const char* name, std::string& field) {
  if (const char* text = element->Attribute(name)) field = text;
}

// True unless the text is exactly "false": an absent flag is true.
bool readSdefFlag(const tinyxml2::XMLElement* sdef, const char* name) {
  // The comparison is case-sensitive, so "False", "0" and an empty text all count as true.
  const char* text = sdef->Attribute(name);
  return text == nullptr || std::string_view(text) != "false";
}

// Later entries of one field number replace earlier ones; the result is in
// ascending field-number order.
void readCodeMapping(const tinyxml2::XMLElement* codeMapping, ProjectManager& project) {
  // Collecting by field number does both the replacing and the sorting: entries 2 to A, 1 to B, 2
  // to C end as 1 to B, 2 to C.
  std::map<std::int32_t, schedule::Uuid> byField;
  for (const tinyxml2::XMLElement* map = codeMapping->FirstChildElement("map"); map != nullptr;
       map = map->NextSiblingElement("map")) {
    const char* fieldText = map->Attribute("field");
    const std::string field = fieldText != nullptr ? fieldText : "";
    schedule::Uuid code{};
    // An entry names its code either by name or by uuid, and the name is preferred when both are
    // there. A name can only be resolved in the active schedule, so its activity codes must
    // already be loaded.
    if (const char* codeName = map->Attribute("code")) {
      ActivityManager* manager = activeScheduleOf(project);
      const schedule::ActivityCode* found = manager ? manager->findActivityCodeByName(codeName) : nullptr;
      if (found == nullptr) {
        LOG(ERROR) << "Could not look up code '" << codeName << "' for SDEF code mapping '" << field << "'";
        // Only this entry is dropped; an earlier entry for the same field stays in force.
        continue;
      }
      code = found->getUuid();
    } else {
      code = requireUuid(map->Attribute("code_uuid"));
    }
    byField[ProjectManager::sdefCodeFieldFromName(field)] = code;
  }
  // The old mapping is replaced as a whole, and only after the loop, so an exception while reading
  // an entry leaves it intact. An element without usable entries empties it.
  project.codeMapping.clear();
  project.codeMapping.reserve(byField.size());
  for (const auto& [field, code] : byField) project.codeMapping.push_back({field, code});
}

// Texts missing from the element keep the project's values, but each flag is overwritten, becoming
// true when absent. Without a code_mapping child the present mapping stays.
void readSdef(const tinyxml2::XMLElement* sdef, ProjectManager& project) {
  readText(sdef, "project_name", project.sdefProjectName);
  readText(sdef, "project_identifier", project.sdefProjectIdentifier);
  readText(sdef, "contract_number", project.sdefContractNumber);
  readText(sdef, "contractor_name", project.sdefContractorName);
  project.yearlessHolidays = readSdefFlag(sdef, "yearless_holidays");
  project.alphanumericCalendarCodes = readSdefFlag(sdef, "alphanumeric_calendar_codes");
  project.alphanumericActivityIds = readSdefFlag(sdef, "alphanumeric_activity_ids");
  project.negativeLag = readSdefFlag(sdef, "negative_lag");
  project.extendedConstraintTypes = readSdefFlag(sdef, "extended_constraint_types");
  if (const tinyxml2::XMLElement* codeMapping = sdef->FirstChildElement("code_mapping"))
    readCodeMapping(codeMapping, project);
}

// The update storepoint of a file before 0.52 copies a storepoint known only by
// its legacy numbers: it takes over that storepoint's identity (the last match wins).
void adoptLegacyIdentity(schedule::Storepoint& update, const ProjectManager& project) {
  const auto identity = legacyIdentityOf(update);
  // Two empty optionals compare equal, so without this exit an update lacking legacy numbers would
  // match any storepoint that also lacks them and take its uuid.
  if (!identity) return;
  for (const auto& storepoint : project.getStorepoints()) {
    if (legacyIdentityOf(*storepoint) == identity) {
      update.uuid = storepoint->uuid;
      update.parentUuid = storepoint->parentUuid;
    }
  }
}

}  // namespace

void serializeProjectSettings(tinyxml2::XMLElement* parent, const ProjectManager& project) {
  // The element belongs to the document from its creation, which lets writeSdef create children
  // through it before it is inserted at the end.
  tinyxml2::XMLElement* settings = parent->GetDocument()->NewElement("settings");
  settings->SetAttribute("title", project.title.c_str());
  settings->SetAttribute("description", project.description.c_str());
  settings->SetAttribute("baseunit", project.getBaseUnitName().c_str());
  setOptionAttribute(settings, "cost_to_date_calculation", kCostToDateNames, project.costToDateCalculation);
  setOptionAttribute(settings, "resource_statusing", kResourceStatusingNames, project.resourceStatusing);
  setOptionAttribute(settings, "remaining_duration_link", kRemainingDurationLinkNames, project.remainingDurationLink);
  writeSdef(settings, project);
  parent->InsertEndChild(settings);
}

bool deserializeProjectSettings(const tinyxml2::XMLElement* projectElement, ProjectManager& project,
                                FormatVersion version) {
  // A file older than the sections is treated like one without the element: both are logged and
  // return false, with the project untouched.
  const tinyxml2::XMLElement* settings =
      version < kSectionsVersion ? nullptr : projectElement->FirstChildElement("settings");
  if (settings == nullptr) {
    LOG(ERROR) << "<settings> not loaded";
    return false;
  }
  readText(settings, "title", project.title);
  readText(settings, "description", project.description);
  if (const char* text = settings->Attribute("baseunit")) {
    const auto unit = parseUnitText(text);
    // An unknown unit fails the load, unlike an unknown option name below, which falls back to 0.
    if (!unit) throw conversion_error(std::string("Could not convert base unit '") + text + "'");
    project.setBaseUnit(*unit);
  }
  // The position in the name table is the enumerator's value, the reverse of the cast in
  // setOptionAttribute. Unknown text selects the first name, while a missing attribute keeps the
  // current setting.
  if (const char* text = settings->Attribute("cost_to_date_calculation"))
    project.costToDateCalculation =
        static_cast<schedule::CostToDateMethod>(parseCostToDateCalculation(text).value_or(0));
  if (const char* text = settings->Attribute("resource_statusing"))
    project.resourceStatusing = static_cast<schedule::CostToDateMethod>(parseResourceStatusing(text).value_or(0));
  if (const char* text = settings->Attribute("remaining_duration_link")) {
    project.remainingDurationLink =
        static_cast<schedule::RemainingDurationLink>(parseRemainingDurationLink(text).value_or(0));
  } else {
    // Inference is for a missing attribute only; a text that is present but unknown gives 0 above
    // without a look at the activities.
    project.remainingDurationLink = inferRemainingDurationLink(project);
  }
  if (const tinyxml2::XMLElement* exportElement = settings->FirstChildElement("export")) {
    if (const tinyxml2::XMLElement* sdef = exportElement->FirstChildElement("sdef")) readSdef(sdef, project);
  }
  return true;
}

// The flag is written in either state, so a reader can tell off from on; the storepoint follows
// only when the mode is on and the project has one.
void serializeUpdateMode(tinyxml2::XMLElement* root, const ProjectManager& project) {
  root->SetAttribute("update_mode", boolText(project.isUpdateMode()));
  const schedule::Storepoint* update = project.getUpdateStorepoint();
  if (!project.isUpdateMode() || update == nullptr) return;
  tinyxml2::XMLElement* element = root->GetDocument()->NewElement("update_storepoint");
  serializeStorepoint(element, *update);
  root->InsertEndChild(element);
}

bool deserializeUpdateMode(const tinyxml2::XMLElement* projectElement, ProjectManager& project, LoadTables& tables,
                           FormatVersion version) {
  // Files from before update mode leave the project's mode as it was, rather than switching it
  // off.
  if (version < kUpdateModeVersion) return true;
  const char* flag = schedule::attributeOr(projectElement, "update_mode", "updatemode");
  // Only the exact text "true" switches the mode on, the opposite default to the SDEF flags.
  const bool updateMode = flag != nullptr && std::string_view(flag) == "true";
  // The mode is set before the storepoint is looked for, so a file with the flag but no such
  // element still loads in update mode.
  project.setUpdateMode(updateMode);
  if (!updateMode) return true;
  // The element's name depends on the file's version; looking for the wrong one would silently
  // lose the update storepoint.
  const tinyxml2::XMLElement* element =
      version < kStorepointVersion
          ? projectElement->FirstChildElement("tempdataset")
          : schedule::firstChildElementOr(projectElement, "update_storepoint", "updatestorepoint");
  if (element == nullptr) return true;
  std::unique_ptr<schedule::Storepoint> update = deserializeStorepoint(element, project, tables, version);
  if (!update) return true;
  // This has to come before the move, which empties `update`, and after the project's storepoints
  // are loaded, or there is nothing to match.
  adoptLegacyIdentity(*update, project);
  project.setUpdateStorepoint(std::move(update));
  return true;
}

}  // namespace prj_convert
