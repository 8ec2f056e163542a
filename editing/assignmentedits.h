#pragma once
// The resource assignments pane's pending edits of the focused activity's
// assignments, kept by activity and resource uuid so that they outlive the
// objects they were made on: rows loaded from the library or added, rows
// deleted, and for each row the locked member, its exact value, the text the
// planner typed into it and the accrual.
//
//   AssignmentEdits edits;
//   for (const ResourceAssignment& a : library.getAssignments(activity)) edits.load(a);
//   edits.type(key, "12");
//   edits.lock(key, ResourceAssignment::Base, activity, m);
//   AssignmentEdits::Pending pending = edits.take();          // the edits, emptied
//   AssignmentEdits::Resolved now = AssignmentEdits::resolve(pending, schedule);
//
// A value is read from text only when the planner typed it: an untouched row
// keeps its stored allocation exactly, and moving the lock without typing
// converts that exact value with the assignment's own unit figures. A typed
// text that reads as no number keeps the stored value (logged).

#include "assignmentspec.h"
#include "resources.h"
#include "uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace editing {

// The whole text as a finite number in the C locale ("1,5" and " 2" read as none).
std::optional<double> readUnits(std::string_view text);

// What the other member of a row shows while the planner types `typed` into
// the locked one: units per base unit typed / count from a total (0 for a
// zero count), a total count × typed from units per base unit; none when the
// text reads as no number.
std::optional<std::string> followingUnits(std::string_view typed, schedule::ResourceAssignment::FixedType typedInto,
                                          double count);

class AssignmentEdits {
 public:
  using FixedType = schedule::ResourceAssignment::FixedType;
  using AccrueAt = schedule::ResourceAssignment::AccrueAt;

  struct Key {
    schedule::Uuid activity;
    schedule::Uuid resource;
    bool operator<(const Key& other) const {
      return activity != other.activity ? activity < other.activity : resource < other.resource;
    }
    bool operator==(const Key& other) const { return activity == other.activity && resource == other.resource; }
  };

  struct Row {
    AssignmentSpec original;
    bool added = false;
    bool modified = false;
    FixedType fixedType;
    double allocation;
    AccrueAt accrueAt;
    // Typed into the locked member since it was locked; read when taken.
    std::optional<std::string> typed;
  };

  struct Pending {
    std::vector<AssignmentSpec> added;
    std::vector<AssignmentSpec> removed;
    // (as the library holds it, as it becomes)
    std::vector<std::pair<AssignmentSpec, AssignmentSpec>> changed;
    bool empty() const { return added.empty() && removed.empty() && changed.empty(); }
  };

  struct Resolved {
    std::vector<schedule::ResourceAssignment> added;
    std::vector<schedule::ResourceAssignment> removed;
    std::vector<std::pair<schedule::ResourceAssignment, schedule::ResourceAssignment>> changed;
    bool empty() const { return added.empty() && removed.empty() && changed.empty(); }
  };

  static Key keyOf(const AssignmentSpec& assignment);
  static Key keyOf(const schedule::ResourceAssignment& assignment);

  void clear();
  // A row as the library holds it.
  void load(const schedule::ResourceAssignment& assignment);
  // A new row; false when the pair has a row or a deleted row already.
  bool add(const schedule::ResourceAssignment& assignment);
  // Deletes the row: an added one is forgotten, a loaded one is removed from
  // the library when taken. False without such a row.
  bool remove(const Key& key);
  // The planner typed `text` into the row's locked member.
  void type(const Key& key, std::string text);
  // The row's lock moves to `locked`, the value converted on `activity` with
  // the statusing method `m`; the locked member clicked again only marks the
  // row modified.
  void lock(const Key& key, FixedType locked, schedule::Activity* activity, std::int32_t m);
  void setAccrueAt(const Key& key, AccrueAt accrueAt);

  bool hasRow(const Key& key) const { return rows_.count(key) != 0; }
  const Row* findRow(const Key& key) const;
  bool isDeleted(const Key& key) const;
  // Rows changed, added or deleted since the last load or take.
  bool isModified() const;
  // The rows whose typed text reads as no number, by resource name.
  std::vector<std::string> unreadableRows() const;

  // What the edits come to, and the edits emptied.
  Pending take();
  // `pending` on the schedule's activities and resources; what refers to an
  // activity or resource that is gone is left out (logged).
  static Resolved resolve(const Pending& pending, const schedule::ActivityManager& schedule);

 private:
  Row* row(const Key& key);
  // The row's value with its typed text read (an unreadable one logged and kept out).
  static AssignmentSpec current(const Row& row);

  std::map<Key, Row> rows_;
  std::map<Key, AssignmentSpec> removed_;
};

}  // namespace editing
