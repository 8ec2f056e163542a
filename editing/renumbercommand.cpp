#include "renumbercommand.h"

#include <glog/logging.h>

#include <random>
#include <unordered_set>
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

// `scratch` is reused from one activity to the next, so that its texts keep
// their room instead of being allocated again for every activity.
bool rename(ActivityManager& schedule, Activity& activity, const std::string& id, Activity& scratch) {
  scratch = activity;
  return scratch.setId(id) && schedule.setActivity(scratch, activity.getId());
}

// The ID two activities would share after the renumbering; empty when none.
std::string sharedId(const ActivityManager& schedule, const RenumberActivitiesCommand::IdMap& ids) {
  std::unordered_set<std::string> given;
  given.reserve(ids.size());
  for (const auto& [uuid, id] : ids) {
    if (!schedule.hasActivityUuid(uuid)) continue;
    if (!given.insert(id).second) return id;
    const Activity* holder = schedule.findActivityById(id);
    if (holder != nullptr && !ids.contains(holder->getUuid())) return id;
  }
  return {};
}

}  // namespace

RenumberActivitiesCommand::RenumberActivitiesCommand(const ActivityManager& schedule, IdMap newIds,
                                                     CommandMessages* view)
    : ScheduleCommand(CommandClass::RenumberActivities), view_(view), newIds_(std::move(newIds)) {
  oldIds_.reserve(newIds_.size());
  for (const auto& [uuid, id] : newIds_) {
    const Activity* activity = schedule.findActivityByUuid(uuid);
    oldIds_.emplace(uuid,
                    activity != nullptr ? activity->getId() : "MissingID" + schedule::uuidToString(uuid).substr(0, 8));
  }
}

std::string RenumberActivitiesCommand::temporaryId() {
  std::uniform_int_distribution<int> letter(0, 51);
  std::uniform_int_distribution<int> digit(0, 9);
  std::string id(31, ' ');
  for (int at = 0; at < 24; ++at) id[at] = kLetters[letter(engine())];
  for (int at = 24; at < 31; ++at) id[at] = kDigits[digit(engine())];
  return id;
}

bool RenumberActivitiesCommand::applyIds(ActivityManager& schedule, const IdMap& ids) {
  if (const std::string id = sharedId(schedule, ids); !id.empty()) {
    LOG(ERROR) << "Renumbering would give two activities the ID " << id;
    return false;
  }
  Activity scratch("-1", schedule::BaseUnit::Days);
  std::vector<std::pair<Activity*, const std::string*>> renamed;
  renamed.reserve(ids.size());
  for (const auto& [uuid, id] : ids) {
    Activity* activity = schedule.findActivityByUuid(uuid);
    if (activity == nullptr) continue;
    std::string temporary = temporaryId();
    while (schedule.hasActivity(temporary)) temporary = temporaryId();
    rename(schedule, *activity, temporary, scratch);
    renamed.emplace_back(activity, &id);
  }
  for (const auto& [activity, id] : renamed) rename(schedule, *activity, *id, scratch);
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
