#pragma once
// The About box: the program's picture on "About", the license text file of
// the installation folder on "Info", and the running program's version under
// them. Help > About reaches it through the seam (dialogseam.h):
//
//   dialogSeam().showAbout({mainFrame, _("About Orvanto"), wxDefaultSize}, installationFolder);
//
// It changes nothing; "&Close" ends it with wxID_OK. It cannot be resized. A
// license file that is missing or cannot be read, and a missing picture, are
// no errors: "Info" then says what is wrong and whom to ask, and the picture
// stays empty. GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <filesystem>
#include <functional>

class wxNotebook;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

namespace orvanto {

class ProgramVersion;
struct DialogPlacement;

// Whether the file at a path can be opened for reading.
using FileOpenCheck = std::function<bool(const std::filesystem::path& file)>;

// Opens the file for reading and closes it again.
bool canOpenForReading(const std::filesystem::path& file);

// Where the About box looks for its license text, and what it shows.
struct AboutSources {
  // "license.txt" is read from here.
  std::filesystem::path installationFolder;
  // Null: canOpenForReading.
  FileOpenCheck canOpen;
  // Whose version shows; null: the running program's. Not owned.
  const ProgramVersion* program = nullptr;
};

// The license text file of an installation folder.
std::filesystem::path licenseTextPath(const std::filesystem::path& installationFolder);

enum class LicenseFileState {
  Readable,
  // A regular file is there, but it cannot be opened for reading.
  Unopenable,
  // No regular file is there (nothing, or a folder of that name).
  Missing,
};

LicenseFileState licenseFileState(const std::filesystem::path& file, const FileOpenCheck& canOpen);

class AboutOrvanto : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kNotebookId = 10001;
  static constexpr wxWindowID kInfoPageId = 10002;
  static constexpr wxWindowID kLicenseTextId = 10003;
  static constexpr wxWindowID kAboutPageId = 10004;

  // No window; for the toolkit's class registry only.
  AboutOrvanto() = default;
  // Over `parent`, fitted to its contents and centred on it, whatever size
  // the caller would have asked for.
  AboutOrvanto(wxWindow* parent, const wxString& caption, const AboutSources& sources);

  // Not owned; null until constructed.
  wxStaticBitmap* picture() const { return picture_; }
  wxTextCtrl* licenseText() const { return licenseText_; }
  wxStaticText* versionLabel() const { return versionLabel_; }

 private:
  void createControls();
  void fillControls(const AboutSources& sources);
  void fillLicenseText(const std::filesystem::path& file, const FileOpenCheck& canOpen);

  wxNotebook* notebook_ = nullptr;
  wxStaticBitmap* picture_ = nullptr;
  wxTextCtrl* licenseText_ = nullptr;
  wxStaticText* versionLabel_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(AboutOrvanto);
};

// The seam's About box: the dialog made from `placement` and `sources`, held by
// `hold`.
int showAboutDialog(const DialogPlacement& placement, const AboutSources& sources,
                    const DialogHold<AboutOrvanto>& hold);

}  // namespace orvanto
