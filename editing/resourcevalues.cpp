/*
 * Copies a resource's values out and back in, and compares two resources through the same copies.
 * A member added to ResourceValues joins the comparison by itself, but of and setValuesButName
 * must each be extended by hand.
 */
#include "resourcevalues.h"

namespace editing {

using schedule::Resource;

// Filled by position, in the order ResourceValues declares its members.
ResourceValues ResourceValues::of(const Resource& resource) {
  return {resource.getName(),         resource.getType(),
          resource.getUnitsLabel(),   resource.getMaximum(),
          resource.getMonetaryBase(), resource.getUnitsPerBase(),
          resource.getMonetaryRate(), resource.getMonetaryCostPerUse()};
}

bool sameValues(const Resource& a, const Resource& b) { return ResourceValues::of(a) == ResourceValues::of(b); }

void setValuesButName(Resource& resource, const ResourceValues& values) {
  resource.setType(values.type);
  resource.setUnitsLabel(values.unitsLabel);
  resource.setMaximum(values.maximum);
  resource.setMonetaryBase(values.monetaryBase);
  resource.setUnitsPerBase(values.unitsPerBase);
  resource.setMonetaryRate(values.rate);
  resource.setMonetaryCostPerUse(values.costPerUse);
}

}  // namespace editing
