/*
 * Shows a start window with buttons for new and recent projects, and announces an available
 * update. The constructor starts the update check first, then builds the controls, fills the
 * recent list and starts a poll timer. The check reports through result_, which the timer handler
 * reads on the GUI thread, so no control is touched from the check's side. The recent list mirrors
 * the document manager's file history row for row, and the actions on a selected project look its
 * path up there. The destructor ends the check before result_ goes away.
 */
#include "dialogs/dashboard.h"

#include "bitmapmanager.h"
#include "controls/dashboardbutton.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/updateavailabledialog.h"
#include "ground/launcher.h"
#include "screenresolution.h"

#include <glog/logging.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/gbsizer.h>
#include <wx/hyperlink.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uri.h>

#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace orvanto {

namespace {

const wxColour kBackground(35, 31, 32);
const wxColour kForeground(255, 255, 255);
const wxColour kListBackground(54, 54, 54);
const wxColour kListText(248, 248, 248);
const wxColour kMissingFileText(128, 128, 128);
const wxColour kUpdatePanelBackground(255, 255, 225);
const wxColour kUpdatePanelText(0, 0, 0);

// The address as the link keeps it: parsed and built again.
wxString asUri(const std::string& address) { return wxURI(wxString::FromUTF8(address)).BuildURI(); }

// The error_code overload makes an unreachable or invalid location count as "not a file" instead
// of throwing.
bool isRegularFile(const wxString& path) {
  std::error_code error;
  return fs::is_regular_file(fs::path(path.utf8_string()), error);
}

// Runs the check's body on its own thread. It keeps a reference to the result, so the result must
// outlive this object.
class ThreadedUpdateCheck : public UpdateCheckRun {
 public:
  // The body is moved into the thread's lambda, so the thread doesn't depend on the caller's copy.
  // thread_ is the last member, so result_ is already bound when the thread starts.
  ThreadedUpdateCheck(UpdateCheckResult& result, std::function<void(UpdateCheckResult&)> body)
      : result_(result), thread_([&result, body = std::move(body)] { body(result); }) {}
  ~ThreadedUpdateCheck() override {
    // Destroying a std::thread that is still joinable ends the program, so the destructor joins it
    // unless join() already has. Cancelling first asks the body to stop early; otherwise the join
    // could last as long as the whole check.
    if (thread_.joinable()) {
      result_.cancel();
      thread_.join();
    }
  }
  void cancel() override { result_.cancel(); }
  void join() override {
    // Joining a finished std::thread a second time throws, so the test allows repeated calls and a
    // later destructor.
    if (thread_.joinable()) thread_.join();
  }

 private:
  UpdateCheckResult& result_;
  std::thread thread_;
};

}  // namespace

// The returned object owns the thread: dropping it cancels the check and waits for it to end.
std::unique_ptr<UpdateCheckRun> startUpdateCheckThread(UpdateCheckResult& result,
                                                       std::function<void(UpdateCheckResult&)> body) {
  return std::make_unique<ThreadedUpdateCheck>(result, std::move(body));
}

wxIMPLEMENT_DYNAMIC_CLASS(Dashboard, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(Dashboard, wxDialog)
  EVT_CLOSE(Dashboard::onClose)
  EVT_PAINT(Dashboard::onPaint)
  EVT_BUTTON(Dashboard::kNewProjectId, Dashboard::onNewProject)
  EVT_BUTTON(Dashboard::kOpenProjectId, Dashboard::onOpenProject)
  EVT_BUTTON(Dashboard::kShowInFolderId, Dashboard::onShowInFolder)
  EVT_BUTTON(Dashboard::kOpenRecentId, Dashboard::onOpenRecent)
  EVT_LIST_ITEM_SELECTED(Dashboard::kRecentListId, Dashboard::onSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(Dashboard::kRecentListId, Dashboard::onSelectionChanged)
  EVT_LIST_ITEM_ACTIVATED(Dashboard::kRecentListId, Dashboard::onListActivated)
  EVT_TIMER(Dashboard::kPollTimerId, Dashboard::onUpdatePoll)
wxEND_EVENT_TABLE()
    // clang-format on

    Dashboard::Dashboard(wxWindow* parent, DashboardServices services, wxWindowID, const wxString& title,
                         const wxPoint&, const wxSize& size, long)
    : services_(std::move(services)), pollTimer_(this, kPollTimerId) {
  // The check begins before the window exists, while the rest of start-up goes on.
  if (services_.startUpdateCheck) updateCheck_ = services_.startUpdateCheck(result_);

  // If creation fails there are no controls to fill, so the list and the timer are skipped; the
  // destructor still ends the check started above.
  if (!createDialog(
          *this, {parent, kDialogId, title, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dashboard"}, [this] {
            SetBackgroundColour(kBackground);
            SetForegroundColour(kForeground);
            // Loaded before createControls, which takes the picture's width and height for its
            // spacers.
            welcomePicture_ = BitmapManager::instance().getScaledBitmap("new-project-welcome-@x.png", *this, 1.0);
            createControls();
          })) {
    return;
  }
  // Filling the lists leaves the window's size as it is.
  refreshProjectLists();
  // Started last because onUpdatePoll changes the panel, the links and the sizer, which must exist
  // by then.
  pollTimer_.Start(kPollMilliseconds, wxTIMER_CONTINUOUS);
}

Dashboard::~Dashboard() {
  // The check writes into result_: it must have ended before result_ goes.
  if (updateCheck_) {
    updateCheck_->cancel();
    updateCheck_->join();
  }
  pollTimer_.Stop();
}

// Stacks the button row over the welcome picture, the grid with recent projects, and the hidden
// update panel. The picture is no control: onPaint draws it, and spacers reserve its room.
void Dashboard::createControls() {
  const int border = FromDIP(3);
  // Without a usable picture both sizes are 0 and its spacers take no room.
  const int pictureWidth = welcomePicture_.IsOk() ? welcomePicture_.GetWidth() : 0;
  const int pictureHeight = welcomePicture_.IsOk() ? welcomePicture_.GetHeight() : 0;

  outerSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(outerSizer);

  topRow = new wxBoxSizer(wxHORIZONTAL);
  outerSizer->Add(topRow, 1, wxEXPAND, 0);
  buttonColumn = new wxBoxSizer(wxVERTICAL);
  topRow->Add(buttonColumn, 1, wxEXPAND | wxLEFT, border);
  // A spacer without width keeps this row at least as tall as the picture, so the grid below
  // doesn't cover it.
  topRow->Add(0, pictureHeight, 0, 0, 0);

  // Pushes the buttons down by 40 percent of the picture: a height of 300 pixels gives 120.
  buttonColumn->Add(0, static_cast<int>(pictureHeight * 0.4), 0, 0, 0);
  auto* projectButtons = new wxBoxSizer(wxVERTICAL);
  buttonColumn->Add(projectButtons, 0, 0, 0);
  newProjectButton = new DashboardButton(this, kNewProjectId, "&New Project", wxDefaultPosition, wxDefaultSize, 0,
                                         wxDefaultValidator, "dbbutton");
  newProjectButton->setImage("document-@x.png");
  projectButtons->Add(newProjectButton, 0, wxEXPAND | wxALL, border);
  openProjectButton = new DashboardButton(this, kOpenProjectId, "&Open Project", wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, "dbbutton");
  openProjectButton->setImage("folder-horizontal-open-@x.png");
  projectButtons->Add(openProjectButton, 0, wxEXPAND | wxALL, border);

  auto* grid = new wxGridBagSizer(0, 0);
  // Rows 0 to 3 of the grid hold nothing; this keeps them from taking the sizer's larger default
  // size for empty cells.
  grid->SetEmptyCellSize(wxSize(1, 1));
  outerSizer->Add(grid, 0, wxEXPAND | wxALL, border);
  auto* recentLabel = new wxStaticText(this, wxID_STATIC, "Recent projects:");
  recentLabel->SetForegroundColour(kForeground);
  grid->Add(recentLabel, wxGBPosition(4, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, border);

  // Single selection matters, since selectedHistoryFile returns one path.
  recentList = new wxListCtrl(this, kRecentListId, wxDefaultPosition, wxSize(-1, FromDIP(111)),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER);
  recentList->AppendColumn("Filename");
  recentList->SetToolTip("Double-click to open");
  recentList->SetBackgroundColour(kListBackground);
  recentList->SetTextColour(kListText);
  // Icons are 16 pixels at scale 1, so a factor of 1.5 gives 24.
  const int side = static_cast<int>(16 * getScreenScaleFactor(*this));
  auto* images = new wxImageList(side, side, true, 1);
  wxBitmap document = BitmapManager::instance().getScaledBitmap("orvanto-document-@x.png", *this, 1.0);
  // An image list expects bitmaps of exactly its own size, so one that comes in another size is
  // rescaled before it is added.
  if (document.IsOk() && (document.GetWidth() != side || document.GetHeight() != side)) {
    document = wxBitmap(document.ConvertToImage().Scale(side, side, wxIMAGE_QUALITY_HIGH));
  }
  if (document.IsOk()) images->Add(document);
  // AssignImageList hands the images to the list control, which deletes them; SetImageList would
  // leave that to this class.
  recentList->AssignImageList(images, wxIMAGE_LIST_SMALL);
  grid->Add(recentList, wxGBPosition(5, 0), wxGBSpan(1, 3), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT,
            FromDIP(7));

  auto* showInFolderRow = new wxBoxSizer(wxHORIZONTAL);
  showInFolderButton = new DashboardButton(this, kShowInFolderId, "Show in folder", wxDefaultPosition, wxDefaultSize, 0,
                                           wxDefaultValidator, "dbbutton");
  showInFolderRow->Add(showInFolderButton, 0, 0, 0);
  grid->Add(showInFolderRow, wxGBPosition(6, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxLEFT, border);
  auto* openRecentRow = new wxBoxSizer(wxHORIZONTAL);
  openRecentButton = new DashboardButton(this, kOpenRecentId, "Open Recent", wxDefaultPosition, wxDefaultSize, 0,
                                         wxDefaultValidator, "dbbutton");
  openRecentRow->Add(openRecentButton, 0, 0, 0);
  grid->Add(openRecentRow, wxGBPosition(6, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxRIGHT,
            border);
  grid->AddGrowableRow(2);
  grid->AddGrowableRow(5);
  // The list spans all three columns; letting each grow keeps "Show in folder" at its left end and
  // "Open Recent" at its right.
  for (int column = 0; column < 3; ++column) grid->AddGrowableCol(column);

  updatePanel = new wxPanel(this, kUpdatePanelId);
  updatePanel->SetBackgroundColour(kUpdatePanelBackground);
  // The window's white text would vanish on the yellow.
  updatePanel->SetForegroundColour(kUpdatePanelText);
  auto* panelRow = new wxBoxSizer(wxHORIZONTAL);
  updatePanel->SetSizer(panelRow);
  panelRow->Add(new wxStaticText(updatePanel, wxID_STATIC, "Update available:"), 0,
                wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  // onUpdatePoll sets the real file name and address before it shows the panel.
  downloadLink = new wxHyperlinkCtrl(updatePanel, kDownloadLinkId, "[filename]", wxString());
  panelRow->Add(downloadLink, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  panelRow->Add(new wxStaticBitmap(updatePanel, wxID_STATIC,
                                   BitmapManager::instance().getScaledBitmap("drive-download-@x.png", *this, 1.0)),
                0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  // Takes up the spare width, which moves "What's New?" to the right edge.
  panelRow->AddStretchSpacer(1);
  whatsNewLink = new wxHyperlinkCtrl(updatePanel, kWhatsNewLinkId, "What's New?", wxString());
  panelRow->Add(whatsNewLink, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  outerSizer->Add(updatePanel, 0, wxEXPAND, 0);
  // A hidden window takes no room in its sizer, so the dialog is first sized without the panel.
  updatePanel->Hide();

  // A spacer without height keeps the window at least as wide as the picture.
  outerSizer->Add(pictureWidth, 0, 0, 0, 0);
}

// Rebuilds the list so that row i is history entry i. selectedHistoryFile depends on that match,
// so the rows must be rebuilt after the history changes.
void Dashboard::refreshProjectLists() {
  recentList->DeleteAllItems();
  wxFileHistory* history = services_.documents ? services_.documents->GetFileHistory() : nullptr;
  if (history != nullptr && history->GetCount() == 0) {
    // A fresh installation: the samples become the recent projects.
    std::error_code error;
    // If the folder can't be read, error is set and the loop doesn't run; a failed increment ends
    // it too. Each added file goes to the front of the history, so the last one found is listed
    // first.
    for (fs::directory_iterator entry(services_.installationPath / kSamplesFolderName, error), end;
         !error && entry != end; entry.increment(error)) {
      if (entry->path().extension() == ".ovx") history->AddFileToHistory(wxString::FromUTF8(entry->path().string()));
    }
  }
  const std::size_t count = history != nullptr ? history->GetCount() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const wxString path = history->GetHistoryFile(i);
    const long row = recentList->InsertItem(static_cast<long>(i),
                                            wxString::FromUTF8(fs::path(path.utf8_string()).filename().string()), 0);
    // A path that is no regular file stays in the list, greyed, so that rows and history entries
    // still line up.
    if (!isRegularFile(path)) recentList->SetItemTextColour(row, kMissingFileText);
  }
  recentList->SetColumnWidth(0, recentList->GetClientSize().GetWidth());
  // Deleting the rows dropped the selection, so the two row buttons are brought up to date here.
  enableRowButtons();
}

void Dashboard::enableRowButtons() {
  const bool selected = recentList->GetSelectedItemCount() > 0;
  openRecentButton->Enable(selected);
  showInFolderButton->Enable(selected);
}

// Returns the full path of the selected row, or an empty string when nothing is selected or there
// is no history. The bounds test covers a history that has become shorter since the rows were
// built.
wxString Dashboard::selectedHistoryFile() const {
  const long row = recentList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  wxFileHistory* history = services_.documents ? services_.documents->GetFileHistory() : nullptr;
  // GetNextItem returns -1 when no row is selected.
  if (row < 0 || history == nullptr || static_cast<std::size_t>(row) >= history->GetCount()) return {};
  return history->GetHistoryFile(static_cast<std::size_t>(row));
}

// Closing hides the window but keeps the object, so it can be shown again. A close that can't be
// vetoed is passed on to the default handling.
void Dashboard::onClose(wxCloseEvent& event) {
  Hide();
  if (event.CanVeto()) {
    event.Veto();
  } else {
    event.Skip();
  }
}

void Dashboard::onPaint(wxPaintEvent&) {
  // A paint handler must create its wxPaintDC even when nothing is drawn; on Windows the area
  // would otherwise stay invalid and be painted again and again.
  wxPaintDC dc(this);
  if (welcomePicture_.IsOk()) dc.DrawBitmap(welcomePicture_, 0, 0, false);
}

void Dashboard::onNewProject(wxCommandEvent&) {
  if (services_.documents) services_.documents->CreateDocument(wxString(), wxDOC_NEW);
}

void Dashboard::onOpenProject(wxCommandEvent&) {
  if (services_.documents == nullptr) return;
  // The manager's own File > Open: its file dialog, then its failure handling.
  wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
  services_.documents->ProcessEvent(open);
}

void Dashboard::onShowInFolder(wxCommandEvent&) {
  const wxString path = selectedHistoryFile();
  // A relative path is completed from the current working directory before it goes to the
  // launcher.
  if (!path.empty()) launcher().showInFolder(fs::absolute(fs::path(path.utf8_string())));
}

void Dashboard::onOpenRecent(wxCommandEvent&) {
  const wxString path = selectedHistoryFile();
  // A non-empty path can come only from the manager's history, so documents isn't null here.
  // wxDOC_SILENT opens that path without a file dialog.
  if (!path.empty()) services_.documents->CreateDocument(path, wxDOC_SILENT);
}

void Dashboard::onSelectionChanged(wxListEvent&) { enableRowButtons(); }

// onOpenRecent ignores its event and works from the selection, so an empty event is enough.
void Dashboard::onListActivated(wxListEvent&) {
  wxCommandEvent none;
  onOpenRecent(none);
}

// Runs on the GUI thread at each timer tick and fills the panel once an update is found. The
// strings in result_ are read only after the acquire loads succeed, so the check must write them
// before it sets the flags with release order.
void Dashboard::onUpdatePoll(wxTimerEvent&) {
  if (result_.failed.load(std::memory_order_acquire)) pollTimer_.Stop();
  if (!result_.finished.load(std::memory_order_acquire) || !result_.updateAvailable.load(std::memory_order_acquire)) {
    return;
  }
  downloadLink->SetLabel(wxString::FromUTF8(result_.fileName));
  downloadLink->SetURL(asUri(result_.downloadUrl));
  if (!result_.notesUrl.empty()) whatsNewLink->SetURL(asUri(result_.notesUrl));
  // Without release notes the link is hidden, since it would have no address to open.
  whatsNewLink->Show(!result_.notesUrl.empty());
  updatePanel->Show();
  updatePanel->Layout();
  // The panel now takes room, so the minimum size is worked out again and the window is fitted to
  // it.
  outerSizer->SetSizeHints(this);
  // Stopped before the notice below: if that call runs its own event loop, another tick would show
  // the notice a second time.
  pollTimer_.Stop();
  LOG(INFO) << "Showing update notice for " << result_.fileName;

  // An unset callback counts as "no". Otherwise the notice repeats the panel's facts in a dialog
  // over the parent window.
  if (services_.openedFromCommandLine && services_.openedFromCommandLine()) {
    UpdateNoticeAnswer notice;
    notice.downloadUrl = asUri(result_.downloadUrl);
    notice.downloadLabel = wxString::FromUTF8(result_.fileName);
    if (!result_.notesUrl.empty()) notice.notesUrl = asUri(result_.notesUrl);
    dialogSeam().showUpdateNotice({GetParent(), "Update Available", wxSize(267, 185)}, notice);
  }
}

}  // namespace orvanto
