// The P3 import dialog on a projects folder, as Tools > Import > Primavera 3.1
// opens it without a record manager and with the developer tools on, for a
// person to look at: run it under a virtual display and take a screenshot.
//
//   p3importdlg_picture <projects folder> 5 & sleep 2; import -window root p3.png; wait
//
// The second argument is how many seconds the dialog stays up (5 by default).
// The settings live in a fresh folder under the system's temporary folder.
#include "bitmapmanager.h"
#include "dialogs/dialogseam.h"
#include "dialogs/p3importdlg.h"
#include "embeddedpictures.h"
#include "ground/settingsstore.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class P3PictureApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    for (const orvanto::PictureSet* set : orvanto::embeddedPictureSets())
      orvanto::registerPictureSet(orvanto::BitmapManager::instance(), *set);
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("p3importdlg_picture_" + std::to_string(::getpid()));
    settings_ = std::make_unique<orvanto::SettingsStore>(home / "user", home / "program", [] { return false; });
    settings_->loadSettings();
    settings_->setStringSetting("importer.p3.projects_path", argv[1].utf8_string());
    settings_->setBoolSetting("developer.tools.enable", true);
    const int seconds = argc > 2 ? std::atoi(argv[2].utf8_str()) : 5;
    dialog_ = new orvanto::p3ImportDialog(nullptr, orvanto::P3ImportKind::P3, false, "Primavera 3 Import",
                                          wxSize(267, 185), {settings_.get(), nullptr, nullptr});
    if (dialog_->getProjectList()->GetItemCount() > 0)
      dialog_->getProjectList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dialog_->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { dialog_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

 private:
  std::unique_ptr<orvanto::SettingsStore> settings_;
  orvanto::p3ImportDialog* dialog_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(P3PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
