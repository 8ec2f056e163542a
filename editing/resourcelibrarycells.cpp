/*
 * Formats a resource as the texts of one list row and computes the order of the rows for a column.
 * The two are independent: sorting works on the resources' own values, so the formatted cells have
 * no influence on it. The order is a list of indices, sorted first by the natural key of the name
 * and then stably by the chosen column. The given vector stays as it is, and its pointers must not
 * be null, since each is dereferenced.
 */
#include "resourcelibrarycells.h"

#include "currency.h"
#include "naturalorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace editing {

using schedule::BaseUnit;
using schedule::Resource;

namespace {

// The same limit as in the resource form, so a maximum that is blank there is blank in the list
// too.
constexpr double kNoMaximum = 0.000001;

std::string typeText(Resource::Type type) {
  switch (type) {
    case Resource::Labor:
      return "Labor";
    case Resource::NonLabor:
      return "Non-Labor";
    case Resource::Material:
      return "Material";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new type is not handled above.
  return {};
}

std::string maximumText(const Resource& resource) {
  if (std::fabs(resource.getMaximum()) < kNoMaximum) return {};
  char number[64];
  std::snprintf(number, sizeof number, "%g", resource.getMaximum());
  return std::string(number) + " " + resource.getUnitsLabel();
}

std::string rateText(const Resource& resource) {
  switch (resource.getMonetaryBase()) {
    case BaseUnit::Hours: {
      const std::uint32_t hours = resource.getWholeUnitsPerBase();
      // Uses the whole units per base, the number the text names: a stored 7.5 counts as 7, so a
      // rate of $10.00 shows $70.00 per 7 hour day.
      const schedule::currency_t day = resource.getMonetaryRate() * static_cast<double>(hours);
      return schedule::formatCurrency(resource.getMonetaryRate()) + " (" + schedule::formatCurrency(day) + " per " +
             std::to_string(hours) + " hour day)";
    }
    case BaseUnit::Days:
      return schedule::formatCurrency(resource.getMonetaryRate());
    default:
      return {};
  }
}

}  // namespace

// Filled by position, in the order of ResourceCells' members.
ResourceCells resourceCells(const Resource& resource) {
  return {resource.getName(),
          typeText(resource.getType()),
          maximumText(resource),
          resource.getMonetaryBase() == BaseUnit::Days ? "Daily" : "Hourly",
          rateText(resource),
          resource.getType() == Resource::Material ? std::string()
                                                   : schedule::formatCurrency(resource.getMonetaryCostPerUse())};
}

std::vector<std::size_t> resourceRowOrder(const std::vector<const Resource*>& resources, ResourceColumn column) {
  std::vector<NaturalKey> names;
  names.reserve(resources.size());
  for (const Resource* resource : resources) names.emplace_back(resource->getName());
  std::vector<std::size_t> order(resources.size());
  // Each index serves both resources and names, so the sorts move only indices and the keys stay
  // where they were built.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return naturalLess(names[a], names[b]); });

  // Needs the name order to be in place already. With A at 20, B at 20 and C at 10, the name order
  // A, B, C becomes C, A, B: the equal rates keep A before B.
  const auto byValue = [&](auto value) {
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return value(*resources[a]) < value(*resources[b]); });
  };
  switch (column) {
    case ResourceColumn::Type:
      // Sorts by the enumerator's number, not by the word shown in the cell.
      byValue([](const Resource& r) { return static_cast<int>(r.getType()); });
      break;
    case ResourceColumn::Maximum: {
      // By the number, then by the units label; never by the number's text,
      // on which 0.5 would come before 0.25.
      std::vector<NaturalKey> labels;
      labels.reserve(resources.size());
      for (const Resource* resource : resources) labels.emplace_back(resource->getUnitsLabel());
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double x = resources[a]->getMaximum();
        const double y = resources[b]->getMaximum();
        // A maximum that is not a number goes last, as one value.
        if (std::isnan(x) || std::isnan(y)) {
          // True only when b alone is not a number, so numbers come first; two such values fall
          // through to the labels. A bare x < y would make NaN equivalent to every number and
          // break the ordering the sort relies on.
          if (std::isnan(x) != std::isnan(y)) return std::isnan(y);
        } else if (x != y) {
          return x < y;
        }
        return naturalLess(labels[a], labels[b]);
      });
      break;
    }
    case ResourceColumn::BillingMethod:
      byValue([](const Resource& r) { return static_cast<int>(r.getMonetaryBase()); });
      break;
    case ResourceColumn::Rate:
      byValue([](const Resource& r) { return r.getMonetaryRate(); });
      break;
    case ResourceColumn::CostPerUse:
      byValue([](const Resource& r) { return r.getMonetaryCostPerUse(); });
      break;
    // The sort by name above has already done the work.
    case ResourceColumn::Name:
      break;
  }
  return order;
}

}  // namespace editing
