/*
 * Builds activity codes in two independent ways and shows them in the active layout. For outlines,
 * makeOutlineCodes only reads the record and fixes the uuids, valuesAbove looks up what applies to
 * an outline number, and assignOutlineCodes later writes the codes and the values kept per
 * activity to the schedule. For MPX texts, importMpxTextCodes does everything in one pass and
 * needs the activities to exist already. Both finish by updating the layout's code options, which
 * are synced from the schedule's codes and so must come after them.
 */
#include "msproject/mpxmlcodes.h"

#include "activityidcomponents.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "projectmanager.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace prj_convert {

namespace {

// Holds the parsed outline number, so that sorting does not parse it again at each comparison. The
// task pointer is borrowed from the record.
struct SummaryTask {
  schedule::ActivityIdComponents order;
  const mpp::MpxTask* task;
};

// Summary tasks by outline number, in unique-ID order among equals.
std::vector<SummaryTask> summaryTasksInOutlineOrder(const mpp::MpxProjectData& data) {
  std::vector<SummaryTask> summaries;
  for (const auto& [uid, task] : data.tasks)
    if (task && task->summary) summaries.push_back({schedule::ActivityIdComponents(task->outlineNumber), task.get()});
  std::stable_sort(summaries.begin(), summaries.end(),
                   [](const SummaryTask& a, const SummaryTask& b) { return a.order < b.order; });
  return summaries;
}

// A null `only` shows every code, while an empty set hides them all. The options are changed in a
// local copy, so they take effect only once they are set back.
void showCodeOptions(schedule::ProjectManager& project, const std::set<schedule::Uuid>* only) {
  schedule::Layout* layout = project.getActiveLayout();
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (layout == nullptr || manager == nullptr) return;
  layout->syncCodeOptions(manager->getActivityCodes());
  std::vector<schedule::CodeOption> options = layout->getCodeOptions();
  for (schedule::CodeOption& option : options) option.shown = only == nullptr || only->contains(option.codeUuid);
  layout->setCodeOptions(options);
}

// The code of that name and its value of that name, each added when missing.
std::pair<schedule::Uuid, schedule::Uuid> codeAndValueNamed(schedule::ActivityManager& manager, const std::string& code,
                                                            const std::string& value) {
  const auto [valueUuid, codeUuid] = manager.findOrAddActivityCodeValue(code, value);
  // The manager answers value first; the callers here want the code first.
  return {codeUuid, valueUuid};
}

}  // namespace

schedule::CodeAssignmentMap OutlineCodes::valuesAbove(std::string_view outlineNumber) const {
  schedule::CodeAssignmentMap found;
  if (values.empty()) return found;
  std::string prefix;
  for (std::size_t dot = outlineNumber.find('.'); dot != std::string_view::npos;
       dot = outlineNumber.find('.', dot + 1)) {
    prefix.assign(outlineNumber.substr(0, dot));
    // Prefixes come shortest first, so "1.2.3" tries "1" and then "1.2", but not itself. Codes
    // follow the outline level, not the number of dots; if both prefixes stand for the same code,
    // "1.2" overwrites "1".
    if (const auto hit = values.find(prefix); hit != values.end()) found[hit->second.first] = hit->second.second;
  }
  return found;
}

OutlineCodes makeOutlineCodes(const mpp::MpxProjectData& data, MsProjectSource source) {
  OutlineCodes outline;
  const std::size_t deepest = data.tasks.size();
  for (const SummaryTask& summary : summaryTasksInOutlineOrder(data)) {
    const mpp::MpxTask& task = *summary.task;
    // The level comes from the file. Zero would underflow the index below, and a huge one would
    // make the loop add that many codes.
    if (task.outlineLevel <= 0 || static_cast<std::size_t>(task.outlineLevel) > deepest) continue;
    const auto level = static_cast<std::size_t>(task.outlineLevel);
    // Fills the gaps too: a first summary task at level 3 makes the codes "1", "2" and "3".
    while (outline.codes.size() < level)
      outline.codes.emplace_back(std::to_string(outline.codes.size() + 1), schedule::newUuid());
    // Taken anew for each task, since growing the vector may move the codes.
    schedule::ActivityCode& code = outline.codes[level - 1];
    const std::string name = importedText(task.name, source);
    // A refusal is fine here, because the lookup by name decides: two tasks called "Design" at one
    // level share a value. Where no value is found, the outline number stays out and valuesAbove
    // passes over it.
    code.addValue({name, schedule::newUuid()});
    if (const schedule::ActivityCode::Value* value = code.findValueByName(name))
      outline.values[task.outlineNumber] = {code.getUuid(), value->uuid};
  }
  return outline;
}

void assignOutlineCodes(
    schedule::ProjectManager& project, const OutlineCodes& outline,
    const std::unordered_map<schedule::Uuid, schedule::CodeAssignmentMap, schedule::UuidHash>& kept) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  // Without outline codes the existing code library and the layout stay as they are.
  if (manager == nullptr || outline.codes.empty()) return;
  manager->setActivityCodes(outline.codes);
  // Every code's "<none>" for a value not kept: the map is ordered by code uuid.
  schedule::CodeAssignmentMap noValues;
  for (const schedule::ActivityCode& code : outline.codes) noValues[code.getUuid()] = code.getNoneValue().uuid;
  for (const auto& [activity, values] : kept) {
    schedule::CodeAssignmentMap assigned = noValues;
    for (const auto& [code, value] : values) assigned[code] = value;
    manager->assignActivityCodes(activity, assigned);
  }
  showCodeOptions(project, nullptr);
}

void importMpxTextCodes(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                        const TaskActivityIds& activityIds, const ExtraTextValues& extraTexts) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return;
  // Field name -> text -> (code, value), so that a field holding a different
  // text on every task costs no search through the code's values per task.
  std::unordered_map<std::string, std::unordered_map<std::string, std::pair<schedule::Uuid, schedule::Uuid>>> made;
  for (const auto& [field, texts] : extraTexts) {
    schedule::ActivityCode code(field, schedule::newUuid());
    auto& values = made[field];
    for (const std::string& text : texts) {
      const schedule::Uuid value = schedule::newUuid();
      // Only accepted texts are remembered; a refused one goes through the manager by name when a
      // task uses it.
      if (code.addValue({text, value})) values.emplace(text, std::make_pair(code.getUuid(), value));
    }
    // If the schedule refuses the code, its uuids mean nothing there. Forgetting them sends the
    // tasks to the lookup by name.
    if (!manager->addActivityCode(code)) values.clear();
  }

  const std::vector<std::string>& names = data.taskExtraFieldNames;
  const std::size_t fields = std::min(names.size(), kReadExtraFieldCount);
  std::set<schedule::Uuid> used;
  for (const auto& [uid, task] : data.tasks) {
    if (!task) continue;
    const auto activityId = activityIds.find(task->id);
    if (activityId == activityIds.end()) continue;
    const schedule::Activity* activity = manager->findActivityById(activityId->second);
    if (activity == nullptr) continue;
    // A task may carry fewer values than there are field names, so its own list is a bound too.
    for (std::size_t i = 0; i < fields && i < task->extraValues.size(); ++i) {
      if ((names[i] != "Text1" && names[i] != "Text2") || task->extraValues[i].empty()) continue;
      const std::string text = importedText(task->extraValues[i], MsProjectSource::Mpx);
      // A field missing from `extraTexts` gets an empty entry here, which also leads to the lookup
      // by name.
      const auto& values = made[names[i]];
      const auto known = values.find(text);
      const auto [code, value] = known != values.end() ? known->second : codeAndValueNamed(*manager, names[i], text);
      if (code.is_nil()) continue;
      manager->assignActivityCode(activity->getUuid(), code, value);
      used.insert(code);
    }
  }
  // Counts codes, not assignments: Text1 on 40 tasks and Text2 on 3 move the lines by 2.
  if (schedule::Layout* layout = project.getActiveLayout(); layout != nullptr && !used.empty())
    layout->insertNetworkLines(0, static_cast<std::int32_t>(used.size()), true);
  // Runs even if no text was assigned; the empty set then hides every code.
  showCodeOptions(project, &used);
}

}  // namespace prj_convert
