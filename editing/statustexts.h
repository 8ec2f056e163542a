#pragma once
// The texts a project view writes into the status bar: the active layout's
// name, the active storepoint's name and how many of the schedule's
// activities the chart shows, sorted and filtered how:
//
//   "1 of 1 activity visible"
//   "3 of 10 activities visible (sorted by ID, filtered by Critical, Lookahead)"
//
// Empty names, and a count of 0 of 0, for a project without an active layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {
class Organization;
class ProjectManager;
}  // namespace schedule

namespace editing {

// The status bar fields the texts go to.
enum StatusField : int {
  LayoutStatusField = 0,
  StorepointStatusField = 1,
  VisibleCountStatusField = 2,
};

// "<visible> of <total> activit(y|ies) visible", then " (sorted by <column>"
// when a sort column is named, then ", filtered by <names>" when filters are
// named, closing the parenthesis when one was opened. Empty filter names are
// left out.
std::string formatVisibleCount(std::uint64_t visible, std::uint64_t total, std::string_view sortColumn,
                               const std::vector<std::string>& filterNames);

// formatVisibleCount for what `shown` (the view's active organization) showed
// at its last organize, of the active schedule's activities, by the last
// column of the active layout's sort list and its applied filters' names.
std::string visibleCountText(const schedule::ProjectManager& project, const schedule::Organization& shown);
std::string layoutStatusText(const schedule::ProjectManager& project);
std::string storepointStatusText(const schedule::ProjectManager& project);

}  // namespace editing
