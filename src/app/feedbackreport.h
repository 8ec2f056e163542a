#pragma once
// What Help > Send Feedback puts into a report, and the report it puts it
// into. The report gathers its files in a folder of its own, then compresses
// and uploads them when processed; the program's report class fills the
// interface below, tests a recording one.
//
//   FeedbackAnswer answer;                            // what the feedback dialog gave
//   fillFeedbackReport(*report, answer, sources);
//   const bool sent = report->process();

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace schedule {
class ProjectManager;
}

namespace orvanto {

// What the user wrote and chose in the feedback dialog.
struct FeedbackAnswer {
  std::string comments;          // "Comments:"
  std::string email;             // "Email (optional):"
  bool includeLogs = false;      // "Include application logs"
  bool includeProjects = false;  // "Include currently open projects"
};

class FeedbackReport {
 public:
  virtual ~FeedbackReport();

  // The folder the report gathers its files in.
  virtual std::filesystem::path folder() const = 0;
  // Writes `text` into a new file `fileName` of the folder and adds it with
  // `description`; adds nothing when the file cannot be made.
  virtual void addText(const std::string& fileName, const std::string& text, const std::string& description) = 0;
  // Adds these log files, full paths, where they lie.
  virtual void addLogFiles(const std::vector<std::filesystem::path>& files) = 0;
  // Adds `fileName`, a file already in the folder, with `description`.
  virtual void addFile(const std::string& fileName, const std::string& description) = 0;
  // Adds the program's version information.
  virtual void addVersionInfo() = 0;
  // Compresses and uploads what was added; true when that succeeded.
  virtual bool process() = 0;
};

// One open project: the file name of its document and the project.
struct FeedbackProject {
  std::filesystem::path documentFile;
  const schedule::ProjectManager* project = nullptr;
};

// Where the report's attachments come from; asked only when they are included.
struct FeedbackSources {
  // The open projects, in the document manager's order.
  std::function<std::vector<FeedbackProject>()> openProjects;
  // The newest log files, newest first.
  std::function<std::vector<std::filesystem::path>()> newestLogFiles;
};

// How many of the newest log files a report carries.
inline constexpr std::size_t kReportLogFileCount = 3;

// The name a project's copy takes in the report's folder: the last component
// of the document's file name, with ".ovx" added when that has no extension
// ("unnamed1" gives "unnamed1.ovx", "/plans/Plant.ovx" gives "Plant.ovx").
std::string feedbackCopyName(const std::filesystem::path& documentFile);

// Adds to the report, in order: "feedback.txt" ("feedback") with the comments
// and "email.txt" ("email") with the address when they are not empty; the log
// files when asked; when asked, a compressed copy of each open project named
// by feedbackCopyName and described by the project's title, a copy that
// cannot be written (a second project of the same name, say) left out; and
// the version information last.
void fillFeedbackReport(FeedbackReport& report, const FeedbackAnswer& answer, const FeedbackSources& sources);

}  // namespace orvanto
