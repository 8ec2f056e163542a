// The schedule's activity code library, the assignment of code values to
// activities and the three libraries of user-defined field definitions.
//
// Two maps hold the same assignments from both sides: codeAssignments (activity
// -> code -> value) answers "what does this activity hold", activitiesByCodeValue
// ((code, value) -> activities) answers "who holds this value" for grouping and
// filters. Every edit below changes both together.

#include "activitymanager.h"
#include "codeassignmentbatches.h"

#include <glog/logging.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace schedule {

namespace {

const ActivityCode* findCode(const std::vector<ActivityCode>& codes, const Uuid& uuid) {
  const auto found =
      std::find_if(codes.begin(), codes.end(), [&uuid](const ActivityCode& code) { return code.getUuid() == uuid; });
  return found == codes.end() ? nullptr : &*found;
}

ActivityCode* findCode(std::vector<ActivityCode>& codes, const Uuid& uuid) {
  return const_cast<ActivityCode*>(findCode(std::as_const(codes), uuid));
}

void logUnknownActivity(const Uuid& activity) {
  LOG(ERROR) << "Attempt to assign an activity code to a non-existent activity '" << uuidToString(activity) << "'";
}

void logUnknownCode(const Uuid& activity, const Uuid& code, const Uuid& value) {
  LOG(ERROR) << "Attempt to assign activity (" << uuidToString(activity)
             << ") to a non-existent activity code (code:" << uuidToString(code) << " value:" << uuidToString(value)
             << ")";
}

void logUnknownValue(const Uuid& activity, const Uuid& code, const Uuid& value) {
  LOG(ERROR) << "Attempt to assign activity (" << uuidToString(activity)
             << ") to a non-existent activity code value (code:" << uuidToString(code)
             << " value:" << uuidToString(value) << ")";
}

// The values each code of a library accepts ("<none>" included), for checking
// many assignments without a linear search per assignment.
class CodeLibraryIndex {
 public:
  explicit CodeLibraryIndex(const std::vector<ActivityCode>& codes) {
    for (const ActivityCode& code : codes) {
      std::unordered_set<Uuid, UuidHash>& values = valuesByCode[code.getUuid()];
      values.insert(code.getNoneValue().uuid);
      for (const ActivityCode::Value& value : code.getValues()) values.insert(value.uuid);
    }
  }

  bool hasCode(const Uuid& code) const { return valuesByCode.contains(code); }
  bool hasValue(const Uuid& code, const Uuid& value) const {
    const auto found = valuesByCode.find(code);
    return found != valuesByCode.end() && found->second.contains(value);
  }

 private:
  std::unordered_map<Uuid, std::unordered_set<Uuid, UuidHash>, UuidHash> valuesByCode;
};

}  // namespace

// ---- The code library ----

std::vector<CodeValueHolders> ActivityManager::setActivityCodes(const std::vector<ActivityCode>& codes) {
  const CodeLibraryIndex kept(codes);
  // The value index names every holder of a dropped pair, so the activities
  // that keep all their values are never read.
  std::vector<CodeValueHolders> dropped;
  for (auto& [key, members] : activitiesByCodeValue) {
    if (kept.hasValue(key.code, key.value)) continue;
    members.sortedUuids();
    std::vector<Uuid> holders = std::move(members.uuids);
    members = CodeValueMembers{};
    if (holders.empty()) continue;
    holders.shrink_to_fit();
    dropped.push_back({key.code, key.value, std::move(holders)});
  }
  std::sort(dropped.begin(), dropped.end(), [](const CodeValueHolders& a, const CodeValueHolders& b) {
    return std::tie(a.code, a.value) < std::tie(b.code, b.value);
  });
  for (const CodeValueHolders& value : dropped) {
    forEachInCodeAssignmentBatches(codeAssignments, value.activities, [&](const Uuid& activity) {
      const auto held = codeAssignments.find(activity);
      if (held == codeAssignments.end()) return;
      const auto entry = held->second.find(value.code);
      if (entry == held->second.end() || entry->second != value.value) return;
      held->second.erase(entry);
      if (held->second.empty()) codeAssignments.erase(held);
    });
  }
  activityCodes = codes;
  changed();
  return dropped;
}

bool ActivityManager::addActivityCode(const ActivityCode& code) {
  const auto clash = std::find_if(activityCodes.begin(), activityCodes.end(), [&code](const ActivityCode& present) {
    return present.getUuid() == code.getUuid() || present.getName() == code.getName();
  });
  if (clash != activityCodes.end()) {
    LOG(WARNING) << "Attempt to add activity code which already exists: " << code.getName();
    return false;
  }
  activityCodes.push_back(code);
  changed();
  return true;
}

bool ActivityManager::addActivityCodeValue(const Uuid& code, const ActivityCode::Value& value) {
  ActivityCode* target = findCode(activityCodes, code);
  if (target == nullptr) {
    LOG(ERROR) << "Attempt to add value '" << value.name << "' to non-existent activity code '" << uuidToString(code)
               << "'";
    return false;
  }
  if (!target->addValue(value)) return false;
  changed();
  return true;
}

bool ActivityManager::reorderActivityCodes(const std::vector<Uuid>& order) {
  if (order.size() != activityCodes.size()) {
    LOG(ERROR) << "Attempt to reorder activity codes using reorder list that differs in size (" << order.size()
               << ") from the code list (" << activityCodes.size() << ").";
    return false;
  }
  std::unordered_map<Uuid, std::size_t, UuidHash> positionByUuid;
  for (std::size_t i = 0; i < activityCodes.size(); ++i) positionByUuid.emplace(activityCodes[i].getUuid(), i);

  // A repeated uuid would duplicate one code and silently drop another, so each
  // position may be taken once.
  std::vector<bool> taken(activityCodes.size(), false);
  std::vector<std::size_t> positions;
  positions.reserve(order.size());
  for (const Uuid& uuid : order) {
    const auto found = positionByUuid.find(uuid);
    if (found == positionByUuid.end() || taken[found->second]) {
      LOG(ERROR) << "Attempt to reorder activity codes using reorder list with uuids that don't match the code "
                    "library's uuids";
      return false;
    }
    taken[found->second] = true;
    positions.push_back(found->second);
  }

  std::vector<ActivityCode> reordered;
  reordered.reserve(activityCodes.size());
  for (std::size_t position : positions) reordered.push_back(std::move(activityCodes[position]));
  activityCodes = std::move(reordered);
  changed();
  return true;
}

ActivityCode* ActivityManager::findOrAddActivityCode(const std::string& name) {
  if (ActivityCode* present = findActivityCodeByName(name)) return present;
  if (!addActivityCode(ActivityCode(name, newUuid()))) return nullptr;
  return &activityCodes.back();
}

std::optional<Uuid> ActivityManager::findOrAddCodeValue(const Uuid& code, const std::string& valueName) {
  const ActivityCode* target = getActivityCode(code);
  if (target == nullptr) return std::nullopt;
  if (const ActivityCode::Value* present = target->findValueByName(valueName)) return present->uuid;
  // A name the code refuses (such as "<none>") still yields the new uuid; its
  // assignment is refused later, where the importer's activity is known.
  const Uuid added = newUuid();
  addActivityCodeValue(code, ActivityCode::Value{valueName, added});
  return added;
}

std::pair<Uuid, Uuid> ActivityManager::findOrAddActivityCodeValue(const std::string& codeName,
                                                                  const std::string& valueName) {
  const ActivityCode* code = findOrAddActivityCode(codeName);
  if (code == nullptr) return {nilUuid(), nilUuid()};
  const Uuid codeUuid = code->getUuid();
  return {findOrAddCodeValue(codeUuid, valueName).value_or(nilUuid()), codeUuid};
}

// ---- Assignments ----

bool ActivityManager::assignActivityCode(const Uuid& activity, const Uuid& code, const Uuid& value) {
  // One look-up of the activity serves the check, the unassignment and the
  // assignment: on a large schedule each look-up is a cache miss. Deleting an
  // activity drops its assignments, so one holding values exists, and only
  // one holding none is looked for in the store.
  auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end() && !hasActivityUuid(activity)) {
    logUnknownActivity(activity);
    return false;
  }
  const ActivityCode* target = findCode(activityCodes, code);
  if (target == nullptr) {
    logUnknownCode(activity, code, value);
    return false;
  }
  std::optional<CodeAssignmentMap::iterator> entry;
  if (held != codeAssignments.end()) {
    if (const auto found = held->second.find(code); found != held->second.end()) entry = found;
  }
  if (!value.is_nil() && entry && (*entry)->second == value) return false;
  if (!value.is_nil() && !target->hasValue(value)) {
    logUnknownValue(activity, code, value);
    return false;
  }
  if (entry) {
    const auto members = activitiesByCodeValue.find(CodeValueKey{code, (*entry)->second});
    if (members != activitiesByCodeValue.end()) members->second.erase(activity);
    if (value.is_nil()) {
      held->second.erase(*entry);
      if (held->second.empty()) codeAssignments.erase(held);
      return true;
    }
    (*entry)->second = value;
  } else {
    if (value.is_nil()) return true;
    if (held == codeAssignments.end()) held = codeAssignments.try_emplace(activity).first;
    held->second.emplace(code, value);
  }
  activitiesByCodeValue[CodeValueKey{code, value}].insert(activity);
  return true;
}

bool ActivityManager::assignActivityCodes(const Uuid& activity, const CodeAssignmentMap& values) {
  bool allAssigned = true;
  for (const auto& [code, value] : values) allAssigned = assignActivityCode(activity, code, value) && allAssigned;
  return allAssigned;
}

void ActivityManager::unassignActivityCode(const Uuid& activity, const Uuid& code) {
  const auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end()) return;
  const auto entry = held->second.find(code);
  if (entry == held->second.end()) return;
  const auto members = activitiesByCodeValue.find(CodeValueKey{code, entry->second});
  if (members != activitiesByCodeValue.end()) members->second.erase(activity);
  held->second.erase(entry);
  if (held->second.empty()) codeAssignments.erase(held);
}

void ActivityManager::unassignAllActivityCodes(const Uuid& activity) {
  const auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end()) return;
  for (const auto& [code, value] : held->second) {
    const auto members = activitiesByCodeValue.find(CodeValueKey{code, value});
    if (members != activitiesByCodeValue.end()) members->second.erase(activity);
  }
  codeAssignments.erase(held);
}

CodeAssignmentMap ActivityManager::getCodeAssignments(const Uuid& activity) const {
  const auto held = codeAssignments.find(activity);
  return held == codeAssignments.end() ? CodeAssignmentMap{} : held->second;
}

CodeAssignmentMap ActivityManager::getCodeAssignmentsAmong(const Uuid& activity, const std::set<Uuid>& codes) const {
  CodeAssignmentMap among;
  const auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end()) return among;
  for (const auto& [code, value] : held->second) {
    if (codes.contains(code)) among.emplace_hint(among.end(), code, value);
  }
  return among;
}

ActivityCodeAssignments ActivityManager::getCodeAssignmentsFor(const std::vector<const Activity*>& list) const {
  ActivityCodeAssignments assignments;
  assignments.reserve(std::min(list.size(), codeAssignments.size()));
  for (const Activity* activity : list) {
    if (activity == nullptr) {
      LOG(ERROR) << "null activity passed into getCodeAssignmentsFor";
      continue;
    }
    const auto held = codeAssignments.find(activity->getUuid());
    if (held != codeAssignments.end()) assignments.insert(*held);
  }
  return assignments;
}

void ActivityManager::setCodeAssignments(const ActivityCodeAssignments& assignments) {
  codeAssignments.clear();
  activitiesByCodeValue.clear();
  codeAssignments.reserve(assignments.size());
  // Loading in activity uuid order keeps the refusals logged in the same order
  // however the caller's map happens to store them, and keeps every member list
  // of the index sorted as it fills.
  std::vector<const ActivityCodeAssignments::value_type*> ordered;
  ordered.reserve(assignments.size());
  for (const auto& entry : assignments) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  // Both maps start empty, so every entry is a fresh assignment: no value is
  // already held and nothing needs unassigning. Checking against a hashed copy
  // of the library costs one look-up per assignment, whatever the library's size.
  const CodeLibraryIndex library(activityCodes);
  for (const auto* entry : ordered) {
    const auto& [activity, values] = *entry;
    if (values.empty()) continue;
    if (!hasActivityUuid(activity)) {
      logUnknownActivity(activity);
      continue;
    }
    CodeAssignmentMap held;
    for (const auto& [code, value] : values) {
      if (!library.hasCode(code)) {
        logUnknownCode(activity, code, value);
      } else if (!value.is_nil() && !library.hasValue(code, value)) {
        logUnknownValue(activity, code, value);
      } else if (!value.is_nil()) {
        held.emplace_hint(held.end(), code, value);
        activitiesByCodeValue[CodeValueKey{code, value}].insert(activity);
      }
    }
    if (!held.empty()) codeAssignments.emplace(activity, std::move(held));
  }
}

bool ActivityManager::hasCodeValue(const Uuid& activity, const Uuid& code, const Uuid& value) const {
  const auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end()) return false;
  const auto entry = held->second.find(code);
  return entry != held->second.end() && entry->second == value;
}

Uuid ActivityManager::getAssignedCodeValue(const Uuid& activity, const Uuid& code) const {
  const auto held = codeAssignments.find(activity);
  if (held == codeAssignments.end()) return nilUuid();
  const auto entry = held->second.find(code);
  return entry == held->second.end() ? nilUuid() : entry->second;
}

std::vector<Activity*> ActivityManager::getActivitiesWithCodeValue(const Uuid& code, const Uuid& value) const {
  const auto members = activitiesByCodeValue.find(CodeValueKey{code, value});
  if (members == activitiesByCodeValue.end()) return {};
  return lookUpCodedActivities(members->second.sortedUuids());
}

std::vector<Activity*> ActivityManager::getActivitiesMatchingCodes(const CodeAssignmentMap& values) const {
  std::vector<Uuid> matching;
  bool first = true;
  for (const auto& [code, value] : values) {
    if (!first && matching.empty()) break;
    const auto members = activitiesByCodeValue.find(CodeValueKey{code, value});
    if (members == activitiesByCodeValue.end()) return {};
    const std::vector<Uuid>& holders = members->second.sortedUuids();
    if (first) {
      matching = holders;
      first = false;
      continue;
    }
    std::vector<Uuid> narrowed;
    narrowed.reserve(std::min(matching.size(), holders.size()));
    std::set_intersection(matching.begin(), matching.end(), holders.begin(), holders.end(),
                          std::back_inserter(narrowed));
    matching = std::move(narrowed);
  }
  return lookUpCodedActivities(matching);
}

std::vector<Activity*> ActivityManager::lookUpCodedActivities(const std::vector<Uuid>& uuids) const {
  std::vector<Activity*> found;
  found.reserve(uuids.size());
  for (const Uuid& uuid : uuids) {
    if (const std::optional<Activity*> activity = getActivityByUuid(uuid)) {
      found.push_back(*activity);
    } else {
      LOG(ERROR) << "Invalid activity '" << uuidToString(uuid) << "' while looking up matching coded activities.";
    }
  }
  return found;
}

// ---- User-defined field libraries ----

bool ActivityManager::addUserDefinedField(const UserDefinedField& field) { return userDefinedFields.insert(field); }

bool ActivityManager::addCodeUserDefinedField(const UserDefinedField& field) {
  return codeUserDefinedFields.insert(field);
}

bool ActivityManager::addCodeValueUserDefinedField(const UserDefinedField& field) {
  return codeValueUserDefinedFields.insert(field);
}

// The activities keep their values: undoing the removal brings them back.
bool ActivityManager::removeUserDefinedField(const Uuid& field) { return userDefinedFields.erase(field); }

bool ActivityManager::hasUserDefinedField(const Uuid& field) const { return userDefinedFields.contains(field); }

bool ActivityManager::hasUserDefinedFieldNamed(const UserDefinedField& field) const {
  return userDefinedFields.containsName(field.name);
}

void ActivityManager::setUserDefinedFields(const UserDefinedFieldLibrary& fields) {
  setUserDefinedFields(fields, {}, {});
}

void ActivityManager::setUserDefinedFields(
    const UserDefinedFieldLibrary& fields,
    const std::function<void(const Activity&, const Uuid&, UserDefinedValue&&)>& dropping,
    const std::function<void(Activity&)>& walked) {
  userDefinedFields = fields;
  for (auto it = activitiesBegin(); it != activitiesEnd(); ++it) {
    Activity* activity = *it;
    // Most activities hold no value: their side part is not even read.
    if (activity->rarelySetFields) {
      activity->rarelySetFields->userDefinedData.eraseIf([&](const Uuid& field, UserDefinedValue& value) {
        if (userDefinedFields.contains(field)) return false;
        if (dropping) dropping(*activity, field, std::move(value));
        return true;
      });
    }
    if (walked) walked(*activity);
  }
}

}  // namespace schedule
