/*
 * Shows the relationships of an activity as one line of text, with the relationship list itself as
 * the cell's value. Both columns take one path: getCell fetches the list, relationshipText writes
 * it out, and makeCell joins text and value. They differ in the list they fetch and in the end of
 * each relationship they name. The context's storepoint supplies the schedule that decides the
 * driving marks. Both pass 0 as their column flags, and neither changes an activity.
 */
#include "columns/relationshipcolumns.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "relationship.h"
#include "storepoint.h"

#include <charconv>
#include <string_view>

namespace schedule {

namespace fields = data::activity;

namespace {

enum class Side { Predecessor, Successor };

// A type outside the four gives an empty view, so its entry still shows the ID and lag, just
// without letters.
std::string_view typeLetters(std::int32_t type) {
  switch (type) {
    case Relationship::SS:
      return "SS";
    case Relationship::SF:
      return "SF";
    case Relationship::FS:
      return "FS";
    case Relationship::FF:
      return "FF";
    default:
      return {};
  }
}

// Writes 3 as "+3d", -2 as "-2d" and 0 as nothing. Only the plus is added by hand, because
// to_chars writes a minus but never a plus.
void appendLag(std::string& text, const BaseSpan& lag) {
  if (lag.count == 0) return;
  if (lag.count > 0) text += '+';
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, lag.count);
  // to_chars leaves no terminating null, so the end of the digits is known only from result.ptr.
  text.append(digits, result.ptr);
  // The suffix is fixed, so a list reads alike whatever unit each lag was entered in.
  text += 'd';
}

// Without a schedule no relationship counts as driving, so the list still reads, only without
// marks.
bool isDriving(const Relationship& r, const ActivityManager* schedule) {
  return schedule != nullptr && schedule->isDrivingRelationship(r);
}

std::string relationshipText(const RelationshipList& relationships, Side side, const ActivityManager* schedule) {
  std::string text;
  for (const Relationship& r : relationships) {
    if (!text.empty()) text += ", ";
    const Activity* other = side == Side::Predecessor ? r.getPredecessor() : r.getSuccessor();
    // A relationship without an activity at that end keeps its entry and shows its type and lag
    // alone.
    if (other != nullptr) text += other->getId();
    text += typeLetters(r.getType());
    appendLag(text, r.getLag());
    if (isDriving(r, schedule)) text += '*';
  }
  return text;
}

// Copied into place: g++ 12 misreads moving the inline elements of a small
// vector into an optional as a read past their end (-Wstringop-overread).
std::optional<RelationshipList> valueOf(const RelationshipList& relationships) {
  std::optional<RelationshipList> value(std::in_place);
  value->assign(relationships.begin(), relationships.end());
  return value;
}

// The storepoint keeps ownership, so the pointer must not outlive it. Null when there is no
// storepoint or it holds no schedule.
const ActivityManager* scheduleOf(const ColumnContext& context) {
  return context.storepoint != nullptr ? context.storepoint->activityManager.get() : nullptr;
}

}  // namespace

// ---- Predecessors ----

PredecessorsColumn::PredecessorsColumn() : EasyDeserializedColumn(0) {}

ColumnCell PredecessorsColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  RelationshipList relationships = fields::getPredecessors(activity);
  // Text and value come from the same fetched list, so they cannot disagree within a cell.
  std::string text = relationshipText(relationships, Side::Predecessor, scheduleOf(context));
  return makeCell(std::move(text), toColumnValue(relationships), HAlign::Left);
}

ColumnCell PredecessorsColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell PredecessorsColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                 const Layout&) const {
  return ColumnCell::empty();
}

bool PredecessorsColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void PredecessorsColumn::sort(std::vector<Activity*>&, bool, const ColumnContext&) const {}

// The storepoint plays no part here. The result is present even for an empty list, so no
// predecessors means an empty list and not a missing value.
std::optional<RelationshipList> PredecessorsColumn::getValue(const Activity& activity, Storepoint*) const {
  return valueOf(fields::getPredecessors(activity));
}

// ---- Successors ----

SuccessorsColumn::SuccessorsColumn() : EasyDeserializedColumn(0) {}

ColumnCell SuccessorsColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  // The activity is the predecessor end of these relationships, so the successor end is the one to
  // name.
  RelationshipList relationships = fields::getSuccessors(activity);
  std::string text = relationshipText(relationships, Side::Successor, scheduleOf(context));
  return makeCell(std::move(text), toColumnValue(relationships), HAlign::Left);
}

ColumnCell SuccessorsColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell SuccessorsColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                               const Layout&) const {
  return ColumnCell::empty();
}

bool SuccessorsColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void SuccessorsColumn::sort(std::vector<Activity*>&, bool, const ColumnContext&) const {}

std::optional<RelationshipList> SuccessorsColumn::getValue(const Activity& activity, Storepoint*) const {
  return valueOf(fields::getSuccessors(activity));
}

}  // namespace schedule
