#include "organization/organization.h"

namespace schedule {

Organization::Organization() = default;

Organization::~Organization() = default;

OrganizedItem* Organization::findItem(const Activity* activity) const { return itemIndex.find(activity); }

void Organization::clearItems() {
  itemIndex.clear();
  items.clear();
}

}  // namespace schedule
