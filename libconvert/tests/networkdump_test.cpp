/*
 * Checks the Graphviz text written for an activity network by comparing whole outputs with
 * expected strings. Tests fill a Network with activities and relationships, and dot() renders its
 * manager; the file tests pass the same manager to exportActivityNetworkDot and look at the file
 * or the log. Activities must be added before relate() names them. The dates and floats given to
 * add() decide whether a link is driving or critical, and a loop overrides both.
 */
#include "networkdump.h"

#include "activitymanager.h"
#include "calendar.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Period;
using schedule::Relationship;
using scheduletest::at;
using scheduletest::days;

namespace {

// The closing brace is left out, so each expectation appends its edges and then "}", which has no
// line feed after it.
const std::string kHeader =
    "digraph activities {\n"
    "    node [ fontname=\"Arial-Bold\" style=\"bold\" ]\n"
    "    edge [ style=\"bold\" ]\n"
    "    graph [ rankdir=\"LR\" ]\n";

// A schedule on the 7 Day calendar whose activities have the early dates and
// total floats a scheduling run would have left.
class Network {
 public:
  Network() {
    // The default calendar is looked up by name, so the calendars have to be in the manager first.
    for (const auto& calendar : schedule::makeDefaultCalendars()) manager.addCalendar(calendar);
    manager.setDefaultCalendar(manager.getCalendarByName("7 Day"));
  }

  void add(const std::string& id, const Period& early, const BaseSpan& totalFloat) {
    Activity activity(id, BaseUnit::Days);
    activity.setEarlyPeriod(early);
    activity.setTotalFloat(totalFloat);
    // A failed ASSERT leaves only this helper; the calling test goes on with the activity absent.
    ASSERT_NE(manager.addActivity(activity), nullptr) << id;
  }
  // Dates far from the others, so that nothing it joins is driven.
  void add(const std::string& id, const BaseSpan& totalFloat = days(5)) {
    add(id, Period(at(2030, 1, 1), at(2030, 1, 2)), totalFloat);
  }

  void relate(const std::string& from, const std::string& to, std::int32_t type = Relationship::FS) {
    Relationship r(manager.findActivityById(from), manager.findActivityById(to));
    r.setType(type);
    // The status is also expected for a link that closes a loop: the manager must accept B to A
    // after A to B, or the cycle tests would have nothing to draw.
    ASSERT_EQ(manager.addRelationship(r, false), schedule::RelationshipStatus::RelationshipAdded) << from << to;
  }

  std::string dot() const {
    std::ostringstream out;
    writeActivityNetworkDot(manager, out);
    return out.str();
  }

  ActivityManager manager{BaseUnit::Days};
};

std::string edge(const std::string& from, const std::string& to, const std::string& attributes) {
  return "    \"" + from + "\" -> \"" + to + "\" [ " + attributes + " ]\n";
}

// The weight rises with the rank of the colour, from 1 for an ordinary link to 4 for one on a
// loop.
const std::string kGrey = R"(color="grey", weight=1)";
const std::string kBlack = R"(color="black", weight=2)";
const std::string kRed = R"(color="red", weight=3)";
const std::string kCycle = R"(color="blue", weight=4, label="cycle", labelfontcolor="blue")";

TEST(NetworkDump, ScheduleWithoutRelationshipsGivesOnlyTheFrame) {
  Network network;
  network.add("A100");
  EXPECT_EQ(network.dot(), kHeader + "}");
}

TEST(NetworkDump, EdgeColourShowsDrivingAndCriticalRelationships) {
  Network network;
  // A100 ends on 7 March at 00:00, the instant A110 starts, so the finish-to-start link between
  // them drives.
  const Period monToThu(at(2024, 3, 4), at(2024, 3, 7));
  const Period thuToSat(at(2024, 3, 7), at(2024, 3, 9));
  network.add("A100", monToThu, days(5));
  network.add("A110", thuToSat, days(5));
  network.add("A120");
  network.add("C100", monToThu, days(0));
  // A float of 0 in another unit is still 0.
  network.add("C110", thuToSat, BaseSpan(0, BaseUnit::Hours));
  network.add("C120", days(0));
  network.relate("A100", "A110");  // driving, floats of 5 days
  network.relate("A100", "A120");  // not driving
  network.relate("C100", "C110");  // driving and both critical
  network.relate("C100", "C120");  // not driving, both critical
  network.relate("A110", "C120");  // not driving, one end critical
  network.relate("C120", "A120");  // not driving, one end critical
  // Edges come out grouped by predecessor, not in the order of the relate() calls: A110 to C120
  // was related fifth but is written third. Two critical ends make a link red even when it does
  // not drive; one critical end leaves it grey.
  EXPECT_EQ(network.dot(), kHeader + edge("A100", "A110", kBlack) + edge("A100", "A120", kGrey) +
                               edge("A110", "C120", kGrey) + edge("C100", "C110", kRed) + edge("C100", "C120", kRed) +
                               edge("C120", "A120", kGrey) + "}");
}

TEST(NetworkDump, RelationshipsOnALoopAreMarkedAsCycle) {
  Network network;
  // All seven share the same dates in 2030 and a float of 5 days, so no link is driving or
  // critical and whatever is off a loop must be grey.
  for (const char* id : {"A", "B", "C", "D", "E", "F", "G"}) network.add(id);
  // A <-> B is a loop; B -> C leaves it. C -> D -> E -> C is a loop with the
  // chord C -> E; F -> C enters it, E -> G leaves it.
  network.relate("A", "B");
  network.relate("B", "A");
  network.relate("B", "C");
  network.relate("C", "D");
  network.relate("D", "E");
  network.relate("E", "C");
  network.relate("C", "E", Relationship::SS);
  network.relate("F", "C");
  network.relate("E", "G");
  // A link is blue when its successor leads back to its predecessor. C to E qualifies through E to
  // C, while nothing leads from C back to F or from G back to E.
  EXPECT_EQ(network.dot(), kHeader + edge("A", "B", kCycle) + edge("B", "A", kCycle) + edge("B", "C", kGrey) +
                               edge("C", "D", kCycle) + edge("C", "E", kCycle) + edge("D", "E", kCycle) +
                               edge("E", "C", kCycle) + edge("E", "G", kGrey) + edge("F", "C", kGrey) + "}");
}

TEST(NetworkDump, LoopOutranksCriticalAndDriving) {
  Network network;
  // Without the link back, A to B would be red: both floats are 0 and B starts when A ends.
  network.add("A", Period(at(2024, 3, 4), at(2024, 3, 7)), days(0));
  network.add("B", Period(at(2024, 3, 7), at(2024, 3, 9)), days(0));
  network.relate("A", "B");
  network.relate("B", "A");
  EXPECT_EQ(network.dot(), kHeader + edge("A", "B", kCycle) + edge("B", "A", kCycle) + "}");
}

TEST(NetworkDump, ActivityIdCannotLeaveItsQuotedString) {
  struct Case {
    const char* name;
    std::string id;
    std::string written;
  };
  // The expected texts are raw strings, so \n in them is a backslash and an n, not a line break.
  // CR LF must collapse into one such pair. An undoubled backslash at the end would escape the
  // closing quote.
  const std::vector<Case> cases = {
      {"plain", "A100", R"("A100")"},
      {"double quote", R"(A"1)", R"("A\"1")"},
      {"attribute injection", R"(X" [ color="green)", R"("X\" [ color=\"green")"},
      {"backslash at the end", R"(A1\)", R"("A1\\")"},
      {"line feed", "A\nB", R"("A\nB")"},
      {"carriage return and line feed", "A\r\nB", R"("A\nB")"},
      {"carriage return", "A\rB", R"("A\nB")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network network;
    network.add(c.id);
    network.add("B1");
    network.relate(c.id, "B1");
    EXPECT_EQ(network.dot(), kHeader + "    " + c.written + R"( -> "B1" [ )" + kGrey + " ]\n}");
  }
}

std::string fileText(const std::filesystem::path& path) {
  // Binary mode keeps the stored line ends, so any translation by the writer would show in the
  // comparison.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NetworkDumpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("networkdump_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same seed may have left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_F(NetworkDumpFile, ReplacesAnExistingFileWithTheGraph) {
  Network network;
  network.add("A100");
  network.add("A110");
  network.relate("A100", "A110");
  const auto path = folder / "network.gv";
  // The temporary stream closes at the end of this statement, before the export opens the file.
  // The filler is longer than the graph, so an overwrite without truncation would leave a tail of
  // x.
  std::ofstream(path) << std::string(4096, 'x');
  EXPECT_TRUE(exportActivityNetworkDot(network.manager, path));
  EXPECT_EQ(fileText(path), network.dot());
}

TEST_F(NetworkDumpFile, FileThatCannotBeCreatedIsReported) {
  Network network;
  // The parent folder is deliberately not created, and the export is expected to fail rather than
  // make it.
  const auto path = folder / "missing folder" / "network.gv";
  LogCapture log;
  EXPECT_FALSE(exportActivityNetworkDot(network.manager, path));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, path.string()));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
