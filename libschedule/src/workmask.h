#pragma once
// Working/non-working flags of consecutive units from an origin.
//
// Unit i covers origin + i units up to origin + (i + 1) units (exclusive), in
// calendar time; the index of an instant is unitsBetween(origin, t, unit). A
// calendar's masks hold 1 for working units and 0 for non-work; the masks of
// non-work rules hold 1 for non-work. Every count looks for flags equal to 1
// exactly, while isWorking accepts any flag that is not 0.
//
//   WorkMask mask(monday, BaseUnit::Days);
//   mask.at(4) = 1;              // grows the mask to five flags
//   mask |= otherMask;           // widens to cover both, ORs the flags
//   mask.getWorkingCount();      // 1 + whatever otherMask contributed

#include "timebase.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace schedule {

class WorkMask {
 public:
  // Thrown when masks of different units are combined.
  class IncompatibleWorkMask : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  WorkMask(const Instant& maskOrigin, BaseUnit maskUnit);

  // A new mask from `from` holding this mask's flags from the index of `from`
  // on, unitsBetween(from, to) of them. The range must lie inside the mask;
  // a range outside it throws std::out_of_range("outside mask range").
  WorkMask slice(const Instant& from, const Instant& to) const;

  // The flag at index, appending 0 flags first until the mask is long enough.
  std::int32_t& at(std::size_t index);
  // The flag at index; std::out_of_range past the end.
  std::int32_t& atChecked(std::size_t index);
  // Whether the flag at index is not 0; std::out_of_range("outside mask range")
  // past the end.
  bool isWorking(std::size_t index) const;

  // Widens this mask with 0 flags so that it also covers the other mask's
  // range. Throws IncompatibleWorkMask (this mask unchanged) for another unit.
  void mergeRange(const WorkMask& other);
  // mergeRange, then ORs the other mask's flags into this one.
  WorkMask& operator|=(const WorkMask& other);
  // Every flag between the first and the last flag equal to 1 becomes 1.
  void fillGaps();

  // Flags equal to 1 in the whole mask (cached until the flags change).
  std::int32_t getWorkingCount() const;
  // Flags equal to 1 from the index of the period's begin up to, not
  // including, the index of its end; the range must lie inside the mask.
  std::int32_t countWorking(const RealBasePeriod& period) const;

  const Instant& getOrigin() const { return origin; }
  BaseUnit getUnit() const { return unit; }
  // origin + as many units as the mask has flags.
  Instant getEnd() const;
  std::size_t size() const { return flags.size(); }
  bool isDirty() const { return dirty; }
  const std::vector<std::int32_t>& getFlags() const { return flags; }

 private:
  std::size_t checkedIndex(std::int64_t index, std::size_t limit) const;

  Instant origin;
  BaseUnit unit;
  std::vector<std::int32_t> flags;
  mutable bool dirty = true;
  mutable std::int32_t workingCount = 0;
};

}  // namespace schedule
