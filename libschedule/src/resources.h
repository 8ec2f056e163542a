#pragma once
// A schedule's resources (people, equipment, materials) and their assignment to
// activities, with the units and costs derived from an assignment and the
// activity's durations and progress. The schedule keeps both in its
// ResourceLibrary (resourcelibrary.h).
//
//   auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0,
//                                          currency_t(45'000), currency_t(0));
//   ResourceAssignment pouring(pour, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated);
//   pouring.getAtCompletionCost(0);
//
// The statusing method m of the unit and cost operations is the project's
// resource statusing: 0 at-completion percent complete, 1 original-duration
// percent complete, 2 physical percent complete.

#include "currency.h"
#include "timebase.h"
#include "uuid.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace schedule {

class Activity;

class Resource : public std::enable_shared_from_this<Resource> {
 public:
  enum Type : std::int32_t {
    Labor = 0,
    NonLabor = 1,
    Material = 2,
  };
  using NameChangedSignal = boost::signals2::signal<void(const std::string&, const std::shared_ptr<Resource>&)>;

  Resource(const std::string& resourceName, Type resourceType, const std::string& resourceUnitsLabel,
           BaseUnit resourceMonetaryBase, double resourceMaximum, double resourceUnitsPerBase,
           const currency_t& resourceMonetaryRate, const currency_t& resourceMonetaryCostPerUse);
  // The same with a given uuid, for readers restoring a stored resource: the
  // library indexes resources by uuid, so it is fixed before the resource joins one.
  Resource(const std::string& resourceName, Type resourceType, const std::string& resourceUnitsLabel,
           BaseUnit resourceMonetaryBase, double resourceMaximum, double resourceUnitsPerBase,
           const currency_t& resourceMonetaryRate, const currency_t& resourceMonetaryCostPerUse,
           const Uuid& resourceUuid);
  // Its own, unconnected name-changed signal; the values of `other`.
  Resource(const Resource& other);
  // The same under another uuid: a resource of its own, where a plain copy
  // stands for `other` wherever resources are told apart by uuid (the
  // assignments, the project file).
  Resource(const Resource& other, const Uuid& resourceUuid);
  // Copies the values (the units per base cut to their whole part) and renames
  // through setName; connections are not copied.
  Resource& operator=(const Resource& other);
  bool operator==(const Resource& other) const;

  std::string getName() const { return name; }
  // Emits nameChanged(old name, this) when the resource is held by a shared pointer.
  void setName(const std::string& newName);
  const Uuid& getUuid() const { return uuid; }
  Type getType() const { return type; }
  void setType(Type newType) { type = newType; }
  std::string getUnitsLabel() const { return unitsLabel; }
  void setUnitsLabel(const std::string& label) { unitsLabel = label; }
  double getMaximum() const { return maximum; }
  void setMaximum(double units) { maximum = units; }
  BaseUnit getMonetaryBase() const { return monetaryBase; }
  void setMonetaryBase(BaseUnit unit) { monetaryBase = unit; }
  // Stored as given; every use takes the whole part.
  double getUnitsPerBase() const { return unitsPerBase; }
  // The whole part; a negative or NaN value gives 0, a value beyond 32 bits the
  // largest count.
  std::uint32_t getWholeUnitsPerBase() const;
  void setUnitsPerBase(double units) { unitsPerBase = units; }
  const currency_t& getMonetaryRate() const { return monetaryRate; }
  void setMonetaryRate(const currency_t& rate) { monetaryRate = rate; }
  const currency_t& getMonetaryCostPerUse() const { return monetaryCostPerUse; }
  void setMonetaryCostPerUse(const currency_t& cost) { monetaryCostPerUse = cost; }

  boost::signals2::connection connectNameChanged(const NameChangedSignal::slot_type& slot) {
    return nameChanged.connect(slot);
  }

 private:
  std::string name;
  Uuid uuid;
  Type type;
  std::string unitsLabel;
  double maximum;
  BaseUnit monetaryBase;
  double unitsPerBase;
  currency_t monetaryRate;
  currency_t monetaryCostPerUse;
  NameChangedSignal nameChanged;
};

// "Labor", "Non-Labor", "Material"; an unknown value logs and throws
// std::runtime_error. Input reads one word in any case.
std::ostream& operator<<(std::ostream& out, Resource::Type type);
std::istream& operator>>(std::istream& in, Resource::Type& type);

class ResourceAssignment {
 public:
  enum FixedType : std::int32_t {
    Total = 0,  // the allocation is the total units
    Base = 1,   // the allocation is units per base unit of the activity's duration
  };
  enum AccrueAt : std::int32_t {
    Start = 0,
    End = 1,
    Prorated = 2,
  };

  ResourceAssignment(Activity* assignedActivity, const std::shared_ptr<Resource>& assignedResource,
                     FixedType assignedFixedType, double assignedAllocation, AccrueAt assignedAccrueAt);

  Activity* getActivity() const { return activity; }
  const std::shared_ptr<Resource>& getResource() const { return resource; }
  const Uuid& getResourceUuid() const;
  FixedType getFixedType() const { return fixedType; }
  double getAllocation() const { return allocation; }
  AccrueAt getAccrueAt() const { return accrueAt; }

  double getTotalUnits(std::int32_t m) const;
  double getAtCompletionUnits(std::int32_t m) const { return getTotalUnits(m); }
  double getUnitsPerBaseUnit(std::int32_t m) const;
  double getActualUnits(std::int32_t m) const;
  double getRemainingUnits(std::int32_t m) const;
  currency_t getAtCompletionCost(std::int32_t m) const;
  currency_t getActualCost(std::int32_t m) const;
  currency_t getRemainingCost(std::int32_t m) const;
  currency_t getDailyCost(std::int32_t m) const;
  // Log and throw std::runtime_error for an unknown accrual.
  Instant getAccrueStart() const;
  Instant getAccrueFinish() const;

  // Same activity and resource objects, fixed type, allocation and accrual.
  friend bool operator==(const ResourceAssignment& a, const ResourceAssignment& b);

 private:
  Activity* activity;
  std::shared_ptr<Resource> resource;
  FixedType fixedType;
  double allocation;
  AccrueAt accrueAt;
};

// Combines the activity's address, the resource's uuid, the allocation and the
// fixed type; the accrual does not enter it.
struct ResourceAssignmentHash {
  std::size_t operator()(const ResourceAssignment& assignment) const noexcept;
};

// "Total", "Base" and "Start", "End", "Prorated"; unknown values log and throw
// std::runtime_error. Input reads one word in any case.
std::ostream& operator<<(std::ostream& out, ResourceAssignment::FixedType type);
std::istream& operator>>(std::istream& in, ResourceAssignment::FixedType& type);
std::ostream& operator<<(std::ostream& out, ResourceAssignment::AccrueAt accrual);
std::istream& operator>>(std::istream& in, ResourceAssignment::AccrueAt& accrual);

}  // namespace schedule
