#pragma once
// What the views read from an organization: the items built from the active
// layout and the active storepoint by the last organize, row by row. The bar
// chart and the network diagram each have their own organization; the project
// view reorganizes the one it shows when an update asks for it.
//
//   organization.organize(project, measureText);
//   for (Activity* activity : organization.getActivities()) ...
//   const OrganizedItem* row = organization.findItem(activity);   // null: not organized
//
// Items and every pointer to them are valid until the next organize.

#include "organization/activityitemindex.h"
#include "organization/organizeditem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace schedule {

class Activity;
class ProjectManager;
struct font_t;

// A width and a height in one number type.
template <typename T>
struct size_g {
  T width{};
  T height{};

  friend bool operator==(const size_g&, const size_g&) = default;
};

// Measures a text in a font with the drawing back end.
using MeasureText = std::function<size_g<double>(const std::string& text, const font_t& font)>;

class Organization {
 public:
  Organization();
  Organization(const Organization&) = delete;
  Organization& operator=(const Organization&) = delete;
  virtual ~Organization();

  // Rebuilds every item from the project's active layout and storepoint.
  virtual void organize(ProjectManager& project, const MeasureText& measureText) = 0;
  // The organized activities in row order, without items that have none.
  virtual std::vector<Activity*> getActivities() const = 0;
  // Where a printed page that starts at top and is height high should end.
  virtual double findPageBreak(double top, double height, ProjectManager& project) const = 0;
  virtual double getTotalHeight(ProjectManager& project) const = 0;
  virtual std::uint32_t getRowCount() const = 0;
  // -1 when the activity is not organized.
  virtual int getRowOfActivity(const Activity* activity) const = 0;
  virtual double getRowHeight(int row, ProjectManager& project) const = 0;

  // The item of an activity of the active storepoint; null when absent.
  OrganizedItem* findItem(const Activity* activity) const;
  // The activities the view shows, as of the end of the last organize.
  std::uint32_t getVisibleActivityCount() const { return visibleActivityCount; }
  // Differs after every organize, and between any two organizations: what a
  // reader keeps derived from the items is stale once this changes.
  std::uint64_t getOrganizeStamp() const { return organizeStamp_; }

 protected:
  // Deletes every item and empties the index: the start of every organize.
  void clearItems();

  std::uint32_t visibleActivityCount = 0;
  std::vector<std::unique_ptr<OrganizedItem>> items;
  // Not owning: the items live in `items` or below a heading there.
  ActivityItemIndex itemIndex;

 private:
  std::uint64_t organizeStamp_;
};

}  // namespace schedule
