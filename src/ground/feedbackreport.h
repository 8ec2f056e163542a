#pragma once
// What Help > Send Feedback and the crash report offered after a crash put
// into a report, and the report they put it into. The report gathers its
// files in a folder of its own, then compresses and uploads them when
// processed; the program's report class (orvantodebugreport.h) fills the
// interface below, tests a recording one.
//
//   FeedbackAnswer answer;                            // what the feedback dialog gave
//   fillFeedbackReport(*report, answer, sources);
//   sendReport(std::move(report), [](bool sent) { ... });   // later, on the GUI thread

#include <filesystem>
#include <functional>
#include <memory>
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

// What the user wrote and chose in the crash report dialog.
struct CrashAnswer {
  std::string comments;          // what they were doing
  std::string email;             // "Email to contact you about this crash report (optional):"
  bool includeProjects = false;  // "Include copies of the projects that were open when the crash occured"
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
  // Adds these project files, full paths, where they lie, described as
  // "project file 1" and on: copies them into the folder and adds the copies.
  // A file that cannot be copied is left out.
  virtual void addProjectFiles(const std::vector<std::filesystem::path>& files);
  // Compresses and uploads what was added; true when that succeeded.
  virtual bool process() = 0;
  // Hands the outcome of processing to `done`. The default processes at once
  // and calls `done` before it returns; a report that uploads returns at once
  // and calls `done` later on the GUI thread. `done` may own this report:
  // an override keeps it outside the report and touches nothing of the
  // report after calling it. Use sendReport.
  virtual void processThen(std::function<void(bool sent)> done);

 protected:
  // Copies each of `files` into the folder under its own name and adds it,
  // described as `descriptionPrefix` and its position counted from 1. A file
  // that cannot be copied is logged at WARNING and left out.
  void addCopies(const std::vector<std::filesystem::path>& files, const std::string& descriptionPrefix);
};

// Processes `report`, keeping it alive until its outcome is known, then hands
// the outcome to `done` (on the GUI thread) and lets the report go.
void sendReport(std::unique_ptr<FeedbackReport> report, std::function<void(bool sent)> done);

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

// How many of the newest log files and auto-saved projects a report carries.
inline constexpr std::size_t kReportLogFileCount = 6;
inline constexpr std::size_t kReportProjectFileCount = 3;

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

// Where a crash report's attachments come from; asked only when they are
// included.
struct CrashSources {
  // The newest auto-saved projects, newest first.
  std::function<std::vector<std::filesystem::path>()> autoSavedProjects;
  // The newest log files, newest first; the crashed run's is among them.
  std::function<std::vector<std::filesystem::path>()> newestLogFiles;
};

// Adds to the report, in order: "user_notes.txt" ("user report") with the
// comments and "email.txt" ("email") with the address when they are not
// empty; the auto-saved projects when asked; the version information; the
// log files, always.
void fillCrashReport(FeedbackReport& report, const CrashAnswer& answer, const CrashSources& sources);

}  // namespace orvanto
