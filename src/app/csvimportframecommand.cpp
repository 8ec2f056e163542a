// Tools > Import > CSV of the main frame.
#include "app/csvimportcommand.h"
#include "app/importedprojectpath.h"
#include "app/mainorvantoframe.h"
#include "dialogs/csvimportanswer.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/dialogseam.h"
#include "ground/commandids.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace orvanto {

// The import menu must already exist and hold the CSV item, since this enables the item as well as
// binding its handler.
void MainOrvantoFrame::bindCsvImportCommand() {
  Bind(wxEVT_MENU, &MainOrvantoFrame::onImportCsv, this, command::ImportCsv);
  importMenu_->Enable(command::ImportCsv, true);
}

void MainOrvantoFrame::onImportCsv(wxCommandEvent& /*event*/) {
  showDashboard(false);
  wxFileDialog dialog(this, "Import CSV file...", wxEmptyString, wxEmptyString, csvFileFilter(),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  importCsv(std::filesystem::path(dialog.GetPath().utf8_string()));
}

// Asks for the options, imports, schedules if asked, then opens the project. A cancelled dialog or
// a failed import gives false; otherwise the answer is that of openImportedProject.
bool MainOrvantoFrame::importCsv(const std::filesystem::path& path) {
  CsvImportAnswer answer;
  answer.file = path;
  answer.help = services_.helpController;
  if (dialogSeam().showCsvImport({this, _("Import CSV"), wxSize(267, 185)}, answer) != wxID_OK) return false;
  // Declared outside the block below because it is read after the block ends.
  CsvImportOutcome outcome;
  {
    // The busy cursor ends with this block, before an error box can open and wait for the user.
    const wxBusyCursor busy;
    outcome = importCsvFile(path, answer.options);
    auto* project = std::get_if<std::unique_ptr<schedule::ProjectManager>>(&outcome);
    // get_if gives null when the import failed, so that is tested before the project is used. A
    // project that cannot be scheduled is logged and still opened.
    if (project != nullptr && answer.scheduleAfterImport && !scheduleImportedProject(**project))
      LOG(WARNING) << "The imported CSV project could not be scheduled";
  }
  if (const auto* failure = std::get_if<ImportFailure>(&outcome)) {
    wxMessageBox(wxString::FromUTF8(failure->message), wxString::FromUTF8(failure->title), wxOK | wxICON_ERROR, this);
    return false;
  }
  // The failure case has returned above, so the outcome holds a project here and std::get cannot
  // throw. Ownership is moved out of the outcome.
  return openImportedProject(std::move(std::get<std::unique_ptr<schedule::ProjectManager>>(outcome)),
                             importedDocumentPath(path), "CSV");
}

}  // namespace orvanto
