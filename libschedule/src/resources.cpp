#include "resources.h"

#include "activity.h"
#include "activitymanager.h"

#include <glog/logging.h>
#include <boost/bind/bind.hpp>
#include <boost/container_hash/hash.hpp>
#include <boost/tuple/tuple.hpp>

#include <algorithm>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace schedule {

namespace {

[[noreturn]] void failConversion(const char* sentence) {
  LOG(ERROR) << sentence;
  throw std::runtime_error(sentence);
}

// The enumeration words of the files are ASCII; the process locale must not
// decide how they fold.
std::optional<std::string> readLowerCaseWord(std::istream& in) {
  std::string word;
  if (!(in >> word)) return std::nullopt;
  std::transform(word.begin(), word.end(), word.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return word;
}

// The duration the units are spread over: the original one when the project
// statuses resources against the original duration, otherwise the duration at
// completion.
std::int32_t statusingDuration(const Activity& activity, std::int32_t method) {
  return method == 1 ? activity.getOriginalDuration().count : activity.getDurationAtCompletion().count;
}

}  // namespace

// ---- Resource ----

Resource::Resource(const std::string& resourceName, Type resourceType, const std::string& resourceUnitsLabel,
                   BaseUnit resourceMonetaryBase, double resourceMaximum, double resourceUnitsPerBase,
                   const currency_t& resourceMonetaryRate, const currency_t& resourceMonetaryCostPerUse)
    : name(resourceName),
      uuid(newUuid()),
      type(resourceType),
      unitsLabel(resourceUnitsLabel),
      maximum(resourceMaximum),
      monetaryBase(resourceMonetaryBase),
      unitsPerBase(resourceUnitsPerBase),
      monetaryRate(resourceMonetaryRate),
      monetaryCostPerUse(resourceMonetaryCostPerUse) {}

Resource::Resource(const Resource& other)
    : std::enable_shared_from_this<Resource>(),
      uuid(other.uuid),
      type(other.type),
      maximum(other.maximum),
      monetaryBase(other.monetaryBase),
      unitsPerBase(0.0) {
  *this = other;
}

Resource& Resource::operator=(const Resource& other) {
  if (this == &other) return *this;
  setName(other.name);
  uuid = other.uuid;
  type = other.type;
  unitsLabel = other.unitsLabel;
  maximum = other.maximum;
  monetaryBase = other.monetaryBase;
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

void Resource::setName(const std::string& newName) {
  const std::string oldName = name;
  name = newName;
  // A resource under construction or held by value has nobody to tell.
  if (const std::shared_ptr<Resource> self = weak_from_this().lock()) nameChanged(oldName, self);
}

std::uint32_t Resource::getWholeUnitsPerBase() const {
  // Converting a double outside the target's range is undefined, so the ends are clamped first.
  if (!(unitsPerBase >= 0.0)) return 0;
  if (unitsPerBase >= 4294967296.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(unitsPerBase);
}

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

const Uuid& ResourceAssignment::getResourceUuid() const {
  // The library's indexes read this key from every value, a refused one included.
  static const Uuid nil = nilUuid();
  return resource ? resource->getUuid() : nil;
}

double ResourceAssignment::getTotalUnits(std::int32_t m) const {
  if (fixedType == Total) return allocation;
  return allocation * statusingDuration(*activity, m);
}

double ResourceAssignment::getUnitsPerBaseUnit(std::int32_t m) const {
  if (fixedType == Base) return allocation;
  const std::int32_t duration = statusingDuration(*activity, m);
  return allocation / (duration == 0 ? 1 : duration);
}

double ResourceAssignment::getActualUnits(std::int32_t m) const {
  if (m == 2) return getTotalUnits(m) * activity->getPhysicalPercentComplete().fraction;
  return getUnitsPerBaseUnit(m) * activity->getActualDuration().count;
}

double ResourceAssignment::getRemainingUnits(std::int32_t m) const {
  return getAtCompletionUnits(m) - getActualUnits(m);
}

namespace {

// The rate per unit of the assignment: the charged units per assignment unit
// are whole numbers.
currency_t ratePerAssignmentUnit(const Resource& resource) {
  return resource.getMonetaryRate() * static_cast<double>(resource.getWholeUnitsPerBase());
}

}  // namespace

currency_t ResourceAssignment::getAtCompletionCost(std::int32_t m) const {
  return ratePerAssignmentUnit(*resource) * getAtCompletionUnits(m) + resource->getMonetaryCostPerUse();
}

currency_t ResourceAssignment::getActualCost(std::int32_t m) const {
  const currency_t perUse = activity->isStarted() ? resource->getMonetaryCostPerUse() : currency_t(0);
  return ratePerAssignmentUnit(*resource) * getActualUnits(m) + perUse;
}

currency_t ResourceAssignment::getRemainingCost(std::int32_t m) const {
  return getAtCompletionCost(m) - getActualCost(m);
}

currency_t ResourceAssignment::getDailyCost(std::int32_t m) const {
  return ratePerAssignmentUnit(*resource) * getUnitsPerBaseUnit(m);
}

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

bool operator==(const ResourceAssignment& a, const ResourceAssignment& b) {
  return a.activity == b.activity && a.resource == b.resource && a.fixedType == b.fixedType &&
         a.allocation == b.allocation && a.accrueAt == b.accrueAt;
}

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

// ---- ResourceLibrary ----

ResourceLibrary::ResourceLibrary() = default;

ResourceLibrary::~ResourceLibrary() = default;

ResourceLibrary& ResourceLibrary::operator=(const ResourceLibrary& other) {
  if (this == &other) return *this;
  // Each copy goes in under the key its original holds, so that a resource kept
  // under its old name after a refused rename stays a resource of its own.
  for (const std::shared_ptr<Resource>& resource : other.resourceOrder) {
    enterResource(other.keyOf(resource.get()), std::make_shared<Resource>(*resource));
  }
  for (const ResourceAssignment& assignment : other) {
    std::shared_ptr<Resource> own =
        assignment.getResource() ? findResource(assignment.getResource()->getUuid()) : nullptr;
    if (!own) own = adoptResource(assignment.getResource());
    addAssignment(ResourceAssignment(assignment.getActivity(), own, assignment.getFixedType(),
                                     assignment.getAllocation(), assignment.getAccrueAt()));
  }
  return *this;
}

bool ResourceLibrary::addResource(const std::shared_ptr<Resource>& resource) {
  if (!resource) {
    LOG(ERROR) << "Attempt to add a null resource";
    return false;
  }
  const std::string name = resource->getName();
  if (resources.count(name) > 0) {
    LOG(ERROR) << "Attempt to add resource '" << name << "' that has already been added";
    return false;
  }
  enterResource(name, resource);
  return true;
}

void ResourceLibrary::enterResource(const std::string& key, const std::shared_ptr<Resource>& resource) {
  resources.emplace(key, resource);
  resourceOrder.push_back(resource);
  // A later resource sharing the uuid (a copy added under another name) stays
  // behind the first, as the walk in order would find it.
  resourcesByUuid.emplace(resource->getUuid(), resource);
  renameConnections[resource.get()] = resource->connectNameChanged(Resource::NameChangedSignal::slot_type(
      &ResourceLibrary::onResourceRenamed, this, boost::placeholders::_1, boost::placeholders::_2));
  resourceAdded(resource);
}

std::string ResourceLibrary::keyOf(const Resource* resource) const {
  for (const auto& [key, held] : resources) {
    if (held.get() == resource) return key;
  }
  return resource ? resource->getName() : std::string();
}

bool ResourceLibrary::renameResource(const std::shared_ptr<Resource>& resource, const std::string& newName) {
  if (!resource) {
    LOG(ERROR) << "Attempt to rename a null resource";
    return false;
  }
  if (std::find(resourceOrder.begin(), resourceOrder.end(), resource) == resourceOrder.end()) {
    LOG(ERROR) << "Attempt to rename resource '" << resource->getName() << "' which is not in the resource library";
    return false;
  }
  const std::shared_ptr<Resource> holder = findResourceByName(newName);
  if (holder && holder != resource) {
    LOG(ERROR) << "Attempt to rename resource '" << resource->getName() << "' to '" << newName
               << "', the name of another resource in the resource library";
    return false;
  }
  resource->setName(newName);
  return true;
}

bool ResourceLibrary::removeResource(const std::shared_ptr<Resource>& resource) {
  if (!resource) {
    LOG(ERROR) << "Attempt to remove a null resource";
    return false;
  }
  // The entry that holds this very resource leaves first; otherwise the one
  // under its name, whichever pointer named it.
  auto entry = resources.find(keyOf(resource.get()));
  if (entry == resources.end()) entry = resources.find(resource->getName());
  if (entry == resources.end()) {
    LOG(ERROR) << "Attempt remove resource '" << resource->getName() << "' which is not in the resource library";
    return false;
  }
  const std::shared_ptr<Resource> removed = entry->second;
  resources.erase(entry);
  forgetResource(removed.get());
  assignments.get<ByResource>().erase(removed->getUuid());
  resourceRemoved(removed);
  return true;
}

std::shared_ptr<Resource> ResourceLibrary::findResource(const Uuid& uuid) const {
  const auto indexed = resourcesByUuid.find(uuid);
  if (indexed != resourcesByUuid.end() && indexed->second->getUuid() == uuid) return indexed->second;
  for (const std::shared_ptr<Resource>& resource : resourceOrder) {
    if (resource->getUuid() == uuid) return resource;
  }
  return nullptr;
}

std::shared_ptr<Resource> ResourceLibrary::findResourceByName(const std::string& name) const {
  const auto entry = resources.find(name);
  return entry == resources.end() ? nullptr : entry->second;
}

std::vector<std::shared_ptr<Resource>> ResourceLibrary::getResources() const { return resourceOrder; }

std::size_t ResourceLibrary::getResourceCount() const { return resourceOrder.size(); }

ResourceLibrary::ActivityRange ResourceLibrary::getAssignments(const Activity* activity) const {
  // The index keys are the stored (mutable) pointers; the look-up changes nothing.
  return boost::make_iterator_range(assignments.get<ByActivity>().equal_range(const_cast<Activity*>(activity)));
}

ResourceLibrary::ResourceRange ResourceLibrary::getAssignmentsOfResource(
    const std::shared_ptr<Resource>& resource) const {
  const auto& byResource = assignments.get<ByResource>();
  if (!resource) return ResourceRange(byResource.end(), byResource.end());
  return boost::make_iterator_range(byResource.equal_range(resource->getUuid()));
}

ResourceLibrary::PairIterator ResourceLibrary::findAssignment(const Activity* activity, const Uuid& resource) const {
  return assignments.get<ByPair>().find(boost::make_tuple(const_cast<Activity*>(activity), resource));
}

bool ResourceLibrary::hasAssignment(const Activity* activity, const std::shared_ptr<Resource>& resource) const {
  return resource && findAssignment(activity, resource->getUuid()) != endOfPairs();
}

bool ResourceLibrary::addAssignment(const ResourceAssignment& assignment) {
  if (!assignment.getActivity() || !assignment.getResource()) {
    LOG(ERROR) << "Attempt to add resource assignment without an activity or a resource";
    return false;
  }
  const auto [stored, inserted] = assignments.push_back(assignment);
  if (!inserted) return false;
  assignmentAdded(*stored);
  return true;
}

bool ResourceLibrary::removeAssignment(const ResourceAssignment& assignment) {
  auto& byPair = assignments.get<ByPair>();
  const auto stored = byPair.find(boost::make_tuple(assignment.getActivity(), assignment.getResourceUuid()));
  if (stored == byPair.end() || !(*stored == assignment)) {
    LOG(ERROR) << "Attempt to remove resource assignment that does not exist";
    return false;
  }
  const ResourceAssignment removed = *stored;
  byPair.erase(stored);
  assignmentRemoved(removed);
  return true;
}

bool ResourceLibrary::eraseAssignment(const Activity* activity, const Uuid& resource) {
  const PairIterator stored = findAssignment(activity, resource);
  if (stored == endOfPairs()) {
    LOG(ERROR) << "Attempt to remove resource assignment that does not exist";
    return false;
  }
  assignments.get<ByPair>().erase(stored);
  return true;
}

std::size_t ResourceLibrary::removeAssignmentsOf(const Activity* activity) {
  const ActivityRange range = getAssignments(activity);
  const std::vector<ResourceAssignment> doomed(range.begin(), range.end());
  std::size_t removed = 0;
  for (const ResourceAssignment& assignment : doomed) {
    if (removeAssignment(assignment)) ++removed;
  }
  return removed;
}

void ResourceLibrary::mergeAssignments(const ResourceLibrary& other, const std::vector<const Activity*>& activities) {
  if (this == &other) return;
  clearWithoutSignals();
  const std::unordered_set<const Activity*> wanted(activities.begin(), activities.end());
  for (const ResourceAssignment& assignment : other) {
    if (!wanted.empty() && !wanted.count(assignment.getActivity())) continue;
    addAssignment(ResourceAssignment(assignment.getActivity(), adoptResource(assignment.getResource()),
                                     assignment.getFixedType(), assignment.getAllocation(), assignment.getAccrueAt()));
  }
}

namespace {

// Removes every assignment `target` picks (it answers the activity to point at,
// or null to leave the assignment alone), then adds them again re-pointed. All
// removals come first, so that a re-pointed assignment never meets the one it
// replaces.
template <typename Target>
void repointAssignments(ResourceLibrary& library, Target target) {
  std::vector<std::pair<ResourceAssignment, Activity*>> moves;
  for (const ResourceAssignment& assignment : library) {
    if (Activity* activity = target(*assignment.getActivity())) moves.emplace_back(assignment, activity);
  }
  for (const auto& move : moves) library.removeAssignment(move.first);
  for (const auto& [old, activity] : moves) {
    library.addAssignment(
        ResourceAssignment(activity, old.getResource(), old.getFixedType(), old.getAllocation(), old.getAccrueAt()));
  }
}

}  // namespace

void ResourceLibrary::replaceActivities(const std::vector<Activity*>& activities) {
  std::unordered_map<std::string, Activity*> byId;
  for (Activity* activity : activities) {
    if (activity) byId.emplace(activity->getId(), activity);
  }
  repointAssignments(*this, [&byId](const Activity& old) -> Activity* {
    const auto found = byId.find(old.getId());
    return found == byId.end() ? nullptr : found->second;
  });
}

void ResourceLibrary::rebindActivities(const ActivityManager& manager) {
  repointAssignments(*this,
                     [&manager](const Activity& old) { return manager.getActivity(old.getId()).value_or(nullptr); });
}

boost::signals2::connection ResourceLibrary::connectResourceAdded(const ResourceSignal::slot_type& slot) {
  return resourceAdded.connect(slot);
}

boost::signals2::connection ResourceLibrary::connectResourceRemoved(const ResourceSignal::slot_type& slot) {
  return resourceRemoved.connect(slot);
}

boost::signals2::connection ResourceLibrary::connectAssignmentAdded(const AssignmentAddedSignal::slot_type& slot) {
  return assignmentAdded.connect(slot);
}

boost::signals2::connection ResourceLibrary::connectAssignmentRemoved(const AssignmentRemovedSignal::slot_type& slot) {
  return assignmentRemoved.connect(slot);
}

void ResourceLibrary::onResourceRenamed(const std::string& oldName, const std::shared_ptr<Resource>& resource) {
  const auto previous = resources.find(oldName);
  // Only a resource that holds its entry may move it.
  if (previous == resources.end() || previous->second != resource) return;
  const auto taken = resources.find(resource->getName());
  if (taken != resources.end() && taken->second != resource) {
    // The rename has already happened and cannot be refused here
    // (renameResource refuses it up front): both resources stay, the renamed
    // one under its old name, so that neither loses its assignments.
    LOG(ERROR) << "Resource '" << oldName << "' was renamed to '" << resource->getName()
               << "', the name of another resource; it stays in the resource library under its old name";
    return;
  }
  resources.erase(previous);
  resources.emplace(resource->getName(), resource);
}

void ResourceLibrary::forgetResource(const Resource* resource) {
  std::erase_if(resourceOrder, [resource](const std::shared_ptr<Resource>& held) { return held.get() == resource; });
  renameConnections.erase(resource);
  // Keyed by the uuid the resource entered with, which it may no longer have.
  const auto entry = std::find_if(resourcesByUuid.begin(), resourcesByUuid.end(),
                                  [resource](const auto& indexed) { return indexed.second.get() == resource; });
  if (entry == resourcesByUuid.end()) return;
  const Uuid uuid = entry->first;
  resourcesByUuid.erase(entry);
  reindexUuid(uuid);
}

void ResourceLibrary::reindexUuid(const Uuid& uuid) {
  for (const std::shared_ptr<Resource>& resource : resourceOrder) {
    if (resource->getUuid() == uuid) {
      resourcesByUuid.emplace(uuid, resource);
      return;
    }
  }
}

std::shared_ptr<Resource> ResourceLibrary::adoptResource(const std::shared_ptr<Resource>& resource) {
  if (!resource) return nullptr;
  if (std::shared_ptr<Resource> own = findResourceByName(resource->getName())) return own;
  auto copy = std::make_shared<Resource>(*resource);
  addResource(copy);
  return copy;
}

void ResourceLibrary::clearWithoutSignals() {
  renameConnections.clear();
  resources.clear();
  resourcesByUuid.clear();
  resourceOrder.clear();
  assignments.clear();
}

}  // namespace schedule
