/*
 * Turns the TASKPRED rows of one project into relationships between activities that the schedule
 * already holds. A row goes from task ids to uuids, from uuids to activities, then gets its lag
 * and its type, and last has that type repaired against the two activity types. A row can be
 * dropped on the way, and only one that gets to the end is added to the manager. The outcome also
 * decides whether the row reports progress. The row helpers read cells by index, so the SELECT
 * list must keep its order: 0 task_id, 1 pred_task_id, 2 pred_type, 3 lag_hr_cnt.
 */
#include "xer/xerrelationships.h"

#include "activity.h"
#include "activitymanager.h"
#include "relationship.h"
#include "relationshiprepair.h"
#include "relationshiprules.h"
#include "storepoint.h"
#include "xer/xerhoursperday.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::Relationship;

// Where a row ended when it added nothing; only the id checks report progress
// for a dropped row, as P6 counts those rows as read.
enum class RowOutcome { added, droppedAfterIdCheck, droppedAtIdCheck };

// Pointers as the manager's lookup gave them; findEnds hands out a pair only when both are set, so
// importRow uses them without a test.
struct RowEnds {
  Activity* predecessor = nullptr;
  Activity* successor = nullptr;
};

// NULL and empty text count alike, so that an empty cell is neither looked up as a task id nor
// read as a type name.
bool isAbsent(const SqliteStatement& rows, int column) {
  const std::optional<std::string_view> text = rows.columnText(column);
  return !text || text->empty();
}

// The two uuids of the row's ends, or nothing (logged) when an id is missing
// or names no activity of this import.
std::optional<std::pair<schedule::Uuid, schedule::Uuid>> findEndUuids(
    const SqliteStatement& rows, const std::unordered_map<std::int32_t, schedule::Uuid>& activityByTaskId) {
  if (isAbsent(rows, 0) || isAbsent(rows, 1)) {
    LOG(WARNING) << "Invalid predecessor or successor id";
    return std::nullopt;
  }
  // The row belongs to its successor: column 0 is the successor's id and column 1 the
  // predecessor's. The returned pair is the other way round, predecessor first, as findEnds takes
  // them.
  const auto successor = activityByTaskId.find(rows.columnInt(0));
  const auto predecessor = activityByTaskId.find(rows.columnInt(1));
  if (successor == activityByTaskId.end() || predecessor == activityByTaskId.end()) {
    LOG(WARNING) << "No corresponding orvanto activity matches this xer task id";
    return std::nullopt;
  }
  return std::make_pair(predecessor->second, successor->second);
}

std::optional<RowEnds> findEnds(const schedule::ActivityManager& manager, const schedule::Uuid& predecessorUuid,
                                const schedule::Uuid& successorUuid) {
  // Both ends are looked up before either is tested, so a row with two unknown ends logs both
  // warnings.
  RowEnds ends{manager.findActivityByUuid(predecessorUuid), manager.findActivityByUuid(successorUuid)};
  if (ends.predecessor == nullptr)
    LOG(WARNING) << "Predecessor '" << schedule::uuidToString(predecessorUuid)
                 << "' not found for relationship creation";
  if (ends.successor == nullptr)
    LOG(WARNING) << "Successor '" << schedule::uuidToString(successorUuid) << "' not found for relationship creation";
  if (ends.predecessor == nullptr || ends.successor == nullptr) return std::nullopt;
  return ends;
}

// Gives the relationship a type the two activity types allow: the nearest
// allowed type, or, when the predecessor can only be a successor, the mirrored
// type the other way round with the lag negated. False (logged) when neither
// direction allows any type.
bool repairType(Relationship& relationship) {
  // The ends and the type are read before anything changes, because the flip below overwrites both
  // ends and still needs the old ones.
  Activity* predecessor = relationship.getPredecessor();
  Activity* successor = relationship.getSuccessor();
  const std::int32_t wanted = relationship.getType();
  const RelationshipTypeRepair repair = repairRelationshipType(predecessor->getType(), successor->getType(), wanted);
  switch (repair.kind) {
    case RelationshipTypeRepair::Kept:
      return true;
    case RelationshipTypeRepair::Coerced:
      LOG(WARNING) << "Repairing relationship type for '" << predecessor->getId() << "' "
                   << schedule::relationshipTypeToAbbreviation(wanted) << " '" << successor->getId() << "' to "
                   << schedule::relationshipTypeToString(repair.type);
      relationship.setType(repair.type);
      return true;
    case RelationshipTypeRepair::Flipped:
      LOG(WARNING) << "Repairing relationship by flipping for '" << predecessor->getId() << "' "
                   << schedule::relationshipTypeToAbbreviation(wanted) << " '" << successor->getId() << "' to '"
                   << successor->getId() << "' " << schedule::relationshipTypeToAbbreviation(repair.type) << " '"
                   << predecessor->getId() << "'";
      // A lag of 3 from A to B becomes -3 from B to A. The ends come from the saved pointers:
      // after setPredecessor the relationship no longer knows its old predecessor.
      relationship.setPredecessor(successor);
      relationship.setSuccessor(predecessor);
      relationship.setLag(schedule::negated(relationship.getLag()));
      relationship.setType(repair.type);
      return true;
    // Both kinds leave the relationship as it was; importRow then drops it.
    case RelationshipTypeRepair::CannotCreate:
    case RelationshipTypeRepair::CannotFind:
      break;
  }
  LOG(ERROR) << "Could not create compatible relationship type for '" << predecessor->getId() << "' "
             << schedule::relationshipTypeToAbbreviation(wanted) << " '" << successor->getId() << "'";
  return false;
}

// The relationship is built as a local value and given to the manager as the last step, so a row
// dropped on the way leaves no half-made relationship in the schedule.
RowOutcome importRow(const SqliteStatement& rows, schedule::ActivityManager& manager,
                     const std::unordered_map<std::int32_t, schedule::Uuid>& activityByTaskId,
                     XerHoursPerDay& hoursPerDay) {
  const auto uuids = findEndUuids(rows, activityByTaskId);
  if (!uuids) return RowOutcome::droppedAtIdCheck;
  const auto ends = findEnds(manager, uuids->first, uuids->second);
  if (!ends) return RowOutcome::droppedAfterIdCheck;

  Relationship relationship(ends->predecessor, ends->successor);
  // The lag counts working days of the successor as P6 wrote it, whichever
  // way the repair later turns the relationship.
  if (!rows.isNull(3)) {
    const double hours = hoursPerDay.of(manager.getCalendar(ends->successor));
    relationship.setLag(schedule::BaseSpan(lagUnitsFromXerHours(rows.columnDouble(3), hours), manager.getBaseUnit()));
  }
  // The row has no type to show, so the message prints the one the relationship was constructed
  // with.
  if (isAbsent(rows, 2)) {
    LOG(WARNING) << "XER import: NULL pred type (relationship type) column (relationship '"
                 << ends->predecessor->getId() << " " << relationship.getTypeName() << " " << ends->successor->getId()
                 << "')";
    return RowOutcome::droppedAfterIdCheck;
  }
  relationship.setType(relationshipTypeFromXer(*rows.columnText(2)));
  // None is tested first, so repairType sees only the four known types.
  if (relationship.getType() == Relationship::None || !repairType(relationship)) return RowOutcome::droppedAfterIdCheck;
  manager.addRelationship(relationship, false);
  return RowOutcome::added;
}

}  // namespace

// Text that differs in case or has a trailing blank matches nothing and gives None, for which
// importRow drops the row.
std::int32_t relationshipTypeFromXer(std::string_view predType) {
  if (predType == "PR_SS" || predType == "PR_SS1") return Relationship::SS;
  if (predType == "PR_SF" || predType == "PR_SF1") return Relationship::SF;
  if (predType == "PR_FS" || predType == "PR_FS1") return Relationship::FS;
  if (predType == "PR_FF" || predType == "PR_FF1") return Relationship::FF;
  return Relationship::None;
}

// For the four types, applying it twice gives the first type back.
std::int32_t mirroredRelationshipType(std::int32_t type) {
  switch (type) {
    case Relationship::SS:
    case Relationship::FF:
      return type;
    case Relationship::SF:
      return Relationship::FS;
    case Relationship::FS:
      return Relationship::SF;
    default:
      return Relationship::None;
  }
}

std::int32_t lagUnitsFromXerHours(double hours, double hoursPerDay) {
  // 20 hours at 8 a day are 2.5 and round to 3; -20 hours give -3. Zero hours per day makes the
  // quotient infinite, which the limits below catch, or NaN when the lag is zero too.
  const double units = std::round(hours / hoursPerDay);
  // NaN has to go first: both comparisons below are false for it, and casting it to an integer is
  // undefined.
  if (std::isnan(units)) return 0;
  // The limits are tested while the value is still a double, as a cast from outside the 32-bit
  // range is undefined.
  if (units >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (units <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(units);
}

bool importXerRelationships(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                            bool combined, const std::unordered_map<std::int32_t, schedule::Uuid>& activityByTaskId,
                            const std::unordered_map<std::shared_ptr<schedule::Calendar>, double>& calendarHours,
                            const base::Progress& progress) {
  // Alone, a project keeps only the relationships inside it; combined, it also
  // takes those from the other projects that enter the same schedule.
  const char* const projectFilter = combined ? " FROM \"TASKPRED\" WHERE \"proj_id\"=?;"
                                             : " FROM \"TASKPRED\" WHERE \"proj_id\"=? AND \"pred_proj_id\"=?;";
  // The combined filter has one placeholder and the other has two, so the second bind must follow
  // the same condition as the text.
  const auto bindProject = [&](SqliteStatement& statement) {
    statement.bindInt(1, projectId);
    if (!combined) statement.bindInt(2, projectId);
  };

  // Counted ahead with the same filter and binds as the row query, so that the total matches the
  // rows read below.
  SqliteStatement count = database.prepare(std::string("SELECT COUNT(*)") + projectFilter);
  if (!count) return true;
  bindProject(count);
  // A count that fails gives 0; the import goes on and each report then says 0.0.
  const int rowCount = count.step() == SQLITE_ROW ? count.columnInt(0) : 0;
  count.finalize();

  SqliteStatement rows = database.prepare(
      std::string("SELECT \"task_id\", \"pred_task_id\", \"pred_type\", \"lag_hr_cnt\"") + projectFilter);
  if (!rows) return true;
  bindProject(rows);

  // The activities must already be in this manager, since importRow looks both ends up in it and
  // adds to it.
  schedule::ActivityManager& manager = *storepoint.activityManager;
  XerHoursPerDay hoursPerDay(calendarHours);
  const std::string stepText = "Creating relationships";
  // The index starts at 0, so four rows report 0, 0.25, 0.5 and 0.75, and 1.0 is not reached here.
  const auto report = [&](std::int32_t rowIndex) {
    progress.reportFraction(stepText, rowCount > 0 ? static_cast<double>(rowIndex) / rowCount : 0.0);
  };
  // The index counts dropped rows too, so the fraction follows the position in the query and may
  // skip steps.
  for (std::int32_t rowIndex = 0;; ++rowIndex) {
    const int result = rows.step();
    if (result == SQLITE_DONE) return true;
    if (result != SQLITE_ROW) {
      LOG(WARNING) << "SQLITE3 error";
      return false;
    }
    if (importRow(rows, manager, activityByTaskId, hoursPerDay) != RowOutcome::droppedAfterIdCheck) report(rowIndex);
  }
}

}  // namespace prj_convert
