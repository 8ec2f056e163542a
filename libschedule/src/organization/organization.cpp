#include "organization/organization.h"

namespace schedule {

namespace {
constexpr std::size_t kIndexBuckets = 8;
}  // namespace

Organization::Organization() : itemIndex(kIndexBuckets) {}

Organization::~Organization() = default;

OrganizedItem* Organization::findItem(const Activity* activity) const {
  auto found = itemIndex.find(activity);
  return found == itemIndex.end() ? nullptr : found->second;
}

void Organization::clearItems() {
  itemIndex = std::unordered_map<const Activity*, OrganizedItem*>(kIndexBuckets);
  items.clear();
}

}  // namespace schedule
