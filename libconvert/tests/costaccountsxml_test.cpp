/*
 * Checks how a schedule's cost account tree is written to XML and read back, both in the nested
 * form keyed by uuid and in the flat form that links integer ids to parent ids. A test builds a
 * storepoint in memory and sends it through the writer, or feeds handwritten XML to the reader,
 * and then compares the resulting tree as one line of text. Ids taken from a flat section end up
 * in a LoadTables owned by the caller, so the tests look at that table as well as at the tree.
 * Dropped accounts and failed sections are recognised by their log messages, which is why a
 * LogCapture is created before the read it observes.
 */
#include "native/costaccountsxml.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "sectionroundtrip.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::CostAccount;
using schedule::Storepoint;
using schedule::Uuid;

namespace {

// The schedule starts without a root cost account, so a root found after a read was put there by
// the reader.
std::unique_ptr<Storepoint> newStorepoint() {
  return std::make_unique<Storepoint>("Current", std::make_unique<ActivityManager>(BaseUnit::Days));
}

// The account is not yet part of any tree: the caller links it with addChild or
// setRootCostAccount. Its schedule is passed as a raw pointer, so the storepoint has to stay alive
// alongside it.
std::shared_ptr<CostAccount> account(const char* name, Storepoint& storepoint) {
  return std::make_shared<CostAccount>(name, storepoint.activityManager.get());
}

// "Root(A(A1,A2),B)": names and child order.
std::string shape(const CostAccount& account) {
  // A leaf ends the recursion and gives its bare name, without "()". For Root holding A, which
  // holds A1, and then B, the text grows as "Root(", "A(A1)", ",B", ")". A tree with a loop would
  // never end here, so only acyclic trees may be passed.
  std::string text = account.getName();
  if (account.children.empty()) return text;
  text += "(";
  for (std::size_t i = 0; i < account.children.size(); ++i) text += (i > 0 ? "," : "") + shape(*account.children[i]);
  return text + ")";
}

// A missing root becomes the text "(none)", so a failed expectation shows it instead of
// dereferencing null.
std::string rootShape(const Storepoint& storepoint) {
  const auto& root = storepoint.activityManager->getRootCostAccount();
  return root ? shape(*root) : "(none)";
}

// Every uuid of the tree in depth-first child order.
void collectUuids(const CostAccount& account, std::vector<Uuid>& uuids) {
  // The parent goes in before its children: Total(A(A1,A2),B) gives Total, A, A1, A2, B. Two such
  // lists are equal only when the same uuids come in the same order.
  uuids.push_back(account.getUuid());
  for (const auto& child : account.children) collectUuids(*child, uuids);
}

std::vector<Uuid> uuidsOf(const CostAccount& account) {
  std::vector<Uuid> uuids;
  collectUuids(account, uuids);
  return uuids;
}

// Follows only the first child at each level, so the result is the full depth just for trees that
// are a single chain, as in the depth limit test. A root alone counts as 1.
std::size_t depthOf(const CostAccount& account) {
  std::size_t depth = 1;
  for (const CostAccount* a = &account; !a->children.empty(); a = a->children.front().get()) ++depth;
  return depth;
}

// Returns the text of the written section, while the tree that was read is left in target and the
// flat ids in tables.
std::string writeAndReadBack(const Storepoint& source, Storepoint& target, LoadTables& tables) {
  return converttest::writeSectionAndReadBack(
      "cost_accounts", [&](tinyxml2::XMLElement* storepoint) { serializeCostAccounts(storepoint, source); },
      [&](const tinyxml2::XMLElement* storepoint) {
        // Checked inside the callback because the function returns only the text, so a false
        // result would otherwise go unnoticed.
        EXPECT_TRUE(deserializeCostAccounts(storepoint, target, tables));
      });
}

// Wraps inner in a storepoint element, so a test supplies only the sections below it. Exceptions
// of the reader pass through to the caller, which the conversion test relies on.
bool readInto(Storepoint& target, const std::string& inner, LoadTables& tables) {
  scheduletest::WrappedXml read("storepoint", inner);
  return deserializeCostAccounts(read.root(), target, tables);
}

// A parent id of -1 marks a root. The name goes into the attribute unescaped, so it must hold no
// character that XML reserves.
std::string legacyAccount(std::int32_t id, std::int32_t parent, const char* name) {
  return "<costaccount id=\"" + std::to_string(id) + "\" parentid=\"" + std::to_string(parent) + "\" description=\"" +
         name + "\"/>";
}

}  // namespace

TEST(CostAccountsXml, TheStartingRootIsANewTotalProjectAccountOnTheSchedule) {
  auto storepoint = newStorepoint();
  ActivityManager* schedule = storepoint->activityManager.get();
  const auto first = makeTotalProjectCostAccount(schedule);
  const auto second = makeTotalProjectCostAccount(schedule);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getName(), "Total Project");
  // The account knows its schedule although the schedule does not yet hold it as root.
  EXPECT_EQ(first->getManager(), schedule);
  EXPECT_TRUE(first->children.empty());
  EXPECT_FALSE(first->getUuid().is_nil());
  // Each call makes a new uuid, unlike the root that the writer makes up for a schedule without a
  // tree, which has to repeat.
  EXPECT_NE(first->getUuid(), second->getUuid());
  // Neither call has installed its account: making the root and setting it on the schedule are
  // separate steps.
  EXPECT_EQ(schedule->getRootCostAccount(), nullptr);

  LogCapture log;
  EXPECT_EQ(makeTotalProjectCostAccount(nullptr), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot make the \"Total Project\" cost account without a schedule"));
}

TEST(CostAccountsXml, RoundTripKeepsNamesUuidsAndChildOrder) {
  auto source = newStorepoint();
  const auto root = account("Total Project", *source);
  const auto a = account("A", *source);
  const auto a1 = account("A1", *source);
  // The name holds all five characters that XML escapes, to show that they are escaped on writing
  // and restored on reading.
  const auto a2 = account("A2 <&\"'>", *source);
  const auto b = account("B", *source);
  // These are ASSERTs because the expected text below presumes the whole tree: a refused link
  // would make every later comparison meaningless.
  ASSERT_TRUE(a->addChild(a1));
  ASSERT_TRUE(a->addChild(a2));
  ASSERT_TRUE(root->addChild(a));
  ASSERT_TRUE(root->addChild(b));
  ASSERT_TRUE(source->activityManager->setRootCostAccount(root));

  auto target = newStorepoint();
  LoadTables tables;
  // The tag is left open so that the caller can end it with ">" for an account with children or
  // "/>" for a leaf. The name is not escaped here, so the element of a2 is spelled out by hand.
  const auto element = [](const std::shared_ptr<CostAccount>& x) {
    return "<cost_account uuid=\"" + schedule::uuidToString(x->getUuid()) + "\" description=\"" + x->getName() + "\"";
  };
  EXPECT_EQ(writeAndReadBack(*source, *target, tables),
            "<cost_accounts>" + element(root) + ">" + element(a) + ">" + element(a1) + "/>" + "<cost_account uuid=\"" +
                schedule::uuidToString(a2->getUuid()) +
                "\" description=\"A2 &lt;&amp;&quot;&apos;&gt;\"/></cost_account>" + element(b) +
                "/></cost_account></cost_accounts>");
  EXPECT_EQ(rootShape(*target), "Total Project(A(A1,A2 <&\"'>),B)");
  // Comparing the uuids in tree order shows that each account kept its own, which a comparison of
  // names alone would miss.
  EXPECT_EQ(uuidsOf(*target->activityManager->getRootCostAccount()), uuidsOf(*root));
  // The accounts read must belong to the schedule they were loaded into, not to the one they were
  // written from.
  EXPECT_EQ(target->activityManager->getRootCostAccount()->getManager(), target->activityManager.get());
  // The nested form has no integer ids, so it adds nothing to the table of flat ids.
  EXPECT_TRUE(tables.legacyCostAccounts.empty());
}

TEST(CostAccountsXml, AScheduleWithoutATreeIsWrittenWithATotalProjectRoot) {
  auto source = newStorepoint();
  // Without this precondition the test would write an existing root and prove nothing about the
  // one made up by the writer.
  ASSERT_EQ(source->activityManager->getRootCostAccount(), nullptr);
  auto target = newStorepoint();
  LoadTables tables;
  const std::string written = writeAndReadBack(*source, *target, tables);
  EXPECT_EQ(rootShape(*target), "Total Project");
  // The writer leaves the schedule it writes as it was, and writes the same
  // root every time: saving a project twice gives the same file.
  EXPECT_EQ(source->activityManager->getRootCostAccount(), nullptr);
  auto again = newStorepoint();
  // Equal text includes the uuid, so the writer may not take a new random one for its made-up root
  // on each save.
  EXPECT_EQ(writeAndReadBack(*source, *again, tables), written);
  EXPECT_EQ(again->activityManager->getRootCostAccount()->getUuid(),
            target->activityManager->getRootCostAccount()->getUuid());
}

TEST(CostAccountsXml, AnAccountMetTwiceInTheModelIsWrittenOnce) {
  auto source = newStorepoint();
  const auto root = account("Root", *source);
  const auto a = account("A", *source);
  // Linked through children directly, as is the way back below, so that no check in addChild can
  // prevent the loop.
  root->children.push_back(a);
  a->children.push_back(root);  // a loop, put in past addChild
  tinyxml2::XMLDocument written;
  tinyxml2::XMLElement* parent = written.NewElement("cost_accounts");
  written.InsertEndChild(parent);
  // The walk writes root, then a, and then meets root again below a. That second meeting must
  // write nothing and go no deeper, or the recursion would not end.
  serializeCostAccount(parent, root);
  // root and a hold each other through shared pointers, so the loop is cut here to let both be
  // freed at the end of the test.
  a->children.clear();
  EXPECT_EQ(scheduletest::compactXml(parent),
            "<cost_accounts><cost_account uuid=\"" + schedule::uuidToString(root->getUuid()) +
                "\" description=\"Root\"><cost_account uuid=\"" + schedule::uuidToString(a->getUuid()) +
                "\" description=\"A\"/></cost_account></cost_accounts>");
}

// An empty nested section counts as loaded and gives the default root with a warning. A flat
// section without a usable root fails, yet also leaves the default root. With no section at all
// the load fails and the existing root stays.
TEST(CostAccountsXml, SectionsThatGiveNoTreeDecideTheRootAndTheResult) {
  const std::string uuid = schedule::uuidToString(schedule::newUuid());
  struct Case {
    const char* name;
    std::string inner;
    bool loaded;
    std::string shape;
    google::LogSeverity severity;
    std::string logged;
  };
  // The flat orphan names parent 1, which does not exist, so there is no root to build from. In
  // the last case the flat section comes first in the document and would make a valid tree, so its
  // losing shows that the nested form has priority and not the earlier position.
  const std::vector<Case> cases = {
      {"empty nested section", "<cost_accounts/>", true, "Total Project", google::GLOG_WARNING,
       "<cost_accounts> holds no cost account: the schedule starts with \"Total Project\""},
      {"nested section of other elements", "<cost_accounts><costaccount id=\"1\" parentid=\"-1\"/></cost_accounts>",
       true, "Total Project", google::GLOG_WARNING, "<cost_accounts> holds no cost account"},
      {"no section", "<activities/>", false, "Kept", google::GLOG_ERROR, "<cost_accounts> not loaded"},
      {"flat section without a root", "<allcostaccounts>" + legacyAccount(2, 1, "Orphan") + "</allcostaccounts>", false,
       "Total Project", google::GLOG_ERROR, "<cost_accounts> not loaded"},
      {"empty flat section", "<allcostaccounts/>", false, "Total Project", google::GLOG_ERROR,
       "<cost_accounts> not loaded"},
      {"nested section wins over flat one",
       "<allcostaccounts>" + legacyAccount(1, -1, "Flat") + "</allcostaccounts><cost_accounts><cost_account uuid=\"" +
           uuid + "\" description=\"Nested\"/></cost_accounts>",
       true, "Nested", google::GLOG_INFO, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto storepoint = newStorepoint();
    // The root named "Kept" tells a schedule left untouched from one that was given the default
    // root.
    ASSERT_TRUE(storepoint->activityManager->setRootCostAccount(account("Kept", *storepoint)));
    LogCapture log;
    LoadTables tables;
    EXPECT_EQ(readInto(*storepoint, c.inner, tables), c.loaded);
    EXPECT_EQ(rootShape(*storepoint), c.shape);
    // An empty expected text means that the case makes no claim about the log.
    if (!c.logged.empty()) {
      EXPECT_EQ(log.count(c.severity, c.logged), 1);
    }
  }
}

TEST(CostAccountsXml, AStorepointWithoutAScheduleIsNotLoaded) {
  auto storepoint = newStorepoint();
  // The same empty section loads when there is a schedule, so the false result below comes from
  // the missing schedule alone.
  storepoint->activityManager.reset();
  LogCapture log;
  LoadTables tables;
  EXPECT_FALSE(readInto(*storepoint, "<cost_accounts/>", tables));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "<cost_accounts> not loaded"));
}

TEST(CostAccountsXml, FlatSectionsBuildTheTreeFromTheFirstRootAndSurviveBrokenParentLinks) {
  struct Case {
    const char* name;
    std::string accounts;
    std::string shape;
    // Ids expected in the table after the read, which are those of the accounts that found a place
    // in the tree.
    std::set<std::int32_t> recorded;
    // Errors expected exactly once each; an empty list demands that nothing at all is logged.
    std::vector<std::string> logs;
  };
  // Only accounts reachable from the first root survive. With 2 naming parent 3 and 3 naming
  // parent 2, neither is reached from root 1, so both are dropped and counted as 2. A second root
  // takes its descendants with it: 5 and 6 also give 2. A repeated id is settled before the links:
  // the first holder of id 2 stays, "A twin" goes, and A1 with parent 2 hangs from A. A child may
  // be listed before its parent.
  const std::vector<Case> cases = {
      {"ordinary tree",
       legacyAccount(1, -1, "Total") + legacyAccount(2, 1, "A") + legacyAccount(3, 2, "A1") + legacyAccount(4, 1, "B"),
       "Total(A(A1),B)",
       {1, 2, 3, 4},
       {}},
      {"child listed before its parent",
       legacyAccount(3, 2, "A1") + legacyAccount(2, 1, "A") + legacyAccount(1, -1, "Total"),
       "Total(A(A1))",
       {1, 2, 3},
       {}},
      {"second root ignored, with what hangs from it",
       legacyAccount(1, -1, "First") + legacyAccount(5, -1, "Second") + legacyAccount(6, 5, "Under second") +
           legacyAccount(2, 1, "A"),
       "First(A)",
       {1, 2},
       {"2 cost account(s) dropped: they hang from no account of the tree"}},
      {"account that is its own parent",
       legacyAccount(1, -1, "Total") + legacyAccount(2, 2, "Self") + legacyAccount(3, 1, "A"),
       "Total(A)",
       {1, 3},
       {"1 cost account(s) dropped: they hang from no account of the tree"}},
      {"loop of parent ids beside the tree",
       legacyAccount(1, -1, "Total") + legacyAccount(2, 3, "X") + legacyAccount(3, 2, "Y"),
       "Total",
       {1},
       {"2 cost account(s) dropped: they hang from no account of the tree"}},
      {"parent link back into the tree",
       legacyAccount(1, -1, "Total") + legacyAccount(2, 1, "A") + legacyAccount(1, 2, "Total again"),
       "Total(A)",
       {1, 2},
       {"Cost account 'Total again' dropped: another cost account has the id 1"}},
      {"repeated id",
       legacyAccount(1, -1, "Total") + legacyAccount(2, 1, "A") + legacyAccount(2, 1, "A twin") +
           legacyAccount(3, 2, "A1"),
       "Total(A(A1))",
       {1, 2, 3},
       {"Cost account 'A twin' dropped: another cost account has the id 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto storepoint = newStorepoint();
    LoadTables tables;
    // Left from an earlier flat section of the same load.
    tables.legacyCostAccounts.emplace(99, schedule::newUuid());
    LogCapture log;
    EXPECT_TRUE(readInto(*storepoint, "<allcostaccounts>" + c.accounts + "</allcostaccounts>", tables));
    EXPECT_EQ(rootShape(*storepoint), c.shape);
    const auto& root = storepoint->activityManager->getRootCostAccount();
    ASSERT_NE(root, nullptr);
    std::set<std::int32_t> recorded;
    for (const auto& [id, uuid] : tables.legacyCostAccounts) {
      recorded.insert(id);
      // Each recorded uuid must lead to an account in the tree, so that no id can resolve to an
      // account that was dropped.
      EXPECT_NE(root->findCostAccount(uuid), nullptr) << id;
    }
    EXPECT_EQ(recorded, c.recorded);
    for (const std::string& line : c.logs) EXPECT_EQ(log.count(google::GLOG_ERROR, line), 1) << line;
    if (c.logs.empty()) {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST(CostAccountsXml, ANestedAccountRepeatingAUuidIsDroppedWithItsSubtree) {
  // Shared by A and Twin. The account met first keeps it, so Twin is the one to go.
  const std::string repeated = schedule::uuidToString(schedule::newUuid());
  const auto nested = [](const std::string& uuid, const char* name, const std::string& inner = "") {
    return "<cost_account uuid=\"" + uuid + "\" description=\"" + name + "\">" + inner + "</cost_account>";
  };
  // Gives a new uuid at each call, so the only clash is between A and Twin. "Under twin" has a
  // uuid of its own and is lost only because its parent is, while B shows that reading goes on
  // after the drop.
  const auto fresh = [] { return schedule::uuidToString(schedule::newUuid()); };
  auto storepoint = newStorepoint();
  LoadTables tables;
  LogCapture log;
  EXPECT_TRUE(readInto(*storepoint,
                       "<cost_accounts>" +
                           nested(fresh(), "Root",
                                  nested(repeated, "A") + nested(repeated, "Twin", nested(fresh(), "Under twin")) +
                                      nested(fresh(), "B")) +
                           "</cost_accounts>",
                       tables));
  EXPECT_EQ(rootShape(*storepoint), "Root(A,B)");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cost account 'Twin' (" + repeated +
                                                   ") dropped with the accounts below it: another account of the "
                                                   "tree has its uuid"));
}

// A value that cannot be converted raises conversion_error, in contrast to a missing section, for
// which the reader returns false.
TEST(CostAccountsXml, ValuesThatDoNotConvertFailTheLoad) {
  struct Case {
    const char* name;
    std::string inner;
    std::string message;
  };
  // An absent attribute is reported as "(missing)" in place of its text. 4294967296 is 2 to the
  // power 32, so it is a proper number that does not fit a 32-bit id, and it must be refused
  // rather than wrapped to 0.
  const std::vector<Case> cases = {
      {"nested without uuid", "<cost_accounts><cost_account description=\"Root\"/></cost_accounts>",
       "Could not convert identifier '(missing)'"},
      {"nested malformed uuid", "<cost_accounts><cost_account uuid=\"x\" description=\"Root\"/></cost_accounts>",
       "Could not convert identifier 'x'"},
      {"flat id not a number", "<allcostaccounts><costaccount id=\"one\" parentid=\"-1\"/></allcostaccounts>",
       "Could not convert integer 'one'"},
      {"flat parent id missing", "<allcostaccounts><costaccount id=\"1\"/></allcostaccounts>",
       "Could not convert integer '(missing)'"},
      {"flat id beyond 32 bits", "<allcostaccounts><costaccount id=\"4294967296\" parentid=\"-1\"/></allcostaccounts>",
       "Could not convert integer '4294967296'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto storepoint = newStorepoint();
    LoadTables tables;
    // Caught by hand because the message is compared too, not just the exception type.
    try {
      readInto(*storepoint, c.inner, tables);
      ADD_FAILURE() << "no exception";
    } catch (const conversion_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(CostAccountsXml, TreesDeeperThanTheLimitAreCutThere) {
  // Three levels past the limit, 67 with the limit of 64, so the cut falls inside the chain and
  // accounts remain below it.
  const std::size_t levels = kMaxCostAccountDepth + 3;
  // Nested: built element by element, as a parser would refuse this depth in text.
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* storepointElement = document.NewElement("storepoint");
  document.InsertEndChild(storepointElement);
  tinyxml2::XMLElement* parent = storepointElement->InsertNewChildElement("cost_accounts");
  for (std::size_t level = 1; level <= levels; ++level) {
    // Moving parent to the element just inserted puts each level inside the one before.
    parent = parent->InsertNewChildElement("cost_account");
    parent->SetAttribute("uuid", schedule::uuidToString(schedule::newUuid()).c_str());
    parent->SetAttribute("description", ("L" + std::to_string(level)).c_str());
  }
  // Flat: a long chain of parent ids.
  std::string chain = legacyAccount(1, -1, "L1");
  // Each id hangs from the one before, so 10,000 accounts form one chain far deeper than the
  // limit, while the XML itself stays flat and can be parsed from text.
  for (std::int32_t id = 2; id <= 10'000; ++id) chain += legacyAccount(id, id - 1, ("L" + std::to_string(id)).c_str());

  // The first name past the limit: with 64 levels kept, L65.
  const std::string firstDropped = "L" + std::to_string(kMaxCostAccountDepth + 1);
  {
    SCOPED_TRACE("nested");
    auto storepoint = newStorepoint();
    LoadTables tables;
    LogCapture log;
    EXPECT_TRUE(deserializeCostAccounts(storepointElement, *storepoint, tables));
    EXPECT_EQ(depthOf(*storepoint->activityManager->getRootCostAccount()), kMaxCostAccountDepth);
    // One message covers the whole cut: L66 and L67 go with L65 and are not reported separately.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Cost account '" + firstDropped +
                                                "' dropped with the accounts below it: cost accounts nest at most 64 "
                                                "levels deep"),
              1);
  }
  {
    SCOPED_TRACE("flat");
    auto storepoint = newStorepoint();
    LoadTables tables;
    LogCapture log;
    EXPECT_TRUE(readInto(*storepoint, "<allcostaccounts>" + chain + "</allcostaccounts>", tables));
    EXPECT_EQ(depthOf(*storepoint->activityManager->getRootCostAccount()), kMaxCostAccountDepth);
    // Only the 64 accounts kept may be recorded; ids from below the cut must not be in the table.
    EXPECT_EQ(tables.legacyCostAccounts.size(), kMaxCostAccountDepth);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Cost account '" + firstDropped + "' dropped with the accounts below it"),
              1);
    // The account at the cut has its own message, so it is taken off this count: 10,000 - 64 - 1 =
    // 9,935 accounts are left without a parent in the tree.
    EXPECT_EQ(log.count(google::GLOG_ERROR, std::to_string(10'000 - kMaxCostAccountDepth - 1) +
                                                " cost account(s) dropped: they hang from no account of the tree"),
              1);
  }
}
