// A large file's activities and relationships are carved out of the text and
// streamed straight into the schedule; a small file's are read from the whole
// parsed document. Both readings of the same file must give the same project,
// and a damaged piece must fail the load, or send it to the whole document,
// exactly as the whole reading does: never lose an activity silently.

#include "activitymanager.h"
#include "clock.h"
#include "failures.h"
#include "native/carvedsections.h"
#include "native/projectfile.h"
#include "native/projectwriter.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using prj_convert::parseProjectFile;
using prj_convert::parseProjectFileInPieces;

// Every piece as small as the cutting allows.
constexpr std::size_t kTinyPieces = 1;

std::string fixture(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "ovx" / name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The file printed back, each uuid replaced by the order it first appears in,
// so that identities a load makes up (for files that name none) compare too.
std::string printedWithoutUuids(const schedule::ProjectManager& project) {
  const std::string printed = prj_convert::printProjectFile(project, false, {"Orvanto Project Manager", {}}).value();
  static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::map<std::string, std::size_t> numbers;
  std::string text;
  auto from = printed.cbegin();
  for (std::sregex_iterator match(printed.begin(), printed.end(), uuid), end; match != end; ++match) {
    text.append(from, (*match)[0].first);
    const auto [entry, added] = numbers.try_emplace(match->str(), numbers.size());
    text += entry->first == "00000000-0000-0000-0000-000000000000" ? "nil" : "uuid" + std::to_string(entry->second);
    from = (*match)[0].second;
  }
  return text.append(from, printed.cend());
}

// What a load gave: the project printed, or the failure with where it lies
// in the file.
struct Outcome {
  std::string text;
  std::map<std::string, schedule::Uuid> activityUuids;
};

template <class Load>
Outcome outcomeOf(Load&& load) {
  try {
    const auto project = load();
    Outcome outcome{printedWithoutUuids(*project), {}};
    for (const auto& storepoint : project->getStorepoints()) {
      std::vector<schedule::Activity*> activities;
      storepoint->activityManager->getActivities(activities);
      for (const schedule::Activity* activity : activities)
        outcome.activityUuids.emplace(activity->getId(), activity->getUuid());
    }
    return outcome;
  } catch (const base::file_error& failure) {
    return {std::string("refused: ") + typeid(failure).name() + " " + failure.what() + " at " +
                failure.location().describe(),
            {}};
  }
}

// Whether the reading in pieces streams them all, rather than going back to
// the whole document.
bool streamsEveryPiece(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  prj_convert::CarvedSections carved(kTinyPieces);
  return carved.parse(document, text) && carved.allPiecesStreamable();
}

// The whole reading first; the reading in pieces gets the uuids it made up
// for activities that have none, so that both name them alike. An activity
// without a creation time is stamped with the time it is read: both readings
// read one clock that stands still.
void expectSameReading(const std::string& bytes) {
  const base::ClockOverride still(
      [] { return boost::posix_time::ptime(boost::gregorian::date(2026, 12, 14), boost::posix_time::hours(9)); });
  const Outcome whole = outcomeOf([&] { return parseProjectFile(base::silentProgress(), bytes); });
  const Outcome pieces = outcomeOf(
      [&] { return parseProjectFileInPieces(base::silentProgress(), bytes, kTinyPieces, whole.activityUuids); });
  EXPECT_EQ(pieces.text, whole.text);
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

const std::string kEveryAttribute = "pieces/every-activity-and-relationship-attribute.ovx";

}  // namespace

TEST(StreamedPieces, ReadEveryActivityAndRelationshipAttributeAsTheWholeDocumentDoes) {
  const std::string bytes = fixture(kEveryAttribute);
  ASSERT_TRUE(streamsEveryPiece(bytes));
  const auto project = parseProjectFileInPieces(base::silentProgress(), bytes, kTinyPieces);
  // The fixture reaches the readers: the activities with their codes, data
  // and constraints, the relationships the schedule takes and the update.
  const schedule::ActivityManager& schedule = *project->getStorepoints().front()->activityManager;
  EXPECT_EQ(schedule.getActivityCount(), 5u);
  const schedule::Activity* first = schedule.getActivity("A1000").value_or(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getDescription(), "Pour \"slab\" <1> & cure\ntwice");
  EXPECT_EQ(first->getNotes(), "line one\nline two\ttabbed\r");
  EXPECT_EQ(first->getAllUserDefinedData().size(), 2u);
  EXPECT_EQ(schedule.getCodeAssignments(first->getUuid()).size(), 2u);
  // The relationship without a successor ends at the activity without an ID:
  // both stand for the same missing ID.
  EXPECT_EQ(first->getSuccessors().size(), 3u);
  ASSERT_NE(project->getUpdateStorepoint(), nullptr);
  EXPECT_EQ(project->getUpdateStorepoint()->activityManager->getActivityCount(), 2u);

  expectSameReading(bytes);
}

TEST(StreamedPieces, ReadTheOlderFormsAsTheWholeDocumentDoes) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "ovx" / "older")) {
    SCOPED_TRACE(entry.path().filename().string());
    expectSameReading(fixture("older/" + entry.path().filename().string()));
  }
}

TEST(StreamedPieces, ADamagedPieceFailsOrFallsBackAsTheWholeDocumentDoes) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    // Each text replaced once, in order.
    Edits edits;
    // Whether the whole document still parses.
    bool wholeParses;
  };
  const Case cases[] = {
      {"a stray end tag among the activities", {{R"(<other id="X1")", R"(</activity><other id="X1")"}}, false},
      {"a stray end tag among the relationships", {{"<link ", "</relationship><link "}}, false},
      {"an activity left open", {{R"(<activity id="M1000")", R"(<activity id="Open"><activity id="M1000")"}}, false},
      {"an entity the file does not define", {{"description=\"Done\"", "description=\"&done;\""}}, true},
      {"a raw line break in a value", {{"description=\"Frame\"", "description=\"Fra\nme\""}}, true},
      {"a raw tab in a value", {{"lag=\"3 hours\"", "lag=\"3\thours\""}}, true},
      {"an activity left open in an update the project does not read",
       {{"update_mode=\"true\"", "update_mode=\"false\""},
        {R"(<activity id="U2")", R"(<activity id="Open"><activity id="U2")"}},
       false},
      {"a bad date before a stray end tag",
       {{"creation_time=\"2024-03-01T09:30:00\"", "creation_time=\"soon\""}, {"<link ", "</relationship><link "}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = fixture(kEveryAttribute);
    for (const auto& [from, to] : c.edits) replaceOnce(bytes, from, to);
    tinyxml2::XMLDocument whole;
    EXPECT_EQ(whole.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS, c.wholeParses);
    EXPECT_FALSE(streamsEveryPiece(bytes));
    expectSameReading(bytes);
  }
}
