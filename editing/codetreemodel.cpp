/*
 * Keeps an editable tree of activity codes and their values, filled from a library and turned back
 * into one by buildCodes. Edits change the rows under codes_ and leave original_ alone, which
 * supplies the user-defined data for the result. The tallies codeNames_ and valueNames_ must
 * follow renames, insertions and deletions, because name checks and generated names rely on them.
 * uuidsSeen_ collects the uuids rows have carried, deleted ones included, so that freshUuid can
 * avoid them. Rows are held by unique_ptr, so their addresses survive changes among siblings and
 * can serve as keys of valueNames_.
 */
#include "codetreemodel.h"

#include <glog/logging.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace editing {

using schedule::ActivityCode;
using schedule::Uuid;

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // For "  ab " the first kept character is at 2 and the last at 3, so 3 - 2 + 1 takes two. The
  // result points into `text` and must not outlive it.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void countName(std::unordered_map<std::string, std::size_t>& names, const std::string& name) { ++names[name]; }

void uncountName(std::unordered_map<std::string, std::size_t>& names, const std::string& name) {
  const auto found = names.find(name);
  if (found == names.end()) return;
  // A name goes once its count reaches zero, so contains() means that some row still has it.
  if (--found->second == 0) names.erase(found);
}

template <typename Taken>
std::string firstFreeName(const char* stem, const Taken& taken) {
  // Gaps are reused: with "New Code 1" and "New Code 3" taken, the answer is "New Code 2".
  for (std::size_t number = 1;; ++number) {
    std::string name = stem + std::to_string(number);
    if (!taken.contains(name)) return name;
  }
}

}  // namespace

std::size_t CodeValueKeyHash::operator()(const CodeValueKey& key) const noexcept {
  const schedule::UuidHash hash;
  // The factor makes the order of the two uuids matter; a plain sum would give a pair and its
  // swapped twin the same hash.
  return hash(key.code) * 31 + hash(key.value);
}

CodeUsageCounts countCodeUsage(const schedule::ActivityManager& schedule) {
  CodeUsageCounts counts;
  schedule.forEachActivity([&](const schedule::Activity& activity) {
    // operator[] starts a new pair at zero. A pair no activity holds gets no entry, and usage()
    // answers 0 for it.
    for (const schedule::CodeAssignment& held : schedule.codesOf(activity)) ++counts[{held.code, held.value}];
  });
  return counts;
}

CodeTreeModel::CodeTreeModel(const schedule::ActivityManager& schedule)
    : CodeTreeModel(schedule.getActivityCodes(), countCodeUsage(schedule)) {}

CodeTreeModel::CodeTreeModel(std::vector<ActivityCode> library, CodeUsageCounts usage)
    : original_(std::move(library)), usage_(std::move(usage)) {
  codes_.reserve(original_.size());
  for (const ActivityCode& code : original_) {
    // Library uuids are taken as they are, without freshUuid, so that rows can still be matched to
    // usage_ and original_.
    CodeTreeRow* row = appendCode(codes_.size(), code.getName(), code.getUuid(), code.getNoneValue().uuid);
    row->values.reserve(code.getValues().size());
    for (const ActivityCode::Value& value : code.getValues())
      insertValue(*row, row->values.size(), value.name, value.uuid);
  }
}

CodeTreeRow* CodeTreeModel::appendCode(std::size_t position, std::string name, const Uuid& uuid, const Uuid& noneUuid) {
  auto row = std::make_unique<CodeTreeRow>();
  row->name = std::move(name);
  row->uuid = uuid;
  row->noneUuid = noneUuid;
  uuidsSeen_.insert(uuid);
  uuidsSeen_.insert(noneUuid);
  // Counted from the row, since `name` has been moved from.
  countName(codeNames_, row->name);
  // Makes an empty tally even for a code without values: valueNameProblem and codeNameHoldsValue
  // use at(), which throws for a missing key.
  valueNames_[row.get()];
  return codes_.insert(codes_.begin() + static_cast<std::ptrdiff_t>(position), std::move(row))->get();
}

CodeTreeRow* CodeTreeModel::insertValue(CodeTreeRow& code, std::size_t position, std::string name, const Uuid& uuid) {
  auto row = std::make_unique<CodeTreeRow>();
  row->name = std::move(name);
  row->uuid = uuid;
  row->parent = &code;
  uuidsSeen_.insert(uuid);
  countName(valueNames_[&code], row->name);
  return code.values.insert(code.values.begin() + static_cast<std::ptrdiff_t>(position), std::move(row))->get();
}

std::uint64_t CodeTreeModel::usage(const CodeTreeRow& row) const {
  if (row.isCode()) return 0;
  const auto found = usage_.find({row.parent->uuid, row.uuid});
  return found == usage_.end() ? 0 : found->second;
}

std::string CodeTreeModel::newCodeName() const { return firstFreeName("New Code ", codeNames_); }

std::string CodeTreeModel::newValueName(const CodeTreeRow& code) const {
  const auto names = valueNames_.find(&code);
  if (names == valueNames_.end()) return "New Value 1";
  return firstFreeName("New Value ", names->second);
}

std::size_t CodeTreeModel::indexOf(const CodeTreeRow& row) const {
  const auto& siblings = row.isCode() ? codes_ : row.parent->values;
  // A row that is not among its siblings gives siblings.size(), which deleteRow tests for before
  // it erases.
  const auto found =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& each) { return each.get() == &row; });
  return static_cast<std::size_t>(found - siblings.begin());
}

const CodeTreeRow* CodeTreeModel::addCode(const CodeTreeRow* selected) {
  std::size_t position = codes_.size();
  // A selected value stands for its code, and the new code lands right behind that code: with the
  // second of four codes selected, the position is 2.
  if (selected != nullptr) position = indexOf(selected->isCode() ? *selected : *selected->parent) + 1;
  return appendCode(position, newCodeName(), freshUuid(schedule::newUuid()), freshUuid(schedule::newUuid()));
}

const CodeTreeRow* CodeTreeModel::addValue(const CodeTreeRow* selected) {
  if (selected == nullptr) return nullptr;
  CodeTreeRow& code = mutableRow(selected->isCode() ? *selected : *selected->parent);
  // A selected value at index 0 puts the new one at 1; a selected code puts it after the code's
  // last value.
  const std::size_t position = selected->isCode() ? code.values.size() : indexOf(*selected) + 1;
  return insertValue(code, position, newValueName(code), freshUuid(schedule::newUuid()));
}

std::string CodeTreeModel::valueNameProblem(const CodeTreeRow& value, const std::string& name) const {
  static const std::string kProblem = "Code values must have a unique name other than <none> and <unassigned>.";
  if (value.isCode()) return {};
  // Trimming serves the blank test alone. Names are compared untrimmed, so "A" and "A " count as
  // different.
  if (trimmed(name).empty() || name == ActivityCode::kNoneValueName || name == ActivityCode::kUnassignedValueName) {
    return kProblem;
  }
  const auto& names = valueNames_.at(value.parent);
  // With one "A" in the code, that row may keep its name, as 1 - 1 = 0; renaming a "B" to "A"
  // finds 1 other and is refused.
  const auto found = names.find(name);
  // The row's own name counts once among its code's names.
  const std::size_t others = found == names.end() ? 0 : found->second - (value.name == name ? 1 : 0);
  return others > 0 ? kProblem : std::string();
}

void CodeTreeModel::renameCode(const CodeTreeRow& code, std::string name) {
  if (!code.isCode()) return;
  // Uncounted first, since `code` is the very row being renamed and its name reads as the new one
  // afterwards. Code names may repeat, so there is no check as in renameValue.
  uncountName(codeNames_, code.name);
  mutableRow(code).name = std::move(name);
  countName(codeNames_, code.name);
}

bool CodeTreeModel::renameValue(const CodeTreeRow& value, std::string name) {
  if (value.isCode() || !valueNameProblem(value, name).empty()) return false;
  auto& names = valueNames_.at(value.parent);
  uncountName(names, value.name);
  mutableRow(value).name = std::move(name);
  countName(names, value.name);
  return true;
}

// Picks the neighbour that remains once `row` is gone, so it has to be asked before deleteRow. Of
// three siblings, index 1 gives the row at 2, index 2 gives the row at 1; an only row gives null.
const CodeTreeRow* CodeTreeModel::rowAfterDelete(const CodeTreeRow& row) const {
  const auto& siblings = row.isCode() ? codes_ : row.parent->values;
  const std::size_t index = indexOf(row);
  if (index + 1 < siblings.size()) return siblings[index + 1].get();
  if (index > 0 && index <= siblings.size()) return siblings[index - 1].get();
  return nullptr;
}

void CodeTreeModel::deleteRow(const CodeTreeRow& row) {
  const std::size_t index = indexOf(row);
  if (row.isCode()) {
    if (index >= codes_.size()) return;
    // Both tallies are updated while the row still exists, as the erase below destroys it together
    // with its values. Its uuids stay in uuidsSeen_, so importing the same code later gives it new
    // ones.
    uncountName(codeNames_, row.name);
    valueNames_.erase(&row);
    codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  CodeTreeRow& code = *row.parent;
  if (index >= code.values.size()) return;
  // Uncounted before the erase, which frees `row` and its name.
  uncountName(valueNames_.at(&code), row.name);
  code.values.erase(code.values.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CodeTreeModel::canMoveUp(const CodeTreeRow& value) const { return !value.isCode() && indexOf(value) > 0; }

bool CodeTreeModel::canMoveDown(const CodeTreeRow& value) const {
  return !value.isCode() && indexOf(value) + 1 < value.parent->values.size();
}

const CodeTreeRow* CodeTreeModel::moveUp(const CodeTreeRow& value) {
  if (!canMoveUp(value)) return nullptr;
  CodeTreeRow& other = *value.parent->values[indexOf(value) - 1];
  // The contents trade places while the rows stay put, so the caller gets the row that now holds
  // the value: moving B up in A, B, C leaves B, A, C and returns the first row. The code's name
  // tally is unaffected, and usage() follows because it goes by uuid.
  std::swap(mutableRow(value).name, other.name);
  std::swap(mutableRow(value).uuid, other.uuid);
  return &other;
}

const CodeTreeRow* CodeTreeModel::moveDown(const CodeTreeRow& value) {
  if (!canMoveDown(value)) return nullptr;
  CodeTreeRow& other = *value.parent->values[indexOf(value) + 1];
  std::swap(mutableRow(value).name, other.name);
  std::swap(mutableRow(value).uuid, other.uuid);
  return &other;
}

Uuid CodeTreeModel::freshUuid(const Uuid& wanted) {
  // The answer is not recorded here; appendCode and insertValue do that. Until then a second call
  // with the same uuid would accept it again.
  if (!uuidsSeen_.contains(wanted)) return wanted;
  Uuid fresh = schedule::newUuid();
  while (uuidsSeen_.contains(fresh)) fresh = schedule::newUuid();
  return fresh;
}

CodeTreeRow* CodeTreeModel::firstCodeNamed(const std::string& name) const {
  // The tally spares a walk over the codes for an unknown name. For a repeated name the first in
  // tree order wins.
  if (!codeNames_.contains(name)) return nullptr;
  for (const auto& code : codes_) {
    if (code->name == name) return code.get();
  }
  return nullptr;
}

// Looks through all codes of the name, since names may repeat: with two codes named "Phase" and
// "Design" under the second, an import does not add "Design" to the first.
bool CodeTreeModel::codeNameHoldsValue(const std::string& codeName, const std::string& valueName) const {
  if (!codeNames_.contains(codeName)) return false;
  for (const auto& code : codes_) {
    if (code->name == codeName && valueNames_.at(code.get()).contains(valueName)) return true;
  }
  return false;
}

// Merges by name: rows already there keep their uuids, and what is absent goes to the end. `added`
// is told of a new code before its values, once the row is in the tree. A value listed twice in
// the source is added once, because the first insertion already counts in codeNameHoldsValue.
void CodeTreeModel::importCodes(const std::vector<ActivityCode>& source,
                                const std::function<void(const CodeTreeRow&)>& added) {
  for (const ActivityCode& code : source) {
    CodeTreeRow* target = firstCodeNamed(code.getName());
    if (target == nullptr) {
      const Uuid uuid = freshUuid(code.getUuid());
      // Taken before the "<none>" uuid is checked, so the two never match.
      uuidsSeen_.insert(uuid);
      target = appendCode(codes_.size(), code.getName(), uuid, freshUuid(code.getNoneValue().uuid));
      if (added) added(*target);
    }
    for (const ActivityCode::Value& value : code.getValues()) {
      if (codeNameHoldsValue(code.getName(), value.name)) continue;
      const CodeTreeRow* row = insertValue(*target, target->values.size(), value.name, freshUuid(value.uuid));
      if (added) added(*row);
    }
  }
}

BuiltCodes CodeTreeModel::buildCodes() const {
  std::unordered_map<Uuid, const ActivityCode*, schedule::UuidHash> originalCode;
  std::unordered_map<Uuid, const ActivityCode*, schedule::UuidHash> originalCodeOfValue;
  for (const ActivityCode& code : original_) {
    // For a repeated uuid emplace keeps the first entry. The pointers lead into original_, which
    // does not change during the build.
    originalCode.emplace(code.getUuid(), &code);
    for (const ActivityCode::Value& value : code.getValues()) originalCodeOfValue.emplace(value.uuid, &code);
  }

  BuiltCodes built;
  built.codes.reserve(codes_.size());
  for (const auto& row : codes_) {
    ActivityCode& code = built.codes.emplace_back(row->name, row->uuid, row->noneUuid);
    // Matched by uuid, so a renamed code keeps its user-defined data; a code added since has no
    // match and gets none.
    if (const auto found = originalCode.find(row->uuid); found != originalCode.end()) {
      for (const auto& [field, data] : found->second->getUserDefinedValues()) code.setUserDefinedData(field, data);
    }
    for (const auto& value : row->values) {
      if (!code.addValue({value->name, value->uuid})) {
        // A refused value is reported as "code: value" and left out with its data, and the build
        // goes on with the next one.
        built.refused.push_back(row->name + ": " + value->name);
        continue;
      }
      // Matched by uuid rather than by row, because moveUp and moveDown shift a value from one row
      // to another.
      const auto from = originalCodeOfValue.find(value->uuid);
      if (from == originalCodeOfValue.end()) continue;
      if (const schedule::UserDefinedValues* data = from->second->getValueUserDefinedValues(value->uuid)) {
        for (const auto& [field, datum] : *data) code.setValueUserDefinedData(value->uuid, field, datum);
      }
    }
  }
  return built;
}

}  // namespace editing
