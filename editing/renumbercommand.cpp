#include "renumbercommand.h"

#include "idtable.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string_view>
#include <utility>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::ActivityPool;

namespace {

constexpr unsigned kReorganizeAll = 0x1814;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kDigits[] = "1234567890";
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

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

// The IDs a renumbering gives, in one open-addressed table: telling whether
// two entries share a new ID, or a temporary ID meets one, then takes an
// array read per ID rather than a set's node and cache miss. The IDs stay
// where they are.
class IdSet {
 public:
  explicit IdSet(std::size_t count) {
    ids.reserve(count);
    table.reserve(count);
  }

  // Enters `id`; false when an equal ID is entered.
  bool insert(const std::string& id) {
    const auto number = static_cast<std::uint32_t>(ids.size());
    if (table.insert(id, Table::hashOf(id), number, [this](std::uint32_t n) { return ids[n]; }) != number) {
      return false;
    }
    ids.emplace_back(id);
    return true;
  }

 private:
  using Table = base::IdTable<base::ExactIds>;
  std::vector<std::string_view> ids;
  Table table;
};

}  // namespace

RenumberActivitiesCommand::RenumberActivitiesCommand(const ActivityManager& schedule, const IdMap& newIds,
                                                     CommandMessages* view)
    : ScheduleCommand(CommandClass::RenumberActivities), view_(view) {
  // Each activity's slot, from look-ups that overlap; then the entries are
  // ranked by slot (a flat array indexed by slot, not a sort) and written in
  // that order, the map's entries read a few ahead, and their old IDs read
  // walking the activities in memory order.
  std::vector<const IdMap::value_type*> given;
  given.reserve(newIds.size());
  for (const auto& entry : newIds) given.push_back(&entry);
  std::vector<std::uint32_t> slots(given.size(), kNone);
  std::vector<std::uint32_t> rankOfSlot(schedule.getPoolSlotCount() + 1, kNone);
  schedule.findEachActivityByUuid(
      given.size(), [&](std::size_t i) -> const schedule::Uuid& { return given[i]->first; },
      [&](std::size_t i, const Activity* activity) {
        if (activity == nullptr) return;
        slots[i] = static_cast<std::uint32_t>(schedule.slotOfActivity(*activity));
        rankOfSlot[slots[i]] = 0;
      });
  std::uint32_t found = 0;
  for (std::uint32_t& rank : rankOfSlot) {
    if (rank == 0) rank = found++;
  }
  std::vector<std::uint32_t> givenAtRank(given.size());
  std::uint32_t missing = found;
  for (std::uint32_t i = 0; i < given.size(); ++i)
    givenAtRank[slots[i] != kNone ? rankOfSlot[slots[i]] : missing++] = i;
  constexpr std::size_t kAhead = 8;
  renumberings_.resize(newIds.size());
  for (std::size_t rank = 0; rank < renumberings_.size(); ++rank) {
    if (rank + kAhead < renumberings_.size()) __builtin_prefetch(given[givenAtRank[rank + kAhead]]);
    const std::uint32_t i = givenAtRank[rank];
    Renumbering& entry = renumberings_[rank];
    entry.uuid = given[i]->first;
    entry.newId = given[i]->second;
    entry.slot = slots[i] != kNone ? slots[i] : ActivityPool::noSlot;
  }
  for (Renumbering& entry : renumberings_) {
    const Activity* activity =
        entry.slot != ActivityPool::noSlot ? schedule.findActivityInSlot(entry.slot, entry.uuid) : nullptr;
    entry.oldId =
        activity != nullptr ? activity->getId() : "MissingID" + schedule::uuidToString(entry.uuid).substr(0, 8);
  }
}

RenumberActivitiesCommand::IdMap RenumberActivitiesCommand::getOldIds() const {
  IdMap ids;
  for (const Renumbering& entry : renumberings_) ids.emplace(entry.uuid, entry.oldId);
  return ids;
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

bool RenumberActivitiesCommand::applyIds(ActivityManager& schedule, const std::vector<Renumbering>& renumberings,
                                         std::string Renumbering::*id) {
  // The entries are in the order of the slots their activities lay in; an
  // activity still there is confirmed by its uuid beside its neighbours, one
  // gone elsewhere (deleted and added again) is looked up by its uuid.
  std::vector<ActivityManager::Renaming> renames;
  renames.reserve(renumberings.size());
  std::vector<bool> listed(schedule.getPoolSlotCount());
  for (const Renumbering& entry : renumberings) {
    Activity* activity = entry.slot != ActivityPool::noSlot ? schedule.findActivityInSlot(entry.slot, entry.uuid)
                                                            : schedule.findActivityByUuid(entry.uuid);
    if (activity == nullptr) continue;
    renames.push_back({activity, &(entry.*id)});
    listed[schedule.slotOfActivity(*activity)] = true;
  }

  // Whether another activity holds each new ID now; one outside the list
  // makes the renumbering share an ID.
  std::vector<bool> held(renames.size());
  const std::string* outsider = nullptr;
  schedule.findEachActivityById(
      renames.size(), [&](std::size_t i) -> const std::string& { return *renames[i].id; },
      [&](std::size_t i, const Activity* holder) {
        held[i] = holder != nullptr && holder != renames[i].activity;
        if (held[i] && outsider == nullptr && !listed[schedule.slotOfActivity(*holder)]) outsider = renames[i].id;
      });
  // Those whose new ID is held to the back, in place: one list serves every
  // step, rather than a list for each.
  std::size_t free = 0;
  for (std::size_t i = 0; i < renames.size(); ++i) {
    if (!held[i]) std::swap(renames[free++], renames[i]);
  }
  const std::size_t waiting = renames.size() - free;

  // Room for the temporary IDs as well, at most one for each held new ID.
  IdSet given(renames.size() + waiting);
  const std::string* shared = outsider;
  for (std::size_t i = 0; shared == nullptr && i < renames.size(); ++i) {
    if (!given.insert(*renames[i].id)) shared = renames[i].id;
  }
  if (shared != nullptr) {
    LOG(ERROR) << "Renumbering would give two activities the ID " << *shared;
    return false;
  }

  // The others first take their new IDs, which no activity holds (those
  // that keep theirs are left out). Then, in slot order, an activity whose
  // new ID has been left by then takes it at once, and one whose new ID
  // another still holds takes a temporary ID that neither the schedule nor
  // the renumbering gives, and its new one once every activity has left its
  // old ID: IDs exchanged among them (A becomes B while B becomes A) never
  // meet, and a chain whose IDs are left in slot order needs no temporary.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < free; ++i) {
    if (renames[i].activity->getId() != *renames[i].id) renames[changed++] = renames[i];
  }
  schedule.renameActivities(std::span(renames.data(), changed));
  std::vector<std::string> temporaries;
  temporaries.reserve(waiting);
  std::size_t late = free;
  for (std::size_t i = free; i < renames.size(); ++i) {
    const ActivityManager::Renaming rename = renames[i];
    if (!schedule.hasActivity(*rename.id)) {
      schedule.renameActivity(*rename.activity, *rename.id);
      continue;
    }
    std::string& temporary = temporaries.emplace_back(temporaryId());
    while (schedule.hasActivity(temporary) || !given.insert(temporary)) temporary = temporaryId();
    schedule.renameActivity(*rename.activity, temporary);
    renames[late++] = rename;
  }
  schedule.renameActivities(std::span(renames.data() + free, late - free));
  return true;
}

CommandResult RenumberActivitiesCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, renumberings_, &Renumbering::newId)) return CommandResult::failed();
  return CommandResult::done(performHints(kReorganizeAll));
}

CommandResult RenumberActivitiesCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, renumberings_, &Renumbering::oldId)) return CommandResult::failed();
  return CommandResult::done(undoHints(kReorganizeAll));
}

}  // namespace editing
