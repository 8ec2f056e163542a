#include "organization/valuepositions.h"

#include "activitycode.h"

namespace schedule {

ValuePositions::ValuePositions(const ActivityCode& code) : valueCount_(code.getValues().size()) {
  positions_.reserve(valueCount_ + 1);
  for (std::size_t i = 0; i < valueCount_; ++i) positions_.emplace(code.getValues()[i].uuid, i);
  positions_.emplace(code.getNoneValue().uuid, valueCount_ + 1);
}

std::size_t ValuePositions::of(const Uuid& value) const {
  auto found = positions_.find(value);
  return found == positions_.end() ? valueCount_ : found->second;
}

}  // namespace schedule
