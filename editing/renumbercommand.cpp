#include "renumbercommand.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;

namespace {

constexpr unsigned kReorganizeAll = 0x1814;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kDigits[] = "1234567890";

// The temporary IDs need to be unlikely to meet, not to be secret: one seed
// from the system's device, rather than a draw from it per character, which
// would dominate a large renumbering.
std::mt19937_64& engine() {
  static std::mt19937_64 seeded{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  return seeded;
}

// The map's activities found once, each with its new ID, in the order the
// schedule stores them: both passes then walk the activities forwards
// rather than in the map's hash order, which on a large schedule costs a
// cache miss at every step. The IDs end the same in either order.
struct Rename {
  Activity* activity;
  const std::string* id;
  // Whether another activity holds the new ID when the renumbering starts.
  bool held = false;
};
using Renames = std::vector<Rename>;

Renames activitiesOf(const ActivityManager& schedule, const RenumberActivitiesCommand::IdMap& ids) {
  Renames renames;
  renames.reserve(ids.size());
  // A map over most of the schedule is looked up from the schedule's own
  // walk: its entries are smaller than the activities a look-up by uuid
  // would reach in hash order.
  if (ids.size() * 2 >= schedule.getActivityCount()) {
    for (auto at = schedule.activitiesBegin(); at != schedule.activitiesEnd(); ++at) {
      if (const auto entry = ids.find((*at)->getUuid()); entry != ids.end()) renames.push_back({*at, &entry->second});
    }
    return renames;
  }
  for (const auto& [uuid, id] : ids) {
    if (Activity* activity = schedule.findActivityByUuid(uuid)) renames.push_back({activity, &id});
  }
  std::sort(renames.begin(), renames.end(),
            [](const Rename& a, const Rename& b) { return std::less<>{}(a.activity, b.activity); });
  return renames;
}

// The ID two activities would share after the renumbering; null when none.
// Marks on the way the entries whose new ID another activity holds now. The
// new IDs are sorted by their hashes, so that equal ones meet, rather than
// entered in a set: numbers in one array, where a set would take a node and
// a cache miss per ID.
const std::string* sharedId(const ActivityManager& schedule, const RenumberActivitiesCommand::IdMap& ids,
                            Renames& renames) {
  std::vector<std::pair<std::size_t, const std::string*>> given;
  given.reserve(renames.size());
  for (Rename& rename : renames) {
    const Activity* holder = schedule.findActivityById(*rename.id);
    rename.held = holder != nullptr && holder != rename.activity;
    if (rename.held && !ids.contains(holder->getUuid())) return rename.id;
    given.emplace_back(std::hash<std::string>{}(*rename.id), rename.id);
  }
  std::sort(given.begin(), given.end());
  for (auto run = given.begin(); run != given.end();) {
    const auto end = std::find_if(run, given.end(), [&](const auto& entry) { return entry.first != run->first; });
    for (auto a = run; a != end; ++a) {
      for (auto b = a + 1; b != end; ++b) {
        if (*a->second == *b->second) return a->second;
      }
    }
    run = end;
  }
  return nullptr;
}

}  // namespace

RenumberActivitiesCommand::RenumberActivitiesCommand(const ActivityManager& schedule, IdMap newIds,
                                                     CommandMessages* view)
    : ScheduleCommand(CommandClass::RenumberActivities), view_(view), newIds_(std::move(newIds)) {
  oldIds_.reserve(newIds_.size());
  const Renames found = activitiesOf(schedule, newIds_);
  for (const Rename& rename : found) oldIds_.emplace(rename.activity->getUuid(), rename.activity->getId());
  if (found.size() == newIds_.size()) return;
  for (const auto& [uuid, id] : newIds_) {
    if (!oldIds_.contains(uuid)) oldIds_.emplace(uuid, "MissingID" + schedule::uuidToString(uuid).substr(0, 8));
  }
}

std::string RenumberActivitiesCommand::temporaryId() {
  // Each engine draw gives 64 bits, taken 6 at a time for a letter and 4 for
  // a digit; a value past the alphabet is drawn again, so that every
  // character stays uniform. One draw serves about ten characters.
  std::mt19937_64& random = engine();
  std::uint64_t bits = 0;
  int left = 0;
  const auto take = [&](int width) {
    if (left < width) {
      bits = random();
      left = 64;
    }
    const auto value = static_cast<std::size_t>(bits & ((std::uint64_t{1} << width) - 1));
    bits >>= width;
    left -= width;
    return value;
  };
  std::string id(31, ' ');
  for (int at = 0; at < 24;) {
    if (const std::size_t letter = take(6); letter < 52) id[at++] = kLetters[letter];
  }
  for (int at = 24; at < 31;) {
    if (const std::size_t digit = take(4); digit < 10) id[at++] = kDigits[digit];
  }
  return id;
}

bool RenumberActivitiesCommand::applyIds(ActivityManager& schedule, const IdMap& ids) {
  Renames renames = activitiesOf(schedule, ids);
  if (const std::string* id = sharedId(schedule, ids, renames)) {
    LOG(ERROR) << "Renumbering would give two activities the ID " << *id;
    return false;
  }
  // An activity whose new ID no other activity holds, or no longer holds,
  // takes it at once: no activity of the map takes it before (no two share
  // a new ID). The others first take a temporary ID, and their new ones once
  // every activity has left its old ID: IDs exchanged among them (A becomes
  // B while B becomes A) never meet.
  Renames waiting;
  for (const Rename& entry : renames) {
    if (!entry.held || !schedule.hasActivity(*entry.id)) {
      if (entry.activity->getId() != *entry.id) schedule.renameActivity(*entry.activity, *entry.id);
      continue;
    }
    std::string temporary = temporaryId();
    while (schedule.hasActivity(temporary)) temporary = temporaryId();
    schedule.renameActivity(*entry.activity, temporary);
    waiting.push_back(entry);
  }
  for (const Rename& entry : waiting) schedule.renameActivity(*entry.activity, *entry.id);
  return true;
}

CommandResult RenumberActivitiesCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, newIds_)) return CommandResult::failed();
  return CommandResult::done(performHints(kReorganizeAll));
}

CommandResult RenumberActivitiesCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, oldIds_)) return CommandResult::failed();
  return CommandResult::done(undoHints(kReorganizeAll));
}

}  // namespace editing
