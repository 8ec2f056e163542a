// The document's CSV exports driven as the planner drives them: the file
// dialog and the message boxes answered by the test, into a scratch folder;
// and the Tools > Export items reaching the document.

#include "activitymanager.h"
#include "document/projectdocument.h"
#include "exporttesting.h"
#include "ground/commandids.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "relationship.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

using exporttest::ExportFileAnswer;

// A9 and A10, related finish to start with a lag of 2 days.
std::string relatedPlanBytes() {
  // The bytes come from a project built in memory rather than from a stored file, so the plan
  // holds just the two activities and the one relationship the checks below count on.
  auto project = projectfiletest::smallProject();
  schedule::ActivityManager& manager = *project->getActiveActivityManager();
  // The first argument is the predecessor, which is why the exported line reads A10 before A9. C++
  // leaves open which of the two addActivity calls runs first, so the checks rely on the number of
  // activity lines and not on their order.
  schedule::Relationship relationship(manager.addActivity(schedule::Activity("A10", schedule::BaseUnit::Days)),
                                      manager.addActivity(schedule::Activity("A9", schedule::BaseUnit::Days)));
  relationship.setType(schedule::Relationship::FS);
  relationship.setLag(schedule::BaseSpan(2, schedule::BaseUnit::Days));
  manager.addRelationship(relationship, true);
  return projectfiletest::fileBytes(*project, false);
}

class CsvDocumentExports : public exporttest::ExportingDocumentTest {
 protected:
  // The base fixture takes its document from these bytes, so document_ holds the related plan in
  // each test.
  std::string planBytes() const override { return relatedPlanBytes(); }

  bool run(bool relationships) { return relationships ? document_->exportRelationshipsCsv() : document_->exportCsv(); }
};

// The activities export writes a heading line and two activities, so three line ends; the
// relationships export has no heading and writes one line. A name without an extension gains .csv,
// while table.txt keeps its own.
TEST_F(CsvDocumentExports, EachAsksItsFileAddsCsvAndWritesCrLf) {
  const struct {
    bool relationships;
    std::string chosen;
    std::string written;
    const char* title;
    std::string start;
  } cases[] = {
      {false, "plan", "plan.csv", "Export CSV File...", "\"ID\",\"Description\","},
      {false, "table.txt", "table.txt", "Export CSV File...", "\"ID\",\"Description\","},
      {true, "links", "links.csv", "Export Relationships...", "A10,A9,2,FS\r\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.chosen);
    wxString title;
    wxString filter;
    bool exported = false;
    // The assignment runs inside the macro, which answers the file dialog while the export waits
    // for it, and fails the test if that dialog doesn't appear.
    wxTEST_DIALOG(exported = run(each.relationships), ExportFileAnswer(exports_ / each.chosen, title, filter));
    EXPECT_TRUE(exported);
    EXPECT_EQ(title, each.title);
    EXPECT_EQ(filter, "CSV Files|*.csv");
    const std::string bytes = filetest::contentsOf(exports_ / each.written);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the bytes begin with the expected text.
    EXPECT_EQ(bytes.rfind(each.start, 0), 0u) << bytes.substr(0, 60);
    EXPECT_TRUE(exporttest::endsLinesInCrLf(bytes));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), each.relationships ? 1 : 3);
    expectDocumentUntouched();
  }
  // Checked after all three passes, so a stray "plan" or "table.txt.csv" beside the expected files
  // would show here.
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.csv", "table.txt", "links.csv"}));
}

TEST_F(CsvDocumentExports, FailuresAreToldAndLeaveTheOldFile) {
  const std::filesystem::path locked = exporttest::unwritableFolderIn(exports_.path());
  for (const bool relationships : {false, true}) {
    SCOPED_TRACE(relationships ? "relationships" : "activities");
    wxString title;
    wxString filter;
    wxString told;
    wxString caption;
    // Starts as true so that the check for false proves the export itself reported the failure.
    bool exported = true;
    // The first pass leaves its failing writer on the document; clearing it makes the second pass
    // meet the unwritable folder without it.
    document_->setExportWrite({});
    wxTEST_DIALOG(exported = run(relationships), ExportFileAnswer(locked / "plan", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
    EXPECT_FALSE(exported);
    EXPECT_EQ(told, "Could not open file for writing.");
    EXPECT_EQ(caption, "Export Error");

    // A new folder for each pass, so both exports start from an untouched old file.
    ScratchFolder target;
    filetest::putFile(target / "plan.csv", "the planner's old file");
    // Fails as a POSIX write does on a full disk: it returns -1 and puts the reason in errno.
    document_->setExportWrite([](int, const void*, std::size_t) -> std::ptrdiff_t {
      errno = ENOSPC;
      return -1;
    });
    told.clear();
    // "plan" becomes plan.csv, so the export aims at the file already there.
    wxTEST_DIALOG(exported = run(relationships), ExportFileAnswer(target / "plan", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
    EXPECT_FALSE(exported);
    EXPECT_EQ(told, "Could not write file.");
    EXPECT_TRUE(filetest::holdsOnly(target, "plan.csv", "the planner's old file"));
  }
}

class CsvDocumentExportMenu : public exporttest::ExportMenuTest {};

TEST_F(CsvDocumentExportMenu, TheCsvItemsReachTheDocumentsExports) {
  const struct {
    int id;
    const char* reached;
    const char* trace;
  } cases[] = {
      {command::ExportCsv, "csv", "Tools > Export CSV"},
      {command::ExportRelationships, "relationships", "Tools > Export Relationships"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.trace);
    expectItemReachesExport(each.id, each.reached, each.trace);
  }
}

}  // namespace
