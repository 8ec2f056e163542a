// The bar chart's rows: which headings roll up, the rows in display order and
// the vertical place of each.
#include "organization/activitycodebarorganization.h"

#include "layout/layout.h"

#include <cmath>

namespace schedule {

void ActivityCodeBarOrganization::markRolledUp(OrganizedActivityCodeValue& node,
                                               const std::vector<std::pair<Uuid, Uuid>>& parentChain, bool force,
                                               bool isRoot, const Layout& layout) {
  // A copy for each node, so that the pairs of one branch do not show up in the chain of its
  // siblings. The chain runs from the outermost heading down to this one.
  std::vector<std::pair<Uuid, Uuid>> chain = parentChain;
  if (!isRoot) {
    chain.emplace_back(node.code, node.value);
    // Once a heading is rolled up, force marks everything below it without asking the layout
    // again.
    if (force || layout.isRolledUp(chain)) {
      node.rolledUp = true;
      force = true;
    }
  }
  for (const auto& [position, child] : node.getChildren()) markRolledUp(*child, chain, force, false, layout);
}

void ActivityCodeBarOrganization::flattenRows(OrganizedActivityCodeValue& node, bool isRoot) {
  // Only the topmost heading of a rolled-up branch gets a row: its parent is open, while each
  // heading below it has a rolled-up parent.
  if (!isRoot && node.parent != nullptr && !node.parent->rolledUp) rows_.push_back(&node);
  if (!node.rolledUp) {
    for (const auto& row : node.getActivities()) rows_.push_back(row.get());
  }
  for (const auto& [position, child] : node.getChildren()) flattenRows(*child, false);
}

void ActivityCodeBarOrganization::layoutRows(OrganizedActivityCodeValue& node, int& y, bool isRoot) {
  const double h = activityRowHeight();
  const bool parentRolledUp = node.parent != nullptr && node.parent->rolledUp;
  // The one summary row of a collapsed branch.
  const bool topmostRolledUp = node.rolledUp && !parentRolledUp;
  if (!isRoot) {
    node.top = y;
    // y runs on through the whole recursion; headings inside a rolled-up branch get a top but take
    // no space.
    if (!parentRolledUp) y += static_cast<int>(std::trunc(node.headingHeight));
  }
  if (!node.getActivities().empty()) {
    for (const auto& row : node.getActivities()) {
      row->top = y;
      if (node.rolledUp) {
        row->height = 0.0;
        row->hidden = true;
      } else {
        row->height = h;
        row->hidden = false;
        // The row keeps its full height while y moves by whole units: a height of 12.5 puts rows
        // at 0, 12 and 24.
        y += static_cast<int>(std::trunc(h));
      }
    }
    if (topmostRolledUp) {
      y += 1;
      // With a top of 100, a heading height of 20 and h of 40, y is now 121 and the group height
      // 61; without children y then ends at 161, the group's bottom. With children the height is
      // set again after them.
      node.groupHeight = std::trunc((y - node.top) + h);
      if (node.getChildren().empty()) {
        y = static_cast<int>(std::trunc(y + h));
        return;
      }
    } else {
      node.groupHeight = y - node.top;
    }
  }
  if (node.getChildren().empty()) return;
  for (const auto& [position, child] : node.getChildren()) layoutRows(*child, y, false);
  if (topmostRolledUp) {
    y += 1;
    y = static_cast<int>(std::trunc(y + h));
  }
  // Spans the heading, its own rows and all child groups; for the root, whose top is 0, it is the
  // height of the chart.
  node.groupHeight = y - node.top;
}

double ActivityCodeBarOrganization::findPageBreak(double top, double height, ProjectManager&) const {
  const double limit = top + height;
  double best = 0.0;
  const auto consider = [&](double candidate) {
    // Keeps the largest boundary that fits, so the order of the walk does not matter: with top 100
    // and height 250, boundaries at 320 and 360 give 320.
    if (best < candidate && candidate <= limit) best = candidate;
  };
  if (root_ == nullptr) return best;
  std::vector<const OrganizedActivityCodeValue*> stack{root_};
  while (!stack.empty()) {
    const OrganizedActivityCodeValue* heading = stack.back();
    stack.pop_back();
    consider(heading->top + std::trunc(heading->groupHeight));
    for (const auto& [position, child] : heading->getChildren()) stack.push_back(child.get());
    for (const auto& row : heading->getActivities()) consider(std::trunc(row->top) + std::trunc(row->height));
  }
  return best;
}

}  // namespace schedule
