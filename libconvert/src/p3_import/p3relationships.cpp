/*
 * Reads the relationship records of a project one by one and adds them to the active activity
 * manager. relationshipOf finds both ends, translates the type and repairs it to suit the two
 * activities, or drops the record. What is left goes through the loop check, whose answer decides
 * whether the model runs its own check. The activities must be in the manager before this runs,
 * since records refer to them by ID.
 */
#include "activitymanager.h"
#include "p3_import/p3activities.h"
#include "p3_import/p3loopcheck.h"
#include "p3_import/p3relationshiptypes.h"
#include "p3bridge/p3database.h"
#include "p3bridge/p3text.h"
#include "projectmanager.h"
#include "relationshiprepair.h"

#include <glog/logging.h>

#include <optional>
#include <utility>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::Relationship;
using schedule::relationshipTypeToAbbreviation;

Activity* findEnd(schedule::ActivityManager& manager, const std::string& id, const char* which) {
  Activity* activity = manager.findActivityById(id);
  if (activity == nullptr)
    LOG(ERROR) << "Could not import relationship because " << which << " activity with ID \"" << id
               << "\" could not be found";
  return activity;
}

// The relationship the record asks for, its type repaired; none when the
// record names a missing activity, an unknown type or types that cannot join.
std::optional<Relationship> relationshipOf(const P3RelationshipRecord& record, schedule::ActivityManager& manager,
                                           schedule::BaseUnit planningUnit) {
  const std::string predecessorId = decodeP3Text(record.predecessorId());
  const std::string successorId = decodeP3Text(record.successorId());
  // Both ends are looked up before either is tested, so a record with two missing activities logs
  // both.
  Activity* predecessor = findEnd(manager, predecessorId, "predecessor");
  Activity* successor = findEnd(manager, successorId, "successor");
  if (predecessor == nullptr || successor == nullptr) return std::nullopt;

  Relationship relationship(predecessor, successor);
  relationship.setLag(p3DurationToSpan(record.lag(), planningUnit));
  // An unknown type number drops the record without a log line.
  const std::optional<std::int32_t> wanted = p3RelationshipType(record.relationshipType());
  if (!wanted) return std::nullopt;

  // Names the link as the record has it, before any repair, for the messages below.
  const std::string link =
      "'" + predecessorId + "' " + relationshipTypeToAbbreviation(*wanted) + " '" + successorId + "'";
  const RelationshipTypeRepair repair = repairRelationshipType(predecessor->getType(), successor->getType(), *wanted);
  switch (repair.kind) {
    case RelationshipTypeRepair::Kept:
      break;
    // Only the type changes here; the ends and the lag stay as the record has them.
    case RelationshipTypeRepair::Coerced:
      LOG(WARNING) << "Repairing relationship type for " << link << " to "
                   << schedule::relationshipTypeToString(repair.type);
      break;
    case RelationshipTypeRepair::Flipped:
      LOG(WARNING) << "Repairing relationship by flipping for " << link << " to '" << successorId << "' "
                   << relationshipTypeToAbbreviation(repair.type) << " '" << predecessorId << "'";
      // Turning the link round also turns the sign of its lag: B two days after A is the same as A
      // minus two days after B.
      relationship.setPredecessor(successor);
      relationship.setSuccessor(predecessor);
      relationship.setLag(schedule::negated(relationship.getLag()));
      break;
    case RelationshipTypeRepair::CannotCreate:
      LOG(ERROR) << "Could not create compatible relationship type for " << link;
      return std::nullopt;
    case RelationshipTypeRepair::CannotFind:
      LOG(ERROR) << "Could not find compatible relationship type for " << link;
      return std::nullopt;
  }
  // Reached for kept, coerced and flipped links alike; the type is the one that fits the ends as
  // they now stand.
  relationship.setType(repair.type);
  return relationship;
}

}  // namespace

// Returns true even when records were dropped or refused. The progress callback runs for each
// relationship handed to the model, a refused loop included, but not for dropped records.
bool importP3Relationships(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                           const std::filesystem::path& folder, schedule::BaseUnit planningUnit,
                           const P3StepProgress& progress) {
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  // The model's own check searches everything downstream for every record;
  // in a file's order that can add up to the square of the network.
  IncrementalLoopCheck loops(manager);
  // The cursor has its own copy of the handle, and the first readNextREL opens the file on it.
  BtrieveCursor cursor = database.makeCursor();
  P3RelationshipRecord record;
  while (readNextREL(name, folder, record, cursor)) {
    const std::optional<Relationship> relationship = relationshipOf(record, manager, planningUnit);
    if (!relationship) continue;
    // The model stores a hammock as the successor.
    const Activity* from = relationship->getPredecessor();
    const Activity* to = relationship->getSuccessor();
    // The check must see the link in the direction the model will store, because its searches
    // follow the stored links: hammock H before A is checked as A before H. Only these two
    // pointers swap; the relationship itself is passed on unchanged.
    if (from->getType() == Activity::Hammock) std::swap(from, to);
    // A loop goes to the model's check, which refuses it in its own words.
    manager.addRelationship(*relationship, loops.wouldCloseLoop(from, to));
    progress();
  }
  return true;
}

}  // namespace prj_convert
