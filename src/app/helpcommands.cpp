// The main frame's Help commands: the manual, the update page, the website,
// the auto-save folder, the About box and feedback.

#include "app/crashreportoffer.h"
#include "app/mainmenus.h"
#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/feedbackreport.h"
#include "ground/launcher.h"
#include "ground/logfiles.h"
#include "ground/programversion.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"
#include "view/helpmenurows.h"

#include <glog/logging.h>
#include <wx/docview.h>
#include <wx/helpbase.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/uri.h>
#include <wx/utils.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace orvanto {

namespace {

// The busy cursor lasts until the launcher's call returns.
void openInBrowser(const std::string& address) {
  const wxBusyCursor busy;
  launcher().openUrl(address);
}

// Lists the manager's project documents in its own order; a document of another kind fails the
// cast and is passed over. The entries hold bare pointers that own nothing, so use the list at
// once and do not keep it.
std::vector<FeedbackProject> openProjectsOf(wxDocManager& manager) {
  std::vector<FeedbackProject> projects;
  for (wxDocument* document : manager.GetDocumentsVector()) {
    if (const auto* project = dynamic_cast<const ProjectDocument*>(document)) {
      projects.push_back({std::filesystem::path(project->GetFilename().utf8_string()), &project->getProjectManager()});
    }
  }
  return projects;
}

}  // namespace

// Availability is judged once, while binding: a command whose needs are met only later has no
// handler until this runs again. The Help menu must exist by then, as it is dereferenced at the
// end.
void MainOrvantoFrame::bindHelpCommands() {
  // A command without what it needs has a disabled item and no handler; the
  // manual's is in the event table and checks for its controller itself.
  using Handler = void (MainOrvantoFrame::*)(wxCommandEvent&);
  // A command added here also needs a case in isHelpCommandAvailable, whose default answer of
  // false would leave it unbound.
  const std::pair<wxWindowID, Handler> commands[] = {
      {command::CheckForUpdates, &MainOrvantoFrame::openUpdatePage},
      {command::SendFeedback, &MainOrvantoFrame::sendFeedback},
      {command::ShowAutoSaves, &MainOrvantoFrame::showAutoSaves},
      {command::Website, &MainOrvantoFrame::openWebsite},
      {command::About, &MainOrvantoFrame::showAbout},
  };
  for (const auto& [id, handler] : commands) {
    if (isHelpCommandAvailable(id)) Bind(wxEVT_MENU, handler, this, id);
  }
  enableHelpItems(*helpMenu_, this);
}

bool MainOrvantoFrame::isHelpCommandAvailable(wxWindowID id) const {
  switch (id) {
    case command::HelpManual:
      return services_.helpController != nullptr;
    // Both commands start from the website root, so without it neither has an address to open.
    case command::CheckForUpdates:
    case command::Website:
      return !serviceAddresses().websiteRoot.empty();
    case command::ShowAutoSaves:
      return true;
    // Feedback needs both a way to make the report and a dialog to ask the user; either one alone
    // leaves the command unavailable.
    case command::SendFeedback:
      return static_cast<bool>(services_.makeFeedbackReport) && dialogSeam().isAvailable(DialogKind::SendFeedback);
    case command::About:
      return dialogSeam().isAvailable(DialogKind::About);
    default:
      return false;
  }
}

void MainOrvantoFrame::showHelp(wxCommandEvent& /*event*/) {
  if (services_.helpController != nullptr) services_.helpController->DisplayContents();
}

void MainOrvantoFrame::openUpdatePage(wxCommandEvent& /*event*/) {
  const std::string root = serviceAddresses().websiteRoot;
  // The root is read afresh on each call, so it is tested again although the command was bound
  // only when there was one.
  if (root.empty()) {
    LOG(WARNING) << "No website address: the update page cannot be opened";
    return;
  }
  // The toolkit's reading of the address is what the browser gets.
  const wxURI page(wxString::FromUTF8(updatePageAddress(root, ProgramVersion::running().versionString())));
  openInBrowser(page.BuildURI().utf8_string());
}

void MainOrvantoFrame::openWebsite(wxCommandEvent& /*event*/) {
  const std::string root = serviceAddresses().websiteRoot;
  if (root.empty()) {
    LOG(WARNING) << "No website address: the website cannot be opened";
    return;
  }
  openInBrowser(root);
}

void MainOrvantoFrame::showAutoSaves(wxCommandEvent& /*event*/) {
  // A setting that is missing and one that is empty both become an empty path and take the same
  // way out below.
  const std::filesystem::path folder(settings_.getStringSetting("autosave.path").value_or(""));
  if (folder.empty()) {
    LOG(ERROR) << "No auto-save folder is set";
    return;
  }
  std::error_code error;
  // A folder that already exists is no error here, so the same call serves the first use and later
  // ones. It comes before the launcher, which is to open a folder that is there.
  std::filesystem::create_directories(folder, error);
  if (error) {
    LOG(ERROR) << "Could not create the auto-save folder " << folder.string() << ": " << error.message();
    return;
  }
  launcher().openFile(folder);
}

void MainOrvantoFrame::showAbout(wxCommandEvent& /*event*/) {
  dialogSeam().showAbout({this, _("About Orvanto"), wxDefaultSize}, services_.installationFolder);
}

// Asks the user, makes the report, fills it and hands it over for sending. Cancelling the dialog
// ends the command before any report is made.
void MainOrvantoFrame::sendFeedback(wxCommandEvent& /*event*/) {
  FeedbackAnswer answer;
  if (dialogSeam().showSendFeedback({this, _("Send Feedback"), wxSize(267, 185)}, answer) != wxID_OK) return;
  if (!services_.makeFeedbackReport) {
    LOG(ERROR) << "No feedback report can be made";
    return;
  }
  // Made ahead of the report because the failure texts are needed even when no report comes back.
  const ReportOutcomeTexts texts{_("Feedback sent"), _("Thank you for your feedback!"), _("Feedback failed"),
                                 _("There was an error submitting your feedback.")};
  std::unique_ptr<FeedbackReport> report = services_.makeFeedbackReport();
  if (!report) {
    // The user asked for it to be sent: say that it was not.
    LOG(ERROR) << "The feedback report could not be made";
    wxMessageBox(texts.failedText, texts.failedCaption, wxOK);
    return;
  }
  wxDocManager* manager = GetDocumentManager();
  FeedbackSources sources;
  // The pointer is captured by value, and a null manager simply gives an empty list.
  // fillFeedbackReport calls this before it returns, so the project pointers are used while the
  // documents are still open.
  sources.openProjects = [manager] {
    return manager != nullptr ? openProjectsOf(*manager) : std::vector<FeedbackProject>{};
  };
  sources.newestLogFiles = [] { return listNewestLogFiles(kReportLogFileCount); };
  // Everything has to be in the report by the end of this call, since ownership passes on right
  // after it. The project copies are therefore written before the background upload starts.
  fillFeedbackReport(*report, answer, sources);
  // The upload runs in the background; the box follows when it ends.
  sendReportAndTell(std::move(report), texts);
}

}  // namespace orvanto
