/*
 * Keeps one flag per unit and turns instants into indexes by counting units from the origin.
 * Merging may move the origin back, and the flags are shifted with it so that each still describes
 * the same unit. Changes set dirty, and getWorkingCount recounts when it is set. The flag
 * references that at and atChecked hand out should be written before the next count, since a later
 * write does not set dirty again.
 */
#include "workmask.h"

#include <algorithm>

namespace schedule {

WorkMask::WorkMask(const Instant& maskOrigin, BaseUnit maskUnit) : origin(maskOrigin), unit(maskUnit) {}

// limit itself passes, because range ends are exclusive. The sign is tested before the cast, which
// would turn a negative index into a huge one.
std::size_t WorkMask::checkedIndex(std::int64_t index, std::size_t limit) const {
  if (index < 0 || static_cast<std::size_t>(index) > limit) throw std::out_of_range("outside mask range");
  return static_cast<std::size_t>(index);
}

Instant WorkMask::getEnd() const { return origin + BaseSpan(static_cast<std::int32_t>(flags.size()), unit); }

WorkMask WorkMask::slice(const Instant& from, const Instant& to) const {
  // The start is checked even when the range turns out empty, so a start outside the mask throws
  // whatever the end is.
  const std::size_t first = checkedIndex(unitsBetween(origin, from, unit), flags.size());
  const std::int32_t count = unitsBetween(from, to, unit);
  WorkMask result(from, unit);
  if (count <= 0) return result;
  // Added in 64 bits, so a large count reaches the check instead of overflowing.
  const std::size_t last = checkedIndex(std::int64_t(first) + count, flags.size());
  result.flags.assign(flags.begin() + static_cast<std::ptrdiff_t>(first),
                      flags.begin() + static_cast<std::ptrdiff_t>(last));
  return result;
}

std::int32_t& WorkMask::at(std::size_t index) {
  // Growing may move the flags, which invalidates references returned earlier.
  if (index >= flags.size()) flags.resize(index + 1, 0);
  dirty = true;
  return flags[index];
}

std::int32_t& WorkMask::atChecked(std::size_t index) {
  dirty = true;
  return flags.at(index);
}

bool WorkMask::isWorking(std::size_t index) const {
  if (index >= flags.size()) throw std::out_of_range("outside mask range");
  return flags[index] != 0;
}

void WorkMask::mergeRange(const WorkMask& other) {
  if (unit != other.unit)
    throw IncompatibleWorkMask("WorkMask::mergeRange cannot operate on masks with differing base units");
  const std::int32_t before = unitsBetween(other.origin, origin, unit);
  if (before > 0) {
    // The origin moves by as many units as flags are inserted. A day mask from Thursday merged
    // with one from Monday gains three zeros, and Thursday's flag goes from index 0 to 3.
    origin -= BaseSpan(before, unit);
    flags.insert(flags.begin(), static_cast<std::size_t>(before), 0);
  }
  // getEnd is taken after the front has grown, so origin and size agree again.
  const std::int32_t after = unitsBetween(getEnd(), other.getEnd(), unit);
  if (after > 0) flags.resize(flags.size() + static_cast<std::size_t>(after), 0);
  dirty = true;
}

WorkMask& WorkMask::operator|=(const WorkMask& other) {
  if (unit != other.unit)
    throw IncompatibleWorkMask("WorkMask::operator |= cannot operate on masks with differing base units");
  mergeRange(other);
  // Truncating unit counts can put a misaligned origin one unit off; flags that
  // would land before this mask's first unit are dropped rather than written
  // out of bounds.
  const std::int64_t offset = unitsBetween(origin, other.origin, unit);
  for (std::size_t i = 0; i < other.flags.size(); ++i) {
    const std::int64_t index = offset + static_cast<std::int64_t>(i);
    if (index >= 0) at(static_cast<std::size_t>(index)) |= other.flags[i];
  }
  dirty = true;
  return *this;
}

void WorkMask::fillGaps() {
  dirty = true;
  const auto first = std::find(flags.begin(), flags.end(), 1);
  if (first == flags.end()) return;
  // base() of the reverse match points one past the last 1, the exclusive end fill needs: 0 1 0 0
  // 1 0 becomes 0 1 1 1 1 0.
  const auto last = std::find(flags.rbegin(), flags.rend(), 1).base();
  std::fill(first, last, 1);
}

std::int32_t WorkMask::getWorkingCount() const {
  if (dirty) {
    workingCount = static_cast<std::int32_t>(std::count(flags.begin(), flags.end(), 1));
    dirty = false;
  }
  return workingCount;
}

std::int32_t WorkMask::countWorking(const RealBasePeriod& period) const {
  const std::size_t first = checkedIndex(unitsBetween(origin, period.begin, unit), flags.size());
  const std::size_t last = checkedIndex(unitsBetween(origin, period.end, unit), flags.size());
  // An empty or reversed period counts 0, but both its ends must still lie inside the mask.
  if (last <= first) return 0;
  return static_cast<std::int32_t>(std::count(flags.begin() + static_cast<std::ptrdiff_t>(first),
                                              flags.begin() + static_cast<std::ptrdiff_t>(last), 1));
}

}  // namespace schedule
