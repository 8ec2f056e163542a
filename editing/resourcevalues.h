#pragma once
// The values a planner gives a resource: name, type, units label, maximum,
// monetary base, units per base (as stored, not cut to a whole number), rate
// and cost per use. The uuid is not among them: it is the resource's
// identity, under which the library files its assignments, so an edit never
// touches it. Resources are compared by these values, never with
// Resource::operator== (which compares the uuid as well).
//
//   if (!sameValues(*shown, *edited)) copies.record(shown, edited);
//   ResourceValues before = ResourceValues::of(*resource);

#include "currency.h"
#include "resources.h"
#include "timebase.h"

#include <string>

namespace editing {

struct ResourceValues {
  std::string name;
  schedule::Resource::Type type = schedule::Resource::Labor;
  std::string unitsLabel;
  double maximum = 0;
  schedule::BaseUnit monetaryBase = schedule::BaseUnit::Hours;
  double unitsPerBase = 0;
  schedule::currency_t rate;
  schedule::currency_t costPerUse;

  static ResourceValues of(const schedule::Resource& resource);
  bool operator==(const ResourceValues&) const = default;
};

bool sameValues(const schedule::Resource& a, const schedule::Resource& b);

// Every value but the name, which only the library may change (it files
// resources by name).
void setValuesButName(schedule::Resource& resource, const ResourceValues& values);

}  // namespace editing
