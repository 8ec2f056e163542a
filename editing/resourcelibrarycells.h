#pragma once
// What the resource library's list shows of a resource, and the order of its
// rows, for any list that shows resources this way.
//
//   for (std::size_t row : resourceRowOrder(resources, ResourceColumn::Rate)) show(resourceCells(*resources[row]));
//
// Rows sort by name in the natural order (naturalorder.h), then, for another
// column, stably by that column's value: equal values keep the name order.
// Numbers sort as numbers, never as their texts.

#include "resources.h"

#include <cstddef>
#include <string>
#include <vector>

namespace editing {

enum class ResourceColumn : int {
  Name = 0,
  Type = 1,
  Maximum = 2,
  BillingMethod = 3,
  Rate = 4,
  CostPerUse = 5,
};

struct ResourceCells {
  std::string name;
  // "Labor", "Non-Labor", "Material".
  std::string type;
  // Empty for a maximum of about 0, else the maximum in "%g" and the units
  // label: "2.5 crew", "1.5e+06 kg".
  std::string maximum;
  // "Daily" for a rate per day, else "Hourly".
  std::string billingMethod;
  // Per hour: the rate and a day's worth, "$12.50 ($100.00 per 8 hour day)";
  // per day: the rate; per any other unit: empty.
  std::string rate;
  // Empty for a material, which is paid per unit only.
  std::string costPerUse;
};

ResourceCells resourceCells(const schedule::Resource& resource);

// The indices into `resources` in the order the rows show them, sorted by
// `column`. Each name is cut into its natural key once.
std::vector<std::size_t> resourceRowOrder(const std::vector<const schedule::Resource*>& resources,
                                          ResourceColumn column);

}  // namespace editing
