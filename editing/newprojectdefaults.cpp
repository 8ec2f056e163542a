/*
 * Fills an empty project in an order the steps depend on: storepoint and layout first, then the
 * default calendar and the project start, and last the accounts, the first activity and the codes.
 * The first activity takes its calendar, start and root cost account from the schedule, so those
 * must be in place before it is made. A failing step ends the filling, and nothing is rolled back.
 */
#include "newprojectdefaults.h"

#include "activitydateeditor.h"
#include "native/costaccountsxml.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <vector>

namespace editing {

namespace {

constexpr std::array kCategoryNames{"Category 1", "Category 2", "Category 3", "Category 4", "Category 5"};
constexpr std::array kCodeNames{"Project", "Phase", "Responsibility", "Area/Location"};
constexpr std::array kValueNames{"Value 1", "Value 2", "Value 3"};

bool addCostAccountTree(schedule::ActivityManager& schedule) {
  const std::shared_ptr<schedule::CostAccount> root = prj_convert::makeTotalProjectCostAccount(&schedule);
  if (root == nullptr) return false;
  for (const char* name : kCategoryNames) {
    // The schedule passed here is never null, so makeCostAccount gives an account each time; the
    // tree is installed only once all five categories hang under the root.
    if (!root->addChild(makeCostAccount(name, &schedule))) return false;
  }
  return schedule.setRootCostAccount(root);
}

bool addFirstActivity(schedule::ActivityManager& schedule, schedule::BaseUnit baseUnit) {
  schedule::Activity first("10", baseUnit);
  first.setCostAccount(schedule.getRootCostAccount());
  schedule::ActivityDateEditor editor(&first, schedule.getDefaultCalendar());
  // The start is set before the activity is added, so a date the editor refuses leaves the
  // schedule without the activity.
  if (!editor.setCurrentStart(schedule.getProjectStart(), schedule::ActivityDateEditor::KeepDuration)) return false;
  return schedule.addActivity(first) != nullptr;
}

bool addCodes(schedule::ActivityManager& schedule) {
  std::vector<schedule::ActivityCode> codes;
  for (const char* name : kCodeNames) {
    schedule::ActivityCode code(name, schedule::newUuid());
    // Each value gets its own uuid under each code: 4 codes with 3 values make 12 distinct values,
    // though the names repeat.
    for (const char* value : kValueNames) code.addValue({value, schedule::newUuid()});
    codes.push_back(std::move(code));
  }
  return std::all_of(codes.begin(), codes.end(),
                     [&](const schedule::ActivityCode& code) { return schedule.addActivityCode(code); });
}

}  // namespace

std::shared_ptr<schedule::CostAccount> makeCostAccount(const std::string& name, schedule::ActivityManager* schedule) {
  if (schedule == nullptr) {
    LOG(ERROR) << "Cannot make the cost account \"" << name << "\" without a schedule";
    return nullptr;
  }
  return std::make_shared<schedule::CostAccount>(name, schedule);
}

bool createDefaultCodeDictionary(schedule::Storepoint& storepoint, schedule::BaseUnit baseUnit) {
  schedule::ActivityManager* schedule = storepoint.activityManager.get();
  if (schedule == nullptr) {
    LOG(ERROR) << "Cannot fill the storepoint \"" << storepoint.getName() << "\": it has no schedule";
    return false;
  }
  // The order counts: the activity is put in the root account that the first call installs.
  if (!addCostAccountTree(*schedule) || !addFirstActivity(*schedule, baseUnit) || !addCodes(*schedule)) {
    LOG(ERROR) << "Could not fill the storepoint \"" << storepoint.getName() << "\" with the default codes";
    return false;
  }
  return true;
}

bool fillNewProject(schedule::ProjectManager& project, const NewProjectChoices& choices) {
  project.title = choices.title;
  project.description = choices.description;
  schedule::Storepoint* storepoint = project.createStorepoint("Storepoint 1", true);
  if (storepoint == nullptr || !project.addDefaultLayout()) {
    LOG(ERROR) << "Could not make the storepoint and layout of a new project";
    return false;
  }
  schedule::ActivityManager& schedule = *storepoint->activityManager;
  const std::vector<std::shared_ptr<schedule::Calendar>>& calendars = schedule.getCalendars();
  const auto chosen = std::find_if(calendars.begin(), calendars.end(),
                                   [&](const auto& calendar) { return calendar->getName() == choices.calendarName; });
  // The name must match exactly; otherwise the first calendar of the list becomes the default, and
  // an empty list leaves the default as it was.
  if (chosen != calendars.end()) {
    schedule.setDefaultCalendar(*chosen);
  } else if (!calendars.empty()) {
    schedule.setDefaultCalendar(calendars.front());
  }

  const schedule::Instant start(choices.startDate.date());
  schedule.setProjectStart(start);
  storepoint->setDataDate(start);
  storepoint->setProposedDataDate(start);
  project.addDefaultFilters();
  schedule::Layout* layout = project.getActiveLayout();
  layout->createDefaultBars();
  // The result is held back so that the layout is marked unmodified even when the codes could not
  // all be added.
  const bool filled = createDefaultCodeDictionary(*storepoint, project.getBaseUnit());
  // Nothing of the layout is the planner's yet.
  layout->setModified(false);
  return filled;
}

}  // namespace editing
