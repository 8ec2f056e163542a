#include "renumbercommand.h"

#include "activitytext.h"
#include "idset.h"
#include "largepages.h"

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

// An entry of the map with its activity and the slot the activity lies in.
struct Found {
  std::uint32_t slot;
  const RenumberActivitiesCommand::IdMap::value_type* given;
  const Activity* activity;
};

// A map with at least this share of the schedule's activities is matched by
// walking the whole schedule; a smaller one by looking its entries up.
constexpr std::size_t kScheduleWalkShare = 4;

}  // namespace

RenumberActivitiesCommand::RenumberActivitiesCommand(const ActivityManager& schedule, const IdMap& newIds,
                                                     CommandMessages* view)
    : ScheduleCommand(CommandClass::RenumberActivities), view_(view) {
  // Each entry with its activity, then ranked by slot (a flat array indexed
  // by slot, not a sort) unless found in that order already, and written in
  // that order, the map's entries read a few ahead; those of no activity
  // follow in the map's order.
  std::vector<Found> found;
  found.reserve(std::min(newIds.size(), schedule.getActivityCount()));
  std::vector<const IdMap::value_type*> missing;
  const auto note = [&](const IdMap::value_type& entry, const Activity& activity) {
    found.push_back({static_cast<std::uint32_t>(schedule.slotOfActivity(activity)), &entry, &activity});
  };
  if (newIds.size() * kScheduleWalkShare >= schedule.getActivityCount()) {
    // The map's nodes are chained in no order that memory knows, so walking
    // the chain waits on each node in turn; asking the map for each activity
    // of the schedule lets those look-ups overlap instead. The asking loop
    // does nothing else, so that as many look-ups as the processor can keep
    // in flight are; the activities are asked for their uuids ahead.
    std::vector<Activity*> all;
    all.reserve(schedule.getActivityCount());
    schedule.getActivities(all);
    std::vector<const IdMap::value_type*> given(all.size());
    constexpr std::size_t kAskAhead = 16;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i + kAskAhead < all.size()) __builtin_prefetch(&all[i + kAskAhead]->getUuid());
      const auto entry = newIds.find(all[i]->getUuid());
      given[i] = entry != newIds.end() ? &*entry : nullptr;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (given[i] != nullptr) note(*given[i], *all[i]);
    }
    if (found.size() < newIds.size()) {
      for (const auto& entry : newIds) {
        if (schedule.findActivityByUuid(entry.first) == nullptr) missing.push_back(&entry);
      }
    }
  } else {
    std::vector<const IdMap::value_type*> given;
    given.reserve(newIds.size());
    for (const auto& entry : newIds) given.push_back(&entry);
    schedule.findEachActivityByUuid(
        given.size(), [&](std::size_t i) -> const schedule::Uuid& { return given[i]->first; },
        [&](std::size_t i, const Activity* activity) {
          if (activity != nullptr)
            note(*given[i], *activity);
          else
            missing.push_back(given[i]);
        });
  }
  if (!std::is_sorted(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.slot < b.slot; })) {
    std::vector<std::uint32_t> foundAtSlot(schedule.getPoolSlotCount(), kNone);
    for (std::uint32_t i = 0; i < found.size(); ++i) foundAtSlot[found[i].slot] = i;
    std::vector<Found> ordered;
    ordered.reserve(found.size());
    for (const std::uint32_t i : foundAtSlot) {
      if (i != kNone) ordered.push_back(found[i]);
    }
    found.swap(ordered);
  }

  renumberings_.reserve(found.size() + missing.size());
  if (renumberings_.capacity() * sizeof(Renumbering) >= base::kLargePageAdviceMinBytes)
    base::adviseLargePages(renumberings_.data(), renumberings_.capacity() * sizeof(Renumbering));
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i + kAhead < found.size()) __builtin_prefetch(found[i + kAhead].given);
    const Found& entry = found[i];
    renumberings_.push_back(
        {entry.given->first, schedule::withoutTrailingSpace(entry.given->second), entry.activity->getId(), entry.slot});
  }
  for (const IdMap::value_type* entry : missing) {
    renumberings_.push_back({entry->first, schedule::withoutTrailingSpace(entry->second),
                             "MissingID" + schedule::uuidToString(entry->first).substr(0, 8), ActivityPool::noSlot});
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
    if ((entry.*id).empty()) {
      LOG(ERROR) << "Renumbering would leave activity " << activity->getId() << " without an ID";
      return false;
    }
    renames.push_back({activity, &(entry.*id)});
    listed[schedule.slotOfActivity(*activity)] = true;
  }

  // Whether another activity holds each new ID now (one outside the list
  // makes the renumbering share an ID), or the activity itself: that one
  // keeps its ID, told without reading the activity again.
  // The holder's slot is kept for each held one.
  enum Standing : std::uint8_t { kFree, kOwn, kHeld };
  std::vector<Standing> standing(renames.size());
  std::vector<std::uint32_t> holderSlot(renames.size());
  const std::string* outsider = nullptr;
  schedule.findEachActivityById(
      renames.size(), [&](std::size_t i) -> const std::string& { return *renames[i].id; },
      [&](std::size_t i, const Activity* holder) {
        standing[i] = holder == nullptr ? kFree : holder == renames[i].activity ? kOwn : kHeld;
        if (standing[i] != kHeld) return;
        holderSlot[i] = static_cast<std::uint32_t>(schedule.slotOfActivity(*holder));
        if (outsider == nullptr && !listed[holderSlot[i]]) outsider = renames[i].id;
      });
  // Those whose new ID is held to the back, in place: one list serves every
  // step, rather than a list for each.
  std::size_t free = 0;
  for (std::size_t i = 0; i < renames.size(); ++i) {
    if (standing[i] != kHeld) {
      std::swap(renames[free], renames[i]);
      std::swap(holderSlot[free], holderSlot[i]);
      std::swap(standing[free++], standing[i]);
    }
  }
  const std::size_t waiting = renames.size() - free;

  // Room for the temporary IDs as well, at most one for each held new ID.
  // The IDs stay where they are, and are not changed once entered.
  IdSet<std::string_view> given(renames.size() + waiting);
  const std::string* shared = outsider;
  if (shared == nullptr) {
    const std::size_t at =
        given.insertEach(renames.size(), [&](std::size_t i) -> const std::string& { return *renames[i].id; });
    if (at < renames.size()) shared = renames[at].id;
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
  // Every holder is listed, and leaves its ID when its own turn comes, so
  // which IDs are left at each turn is known before any rename: each step
  // renames as one batch, whose look-ups overlap, rather than one activity
  // at a time. `listed` marks the activities still holding their old IDs.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < free; ++i) {
    if (standing[i] == kOwn) continue;
    renames[changed++] = renames[i];
    listed[schedule.slotOfActivity(*renames[i].activity)] = false;
  }
  schedule.renameActivities(std::span(renames.data(), changed));
  std::vector<std::string> temporaries;
  temporaries.reserve(waiting);
  std::vector<ActivityManager::Renaming> late;
  late.reserve(waiting);
  for (std::size_t i = free; i < renames.size(); ++i) {
    ActivityManager::Renaming& rename = renames[i];
    if (listed[holderSlot[i]]) {
      late.push_back(rename);
      rename.id = &temporaries.emplace_back(temporaryId());
    }
    listed[schedule.slotOfActivity(*rename.activity)] = false;
  }
  // A temporary ID some activity has, or the renumbering gives, is drawn
  // again, in place, before it is entered: the set keeps views of the IDs.
  const auto temporaryAt = [&](std::size_t i) -> const std::string& { return temporaries[i]; };
  const auto drawAgain = [&](std::string& temporary) {
    do {
      temporary = temporaryId();
    } while (schedule.hasActivity(temporary));
  };
  schedule.findEachActivityById(temporaries.size(), temporaryAt, [&](std::size_t i, const Activity* holder) {
    if (holder != nullptr) drawAgain(temporaries[i]);
  });
  for (std::size_t from = 0; from < temporaries.size();) {
    const std::size_t clash =
        from + given.insertEach(temporaries.size() - from,
                                [&](std::size_t i) -> const std::string& { return temporaries[from + i]; });
    if (clash == temporaries.size()) break;
    do {
      drawAgain(temporaries[clash]);
    } while (!given.insert(temporaries[clash]));
    from = clash + 1;
  }
  schedule.renameActivities(std::span(renames.data() + free, waiting));
  schedule.renameActivities(late);
  return true;
}

CommandResult RenumberActivitiesCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, renumberings_, &Renumbering::newId)) return CommandResult::failed();
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAll));
}

CommandResult RenumberActivitiesCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project, view_ != nullptr);
  if (schedule == nullptr || !applyIds(*schedule, renumberings_, &Renumbering::oldId)) return CommandResult::failed();
  return CommandResult::done(undoHints(ProjectViewUpdateHints::ReorganizedAll));
}

}  // namespace editing
