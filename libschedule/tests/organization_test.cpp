/*
 * Checks that the lookup from an activity to its row reflects the latest organize run and nothing
 * older. A small concrete subclass fills the inherited item list, item index and visible count by
 * hand, one row per activity, so no project or text measuring is needed. The test asks for a row
 * before the first run, after it, and after a second run with another activity.
 */
#include "organization/organization.h"

#include "activity.h"
#include "organization/organizedactivity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using schedule::Activity;
using schedule::BaseUnit;

// Organizes the activities it is given as one row each, without a project.
class ListOrganization : public schedule::Organization {
 public:
  void organizeList(const std::vector<Activity*>& activities) {
    clearItems();
    for (Activity* activity : activities) {
      auto row = std::make_unique<schedule::OrganizedBarActivity>();
      row->addStorepoint(activity, true, storepoint);
      // The index has to take the raw pointer before the move, since the unique_ptr is null
      // afterwards. The row itself stays at the same address once items owns it.
      itemIndex.set(activity, row.get());
      items.push_back(std::move(row));
    }
    visibleActivityCount = static_cast<std::uint32_t>(activities.size());
  }

  void organize(schedule::ProjectManager&, const schedule::MeasureText&) override {}
  std::vector<Activity*> getActivities() const override { return {}; }
  double findPageBreak(double, double, schedule::ProjectManager&) const override { return 0.0; }
  double getTotalHeight(schedule::ProjectManager&) const override { return 0.0; }
  std::uint32_t getRowCount() const override { return static_cast<std::uint32_t>(items.size()); }
  int getRowOfActivity(const Activity*) const override { return -1; }
  double getRowHeight(int, schedule::ProjectManager&) const override { return 0.0; }

  schedule::Uuid storepoint = schedule::newUuid();
};

TEST(Organization, FindItemAnswersOnlyActivitiesOfTheLastOrganize) {
  Activity first("A1000", BaseUnit::Days);
  Activity second("A1010", BaseUnit::Days);
  ListOrganization organization;
  EXPECT_EQ(organization.findItem(&first), nullptr);

  organization.organizeList({&first});
  const auto* row = dynamic_cast<const schedule::OrganizedActivity*>(organization.findItem(&first));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->getActivity(), &first);

  // Both counts come back as 1, not 2, and the first activity is no longer found, because
  // organizeList starts with clearItems.
  organization.organizeList({&second});
  EXPECT_EQ(organization.findItem(&first), nullptr);
  EXPECT_NE(organization.findItem(&second), nullptr);
  EXPECT_EQ(organization.getRowCount(), 1u);
  EXPECT_EQ(organization.getVisibleActivityCount(), 1u);
}

}  // namespace
