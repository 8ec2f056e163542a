/*
 * Groups a schedule's activities by a list of activity codes and turns the groups into a tree of
 * WbsNode. buildXerWbs picks the codes from the active layout, walks each activity down a trie of
 * Heading, one level per code, and then copies that trie breadth first into nodes. Headings are
 * keyed by value position, so siblings come out in value order whatever the order of the
 * activities. The held codes must run parallel to the schedule's activity iteration, since they
 * are matched by position alone. Nodes own their children but only borrow the activities.
 */
#include "xer_export/xerwbstree.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <regex>
#include <utility>

namespace prj_convert {

WbsNode::WbsNode(std::string shortName, std::string name) : shortName_(std::move(shortName)), name_(std::move(name)) {}

WbsNode* WbsNode::addChild(std::unique_ptr<WbsNode> child) {
  // The parent link is a plain pointer back to this node, so a node must stay at its address while
  // it has children; the deleted copy operations keep that true.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

namespace {

constexpr const char* kNoValueName = "No value assigned";

// Checks before getting, so a uuid the schedule lacks comes back as null and callers need a single
// test.
const schedule::ActivityCode* codeOrNull(const schedule::ActivityManager& schedule, const schedule::Uuid& uuid) {
  return schedule.hasActivityCode(uuid) ? schedule.getActivityCode(uuid) : nullptr;
}

// The level digit of a code named "WBS Level <digit>", or -1.
int wbsLevelOf(const std::string& codeName) {
  static const std::regex kLevel("WBS Level (\\d)");
  std::smatch match;
  // regex_match needs the whole name to fit: "WBS Level 3" gives 3, while "WBS Level 12" gives -1.
  if (!std::regex_match(codeName, match, kLevel)) return -1;
  return match[1].str()[0] - '0';
}

std::vector<schedule::CodeOption> codeOptionsOf(const schedule::ProjectManager& project,
                                                const schedule::ActivityManager& schedule, std::int32_t source) {
  if (source != 0 && source != 1) return {};
  const schedule::Layout* layout = project.getActiveLayout();
  if (layout == nullptr) return {};
  if (source == 1) return layout->getShownCodeOptions();
  std::vector<std::pair<int, schedule::CodeOption>> levels;
  for (const schedule::CodeOption& option : layout->getCodeOptions()) {
    if (const auto* code = codeOrNull(schedule, option.codeUuid); code != nullptr) {
      if (const int level = wbsLevelOf(code->getName()); level >= 0) levels.emplace_back(level, option);
    }
  }
  // Sorted by digit, so levels listed as 2, 0, 1 become 0, 1, 2. The sort is stable, which leaves
  // two codes with the same digit in layout order.
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<schedule::CodeOption> options;
  options.reserve(levels.size());
  for (auto& [level, option] : levels) options.push_back(std::move(option));
  return options;
}

// One group of the walk: the activities that ended on it and, by the position
// of their value in the next code's order, the groups below.
struct Heading {
  const schedule::ActivityCode::Value* value = nullptr;  // null: no value assigned
  std::vector<const schedule::Activity*> activities;
  std::map<std::size_t, std::unique_ptr<Heading>> children;
};

}  // namespace

std::vector<schedule::HeldCodes> codeAssignmentsInStorageOrder(const schedule::ActivityManager& schedule) {
  std::vector<schedule::HeldCodes> held;
  held.reserve(schedule.getActivityCount());
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it)
    held.push_back(schedule.codesOf(**it));
  return held;
}

std::unique_ptr<WbsNode> buildXerWbs(const schedule::ProjectManager& project, const std::string& projectName,
                                     const std::string& shortName, std::int32_t wbsSource) {
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr || storepoint->activityManager == nullptr)
    return std::make_unique<WbsNode>(shortName, projectName);
  return buildXerWbs(project, projectName, shortName, wbsSource,
                     codeAssignmentsInStorageOrder(*storepoint->activityManager));
}

std::unique_ptr<WbsNode> buildXerWbs(const schedule::ProjectManager& project, const std::string& projectName,
                                     const std::string& shortName, std::int32_t wbsSource,
                                     const std::vector<schedule::HeldCodes>& held) {
  auto root = std::make_unique<WbsNode>(shortName, projectName);
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr || storepoint->activityManager == nullptr) return root;
  const schedule::ActivityManager& schedule = *storepoint->activityManager;

  // The codes are resolved once: a code the layout names but the schedule
  // lacks is reported once and left out of every path.
  std::vector<const schedule::ActivityCode*> codes;
  for (const schedule::CodeOption& option : codeOptionsOf(project, schedule, wbsSource)) {
    if (const auto* code = codeOrNull(schedule, option.codeUuid); code != nullptr)
      codes.push_back(code);
    else
      LOG(ERROR) << "Could not look up " << option.codeUuid << " found in displayed code";
  }

  Heading top;
  std::size_t stored = 0;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it, ++stored) {
    const schedule::Activity* activity = *it;
    Heading* heading = &top;
    if (!codes.empty()) {
      // A held list shorter than the schedule leaves the remaining activities without codes
      // instead of being read past its end.
      const schedule::HeldCodes assigned = stored < held.size() ? held[stored] : schedule::HeldCodes{};
      for (const schedule::ActivityCode* code : codes) {
        const schedule::Uuid* entry = schedule::heldValueOf(assigned, code->getUuid());
        // A code the activity has no entry for becomes the nil uuid, which still opens a group one
        // level down, named kNoValueName.
        const schedule::Uuid valueUuid = entry != nullptr ? *entry : schedule::Uuid{};
        // The code's none value ends the path here, and deeper codes are not looked at: with A on
        // the first code, none on the second and C on the third, the activity lands on A.
        if (valueUuid == code->getNoneValue().uuid) break;
        const schedule::ActivityCode::Value* value = valueUuid.is_nil() ? nullptr : code->findValue(valueUuid);
        auto& child = heading->children[code->indexOfValue(valueUuid)];
        if (child == nullptr) {
          child = std::make_unique<Heading>();
          child->value = value;
        }
        heading = child.get();
      }
    }
    heading->activities.push_back(activity);
  }

  // The Heading pointers in the queue stay valid because top owns the whole trie until the
  // function returns.
  std::deque<std::pair<const Heading*, WbsNode*>> queue{{&top, root.get()}};
  while (!queue.empty()) {
    // Copied out of the queue, because pop_front destroys the element.
    const auto [heading, node] = queue.front();
    queue.pop_front();
    for (const schedule::Activity* activity : heading->activities) node->addActivity(activity);
    std::size_t number = 0;
    for (const auto& [position, child] : heading->children) {
      const std::string name = child->value != nullptr ? child->value->name : kNoValueName;
      WbsNode* made = node->addChild(std::make_unique<WbsNode>(std::to_string(++number), name));
      queue.emplace_back(child.get(), made);
    }
  }
  return root;
}

std::vector<const WbsNode*> wbsNodesBreadthFirst(const WbsNode& root) {
  std::vector<const WbsNode*> nodes{&root};
  // Indexed rather than iterated, since push_back may reallocate nodes during the scan; the list
  // serves as its own queue.
  for (std::size_t at = 0; at < nodes.size(); ++at)
    for (const auto& child : nodes[at]->getChildren()) nodes.push_back(child.get());
  return nodes;
}

}  // namespace prj_convert
