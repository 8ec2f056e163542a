#pragma once
// The grouping order of one activity code's values, looked up in constant time:
// what ActivityCode::indexOfValue answers, without searching the value list for
// every activity of a large schedule.
//
//   ValuePositions positions(phase);
//   positions.of(designUuid);                 // 0: the first value
//   positions.of(Uuid{}) == positions.noValue();   // as for any uuid phase does not list

#include "uuid.h"

#include <cstddef>
#include <unordered_map>

namespace schedule {

class ActivityCode;

class ValuePositions {
 public:
  // Reads the code's values now; later changes of the code are not seen.
  explicit ValuePositions(const ActivityCode& code);

  // The value's position, "no value" (the nil uuid and any unlisted uuid) after
  // the values, then the code's "<none>" value.
  std::size_t of(const Uuid& value) const;
  std::size_t noValue() const { return valueCount_; }

 private:
  std::unordered_map<Uuid, std::size_t, UuidHash> positions_;
  std::size_t valueCount_;
};

}  // namespace schedule
