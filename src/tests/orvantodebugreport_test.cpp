// The report's own files (logs, auto-saves, texts, version) and what its
// upload carries, with a poster of the test's in place of the network.
#include "ground/orvantodebugreport.h"

#include "ground/programversion.h"
#include "ground/reportupload.h"
#include "logcapture.h"
#include "reportzip.h"
#include "scratchfolder.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orvanto::OrvantoDebugReport;
using orvanto::ReportPost;
using orvanto::ReportPostResult;

// The stream is a temporary, closed at the end of its own statement, so the age is set on a
// finished file. Setting it while the stream was open would let the closing write stamp the file
// with the present time again. An age of 0 makes a file newer than its aged neighbours.
void writeAged(const fs::path& path, const std::string& text, int minutesAgo) {
  std::ofstream(path) << text;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// The report's files in order: "name (description)".
std::vector<std::string> filesOf(const OrvantoDebugReport& report) {
  std::vector<std::string> files;
  for (std::size_t at = 0; at < report.GetFilesCount(); ++at) {
    wxString name;
    wxString description;
    report.GetFile(at, &name, &description);
    files.push_back(name.utf8_string() + " (" + description.utf8_string() + ")");
  }
  return files;
}

// Points glog's log folder at `folder` for a scope.
class ReportTestLogFolder {
 public:
  // The old folder is saved in the initialiser list, before the body overwrites the flag. The flag
  // is global to the process, so the object has to live through the addLogFiles call and give the
  // folder back for later tests.
  explicit ReportTestLogFolder(const fs::path& folder) : kept_(FLAGS_log_dir) { FLAGS_log_dir = folder.string(); }
  ~ReportTestLogFolder() { FLAGS_log_dir = kept_; }
  ReportTestLogFolder(const ReportTestLogFolder&) = delete;
  ReportTestLogFolder& operator=(const ReportTestLogFolder&) = delete;

 private:
  std::string kept_;
};

// A poster that keeps what it was given and answers at once.
struct ReportTestPoster {
  std::vector<ReportPost> posts;
  ReportPostResult answer{"HTTP/1.1 200 OK", {}};

  // The returned function holds a pointer to this object, so the object must still be alive when a
  // report posts. The tests that hand over a temporary's poster never call process().
  orvanto::ReportPoster poster() {
    return [this](ReportPost post, std::function<void(ReportPostResult)> done) {
      // The post is kept before the answer is given. As `done` runs inside the call, process() has
      // its result without waiting on a network.
      posts.push_back(std::move(post));
      done(answer);
    };
  }
};

TEST(OrvantoDebugReport, AddsTheSixNewestInfoLogsNewestFirst) {
  const filetest::ScratchFolder logs;
  // Day 1 is 99 minutes old and day 8 is 92, so the date in the name and the file's age give the
  // same order.
  for (int day = 1; day <= 8; ++day) {
    writeAged(logs / ("prog.host.user.log.INFO.2024010" + std::to_string(day) + "-101010.4" + std::to_string(day)),
              "day " + std::to_string(day), 100 - day);
  }
  // These three are newer than the eight dated INFO logs. If age alone decided, they would take
  // the first places in the report.
  writeAged(logs / "prog.host.user.log.ERROR.20240109-101010.49", "error", 0);
  writeAged(logs / "prog.host.user.log.WARNING.20240109-101010.49", "warning", 0);
  writeAged(logs / "notes.log.INFO", "notes", 0);
  const ReportTestLogFolder logFolder(logs.path());

  auto report = OrvantoDebugReport::create(ReportTestPoster().poster(), {});
  ASSERT_NE(report, nullptr);
  report->addLogFiles();
  const std::vector<std::string> expected = {
      "prog.host.user.log.INFO.20240108-101010.48 (log file 1)",
      "prog.host.user.log.INFO.20240107-101010.47 (log file 2)",
      "prog.host.user.log.INFO.20240106-101010.46 (log file 3)",
      "prog.host.user.log.INFO.20240105-101010.45 (log file 4)",
      "prog.host.user.log.INFO.20240104-101010.44 (log file 5)",
      "prog.host.user.log.INFO.20240103-101010.43 (log file 6)",
  };
  // Eight logs qualify and six are taken, so days 2 and 1 drop out as the oldest.
  EXPECT_EQ(filesOf(*report), expected);
  // Copies, in the report's own folder.
  EXPECT_EQ(filetest::contentsOf(report->folder() / "prog.host.user.log.INFO.20240108-101010.48"), "day 8");
}

TEST(OrvantoDebugReport, AddsTheThreeNewestAutoSavesAndNothingWithoutTheFolder) {
  const filetest::ScratchFolder saves;
  // Ages run from 40 down to 10 minutes across two projects, so the three places go by age and not
  // by project: both Quay files, then Plant's second. Plant's first is the fourth newest and stays
  // out.
  writeAged(saves / "Plant.autosave1.ovx", "1", 40);
  writeAged(saves / "Plant.autosave2.ovx", "2", 30);
  writeAged(saves / "Quay.autosave1.ovx", "3", 20);
  writeAged(saves / "Quay.autosave2.ovx", "4", 10);
  // The newest file of all, yet no auto-save by its ending, so it must not take a place.
  writeAged(saves / "Plan.ovx.bak", "bak", 0);
  {
    auto report = OrvantoDebugReport::create(ReportTestPoster().poster(), saves.path());
    ASSERT_NE(report, nullptr);
    report->addProjectFiles();
    EXPECT_EQ(filesOf(*report),
              (std::vector<std::string>{"Quay.autosave2.ovx (project file 1)", "Quay.autosave1.ovx (project file 2)",
                                        "Plant.autosave2.ovx (project file 3)"}));
  }
  // A crash before the first auto-save: no folder yet.
  const LogCapture log;
  auto report = OrvantoDebugReport::create(ReportTestPoster().poster(), saves / "never made");
  ASSERT_NE(report, nullptr);
  report->addProjectFiles();
  // Adding the version afterwards shows that the missing folder neither adds an entry nor stops
  // the report from taking further files.
  report->addVersionInfo();
  EXPECT_EQ(filesOf(*report), (std::vector<std::string>{"version.txt (version information)"}));
  // A missing auto-save folder is an ordinary state, so it may not leave an error or a warning in
  // the log.
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
  EXPECT_FALSE(log.contains(google::GLOG_WARNING, ""));
}

TEST(OrvantoDebugReport, WritesTextsAsGivenAndLeavesOutWhatCannotBeWritten) {
  auto report = OrvantoDebugReport::create(ReportTestPoster().poster(), {});
  ASSERT_NE(report, nullptr);
  // A text of one blank is still written: it is neither trimmed nor treated as empty.
  report->addText("user_notes.txt", " ", "user report");
  report->addText("email.txt", "ann@example.test, Zoë", "email");
  // The folder in this name does not exist, so the file cannot be opened. The text must then be
  // missing from the list too, because a listed file that is not there could not be zipped.
  report->addText("missing folder/notes.txt", "lost", "lost");
  report->addVersionInfo();
  EXPECT_EQ(filesOf(*report), (std::vector<std::string>{"user_notes.txt (user report)", "email.txt (email)",
                                                        "version.txt (version information)"}));
  EXPECT_EQ(filetest::contentsOf(report->folder() / "user_notes.txt"), " ");
  EXPECT_EQ(filetest::contentsOf(report->folder() / "email.txt"), "ann@example.test, Zoë");
  EXPECT_EQ(filetest::contentsOf(report->folder() / "version.txt"), orvanto::ProgramVersion::running().versionString());
}

TEST(OrvantoDebugReport, UploadsOneZipOfEveryFileAndGoesWithItsFolderAndArchive) {
  ReportTestPoster poster;
  // Both paths are copied out of the block, because they are checked after the report that owned
  // them is destroyed.
  fs::path folder;
  fs::path archive;
  {
    auto report = OrvantoDebugReport::create(poster.poster(), {});
    ASSERT_NE(report, nullptr);
    folder = report->folder();
    report->addText("feedback.txt", "Bars overlap", "feedback");
    report->addVersionInfo();
    // The poster answers 200 within the call, so true here means both zipped and accepted. The
    // archive's path is read only after this, once the zip has been made.
    EXPECT_TRUE(report->process());
    archive = report->archive();
    EXPECT_TRUE(fs::is_regular_file(archive));
  }
  // The end of the block destroyed the report, and its folder and archive have to go with it, even
  // after a successful upload.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(archive));

  ASSERT_EQ(poster.posts.size(), 1u);
  const ReportPost& post = poster.posts[0];
  const orvanto::ProgramVersion& running = orvanto::ProgramVersion::running();
  EXPECT_EQ(post.userAgent, running.appTitle() + "/" + running.versionString());
  // The boundary differs from run to run, so it is captured from the content type and then used to
  // build the expected start of the body.
  const std::regex contentType("multipart/form-data; boundary=([0-9a-f]{32})");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(post.contentType, match, contentType)) << post.contentType;
  const std::string boundary = match[1];
  const std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"report\"; filename=\"" +
                           archive.filename().string() + "\"\r\nContent-Type: application/x-zip-compressed\r\n\r\n";
  // substr shortens itself when the body is too short, so a truncated body gives a failed
  // comparison and not an exception.
  EXPECT_EQ(post.body.substr(0, head.size()), head);
  const auto zipped = reporttest::reportArchiveOf(post.body, post.contentType);
  ASSERT_TRUE(zipped.has_value());
  const reporttest::ReportZipEntries entries = reporttest::unzipReport(*zipped);
  // Exactly the two files that were added. The description given with each one travels as the
  // comment of its zip entry.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.at("feedback.txt").bytes, "Bars overlap");
  EXPECT_EQ(entries.at("feedback.txt").comment, "feedback");
  EXPECT_EQ(entries.at("version.txt").bytes, running.versionString());
  EXPECT_EQ(entries.at("version.txt").comment, "version information");
}

// The program runs with its application object, whose name the toolkit
// gives the report's folder.
class ReportTestApplication {
 public:
  ReportTestApplication() {
    wxAppConsole::SetInstance(new wxAppConsole);
    wxAppConsole::GetInstance()->SetAppName("Orvanto Project Manager");
  }
  ~ReportTestApplication() {
    // SetInstance only stores a pointer, so the object is deleted here and the pointer cleared
    // afterwards. Otherwise later tests would find an application that no longer exists.
    delete wxAppConsole::GetInstance();
    wxAppConsole::SetInstance(nullptr);
  }
  // A copy would delete the same application a second time.
  ReportTestApplication(const ReportTestApplication&) = delete;
  ReportTestApplication& operator=(const ReportTestApplication&) = delete;
};

TEST(OrvantoDebugReport, ReportsMadeInOneSecondEachKeepAFolderAndAnArchiveOfTheirOwn) {
  const ReportTestApplication application;
  ReportTestPoster poster;
  // Three made at once span at most two seconds: two of them share one.
  std::vector<std::unique_ptr<OrvantoDebugReport>> reports;
  // All three are made before one is used, so their folders have to exist side by side.
  for (int made = 0; made < 3; ++made) reports.push_back(OrvantoDebugReport::create(poster.poster(), {}));
  std::set<fs::path> folders;
  for (std::size_t at = 0; at < reports.size(); ++at) {
    SCOPED_TRACE(at);
    ASSERT_NE(reports[at], nullptr);
    // Equal paths collapse in the set, so a size of three proves three different folders.
    folders.insert(reports[at]->folder());
    reports[at]->addText("feedback.txt", "report " + std::to_string(at), "feedback");
  }
  EXPECT_EQ(folders.size(), reports.size());
  EXPECT_EQ(wxAppConsole::GetInstance()->GetAppName(), "Orvanto Project Manager");

  // File names are compared without their folders, because the upload names the archive by its
  // file name alone.
  std::set<std::string> archives;
  for (std::size_t at = 0; at < reports.size(); ++at) {
    SCOPED_TRACE(at);
    // Read only after all the texts are written: with a shared folder, report 0 would now hold
    // "report 2".
    EXPECT_EQ(filetest::contentsOf(reports[at]->folder() / "feedback.txt"), "report " + std::to_string(at));
    ASSERT_TRUE(reports[at]->process());
    archives.insert(reports[at]->archive().filename().string());
    // Each process() adds one post, so report `at` has its post at the same index. The size is
    // asserted before that index is used.
    ASSERT_EQ(poster.posts.size(), at + 1);
    const auto zipped = reporttest::reportArchiveOf(poster.posts[at].body, poster.posts[at].contentType);
    ASSERT_TRUE(zipped.has_value());
    EXPECT_EQ(reporttest::unzipReport(*zipped).at("feedback.txt").bytes, "report " + std::to_string(at));
  }
  EXPECT_EQ(archives.size(), reports.size());
}

TEST(OrvantoDebugReport, AnythingButStatus200FailsAndLogsWhy) {
  struct Case {
    const char* name;
    ReportPostResult answer;
    bool sent;
    // The error text that process() must log, or null where it must log no error.
    const char* logged;
  };
  // The reason after the code may be missing, and HTTP/1.0 is accepted as well as 1.1. A readable
  // status other than 200 is logged with its code, an unreadable one as invalid. The refused
  // connection has an empty status line too, but its error text is what gets logged.
  const Case cases[] = {
      {"200", {"HTTP/1.1 200 OK", {}}, true, nullptr},
      {"200 without a message", {"HTTP/1.0 200", {}}, true, nullptr},
      {"302", {"HTTP/1.1 302 Found", {}}, false, "Unexpected response on crash report submission. Status code: 302"},
      {"another protocol", {"FTP/1.0 200 OK", {}}, false, "Invalid response on crash report submission"},
      {"no code", {"HTTP/1.1 OK", {}}, false, "Invalid response on crash report submission"},
      {"nothing", {"", {}}, false, "Invalid response on crash report submission"},
      {"refused", {"", "Connection refused"}, false, "Exception during crash report submission: Connection refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportTestPoster poster;
    poster.answer = c.answer;
    auto report = OrvantoDebugReport::create(poster.poster(), {});
    ASSERT_NE(report, nullptr);
    report->addVersionInfo();
    // Capturing starts after the report is made and filled, so the counts below concern process()
    // alone.
    const LogCapture log;
    EXPECT_EQ(report->process(), c.sent);
    if (c.logged == nullptr) {
      EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
    } else {
      // Exactly one, so that a failure is not reported twice.
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.logged), 1);
    }
  }
}

TEST(OrvantoDebugReport, AnEmptyReportFailsToZipAndSendsNothing) {
  ReportTestPoster poster;
  auto report = OrvantoDebugReport::create(poster.poster(), {});
  ASSERT_NE(report, nullptr);
  const LogCapture log;
  // With no files the zip step fails, and process() returns before the poster is called.
  EXPECT_FALSE(report->process());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not process wxDebugReportCompress base"));
  EXPECT_TRUE(poster.posts.empty());
}

TEST(ReportUpload, TheBodyIsThePartAloneAndTheBoundaryIsRandomHex) {
  // The length is passed because the bytes hold a NUL, at which a plain C string would end. The
  // line break and the two dashes resemble a boundary line and must come through unchanged.
  const std::string archive("PK\x03\x04\r\n--zz\0end", 13);
  const std::string body = orvanto::reportUploadBody("b0b", "Orvanto_dbgrpt.zip", archive);
  EXPECT_EQ(body,
            "--b0b\r\nContent-Disposition: form-data; name=\"report\"; filename=\"Orvanto_dbgrpt.zip\"\r\n"
            "Content-Type: application/x-zip-compressed\r\n\r\n" +
                archive + "\r\n--b0b--\r\n");
  // Thirty-two hex digits are 128 random bits, so a repeat among fifty would point to a generator
  // that is not random.
  std::set<std::string> boundaries;
  for (int i = 0; i < 50; ++i) {
    const std::string boundary = orvanto::makeReportBoundary();
    EXPECT_TRUE(std::regex_match(boundary, std::regex("[0-9a-f]{32}"))) << boundary;
    boundaries.insert(boundary);
  }
  EXPECT_EQ(boundaries.size(), 50u);
}

}  // namespace
