#pragma once
// The modal dialog in front of the P3 and SureTrak import: the planner picks
// the folder of the projects, sees each project found there with its title,
// selects some, chooses how their activities are organised, and either opens
// them or, in bulk mode, has them saved into a second folder. The last
// projects folder is remembered per mode in the settings.
//
//   p3ImportDialog dialog(frame, P3ImportKind::P3, btrieveAvailable, _("Primavera 3 Import"),
//                         wxSize(267, 185), {&settings, showHelp, startServer});
//   if (dialog.ShowModal() == wxID_OK) import(dialog.getSelectedProjects(), dialog.getProjectsFolder(), ...);
//
// The program reaches it through the dialog seam (DialogSeam::showP3Import).
// GUI thread only.

#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxHyperlinkEvent;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxRadioButton;
class wxSizer;
class wxStaticBox;
class wxStaticText;

namespace orvanto {

class SettingsStore;
enum class P3ImportKind;  // dialogs/dialogseam.h

// One project of a folder: its four-character name and its title, both UTF-8
// (the title empty when it cannot be read).
struct P3ProjectRow {
  std::string name;
  std::string title;

  friend bool operator==(const P3ProjectRow&, const P3ProjectRow&) = default;
};

// The projects directly in `folder`, in the order the folder lists them: one
// per regular file whose name is ten characters ending in "ACC.P3" in any
// letter case. A link counts only when it leads to a regular file in the
// folder itself. A folder that is missing or no folder has none; an error
// while reading stops the scan with the rows found so far, logged at ERROR.
std::vector<P3ProjectRow> findP3ProjectRows(const std::filesystem::path& folder);

// Whether the dialog asks before importing `selected` projects: with bulk
// import off, from six on.
bool p3ImportAsksFirst(std::size_t selected, bool bulk);

// What the dialog reaches beyond itself. Without settings nothing is
// remembered and the developer strip stays hidden; without the others their
// buttons do nothing.
struct P3ImportDialogServices {
  SettingsStore* settings = nullptr;
  // Opens the manual at a help context.
  std::function<void(int context)> showHelp;
  // Starts the local conversion server.
  std::function<void()> startServer;
};

class p3ImportDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr int kHelpContext = 1033;

  p3ImportDialog() = default;
  p3ImportDialog(wxWindow* parent, P3ImportKind kind, bool btrieveAvailable, const wxString& caption,
                 const wxSize& size, P3ImportDialogServices services = {});
  bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

  // Refills the list from the folder in the project-folder picker.
  void findProjects();

  // The names of the selected rows, first row first.
  std::vector<std::string> getSelectedProjects() const;
  std::filesystem::path getProjectsFolder() const;
  std::filesystem::path getSaveFolder() const;
  // "Activity Codes" is chosen (else "Work Breakdown Structure").
  bool isOrganizedByActivityCodes() const;
  // "Use code and value descriptions when available" is chosen.
  bool usesDescriptions() const;
  bool isBulkImport() const;

  // The controls, for whoever drives the dialog in place of a planner.
  wxStaticBox* getProjectFolderBox() const { return folderBox_; }
  wxDirPickerCtrl* getProjectFolderPicker() const { return folderPicker_; }
  wxListCtrl* getProjectList() const { return projectList_; }
  wxCheckBox* getBulkImport() const { return bulkImport_; }
  wxStaticText* getSaveFolderLabel() const { return saveFolderLabel_; }
  wxDirPickerCtrl* getSaveFolderPicker() const { return saveFolderPicker_; }
  wxRadioButton* getActivityCodesChoice() const { return activityCodes_; }
  wxRadioButton* getWbsChoice() const { return wbs_; }
  wxSizer* getCodeNamingSizer() const { return codeNamingSizer_; }
  wxPanel* getBtrieveNotice() const { return btrieveNotice_; }
  wxPanel* getDeveloperPanel() const { return developerPanel_; }
  wxCheckBox* getLocalServerChoice() const { return localServer_; }
  wxButton* getImportButton() const { return importButton_; }

 private:
  void CreateControls();
  void applyInitialState();
  std::string folderKey() const;

  void onProjectFolderChanged(wxFileDirPickerEvent& event);
  void onSelectionChanged(wxListEvent& event);
  void onBulkImport(wxCommandEvent& event);
  void onLocalServer(wxCommandEvent& event);
  void onStartServer(wxCommandEvent& event);
  void onImport(wxCommandEvent& event);
  void onHelp(wxCommandEvent& event);
  void onReadMore(wxHyperlinkEvent& event);

  P3ImportKind kind_{};
  bool btrieveAvailable_ = false;
  P3ImportDialogServices services_;

  wxStaticBox* folderBox_ = nullptr;
  wxDirPickerCtrl* folderPicker_ = nullptr;
  wxSizer* projectsSizer_ = nullptr;
  wxListCtrl* projectList_ = nullptr;
  wxCheckBox* bulkImport_ = nullptr;
  wxStaticText* saveFolderLabel_ = nullptr;
  wxDirPickerCtrl* saveFolderPicker_ = nullptr;
  wxRadioButton* activityCodes_ = nullptr;
  wxRadioButton* wbs_ = nullptr;
  wxSizer* codeNamingSizer_ = nullptr;
  wxRadioButton* descriptions_ = nullptr;
  wxPanel* btrieveNotice_ = nullptr;
  wxPanel* developerPanel_ = nullptr;
  wxCheckBox* localServer_ = nullptr;
  wxButton* importButton_ = nullptr;
  wxButton* helpButton_ = nullptr;
  wxSizer* topSizer_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(p3ImportDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
