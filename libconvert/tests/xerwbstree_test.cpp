/*
 * Checks the tree that buildXerWbs makes from the code options of the active layout and the values
 * assigned to activities, with level codes, shown codes or no WBS as the source. CodedProject sets
 * up the schedule and the layout, the tests add activities, and tree() builds the nodes and turns
 * them into text lines. The layout is shared state: a call of show() affects the trees built after
 * it.
 */
#include "xerexportfixture.h"

#include "logcapture.h"
#include "uuid.h"
#include "xer_export/xerwbstree.h"

#include <gtest/gtest.h>

using namespace xerexport;
using prj_convert::WbsNode;
using prj_convert::XerExportOptions;

namespace {

// One line per node, breadth first: "<short names from the root> <name>: <activity IDs>".
std::vector<std::string> describe(const WbsNode& root) {
  std::vector<std::string> lines;
  for (const WbsNode* node : prj_convert::wbsNodesBreadthFirst(root)) {
    std::string path;
    // Climbs from the node to the root and puts each short name in front, so node 1 under node 2
    // of the root reads "DEMO.2.1".
    for (const WbsNode* at = node; at != nullptr; at = at->getParent())
      path = at->getShortName() + (path.empty() ? "" : "." + path);
    std::string line = path + " " + node->getName() + ":";
    for (const auto* activity : node->getActivities()) line += " " + activity->getId();
    lines.push_back(line);
  }
  return lines;
}

// Every code gets the same list of values, in the order given. The codes are remembered by uuid
// and looked up again when needed.
struct CodedProject {
  XerExportProject p = makeEmptyExportProject();
  std::map<std::string, schedule::Uuid> codes;

  // The order of codeNames is also the order of the layout's options, which decides the nesting
  // for shown codes.
  CodedProject(std::initializer_list<const char*> codeNames, std::initializer_list<const char*> values) {
    std::vector<schedule::CodeOption> options;
    for (const char* name : codeNames) {
      const schedule::Uuid code = p.schedule->findOrAddActivityCode(name)->getUuid();
      for (const char* value : values) p.schedule->findOrAddCodeValue(code, value);
      codes[name] = code;
      schedule::CodeOption option;
      option.codeUuid = code;
      options.push_back(option);
    }
    p.project->getActiveLayout()->setCodeOptions(options);
  }

  // Values by code name; "<none>" is the code's own none value.
  void add(const std::string& id, const std::map<std::string, std::string>& values) {
    schedule::Activity* activity = p.add(id, id, 1);
    for (const auto& [code, value] : values) {
      const schedule::ActivityCode* c = p.schedule->getActivityCode(codes.at(code));
      // A value name must be one of those passed to the constructor, because the result of the
      // lookup is dereferenced unchecked.
      const schedule::Uuid valueUuid = value == "<none>" ? c->getNoneValue().uuid : c->findValueByName(value)->uuid;
      p.schedule->assignActivityCode(activity->getUuid(), c->getUuid(), valueUuid);
    }
  }

  // Only switches codes on, so calls add up: after show({"Phase"}) and show({"Area"}) both are
  // shown.
  void show(const std::vector<std::string>& shown) {
    auto options = p.project->getActiveLayout()->getCodeOptions();
    for (auto& option : options)
      for (const auto& name : shown) option.shown = option.shown || option.codeUuid == codes.at(name);
    p.project->getActiveLayout()->setCodeOptions(options);
  }

  std::vector<std::string> tree(std::int32_t source) {
    return describe(*prj_convert::buildXerWbs(*p.project, "Demo", "DEMO", source));
  }
};

}  // namespace

TEST(XerWbsTree, LevelCodesGroupByTheirDigitInValueOrder) {
  // The codes are out of level order, and Y comes before X, so that neither layout order nor the
  // alphabet can give the expected result. "WBS Level 10" and "WBSLevel 1" look similar but must
  // not group.
  CodedProject coded({"WBS Level 2", "Phase", "WBS Level 1", "WBS Level 10", "WBSLevel 1"}, {"Y", "X"});
  coded.add("A1", {{"WBS Level 1", "X"}, {"WBS Level 2", "X"}, {"WBS Level 10", "Y"}, {"WBSLevel 1", "Y"}});
  coded.add("A2", {{"WBS Level 1", "X"}});
  coded.add("A3", {{"WBS Level 2", "Y"}});
  coded.add("A4", {{"WBS Level 1", "<none>"}, {"WBS Level 2", "X"}});
  coded.add("A5", {{"WBS Level 1", "Y"}, {"WBS Level 2", "Y"}, {"Phase", "X"}});
  coded.add("A6", {{"WBS Level 1", "X"}, {"WBS Level 2", "<none>"}});
  // A missing value and an assigned none value differ. A3 has no level 1 value and goes through a
  // "No value assigned" node to Y, while A4 holds the none value on level 1 and stays on the root,
  // its level 2 value X unused. Likewise A2 gets a node below X, but A6 stays on X itself.
  const std::vector<std::string> expected = {
      "DEMO Demo: A4",
      "DEMO.1 Y:",
      "DEMO.2 X: A6",
      "DEMO.3 No value assigned:",
      "DEMO.1.1 Y: A5",
      "DEMO.2.1 X: A1",
      "DEMO.2.2 No value assigned: A2",
      "DEMO.3.1 Y: A3",
  };
  EXPECT_EQ(coded.tree(XerExportOptions::kWbsFromLevelCodes), expected);
}

TEST(XerWbsTree, ShownCodesGroupInTheLayoutsOrder) {
  CodedProject coded({"Area", "Phase"}, {"A", "B"});
  coded.add("A1", {{"Area", "B"}, {"Phase", "A"}});
  coded.add("A2", {{"Area", "B"}, {"Phase", "B"}});
  // No code is shown yet, so there is nothing to group by.
  EXPECT_EQ(coded.tree(XerExportOptions::kWbsFromShownCodes), std::vector<std::string>{"DEMO Demo: A1 A2"});
  coded.show({"Phase"});
  // Only the values used become nodes, numbered from 1.
  EXPECT_EQ(coded.tree(XerExportOptions::kWbsFromShownCodes),
            (std::vector<std::string>{"DEMO Demo:", "DEMO.1 A: A1", "DEMO.2 B: A2"}));
  // Area now groups outside Phase because it comes first in the layout, although it was switched
  // on later.
  coded.show({"Area"});
  EXPECT_EQ(coded.tree(XerExportOptions::kWbsFromShownCodes),
            (std::vector<std::string>{"DEMO Demo:", "DEMO.1 B:", "DEMO.1.1 A: A1", "DEMO.1.2 B: A2"}));
}

TEST(XerWbsTree, NoWbsOrNoLevelCodesPutEveryActivityOnTheRoot) {
  CodedProject coded({"WBS Level 1", "wbs level 2"}, {"A"});
  coded.add("A1", {{"WBS Level 1", "A"}});
  coded.add("A2", {{"wbs level 2", "A"}});
  EXPECT_EQ(coded.tree(XerExportOptions::kNoWbs), std::vector<std::string>{"DEMO Demo: A1 A2"});
  // Neither name matches: one is in lower case, the other has two spaces before its digit.
  CodedProject lower({"wbs level 2", "WBS Level  1"}, {"A"});
  lower.add("A1", {{"wbs level 2", "A"}});
  EXPECT_EQ(lower.tree(XerExportOptions::kWbsFromLevelCodes), std::vector<std::string>{"DEMO Demo: A1"});
}

TEST(XerWbsTree, ACodeTheScheduleLacksIsReportedAndSkipped) {
  CodedProject coded({"Phase"}, {"A"});
  coded.add("A1", {{"Phase", "A"}});
  auto options = coded.p.project->getActiveLayout()->getCodeOptions();
  schedule::CodeOption missing;
  missing.codeUuid = schedule::newUuid();
  missing.shown = true;
  // Placed in front, the unknown code would be the outermost level; skipping it must leave Phase
  // directly below the root.
  options.insert(options.begin(), missing);
  options.back().shown = true;
  coded.p.project->getActiveLayout()->setCodeOptions(options);
  LogCapture log;
  EXPECT_EQ(coded.tree(XerExportOptions::kWbsFromShownCodes), (std::vector<std::string>{"DEMO Demo:", "DEMO.1 A: A1"}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not look up " + schedule::uuidToString(missing.codeUuid) +
                                                   " found in displayed code"));
}
