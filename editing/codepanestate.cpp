#include "codepanestate.h"

#include "activity.h"
#include "activitycode.h"
#include "codeassignmentlist.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <functional>

namespace editing {

using schedule::ActivityCode;
using schedule::Uuid;

namespace {

struct CodeTally {
  Uuid code;
  Uuid value{};
  bool seen = false;
  bool mixed = false;
};

}  // namespace

SelectedCodeValues selectedCodeValues(const schedule::ActivityManager& schedule,
                                      std::span<const schedule::Activity* const> given) {
  SelectedCodeValues result;
  if (given.empty()) return result;
  // A large selection lies in uuid order, its activities and their values all
  // over memory. What the activities share does not hang on the order they
  // are read in, so they are read in the order of their addresses: the
  // schedule keeps activities and their values in the order it made them, and
  // the processor streams neighbours.
  constexpr std::size_t kManyActivities = 4096;
  std::vector<const schedule::Activity*> inMemoryOrder;
  if (given.size() >= kManyActivities) {
    inMemoryOrder.assign(given.begin(), given.end());
    std::sort(inMemoryOrder.begin(), inMemoryOrder.end(), std::less<const schedule::Activity*>());
  }
  const std::span<const schedule::Activity* const> selection =
      inMemoryOrder.empty() ? given : std::span<const schedule::Activity* const>(inMemoryOrder);
  // In code uuid order, as each activity holds its values: one merge walk
  // per activity.
  std::vector<CodeTally> tallies;
  tallies.reserve(schedule.getActivityCodes().size());
  for (const ActivityCode& code : schedule.getActivityCodes()) tallies.push_back({code.getUuid()});
  std::sort(tallies.begin(), tallies.end(), [](const CodeTally& a, const CodeTally& b) { return a.code < b.code; });
  std::size_t mixedCount = 0;
  // Each activity's list is looked up a few activities ahead and its values
  // fetched meanwhile.
  constexpr std::size_t kAhead = 8;
  std::array<schedule::HeldCodes, kAhead> ahead{};
  const auto lookAhead = [&](std::size_t at) {
    if (at >= selection.size() || selection[at] == nullptr) return;
    const schedule::HeldCodes held = schedule.codesOf(*selection[at]);
    ahead[at % kAhead] = held;
    const char* first = reinterpret_cast<const char*>(held.data());
    const char* end = reinterpret_cast<const char*>(held.data() + held.size());
    for (const char* line = first; line < end; line += 64) __builtin_prefetch(line);
  };
  for (std::size_t at = 0; at < kAhead; ++at) lookAhead(at);
  for (std::size_t at = 0; at < selection.size(); ++at) {
    if (mixedCount == tallies.size()) break;
    const schedule::HeldCodes held = ahead[at % kAhead];
    ahead[at % kAhead] = {};
    lookAhead(at + kAhead);
    if (selection[at] == nullptr) continue;
    auto next = held.begin();
    for (CodeTally& tally : tallies) {
      // Most activities hold most codes: an equal code is the usual step, and
      // costs no ordering comparison.
      if (next != held.end() && next->code != tally.code) {
        while (next != held.end() && next->code < tally.code) ++next;
      }
      const bool holds = next != held.end() && next->code == tally.code;
      const Uuid value = holds ? next->value : Uuid{};
      if (holds) ++next;
      if (tally.mixed) continue;
      if (!tally.seen) {
        tally.seen = true;
        tally.value = value;
      } else if (tally.value != value) {
        tally.mixed = true;
        ++mixedCount;
      }
    }
  }
  result.reserve(tallies.size());
  for (const CodeTally& tally : tallies) result.emplace(tally.code, SelectedCodeValue{tally.value, tally.mixed});
  return result;
}

WantedCodeState wantedCodeState(const schedule::ActivityManager& schedule, std::span<const CodeBoxText> boxes) {
  WantedCodeState wanted;
  for (const CodeBoxText& box : boxes) {
    if (box.text.empty()) continue;
    const ActivityCode* code = schedule.getActivityCode(box.code);
    if (code == nullptr) {
      LOG(ERROR) << "Could not look up code found in ActivityCodeSelector (" << schedule::uuidToString(box.code) << ")";
      continue;
    }
    if (box.text == ActivityCode::kUnassignedValueName) {
      wanted.assignments[box.code] = Uuid{};
    } else if (box.text == ActivityCode::kNoneValueName) {
      wanted.assignments[box.code] = code->getNoneValue().uuid;
    } else if (const ActivityCode::Value* value = code->findValueByName(box.text)) {
      wanted.assignments[box.code] = value->uuid;
    } else {
      wanted.newValues.emplace_back(box.code, box.text);
    }
  }
  return wanted;
}

bool codeBoxesChanged(const WantedCodeState& wanted, const schedule::CodeAssignmentMap& shown) {
  return !wanted.newValues.empty() || wanted.assignments != shown;
}

bool needsCodeAssignment(const schedule::ActivityManager& schedule,
                         std::span<const schedule::Activity* const> selection, const WantedCodeState& wanted) {
  if (selection.empty()) return false;
  if (!wanted.newValues.empty()) return true;
  for (const schedule::Activity* activity : selection) {
    if (activity == nullptr) continue;
    const schedule::HeldCodes held = schedule.codesOf(*activity);
    for (const auto& [code, value] : wanted.assignments) {
      const Uuid* holds = schedule::heldValueOf(held, code);
      if ((holds ? *holds : Uuid{}) != value) return true;
    }
  }
  return false;
}

}  // namespace editing
