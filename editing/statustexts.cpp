/*
 * Composes the status bar texts from the project's active layout, storepoint and schedule.
 * visibleCountText gathers the numbers and names, and formatVisibleCount turns them into a
 * sentence without touching the project. The visible count comes from the organization passed in
 * and the total from the active schedule, so the two are read from different objects.
 */
#include "statustexts.h"

#include "activechain.h"
#include "columns/column.h"
#include "organization/organization.h"

namespace editing {

std::string formatVisibleCount(std::uint64_t visible, std::uint64_t total, std::string_view sortColumn,
                               const std::vector<std::string>& filterNames) {
  std::string text = std::to_string(visible) + " of " + std::to_string(total) +
                     (total == 1 ? " activity" : " activities") + " visible";
  if (!sortColumn.empty()) text.append(" (sorted by ").append(sortColumn);
  // The first name that is written takes the long separator and later ones a comma, so an empty
  // name at the front does not swallow "filtered by". Without a sort column the text reads "3 of
  // 10 activities visible, filtered by Critical", with no parentheses.
  const char* separator = ", filtered by ";
  for (const std::string& name : filterNames) {
    if (name.empty()) continue;
    text.append(separator).append(name);
    separator = ", ";
  }
  if (!sortColumn.empty()) text += ')';
  return text;
}

std::string visibleCountText(const schedule::ProjectManager& project, const schedule::Organization& shown) {
  const schedule::ActivityManager* schedule = activeScheduleOrNull(project);
  const schedule::Layout* layout = activeLayoutOrNull(project);
  std::string sortColumn;
  std::vector<std::string> filterNames;
  if (layout != nullptr) {
    const std::vector<schedule::SortColumn>& sortList = layout->getSortColumns();
    // Calling back() on an empty list is undefined, hence the test; the name then stays empty and
    // the sort part is left out.
    if (!sortList.empty()) sortColumn = sortList.back().column->name();
    std::vector<schedule::AppliedFilter> filters;
    layout->getAppliedFilters().getFilters(filters);
    for (const schedule::AppliedFilter& filter : filters) filterNames.push_back(filter.filter.getName());
  }
  // Without an active schedule the total is 0, while the visible count is still whatever `shown`
  // reports.
  return formatVisibleCount(shown.getVisibleActivityCount(), schedule != nullptr ? schedule->getActivityCount() : 0,
                            sortColumn, filterNames);
}

std::string layoutStatusText(const schedule::ProjectManager& project) {
  const schedule::Layout* layout = activeLayoutOrNull(project);
  return layout != nullptr ? layout->getName() : std::string();
}

std::string storepointStatusText(const schedule::ProjectManager& project) {
  const schedule::Storepoint* storepoint = activeStorepointOrNull(project);
  return storepoint != nullptr ? storepoint->getName() : std::string();
}

}  // namespace editing
