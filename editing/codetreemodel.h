#pragma once
// The working copy the code library dialog edits: the codes of a schedule as
// rows, each code with its values under it, plus how many activities hold each
// value. Nothing reaches the schedule until buildCodes hands a new library to
// ActivityCodesManipCommand.
//
//   CodeTreeModel tree(*schedule);
//   const CodeTreeRow* code = tree.addCode(nullptr);          // "New Code 1", last
//   const CodeTreeRow* value = tree.addValue(code);           // "New Value 1"
//   tree.renameValue(*value, "Design");                       // refused names answer false
//   BuiltCodes built = tree.buildCodes();                     // built.refused lists what would be lost
//
// A row is held at a stable address for as long as it stays in the tree, so
// a view can use it as its item. Rows of one parent are in library order.
// Names are compared exactly (case-sensitive).

#include "activitycode.h"
#include "activitymanager.h"
#include "uuid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace editing {

// A code row (no parent) or a value row (its code as parent).
struct CodeTreeRow {
  std::string name;
  schedule::Uuid uuid{};
  // Code rows only: the code's "<none>" value.
  schedule::Uuid noneUuid{};
  CodeTreeRow* parent = nullptr;
  // Code rows only: the values, in order.
  std::vector<std::unique_ptr<CodeTreeRow>> values;

  bool isCode() const { return parent == nullptr; }
};

// How many activities hold each (code, value) pair.
struct CodeValueKey {
  schedule::Uuid code;
  schedule::Uuid value;
  friend bool operator==(const CodeValueKey&, const CodeValueKey&) = default;
};
struct CodeValueKeyHash {
  std::size_t operator()(const CodeValueKey& key) const noexcept;
};
using CodeUsageCounts = std::unordered_map<CodeValueKey, std::uint64_t, CodeValueKeyHash>;

// One pass over the schedule's activities.
CodeUsageCounts countCodeUsage(const schedule::ActivityManager& schedule);

// What buildCodes makes of the tree: the library, and the "code: value" text
// of each value ActivityCode::addValue refused, which the library would drop
// with its assignments.
struct BuiltCodes {
  std::vector<schedule::ActivityCode> codes;
  std::vector<std::string> refused;
};

class CodeTreeModel {
 public:
  // The schedule's library and its usage counts.
  explicit CodeTreeModel(const schedule::ActivityManager& schedule);
  CodeTreeModel(std::vector<schedule::ActivityCode> library, CodeUsageCounts usage);

  const std::vector<std::unique_ptr<CodeTreeRow>>& codes() const { return codes_; }
  // The activities that hold the value row's value; 0 for a code row and for
  // a pair that was never counted.
  std::uint64_t usage(const CodeTreeRow& row) const;

  // "New Code <n>" with the smallest n no code row has; "New Value <n>" the
  // same among the values of `code` only.
  std::string newCodeName() const;
  std::string newValueName(const CodeTreeRow& code) const;

  // A new code with new uuids, after the code of `selected` (a code or a
  // value row), or last without one. Answers the new row.
  const CodeTreeRow* addCode(const CodeTreeRow* selected);
  // A new value after `selected` when it is a value row, last in `selected`
  // when it is a code row; null (nothing added) without a selection.
  const CodeTreeRow* addValue(const CodeTreeRow* selected);

  // Why a value row may not take `name`: empty when it may. Refused: a name
  // empty once trimmed, "<none>", "<unassigned>" and one another value of the
  // same code holds.
  std::string valueNameProblem(const CodeTreeRow& value, const std::string& name) const;
  // Code names are not checked; a value name that valueNameProblem refuses
  // leaves the row as it was and answers false.
  void renameCode(const CodeTreeRow& code, std::string name);
  bool renameValue(const CodeTreeRow& value, std::string name);

  // The row to select once `row` is gone (its next sibling, else its
  // previous one, else null).
  const CodeTreeRow* rowAfterDelete(const CodeTreeRow& row) const;
  // Removes the row, a code with its values. `row` is invalid afterwards.
  void deleteRow(const CodeTreeRow& row);

  // Value rows only. A move swaps the row's name and uuid with its previous
  // (up) or next (down) sibling, so both rows stay where they are and the
  // answer is the row that now holds what moved; null when it cannot move.
  const CodeTreeRow* moveUp(const CodeTreeRow& value);
  const CodeTreeRow* moveDown(const CodeTreeRow& value);
  bool canMoveUp(const CodeTreeRow& value) const;
  bool canMoveDown(const CodeTreeRow& value) const;
  std::size_t indexOf(const CodeTreeRow& row) const;

  // Merges `source` by name: a code is the first code row of its name, or a
  // new row appended last; a value the target code's name holds already
  // stays, another is appended to the target. Rows are never renamed,
  // removed or reordered. A source uuid the tree holds (as a code, a "<none>"
  // value or a value), now or before, is replaced by a new one. `added` is
  // called after each row goes in, a code before its values.
  void importCodes(const std::vector<schedule::ActivityCode>& source,
                   const std::function<void(const CodeTreeRow&)>& added = {});

  // The library of the tree in display order, with the user-defined data of
  // every code and value that was in the library taken at the start.
  BuiltCodes buildCodes() const;

 private:
  CodeTreeRow* appendCode(std::size_t position, std::string name, const schedule::Uuid& uuid,
                          const schedule::Uuid& noneUuid);
  CodeTreeRow* insertValue(CodeTreeRow& code, std::size_t position, std::string name, const schedule::Uuid& uuid);
  schedule::Uuid freshUuid(const schedule::Uuid& wanted);
  CodeTreeRow* firstCodeNamed(const std::string& name) const;
  bool codeNameHoldsValue(const std::string& codeName, const std::string& valueName) const;
  static CodeTreeRow& mutableRow(const CodeTreeRow& row) { return const_cast<CodeTreeRow&>(row); }

  std::vector<std::unique_ptr<CodeTreeRow>> codes_;
  // The library as it was taken, for its user-defined data.
  std::vector<schedule::ActivityCode> original_;
  CodeUsageCounts usage_;
  // How many code rows hold each name, and for each code row how many of its
  // values hold each name: new names are checked against these.
  std::unordered_map<std::string, std::size_t> codeNames_;
  std::unordered_map<const CodeTreeRow*, std::unordered_map<std::string, std::size_t>> valueNames_;
  // Every uuid the tree has held, deleted rows' included, so that an import
  // cannot bring back a deleted value's uuid for its former holders.
  std::unordered_set<schedule::Uuid, schedule::UuidHash> uuidsSeen_;
};

}  // namespace editing
