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
#include "picturewindowapp.h"

#include <wx/listctrl.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class P3Picture : public picturetest::Picture {
 public:
  explicit P3Picture(const wxString& projectsFolder) {
    for (const orvanto::PictureSet* set : orvanto::embeddedPictureSets())
      orvanto::registerPictureSet(orvanto::BitmapManager::instance(), *set);
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("p3importdlg_picture_" + std::to_string(::getpid()));
    settings_ = std::make_unique<orvanto::SettingsStore>(home / "user", home / "program", [] { return false; });
    settings_->loadSettings();
    settings_->setStringSetting("importer.p3.projects_path", projectsFolder.utf8_string());
    settings_->setBoolSetting("developer.tools.enable", true);
    auto* dialog = new orvanto::p3ImportDialog(nullptr, orvanto::P3ImportKind::P3, false, "Primavera 3 Import",
                                               wxSize(267, 185), {settings_.get(), nullptr, nullptr});
    if (dialog->getProjectList()->GetItemCount() > 0)
      dialog->getProjectList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    setWindow(dialog);
  }

 private:
  std::unique_ptr<orvanto::SettingsStore> settings_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  return std::make_unique<P3Picture>(arguments[0]);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
