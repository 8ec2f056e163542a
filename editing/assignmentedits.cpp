/*
 * Collects edits to resource assignments as values keyed by uuid and turns them into library
 * changes in two stages. Rows come in through load() or add(), and later edits alter only a row's
 * working fields or typed text, while its original stays as it was. current() merges these for
 * lock() and take() alike. take() sorts the rows into added, removed and changed and empties the
 * object; resolve() then binds those values to the schedule's live activities.
 */
#include "assignmentedits.h"

#include "activitymanager.h"
#include "resourcelibrary.h"
#include "unitsformat.h"

#include <glog/logging.h>

#include <charconv>
#include <cmath>

namespace editing {

using schedule::ResourceAssignment;

// The parse must stop exactly at the end of the text, so "12h" is refused. from_chars also accepts
// "inf" and "nan", which the finite test keeps out, and a number too large for a double comes back
// as an error.
std::optional<double> readUnits(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> followingUnits(std::string_view typed, ResourceAssignment::FixedType typedInto,
                                          double count) {
  const std::optional<double> value = readUnits(typed);
  if (!value) return std::nullopt;
  // With a count of 4, "12" typed as a total gives 3 per base unit, and "12" typed per base unit
  // gives a total of 48.
  if (typedInto == ResourceAssignment::Total) return formatUnits(count == 0 ? 0.0 : *value / count);
  return formatUnits(count * *value);
}

// An assignment without a resource gets the nil uuid, so such rows of one activity share a single
// key.
AssignmentEdits::Key AssignmentEdits::keyOf(const AssignmentSpec& assignment) {
  return {assignment.activity, assignment.resource ? assignment.resource->getUuid() : schedule::nilUuid()};
}

AssignmentEdits::Key AssignmentEdits::keyOf(const ResourceAssignment& assignment) {
  return keyOf(AssignmentSpec(assignment));
}

void AssignmentEdits::clear() {
  rows_.clear();
  removed_.clear();
}

void AssignmentEdits::load(const ResourceAssignment& assignment) {
  AssignmentSpec spec(assignment);
  // Replaces a row already held under the key, pending edits included, and starts it unmodified.
  rows_.insert_or_assign(keyOf(spec), Row{spec, false, false, spec.fixedType, spec.allocation, spec.accrueAt, {}});
}

bool AssignmentEdits::add(const ResourceAssignment& assignment) {
  AssignmentSpec spec(assignment);
  const Key key = keyOf(spec);
  // Refusing a pair that awaits deletion keeps this method from putting one key in both maps,
  // where take() would report it as removed and added at once.
  if (hasRow(key) || isDeleted(key)) return false;
  rows_.emplace(key, Row{spec, true, true, spec.fixedType, spec.allocation, spec.accrueAt, {}});
  return true;
}

bool AssignmentEdits::remove(const Key& key) {
  const auto found = rows_.find(key);
  if (found == rows_.end()) return false;
  // The original values are kept, not the edited ones, because they are what the library still
  // holds. An added row leaves nothing behind, so add() accepts the pair again.
  if (!found->second.added) removed_.emplace(key, found->second.original);
  rows_.erase(found);
  return true;
}

AssignmentEdits::Row* AssignmentEdits::row(const Key& key) {
  const auto found = rows_.find(key);
  return found == rows_.end() ? nullptr : &found->second;
}

const AssignmentEdits::Row* AssignmentEdits::findRow(const Key& key) const {
  const auto found = rows_.find(key);
  return found == rows_.end() ? nullptr : &found->second;
}

bool AssignmentEdits::isDeleted(const Key& key) const { return removed_.count(key) != 0; }

void AssignmentEdits::type(const Key& key, std::string text) {
  if (Row* edited = row(key)) {
    edited->modified = true;
    edited->typed = std::move(text);
  }
}

void AssignmentEdits::lock(const Key& key, FixedType locked, schedule::Activity* activity, std::int32_t m) {
  Row* edited = row(key);
  if (edited == nullptr) return;
  edited->modified = true;
  if (edited->fixedType == locked) return;
  // Must be read before the typed text is cleared, so that a typed number is the one converted;
  // unreadable text falls back to the stored allocation. Text left in place would be read by
  // current() as a value of the newly locked member.
  const AssignmentSpec now = current(*edited);
  edited->typed.reset();
  const ResourceAssignment before(activity, now.resource, now.fixedType, now.allocation, now.accrueAt);
  edited->allocation = locked == ResourceAssignment::Base ? before.getUnitsPerBaseUnit(m) : before.getTotalUnits(m);
  edited->fixedType = locked;
}

void AssignmentEdits::setAccrueAt(const Key& key, AccrueAt accrueAt) {
  if (Row* edited = row(key)) {
    edited->modified = true;
    edited->accrueAt = accrueAt;
  }
}

bool AssignmentEdits::isModified() const {
  if (!removed_.empty()) return true;
  for (const auto& [key, edited] : rows_) {
    if (edited.modified) return true;
  }
  return false;
}

std::vector<std::string> AssignmentEdits::unreadableRows() const {
  std::vector<std::string> names;
  for (const auto& [key, edited] : rows_) {
    if (edited.typed && !readUnits(*edited.typed)) {
      names.push_back(edited.original.resource ? edited.original.resource->getName() : std::string());
    }
  }
  return names;
}

AssignmentSpec AssignmentEdits::current(const Row& row) {
  AssignmentSpec now = row.original;
  now.fixedType = row.fixedType;
  now.allocation = row.allocation;
  now.accrueAt = row.accrueAt;
  if (row.typed) {
    if (const std::optional<double> typed = readUnits(*row.typed)) {
      now.allocation = *typed;
    } else {
      LOG(WARNING) << "Ignoring unparsable allocation text '" << *row.typed << "'";
    }
  }
  return now;
}

AssignmentEdits::Pending AssignmentEdits::take() {
  Pending pending;
  for (const auto& [key, removed] : removed_) pending.removed.push_back(removed);
  for (const auto& [key, edited] : rows_) {
    // Tested first because add() sets modified too; an added row has no library state to compare
    // with and goes out whatever was edited.
    if (edited.added) {
      pending.added.push_back(current(edited));
    } else if (edited.modified) {
      AssignmentSpec now = current(edited);
      const AssignmentSpec& was = edited.original;
      // The modified flag says only that the row was touched. A stored total of 8 typed again as
      // "8" matches the original in all three fields and yields no change.
      if (now.fixedType != was.fixedType || now.allocation != was.allocation || now.accrueAt != was.accrueAt) {
        pending.changed.emplace_back(was, std::move(now));
      }
    }
  }
  clear();
  return pending;
}

namespace {

std::optional<ResourceAssignment> onSchedule(const AssignmentSpec& spec, const schedule::ActivityManager& schedule) {
  schedule::Activity* activity = schedule.findActivityByUuid(spec.activity);
  if (activity == nullptr) {
    LOG(INFO) << "Pending resource assignment change dropped: activity " << schedule::uuidToString(spec.activity)
              << " is gone";
    return std::nullopt;
  }
  // The resource must be the very object the library finds under its uuid; a different object with
  // the same uuid counts as gone.
  if (spec.resource == nullptr ||
      schedule.getResourceLibrary().findResource(spec.resource->getUuid()) != spec.resource) {
    LOG(INFO) << "Pending resource assignment change dropped: resource '"
              << (spec.resource ? spec.resource->getName() : std::string()) << "' is gone";
    return std::nullopt;
  }
  return ResourceAssignment(activity, spec.resource, spec.fixedType, spec.allocation, spec.accrueAt);
}

}  // namespace

AssignmentEdits::Resolved AssignmentEdits::resolve(const Pending& pending, const schedule::ActivityManager& schedule) {
  Resolved resolved;
  for (const AssignmentSpec& spec : pending.added) {
    if (auto found = onSchedule(spec, schedule)) resolved.added.push_back(*found);
  }
  for (const AssignmentSpec& spec : pending.removed) {
    if (auto found = onSchedule(spec, schedule)) resolved.removed.push_back(*found);
  }
  for (const auto& [was, becomes] : pending.changed) {
    auto before = onSchedule(was, schedule);
    auto after = before ? onSchedule(becomes, schedule) : std::nullopt;
    if (before && after) resolved.changed.emplace_back(*before, *after);
  }
  return resolved;
}

}  // namespace editing
