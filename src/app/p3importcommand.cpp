// Tools > Import > Primavera 3.1 and SureTrak of the main frame: the import
// dialog, then the work behind the seam's progress window.
#include "app/mainorvantoframe.h"
#include "dialogs/dialogseam.h"
#include "dialogs/p3importprogressdialog.h"
#include "dialogs/p3importprogressrun.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "projectmanager.h"

#include <wx/helpbase.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <utility>

namespace orvanto {

namespace {

P3ImportJob jobFrom(const P3ImportAnswer& answer) {
  P3ImportJob job;
  job.names = answer.selectedProjects;
  job.projectsFolder = answer.projectsFolder;
  job.btrieveAvailable = answer.btrieveAvailable;
  job.options.organizeByWbs = answer.organizeByActivityCodes ? 0 : 1;
  job.options.useDescriptions = answer.useDescriptions ? 1 : 0;
  job.bulk = answer.bulk;
  job.saveFolder = answer.saveFolder;
  return job;
}

}  // namespace

void MainOrvantoFrame::bindP3ImportCommands() {
  // Without its dialog the command could do nothing: its items stay disabled
  // and nothing answers them.
  if (!dialogSeam().isAvailable(DialogKind::P3Import)) return;
  Bind(wxEVT_MENU, &MainOrvantoFrame::onImportP3, this, command::ImportP3);
  Bind(wxEVT_MENU, &MainOrvantoFrame::onImportSuretrak, this, command::ImportSureTrak);
  importMenu_->Enable(command::ImportP3, true);
  importMenu_->Enable(command::ImportSureTrak, true);
}

void MainOrvantoFrame::onImportP3(wxCommandEvent& /*event*/) {
  showDashboard(false);
  importP3(P3ImportKind::P3);
}

void MainOrvantoFrame::onImportSuretrak(wxCommandEvent& /*event*/) {
  showDashboard(false);
  importP3(P3ImportKind::SureTrak);
}

void MainOrvantoFrame::importP3(P3ImportKind kind) {
  P3ImportAnswer answer;
  answer.kind = kind;
  answer.btrieveAvailable = settings_.getBoolSetting("btrieve.available").value_or(false);
  answer.settings = &settings_;
  answer.showHelp = [help = services_.helpController](int context) {
    if (help) help->DisplaySection(context);
  };
  // "Start server" does what the developer menu's command does.
  answer.startServer = [this] {
    wxCommandEvent started(wxEVT_MENU, command::StartConversionServer);
    startLocalConversionServer(started);
  };
  if (dialogSeam().showP3Import({this, _("Primavera 3 Import"), wxSize(267, 185)}, answer) != wxID_OK) return;
  const P3ImportJob job = jobFrom(answer);

  std::vector<P3ImportedProject> imported;
  P3ImportProgressRun run;
  run.names = job.names;
  // The worker holds copies of all it reads; it shares only the window's
  // report and the list it hands back, which is read only once the seam has
  // seen the work return.
  run.work = [job, converters = services_.p3Converters, &imported](P3ImportSink& sink) {
    imported = runP3Import(job, converters, sink);
  };
  dialogSeam().runP3ImportProgress({this, {}, {}}, run);

  if (job.bulk) return;
  for (P3ImportedProject& result : imported) openImportedProject(std::move(result.project), result.path, "P3");
}

}  // namespace orvanto
