// The schedule's activity code library, the assignment of code values to
// activities and the three libraries of user-defined field definitions.
//
// Two stores hold the same assignments from both sides: codesOfSlot (by the
// activity's pool slot, its values in code order) answers "what does this
// activity hold", activitiesByCodeValue ((code, value) -> activity uuids)
// answers "who holds this value" for grouping and filters. Every edit below
// changes both together.

#include "activitymanager.h"
#include "largepages.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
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

// The uuids of a field library, sorted. A walk of every activity's values
// asks about each value, and searching a library's few sorted uuids costs
// less than hashing one.
class FieldUuids {
 public:
  explicit FieldUuids(const UserDefinedFieldLibrary& fields) {
    uuids.reserve(fields.size());
    for (const UserDefinedField& field : fields) uuids.push_back(field.uuid);
    std::sort(uuids.begin(), uuids.end());
  }
  bool contains(const Uuid& uuid) const { return std::binary_search(uuids.begin(), uuids.end(), uuid); }

 private:
  std::vector<Uuid> uuids;
};

// Adds a holder to a value's list, which stays sorted while holders come in
// uuid order.
void appendHolder(std::vector<Uuid>& holders, bool& sorted, const Uuid& holder) {
  if (!holders.empty() && !(holders.back() < holder)) sorted = false;
  holders.push_back(holder);
}

}  // namespace

// ---- Where each activity's values lie ----

std::size_t ActivityManager::codeSlotOf(const Uuid& activity) const {
  const Activity* found = activitiesByUuid.find(activity);
  return found == nullptr ? ActivityPool::noSlot : activityPool.slotOf(found);
}

CodeAssignmentList& ActivityManager::codesAt(std::size_t slot) {
  if (slot >= codesOfSlot.size()) growCodeSlots(std::max(slot + 1, activityPool.slotCount()));
  return codesOfSlot[slot];
}

void ActivityManager::growCodeSlots(std::size_t size) {
  if (size <= codesOfSlot.size()) return;
  if (size > codesOfSlot.capacity()) {
    // Room for twice as many, advised onto large pages before the lists are
    // written: a large schedule's lists are megabytes the heap maps fresh.
    std::vector<CodeAssignmentList> grown;
    grown.reserve(std::max(size, 2 * codesOfSlot.size()));
    base::adviseLargePages(grown.data(), grown.capacity() * sizeof(CodeAssignmentList));
    grown.insert(grown.end(), std::make_move_iterator(codesOfSlot.begin()), std::make_move_iterator(codesOfSlot.end()));
    codesOfSlot.swap(grown);
  }
  codesOfSlot.resize(size);
}

template <typename UuidAt, typename Edit>
void ActivityManager::forEachCodeSlot(std::size_t count, UuidAt&& uuidAt, Edit&& edit) {
  // A few thousand holders' lists stay in the caches whatever order they are
  // read in: there the slot-sized arrays of the memory-order walk cost more
  // than they save.
  constexpr std::size_t kFewHolders = 4096;
  if (count >= kFewHolders && count * 8 >= activityPool.slotCount()) {
    forEachCodeSlotInMemoryOrder(count, uuidAt, edit);
    return;
  }
  // Each activity goes through four steps, each a few places behind the one
  // before: load the look-up table's part, load the activity's uuid it
  // confirms the match with, find the slot and load its list, edit. On a
  // large schedule each step is a cache miss, and the misses of different
  // activities overlap. The later steps run first, so that the ring of slots
  // is read before it is written again.
  constexpr std::size_t kAhead = 8;
  std::array<std::size_t, kAhead> slots{};
  for (std::size_t at = 0; at < count + 3 * kAhead; ++at) {
    if (at >= 3 * kAhead && at - 3 * kAhead < count) {
      const std::size_t i = at - 3 * kAhead;
      edit(i, slots[i % kAhead]);
    }
    if (at >= 2 * kAhead && at - 2 * kAhead < count) {
      const std::size_t i = at - 2 * kAhead;
      const std::size_t slot = codeSlotOf(uuidAt(i));
      slots[i % kAhead] = slot;
      if (slot < codesOfSlot.size()) {
        const auto* list = reinterpret_cast<const char*>(&codesOfSlot[slot]);
        __builtin_prefetch(list);
        __builtin_prefetch(list + sizeof(CodeAssignmentList) - 1);
      }
    }
    if (at >= kAhead && at - kAhead < count) activitiesByUuid.prefetchMatch(uuidAt(at - kAhead));
    if (at < count) activitiesByUuid.prefetch(uuidAt(at));
  }
}

template <typename UuidAt, typename Edit>
void ActivityManager::forEachCodeSlotInMemoryOrder(std::size_t count, UuidAt& uuidAt, Edit& edit) {
  // Many of the schedule's activities: finding each by its uuid in turn
  // would read activities and lists all over memory. The look-up table alone
  // names each one's likely slot; a counting sort puts the list in slot
  // order (keeping the given order within a slot), and the walk confirms
  // each activity's uuid and edits its list beside its neighbours'.
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  constexpr std::size_t kAhead = 16;
  const std::size_t slotCount = activityPool.slotCount();
  growCodeSlots(slotCount);
  std::vector<std::uint32_t> likelySlots(count);
  std::vector<std::uint32_t> firstOfSlot(slotCount + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) activitiesByUuid.prefetch(uuidAt(i + kAhead));
    const std::size_t slot = activitiesByUuid.likelySlot(uuidAt(i));
    if (slot == ActivityPool::noSlot) {
      likelySlots[i] = kNone;
      edit(i, slot);
      continue;
    }
    likelySlots[i] = static_cast<std::uint32_t>(slot);
    ++firstOfSlot[slot + 1];
  }
  for (std::size_t slot = 0; slot < slotCount; ++slot) firstOfSlot[slot + 1] += firstOfSlot[slot];
  std::vector<std::uint32_t> inSlotOrder(firstOfSlot[slotCount]);
  for (std::size_t i = 0; i < count; ++i) {
    if (likelySlots[i] != kNone) inSlotOrder[firstOfSlot[likelySlots[i]]++] = static_cast<std::uint32_t>(i);
  }
  // Likely slots whose activity has another uuid: found by uuid after the
  // walk, in the order given.
  std::vector<std::uint32_t> later;
  for (std::size_t at = 0; at < inSlotOrder.size(); ++at) {
    if (at + kAhead < inSlotOrder.size()) __builtin_prefetch(&uuidAt(inSlotOrder[at + kAhead]));
    const std::uint32_t i = inSlotOrder[at];
    const std::size_t slot = likelySlots[i];
    if (activityPool.at(slot)->getUuid() == uuidAt(i)) {
      edit(i, slot);
    } else {
      later.push_back(i);
    }
  }
  std::sort(later.begin(), later.end());
  for (const std::uint32_t i : later) edit(i, codeSlotOf(uuidAt(i)));
}

void ActivityManager::CodeValueMembers::insert(const Uuid& uuid) {
  appendHolder(uuids, sorted, uuid);
  compactWhenGrown();
}

void ActivityManager::forgetCodeHolder(const Uuid& code, const Uuid& value, const Uuid& activity) {
  const auto members = activitiesByCodeValue.find(CodeValueKey{code, value});
  if (members != activitiesByCodeValue.end()) members->second.erase(activity);
}

void ActivityManager::dropCodeValueOf(const Uuid& code, const Uuid& value, std::span<const Uuid> holders) {
  forEachCodeSlot(
      holders.size(), [&](std::size_t i) -> const Uuid& { return holders[i]; },
      [&](std::size_t, std::size_t slot) {
        if (slot >= codesOfSlot.size()) return;
        CodeAssignmentList& held = codesOfSlot[slot];
        const Uuid* entry = held.find(code);
        if (entry != nullptr && *entry == value) held.erase(code);
      });
}

void ActivityManager::copyCodeAssignmentsFrom(const ActivityManager& other,
                                              const std::vector<Activity*>& counterparts) {
  codesOfSlot = std::vector<CodeAssignmentList>();
  activitiesByCodeValue.clear();
  // A copy refused here as a duplicate ID has a stand-in of another uuid:
  // the values go to the activity of the original's uuid, when there is one.
  bool everyCopyFound = true;
  for (std::size_t slot = 0; slot < other.codesOfSlot.size(); ++slot) {
    const CodeAssignmentList& held = other.codesOfSlot[slot];
    if (held.empty()) continue;
    const Uuid& uuid = other.activityPool.at(slot)->getUuid();
    const Activity* copy = slot < counterparts.size() ? counterparts[slot] : nullptr;
    const std::size_t here = copy != nullptr && copy->getUuid() == uuid ? activityPool.slotOf(copy) : codeSlotOf(uuid);
    if (here == ActivityPool::noSlot) {
      everyCopyFound = false;
      continue;
    }
    codesAt(here) = held;
  }
  if (everyCopyFound) {
    activitiesByCodeValue = other.activitiesByCodeValue;
    return;
  }
  for (std::size_t slot = 0; slot < codesOfSlot.size(); ++slot) {
    for (const auto& [code, value] : codesOfSlot[slot].held())
      activitiesByCodeValue[CodeValueKey{code, value}].insert(activityPool.at(slot)->getUuid());
  }
}

void ActivityManager::codeHolderRenamed(const Uuid& before, const Activity& renamed) {
  for (const auto& [code, value] : codesOf(renamed)) {
    CodeValueMembers& members = activitiesByCodeValue[CodeValueKey{code, value}];
    members.erase(before);
    members.insert(renamed.getUuid());
  }
}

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
  std::size_t holders = 0;
  for (const CodeValueHolders& value : dropped) holders += value.activities.size();
  if (holders * 8 < codesOfSlot.size()) {
    for (const CodeValueHolders& value : dropped) dropCodeValueOf(value.code, value.value, value.activities);
  } else {
    // Dropped from many activities: reading every list in memory order costs
    // less than finding each holder's by its uuid.
    std::vector<Uuid> codesWithDrops;
    for (const CodeValueHolders& value : dropped) codesWithDrops.push_back(value.code);
    std::sort(codesWithDrops.begin(), codesWithDrops.end());
    codesWithDrops.erase(std::unique(codesWithDrops.begin(), codesWithDrops.end()), codesWithDrops.end());
    for (CodeAssignmentList& held : codesOfSlot) {
      held.eraseIf([&](const CodeAssignment& entry) {
        return std::binary_search(codesWithDrops.begin(), codesWithDrops.end(), entry.code) &&
               !kept.hasValue(entry.code, entry.value);
      });
    }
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
  const std::size_t slot = codeSlotOf(activity);
  if (slot == ActivityPool::noSlot) {
    logUnknownActivity(activity);
    return false;
  }
  const ActivityCode* target = findCode(activityCodes, code);
  if (target == nullptr) {
    logUnknownCode(activity, code, value);
    return false;
  }
  CodeAssignmentList* held = slot < codesOfSlot.size() ? &codesOfSlot[slot] : nullptr;
  Uuid* entry = held != nullptr ? held->find(code) : nullptr;
  if (!value.is_nil() && entry != nullptr && *entry == value) return false;
  if (!value.is_nil() && !target->hasValue(value)) {
    logUnknownValue(activity, code, value);
    return false;
  }
  if (entry != nullptr) {
    forgetCodeHolder(code, *entry, activity);
    if (value.is_nil()) {
      held->erase(code);
      return true;
    }
    *entry = value;
  } else {
    if (value.is_nil()) return true;
    codesAt(slot).set(code, value);
  }
  activitiesByCodeValue[CodeValueKey{code, value}].insert(activity);
  return true;
}

bool ActivityManager::assignActivityCodes(const Uuid& activity, const CodeAssignmentMap& values) {
  bool allAssigned = true;
  for (const auto& [code, value] : values) allAssigned = assignActivityCode(activity, code, value) && allAssigned;
  return allAssigned;
}

bool ActivityManager::assignActivityCodeToEach(const Uuid& code, const Uuid& value, std::span<const Uuid> uuids) {
  const ActivityCode* target = findCode(activityCodes, code);
  // Whatever is refused for every activity alike is logged one by one.
  if (target == nullptr || value.is_nil() || !target->hasValue(value)) {
    bool allAssigned = true;
    for (const Uuid& activity : uuids) allAssigned = assignActivityCode(activity, code, value) && allAssigned;
    return allAssigned;
  }
  const CodeValueGroup group{code, value, uuids};
  return assignCodeValueGroups(std::span(&group, 1));
}

bool ActivityManager::assignCodeValueHolders(std::span<const CodeValueHolders> holders) {
  std::vector<CodeValueGroup> groups;
  groups.reserve(holders.size());
  for (const CodeValueHolders& value : holders) {
    const ActivityCode* target = findCode(activityCodes, value.code);
    if (target == nullptr || value.value.is_nil() || !target->hasValue(value.value)) {
      // Refused for each holder: one value after another, as given.
      bool allAssigned = true;
      for (const CodeValueHolders& each : holders)
        allAssigned = assignActivityCodeToEach(each.code, each.value, each.activities) && allAssigned;
      return allAssigned;
    }
    groups.push_back({value.code, value.value, value.activities});
  }
  return assignCodeValueGroups(groups);
}

bool ActivityManager::assignActivityCodeRows(std::span<const ActivityCodeRow> rows) {
  // Few values go to many activities: whether the library takes each one,
  // and where its holders are indexed, is found once.
  std::unordered_map<CodeValueKey, CodeValueMembers*, CodeValueKeyHash> indexOf;
  const auto membersOf = [&](const CodeAssignment& given) -> CodeValueMembers* {
    const CodeValueKey key{given.code, given.value};
    const auto [known, isNew] = indexOf.try_emplace(key, nullptr);
    if (isNew) {
      const ActivityCode* target = findCode(activityCodes, given.code);
      if (target != nullptr && !given.value.is_nil() && target->hasValue(given.value)) {
        known->second = &activitiesByCodeValue[key];
      }
    }
    return known->second;
  };
  // Every slot has its list from here on: a reference to one stays valid.
  growCodeSlots(activityPool.slotCount());
  ActivityPool::SlotFinder slots(activityPool);
  const auto codeNotRising = [](const CodeAssignment& a, const CodeAssignment& b) { return !(a.code < b.code); };
  // Pasted activities lie in slots one after another, their lists as well:
  // only the activities themselves are read a few rows ahead.
  constexpr std::size_t kAhead = 8;
  bool allAssigned = true;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r + kAhead < rows.size() && rows[r + kAhead].activity != nullptr)
      __builtin_prefetch(&rows[r + kAhead].activity->getUuid());
    const ActivityCodeRow& row = rows[r];
    if (row.values.empty()) continue;
    const Uuid& uuid = row.activity->getUuid();
    std::size_t slot = slots.slotOf(row.activity);
    if (slot == ActivityPool::noSlot) slot = codeSlotOf(uuid);
    const bool codesOnce = std::adjacent_find(row.values.begin(), row.values.end(), codeNotRising) == row.values.end();
    if (slot == ActivityPool::noSlot || !codesOnce) {
      for (const auto& [code, value] : row.values) allAssigned = assignActivityCode(uuid, code, value) && allAssigned;
      continue;
    }
    CodeAssignmentList& held = codesOfSlot[slot];
    for (const CodeAssignment& given : row.values) {
      CodeValueMembers* members = membersOf(given);
      if (members == nullptr) {
        // Refused, or an unassignment: as one by one, with its log line.
        allAssigned = assignActivityCode(uuid, given.code, given.value) && allAssigned;
        continue;
      }
      if (Uuid* entry = held.find(given.code)) {
        if (*entry == given.value) {
          allAssigned = false;
          continue;
        }
        forgetCodeHolder(given.code, *entry, uuid);
        *entry = given.value;
      } else {
        held.set(given.code, given.value);
      }
      // A batch adds only holders that stand, so it grows the list no more
      // than the schedule: the sorting (and the compaction it would start
      // on a long list) waits for the next reader or single change.
      appendHolder(members->uuids, members->sorted, uuid);
    }
  }
  return allAssigned;
}

bool ActivityManager::assignCodeValueGroups(std::span<const CodeValueGroup> groups) {
  // The groups' holders as one list: group g's holders from firstOf[g].
  std::vector<std::size_t> firstOf{0};
  firstOf.reserve(groups.size() + 1);
  for (const CodeValueGroup& group : groups) firstOf.push_back(firstOf.back() + group.activities.size());
  const auto groupOf = [&firstOf](std::size_t i) {
    return static_cast<std::size_t>(std::upper_bound(firstOf.begin(), firstOf.end(), i) - firstOf.begin() - 1);
  };
  const auto uuidAt = [&](std::size_t i) -> const Uuid& {
    const std::size_t g = groupOf(i);
    return groups[g].activities[i - firstOf[g]];
  };

  // The lists are edited in whatever order the look-ups take, each
  // activity's own edits in the order given; the value index is told and
  // refusals are logged afterwards in the order given, so that they come
  // out as one assignActivityCode after another would have them.
  enum class Outcome : std::uint8_t { Assigned, AlreadyHeld, NotFound };
  std::vector<Outcome> outcomes(firstOf.back());
  // (holder, the value it replaced), rare: the index forgets those holders.
  std::vector<std::pair<std::size_t, Uuid>> replaced;
  forEachCodeSlot(firstOf.back(), uuidAt, [&](std::size_t i, std::size_t slot) {
    if (slot == ActivityPool::noSlot) {
      outcomes[i] = Outcome::NotFound;
      return;
    }
    const CodeValueGroup& group = groups[groupOf(i)];
    CodeAssignmentList& held = codesAt(slot);
    if (Uuid* entry = held.find(group.code)) {
      if (*entry == group.value) {
        outcomes[i] = Outcome::AlreadyHeld;
        return;
      }
      replaced.emplace_back(i, *entry);
      *entry = group.value;
    } else {
      held.set(group.code, group.value);
    }
    outcomes[i] = Outcome::Assigned;
  });
  std::sort(replaced.begin(), replaced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  bool allAssigned = true;
  auto nextReplaced = replaced.begin();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const CodeValueGroup& group = groups[g];
    CodeValueMembers& members = activitiesByCodeValue[CodeValueKey{group.code, group.value}];
    for (std::size_t i = firstOf[g]; i < firstOf[g + 1]; ++i) {
      const Uuid& activity = group.activities[i - firstOf[g]];
      switch (outcomes[i]) {
        case Outcome::Assigned:
          if (nextReplaced != replaced.end() && nextReplaced->first == i) {
            forgetCodeHolder(group.code, nextReplaced->second, activity);
            ++nextReplaced;
          }
          members.insert(activity);
          break;
        case Outcome::NotFound:
          logUnknownActivity(activity);
          allAssigned = false;
          break;
        case Outcome::AlreadyHeld:
          allAssigned = false;
          break;
      }
    }
  }
  return allAssigned;
}

void ActivityManager::unassignActivityCode(const Uuid& activity, const Uuid& code) {
  const std::size_t slot = codeSlotOf(activity);
  if (slot >= codesOfSlot.size()) return;
  CodeAssignmentList& held = codesOfSlot[slot];
  const Uuid* entry = held.find(code);
  if (entry == nullptr) return;
  forgetCodeHolder(code, *entry, activity);
  held.erase(code);
}

void ActivityManager::unassignAllActivityCodes(const Uuid& activity) {
  const std::size_t slot = codeSlotOf(activity);
  if (slot >= codesOfSlot.size()) return;
  CodeAssignmentList& held = codesOfSlot[slot];
  for (const auto& [code, value] : held.held()) forgetCodeHolder(code, value, activity);
  held.clear();
}

namespace {

CodeAssignmentMap toMap(HeldCodes held) {
  CodeAssignmentMap values;
  for (const auto& [code, value] : held) values.emplace_hint(values.end(), code, value);
  return values;
}

}  // namespace

HeldCodes ActivityManager::codesOf(const Uuid& activity) const {
  const std::size_t slot = codeSlotOf(activity);
  return slot < codesOfSlot.size() ? codesOfSlot[slot].held() : HeldCodes{};
}

HeldCodes ActivityManager::codesOf(const Activity& activity) const {
  const std::size_t slot = activityPool.slotOf(&activity);
  if (slot == ActivityPool::noSlot) return codesOf(activity.getUuid());
  return slot < codesOfSlot.size() ? codesOfSlot[slot].held() : HeldCodes{};
}

CodeAssignmentMap ActivityManager::getCodeAssignments(const Uuid& activity) const { return toMap(codesOf(activity)); }

CodeAssignmentMap ActivityManager::getCodeAssignmentsAmong(const Uuid& activity, const std::set<Uuid>& codes) const {
  CodeAssignmentMap among;
  for (const auto& [code, value] : codesOf(activity)) {
    if (codes.contains(code)) among.emplace_hint(among.end(), code, value);
  }
  return among;
}

ActivityCodeAssignments ActivityManager::getCodeAssignmentsFor(const std::vector<const Activity*>& list) const {
  std::vector<std::pair<const Activity*, HeldCodes>> held;
  held.reserve(list.size());
  for (const Activity* activity : list) {
    if (activity == nullptr) {
      LOG(ERROR) << "null activity passed into getCodeAssignmentsFor";
      continue;
    }
    if (const HeldCodes codes = codesOf(*activity); !codes.empty()) held.emplace_back(activity, codes);
  }
  ActivityCodeAssignments assignments;
  assignments.reserve(held.size());
  for (const auto& [activity, codes] : held) assignments.try_emplace(activity->getUuid(), toMap(codes));
  return assignments;
}

ActivityCodeAssignments ActivityManager::getAllCodeAssignments() const {
  ActivityCodeAssignments assignments;
  for (std::size_t slot = 0; slot < codesOfSlot.size(); ++slot) {
    const HeldCodes held = codesOfSlot[slot].held();
    if (!held.empty()) assignments.emplace(activityPool.at(slot)->getUuid(), toMap(held));
  }
  return assignments;
}

void ActivityManager::setCodeAssignments(const ActivityCodeAssignments& assignments) {
  codesOfSlot.clear();
  activitiesByCodeValue.clear();
  // Loading in activity uuid order keeps the refusals logged in the same order
  // however the caller's map happens to store them, and keeps every member list
  // of the index sorted as it fills.
  std::vector<const ActivityCodeAssignments::value_type*> ordered;
  ordered.reserve(assignments.size());
  for (const auto& entry : assignments) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  // Both sides start empty, so every entry is a fresh assignment: no value is
  // already held and nothing needs unassigning. Checking against a hashed copy
  // of the library costs one look-up per assignment, whatever the library's size.
  const CodeLibraryIndex library(activityCodes);
  for (const auto* entry : ordered) {
    const auto& [activity, values] = *entry;
    if (values.empty()) continue;
    const std::size_t slot = codeSlotOf(activity);
    if (slot == ActivityPool::noSlot) {
      logUnknownActivity(activity);
      continue;
    }
    for (const auto& [code, value] : values) {
      if (!library.hasCode(code)) {
        logUnknownCode(activity, code, value);
      } else if (!value.is_nil() && !library.hasValue(code, value)) {
        logUnknownValue(activity, code, value);
      } else if (!value.is_nil()) {
        codesAt(slot).set(code, value);
        activitiesByCodeValue[CodeValueKey{code, value}].insert(activity);
      }
    }
  }
}

bool ActivityManager::hasCodeValue(const Uuid& activity, const Uuid& code, const Uuid& value) const {
  const Uuid* held = heldValueOf(codesOf(activity), code);
  return held != nullptr && *held == value;
}

Uuid ActivityManager::getAssignedCodeValue(const Uuid& activity, const Uuid& code) const {
  const Uuid* held = heldValueOf(codesOf(activity), code);
  return held != nullptr ? *held : nilUuid();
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

template <typename Visit>
void ActivityManager::walkUserDefinedValues(Visit&& visit) const {
  // The values lie two pointers away from the activity: its side part, and
  // the list's storage behind that. Each is asked for once the one before
  // has come, a step apart: the activity's line three steps ahead of the
  // visit, its side part two, the values one. Beyond the cache a walk that
  // asks for less waits on memory at every activity.
  constexpr std::size_t kStep = storeLookAhead / 2;
  const auto askActivity = [](const Activity& a) { __builtin_prefetch(&a.rarelySetFields); };
  const auto askSidePart = [](const Activity& a) {
    if (a.rarelySetFields) __builtin_prefetch(&a.rarelySetFields->userDefinedData);
  };
  const auto askValues = [](const Activity& a) {
    if (!a.rarelySetFields || a.rarelySetFields->userDefinedData.empty()) return;
    const UserDefinedValueList& values = a.rarelySetFields->userDefinedData;
    const auto first = reinterpret_cast<std::uintptr_t>(&*values.begin()) & ~std::uintptr_t{63};
    const auto end = reinterpret_cast<std::uintptr_t>(&*values.begin() + values.size());
    for (std::uintptr_t line = first; line < end; line += 64) __builtin_prefetch(reinterpret_cast<const void*>(line));
  };
  const auto& order = activities.get<ByOrder>();
  auto activityAhead = order.begin();
  auto sidePartAhead = order.begin();
  auto valuesAhead = order.begin();
  for (std::size_t step = 0; step < 3 * kStep && activityAhead != order.end(); ++step) {
    askActivity(**activityAhead++);
    if (step >= kStep) askSidePart(**sidePartAhead++);
    if (step >= 2 * kStep) askValues(**valuesAhead++);
  }
  for (Activity* activity : order) {
    if (activityAhead != order.end()) askActivity(**activityAhead++);
    if (sidePartAhead != order.end()) askSidePart(**sidePartAhead++);
    if (valuesAhead != order.end()) askValues(**valuesAhead++);
    visit(*activity);
  }
}

void ActivityManager::setUserDefinedFields(
    const UserDefinedFieldLibrary& fields,
    const std::function<void(const Activity&, const Uuid&, UserDefinedValue&&)>& dropping,
    const std::function<void(Activity&)>& walked) {
  userDefinedFields = fields;
  const FieldUuids kept(fields);
  walkUserDefinedValues([&](Activity& activity) {
    // Most activities hold no value: their side part is not even read.
    if (activity.rarelySetFields) {
      activity.rarelySetFields->userDefinedData.eraseIf([&](const Uuid& field, UserDefinedValue& value) {
        if (kept.contains(field)) return false;
        if (dropping) dropping(activity, field, std::move(value));
        return true;
      });
    }
    if (walked) walked(activity);
  });
}

std::size_t ActivityManager::countUserDefinedValuesOutside(const UserDefinedFieldLibrary& fields) const {
  const FieldUuids kept(fields);
  std::size_t count = 0;
  walkUserDefinedValues([&](const Activity& activity) {
    if (!activity.rarelySetFields) return;
    for (const auto& entry : activity.rarelySetFields->userDefinedData) count += !kept.contains(entry.first);
  });
  return count;
}

}  // namespace schedule
