#include "app/msprojectimportcommand.h"

#include "formaterror.h"
#include "logcapture.h"
#include "progress.h"
#include "projectmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <locale>
#include <new>
#include <stdexcept>
#include <string>

using orvanto::ImportFailure;
using orvanto::MsProjectFileKind;
using orvanto::MsProjectImportOutcome;

namespace {

using Import = std::function<std::unique_ptr<schedule::ProjectManager>()>;

const ImportFailure* failureOf(const MsProjectImportOutcome& outcome) { return std::get_if<ImportFailure>(&outcome); }

}  // namespace

TEST(MsProjectImportCommand, EveryKindOfFailureBecomesTheUsersMessage) {
  struct Case {
    const char* name;
    Import import;
    std::string message;
    std::string logged;  // the ERROR line's start
  };
  const std::string formatText = mpp::format_error(4, 12, "<date>", "soon").what();
  const Case cases[] = {
      {"out of memory", []() -> std::unique_ptr<schedule::ProjectManager> { throw std::bad_alloc(); },
       "Not enough system memory to import schedule", "std::bad_alloc thrown while importing mpxml file ("},
      {"stream failure",
       []() -> std::unique_ptr<schedule::ProjectManager> { throw std::ios_base::failure("read failed"); },
       "File read error while importing schedule", "std::ios_base::failure thrown while importing mpxml file (read"},
      {"malformed file",
       []() -> std::unique_ptr<schedule::ProjectManager> { throw mpp::format_error(4, 12, "<date>", "soon"); },
       "Could not import. File format error: " + formatText,
       "mpp::format_error thrown while importing mpxml file (" + formatText + ")"},
      {"date beyond the date library",
       []() -> std::unique_ptr<schedule::ProjectManager> { throw std::out_of_range("Year is out of valid range"); },
       "Could not import. Year is out of valid range", "Importing a Microsoft Project file failed"},
      {"a locale the platform lacks",
       []() -> std::unique_ptr<schedule::ProjectManager> { throw std::runtime_error("bad locale name"); },
       "Could not import. bad locale name", "Importing a Microsoft Project file failed"},
      {"a project comes back",
       []() -> std::unique_ptr<schedule::ProjectManager> { return std::make_unique<schedule::ProjectManager>(); }, "",
       ""},
      {"no project comes back", []() -> std::unique_ptr<schedule::ProjectManager> { return nullptr; }, "",
       "Empty project after importing MPX/MSXML"},
      {"an empty callable", []() -> std::unique_ptr<schedule::ProjectManager> { return Import()(); },
       "Could not import. bad_function_call", "Importing a Microsoft Project file failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const MsProjectImportOutcome outcome = orvanto::runMsProjectImport(c.import);
    const ImportFailure* failure = failureOf(outcome);
    if (c.logged.empty()) {
      EXPECT_FALSE(log.contains(google::GLOG_ERROR, "")) << "logged at ERROR";
    } else {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    }
    if (c.message.empty()) {
      EXPECT_EQ(failure, nullptr);
      EXPECT_TRUE(std::holds_alternative<std::unique_ptr<schedule::ProjectManager>>(outcome));
      continue;
    }
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->title, "Import error");
  }
}

TEST(MsProjectImportCommand, AnImportTheUserStoppedSaysNothingAndOpensNothing) {
  LogCapture log;
  const MsProjectImportOutcome outcome = orvanto::runMsProjectImport(
      []() -> std::unique_ptr<schedule::ProjectManager> { throw base::operation_cancelled(); });
  EXPECT_TRUE(std::holds_alternative<orvanto::ImportCancelled>(outcome));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "User cancelled import"));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
}

TEST(MsProjectImportCommand, ImportsAFileOrSaysWhyNot) {
  filetest::ScratchFolder folder;
  const std::filesystem::path good = folder.path() / "plan.mpx";
  filetest::putFile(good,
                    "MPX,Microsoft Project for Windows,4.0,ANSI\n"
                    "20,Standard,0,1,1,1,1,1,0\n"
                    "30,Quay,Acme,Ann,1,3/4/24\n"
                    "60,ID,Unique ID,Name,Duration\n"
                    "70,1,1,Dredge,5d\n");
  const std::filesystem::path bad = folder.path() / "plan.xml";
  filetest::putFile(bad, "<Project><Tasks></Project>");

  const MsProjectImportOutcome imported =
      orvanto::importMsProjectFile(good, MsProjectFileKind::Mpx, base::silentProgress());
  const auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&imported);
  ASSERT_NE(project, nullptr);
  ASSERT_NE(*project, nullptr);
  EXPECT_EQ((*project)->title, "Quay");

  LogCapture log;
  const MsProjectImportOutcome malformed =
      orvanto::importMsProjectFile(bad, MsProjectFileKind::ProjectXml, base::silentProgress());
  ASSERT_NE(failureOf(malformed), nullptr);
  EXPECT_EQ(failureOf(malformed)->message.rfind("Could not import. File format error: Format error in line 1", 0), 0u)
      << failureOf(malformed)->message;

  const MsProjectImportOutcome missing =
      orvanto::importMsProjectFile(folder.path() / "absent.mpx", MsProjectFileKind::Mpx, base::silentProgress());
  ASSERT_NE(failureOf(missing), nullptr);
  EXPECT_EQ(failureOf(missing)->message, "File read error while importing schedule");
}

TEST(MsProjectImportCommand, OffersEachFormatsFilesInEitherCase) {
  EXPECT_STREQ(orvanto::msProjectFileFilter(MsProjectFileKind::Mpx), "MPX files|*.mpx;*.MPX;*.txt");
  EXPECT_STREQ(orvanto::msProjectFileFilter(MsProjectFileKind::ProjectXml), "Microsoft Project XML|*.xml");
}
