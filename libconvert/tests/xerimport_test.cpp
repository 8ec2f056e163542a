/*
 * Runs fixture files through importXer and checks what comes back: storepoints with their
 * activities and relationships, the list handed to the chooser, the progress reports, or the
 * exception thrown. importFixture passes a file, a chooser, a progress receiver and a set of
 * replaceable steps to the importer, and answering builds a chooser that replies at once with a
 * fixed action. Failure tests use a bad input or swap in a step that fails, then compare the
 * error's text, its location or the captured log. A stop asked for through progress is checked
 * apart from a cancel in the chooser, because the first throws and the second returns null.
 */
#include "xer/xerimport.h"

#include "activity.h"
#include "activitymanager.h"
#include "costaccount.h"
#include "failures.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "relationship.h"
#include "resourcelibrary.h"
#include "storepoint.h"
#include "xer/xerusererror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace prj_convert;

namespace {

// Binary mode hands the importer the file's bytes unchanged on every platform. A missing file is
// not reported here: the stream comes back in a failed state.
std::ifstream fixture(const std::string& name) {
  return std::ifstream(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
}

// The cases below use action 1 to combine the projects in one storepoint and 2 to give each its
// own. The returned function keeps the raw pointer listSeen, so that list must outlive the
// chooser; a call overwrites whatever it held.
XerProjectChooser answering(std::int32_t action, XerProjectList* listSeen = nullptr) {
  return [action, listSeen](const XerProjectList& list) -> XerImportChoice {
    if (listSeen != nullptr) *listSeen = list;
    XerImportOptions options;
    options.multipleProjectAction = action;
    return options;
  };
}

const XerProgress ignoreProgress = [](double, const std::string&) {};

// Exceptions from the importer pass through to the test, and a null result means the chooser
// cancelled. The stream closes when this returns, so the project must not depend on it afterwards.
std::unique_ptr<schedule::ProjectManager> importFixture(const std::string& name, const XerProjectChooser& chooser,
                                                        const base::Progress& progress = ignoreProgress,
                                                        const XerImportSteps& steps = XerImportSteps{}) {
  std::ifstream in = fixture(name);
  return importXer(in, chooser, progress, steps);
}

// Keeps the project's order, so comparing the result also checks the order of the storepoints.
std::vector<std::string> storepointNames(const schedule::ProjectManager& project) {
  std::vector<std::string> names;
  for (const auto& storepoint : project.getStorepoints()) names.push_back(storepoint->name);
  return names;
}

std::size_t relationshipCount(const schedule::Storepoint& storepoint) {
  std::vector<schedule::Relationship> relationships;
  storepoint.activityManager->getRelationships(relationships);
  return relationships.size();
}

// The id must match in full: after a combining import that includes the prefix, as in "PIER -
// A1000".
bool holds(const schedule::Storepoint& storepoint, const std::string& id) {
  return storepoint.activityManager->getActivity(id).has_value();
}

// Only xer_user_error is turned into text; another exception type escapes and fails the test. An
// import that succeeds gives the last line's text, which matches none of the expected messages.
std::string failureText(const std::function<void()>& import) {
  try {
    import();
  } catch (const xer_user_error& error) {
    return error.what();
  }
  return "no xer_user_error";
}

}  // namespace

TEST(XerImport, OneProjectBecomesStorepointOneWithItsScheduleAndDefaultSetUp) {
  XerProjectList listed;
  const auto project = importFixture("minimal.xer", answering(0, &listed));
  ASSERT_NE(project, nullptr);
  // The chooser is shown the short name and the project id, while the single storepoint below is
  // still called "Storepoint 1".
  EXPECT_EQ(listed, (XerProjectList{{"BRIDGE-01", 4513}}));
  ASSERT_EQ(storepointNames(*project), std::vector<std::string>{"Storepoint 1"});
  const schedule::Storepoint& storepoint = *project->getStorepoints().front();
  EXPECT_EQ(storepoint.activityManager->getActivityCount(), 3u);
  EXPECT_TRUE(holds(storepoint, "A1000"));
  EXPECT_EQ(relationshipCount(storepoint), 2u);
  EXPECT_EQ(project->title, "Bridge");
  ASSERT_NE(storepoint.activityManager->getRootCostAccount(), nullptr);
  EXPECT_EQ(storepoint.activityManager->getRootCostAccount()->getName(), "Total Project");
  ASSERT_NE(project->getActiveLayout(), nullptr);
  EXPECT_FALSE(project->getActiveLayout()->getBars().empty());
}

TEST(XerImport, SeveralProjectsCombinedOrOneStorepointEach) {
  struct Case {
    const char* name;
    const char* file;
    std::int32_t action;
    std::vector<std::string> storepoints;
    std::vector<std::string> activityIds;  // in the first storepoint
    std::size_t activities;                // in the first storepoint
    std::size_t relationships;             // in the first storepoint
  };
  // Each project brings two activities and one relationship of its own. Combining three gives 6
  // activities and 3 + 2 = 5 relationships, the 2 being the links between projects. With one
  // storepoint each, those links are gone and 1 relationship remains per storepoint.
  const Case cases[] = {
      {"two combined: prefixes, the unnamed one by its id, linked across",
       "two-projects-linked-second-unnamed.xer",
       1,
       {"Storepoint 1"},
       {"PIER - A1000", "PIER - A1010", "20 - A1000", "20 - A1010"},
       4,
       3},
      {"two one storepoint each: the unnamed one is Storepoint 2",
       "two-projects-linked-second-unnamed.xer",
       2,
       {"PIER", "Storepoint 2"},
       {"A1000", "A1010"},
       2,
       1},
      {"three combined",
       "three-projects-linked-in-a-chain.xer",
       1,
       {"Storepoint 1"},
       {"PIER - A1000", "DECK - A1000", "RAMP - A1010"},
       6,
       5},
      {"three one storepoint each",
       "three-projects-linked-in-a-chain.xer",
       2,
       {"PIER", "DECK", "RAMP"},
       {"A1000", "A1010"},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto project = importFixture(c.file, answering(c.action));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(storepointNames(*project), c.storepoints);
    // The same figures are applied to every storepoint, so the projects within a fixture must stay
    // alike in ids and counts.
    for (const auto& storepoint : project->getStorepoints()) {
      SCOPED_TRACE(storepoint->name);
      EXPECT_EQ(storepoint->activityManager->getActivityCount(), c.activities);
      EXPECT_EQ(relationshipCount(*storepoint), c.relationships);
      for (const std::string& id : c.activityIds) EXPECT_TRUE(holds(*storepoint, id)) << id;
      // Stays at 1 even when projects are combined: the resource must not be repeated for each
      // project.
      EXPECT_EQ(storepoint->activityManager->getResourceLibrary().getResources().size(), 1u);
      // One assignment per project of two activities: 6 / 2 = 3 when three are combined, 2 / 2 = 1
      // in a storepoint of its own.
      EXPECT_EQ(storepoint->activityManager->getResourceLibrary().getAssignmentCount(), c.activities / 2);
      EXPECT_NE(storepoint->activityManager->findActivityCodeByName("Crew area"), nullptr);
    }
  }
}

TEST(XerImport, ListsAProjectWithoutShortNameAsUnnamed) {
  XerProjectList listed;
  importFixture("two-projects-linked-second-unnamed.xer", answering(2, &listed));
  EXPECT_EQ(listed, (XerProjectList{{"PIER", 10}, {"Unnamed project", 20}}));
}

TEST(XerImport, CancelInTheChooserGivesNoProjectAndNoError) {
  const auto project =
      importFixture("minimal.xer", [](const XerProjectList&) -> XerImportChoice { return cancel_import_t{}; });
  // Null sets a cancel apart from a file without projects, which gives a project with no
  // storepoints.
  EXPECT_EQ(project, nullptr);
}

TEST(XerImport, EmptyProjectTableGivesAProjectWithoutStorepoints) {
  // The stale entry proves that the chooser is asked even when there is nothing to choose: without
  // a call it would still be in the list.
  XerProjectList listed{{"stale", 1}};
  const auto project = importFixture("empty-project-table.xer", answering(0, &listed));
  EXPECT_TRUE(listed.empty());
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->getStorepoints().empty());
}

TEST(XerImport, ProgressFillsHalvesAndProjectSlicesWithMarkedTexts) {
  struct Report {
    double fraction;
    std::string text;
  };
  std::vector<Report> reports;
  const auto project = importFixture("three-projects-linked-in-a-chain.xer", answering(1),
                                     XerProgress([&](double f, const std::string& text) {
                                       reports.push_back({f, text});
                                     }));
  ASSERT_NE(project, nullptr);
  ASSERT_FALSE(reports.empty());
  std::set<std::string> texts;
  for (const Report& r : reports) {
    texts.insert(r.text);
    // Range for a text that matches neither mark below, which is the reading half.
    double low = 0.0, high = 0.5;
    for (int k = 1; k <= 3; ++k) {
      const std::string mark = " (project " + std::to_string(k) + ")";
      // Activities share 0.5 to 0.75 and relationships 0.75 to 1, cut into one slice per project.
      // Relationships of project 2 therefore run from 0.75 + 0.25 / 3, about 0.833, to 0.75 + 0.5
      // / 3, about 0.917.
      if (r.text == "Creating activities" + mark) low = 0.5 + 0.25 * (k - 1) / 3, high = 0.5 + 0.25 * k / 3;
      if (r.text == "Creating relationships" + mark) low = 0.75 + 0.25 * (k - 1) / 3, high = 0.75 + 0.25 * k / 3;
    }
    EXPECT_GE(r.fraction, low - 1e-12) << r.text;
    EXPECT_LE(r.fraction, high + 1e-12) << r.text;
  }
  EXPECT_EQ(texts,
            (std::set<std::string>{"Reading file", "Creating activities (project 1)", "Creating activities (project 2)",
                                   "Creating activities (project 3)", "Creating relationships (project 1)",
                                   "Creating relationships (project 2)", "Creating relationships (project 3)"}));
  const auto firstOf = [&](const std::string& text) {
    for (const Report& r : reports)
      if (r.text == text) return r.fraction;
    // Lies outside the range of fractions, so a text that was never reported fails the comparison.
    return -1.0;
  };
  // The range check would accept a first report anywhere in the slice; this one pins it to the
  // slice's start, about 0.583.
  EXPECT_DOUBLE_EQ(firstOf("Creating activities (project 2)"), 0.5 + 0.25 / 3);
  EXPECT_DOUBLE_EQ(firstOf("Creating activities (project 3)"), 0.5 + 0.5 / 3);
}

TEST(XerImport, AFailedStepLetsTheOtherProjectsRunAndThenFailsTheImport) {
  int codeCalls = 0;
  int relationshipCalls = 0;
  XerImportSteps steps;
  steps.activityCodes = [&](schedule::Storepoint&, const SqliteDatabase&, std::int32_t, const XerActivityByTaskId&) {
    // False on the first call only, so just the first project's step fails.
    return ++codeCalls != 1;
  };
  // Copied before the member is replaced; calling steps.relationships from inside the wrapper
  // would make it call itself without end.
  const auto realRelationships = steps.relationships;
  steps.relationships = [&](auto&&... arguments) {
    ++relationshipCalls;
    return realRelationships(arguments...);
  };
  LogCapture log;
  EXPECT_EQ(
      failureText([&] { importFixture("three-projects-linked-in-a-chain.xer", answering(2), ignoreProgress, steps); }),
      "Import XER file failed.");
  EXPECT_EQ(codeCalls, 3);
  // Three calls, so the project whose codes failed still gets its relationships step.
  EXPECT_EQ(relationshipCalls, 3);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Importing XER file failed"));
}

TEST(XerImport, AnExceptionInsideTheImportBecomesTheImportFailure) {
  {
    SCOPED_TRACE("a project without data date: the date parser throws");
    LogCapture log;
    EXPECT_EQ(failureText([] { importFixture("project-without-data-date.xer", answering(0)); }),
              "Import XER file failed.");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Importing XER file failed: "));
  }
  {
    SCOPED_TRACE("a step throws after the first project");
    XerImportSteps steps;
    // The return type is spelled out because a body that only throws would be deduced as void.
    steps.relationships = [](auto&&...) -> bool { throw std::logic_error("relationship step broke"); };
    LogCapture log;
    EXPECT_EQ(failureText([&] { importFixture("minimal.xer", answering(0), ignoreProgress, steps); }),
              "Import XER file failed.");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "relationship step broke"));
  }
  {
    SCOPED_TRACE("an unreadable input");
    std::istringstream input("ERMHDR\t19.12\n%E\n");
    // The text is present, but badbit makes every read from the stream fail.
    input.setstate(std::ios::badbit);
    EXPECT_EQ(failureText([&] { importXer(input, answering(0), ignoreProgress); }), "Import XER file failed.");
  }
}

TEST(XerImport, TheFailureSaysWhereTheImportWasReading) {
  struct Case {
    const char* name;
    const char* fixture;
    base::FileLocation location;
  };
  // Fields left out keep their defaults and are compared too: a header is located by its line, a
  // project by its record and field.
  const Case cases[] = {
      {"a file without header", "bad-header.xer", {.line = 1, .record = "ERMHDR"}},
      {"a project without data date",
       "project-without-data-date.xer",
       {.record = "PROJECT proj_id 10", .field = "last_recalc_date"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      importFixture(c.fixture, answering(0));
      ADD_FAILURE() << "no failure";
    } catch (const xer_user_error& failure) {
      EXPECT_EQ(failure.location(), c.location);
    }
  }
}

// A task in the year 9999 refuses the file, naming the task, its date and
// where it was read, before a calendar reads the date.
TEST(XerImport, ATaskInTheYear9999IsRefusedNamingItsActivityAndDate) {
  LogCapture log;
  try {
    importFixture("task-in-the-year-9999.xer", answering(0));
    ADD_FAILURE() << "no failure";
  } catch (const xer_user_error& failure) {
    // what() returns a char pointer, so EXPECT_EQ would compare addresses instead of text.
    EXPECT_STREQ(failure.what(),
                 "Activity A1010 has the date 9999-12-20, outside the years 1900 to 2200 that can be scheduled.");
    EXPECT_EQ(failure.location(), (base::FileLocation{.record = "TASK task_id 70002", .field = "early_start_date"}));
  }
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "was asked about"));
}

namespace {

// Reports every step and asks to stop once it has seen `stopAt`; counts the
// chooser's questions.
class StoppingObserver final : public base::Progress {
 public:
  explicit StoppingObserver(std::string stopAt) : stopAt_(std::move(stopAt)) {}
  // Mutable because receive is const, as the importer reports through a const reference.
  mutable std::vector<std::string> texts;
  mutable int reports = 0;
  mutable int reportsOfLastText = 0;
  // Stays true once stopAt has been reported, since texts only grows.
  bool stopRequested() const override { return std::find(texts.begin(), texts.end(), stopAt_) != texts.end(); }

 private:
  void receive(const base::ProgressReport& report) const override {
    ++reports;
    // A run of reports with the same text is stored once, and the counter restarts at each change
    // of text.
    if (texts.empty() || texts.back() != report.text) {
      texts.push_back(report.text);
      reportsOfLastText = 0;
    }
    ++reportsOfLastText;
  }
  std::string stopAt_;
};

}  // namespace

TEST(XerImport, AStopAskedAtAnyReportLeavesNoProject) {
  struct Case {
    const char* stopAt;
    bool chooserAsked;
    const char* lastText;
  };
  // Reading comes before the chooser is asked, so a stop there must leave it unasked.
  const Case cases[] = {
      {"Reading file", false, "Reading file"},
      {"Creating activities (project 1)", true, "Creating activities (project 1)"},
      {"Creating relationships (project 2)", true, "Creating relationships (project 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    const StoppingObserver observer(c.stopAt);
    bool asked = false;
    const XerProjectChooser chooser = [&](const XerProjectList& list) {
      asked = true;
      return answering(2)(list);
    };
    LogCapture log;
    EXPECT_THROW(importFixture("three-projects-linked-in-a-chain.xer", chooser, observer), base::operation_cancelled);
    EXPECT_EQ(asked, c.chooserAsked);
    EXPECT_EQ(observer.texts.back(), c.lastText);
    // The report that saw the stop asked for is the last: the import does not
    // wait for the end of its step.
    EXPECT_EQ(observer.reportsOfLastText, 1);
    if (std::string(c.stopAt) == "Reading file") {
      // Reading is the first text, so here the total count must be 1 as well.
      EXPECT_EQ(observer.reports, 1);
    }
    // A stop is logged as information and not as a failed import.
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "XER import stopped at the user's request"));
    EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Importing XER file failed"));
  }
}

TEST(XerImport, AFileWithoutHeaderKeepsTheStagingMessage) {
  // This message reaches the user as it is, not replaced by the general "Import XER file failed."
  EXPECT_EQ(failureText([] { importFixture("bad-header.xer", answering(0)); }), "Missing XER format file header.");
}
