#include "renumberids.h"

#include "activity.h"
#include "activityidcomponents.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <locale>
#include <optional>
#include <variant>

namespace editing {

namespace {

constexpr std::uint64_t kLargestNumber = std::numeric_limits<std::uint32_t>::max();

bool holdsDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void appendComponent(std::string& out, const schedule::ActivityIdComponents::Component& component) {
  if (const auto* number = std::get_if<std::uint32_t>(&component)) {
    out += std::to_string(*number);
  } else {
    out += std::get<std::string>(component);
  }
}

// The base split once into what comes before its last number, the number and
// what comes after: only the number moves from one proposal to the next.
class Proposals {
 public:
  Proposals(const schedule::ActivityIdComponents& base, std::uint32_t step) : step_(std::max<std::uint32_t>(step, 1)) {
    const auto& components = base.components();
    std::size_t last = components.size();
    for (std::size_t i = components.size(); i-- > 0;) {
      if (std::holds_alternative<std::uint32_t>(components[i])) {
        last = i;
        break;
      }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (const auto* text = std::get_if<std::string>(&components[i]); text != nullptr && holdsDigit(*text))
        tooLong_ = true;
      if (i == last) {
        number_ = std::get<std::uint32_t>(components[i]);
      } else {
        appendComponent(i < last ? prefix_ : suffix_, components[i]);
      }
    }
  }

  // A digit run too long for a number part stays text.
  bool hasTooLongNumber() const { return tooLong_; }

  void write(std::string& out) const {
    out = prefix_;
    if (number_) {
      char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
      const auto written = std::to_chars(std::begin(digits), std::end(digits), *number_);
      out.append(digits, written.ptr);
    }
    out += suffix_;
  }

  // The next number: the step appended to a base without one. False once it
  // would pass the largest number.
  bool advance() {
    number_ = number_ ? *number_ + step_ : step_;
    return *number_ <= kLargestNumber;
  }

 private:
  std::uint64_t step_;
  std::string prefix_;
  std::optional<std::uint64_t> number_;
  std::string suffix_;
  bool tooLong_ = false;
};

}  // namespace

TakenIds takenIds(const schedule::ActivityManager& schedule, std::span<const schedule::Activity* const> renumbered) {
  // The renumbered activities are marked by their pool slots, so that only
  // the kept IDs go into the set: renumbering all of a large schedule then
  // builds no set at all.
  std::vector<bool> moving(schedule.getPoolSlotCount(), false);
  for (const schedule::Activity* activity : renumbered) {
    const std::size_t slot = schedule.slotOfActivity(*activity);
    if (slot < moving.size()) moving[slot] = true;
  }
  TakenIds taken;
  taken.reserve(schedule.getActivityCount() - std::min(renumbered.size(), schedule.getActivityCount()));
  for (auto activity = schedule.activitiesBegin(); activity != schedule.activitiesEnd(); ++activity) {
    const std::size_t slot = schedule.slotOfActivity(**activity);
    if (slot >= moving.size() || !moving[slot]) taken.insert((*activity)->getId());
  }
  if (!taken.empty()) {
    for (const schedule::Activity* activity : renumbered) taken.erase(activity->getId());
  }
  return taken;
}

std::string trimmedId(std::string_view text) {
  const std::locale global;
  const auto space = [&](char c) { return std::isspace(c, global); };
  const auto first = std::find_if_not(text.begin(), text.end(), space);
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), space).base();
  return std::string(first, last);
}

ProposedIds computeNewIds(std::string_view base, std::uint32_t step, std::size_t count, const TakenIds& taken) {
  ProposedIds proposed;
  const std::string trimmed = trimmedId(base);
  if (trimmed.empty()) {
    proposed.problem = NewIdsProblem::EmptyBase;
    return proposed;
  }
  Proposals next(schedule::ActivityIdComponents(trimmed), step);
  if (next.hasTooLongNumber()) {
    proposed.problem = NewIdsProblem::PastLargestNumber;
    return proposed;
  }
  const auto pastLargest = [&proposed] {
    proposed.ids.clear();
    proposed.problem = NewIdsProblem::PastLargestNumber;
    return proposed;
  };
  proposed.ids.reserve(count);
  std::string candidate;
  for (std::size_t i = 0; i < count; ++i) {
    next.write(candidate);
    while (!taken.empty() && taken.contains(candidate)) {
      if (!next.advance()) return pastLargest();
      next.write(candidate);
    }
    proposed.ids.push_back(candidate);
    if (i + 1 < count && !next.advance()) return pastLargest();
  }
  return proposed;
}

}  // namespace editing
