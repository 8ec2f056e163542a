/*
 * Checks how importXerWbsCodes turns the PROJWBS rows of one project into level codes in the
 * schedule, a map from wbs_id to code and value names, and a map from wbs_id to the ids above it.
 * Each test loads table text through XerImportFixture and passes in maps that the caller owns, so
 * one pair of maps can serve several calls. The helpers flatten the results into ordered text or
 * containers that compare with ==. Later tests cover a second project, an SQL error midway and a
 * dropped table.
 */
#include "xer/xerwbs.h"

#include "activitycode.h"
#include "logcapture.h"
#include "xerimportfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace prj_convert;
using xertest::XerImportFixture;
using xertest::xerTable;
using xertest::xerText;

namespace {

// The rows below give their cells in this order: {"2", "7", "1", "N", "Paving", "1"} is node 2 of
// project 7 with sequence number 1, not flagged as a project node, under node 1.
const std::vector<std::string> kWbsFields{"wbs_id",         "proj_id",  "seq_num",
                                          "proj_node_flag", "wbs_name", "parent_wbs_id"};

// "WBS Level 1: Bridge | WBS Level 2: Build, Design", codes in library order.
std::string describeCodes(const schedule::ActivityManager& manager) {
  std::string text;
  for (const schedule::ActivityCode& code : manager.getActivityCodes()) {
    if (!text.empty()) text += " | ";
    text += code.getName() + ":";
    // A code without values still shows as its name and a colon, so a stray empty code makes a
    // comparison fail.
    for (std::size_t i = 0; i < code.getValues().size(); ++i) text += (i == 0 ? " " : ", ") + code.getValues()[i].name;
  }
  return text;
}

// "9002: WBS Level 2=Design", ordered by wbs_id.
std::string describeCodeMap(const XerWbsCodes& codes) {
  // Gathering the text in a std::map first sorts it by numeric id, whatever order XerWbsCodes
  // iterates in.
  std::map<std::int32_t, std::string> ordered;
  for (const auto& [id, pairs] : codes) {
    std::string& text = ordered[id];
    for (const auto& [code, value] : pairs) text += (text.empty() ? "" : ", ") + code + "=" + value;
  }
  std::string text;
  for (const auto& [id, pairs] : ordered) text += (text.empty() ? "" : " | ") + std::to_string(id) + ": " + pairs;
  return text;
}

// Copies into a std::map so that the expected sets can be written as a literal in id order.
std::map<std::int32_t, std::set<std::int32_t>> ordered(const XerWbsAncestors& ancestors) {
  return {ancestors.begin(), ancestors.end()};
}

}  // namespace

TEST(XerWbs, EachTreeLevelBecomesACodeWalkedInSequenceOrder) {
  using Ancestors = std::map<std::int32_t, std::set<std::int32_t>>;
  // codes and codeMap use the formats of describeCodes and describeCodeMap; an empty string there
  // means that nothing was imported.
  struct Case {
    const char* name;
    std::string text;
    std::int32_t projectId;
    std::string codes;
    std::string codeMap;
    Ancestors ancestors;
  };
  // In the case with two project nodes, South (seq 1) precedes North (seq 2), so South's child
  // Deck precedes Ramp although Ramp has the lower id. In the cycle case the walk starts at node 1
  // because it is flagged Y, even though it names a parent. Following its parents gives 3, then 2,
  // and stops on reaching 1 again, so a node is not among its own ancestors.
  const Case cases[] = {
      {"Bridge with Design (seq 2) and Build (seq 1): Build comes first",
       xertest::xerFixtureText("bridge-design-build-wbs.xer"), 4513, "WBS Level 1: Bridge | WBS Level 2: Build, Design",
       "9001: WBS Level 1=Bridge | 9002: WBS Level 2=Design | 9003: WBS Level 2=Build",
       Ancestors{{9001, {}}, {9002, {9001}}, {9003, {9001}}}},
      {"two nodes named alike on one level are one value with two map entries",
       xerText({xerTable("PROJWBS", kWbsFields,
                         {{"1", "7", "0", "Y", "Road", ""},
                          {"2", "7", "1", "N", "Paving", "1"},
                          {"3", "7", "2", "N", "Paving", "1"}})}),
       7, "WBS Level 1: Road | WBS Level 2: Paving",
       "1: WBS Level 1=Road | 2: WBS Level 2=Paving | 3: WBS Level 2=Paving", Ancestors{{1, {}}, {2, {1}}, {3, {1}}}},
      {"a third-level node has both nodes above it",
       xerText({xerTable("PROJWBS", kWbsFields,
                         {{"1", "7", "0", "Y", "Plant", ""},
                          {"2", "7", "0", "N", "Boiler", "1"},
                          {"3", "7", "0", "N", "Piping", "2"}})}),
       7, "WBS Level 1: Plant | WBS Level 2: Boiler | WBS Level 3: Piping",
       "1: WBS Level 1=Plant | 2: WBS Level 2=Boiler | 3: WBS Level 3=Piping",
       Ancestors{{1, {}}, {2, {1}}, {3, {1, 2}}}},
      {"two project nodes in sequence order, each with its subtree",
       xerText({xerTable("PROJWBS", kWbsFields,
                         {{"1", "7", "2", "Y", "North", ""},
                          {"2", "7", "1", "Y", "South", ""},
                          {"3", "7", "0", "N", "Ramp", "1"},
                          {"4", "7", "0", "N", "Deck", "2"}})}),
       7, "WBS Level 1: South, North | WBS Level 2: Deck, Ramp",
       "1: WBS Level 1=North | 2: WBS Level 1=South | 3: WBS Level 2=Ramp | 4: WBS Level 2=Deck",
       Ancestors{{1, {}}, {2, {}}, {3, {1}}, {4, {2}}}},
      {"no node flagged Y: no WBS code",
       xerText(
           {xerTable("PROJWBS", kWbsFields, {{"1", "7", "0", "N", "Loose", ""}, {"2", "7", "0", "N", "Child", "1"}})}),
       7, "", "", Ancestors{}},
      {"another project's nodes are not walked",
       xerText(
           {xerTable("PROJWBS", kWbsFields, {{"1", "7", "0", "Y", "Mine", ""}, {"2", "8", "0", "N", "Theirs", "1"}})}),
       7, "WBS Level 1: Mine", "1: WBS Level 1=Mine", Ancestors{{1, {}}}},
      {"parent links in a cycle end the walk",
       xerText({xerTable("PROJWBS", kWbsFields,
                         {{"1", "7", "0", "Y", "Root", "3"},
                          {"2", "7", "0", "N", "Down", "1"},
                          {"3", "7", "0", "N", "Loop", "2"},
                          {"4", "7", "0", "N", "Back", "3"}})}),
       7, "WBS Level 1: Root | WBS Level 2: Down | WBS Level 3: Loop | WBS Level 4: Back",
       "1: WBS Level 1=Root | 2: WBS Level 2=Down | 3: WBS Level 3=Loop | 4: WBS Level 4=Back",
       Ancestors{{1, {3, 2}}, {2, {1, 3}}, {3, {2, 1}}, {4, {3, 2, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture and new maps for each case keep codes of one case out of the next.
    XerImportFixture f(c.text);
    XerWbsCodes codes;
    XerWbsAncestors ancestors;
    // True is expected for every case, also where no project node exists: having no WBS is not an
    // error.
    EXPECT_TRUE(importXerWbsCodes(*f.storepoint, f.database, c.projectId, codes, ancestors));
    EXPECT_EQ(describeCodes(f.manager), c.codes);
    EXPECT_EQ(describeCodeMap(codes), c.codeMap);
    EXPECT_EQ(ordered(ancestors), c.ancestors);
  }
}

// Projects combined into one storepoint share the maps: the second project's
// call reuses the level codes and gives every entry so far its ancestor set.
TEST(XerWbs, ALaterProjectReusesTheLevelCodesAndCoversEarlierEntries) {
  // The maps are keyed by wbs_id alone, so the two projects use different ids. Both roots are
  // named Bridge, which must end up as one value of level 1.
  XerImportFixture f(xerText({xerTable("PROJWBS", kWbsFields,
                                       {{"1", "7", "0", "Y", "Bridge", ""},
                                        {"2", "7", "0", "N", "Deck", "1"},
                                        {"11", "8", "0", "Y", "Bridge", ""},
                                        {"12", "8", "0", "N", "Piers", "11"}})}));
  XerWbsCodes codes;
  XerWbsAncestors ancestors;
  ASSERT_TRUE(importXerWbsCodes(*f.storepoint, f.database, 7, codes, ancestors));
  // An entry the ancestor map lacks (say, of a project whose own call failed)
  // still gets its set.
  ancestors.erase(2);
  ASSERT_TRUE(importXerWbsCodes(*f.storepoint, f.database, 8, codes, ancestors));
  EXPECT_EQ(describeCodes(f.manager), "WBS Level 1: Bridge | WBS Level 2: Deck, Piers");
  using Ancestors = std::map<std::int32_t, std::set<std::int32_t>>;
  // Entry 2 is back, with an empty set, and 12 has its parent 11.
  EXPECT_EQ(ordered(ancestors), (Ancestors{{1, {}}, {2, {}}, {11, {}}, {12, {11}}}));
}

TEST(XerWbs, ADatabaseErrorWhileSteppingFailsAndKeepsWhatWasAdded) {
  // SQLite's abs() raises an overflow error for the smallest 64-bit integer, and does so when the
  // row is computed, not when the statement is prepared. The view adds such a row under node 1.
  XerImportFixture f(xerText({xerTable("PROJWBS", kWbsFields, {{"1", "7", "0", "Y", "Root", ""}})}));
  // The children of node 1 fail when they are computed.
  ASSERT_TRUE(f.database.execute(
      "ALTER TABLE PROJWBS RENAME TO STAGED; CREATE VIEW PROJWBS AS SELECT wbs_id, wbs_name, proj_id, proj_node_flag, "
      "seq_num, parent_wbs_id FROM STAGED UNION ALL SELECT abs(-9223372036854775807 - 1), 'Bad', 7, 'N', 0, 1;"));
  XerWbsCodes codes;
  XerWbsAncestors ancestors;
  LogCapture log;
  EXPECT_FALSE(importXerWbsCodes(*f.storepoint, f.database, 7, codes, ancestors));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
  // Root was added before its children were read, and the failure does not take it back.
  EXPECT_EQ(describeCodes(f.manager), "WBS Level 1: Root");
}

TEST(XerWbs, AnUnreadableTableGivesNoCodesAndSucceeds) {
  XerImportFixture f(xertest::xerFixtureText("bridge-design-build-wbs.xer"));
  // With the table gone there is nothing to step through. Unlike the error above, this counts as a
  // file without a WBS, so the call returns true.
  ASSERT_TRUE(f.database.execute("DROP TABLE PROJWBS;"));
  XerWbsCodes codes;
  XerWbsAncestors ancestors;
  EXPECT_TRUE(importXerWbsCodes(*f.storepoint, f.database, 4513, codes, ancestors));
  EXPECT_TRUE(f.manager.getActivityCodes().empty());
  EXPECT_TRUE(codes.empty());
}
