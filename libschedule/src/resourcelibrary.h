#pragma once
// The resources of one schedule and their assignments to its activities. The
// schedule's ActivityManager owns one; the resource columns and the cost and
// resource fields read it.
//
//   ResourceLibrary& library = schedule.getResourceLibrary();
//   library.addResource(crew);
//   library.addAssignment(ResourceAssignment(pour, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated));
//   library.findAssignment(pour, crew->getUuid())->getAtCompletionCost(0);

#include "resources.h"
#include "uuid.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/range/iterator_range.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

// A schedule's activities lie in its pool in the order they were made. Hashed
// by that place, rather than by a mix of their addresses, the assignments of
// activities made one after another fall into neighbouring buckets: adding or
// looking up those of many activities in a row then walks the tables front to
// back instead of missing the cache at every step.
struct ActivityPlaceHash {
  std::size_t operator()(const Activity* activity) const noexcept;
};

// What makes an assignment unique.
struct AssignmentPair {
  Activity* activity;
  Uuid resource;
  bool operator==(const AssignmentPair&) const = default;
};

struct PairOfAssignment {
  using result_type = AssignmentPair;
  AssignmentPair operator()(const ResourceAssignment& assignment) const {
    return {assignment.getActivity(), assignment.getResourceUuid()};
  }
};

// By the activity's place first, so that the pairs of one activity, and those
// of neighbouring activities, lie together.
struct AssignmentPairHash {
  std::size_t operator()(const AssignmentPair& pair) const noexcept;
};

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
              boost::multi_index::const_mem_fun<ResourceAssignment, Activity*, &ResourceAssignment::getActivity>,
              ActivityPlaceHash>,
          boost::multi_index::hashed_non_unique<
              boost::multi_index::tag<ByResource>,
              boost::multi_index::const_mem_fun<ResourceAssignment, const Uuid&, &ResourceAssignment::getResourceUuid>,
              UuidHash>,
          boost::multi_index::hashed_unique<boost::multi_index::tag<ByPair>, PairOfAssignment, AssignmentPairHash>>>;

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
  // Also erases its assignments, without assignmentRemoved; while another
  // resource of the library shares its uuid, only those it carries itself.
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
  // Room for `count` assignments in all, so that adding many does not rehash
  // the look-ups again and again.
  void reserveAssignments(std::size_t count);
  bool removeAssignment(const ResourceAssignment& assignment);
  // Without a signal.
  bool eraseAssignment(const Activity* activity, const Uuid& resource);
  std::size_t removeAssignmentsOf(const Activity* activity);
  void mergeAssignments(const ResourceLibrary& other, const std::vector<const Activity*>& activities);
  void replaceActivities(const std::vector<Activity*>& activities);
  // What mergeAssignments then replaceActivities give, in one pass: empties
  // this library, then adds, in `other`'s order, each assignment of `other`
  // on the activity `copyOf` answers for its own (null: left out), with its
  // resource adopted.
  void copyAssignments(const ResourceLibrary& other, const std::function<Activity*(const Activity*)>& copyOf);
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
