#pragma once
// The work breakdown structure P6 needs, made from activity codes: the
// activities are grouped by a list of codes level by level, as the bar chart
// groups them, and every group that holds an activity becomes a node.
//
//   std::unique_ptr<WbsNode> root = buildXerWbs(project, "Demo", "DEMO", XerExportOptions::kWbsFromLevelCodes);
//   root->getChildren()[0]->getShortName();   // "1": children are numbered from 1 under every node

#include "activity.h"
#include "activitymanager.h"
#include "projectmanager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace prj_convert {

class WbsNode {
 public:
  WbsNode(std::string shortName, std::string name);
  WbsNode(const WbsNode&) = delete;
  WbsNode& operator=(const WbsNode&) = delete;

  const WbsNode* getParent() const { return parent_; }
  const std::string& getShortName() const { return shortName_; }
  const std::string& getName() const { return name_; }
  const std::vector<std::unique_ptr<WbsNode>>& getChildren() const { return children_; }
  const std::vector<const schedule::Activity*>& getActivities() const { return activities_; }

  // Takes the node and becomes its parent; answers it.
  WbsNode* addChild(std::unique_ptr<WbsNode> child);
  void addActivity(const schedule::Activity* activity) { activities_.push_back(activity); }

 private:
  WbsNode* parent_ = nullptr;
  std::string shortName_;
  std::string name_;
  std::vector<std::unique_ptr<WbsNode>> children_;
  std::vector<const schedule::Activity*> activities_;
};

// The tree of the project's active storepoint. Source 0 groups by the layout's
// codes named "WBS Level " and one digit, by that digit; source 1 by the codes
// the active layout shows, in its order; any other source puts every activity
// on the root. A node's children follow the code's value order, "No value
// assigned" after the values; an activity holding a code's "<none>" stays on
// the node above that code's level. The root carries the short name and name.
std::unique_ptr<WbsNode> buildXerWbs(const schedule::ProjectManager& project, const std::string& projectName,
                                     const std::string& shortName, std::int32_t wbsSource);
// The same, given the codes each activity of the active storepoint holds, in
// storage order, as codeAssignmentsInStorageOrder answers them.
std::unique_ptr<WbsNode> buildXerWbs(const schedule::ProjectManager& project, const std::string& projectName,
                                     const std::string& shortName, std::int32_t wbsSource,
                                     const std::vector<schedule::HeldCodes>& held);

// The codes each activity holds, in storage order, read in place. Each
// activity is looked up once: a large schedule's activities lie far apart,
// so reading them costs a cache miss per activity.
std::vector<schedule::HeldCodes> codeAssignmentsInStorageOrder(const schedule::ActivityManager& schedule);

// Every node, breadth first from the root: the order of PROJWBS and TASK.
std::vector<const WbsNode*> wbsNodesBreadthFirst(const WbsNode& root);

}  // namespace prj_convert
