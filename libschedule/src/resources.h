#pragma once
// A schedule's resources (people, equipment, materials) and their assignment to
// activities, with the units and costs derived from an assignment and the
// activity's durations and progress.
//
//   auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0,
//                                          currency_t(45'000), currency_t(0));
//   library.addResource(crew);
//   library.addAssignment(ResourceAssignment(pour, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated));
//   library.findAssignment(pour, crew->getUuid())->getAtCompletionCost(0);
//
// The statusing method m of the unit and cost operations is the project's
// resource statusing: 0 at-completion percent complete, 1 original-duration
// percent complete, 2 physical percent complete.

#include "currency.h"
#include "timebase.h"
#include "uuid.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/range/iterator_range.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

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
  // Its own, unconnected name-changed signal; the values of `other`.
  Resource(const Resource& other);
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

// The resources of one schedule by name and their assignments, unique per
// (activity, resource uuid). Resources and assignments iterate in the order
// they were added.
class ResourceLibrary : public boost::signals2::trackable {
  struct ByOrder {};
  struct ByActivity {};
  struct ByResource {};
  struct ByPair {};
  using Assignments = boost::multi_index_container<
      ResourceAssignment,
      boost::multi_index::indexed_by<
          boost::multi_index::sequenced<boost::multi_index::tag<ByOrder>>,
          boost::multi_index::hashed_non_unique<
              boost::multi_index::tag<ByActivity>,
              boost::multi_index::const_mem_fun<ResourceAssignment, Activity*, &ResourceAssignment::getActivity>>,
          boost::multi_index::hashed_non_unique<
              boost::multi_index::tag<ByResource>,
              boost::multi_index::const_mem_fun<ResourceAssignment, const Uuid&, &ResourceAssignment::getResourceUuid>,
              UuidHash>,
          boost::multi_index::hashed_unique<
              boost::multi_index::tag<ByPair>,
              boost::multi_index::composite_key<
                  ResourceAssignment,
                  boost::multi_index::const_mem_fun<ResourceAssignment, Activity*, &ResourceAssignment::getActivity>,
                  boost::multi_index::const_mem_fun<ResourceAssignment, const Uuid&,
                                                    &ResourceAssignment::getResourceUuid>>,
              boost::multi_index::composite_key_hash<std::hash<Activity*>, UuidHash>>>>;

 public:
  using ResourceSignal = boost::signals2::signal<void(const std::shared_ptr<Resource>&)>;
  using AssignmentAddedSignal = boost::signals2::signal<void(const ResourceAssignment&)>;
  using AssignmentRemovedSignal = boost::signals2::signal<void(ResourceAssignment)>;
  using const_iterator = Assignments::index<ByOrder>::type::const_iterator;
  using ActivityRange = boost::iterator_range<Assignments::index<ByActivity>::type::const_iterator>;
  using ResourceRange = boost::iterator_range<Assignments::index<ByResource>::type::const_iterator>;
  using PairIterator = Assignments::index<ByPair>::type::const_iterator;

  ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  // Copies of the other's resources and its assignments re-pointed at them; the
  // activities still name the other schedule's until rebindActivities.
  ResourceLibrary& operator=(const ResourceLibrary& other);
  ~ResourceLibrary();

  bool addResource(const std::shared_ptr<Resource>& resource);
  // Renames a resource of this library; refuses a name another resource has.
  // Commands and dialogs rename through here rather than Resource::setName.
  bool renameResource(const std::shared_ptr<Resource>& resource, const std::string& newName);
  // Also erases its assignments, without assignmentRemoved.
  bool removeResource(const std::shared_ptr<Resource>& resource);
  // The first resource in library order with the uuid, or null. Constant time:
  // the per-resource columns ask for every cell they paint.
  std::shared_ptr<Resource> findResource(const Uuid& uuid) const;
  std::shared_ptr<Resource> findResourceByName(const std::string& name) const;
  // In the order they were added.
  std::vector<std::shared_ptr<Resource>> getResources() const;
  std::size_t getResourceCount() const;

  const_iterator begin() const { return assignments.get<ByOrder>().begin(); }
  const_iterator end() const { return assignments.get<ByOrder>().end(); }
  std::size_t getAssignmentCount() const { return assignments.size(); }
  ActivityRange getAssignments(const Activity* activity) const;
  ResourceRange getAssignmentsOfResource(const std::shared_ptr<Resource>& resource) const;
  // endOfPairs() when the pair is not assigned.
  PairIterator findAssignment(const Activity* activity, const Uuid& resource) const;
  PairIterator endOfPairs() const { return assignments.get<ByPair>().end(); }
  bool hasAssignment(const Activity* activity, const std::shared_ptr<Resource>& resource) const;
  bool addAssignment(const ResourceAssignment& assignment);
  bool removeAssignment(const ResourceAssignment& assignment);
  // Without a signal.
  bool eraseAssignment(const Activity* activity, const Uuid& resource);
  std::size_t removeAssignmentsOf(const Activity* activity);
  void mergeAssignments(const ResourceLibrary& other, const std::vector<const Activity*>& activities);
  void replaceActivities(const std::vector<Activity*>& activities);
  void rebindActivities(const ActivityManager& manager);

  boost::signals2::connection connectResourceAdded(const ResourceSignal::slot_type& slot);
  boost::signals2::connection connectResourceRemoved(const ResourceSignal::slot_type& slot);
  boost::signals2::connection connectAssignmentAdded(const AssignmentAddedSignal::slot_type& slot);
  boost::signals2::connection connectAssignmentRemoved(const AssignmentRemovedSignal::slot_type& slot);

 private:
  void onResourceRenamed(const std::string& oldName, const std::shared_ptr<Resource>& resource);
  void enterResource(const std::string& key, const std::shared_ptr<Resource>& resource);
  // The name-map key under which the library holds the resource.
  std::string keyOf(const Resource* resource) const;
  // Drops the resource from the order and stops following its renames; the
  // name entry is the caller's business.
  void forgetResource(const Resource* resource);
  // This library's resource named like `resource`, added as a copy when missing.
  std::shared_ptr<Resource> adoptResource(const std::shared_ptr<Resource>& resource);
  void clearWithoutSignals();
  // Rebuilds the uuid entry after the resource holding it left the library.
  void reindexUuid(const Uuid& uuid);

  // Name entries in insertion order, with a hashed look-up by name.
  std::vector<std::shared_ptr<Resource>> resourceOrder;
  std::unordered_map<std::string, std::shared_ptr<Resource>> resources;
  // The first resource in `resourceOrder` under the uuid it had when it entered.
  // Resource::operator= may give a held resource another uuid, so a hit is
  // checked and a miss falls back to walking the order.
  std::unordered_map<Uuid, std::shared_ptr<Resource>, UuidHash> resourcesByUuid;
  Assignments assignments;
  // Per resource, so that a resource that leaves the library can no longer
  // re-key it by renaming itself.
  std::unordered_map<const Resource*, boost::signals2::scoped_connection> renameConnections;
  ResourceSignal resourceAdded;
  ResourceSignal resourceRemoved;
  AssignmentAddedSignal assignmentAdded;
  AssignmentRemovedSignal assignmentRemoved;
};

}  // namespace schedule
