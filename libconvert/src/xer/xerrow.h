#pragma once
// A row of an XER table as the export builds it, and the identifiers the
// export invents while it writes.
//
// A row holds the schedule objects it stands for, not texts; the column that
// writes a cell reads the slots it needs. The schedule has no task_id or
// clndr_id of its own, so the allocator numbers objects the first time a cell
// asks, all kinds from one counter:
//
//   IdAllocator ids;                       // the first number is 1000
//   Row row(ids, &options);
//   row.setActivity(activity);
//   row.getId(kind::Activity);             // 1000, and 1000 again on every later request
//   ids.getTaskId(other);                  // 1001
//
// The numbers in a file therefore follow the order in which tables, rows and
// (left to right) columns are written; nothing is numbered ahead.

#include "activity.h"
#include "activitycode.h"
#include "calendar.h"
#include "organization/activityitemindex.h"
#include "projectmanager.h"
#include "relationship.h"
#include "resources.h"
#include "storepoint.h"
#include "xer/xeractivitypositions.h"
#include "xer/xerkeynumbers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace prj_convert {

struct XerExportOptions;
class WbsNode;

namespace xer {

// The kind bits of a row's slots, and the kinds an identifier is asked for.
namespace kind {
constexpr std::uint32_t Activity = 0x1;
constexpr std::uint32_t Relationship = 0x2;
constexpr std::uint32_t Calendar = 0x4;
constexpr std::uint32_t Storepoint = 0x8;
constexpr std::uint32_t Project = 0x10;
constexpr std::uint32_t WbsNode = 0x20;
constexpr std::uint32_t ObsNode = 0x40;
constexpr std::uint32_t Resource = 0x80;
constexpr std::uint32_t RateOwner = 0x100;
constexpr std::uint32_t Assignment = 0x200;
constexpr std::uint32_t ActivityCode = 0x400;
constexpr std::uint32_t CodeValue = 0x800;
constexpr std::uint32_t SequenceNumber = 0x1000;
}  // namespace kind

// Identifiers of one export. Every kind has a map of its own, so one resource
// has one number as a resource and another as a rate owner, but all maps draw
// from one counter: the numbers of all kinds together run 1000, 1001, ...
// without gaps. A null object is a key like any other.
class IdAllocator {
 public:
  static constexpr std::int32_t kFirstId = 1000;

  std::int32_t getTaskId(const schedule::Activity* activity);
  std::int32_t getWbsId(const WbsNode* node) { return numberFor(wbsNodes_, node); }
  // Equal relationships (ends, type and lag) share a number.
  std::int32_t getRelationshipId(const schedule::Relationship& relationship) {
    return numberFor(relationships_, relationship);
  }
  std::int32_t getCalendarId(const schedule::Calendar* calendar) { return numberFor(calendars_, calendar); }
  std::int32_t getProjectId(const schedule::ProjectManager* project) { return numberFor(projects_, project); }
  std::int32_t getObsId(const void* node) { return numberFor(obsNodes_, node); }
  std::int32_t getResourceId(const schedule::Resource* resource) { return numberFor(resources_, resource); }
  std::int32_t getRateId(const schedule::Resource* rateOwner) { return numberFor(rateOwners_, rateOwner); }
  // Equal assignments (activity, resource, fixed type, allocation, accrual) share a number.
  std::int32_t getAssignmentId(const schedule::ResourceAssignment& assignment) {
    return numberFor(assignments_, assignment);
  }
  std::int32_t getCodeId(const schedule::ActivityCode* code) { return numberFor(codes_, code); }
  std::int32_t getCodeValueId(const schedule::ActivityCode::Value* value) { return numberFor(codeValues_, value); }

  // Room for the numbers of a large export, so that the maps are not rebuilt
  // while they grow.
  void reserve(std::size_t activities, std::size_t assignments) {
    activities_.reserve(activities);
    assignments_.reserve(assignments);
  }
  void reserveRelationships(std::size_t relationships) { relationships_.reserve(relationships); }
  // Keeps the numbers of those activities in an array by position; others
  // are still numbered. The positions must outlive the allocator.
  void numberActivitiesAt(const ActivityPositions& positions);

  // The number the next new object will get.
  std::int32_t peekNextId() const { return next_; }

  // The allocator lives exactly as long as one export, so it also keeps what
  // a column works out for all rows at once: the generated short names of a
  // code's values, by value record, which the short-name rule can only make by
  // comparing every value with all the others (empty until filled).
  using ShortNames = std::unordered_map<const schedule::ActivityCode::Value*, std::string>;
  ShortNames& shortNamesOf(const schedule::ActivityCode* code) { return shortNames_[code]; }
  // True the first time in this export that a span of months or years is
  // written in hours, which P6 has no exact number for: warned once a file.
  bool firstCalendarUnitSpan() { return !std::exchange(calendarUnitSpanSeen_, true); }

 private:
  // The activity and resource addresses pick the bucket; the uuid-based hash of
  // the model would have to read through a possibly empty resource.
  struct AssignmentHash {
    std::size_t operator()(const schedule::ResourceAssignment& assignment) const noexcept;
  };

  template <typename Map, typename Key>
  std::int32_t numberFor(Map& map, const Key& key) {
    const auto [entry, added] = map.try_emplace(key, next_);
    if (added) ++next_;
    return entry->second;
  }
  template <typename Key, typename Hash>
  std::int32_t numberFor(KeyNumbers<Key, Hash>& numbers, const Key& key) {
    return numbers.numberFor(key, next_);
  }

  std::int32_t next_ = kFirstId;
  // Open-addressed: a large export asks for a task's number several times per
  // activity, in an order unrelated to where the activities lie. 0 stands
  // for "not numbered yet", which no number is.
  schedule::ActivityIndex<std::int32_t> activities_;
  std::int32_t nullActivityId_ = 0;
  const ActivityPositions* positions_ = nullptr;
  std::vector<std::int32_t> activityIdsByPosition_;
  // One per relationship and per assignment in a large export.
  KeyNumbers<schedule::Relationship, schedule::RelationshipHash> relationships_;
  std::unordered_map<const schedule::Calendar*, std::int32_t> calendars_;
  std::unordered_map<const schedule::ProjectManager*, std::int32_t> projects_;
  std::unordered_map<const WbsNode*, std::int32_t> wbsNodes_;
  std::unordered_map<const void*, std::int32_t> obsNodes_;
  std::unordered_map<const schedule::Resource*, std::int32_t> resources_;
  std::unordered_map<const schedule::Resource*, std::int32_t> rateOwners_;
  KeyNumbers<schedule::ResourceAssignment, AssignmentHash> assignments_;
  std::unordered_map<const schedule::ActivityCode*, std::int32_t> codes_;
  std::unordered_map<const schedule::ActivityCode::Value*, std::int32_t> codeValues_;
  std::unordered_map<const schedule::ActivityCode*, ShortNames> shortNames_;
  bool calendarUnitSpanSeen_ = false;
};

// One row of a table: the objects it stands for. Setting a slot also sets its
// kind bit in the mask; nothing reads the mask when a table is written, it only
// tells a reader of a row which slots were meant. The pointers are not owned:
// the schedule's objects outlive the export.
class Row {
 public:
  // Every slot empty, mask 0, a relationship without type or ends (lag 0
  // days), an assignment without activity or resource accruing Prorated, and
  // sequence number 0. The allocator must outlive the row.
  Row(IdAllocator& allocator, const XerExportOptions* options);

  // The identifier of the row's object of that kind (an empty slot too); 0 for
  // the storepoint, the sequence number and any other value, which have none.
  std::int32_t getId(std::uint32_t kindBit) const;

  std::uint32_t getKindMask() const { return kindMask_; }
  IdAllocator& getAllocator() const { return *allocator_; }
  const XerExportOptions* getOptions() const { return options_; }

  void setActivity(const schedule::Activity* activity) { set(activity_, activity, kind::Activity); }
  void setRelationship(const schedule::Relationship& relationship) {
    set(relationship_, relationship, kind::Relationship);
  }
  void setCalendar(std::shared_ptr<schedule::Calendar> calendar) {
    set(calendar_, std::move(calendar), kind::Calendar);
  }
  void setStorepoint(const schedule::Storepoint* storepoint) { set(storepoint_, storepoint, kind::Storepoint); }
  void setProject(const schedule::ProjectManager* project) { set(project_, project, kind::Project); }
  void setObsNode(const void* node) { set(obsNode_, node, kind::ObsNode); }
  void setWbsNode(const WbsNode* node) { set(wbsNode_, node, kind::WbsNode); }
  void setResource(std::shared_ptr<schedule::Resource> resource) {
    set(resource_, std::move(resource), kind::Resource);
  }
  void setRateOwner(std::shared_ptr<schedule::Resource> resource) {
    set(rateOwner_, std::move(resource), kind::RateOwner);
  }
  void setAssignment(const schedule::ResourceAssignment& assignment) { set(assignment_, assignment, kind::Assignment); }
  void setActivityCode(const schedule::ActivityCode* code) { set(activityCode_, code, kind::ActivityCode); }
  void setCodeValue(const schedule::ActivityCode::Value* value) { set(codeValue_, value, kind::CodeValue); }
  void setSequenceNumber(std::int32_t number) { set(sequenceNumber_, number, kind::SequenceNumber); }

  const schedule::Activity* getActivity() const { return activity_; }
  const schedule::Relationship& getRelationship() const { return relationship_; }
  const std::shared_ptr<schedule::Calendar>& getCalendar() const { return calendar_; }
  const schedule::Storepoint* getStorepoint() const { return storepoint_; }
  const schedule::ProjectManager* getProject() const { return project_; }
  const void* getObsNode() const { return obsNode_; }
  const WbsNode* getWbsNode() const { return wbsNode_; }
  const std::shared_ptr<schedule::Resource>& getResource() const { return resource_; }
  const std::shared_ptr<schedule::Resource>& getRateOwner() const { return rateOwner_; }
  const schedule::ResourceAssignment& getAssignment() const { return assignment_; }
  const schedule::ActivityCode* getActivityCode() const { return activityCode_; }
  const schedule::ActivityCode::Value* getCodeValue() const { return codeValue_; }
  std::int32_t getSequenceNumber() const { return sequenceNumber_; }

 private:
  template <typename Slot, typename Value>
  void set(Slot& slot, Value&& value, std::uint32_t bit) {
    slot = std::forward<Value>(value);
    kindMask_ |= bit;
  }

  std::uint32_t kindMask_ = 0;
  IdAllocator* allocator_;
  const XerExportOptions* options_;
  const schedule::Activity* activity_ = nullptr;
  schedule::Relationship relationship_;
  std::shared_ptr<schedule::Calendar> calendar_;
  const schedule::Storepoint* storepoint_ = nullptr;
  const schedule::ProjectManager* project_ = nullptr;
  const void* obsNode_ = nullptr;
  const WbsNode* wbsNode_ = nullptr;
  std::shared_ptr<schedule::Resource> resource_;
  std::shared_ptr<schedule::Resource> rateOwner_;
  schedule::ResourceAssignment assignment_;
  const schedule::ActivityCode* activityCode_ = nullptr;
  const schedule::ActivityCode::Value* codeValue_ = nullptr;
  std::int32_t sequenceNumber_ = 0;
};

}  // namespace xer
}  // namespace prj_convert
