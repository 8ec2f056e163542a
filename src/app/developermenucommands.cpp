// The main frame's developer menu. The project window's developer items carry
// the same identifiers, and their events pass up to these handlers.

#include "app/conversionserver.h"
#include "app/crashlog.h"
#include "app/decompressproject.h"
#include "app/mainorvantoframe.h"
#include "app/xerimportcommand.h"
#include "app/xertosqlite.h"
#include "deserializationerror.h"
#include "files.h"
#include "ground/commandids.h"
#include "ground/launcher.h"
#include "ground/logfiles.h"
#include "ground/settingsstore.h"
#include "ground/userpaths.h"

#include <glog/logging.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProjectFiles = "Orvanto files (*.ovx)|*.ovx";

// Flips a stored switch. A setting that has no value yet counts as off, so its first toggle stores
// true and the next one false.
void toggleSetting(SettingsStore& settings, const std::string& key) {
  settings.setBoolSetting(key, !settings.getBoolSetting(key).value_or(false));
}

// The chosen file of a file dialog, or none when the user cancelled.
std::optional<fs::path> chosenFile(wxWindow* parent, const char* message, const fs::path& proposal,
                                   const char* wildcard, long style) {
  // An empty proposal passes an empty folder and an empty name, which leaves the starting place to
  // the toolkit.
  wxFileDialog dialog(parent, message, wxString::FromUTF8(proposal.parent_path().string()),
                      wxString::FromUTF8(proposal.filename().string()), wildcard, style, wxDefaultPosition,
                      wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return fs::path(dialog.GetPath().utf8_string());
}

}  // namespace

// The handlers take their event unnamed and never skip it, so a developer command ends at this
// frame instead of travelling on to the application object.
void MainOrvantoFrame::bindDeveloperCommands() {
  Bind(wxEVT_MENU, &MainOrvantoFrame::showLog, this, command::ShowLog);
  Bind(wxEVT_MENU, &MainOrvantoFrame::forceCrash, this, command::ForceCrash);
  Bind(wxEVT_MENU, &MainOrvantoFrame::startLocalConversionServer, this, command::StartConversionServer);
  Bind(wxEVT_MENU, &MainOrvantoFrame::toggleBtrieveAvailable, this, command::BtrieveAvailable);
  Bind(wxEVT_MENU, &MainOrvantoFrame::toggleExperimentalScheduler, this, command::ExperimentalScheduler);
  Bind(wxEVT_MENU, &MainOrvantoFrame::decompressProject, this, command::DecompressProject);
  Bind(wxEVT_MENU, &MainOrvantoFrame::xerToSqlite, this, command::XerToSqlite);
}

void MainOrvantoFrame::showLog(wxCommandEvent& /*event*/) {
  // One file is asked for, so front() below is the newest, and an empty list means there is none.
  const std::vector<fs::path> newest = listNewestLogFiles(1);
  if (newest.empty()) {
    wxMessageBox("No log file found", "Show Log", wxOK | wxICON_INFORMATION, this);
    return;
  }
  // A desktop without an application for log files is logged by the launcher.
  launcher().openFile(newest.front());
}

void MainOrvantoFrame::forceCrash(wxCommandEvent& /*event*/) {
  // A wxYES_NO box answers with wxYES or wxNO, so whatever gets past this line was confirmed.
  if (wxMessageBox("You sure you want to do this?", "Force Crash", wxYES_NO, this) == wxNO) return;
  crashDeliberately();
}

void MainOrvantoFrame::startLocalConversionServer(wxCommandEvent& /*event*/) {
  // A configured application folder wins; when it is empty, the folder of the running executable
  // is passed on instead.
  const fs::path folder =
      services_.applicationFolder.empty() ? executablePath().parent_path() : services_.applicationFolder;
  startConversionServer(settings_, folder);
}

void MainOrvantoFrame::toggleBtrieveAvailable(wxCommandEvent& /*event*/) {
  toggleSetting(settings_, "btrieve.available");
}

void MainOrvantoFrame::toggleExperimentalScheduler(wxCommandEvent& /*event*/) {
  toggleSetting(settings_, "scheduler.experimental");
}

// Opens, reads, inflates and saves, leaving at the first step that fails. A cancelled dialog ends
// it silently, a file that cannot be opened or read with a warning, one that is not compressed
// with an info line, and a damaged one with a message box.
void MainOrvantoFrame::decompressProject(wxCommandEvent& /*event*/) {
  const std::optional<fs::path> source = chosenFile(this, "Choose a file", {}, kProjectFiles, wxFD_OPEN);
  if (!source) return;

  std::error_code error;
  const platform::FileDescriptor file = platform::openForReading(*source, error);
  if (!file) {
    LOG(WARNING) << "Could not open '" << source->string() << "' to decompress it: " << error.message();
    return;
  }
  const platform::FileBytes bytes = platform::readAll(file.get(), error);
  if (error) {
    LOG(WARNING) << "Could not read '" << source->string() << "' to decompress it: " << error.message();
    return;
  }

  // Declared ahead of the try block because the body is still needed after it, when the save
  // dialog has closed.
  std::optional<prj_convert::InflatedBytes> body;
  try {
    body = inflatedProjectBody(bytes.view());
  } catch (const prj_convert::deserialization_user_error& damaged) {
    // Written out, a body cut short where the stream broke would pass for the whole.
    wxMessageBox(wxString::FromUTF8(damaged.what()), "Decompress project", wxOK | wxICON_ERROR, this);
    return;
  }
  // No value means that the header is not that of a compressed project; damage inside the body has
  // already left through the catch above.
  if (!body) {
    LOG(INFO) << "'" << source->string() << "' is not a compressed project file";
    return;
  }

  // Asked only now, so that nobody picks a target for a file that yields no body. The proposed
  // name differs from the source's, so accepting it in the same folder leaves the original alone.
  const std::optional<fs::path> target = chosenFile(this, "Save decompressed file", decompressedCopyName(*source),
                                                    kProjectFiles, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (!target) return;
  // The callee logs a failed write itself, so its result is not looked at here.
  writeDecompressedProject(*target, body->view());
}

void MainOrvantoFrame::xerToSqlite(wxCommandEvent& /*event*/) {
  const std::optional<fs::path> xer = chosenFile(this, "XER file...", {}, xerFileFilter(), wxFD_OPEN);
  if (!xer) return;
  // The source has to be chosen first, since the proposed database name is made from its path.
  const std::optional<fs::path> database = chosenFile(this, "Sqlite3 Database File...", xerDatabaseProposal(*xer),
                                                      "SQLITE3 Files|*.sqlite3", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (!database) return;

  std::optional<ImportFailure> failure;
  {
    // The inner block ends the busy cursor before the message box opens; in the outer scope it
    // would still show while the user reads the error. The failure is declared outside the block
    // for the same reason.
    const wxBusyCursor busy;
    failure = convertXerToSqlite(*xer, *database);
  }
  // A value here means that the conversion failed, and none that it succeeded.
  if (failure) {
    wxMessageBox(wxString::FromUTF8(failure->message), wxString::FromUTF8(failure->title), wxOK | wxICON_ERROR, this);
  }
}

}  // namespace orvanto
