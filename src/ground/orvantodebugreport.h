#pragma once
// The program's crash and feedback report: the toolkit's compressed debug
// report (a temporary folder of files, zipped when processed) with the
// program's own files and an upload to the report service.
//
//   std::unique_ptr<OrvantoDebugReport> report = OrvantoDebugReport::create(poster, autoSaveFolder);
//   if (report) {
//     report->addText("user_notes.txt", notes, "user report");
//     report->addProjectFiles();   // the newest auto-saves
//     report->addVersionInfo();
//     report->addLogFiles();       // the newest INFO logs
//     sendReport(std::move(report), [](bool sent) { ... });   // returns at once
//   }
//
// The folder, its files and the archive go with the report.

#include "ground/feedbackreport.h"

#include <wx/debugrpt.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvanto {

// One upload of a report: a POST of `body` with these header values.
struct ReportPost {
  std::string userAgent;
  std::string contentType;
  std::string body;
};

// What came back: the reply's status line without its CR LF, or, when the
// exchange failed, the reason in `failure`.
struct ReportPostResult {
  std::string statusLine;
  std::string failure;
};

// Posts to the report service without waiting, then hands the result to
// `done`, on whichever thread the exchange ends.
using ReportPoster = std::function<void(ReportPost post, std::function<void(ReportPostResult)> done)>;

// The auto-saved projects of `folder` (files whose whole name matches
// "^.*\.ovx$"), newest first, at most kReportProjectFileCount; none when the
// folder is missing. Flushes the logs first.
std::vector<std::filesystem::path> collectAutoSavedProjects(const std::filesystem::path& folder);

class OrvantoDebugReport : public wxDebugReportCompress, public FeedbackReport {
 public:
  // A report whose upload goes through `poster` and whose project files come
  // from `autoSaveFolder`, in a folder of its own: reports made in the same
  // second each get one. Null, after logging at ERROR, when its folder cannot
  // be made.
  static std::unique_ptr<OrvantoDebugReport> create(ReportPoster poster, std::filesystem::path autoSaveFolder);
  ~OrvantoDebugReport() override;

  std::filesystem::path folder() const override;
  // Writes `text` as UTF-8 into `fileName` and adds it; nothing when the file
  // cannot be written.
  void addText(const std::string& fileName, const std::string& text, const std::string& description) override;
  // Copies each in, as "log file 1" and on.
  void addLogFiles(const std::vector<std::filesystem::path>& files) override;
  void addFile(const std::string& fileName, const std::string& description) override;
  // "version.txt" ("version information") holding the running version.
  void addVersionInfo() override;
  void addProjectFiles(const std::vector<std::filesystem::path>& files) override;
  // The newest kReportLogFileCount INFO logs (listNewestLogFiles).
  void addLogFiles();
  // collectAutoSavedProjects of the report's auto-save folder.
  void addProjectFiles();

  // Zips and uploads, waiting for the reply: never on the GUI thread, whose
  // event loop the poster may need.
  bool process() override;
  // Zips on the calling thread, then uploads in the background; `done` runs
  // on the GUI thread.
  void processThen(std::function<void(bool sent)> done) override;

  // The archive's path once zipped; empty before.
  std::filesystem::path archive() const;

 protected:
  // The toolkit's processing: zip, then upload and wait, as process().
  bool DoProcess() override;

 private:
  OrvantoDebugReport(ReportPoster poster, std::filesystem::path autoSaveFolder);
  // The toolkit's zip of every added file; false after logging when it fails.
  bool compress();
  // The request for the zipped archive; false when the archive cannot be read.
  bool makePost(ReportPost& post) const;

  ReportPoster poster_;
  std::filesystem::path autoSaveFolder_;
};

}  // namespace orvanto
