#include "ground/orvantodebugreport.h"

#include "ground/logfiles.h"
#include "ground/programversion.h"
#include "ground/reportupload.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/log.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace orvanto {

namespace {

// The toolkit names a report's folder after the program, the process and
// the second it is made in, and refuses a name that is taken: a report made
// while one of the same second still has its folder (a feedback report
// uploading while the next is sent, a crash meanwhile) would fail. While the
// toolkit makes the folder, the program's name carries a number no other
// report of this process had. Without an application object there is no
// name to lend, and the toolkit's own is used.
class UniqueReportName {
 public:
  UniqueReportName() : application_(wxAppConsole::GetInstance()) {
    static std::atomic<unsigned> made{0};
    if (application_ == nullptr) return;
    kept_ = application_->GetAppName();
    application_->SetAppName(wxString::Format("%s-%u", kept_, ++made));
  }
  ~UniqueReportName() {
    if (application_ != nullptr) application_->SetAppName(kept_);
  }
  UniqueReportName(const UniqueReportName&) = delete;
  UniqueReportName& operator=(const UniqueReportName&) = delete;

 private:
  wxAppConsole* application_;
  wxString kept_;
};

bool judgePostResult(const ReportPostResult& result) {
  if (!result.failure.empty()) {
    LOG(ERROR) << "Exception during crash report submission: " << result.failure;
    return false;
  }
  return judgeReportReply(result.statusLine);
}

}  // namespace

std::vector<fs::path> collectAutoSavedProjects(const fs::path& folder) {
  google::FlushLogFiles(google::GLOG_INFO);
  static const std::regex projectName(R"(^.*\.ovx$)");
  return listNewestMatchingFiles(
      folder, [](const std::string& name) { return std::regex_match(name, projectName); }, kReportProjectFileCount);
}

OrvantoDebugReport::OrvantoDebugReport(ReportPoster poster, fs::path autoSaveFolder)
    : poster_(std::move(poster)), autoSaveFolder_(std::move(autoSaveFolder)) {}

std::unique_ptr<OrvantoDebugReport> OrvantoDebugReport::create(ReportPoster poster, fs::path autoSaveFolder) {
  // The toolkit would tell a failure in a box of its own.
  const wxLogNull quiet;
  std::unique_ptr<OrvantoDebugReport> report;
  {
    const UniqueReportName name;
    report.reset(new OrvantoDebugReport(std::move(poster), std::move(autoSaveFolder)));
  }
  if (!report->IsOk()) {
    LOG(ERROR) << "Could not make the report's folder";
    return nullptr;
  }
  return report;
}

OrvantoDebugReport::~OrvantoDebugReport() {
  // The toolkit leaves the archive, which lies beside the folder.
  const fs::path zipped = archive();
  if (!zipped.empty()) {
    std::error_code error;
    fs::remove(zipped, error);
  }
}

fs::path OrvantoDebugReport::folder() const { return fs::path(GetDirectory().utf8_string()); }

fs::path OrvantoDebugReport::archive() const { return fs::path(GetCompressedFileName().utf8_string()); }

void OrvantoDebugReport::addText(const std::string& fileName, const std::string& text, const std::string& description) {
  std::ofstream out(folder() / fileName, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    LOG(WARNING) << "Could not write " << fileName << " into the report";
    return;
  }
  addFile(fileName, description);
}

void OrvantoDebugReport::addLogFiles(const std::vector<fs::path>& files) { addCopies(files, "log file "); }

void OrvantoDebugReport::addLogFiles() { addLogFiles(listNewestLogFiles(kReportLogFileCount)); }

void OrvantoDebugReport::addProjectFiles(const std::vector<fs::path>& files) { addCopies(files, "project file "); }

void OrvantoDebugReport::addProjectFiles() { addProjectFiles(collectAutoSavedProjects(autoSaveFolder_)); }

void OrvantoDebugReport::addFile(const std::string& fileName, const std::string& description) {
  AddFile(wxString::FromUTF8(fileName), wxString::FromUTF8(description));
}

void OrvantoDebugReport::addVersionInfo() {
  addText("version.txt", ProgramVersion::running().versionString(), "version information");
}

bool OrvantoDebugReport::compress() {
  const wxLogNull quiet;
  if (!wxDebugReportCompress::DoProcess()) {
    LOG(ERROR) << "Could not process wxDebugReportCompress base";
    return false;
  }
  return true;
}

bool OrvantoDebugReport::makePost(ReportPost& post) const {
  std::ifstream in(archive(), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  const ProgramVersion& running = ProgramVersion::running();
  const std::string boundary = makeReportBoundary();
  post.userAgent = running.appTitle() + "/" + running.versionString();
  post.contentType = reportUploadContentType(boundary);
  post.body = reportUploadBody(boundary, archive().filename().string(), bytes);
  return true;
}

bool OrvantoDebugReport::process() { return DoProcess(); }

bool OrvantoDebugReport::DoProcess() {
  ReportPost post;
  if (!compress() || !makePost(post)) return false;
  if (!poster_) return judgePostResult({{}, "no report address"});
  std::promise<ReportPostResult> reply;
  std::future<ReportPostResult> replied = reply.get_future();
  poster_(std::move(post), [&reply](ReportPostResult result) { reply.set_value(std::move(result)); });
  return judgePostResult(replied.get());
}

void OrvantoDebugReport::processThen(std::function<void(bool sent)> done) {
  ReportPost post;
  if (!compress() || !makePost(post)) {
    done(false);
    return;
  }
  if (!poster_) {
    done(judgePostResult({{}, "no report address"}));
    return;
  }
  // `done` keeps this report alive; nothing below reaches the report.
  poster_(std::move(post), [done = std::move(done)](ReportPostResult result) {
    const bool sent = judgePostResult(result);
    if (wxTheApp != nullptr) wxTheApp->CallAfter([done, sent] { done(sent); });
  });
}

}  // namespace orvanto
