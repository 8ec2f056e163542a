/*
 * Hands out the numbers that stand for schedule objects in an export, and lets a row ask for the
 * number of whichever object it holds. Row::getId picks the slot for a kind and passes it to the
 * allocator, which numbers an object on its first request, so even this const call can use up a
 * number.
 */
#include "xer/xerrow.h"

#include <boost/container_hash/hash.hpp>

namespace prj_convert::xer {

std::size_t IdAllocator::AssignmentHash::operator()(const schedule::ResourceAssignment& assignment) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, assignment.getActivity());
  boost::hash_combine(seed, assignment.getResource().get());
  return seed;
}

// Clears the array to 0, meaning not numbered. Call it before any task id is given out: getTaskId
// looks here first, so an activity numbered earlier through the map would get a second number.
void IdAllocator::numberActivitiesAt(const ActivityPositions& positions) {
  positions_ = &positions;
  activityIdsByPosition_.assign(positions.size(), 0);
}

std::int32_t IdAllocator::getTaskId(const schedule::Activity* activity) {
  // Null has a field of its own, and 0 can mark it as unnumbered because numbers start at 1000.
  if (activity == nullptr) return nullActivityId_ != 0 ? nullActivityId_ : (nullActivityId_ = next_++);
  if (positions_ != nullptr) {
    if (const std::size_t position = positions_->positionOf(activity); position != ActivityPositions::npos) {
      std::int32_t& id = activityIdsByPosition_[position];
      if (id == 0) id = next_++;
      return id;
    }
  }
  // Reached without positions or for an activity they do not hold; find gives 0 for one not yet
  // numbered.
  std::int32_t id = activities_.find(activity);
  if (id == 0) {
    id = next_++;
    activities_.set(activity, id);
  }
  return id;
}

Row::Row(IdAllocator& allocator, const XerExportOptions* options)
    : allocator_(&allocator),
      options_(options),
      assignment_(nullptr, nullptr, schedule::ResourceAssignment::Total, 0.0, schedule::ResourceAssignment::Prorated) {}

std::int32_t Row::getId(std::uint32_t kindBit) const {
  switch (kindBit) {
    case kind::Activity:
      return allocator_->getTaskId(activity_);
    case kind::Relationship:
      return allocator_->getRelationshipId(relationship_);
    case kind::Calendar:
      return allocator_->getCalendarId(calendar_.get());
    case kind::Project:
      return allocator_->getProjectId(project_);
    case kind::WbsNode:
      return allocator_->getWbsId(wbsNode_);
    case kind::ObsNode:
      return allocator_->getObsId(obsNode_);
    case kind::Resource:
      return allocator_->getResourceId(resource_.get());
    case kind::RateOwner:
      return allocator_->getRateId(rateOwner_.get());
    case kind::Assignment:
      return allocator_->getAssignmentId(assignment_);
    case kind::ActivityCode:
      return allocator_->getCodeId(activityCode_);
    case kind::CodeValue:
      return allocator_->getCodeValueId(codeValue_);
    default:
      return 0;
  }
}

}  // namespace prj_convert::xer
