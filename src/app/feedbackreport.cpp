/*
 * Turns the user's feedback answer into report entries. A source is called only when the user
 * included it and its function is set, so either function may be left empty.
 */
#include "app/feedbackreport.h"

#include "document/projectserializer.h"
#include "projectmanager.h"

namespace orvanto {

FeedbackReport::~FeedbackReport() = default;

std::string feedbackCopyName(const std::filesystem::path& documentFile) {
  std::filesystem::path name = documentFile.filename();
  // Any extension counts, not just the native one: "Plan.v2" keeps its name.
  if (!name.has_extension()) name += ".ovx";
  return name.string();
}

void fillFeedbackReport(FeedbackReport& report, const FeedbackAnswer& answer, const FeedbackSources& sources) {
  if (!answer.comments.empty()) report.addText("feedback.txt", answer.comments, "feedback");
  if (!answer.email.empty()) report.addText("email.txt", answer.email, "email");
  if (answer.includeLogs && sources.newestLogFiles) report.addLogFiles(sources.newestLogFiles());
  if (answer.includeProjects && sources.openProjects) {
    // Copies are written straight into this folder, because addFile takes a bare name and expects
    // the file to be there already.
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

}  // namespace orvanto
