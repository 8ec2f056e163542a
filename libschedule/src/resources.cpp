/*
 * Derives units, costs and accrual dates from an assignment, its resource and its activity's
 * durations and progress, and converts the enumerations to and from the words of the files. No
 * figure is stored: each is computed on call, so a change to the activity or the resource shows at
 * the next one. Units come first, costs multiply them by the price of one assignment unit, and
 * remaining figures are at completion less actual. The cost methods follow the resource pointer
 * without a test, so an assignment without a resource can serve as a key but cannot be costed.
 */
#include "resources.h"

#include "activity.h"
#include "asciicase.h"

#include <glog/logging.h>
#include <boost/container_hash/hash.hpp>

#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace schedule {

namespace {

// Being noreturn, it lets the conversion functions end on this call after their switch without a
// return value.
[[noreturn]] void failConversion(const char* sentence) {
  LOG(ERROR) << sentence;
  throw std::runtime_error(sentence);
}

// The enumeration words of the files are ASCII; the process locale must not
// decide how they fold.
std::optional<std::string> readLowerCaseWord(std::istream& in) {
  // A failed read leaves the stream's fail state set, and the operators hand that stream back with
  // their target unchanged; only a word that was read but not recognised throws.
  std::string word;
  if (!(in >> word)) return std::nullopt;
  return base::toAsciiLower(word);
}

// The duration the units are spread over: the original one when the project
// statuses resources against the original duration, otherwise the duration at
// completion.
std::int32_t statusingDuration(const Activity& activity, std::int32_t method) {
  // Any method but 1 takes the duration at completion, 2 included.
  return method == 1 ? activity.getOriginalDuration().count : activity.getDurationAtCompletion().count;
}

}  // namespace

// ---- Resource ----

Resource::Resource(const std::string& resourceName, Type resourceType, const std::string& resourceUnitsLabel,
                   BaseUnit resourceMonetaryBase, double resourceMaximum, double resourceUnitsPerBase,
                   const currency_t& resourceMonetaryRate, const currency_t& resourceMonetaryCostPerUse)
    : Resource(resourceName, resourceType, resourceUnitsLabel, resourceMonetaryBase, resourceMaximum,
               resourceUnitsPerBase, resourceMonetaryRate, resourceMonetaryCostPerUse, newUuid()) {}

Resource::Resource(const std::string& resourceName, Type resourceType, const std::string& resourceUnitsLabel,
                   BaseUnit resourceMonetaryBase, double resourceMaximum, double resourceUnitsPerBase,
                   const currency_t& resourceMonetaryRate, const currency_t& resourceMonetaryCostPerUse,
                   const Uuid& resourceUuid)
    : name(resourceName),
      uuid(resourceUuid),
      type(resourceType),
      unitsLabel(resourceUnitsLabel),
      maximum(resourceMaximum),
      monetaryBase(resourceMonetaryBase),
      unitsPerBase(resourceUnitsPerBase),
      monetaryRate(resourceMonetaryRate),
      monetaryCostPerUse(resourceMonetaryCostPerUse) {}

// The base is built empty so that the copy does not share the other's owner. The body then
// assigns; no shared pointer holds the new object yet, so its setName emits nothing.
Resource::Resource(const Resource& other)
    : std::enable_shared_from_this<Resource>(),
      uuid(other.uuid),
      type(other.type),
      maximum(other.maximum),
      monetaryBase(other.monetaryBase),
      unitsPerBase(0.0) {
  *this = other;
}

Resource::Resource(const Resource& other, const Uuid& resourceUuid) : Resource(other) { uuid = resourceUuid; }

// The name goes first, so slots of nameChanged run while the uuid and the other values are still
// the old ones. They run even when the two names are equal.
Resource& Resource::operator=(const Resource& other) {
  if (this == &other) return *this;
  setName(other.name);
  uuid = other.uuid;
  type = other.type;
  unitsLabel = other.unitsLabel;
  maximum = other.maximum;
  monetaryBase = other.monetaryBase;
  // A value of 7.5 arrives as 7. The costs stay the same, since they use the whole part anyway,
  // but the copy no longer compares equal to its source.
  unitsPerBase = other.getWholeUnitsPerBase();
  monetaryRate = other.monetaryRate;
  monetaryCostPerUse = other.monetaryCostPerUse;
  return *this;
}

bool Resource::operator==(const Resource& other) const {
  return name == other.name && uuid == other.uuid && type == other.type && unitsLabel == other.unitsLabel &&
         maximum == other.maximum && monetaryBase == other.monetaryBase && unitsPerBase == other.unitsPerBase &&
         monetaryRate == other.monetaryRate && monetaryCostPerUse == other.monetaryCostPerUse;
}

// The old name is saved before it is overwritten because listeners may hold the resource under it.
// The locked pointer also keeps the resource alive while the slots run.
void Resource::setName(const std::string& newName) {
  const std::string oldName = name;
  name = newName;
  // A resource under construction or held by value has nobody to tell.
  if (const std::shared_ptr<Resource> self = weak_from_this().lock()) nameChanged(oldName, self);
}

std::uint32_t Resource::getWholeUnitsPerBase() const {
  // Converting a double outside the target's range is undefined, so the ends are clamped first.
  if (!(unitsPerBase >= 0.0)) return 0;
  // 4294967296 is 2^32, the first value that no longer fits; 4294967295.9 still passes and is cut
  // to 4294967295.
  if (unitsPerBase >= 4294967296.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(unitsPerBase);
}

// There is no default label: a value outside the enumerators, as a cast from an integer can give,
// drops out of the switch to the throw.
std::ostream& operator<<(std::ostream& out, Resource::Type type) {
  switch (type) {
    case Resource::Labor:
      return out << "Labor";
    case Resource::NonLabor:
      return out << "Non-Labor";
    case Resource::Material:
      return out << "Material";
  }
  failConversion("cannot convert unknown Resource type to string");
}

// The word is compared folded, so "NON-LABOR" is read, but the hyphen counts: "nonlabor" throws.
std::istream& operator>>(std::istream& in, Resource::Type& type) {
  const std::optional<std::string> word = readLowerCaseWord(in);
  if (!word) return in;
  if (*word == "labor") {
    type = Resource::Labor;
  } else if (*word == "non-labor") {
    type = Resource::NonLabor;
  } else if (*word == "material") {
    type = Resource::Material;
  } else {
    failConversion("cannot convert unknown string to Resource type");
  }
  return in;
}

// ---- ResourceAssignment ----

ResourceAssignment::ResourceAssignment(Activity* assignedActivity, const std::shared_ptr<Resource>& assignedResource,
                                       FixedType assignedFixedType, double assignedAllocation,
                                       AccrueAt assignedAccrueAt)
    : activity(assignedActivity),
      resource(assignedResource),
      fixedType(assignedFixedType),
      allocation(assignedAllocation),
      accrueAt(assignedAccrueAt) {}

// Returns a reference, so the nil uuid for a missing resource has to be a static; a temporary
// would dangle.
const Uuid& ResourceAssignment::getResourceUuid() const {
  // The library's indexes read this key from every value, a refused one included.
  static const Uuid nil = nilUuid();
  return resource ? resource->getUuid() : nil;
}

// With a Base allocation of 2 and a duration of 10 this gives 20; a Total allocation of 20 is
// returned as it is, whatever the duration.
double ResourceAssignment::getTotalUnits(std::int32_t m) const {
  if (fixedType == Total) return allocation;
  return allocation * statusingDuration(*activity, m);
}

// The inverse of getTotalUnits: a Total of 20 over 10 gives 2. A duration of 0 counts as 1, so an
// activity without duration gets the whole 20 and the division stays defined.
double ResourceAssignment::getUnitsPerBaseUnit(std::int32_t m) const {
  if (fixedType == Base) return allocation;
  const std::int32_t duration = statusingDuration(*activity, m);
  return allocation / (duration == 0 ? 1 : duration);
}

// Under method 2 progress comes from the physical percentage: 20 units at a fraction of 0.25 give
// 5. Otherwise it comes from time: 2 units per base unit over an actual duration of 3 give 6.
double ResourceAssignment::getActualUnits(std::int32_t m) const {
  if (m == 2) return getTotalUnits(m) * activity->getPhysicalPercentComplete().fraction;
  return getUnitsPerBaseUnit(m) * activity->getActualDuration().count;
}

// Not held at zero: under method 1, a Base allocation of 2 with an original duration of 10 and an
// actual one of 12 gives 20 - 24 = -4.
double ResourceAssignment::getRemainingUnits(std::int32_t m) const {
  return getAtCompletionUnits(m) - getActualUnits(m);
}

namespace {

// The rate per unit of the assignment: the charged units per assignment unit
// are whole numbers.
currency_t ratePerAssignmentUnit(const Resource& resource) {
  // A rate of 50 with 8.5 units per base gives 50 * 8 = 400.
  return resource.getMonetaryRate() * static_cast<double>(resource.getWholeUnitsPerBase());
}

}  // namespace

// The cost per use is added once, whatever the units: at 400 per assignment unit, 20 units and 100
// per use, the cost is 8100.
currency_t ResourceAssignment::getAtCompletionCost(std::int32_t m) const {
  return ratePerAssignmentUnit(*resource) * getAtCompletionUnits(m) + resource->getMonetaryCostPerUse();
}

// The cost per use falls due in full at the actual start, even before any units are used.
currency_t ResourceAssignment::getActualCost(std::int32_t m) const {
  const currency_t perUse = activity->isStarted() ? resource->getMonetaryCostPerUse() : currency_t(0);
  return ratePerAssignmentUnit(*resource) * getActualUnits(m) + perUse;
}

// Once the activity has started, the cost per use is in both terms and cancels out.
currency_t ResourceAssignment::getRemainingCost(std::int32_t m) const {
  return getAtCompletionCost(m) - getActualCost(m);
}

// The cost of one base unit of the activity's duration, which is a day only if the activity is
// measured in days. The cost per use is left out.
currency_t ResourceAssignment::getDailyCost(std::int32_t m) const {
  return ratePerAssignmentUnit(*resource) * getUnitsPerBaseUnit(m);
}

// Start and End accrue at a single moment, so this and getAccrueFinish return the same instant for
// them; only Prorated spans the activity from its current start to its current last.
Instant ResourceAssignment::getAccrueStart() const {
  switch (accrueAt) {
    case Start:
    case Prorated:
      return activity->getCurrentStart();
    case End:
      return activity->getCurrentLast();
  }
  failConversion("cannot convert unknown ResourceAssignment::AccrueAt to accure start");
}

Instant ResourceAssignment::getAccrueFinish() const {
  switch (accrueAt) {
    case Start:
      return activity->getCurrentStart();
    case End:
    case Prorated:
      return activity->getCurrentLast();
  }
  failConversion("cannot convert unknown ResourceAssignment::AccrueAt to accure finish");
}

// Resources compare by pointer, so assignments to a resource and to its copy differ, although both
// carry the same uuid and hence the same library key.
bool operator==(const ResourceAssignment& a, const ResourceAssignment& b) {
  return a.activity == b.activity && a.resource == b.resource && a.fixedType == b.fixedType &&
         a.allocation == b.allocation && a.accrueAt == b.accrueAt;
}

// Equal assignments share their resource object and so its uuid, which keeps the hash in step with
// operator==. Two that differ only in accrual merely collide.
std::size_t ResourceAssignmentHash::operator()(const ResourceAssignment& assignment) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, assignment.getActivity());
  boost::hash_combine(seed, assignment.getResourceUuid());
  boost::hash_combine(seed, assignment.getAllocation());
  boost::hash_combine(seed, static_cast<std::int32_t>(assignment.getFixedType()));
  return seed;
}

std::ostream& operator<<(std::ostream& out, ResourceAssignment::FixedType type) {
  switch (type) {
    case ResourceAssignment::Total:
      return out << "Total";
    case ResourceAssignment::Base:
      return out << "Base";
  }
  failConversion("cannot convert unknown ResourceAssignment::FixedType to string");
}

// The target is written only after a match, so a throw leaves it as it was.
std::istream& operator>>(std::istream& in, ResourceAssignment::FixedType& type) {
  const std::optional<std::string> word = readLowerCaseWord(in);
  if (!word) return in;
  if (*word == "total") {
    type = ResourceAssignment::Total;
  } else if (*word == "base") {
    type = ResourceAssignment::Base;
  } else {
    failConversion("cannot convert unknown string to ResourceAssignment::FixedType");
  }
  return in;
}

std::ostream& operator<<(std::ostream& out, ResourceAssignment::AccrueAt accrual) {
  switch (accrual) {
    case ResourceAssignment::Start:
      return out << "Start";
    case ResourceAssignment::End:
      return out << "End";
    case ResourceAssignment::Prorated:
      return out << "Prorated";
  }
  failConversion("cannot convert unknown ResourceAssignment::AccrueAt type to string");
}

std::istream& operator>>(std::istream& in, ResourceAssignment::AccrueAt& accrual) {
  const std::optional<std::string> word = readLowerCaseWord(in);
  if (!word) return in;
  if (*word == "start") {
    accrual = ResourceAssignment::Start;
  } else if (*word == "end") {
    accrual = ResourceAssignment::End;
  } else if (*word == "prorated") {
    accrual = ResourceAssignment::Prorated;
  } else {
    failConversion("cannot convert unknown string to ResourceAssignment::AccrueAt type");
  }
  return in;
}

}  // namespace schedule
