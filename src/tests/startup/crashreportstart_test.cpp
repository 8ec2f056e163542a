// The program's own start-up, in this process: after a run that crashed, the
// application's OnInit asks "Fatal Error" before it goes on, and "&Send
// Report" uploads the version and the logs to the report service (a loopback
// TLS server that the system's certificate store is pointed at trusting).
// A program of its own: the application object starts logging itself.
#include "../reportzip.h"
#include "../temporaryhome.h"
#include "app/orvantoapp.h"
#include "dialogs/crashreportdlg.h"
#include "dialogs/dialogseam.h"
#include "ground/programversion.h"
#include "ground/serviceaddresses.h"
#include "loopbackserver.h"
#include "processtesting.h"
#include "testcertificates.h"

#include <glog/logging.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Answers "Fatal Error" with "&Send Report", every field left empty.
class StartupCrashAnswer : public orvanto::DialogSeam {
 public:
  explicit StartupCrashAnswer(wxString& title) : title_(title) {}

  int showCrashReport(const orvanto::DialogPlacement& placement, orvanto::CrashAnswer& answer) override {
    return orvanto::showCrashReportDialog(placement, answer, [this](orvanto::CrashReportDlg& dialog) {
      title_ = dialog.GetTitle();
      return wxID_OK;
    });
  }

 private:
  wxString& title_;
};

class StartupMessageAnswer : public wxExpectModalBase<wxMessageDialog, StartupMessageAnswer> {
 public:
  StartupMessageAnswer(wxString& text, wxString& caption) : text_(text), caption_(caption) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    text_ = dialog->GetMessage();
    caption_ = dialog->GetTitle();
    return wxID_OK;
  }

 private:
  wxString& text_;
  wxString& caption_;
};

bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxYield();
    wxMilliSleep(2);
  }
  return true;
}

// What the server received as one report: the archive's entries.
reporttest::ReportZipEntries entriesOf(const std::string& request) {
  const std::size_t headEnd = request.find("\r\n\r\n");
  const std::string marker = "\r\nContent-Type: ";
  const std::size_t type = request.find(marker);
  if (headEnd == std::string::npos || type == std::string::npos || type > headEnd) return {};
  const std::size_t typeEnd = request.find("\r\n", type + marker.size());
  const auto archive =
      reporttest::reportArchiveOf(std::string_view(request).substr(headEnd + 4),
                                  request.substr(type + marker.size(), typeEnd - type - marker.size()));
  return archive ? reporttest::unzipReport(*archive) : reporttest::ReportZipEntries{};
}

TEST(ProgramStart, AfterACrashAsksFatalErrorFirstAndSendsTheVersionAndTheLogs) {
  coretest::TemporaryHome home;
  fs::create_directories(home.userData());
  filetest::putFile(home.userData() / ("running." + std::to_string(platform::idOfAnEndedProcess())), "");
  const fs::path logs = FLAGS_log_dir.empty() ? home.userData() / "logs" : fs::path(FLAGS_log_dir);
  fs::create_directories(logs);
  const std::string crashedLog = "orvanto.host.user.log.INFO.20261215-010203.7";
  filetest::putFile(logs / crashedLog, "*** SIGSEGV received by PID 7");

  nettest::LoopbackServer server({});
  home.set(orvanto::kReportVariable, server.url("/submit"));
  // The program trusts the system's store, which OpenSSL takes from here.
  home.set("SSL_CERT_FILE", nettest::TestCertificates::get().authorityFile());

  wxSetAssertHandler(nullptr);
  wxApp::SetInstance(new orvanto::OrvantoApp);
  static int argc = 1;
  static char name[] = "orvanto";
  static char* argv[] = {name, nullptr};
  ASSERT_TRUE(wxEntryStart(argc, argv)) << "run under xvfb-run";

  wxString title;
  wxString told;
  wxString caption;
  bool started = false;
  try {
    const orvanto::ScopedDialogSeam seam(std::make_unique<StartupCrashAnswer>(title));
    wxTEST_DIALOG(
        {
          started = wxTheApp->CallOnInit();
          pumpUntil([&] { return !told.empty(); }, std::chrono::seconds(30));
        },
        StartupMessageAnswer(told, caption));
  } catch (const std::logic_error& refused) {
    ADD_FAILURE() << refused.what();
  }
  EXPECT_TRUE(started);
  EXPECT_EQ(title, "Fatal Error");
  EXPECT_EQ(caption, "Report sent");
  EXPECT_EQ(told, "Thank you for your report!");

  const std::vector<std::string> requests = server.waitForRequests(1);
  ASSERT_EQ(requests.size(), 1u);
  const reporttest::ReportZipEntries entries = entriesOf(requests[0]);
  std::set<std::string> names;
  for (const auto& [entryName, entry] : entries) names.insert(entryName);
  ASSERT_TRUE(entries.contains("version.txt")) << requests[0].substr(0, 400);
  EXPECT_EQ(entries.at("version.txt").bytes, orvanto::ProgramVersion::running().versionString());
  // The crashed run's log and this run's own, and nothing else.
  ASSERT_TRUE(entries.contains(crashedLog));
  EXPECT_EQ(entries.at(crashedLog).bytes, "*** SIGSEGV received by PID 7");
  EXPECT_EQ(names.size(), 3u);
  for (const std::string& entryName : names) {
    EXPECT_TRUE(entryName == "version.txt" || entryName.find(".log.INFO.") != std::string::npos) << entryName;
  }

  // Ends as File > Exit does: the main frame closes and goes, then the
  // application's own shut-down.
  if (wxWindow* frame = wxTheApp->GetTopWindow()) frame->Close(true);
  EXPECT_TRUE(pumpUntil(
      [] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.empty();
      },
      std::chrono::seconds(10)));
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
