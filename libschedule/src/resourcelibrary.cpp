#include "resourcelibrary.h"

#include "activity.h"
#include "activitymanager.h"

#include <glog/logging.h>
#include <boost/bind/bind.hpp>

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace schedule {

std::size_t ActivityPlaceHash::operator()(const Activity* activity) const noexcept {
  // Distinct for distinct activities, and consecutive for neighbours in a pool.
  return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(activity) / sizeof(Activity));
}

std::size_t AssignmentPairHash::operator()(const AssignmentPair& pair) const noexcept {
  // A few buckets per activity spread one activity's resources.
  constexpr std::size_t kResourceBits = 2;
  return (ActivityPlaceHash()(pair.activity) << kResourceBits) |
         (UuidHash()(pair.resource) & ((std::size_t{1} << kResourceBits) - 1));
}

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
  auto& byResource = assignments.get<ByResource>();
  if (findResource(removed->getUuid()) == nullptr) {
    byResource.erase(removed->getUuid());
  } else {
    // Another resource of the library shares the uuid, as an older file may
    // have it: the assignments that resource carries stay with it.
    auto [assignment, last] = byResource.equal_range(removed->getUuid());
    while (assignment != last) {
      assignment = assignment->getResource() == removed ? byResource.erase(assignment) : std::next(assignment);
    }
  }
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
  return assignments.get<ByPair>().find(AssignmentPair{const_cast<Activity*>(activity), resource});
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

void ResourceLibrary::reserveAssignments(std::size_t count) {
  assignments.get<ByActivity>().reserve(count);
  assignments.get<ByResource>().reserve(count);
  assignments.get<ByPair>().reserve(count);
}

bool ResourceLibrary::removeAssignment(const ResourceAssignment& assignment) {
  auto& byPair = assignments.get<ByPair>();
  const auto stored = byPair.find(AssignmentPair{assignment.getActivity(), assignment.getResourceUuid()});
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
  // Erased where the activity's look-up found it, rather than found again by
  // its pair, and looked up afresh after each signal, which may have changed
  // the library.
  auto& byActivity = assignments.get<ByActivity>();
  std::size_t removed = 0;
  for (auto stored = byActivity.find(const_cast<Activity*>(activity)); stored != byActivity.end();
       stored = byActivity.find(const_cast<Activity*>(activity))) {
    const ResourceAssignment gone = *stored;
    byActivity.erase(stored);
    ++removed;
    assignmentRemoved(gone);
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

void ResourceLibrary::copyAssignments(const ResourceLibrary& other,
                                      const std::function<Activity*(const Activity*)>& copyOf) {
  if (this == &other) return;
  clearWithoutSignals();
  // Sized once for all, rather than rehashed each time the tables fill.
  reserveAssignments(other.getAssignmentCount());
  for (const ResourceAssignment& assignment : other) {
    Activity* copy = copyOf(assignment.getActivity());
    if (copy == nullptr) continue;
    addAssignment(ResourceAssignment(copy, adoptResource(assignment.getResource()), assignment.getFixedType(),
                                     assignment.getAllocation(), assignment.getAccrueAt()));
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
