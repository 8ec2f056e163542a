#include "xer/xerwbs.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "storepoint.h"
#include "uuid.h"
#include "xer/xerstepfailure.h"

#include <sqlite3.h>

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace prj_convert {

namespace {

struct WbsEntry {
  std::int32_t level = 1;
  std::string name;
  std::int32_t wbsId = 0;
};

std::string levelCodeName(std::int32_t level) { return "WBS Level " + std::to_string(level); }

// Pushes the query's rows in the order it returns them (descending seq_num),
// so that the first in ascending order ends on top. False on a database error.
bool pushRows(SqliteStatement& rows, std::int32_t level, std::vector<WbsEntry>& stack,
              std::unordered_map<std::int32_t, std::int32_t>* parentOf, std::int32_t parentId) {
  int result;
  while ((result = rows.step()) == SQLITE_ROW) {
    const std::int32_t wbsId = rows.columnInt(0);
    stack.push_back({level, std::string(rows.columnText(1).value_or("")), wbsId});
    if (parentOf != nullptr) (*parentOf)[wbsId] = parentId;
  }
  return !failedStep(result, rows);
}

void addLevelValue(schedule::ActivityManager& manager, const std::string& codeName, const std::string& valueName) {
  const schedule::ActivityCode* code = manager.findOrAddActivityCode(codeName);
  if (code == nullptr || code->findValueByName(valueName) != nullptr) return;
  manager.addActivityCodeValue(code->getUuid(), {valueName, schedule::newUuid()});
}

// Every node of the import so far gets its set, earlier projects' nodes
// included, since the activity step looks each one up; this walk's parent
// records fill them. A parent met again ends the climb, so no cycle can hold it.
void recordAncestors(const XerWbsCodes& codes, const std::unordered_map<std::int32_t, std::int32_t>& parentOf,
                     XerWbsAncestors& ancestors) {
  for (const auto& entry : codes) {
    const std::int32_t wbsId = entry.first;
    std::set<std::int32_t>& above = ancestors[wbsId];
    for (auto parent = parentOf.find(wbsId); parent != parentOf.end(); parent = parentOf.find(parent->second)) {
      if (parent->second == wbsId || !above.insert(parent->second).second) break;
    }
  }
}

}  // namespace

bool importXerWbsCodes(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                       XerWbsCodes& codes, XerWbsAncestors& ancestors) {
  schedule::ActivityManager& manager = *storepoint.activityManager;
  SqliteStatement roots = database.prepare(
      "SELECT wbs_id, wbs_name FROM PROJWBS WHERE proj_node_flag='Y' AND proj_id=? ORDER BY seq_num DESC;");
  if (!roots) return true;
  roots.bindInt(1, projectId);
  std::vector<WbsEntry> stack;
  if (!pushRows(roots, 1, stack, nullptr, 0)) return false;
  roots.finalize();

  SqliteStatement children = database.prepare(
      "SELECT wbs_id, wbs_name FROM PROJWBS WHERE parent_wbs_id=? AND proj_id=? ORDER BY seq_num DESC;");
  std::unordered_map<std::int32_t, std::int32_t> parentOf;
  std::unordered_set<std::int32_t> walked;
  while (!stack.empty()) {
    const WbsEntry entry = std::move(stack.back());
    stack.pop_back();
    if (!walked.insert(entry.wbsId).second) continue;
    const std::string codeName = levelCodeName(entry.level);
    addLevelValue(manager, codeName, entry.name);
    codes[entry.wbsId].emplace_back(codeName, entry.name);
    if (!children) continue;
    children.reset();
    children.bindInt(1, entry.wbsId);
    children.bindInt(2, projectId);
    if (!pushRows(children, entry.level + 1, stack, &parentOf, entry.wbsId)) return false;
  }
  recordAncestors(codes, parentOf, ancestors);
  return true;
}

}  // namespace prj_convert
