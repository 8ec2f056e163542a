#include "pastenaming.h"

#include "activityidcomponents.h"
#include "idset.h"

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace editing {

using schedule::ActivityIdComponents;

namespace {

std::string textOf(const ActivityIdComponents& components) {
  // One stream for every ID: making a stream costs more than printing an ID.
  thread_local std::ostringstream out;
  out.str(std::string());
  out.clear();
  out << components;
  return out.str();
}

bool hasNumber(const ActivityIdComponents& components) {
  return std::any_of(components.components().begin(), components.components().end(),
                     [](const ActivityIdComponents::Component& c) { return std::holds_alternative<std::uint32_t>(c); });
}

// IDs with the same text parts share one list of used numbers, as the
// schedule counts them (ActivityManager::getIdNumbersWithPrefix).
std::string textPartsKey(const ActivityIdComponents& components) {
  std::string key;
  for (const ActivityIdComponents::Component& component : components.components()) {
    if (const auto* text = std::get_if<std::string>(&component)) {
      key += std::to_string(text->size());
      key += ':';
      key += *text;
    }
  }
  return key;
}

// Hands out IDs no one holds: not the schedule, not this paste. Keeps every
// ID it gave, in the order given. Without `checkEach`, an ID whose number the
// schedule's IDs of its text parts do not use is taken as free: the caller
// then checks all the IDs at once (allFree), which answers as checking each
// would have, since the same choices follow when every check passes.
class FreeIds {
 public:
  // `expected`: how many IDs will be taken, so that the taken list and its
  // table are sized once.
  FreeIds(const schedule::ActivityManager& schedule, std::size_t expected, bool checkEach)
      : schedule_(schedule), checkEach_(checkEach), taken_(checkEach ? expected : 0) {
    if (!checkEach_) given_.reserve(expected);
  }

  // The first of key with start, start + step, ... that is free, now taken.
  const std::string& take(const ActivityIdComponents& key, std::uint32_t start, std::uint32_t step) {
    std::vector<std::uint32_t>& used = usedNumbers(key);
    // Every paste activity of Auto-increment asks with the same start: going
    // on from the last number given keeps naming linear, since all numbers
    // before it are used for good.
    Cursor cursorKey{std::string(), start, step};
    std::uint32_t number = start;
    if (!cursors_.empty()) {
      std::get<0>(cursorKey) = textOf(key);
      if (const auto cursor = cursors_.find(cursorKey); cursor != cursors_.end()) number = cursor->second;
    }
    while (true) {
      const auto at = std::lower_bound(used.begin(), used.end(), number);
      if (at == used.end() || *at != number) {
        used.insert(at, number);
        std::string id = textOf(key.withNumber(number));
        // Another key can print the same text ("X1" + "0" and "X" + "10"), and
        // IDs of other text parts than the schedule counts stay possible.
        if ((!checkEach_ || !schedule_.hasActivity(id)) && give(std::move(id))) {
          // Only a search that had to go on can be shortened next time: a
          // start found free stays the one number of its own cursor.
          if (number != start) {
            if (std::get<0>(cursorKey).empty()) std::get<0>(cursorKey) = textOf(key);
            cursors_[cursorKey] = number + step;
          }
          return checkEach_ ? taken_.ids().back() : given_.back();
        }
      }
      number += step;  // wraps at 2^32, as the IDs' numbers do
    }
  }

  // An ID taken as it is; false when the paste took it already.
  bool takeAsIs(const std::string& id) {
    if (!give(id)) return false;
    const ActivityIdComponents components(id);
    std::vector<std::uint32_t>& used = usedNumbers(components);
    const std::uint32_t number = components.getLastNumber();
    const auto at = std::lower_bound(used.begin(), used.end(), number);
    if (at == used.end() || *at != number) used.insert(at, number);
    return true;
  }

  bool isFree(const std::string& id) const {
    if (!checkEach_) return true;
    return !taken_.contains(id) && !schedule_.hasActivity(id);
  }

  // Every ID taken, in the order taken; the end of this object's use.
  std::vector<std::string> release() { return checkEach_ ? taken_.release() : std::move(given_); }

 private:
  using Cursor = std::tuple<std::string, std::uint32_t, std::uint32_t>;
  struct CursorHash {
    std::size_t operator()(const Cursor& c) const noexcept {
      return std::hash<std::string>()(std::get<0>(c)) ^ (std::size_t{std::get<1>(c)} * 0x9e3779b97f4a7c15ULL) ^
             std::get<2>(c);
    }
  };
  // Appends `id` to the IDs given; false, appending nothing, when it was
  // given already. Unchecked, the caller tells repeats afterwards.
  bool give(std::string id) {
    if (checkEach_) return taken_.insert(std::move(id));
    given_.push_back(std::move(id));
    return true;
  }

  std::vector<std::uint32_t>& usedNumbers(const ActivityIdComponents& key) {
    auto [entry, added] = used_.try_emplace(textPartsKey(key));
    if (added) schedule_.getIdNumbersWithPrefix(entry->second, key);
    return entry->second;
  }

  const schedule::ActivityManager& schedule_;
  const bool checkEach_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> used_;
  std::unordered_map<Cursor, std::uint32_t, CursorHash> cursors_;
  // The IDs given: unchecked in given_, checked in taken_.
  std::vector<std::string> given_;
  IdSet<std::string> taken_;
};

std::uint32_t stepOf(std::int32_t step) { return step < 1 ? 1u : static_cast<std::uint32_t>(step); }

std::vector<std::string> mergeNames(const std::vector<std::string>& bundleIds) {
  std::vector<std::string> ids;
  ids.reserve(bundleIds.size());
  std::unordered_set<std::string> seen;
  for (const std::string& id : bundleIds) {
    if (seen.insert(id).second) {
      ids.push_back(id);
    } else {
      LOG(WARNING) << "Left out pasted activity " << id << ": an earlier pasted activity has its ID";
      ids.emplace_back();
    }
  }
  return ids;
}

// Whether no two of `ids` are equal and the schedule holds none of them. All
// at once: the schedule's look-ups overlap, and the table of the IDs is
// filled in the order of its places rather than missing the cache on each.
bool allFree(const schedule::ActivityManager& schedule, const std::vector<std::string>& ids) {
  bool free = true;
  schedule.findEachActivityById(
      ids.size(), [&ids](std::size_t at) -> const std::string& { return ids[at]; },
      [&free](std::size_t, const schedule::Activity* found) { free = free && found == nullptr; });
  if (!free) return false;
  return IdSet<std::string_view>(ids.size()).insertEach(ids.size(), [&ids](std::size_t at) -> std::string_view {
    return ids[at];
  }) == ids.size();
}

std::vector<std::string> nameEach(const schedule::ActivityManager& schedule, const std::vector<std::string>& bundleIds,
                                  const PasteOptions& options, std::int32_t idIncrement, bool checkEach) {
  FreeIds free(schedule, bundleIds.size(), checkEach);
  const std::uint32_t step = stepOf(idIncrement);

  // Auto-increment: one key and start for all.
  const std::string startText = options.text.empty() ? std::string("10") : options.text;
  const ActivityIdComponents startKey(startText);
  const std::uint32_t startNumber = hasNumber(startKey) ? startKey.getLastNumber() : 10u;
  // Auto Number: what the first activity needed, added to every other.
  std::optional<std::uint32_t> offset;

  for (const std::string& old : bundleIds) {
    const ActivityIdComponents oldId(old);
    switch (options.mode) {
      case PasteMode::AutoIncrement:
        free.take(startKey, startNumber, stepOf(options.number));
        break;
      case PasteMode::AutoNumber: {
        const std::uint32_t own = oldId.getLastNumber();
        const std::string& id = free.take(oldId.withNumber(0), own + offset.value_or(0), step);
        if (!offset) offset = ActivityIdComponents(id).getLastNumber() - own;
        break;
      }
      case PasteMode::AddToId:
        free.take(oldId.withNumber(0), oldId.getLastNumber() + static_cast<std::uint32_t>(options.number), step);
        break;
      case PasteMode::PrefixSuffix:
      default: {
        const std::string candidate = options.prefix ? options.text + old : old + options.text;
        const ActivityIdComponents components(candidate);
        const bool digitAffix = !options.text.empty() && options.text.back() >= '0' && options.text.back() <= '9';
        // An ID without any number stays as it is while it is free, rather
        // than gaining a 0.
        if (hasNumber(components) || !free.isFree(candidate) || !free.takeAsIs(candidate)) {
          free.take(digitAffix ? components : components.withNumber(0), components.getLastNumber(), step);
        }
        break;
      }
    }
  }
  return free.release();
}

}  // namespace

std::vector<std::string> namePastedActivities(const schedule::ActivityManager& schedule,
                                              const std::vector<std::string>& bundleIds, const PasteOptions& options,
                                              std::int32_t idIncrement) {
  if (options.mode == PasteMode::MergeActivities) return mergeNames(bundleIds);
  // Nearly always every ID whose number is unused is free; where one is not,
  // naming starts again, checking each ID as it goes.
  std::vector<std::string> ids = nameEach(schedule, bundleIds, options, idIncrement, false);
  if (allFree(schedule, ids)) return ids;
  return nameEach(schedule, bundleIds, options, idIncrement, true);
}

std::int32_t networkLineBase(const schedule::Layout& layout, const std::vector<const schedule::Activity*>& selected) {
  if (selected.empty()) return layout.getMaxNetworkLine();
  const auto& stored = layout.getStoredNetworkLines();
  std::int32_t largest = std::numeric_limits<std::int32_t>::min();
  std::int32_t unnumbered = 0;
  for (const schedule::Activity* activity : selected) {
    const auto found = stored.find(activity->getUuid());
    if (found == stored.end()) {
      ++unnumbered;
    } else {
      largest = std::max(largest, found->second);
    }
  }
  // The layout would number them highest + 1, + 2, ... as it met them.
  if (unnumbered > 0) largest = std::max(largest, layout.getMaxNetworkLine() + unnumbered);
  return largest;
}

std::vector<std::pair<schedule::Uuid, std::int32_t>> rebaseNetworkLines(
    std::vector<std::pair<schedule::Uuid, std::int32_t>> lines, std::int32_t base) {
  if (lines.empty()) return lines;
  std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
  for (const auto& entry : lines) smallest = std::min(smallest, entry.second);
  for (auto& entry : lines) entry.second = base + (entry.second - smallest) + 1;
  return lines;
}

}  // namespace editing
