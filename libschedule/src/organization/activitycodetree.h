#pragma once
// Groups a list of activities under code-value headings by the shown activity
// codes of a layout, as the bar chart does, but without its filters, roll-ups
// and geometry: the tree that the grouped exports, the renumbering and the
// network line assignment walk.
//
//   ActivityCodeTree tree(activities, storepoint, layout, ActivityCodeTree::LogUnknownCodes);
//   for (const auto& [position, heading] : tree.root().getChildren()) ...
//
// Within each shown code the activities with no value and those with a value
// the code does not list share one heading, whose value is nil. An activity
// with the code's "<none>" value stays at the level above.

#include "organization/organizedactivitycodevalue.h"
#include "uuid.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace schedule {

class Activity;
class Layout;
class Storepoint;

class ActivityCodeTree {
 public:
  // Whether each activity logs the shown codes its schedule does not know.
  enum UnknownCodes { LogUnknownCodes, SkipUnknownCodes };

  // Sorts a copy of the activities by the layout's sort list and places each
  // under the headings of its values. The activities belong to the storepoint.
  ActivityCodeTree(std::vector<Activity*> activities, Storepoint& storepoint, const Layout& layout,
                   UnknownCodes unknownCodes);
  ActivityCodeTree(const ActivityCodeTree&) = delete;
  ActivityCodeTree& operator=(const ActivityCodeTree&) = delete;

  const OrganizedActivityCodeValue& root() const { return *root_; }
  // The position of the heading's code among the layout's shown codes; 0 for
  // the root.
  int levelOf(const OrganizedActivityCodeValue& heading) const;
  const Uuid& storepointUuid() const { return storepointUuid_; }

  // Visits the headings depth first, the root first and children in child
  // order: a heading, then its child groups, as the bar chart's rows come.
  template <typename Visit>
  void visitDepthFirst(Visit&& visit) const;

 private:
  Uuid storepointUuid_;
  std::unordered_map<Uuid, int, UuidHash> shownLevel_;
  std::unique_ptr<OrganizedActivityCodeValue> root_;
};

template <typename Visit>
void ActivityCodeTree::visitDepthFirst(Visit&& visit) const {
  // An explicit stack: the depth is the number of shown codes, but a visit
  // should not depend on it.
  std::vector<const OrganizedActivityCodeValue*> stack{root_.get()};
  while (!stack.empty()) {
    const OrganizedActivityCodeValue* heading = stack.back();
    stack.pop_back();
    visit(*heading);
    const auto& children = heading->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(child->second.get());
  }
}

}  // namespace schedule
