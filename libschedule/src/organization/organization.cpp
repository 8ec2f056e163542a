/*
 * Stamps each organization from one atomic counter shared by the whole process, at construction
 * and at every clearing, so no stamp is handed out twice.
 */
#include "organization/organization.h"

#include <atomic>

namespace schedule {

namespace {

std::uint64_t nextOrganizeStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

Organization::Organization() : organizeStamp_(nextOrganizeStamp()) {}

Organization::~Organization() = default;

OrganizedItem* Organization::findItem(const Activity* activity) const { return itemIndex.find(activity); }

void Organization::clearItems() {
  // The index goes first, since it points into the items deleted next.
  itemIndex.clear();
  items.clear();
  organizeStamp_ = nextOrganizeStamp();
}

}  // namespace schedule
