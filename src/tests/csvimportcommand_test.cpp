/*
 * Checks that a CSV import ends in one of two things: a project, or a failure with the text and
 * title to show the user. The first test passes in functions that fail in chosen ways, so no file
 * is needed; the others import by path. Scheduling is a separate step, called on the project after
 * the import has succeeded.
 */
#include "app/csvimportcommand.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "scratchfolder.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using orvanto::CsvImportOutcome;
using orvanto::ImportFailure;

namespace {

using Import = std::function<std::unique_ptr<schedule::ProjectManager>()>;

// Columns are numbered from 1 in the order of the list, so ActivityId is in column 1 and
// Predecessors in column 5. The remaining fields keep the value they have in fresh options.
prj_convert::CsvImportOptions fixtureOptions() {
  using prj_convert::CsvImportField;
  prj_convert::CsvImportOptions options;
  std::int32_t column = 1;
  for (const CsvImportField field :
       {CsvImportField::ActivityId, CsvImportField::Description, CsvImportField::OriginalDuration,
        CsvImportField::StartDate, CsvImportField::Predecessors})
    options.fieldColumns[prj_convert::csvFieldIndex(field)] = column++;
  options.firstLine = 1;
  return options;
}

}  // namespace

// std::bad_alloc is itself a std::exception, so it has to be told apart before the general case,
// or the user would read its what() text after "Could not import." A null project throws nothing
// and needs a check of its own.
TEST(CsvImportCommand, EveryFailureBecomesTheUsersMessageUnderImportError) {
  const struct {
    const char* name;
    Import import;
    std::string message;
    std::string logged;
  } cases[] = {
      {"out of memory", []() -> std::unique_ptr<schedule::ProjectManager> { throw std::bad_alloc(); },
       "Not enough system memory to import schedule", "std::bad_alloc thrown while importing csv file ("},
      {"any other exception",
       []() -> std::unique_ptr<schedule::ProjectManager> { throw std::out_of_range("Year is out of valid range"); },
       "Could not import. Year is out of valid range", "Importing a CSV file failed: Year is out of valid range"},
      {"no project", []() -> std::unique_ptr<schedule::ProjectManager> { return nullptr; }, "Could not import project.",
       "Failed to import project"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const CsvImportOutcome outcome = orvanto::runCsvImport(c.import);
    // Null when the outcome holds a project, so the check below has to stop the test before the
    // failure is read.
    const auto* failure = std::get_if<ImportFailure>(&outcome);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(*failure, (ImportFailure{c.message, "Import error"}));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(CsvImportCommand, TheFileIsImportedAndScheduledOnRequest) {
  const auto path = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "csv" / "activities.csv";
  CsvImportOutcome outcome = orvanto::importCsvFile(path, fixtureOptions());
  auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&outcome);
  ASSERT_NE(project, nullptr);
  schedule::ActivityManager& manager = *(*project)->getActiveActivityManager();
  EXPECT_TRUE(manager.hasActivity("A30"));

  ASSERT_TRUE(orvanto::scheduleImportedProject(**project));
  // A20 follows A10 (5 days from Monday 4 March) by an FS lag of 2 days: it
  // cannot start before Wednesday 13 March, later than its own 11 March.
  const schedule::Activity& build = **manager.getActivity("A20");
  // A10 fills Monday 4 to Friday 8 March. The lag counts working days and takes Monday 11 and
  // Tuesday 12, which leaves Wednesday 13.
  EXPECT_EQ(build.getEarlyStart(), schedule::Instant(boost::gregorian::date(2024, 3, 13)));
}

TEST(CsvImportCommand, AFileThatCannotBeOpenedIsAReadError) {
  filetest::ScratchFolder folder;
  const CsvImportOutcome outcome = orvanto::importCsvFile(folder.path() / "missing.csv", fixtureOptions());
  const auto* failure = std::get_if<ImportFailure>(&outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, "File read error while importing schedule");
}
