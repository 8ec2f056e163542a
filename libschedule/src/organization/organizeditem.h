#pragma once
// The items an organization lays out for a view: activity rows and boxes,
// relationship lines and code-value headings. Code that walks a mixed list
// tests kind() and then downcasts to the class the kind names.
//
//   for (const OrganizedItem* item : rows)
//     if (item->kind() == OrganizedItem::BarActivity) draw(static_cast<const OrganizedBarActivity&>(*item));

#include <cstdint>
#include <memory>

namespace schedule {

class OrganizedItem {
 public:
  // Stored as a plain number: the values are fixed, one per item class.
  enum Kind : std::int32_t {
    BarActivity = 0,           // OrganizedBarActivity
    BarRelationship = 1,       // OrganizedBarRelationship
    NetworkActivity = 2,       // OrganizedNetworkActivity
    LooseNetworkActivity = 3,  // OrganizedLooseNetworkActivity
    ActivityCodeValue = 4,     // OrganizedActivityCodeValue
  };

  virtual ~OrganizedItem() = default;
  // A copy of the same dynamic type.
  virtual std::unique_ptr<OrganizedItem> clone() const = 0;

  Kind kind() const { return kind_; }

 protected:
  explicit OrganizedItem(Kind kind) : kind_(kind) {}
  OrganizedItem(const OrganizedItem&) = default;
  OrganizedItem& operator=(const OrganizedItem&) = default;

 private:
  Kind kind_;
};

}  // namespace schedule
