/*
 * Checks how the end of an XER import is turned into an outcome for the user and a line in the
 * log. The first test hands runXerImport small callables that return or throw in each way it must
 * handle, so no file is needed. The second goes through importXerFile with real paths, to show
 * that the same outcomes arise from a good file, a bad one and an absent one.
 */
#include "app/xerimportcommand.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "progress.h"
#include "projectmanager.h"
#include "xer/xerusererror.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

using orvanto::ImportFailure;
using orvanto::XerImportOutcome;

namespace {

using Project = std::unique_ptr<schedule::ProjectManager>;

// Takes the importer's default options whatever projects the file lists, so no test waits for a
// choice.
const prj_convert::XerProjectChooser kDefaults = [](const prj_convert::XerProjectList&) {
  return prj_convert::XerImportChoice(prj_convert::XerImportOptions{});
};

std::filesystem::path xerFixture(const std::string& name) {
  return std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name;
}

}  // namespace

TEST(XerImportCommand, EveryWayAnImportEndsBecomesWhatTheUserSees) {
  struct Case {
    const char* name;
    std::function<Project()> import;
    std::string message;  // empty: nothing shown
    google::LogSeverity severity;
    std::string logged;
  };
  // The callables that only throw or return nullptr spell out their return type; left to deduction
  // it would be void or nullptr_t, and a void one would not fit std::function<Project()>.
  const Case cases[] = {
      {"a project", [] { return std::make_unique<schedule::ProjectManager>(); }, "", google::GLOG_ERROR, ""},
      {"the importer's sentence",
       []() -> Project { throw prj_convert::xer_user_error("Missing XER format file header."); },
       "Missing XER format file header.", google::GLOG_ERROR,
       "xer_user_error thrown while importing xer file (Missing XER format file header.)"},
      {"no project", []() -> Project { return nullptr; }, "Could not import project.", google::GLOG_ERROR,
       "Failed to import project"},
      {"anything else thrown", []() -> Project { throw std::bad_alloc(); }, "Could not import project.",
       google::GLOG_ERROR, "Importing an XER file failed: std::bad_alloc"},
      {"the user's Cancel", []() -> Project { throw base::operation_cancelled(); }, "", google::GLOG_INFO,
       "User cancelled import"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each round, so that a message logged by an earlier case cannot satisfy or spoil
    // this one.
    LogCapture log;
    const XerImportOutcome outcome = orvanto::runXerImport(c.import);
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.contains(c.severity, c.logged));
    }
    // A project and a cancel both end here: neither may come back as an ImportFailure.
    if (c.message.empty()) {
      EXPECT_FALSE(std::holds_alternative<ImportFailure>(outcome));
      EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
      continue;
    }
    // Fatal, because std::get on another alternative would throw.
    ASSERT_TRUE(std::holds_alternative<ImportFailure>(outcome));
    EXPECT_EQ(std::get<ImportFailure>(outcome), (ImportFailure{c.message, "XER import error"}));
  }
  // The loop only shows that a cancel is no failure. This pins down that it has its own
  // alternative, apart from a finished import.
  EXPECT_TRUE(std::holds_alternative<orvanto::ImportCancelled>(
      orvanto::runXerImport([]() -> Project { throw base::operation_cancelled(); })));
}

TEST(XerImportCommand, ImportsAFileOrSaysWhyNot) {
  const XerImportOutcome imported =
      orvanto::importXerFile(xerFixture("minimal.xer"), kDefaults, base::silentProgress());
  // Two nulls to rule out: get_if gives null for another alternative, and the project pointer
  // inside could itself be null.
  const auto* project = std::get_if<Project>(&imported);
  ASSERT_NE(project, nullptr);
  ASSERT_NE(*project, nullptr);
  EXPECT_TRUE((*project)->getActiveActivityManager()->hasActivity("A1010"));

  // The importer's own sentence reaches the user here, whereas the absent file below yields only
  // the general message.
  const XerImportOutcome notXer =
      orvanto::importXerFile(xerFixture("bad-header.xer"), kDefaults, base::silentProgress());
  ASSERT_TRUE(std::holds_alternative<ImportFailure>(notXer));
  EXPECT_EQ(std::get<ImportFailure>(notXer).message, "Missing XER format file header.");

  const XerImportOutcome missing = orvanto::importXerFile(xerFixture("absent.xer"), kDefaults, base::silentProgress());
  ASSERT_TRUE(std::holds_alternative<ImportFailure>(missing));
  EXPECT_EQ(std::get<ImportFailure>(missing).message, "Could not import project.");
}

// A description, a bar, then patterns split by semicolons. Both cases are listed because where
// file names are case-sensitive, *.xer does not match BRIDGE.XER.
TEST(XerImportCommand, OffersXerFilesInEitherCase) {
  EXPECT_STREQ(orvanto::xerFileFilter(), "XER Files|*.xer;*.XER;*.txt");
}
