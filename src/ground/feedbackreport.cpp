/*
 * Decides what goes into a feedback or crash report and in which order, then starts its
 * processing. The fill functions turn a dialog's answer and the lists from the sources into calls
 * on the report interface, passing over empty texts. sendReport takes ownership afterwards, so a
 * report has to be filled before it is handed over.
 */
#include "ground/feedbackreport.h"

#include "ground/projectserializer.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <system_error>

namespace orvanto {

FeedbackReport::~FeedbackReport() = default;

void FeedbackReport::addProjectFiles(const std::vector<std::filesystem::path>& files) {
  addCopies(files, "project file ");
}

void FeedbackReport::addCopies(const std::vector<std::filesystem::path>& files, const std::string& descriptionPrefix) {
  const std::filesystem::path into = folder();
  int position = 0;
  for (const std::filesystem::path& file : files) {
    // Counted before the copy, so a failure leaves a gap: if the second of three files fails, the
    // others are still numbered 1 and 3.
    ++position;
    std::error_code error;
    // Without copy options an existing target is an error, so a second file of the same name is
    // left out and the first copy stays.
    if (!std::filesystem::copy_file(file, into / file.filename(), error)) {
      LOG(WARNING) << "Could not copy " << file.string() << " into the report: " << error.message();
      continue;
    }
    addFile(file.filename().string(), descriptionPrefix + std::to_string(position));
  }
}

void FeedbackReport::processThen(std::function<void(bool sent)> done) { done(process()); }

void sendReport(std::unique_ptr<FeedbackReport> report, std::function<void(bool sent)> done) {
  // Taken before the callback takes over the report, which it holds as a shared_ptr because
  // std::function needs a copyable target.
  FeedbackReport* processed = report.get();
  processed->processThen(
      [kept = std::shared_ptr<FeedbackReport>(std::move(report)), done = std::move(done)](bool sent) { done(sent); });
}

std::string feedbackCopyName(const std::filesystem::path& documentFile) {
  std::filesystem::path name = documentFile.filename();
  // Any extension counts: "Plant.v2" keeps its name.
  if (!name.has_extension()) name += ".ovx";
  return name.string();
}

void fillFeedbackReport(FeedbackReport& report, const FeedbackAnswer& answer, const FeedbackSources& sources) {
  if (!answer.comments.empty()) report.addText("feedback.txt", answer.comments, "feedback");
  if (!answer.email.empty()) report.addText("email.txt", answer.email, "email");
  // Calling an empty std::function throws, so a source that was not set is skipped.
  if (answer.includeLogs && sources.newestLogFiles) report.addLogFiles(sources.newestLogFiles());
  if (answer.includeProjects && sources.openProjects) {
    const std::filesystem::path folder = report.folder();
    for (const FeedbackProject& open : sources.openProjects()) {
      if (open.project == nullptr) continue;
      const std::string name = feedbackCopyName(open.documentFile);
      // The writer refuses a name already taken, and logs why.
      if (serializeProjectToPath(*open.project, folder / name, true)) report.addFile(name, open.project->title);
    }
  }
  report.addVersionInfo();
}

void fillCrashReport(FeedbackReport& report, const CrashAnswer& answer, const CrashSources& sources) {
  if (!answer.comments.empty()) report.addText("user_notes.txt", answer.comments, "user report");
  if (!answer.email.empty()) report.addText("email.txt", answer.email, "email");
  if (answer.includeProjects && sources.autoSavedProjects) report.addProjectFiles(sources.autoSavedProjects());
  report.addVersionInfo();
  if (sources.newestLogFiles) report.addLogFiles(sources.newestLogFiles());
}

}  // namespace orvanto
