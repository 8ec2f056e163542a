/*
 * Turns one activity's relationships into finished grid rows, and decides what a typed activity ID
 * would create. predSuccRows copies the activity's list, sorts it and passes each relationship to
 * a RowBuilder, which appends the row and its replacement rows straight into the result. The
 * builder must first have seen the whole list, because the types a row offers depend on its
 * sibling rows. The entry functions keep no state: entryRelationship walks its checks to an
 * outcome, and entryMessage puts that outcome into words. Relationship types are plain numbers 0
 * to 3 throughout, used as array indexes and as bit positions.
 */
#include "predsuccrows.h"

#include "activechain.h"
#include "activity.h"
#include "activityidorder.h"
#include "activitymanager.h"
#include "calendar.h"
#include "columns/column.h"
#include "columns/datecolumns.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "relationship.h"
#include "relationshiprules.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>
#include <bitset>
#include <unordered_map>
#include <utility>

namespace editing {

namespace {

// Indexed by the type number, and relationshipTypeOfName returns the index as the type, so the
// order must match the Relationship constants: "Finish to Start" stands at 2.
constexpr std::array<const char*, 4> kTypeNames = {"Start to Start", "Start to Finish", "Finish to Start",
                                                   "Finish to Finish"};

// The order a new relationship takes the first free type in.
constexpr std::array<std::int32_t, 4> kNewTypeOrder = {schedule::Relationship::FS, schedule::Relationship::SS,
                                                       schedule::Relationship::FF, schedule::Relationship::SF};

using TypeSet = std::bitset<4>;

// Can be null when the relationship lacks that end, so callers test the result before reading from
// it.
const schedule::Activity* otherEnd(const schedule::Relationship& relationship, PredSuccSide side) {
  return side == PredSuccSide::Predecessors ? relationship.getPredecessor() : relationship.getSuccessor();
}

// Ascending by the other activity's ID, ties by type, then by the ID's text
// and the lag, so that the rows never follow the order the schedule stores.
std::vector<schedule::Relationship> sortedByOtherId(std::vector<schedule::Relationship> relationships,
                                                    PredSuccSide side) {
  // The sort key is built once per relationship instead of in each comparison. The pointer leads
  // into the parameter vector, which must not grow or be reordered while these exist.
  struct Keyed {
    schedule::ActivityIdSortKey key;
    const schedule::Relationship* relationship;
  };
  // Static because idOf returns a reference, which needs a string that outlives the call. A
  // relationship without its other end sorts as an empty ID.
  static const std::string kNoId;
  std::vector<Keyed> keyed;
  keyed.reserve(relationships.size());
  for (const schedule::Relationship& relationship : relationships) {
    const schedule::Activity* other = otherEnd(relationship, side);
    keyed.push_back({schedule::ActivityIdSortKey(other ? other->getId() : kNoId), &relationship});
  }
  const auto idOf = [side](const schedule::Relationship& r) -> const std::string& {
    const schedule::Activity* other = otherEnd(r, side);
    return other ? other->getId() : kNoId;
  };
  // Two keys can be equal while their texts differ, so the text is compared again after the type.
  // The lag's unit comes last: equal counts in different units still get a fixed order.
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    const schedule::Relationship& x = *a.relationship;
    const schedule::Relationship& y = *b.relationship;
    if (x.getType() != y.getType()) return x.getType() < y.getType();
    if (idOf(x) != idOf(y)) return idOf(x) < idOf(y);
    if (x.getLag().count != y.getLag().count) return x.getLag().count < y.getLag().count;
    return static_cast<int>(x.getLag().unit) < static_cast<int>(y.getLag().unit);
  });
  std::vector<schedule::Relationship> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& entry : keyed) sorted.push_back(*entry.relationship);
  return sorted;
}

// Holds references to the schedule and to the caller's result, so it must not outlive either. Call
// noteUsedTypes with the full list before the first addRelationshipRow, or the Type cells would
// offer types that already join the two activities.
class RowBuilder {
 public:
  RowBuilder(schedule::ProjectManager& project, const schedule::ActivityManager& schedule, PredSuccSide side,
             PredSuccRows& out)
      : schedule_(schedule), side_(side), out_(out) {
    context_.storepoint = activeStorepointOrNull(project);
    context_.layout = activeLayoutOrNull(project);
    // Without a storepoint the list stays empty and rowOf leaves the Start and Finish cells blank.
    if (context_.storepoint) context_.storepoints.push_back(context_.storepoint);
  }

  // The types joining each other activity to the shown one on the pane's
  // side: all of them are in the shown activity's list, so no row asks the
  // schedule, whose answer costs a walk of the other activity's list.
  void noteUsedTypes(const schedule::RelationshipList& relationships) {
    for (const schedule::Relationship& relationship : relationships) {
      const std::int32_t type = relationship.getType();
      // The check comes first because std::bitset::set throws for a position outside its four
      // bits.
      if (schedule::Relationship::isKnownType(type)) used_[otherEnd(relationship, side_)].set(type);
    }
  }

  void addRelationshipRow(const schedule::Relationship& relationship) {
    // The row goes in before its replacements, so they end up directly below it. The colour is set
    // through back() while this row is still the last one.
    out_.rows.push_back(rowOf(relationship, false));
    if (!schedule_.isIgnoredByRetainedLogic(relationship)) return;
    out_.rows.back().textColour = kIgnoredRowColour;
    // The replacements that keep the shown activity on its side.
    std::vector<schedule::Relationship> kept;
    for (const schedule::Relationship& replacement : schedule_.getRetainedLogicReplacements(relationship)) {
      const bool sameSide = side_ == PredSuccSide::Predecessors
                                ? replacement.getSuccessor() == relationship.getSuccessor()
                                : replacement.getPredecessor() == relationship.getPredecessor();
      // On the predecessor pane of C, where B to C is ignored, a replacement A to C is kept and B
      // to D is dropped, since D is not the shown activity.
      if (sameSide) kept.push_back(replacement);
    }
    for (const schedule::Relationship& replacement : sortedByOtherId(std::move(kept), side_)) {
      PredSuccRow row = rowOf(replacement, true);
      row.textColour = kReplacementRowColour;
      row.replacement = true;
      // Has to follow rowOf, which opens the Lag and Type cells for editing.
      row.readOnly.fill(true);
      row.typeChoices.clear();
      // otherId takes off exactly these two spaces, so the two must change together.
      row.cells[IdCell] = "  " + row.cells[IdCell];
      out_.rows.push_back(std::move(row));
    }
  }

 private:
  PredSuccRow rowOf(const schedule::Relationship& relationship, bool replacement) {
    PredSuccRow row;
    row.relationship = RelationshipSpec(relationship);
    const schedule::Activity* predecessor = relationship.getPredecessor();
    const schedule::Activity* successor = relationship.getSuccessor();
    const schedule::Activity* other = otherEnd(relationship, side_);
    row.readOnly.fill(true);
    row.readOnly[LagCell] = false;
    row.readOnly[TypeCell] = false;
    if (other) {
      row.cells[IdCell] = other->getId();
      row.cells[DescriptionCell] = other->getDescription();
    }
    row.cells[LagCell] = std::to_string(relationship.getLag().count);
    const std::int32_t type = relationship.getType();
    row.cells[TypeCell] = relationshipTypeName(type);
    // The allowed types depend on both activities' types, so a relationship missing an end gets no
    // choices.
    if (predecessor && successor && !replacement) {
      const schedule::RelationshipTypeSet allowed =
          schedule::allowedRelationshipTypes(predecessor->getType(), successor->getType());
      const auto found = used_.find(other);
      const TypeSet used = found == used_.end() ? TypeSet() : found->second;
      for (std::int32_t choice = 0; choice < 4; ++choice) {
        // The row's own type is in the used set too, hence the separate test. With all four types
        // allowed and SS and FS joining the pair, the FS row offers SF, FS and FF.
        if (allowed.test(choice) && (choice == type || !used.test(choice)))
          row.typeChoices.emplace_back(kTypeNames[choice]);
      }
    }
    row.cells[DrivingCell] = isDriving(relationship) ? "1" : "0";
    if (other && context_.storepoint) {
      // One column object of each kind serves all rows; what differs per row comes in through the
      // activity.
      static const schedule::CurrentStartColumn start;
      static const schedule::CurrentFinishColumn finish;
      row.cells[StartCell] = start.getCell(*other, context_).text;
      row.cells[FinishCell] = finish.getCell(*other, context_).text;
    }
    if (other) {
      row.cells[TotalFloatCell] = std::to_string(other->getTotalFloat().count);
      row.cells[FreeFloatCell] = std::to_string(other->getFreeFloat().count);
      row.cells[PathFloatCell] = std::to_string(other->getPathFloat().count);
    }
    return row;
  }

  // Without a calendar the relationship cannot be measured: "0", and the
  // caller logs it once rather than once per row.
  bool isDriving(const schedule::Relationship& relationship) {
    const std::shared_ptr<schedule::Calendar>& predecessorCalendar =
        schedule_.getCalendar(relationship.getPredecessor());
    const std::shared_ptr<schedule::Calendar>& successorCalendar = schedule_.getCalendar(relationship.getSuccessor());
    if (!predecessorCalendar || !successorCalendar) {
      // Replacement rows pass through here as well, so the count can exceed the number of listed
      // relationships.
      ++out_.withoutCalendar;
      return false;
    }
    return relationship.isDriving(predecessorCalendar, successorCalendar);
  }

  const schedule::ActivityManager& schedule_;
  PredSuccSide side_;
  PredSuccRows& out_;
  schedule::ColumnContext context_;
  // The types already joining each other activity to the shown one, filled by noteUsedTypes and
  // only read afterwards.
  std::unordered_map<const schedule::Activity*, TypeSet> used_;
};

}  // namespace

const std::array<const char*, PredSuccColumnCount>& predSuccColumnLabels() {
  // The order must follow PredSuccColumn, whose values index the cells. Being static, the array
  // stays valid behind the returned reference.
  static constexpr std::array<const char*, PredSuccColumnCount> kLabels = {
      "ID", "Description", "Lag", "Type", "Driving", "Start", "Finish", "Total Float", "Free Float", "Path Float"};
  return kLabels;
}

std::string relationshipTypeName(std::int32_t type) {
  return schedule::Relationship::isKnownType(type) ? kTypeNames[type] : std::string();
}

// The reverse of relationshipTypeName. The match is exact, including case and spaces.
std::optional<std::int32_t> relationshipTypeOfName(std::string_view name) {
  for (std::int32_t type = 0; type < 4; ++type) {
    if (name == kTypeNames[type]) return type;
  }
  return std::nullopt;
}

std::string PredSuccRow::otherId() const {
  const std::string& id = cells[IdCell];
  // Only a replacement row is stripped, so an ordinary ID that itself begins with two spaces comes
  // back whole.
  return replacement && id.starts_with("  ") ? id.substr(2) : id;
}

PredSuccRows predSuccRows(schedule::ProjectManager& project, const schedule::Activity* shown, PredSuccSide side) {
  PredSuccRows out;
  const schedule::ActivityManager* schedule = activeScheduleOrNull(project);
  if (shown == nullptr || schedule == nullptr) return out;
  out.shownId = shown->getId();
  const bool flag =
      shown->getType() == schedule::Activity::StartFlag || shown->getType() == schedule::Activity::FinishFlag;
  // Leaves after shownId is set, so an inactive pane can still tell which activity it stands for.
  if (side == PredSuccSide::Successors && flag) return out;
  out.active = true;
  const schedule::RelationshipList& listed =
      side == PredSuccSide::Predecessors ? shown->getPredecessors() : shown->getSuccessors();
  RowBuilder builder(project, *schedule, side, out);
  builder.noteUsedTypes(listed);
  out.rows.reserve(listed.size() + 1);
  for (const schedule::Relationship& relationship :
       sortedByOtherId(std::vector<schedule::Relationship>(listed.begin(), listed.end()), side)) {
    builder.addRelationshipRow(relationship);
  }
  if (out.withoutCalendar > 0)
    LOG(ERROR) << "No calendar to tell driving relationships of " << out.shownId << " by (" << out.withoutCalendar
               << " relationships shown as not driving)";
  return out;
}

// The type is a separate argument, so a caller can look for a type other than the one stored in
// the row.
std::optional<schedule::Relationship> findRowRelationship(const schedule::ActivityManager& schedule,
                                                          const RelationshipSpec& row, std::int32_t type) {
  const schedule::Activity* predecessor = schedule.findActivityById(row.predecessorId);
  const schedule::Activity* successor = schedule.findActivityById(row.successorId);
  if (predecessor == nullptr || successor == nullptr) return std::nullopt;
  return schedule.findRelationship(predecessor, successor, type);
}

EntryDecision entryRelationship(const schedule::ActivityManager& schedule, const schedule::Activity& shown,
                                const std::string& typedId, PredSuccSide side, bool reversed) {
  EntryDecision decision;
  const schedule::Activity* typed = schedule.findActivityById(typedId);
  if (typed == nullptr) return decision;
  // Both ends are filled in before the checks, so each later return carries them. Only an unknown
  // ID leaves them null.
  decision.outcome = EntryOutcome::Itself;
  decision.predecessor = side == PredSuccSide::Predecessors ? typed : &shown;
  decision.successor = side == PredSuccSide::Predecessors ? &shown : typed;
  if (typedId == shown.getId()) return decision;
  if (decision.predecessor->getType() == schedule::Activity::Hammock) {
    if (decision.successor->getType() == schedule::Activity::Hammock) {
      decision.outcome = EntryOutcome::BothHammocks;
      return decision;
    }
    // The first call returns with the ends unswapped, so the question can name the hammock. The
    // second call, with `reversed` set, gets past this point. Where the predecessor is no hammock,
    // `reversed` changes nothing.
    if (!reversed) {
      decision.outcome = EntryOutcome::AskReverse;
      return decision;
    }
    std::swap(decision.predecessor, decision.successor);
  }
  // Worked out after the possible swap, since the allowed types and the existing relationships
  // both depend on the direction.
  const schedule::RelationshipTypeSet allowed =
      schedule::allowedRelationshipTypes(decision.predecessor->getType(), decision.successor->getType());
  // If all types are allowed and FS and SS already join the two, the result is FF.
  for (const std::int32_t type : kNewTypeOrder) {
    if (allowed.test(type) && !schedule.hasRelationship(decision.predecessor, decision.successor, type)) {
      decision.outcome = EntryOutcome::Create;
      decision.type = type;
      return decision;
    }
  }
  decision.outcome = EntryOutcome::AllTypesExist;
  return decision;
}

EntryMessage entryMessage(const EntryDecision& decision) {
  switch (decision.outcome) {
    case EntryOutcome::UnknownId:
      return {"There are no activities with that ID.", "Invalid Value"};
    case EntryOutcome::Itself:
      return {"An activity can not relate to itself.", "Invalid Value"};
    case EntryOutcome::BothHammocks:
      return {"You may not relate two hammock activities.", "Invalid Value"};
    case EntryOutcome::AskReverse:
      // For AskReverse the predecessor is still the hammock, whichever pane the ID was typed in.
      return {"Activity " + (decision.predecessor ? decision.predecessor->getId() : std::string()) +
                  " is a Hammock and cannot be the predecessor in a relationship.  Would you like to reverse the "
                  "relationship?",
              "Invalid Relationship"};
    case EntryOutcome::AllTypesExist:
      return {"All possible relationships between these two activities already exist.", "Cannot create relationship"};
    case EntryOutcome::Create:
      break;
  }
  // Create has nothing to refuse or ask, so its text and caption are both empty.
  return {};
}

}  // namespace editing
