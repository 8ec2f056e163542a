/*
 * Finds old-format project files in a folder, lets the planner choose among them and hands the
 * choices back to the program. DialogSeam builds the dialog from an answer structure, and
 * CreateControls makes the controls and ends with applyInitialState, which restores the last
 * folder and hides what does not apply. A change of folder runs findProjects, which refills the
 * list from findP3ProjectRows, and the list's selection decides whether Import is enabled. On
 * Import the folder is remembered, the modal loop ends, and the seam reads the getters into the
 * answer while the dialog still exists.
 */
#include "dialogs/p3importdlg.h"

#include "asciicase.h"
#include "bitmapmanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "ground/launcher.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"
#include "p3_import/p3projectfiles.h"
#include "p3bridge/p3files.h"
#include "utf8.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

namespace orvanto {

namespace fs = std::filesystem;

namespace {

// The event table ties handlers to some of these. The radio buttons and the save folder have no
// handler, because their state is read when the dialog ends.
enum : wxWindowID {
  kProjectFolderId = 10001,
  kBtrieveNoticeId = 10003,
  kActivityCodesId = 10004,
  kProjectListId = 10005,
  kWbsId = 10006,
  kDescriptionsId = 10007,
  kShortNamesId = 10008,
  kReadMoreId = 10009,
  kDeveloperPanelId = 10010,
  kLocalServerId = 10011,
  kStartServerId = 10012,
  kBulkImportId = 10013,
  kSaveFolderId = 10014,
};

// The ending has six characters, which with the four of the project name make the ten of a whole
// file name: "AB01ACC.P3" stands for "AB01".
constexpr std::string_view kProjectFileEnding = "ACC.P3";
constexpr std::size_t kProjectFileNameLength = 10;
constexpr std::size_t kProjectNameLength = 4;
constexpr std::size_t kFirstAskedCount = 6;
// Under the website's root: "<root>/importing-from-suretrak-and-p3/".
constexpr const char* kReadMorePath = "importing-from-suretrak-and-p3/";

// The project name a file name stands for: its first four characters, when
// it is ten characters ending in "ACC.P3" in any letter case.
std::optional<std::string> projectNameOf(std::string_view fileName) {
  // The length is tested first: for a name shorter than the ending, the unsigned subtraction would
  // wrap round to a huge offset.
  if (fileName.size() < kProjectFileEnding.size() ||
      !base::equalsIgnoringAsciiCase(fileName.substr(fileName.size() - kProjectFileEnding.size()), kProjectFileEnding))
    return std::nullopt;
  // Counts characters, not bytes, so a name with a two-byte letter, such as "ÄB01ACC.P3" with its
  // 11 bytes, still passes this test.
  if (base::codePointCount(fileName) != kProjectFileNameLength) return std::nullopt;
  std::size_t end = 0;
  // Steps over four characters to find where the name ends in bytes: "AB01" ends at 4, "ÄB01" at 2
  // + 1 + 1 + 1 = 5. Cutting at a fixed four bytes would lose the last character of the second.
  for (std::size_t k = 0; k < kProjectNameLength; ++k) end += base::decodeCodePoint(fileName, end).length;
  std::string name(fileName.substr(0, end));
  // The right shape is not enough: the converter's own rule for project names has the last word.
  if (!prj_convert::isValidP3ProjectName(name)) return std::nullopt;
  return name;
}

// A regular file, or a link to a regular file of the folder itself: no link
// leads the scan out of the folder.
bool isProjectFileInFolder(const fs::directory_entry& entry, const fs::path& canonicalFolder) {
  // symlink_status describes the link itself, where status would follow it, so links can be told
  // from plain files here.
  const fs::file_status status = entry.symlink_status();
  if (fs::is_regular_file(status)) return true;
  if (!fs::is_symlink(status)) return false;
  std::error_code error;
  const fs::path target = fs::canonical(entry.path(), error);
  // The target has every link resolved, so canonicalFolder must be resolved as well for the
  // comparison to hold. For the folder /data/p3, a link to /data/old/AB01ACC.P3 is refused, and so
  // is one into a subfolder of /data/p3. A broken link sets the error and is refused too.
  return !error && target.parent_path() == canonicalFolder && fs::is_regular_file(target, error) && !error;
}

// Repaired first, because FromUTF8 gives an empty string for invalid UTF-8 and the row would then
// show no text.
wxString fromUtf8(const std::string& text) { return wxString::FromUTF8(base::repairUtf8(text)); }

fs::path pathOf(const wxString& text) { return fs::path(text.utf8_string()); }

// An empty text counts as not existing. The error code keeps exists from throwing, so a path that
// cannot be examined also gives false.
bool pathExists(const wxString& text) {
  std::error_code error;
  return !text.empty() && fs::exists(pathOf(text), error);
}

}  // namespace

std::vector<P3ProjectRow> findP3ProjectRows(const fs::path& folder) {
  std::vector<P3ProjectRow> rows;
  std::error_code error;
  // An empty path or one that is no directory gives no rows and no log entry; the folder picker
  // can be empty when the scan starts.
  if (folder.empty() || !fs::is_directory(folder, error)) return rows;
  try {
    // Inside the try block because resolving the folder, opening it and stepping through it can
    // all throw. Rows found before a failure are kept and returned.
    const fs::path canonicalFolder = fs::canonical(folder);
    // The rows come in the order the file system gives, which is not sorted.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::optional<std::string> name = projectNameOf(entry.path().filename().string());
      // The name is tested before the file's kind, so files with other names cost no further look
      // at the disk.
      if (!name || !isProjectFileInFolder(entry, canonicalFolder)) continue;
      // A project whose title cannot be had is still listed, with an empty description.
      rows.push_back({*name, prj_convert::readP3ProjectTitle(*name, folder).value_or("")});
    }
  } catch (const fs::filesystem_error& failure) {
    LOG(ERROR) << "Exception while looking for P3/SureTrak projects: " << failure.what();
  }
  return rows;
}

// Five selected projects go ahead at once and six bring up the question; a bulk import is not
// asked about, whatever the count.
bool p3ImportAsksFirst(std::size_t selected, bool bulk) { return !bulk && selected >= kFirstAskedCount; }

wxIMPLEMENT_DYNAMIC_CLASS(p3ImportDialog, wxDialog);

// Selecting and deselecting a row share one handler. Cancel has no entry, so the toolkit's default
// handling ends the dialog.
wxBEGIN_EVENT_TABLE(p3ImportDialog, wxDialog)
    EVT_DIRPICKER_CHANGED(kProjectFolderId, p3ImportDialog::onProjectFolderChanged)
        EVT_LIST_ITEM_SELECTED(kProjectListId, p3ImportDialog::onSelectionChanged)
            EVT_LIST_ITEM_DESELECTED(kProjectListId, p3ImportDialog::onSelectionChanged)
                EVT_CHECKBOX(kBulkImportId, p3ImportDialog::onBulkImport)
                    EVT_CHECKBOX(kLocalServerId, p3ImportDialog::onLocalServer)
                        EVT_BUTTON(kStartServerId, p3ImportDialog::onStartServer)
                            EVT_BUTTON(wxID_OK, p3ImportDialog::onImport) EVT_BUTTON(wxID_HELP, p3ImportDialog::onHelp)
                                EVT_HYPERLINK(kReadMoreId, p3ImportDialog::onReadMore) wxEND_EVENT_TABLE()

                                    p3ImportDialog::p3ImportDialog(wxWindow* parent, P3ImportKind kind,
                                                                   bool btrieveAvailable, const wxString& caption,
                                                                   const wxSize& size, P3ImportDialogServices services)
    : kind_(kind), btrieveAvailable_(btrieveAvailable), services_(std::move(services)) {
  // The members must be set before this call, since building the controls leads to
  // applyInitialState, which reads the kind, the engine flag and the services.
  Create(parent, caption, size);
}

bool p3ImportDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
  return createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
      [this] { CreateControls(); });
}

void p3ImportDialog::CreateControls() {
  // Sizes are given in dialog units and converted to pixels, so the layout grows with the dialog's
  // font.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int wrap = ConvertDialogToPixels(wxSize(240, -1)).GetWidth();
  const int indent = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  topSizer_ = new wxBoxSizer(wxVERTICAL);

  folderBox_ = new wxStaticBox(this, wxID_ANY, _("Primavera 3 Project Folder"));
  auto* folderSizer = new wxStaticBoxSizer(folderBox_, wxVERTICAL);
  // The picker is a child of the static box and not of the dialog, as are the project controls
  // further down with their own box.
  folderPicker_ = new wxDirPickerCtrl(folderBox_, kProjectFolderId, wxString(), _("Choose the projects folder"),
                                      wxDefaultPosition, wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
  folderSizer->Add(folderPicker_, 0, wxEXPAND | wxALL, border);
  topSizer_->Add(folderSizer, 0, wxEXPAND | wxALL, border);

  auto* projectsBox = new wxStaticBox(this, wxID_ANY, _("Available Projects"));
  auto* projectsSizer = new wxStaticBoxSizer(projectsBox, wxVERTICAL);
  projectsSizer_ = projectsSizer;
  // Without the single-selection style, several rows can be selected whether or not the bulk box
  // is ticked.
  projectList_ = new wxListCtrl(projectsBox, kProjectListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 83)),
                                wxLC_REPORT | wxLC_VRULES | wxBORDER_SIMPLE);
  projectList_->AppendColumn("Project Name");
  projectList_->AppendColumn("Description");
  projectList_->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  projectList_->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
  projectsSizer->Add(projectList_, 1, wxEXPAND | wxALL, border);

  bulkImport_ =
      new wxCheckBox(projectsBox, kBulkImportId, _("Bulk import (select multiple projects by holding Ctrl or Shift):"));
  projectsSizer->Add(bulkImport_, 0, wxALL, border);
  auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
  saveRow->Add(ConvertDialogToPixels(wxSize(5, 5)).GetWidth(), ConvertDialogToPixels(wxSize(5, 5)).GetHeight());
  auto* saveColumn = new wxBoxSizer(wxVERTICAL);
  saveFolderLabel_ = new wxStaticText(projectsBox, wxID_STATIC, _("Save projects to folder:"));
  saveColumn->Add(saveFolderLabel_, 0, wxALL, border);
  saveFolderPicker_ =
      new wxDirPickerCtrl(projectsBox, kSaveFolderId, wxString(), _("Choose the folder to save to"), wxDefaultPosition,
                          wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
  saveColumn->Add(saveFolderPicker_, 0, wxEXPAND | wxALL, border);
  saveRow->Add(saveColumn, 1, wxEXPAND);
  projectsSizer->Add(saveRow, 0, wxEXPAND);
  // Matches the bulk box, which starts unticked; onBulkImport switches the label and the picker
  // together from then on.
  saveFolderLabel_->Disable();
  saveFolderPicker_->Disable();

  projectsSizer->Add(new wxStaticText(projectsBox, wxID_STATIC, _("Default organization:")), 0, wxALL, border);
  auto* organizationRow = new wxBoxSizer(wxHORIZONTAL);
  organizationRow->Add(indent, indent);
  auto* organizationColumn = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens a group that the next radio button joins. The naming buttons below open a
  // second group, so a choice there does not clear this one.
  activityCodes_ = new wxRadioButton(projectsBox, kActivityCodesId, _("Activity Codes"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
  activityCodes_->SetValue(true);
  organizationColumn->Add(activityCodes_, 0, wxALL, border);
  wbs_ = new wxRadioButton(projectsBox, kWbsId, _("Work Breakdown Structure"));
  organizationColumn->Add(wbs_, 0, wxALL, border);
  organizationRow->Add(organizationColumn, 1, wxEXPAND);
  projectsSizer->Add(organizationRow, 0, wxEXPAND);

  codeNamingSizer_ = new wxBoxSizer(wxVERTICAL);
  codeNamingSizer_->Add(new wxStaticText(projectsBox, wxID_STATIC, _("Activity Code naming:")), 0, wxALL, border);
  auto* namingRow = new wxBoxSizer(wxHORIZONTAL);
  namingRow->Add(indent, indent);
  auto* namingColumn = new wxBoxSizer(wxVERTICAL);
  descriptions_ = new wxRadioButton(projectsBox, kDescriptionsId, _("Use code and value descriptions when available"),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  descriptions_->SetValue(true);
  namingColumn->Add(descriptions_, 0, wxALL, border);
  // No pointer to this button is kept: within its group, descriptions_ being off means that this
  // one is on.
  namingColumn->Add(
      new wxRadioButton(projectsBox, kShortNamesId, _("Use code and value short names (discard descriptions)")), 0,
      wxALL, border);
  namingRow->Add(namingColumn, 1, wxEXPAND);
  codeNamingSizer_->Add(namingRow, 0, wxEXPAND);
  projectsSizer->Add(codeNamingSizer_, 0, wxEXPAND);
  topSizer_->Add(projectsSizer, 1, wxEXPAND | wxALL, border);

  // Built whether or not an engine was found; applyInitialState decides if it shows. The developer
  // panel below works the same way.
  btrieveNotice_ = new wxPanel(this, kBtrieveNoticeId, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
  btrieveNotice_->SetBackgroundColour(wxColour(255, 255, 225));
  auto* noticeRow = new wxBoxSizer(wxHORIZONTAL);
  noticeRow->Add(new wxStaticBitmap(btrieveNotice_, wxID_STATIC,
                                    BitmapManager::instance().getScaledBitmap("dialog-information-@x.png", *this, 1.0)),
                 0, wxALIGN_TOP | wxALL, border);
  auto* noticeColumn = new wxBoxSizer(wxVERTICAL);
  // Wraps the text at the width computed above, so that a long sentence does not stretch the
  // dialog.
  auto addWrapped = [&](wxWindow* parent, wxSizer* sizer, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    label->Wrap(wrap);
    sizer->Add(label, 0, wxALL, border);
  };
  addWrapped(btrieveNotice_, noticeColumn, _("No Btrieve database engine found on this system."));
  addWrapped(btrieveNotice_, noticeColumn,
             _("Projects can still be imported but Orvanto must send the project to a conversion server. An internet "
               "connection is required."));
  noticeColumn->Add(new wxStaticText(btrieveNotice_, wxID_STATIC, _("This feature is currently in beta.")), 0, wxALL,
                    border);
  // The address is the one opened in onReadMore, from the program's one
  // place for the website's root.
  noticeColumn->Add(
      new wxHyperlinkCtrl(btrieveNotice_, kReadMoreId, _("Read more about the Btrieve database engine"),
                          wxString::FromUTF8(websiteAddress(serviceAddresses().websiteRoot, kReadMorePath))),
      0, wxALL, border);
  noticeRow->Add(noticeColumn, 1, wxEXPAND);
  btrieveNotice_->SetSizer(noticeRow);
  topSizer_->Add(btrieveNotice_, 0, wxEXPAND | wxALL, border);

  developerPanel_ = new wxPanel(this, kDeveloperPanelId, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC);
  developerPanel_->SetBackgroundColour(*wxBLACK);
  developerPanel_->SetForegroundColour(*wxWHITE);
  auto* developerRow = new wxBoxSizer(wxHORIZONTAL);
  developerRow->Add(new wxStaticBitmap(developerPanel_, wxID_STATIC,
                                       BitmapManager::instance().getScaledBitmap("devtools-@x.png", *this, 1.0)),
                    0, wxALIGN_TOP | wxALL, border);
  auto* developerColumn = new wxBoxSizer(wxVERTICAL);
  addWrapped(developerPanel_, developerColumn, _("Developer Tools"));
  auto* serverRow = new wxBoxSizer(wxHORIZONTAL);
  localServer_ = new wxCheckBox(developerPanel_, kLocalServerId, _("Use local conversion server"));
  localServer_->SetValue(false);
  serverRow->Add(localServer_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  serverRow->Add(new wxButton(developerPanel_, kStartServerId, _("Start server")), 0, wxALL, border);
  developerColumn->Add(serverRow, 0, wxALIGN_CENTER_HORIZONTAL);
  developerRow->Add(developerColumn, 1, wxEXPAND);
  developerPanel_->SetSizer(developerRow);
  topSizer_->Add(developerPanel_, 0, wxEXPAND | wxALL, border);

  auto* buttons = new wxStdDialogButtonSizer();
  // Carries wxID_OK, so a skipped click ends the dialog with OK. It starts disabled because
  // nothing is selected yet; findProjects and onSelectionChanged enable it.
  importButton_ = new wxButton(this, wxID_OK, _("&Import"));
  importButton_->SetDefault();
  importButton_->Disable();
  buttons->AddButton(importButton_);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  helpButton_ = new wxButton(this, wxID_HELP, _("&Help"));
  buttons->AddButton(helpButton_);
  buttons->Realize();
  topSizer_->Add(buttons, 0, wxEXPAND | wxALL, border);

  SetSizer(topSizer_);
  // Must stay last: it hides, relabels and fills controls made above, and its Layout call needs
  // the sizer to be set.
  applyInitialState();
}

void p3ImportDialog::applyInitialState() {
  // The planner always gets descriptions where the project has them.
  codeNamingSizer_->ShowItems(false);
  projectsSizer_->Hide(codeNamingSizer_);

  // Without settings, or when the remembered folder is gone, the pickers stay empty and no scan
  // runs.
  if (services_.settings) {
    const std::optional<std::string> remembered = services_.settings->getStringSetting(folderKey());
    if (remembered && pathExists(wxString::FromUTF8(*remembered))) {
      const wxString folder = wxString::FromUTF8(*remembered);
      // SetPath raises no change event: the scan below is the only one.
      folderPicker_->SetPath(folder);
      findProjects();
      // The project folder is also offered as the place to save to. The picker holds it even while
      // disabled, so getSaveFolder can return a folder when no bulk import was asked for.
      saveFolderPicker_->SetPath(folder);
    }
  }

  // Replaces the Primavera wording from CreateControls and the caption passed in by the caller.
  if (kind_ == P3ImportKind::SureTrak) {
    folderBox_->SetLabel("Suretrak Project Folder");
    SetTitle("Suretrak Import");
  }
  btrieveNotice_->Show(!btrieveAvailable_);
  const bool developerTools =
      services_.settings && services_.settings->getBoolSetting("developer.tools.enable").value_or(false);
  developerPanel_->Show(developerTools);
  // Needed after the Show calls, so that the space of a hidden panel goes to the other controls.
  Layout();
}

// One key for each kind, so that each import remembers its own folder. Reading at the start and
// writing in onImport both go through here and so cannot drift apart.
std::string p3ImportDialog::folderKey() const {
  return kind_ == P3ImportKind::SureTrak ? "importer.suretrak.projects_path" : "importer.p3.projects_path";
}

void p3ImportDialog::findProjects() {
  // Clears the old rows first, so a second scan does not list the projects twice and an empty
  // folder shows an empty list.
  projectList_->DeleteAllItems();
  const fs::path folder = pathOf(folderPicker_->GetPath());
  const std::vector<P3ProjectRow> rows = findP3ProjectRows(folder);
  for (const P3ProjectRow& row : rows) {
    // Adds the row at the end; the index returned is needed to fill in the second column.
    const long at = projectList_->InsertItem(projectList_->GetItemCount(), fromUtf8(row.name));
    projectList_->SetItem(at, 1, fromUtf8(row.title));
  }
  // Widths are set after the rows, since they depend on the contents: column 1 fits its longest
  // text, while column 0 also leaves room for its header.
  projectList_->SetColumnWidth(1, wxLIST_AUTOSIZE);
  projectList_->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  // The previous selection went with the old rows, so the button is set again here and does not
  // wait for a selection event.
  importButton_->Enable(projectList_->GetSelectedItemCount() > 0);
  LOG(INFO) << "Found " << rows.size() << " P3/SureTrak projects in '" << folder.string() << "'";
}

std::vector<std::string> p3ImportDialog::getSelectedProjects() const {
  std::vector<std::string> names;
  // The search starts at -1, before the first row, and goes on from the row last found until -1
  // comes back. With rows 0 and 2 selected it visits 0, then 2, then stops.
  for (long row = projectList_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = projectList_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    names.push_back(projectList_->GetItemText(row, 0).utf8_string());
  }
  return names;
}

fs::path p3ImportDialog::getProjectsFolder() const { return pathOf(folderPicker_->GetPath()); }
fs::path p3ImportDialog::getSaveFolder() const { return pathOf(saveFolderPicker_->GetPath()); }
bool p3ImportDialog::isOrganizedByActivityCodes() const { return activityCodes_->GetValue(); }
bool p3ImportDialog::usesDescriptions() const { return descriptions_->GetValue(); }
bool p3ImportDialog::isBulkImport() const { return bulkImport_->GetValue(); }

void p3ImportDialog::onProjectFolderChanged(wxFileDirPickerEvent&) { findProjects(); }

void p3ImportDialog::onSelectionChanged(wxListEvent&) {
  // Counts the selection afresh instead of following single events, so with several rows selected,
  // deselecting one leaves the button enabled.
  importButton_->Enable(projectList_->GetSelectedItemCount() > 0);
}

void p3ImportDialog::onBulkImport(wxCommandEvent&) {
  const bool bulk = bulkImport_->GetValue();
  saveFolderLabel_->Enable(bulk);
  saveFolderPicker_->Enable(bulk);
}

void p3ImportDialog::onLocalServer(wxCommandEvent&) {
  if (services_.settings) services_.settings->setBoolSetting("developer.convertserver.use", localServer_->GetValue());
}

void p3ImportDialog::onStartServer(wxCommandEvent&) {
  // The callback is optional; without one, a click does nothing.
  if (services_.startServer) services_.startServer();
}

void p3ImportDialog::onImport(wxCommandEvent& event) {
  // Asked before anything is stored or skipped, so backing out leaves the settings as they were.
  if (p3ImportAsksFirst(getSelectedProjects().size(), bulkImport_->GetValue())) {
    wxMessageDialog ask(this,
                        "Opening many projects at the same time\n\nA large number of projects are going to be imported "
                        "and opened simultaneously. You may want to consider using Bulk Import to save off the project "
                        "files directly and avoid having them all open at the same time. \n\nHit Cancel to if you "
                        "would like to switch to a Bulk Import.",
                        "Opening Many Projects", wxOK | wxCANCEL);
    // Returning without a skip keeps the dialog open with its selection, so the planner can tick
    // the bulk box and try again.
    if (ask.ShowModal() != wxID_OK) return;
  }
  // The toolkit ends the dialog with OK once this handler returns.
  event.Skip();
  const wxString folder = folderPicker_->GetPath();
  // The click has already been skipped, so the import goes ahead even when nothing can be
  // remembered. A folder that does not exist is not stored over the last good one.
  if (!services_.settings || !pathExists(folder)) return;
  services_.settings->setStringSetting(folderKey(), folder.utf8_string());
  // The folder is only a convenience for next time: the import goes on.
  try {
    // A failed write is caught and logged here, so it does not stop the import.
    services_.settings->saveSettings();
  } catch (const std::exception& failure) {
    LOG(ERROR) << "Could not write " << SettingsStore::kFileName << ": " << failure.what();
  }
}

void p3ImportDialog::onHelp(wxCommandEvent&) {
  if (services_.showHelp) services_.showHelp(kHelpContext);
}

void p3ImportDialog::onReadMore(wxHyperlinkEvent&) {
  // Not skipped: the page opens through the launcher, never the toolkit's own.
  const std::string root = serviceAddresses().websiteRoot;
  // Without a root there is no full address to open, so the click is logged and dropped.
  if (root.empty()) {
    LOG(WARNING) << "No website address to read about the Btrieve database engine";
    return;
  }
  launcher().openUrl(websiteAddress(root, kReadMorePath));
}

// The program's own import dialog behind the seam.
int DialogSeam::showP3Import(const DialogPlacement& placement, P3ImportAnswer& answer) {
  // The answer carries data both ways: its kind, engine flag and services go in here, and the
  // planner's choices come back through it below.
  p3ImportDialog dialog(placement.parent, answer.kind, answer.btrieveAvailable, placement.caption, placement.size,
                        {answer.settings, answer.showHelp, answer.startServer});
  const int result = dialog.ShowModal();
  // After any other result the choices in the answer stay as the caller left them.
  if (result != wxID_OK) return result;
  // The controls can still be read after ShowModal returns, because the dialog is destroyed only
  // when this function ends.
  answer.organizeByActivityCodes = dialog.isOrganizedByActivityCodes();
  answer.useDescriptions = dialog.usesDescriptions();
  answer.selectedProjects = dialog.getSelectedProjects();
  answer.projectsFolder = dialog.getProjectsFolder();
  // Tells the caller whether saveFolder matters, since that folder is copied in both cases.
  answer.bulk = dialog.isBulkImport();
  answer.saveFolder = dialog.getSaveFolder();
  return result;
}

}  // namespace orvanto
