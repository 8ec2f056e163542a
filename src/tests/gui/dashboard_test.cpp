#include "dialogs/dashboard.h"
#include "controls/dashboardbutton.h"
#include "dialogs/dialogseam.h"
#include "dialogs/updateavailabledialog.h"
#include "ground/launcher.h"
#include "ground/net/networkservice.h"
#include "loopbackserver.h"
#include "programpictures.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using orvanto::Dashboard;
using orvanto::DashboardServices;
using orvanto::UpdateAvailableDialog;
using orvanto::UpdateCheckResult;

namespace {

// Notes what the window asks of the document manager and opens nothing.
class DashboardTestDocuments : public wxDocManager {
 public:
  // The document manager's menu and history actions end in this call, so overriding it catches
  // them before a file is read or a file dialog opens. The null return means that no document was
  // made.
  wxDocument* CreateDocument(const wxString& path, long flags) override {
    asked.push_back({path.utf8_string(), flags});
    return nullptr;
  }
  std::vector<std::pair<std::string, long>> asked;
};

// Notes the files it is asked to show in their folder.
class DashboardTestLauncher : public orvanto::Launcher {
 public:
  // The list belongs to the test, because the launcher itself is handed over to ScopedLauncher. It
  // must outlive that scope.
  explicit DashboardTestLauncher(std::vector<fs::path>& shown) : shown_(shown) {}
  bool showInFolder(const fs::path& file) override {
    shown_.push_back(file);
    return true;
  }

 private:
  std::vector<fs::path>& shown_;
};

// An update check that the test plays itself: it writes the window's result
// as the check's thread would, and the window's cancel and join are noted.
struct DashboardTestCheck {
  // Null until a window has started its check, so findUpdate() may only be called after
  // makeDashboard(). Each new window replaces it, and it must not be used once that window is
  // gone.
  UpdateCheckResult* result = nullptr;
  // Kept here and not in the run, which goes away with the window: the calls made while the window
  // is being destroyed can still be read afterwards.
  std::vector<std::string> calls;

  // The returned function keeps a pointer to this object, which therefore must stay in place as
  // long as a window may start its check.
  orvanto::UpdateCheckStarter starter() {
    return [this](UpdateCheckResult& target) {
      result = &target;
      class Run : public orvanto::UpdateCheckRun {
       public:
        explicit Run(std::vector<std::string>& calls) : calls_(calls) {}
        void cancel() override { calls_.push_back("cancel"); }
        void join() override { calls_.push_back("join"); }

       private:
        std::vector<std::string>& calls_;
      };
      return std::make_unique<Run>(calls);
    };
  }

  void findUpdate(const std::string& notesUrl) {
    result->fileName = "orvanto-4.1.0.0.deb";
    result->downloadUrl = "https://downloads.example/orvanto-4.1.0.0.deb";
    result->notesUrl = notesUrl;
    // The strings are written before the flags, and the flags are stored with release order. A
    // reader that loads a flag with acquire order and finds it set also sees the finished strings.
    // Setting a flag first could show a half-filled notice.
    result->updateAvailable.store(true, std::memory_order_release);
    result->finished.store(true, std::memory_order_release);
  }
};

// Every update notice, through the seam, and every other modal dialog opened
// while it lives is noted and answered OK at once.
class DashboardTestModalNotes : public wxModalDialogHook {
 public:
  struct Notice {
    std::string title;
    std::string downloadLabel;
    std::string downloadUrl;
    bool notesShown = false;
    std::string notesUrl;
  };
  // A hook takes effect only while registered, so the object's lifetime is exactly the time in
  // which dialogs are caught.
  DashboardTestModalNotes() { Register(); }
  ~DashboardTestModalNotes() override { Unregister(); }
  std::vector<Notice> seen;

 protected:
  // Any return value but wxID_NONE keeps the dialog from opening and becomes the result of its
  // ShowModal(). Only the title is noted, but the entry still counts, so an unexpected dialog
  // makes a test's count of notices wrong instead of blocking the run.
  int Enter(wxDialog* dialog) override {
    Notice notice;
    notice.title = dialog->GetTitle().utf8_string();
    seen.push_back(notice);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  class NoticeSeam : public orvanto::DialogSeam {
   public:
    explicit NoticeSeam(std::vector<Notice>& seen) : seen_(seen) {}

    int showUpdateNotice(const orvanto::DialogPlacement& placement,
                         const orvanto::UpdateNoticeAnswer& answer) override {
      // The real dialog is built and filled, and the function given here stands in for the person:
      // it reads the links from the finished controls and answers OK.
      return orvanto::showUpdateNoticeDialog(placement, answer, [this](UpdateAvailableDialog& update) {
        Notice notice;
        notice.title = update.GetTitle().utf8_string();
        notice.downloadLabel = update.downloadLink->GetLabel().utf8_string();
        notice.downloadUrl = update.downloadLink->GetURL().utf8_string();
        notice.notesShown = update.whatsNewLink->IsShown();
        notice.notesUrl = update.whatsNewLink->GetURL().utf8_string();
        seen_.push_back(notice);
        return wxID_OK;
      });
    }

   private:
    std::vector<Notice>& seen_;
  };

  // Declared after the list it refers to, so it is built later and removed earlier than the list.
  orvanto::ScopedDialogSeam seam_{std::make_unique<NoticeSeam>(seen)};
};

class DashboardTest : public testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Dashboard test frame", wxDefaultPosition, wxSize(900, 700));
    frame_->Show();
  }
  void TearDown() override {
    // Some tests destroy the frame themselves; the weak reference is then null and there is
    // nothing left to do.
    if (frame_) frame_->Destroy();
    // Destroy() only schedules the deletion of a top-level window. Running the events here makes
    // it happen while the document manager, the check and the folders still exist, as the window
    // uses them until its end.
    wxtest::pumpPending();
  }

  // The window over the frame, as the program makes it.
  Dashboard* makeDashboard(bool openedFromCommandLine = false, orvanto::UpdateCheckStarter starter = {}) {
    // Without a starter of its own a test gets the played check. The window belongs to the frame,
    // so callers never delete it, and the services hold a plain pointer to the fixture's document
    // manager.
    DashboardServices services;
    services.documents = &documents_;
    services.installationPath = installation_.path();
    services.openedFromCommandLine = [openedFromCommandLine] { return openedFromCommandLine; };
    services.startUpdateCheck = starter ? std::move(starter) : check_.starter();
    return new Dashboard(frame_, std::move(services));
  }

  void putSamples(const std::vector<std::string>& names) {
    fs::create_directories(installation_ / "Samples");
    for (const std::string& name : names) filetest::putFile(installation_ / "Samples" / name, "<Project/>");
  }

  std::vector<std::string> rows(const Dashboard& dashboard) const {
    std::vector<std::string> texts;
    for (long row = 0; row < dashboard.recentList->GetItemCount(); ++row) {
      texts.push_back(dashboard.recentList->GetItemText(row).utf8_string());
    }
    return texts;
  }

  // wxFileHistory keeps the newest file at index 0, so the result runs from newest to oldest.
  std::vector<std::string> history() {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < documents_.GetFileHistory()->GetCount(); ++i) {
      files.push_back(documents_.GetFileHistory()->GetHistoryFile(i).utf8_string());
    }
    return files;
  }

  // The event goes straight to the button's handlers and so arrives even when the button is
  // disabled. That lets a test check that the handler itself copes with having no selected row.
  static void click(Dashboard& dashboard, wxWindowID id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dashboard.FindWindow(id));
    dashboard.FindWindow(id)->ProcessWindowEvent(event);
  }

  static void select(Dashboard& dashboard, long row, bool selected) {
    // The last argument is the mask: only the selected bit is changed. The events are then run so
    // that the window can enable or disable its row buttons.
    dashboard.recentList->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    wxtest::pumpPending();
  }

  static bool rowButtonsEnabled(const Dashboard& dashboard) {
    // Both row buttons depend on the selection alone and must agree, so one of them can answer for
    // the two.
    EXPECT_EQ(dashboard.openRecentButton->IsEnabled(), dashboard.showInFolderButton->IsEnabled());
    return dashboard.openRecentButton->IsEnabled();
  }

  filetest::ScratchFolder installation_;
  filetest::ScratchFolder plans_;
  DashboardTestDocuments documents_;
  DashboardTestCheck check_;
  // Becomes null by itself when the frame is deleted, which TearDown relies on.
  wxWeakRef<wxFrame> frame_;
};

TEST_F(DashboardTest, IsBuiltWithItsIdsColoursAndHiddenNotice) {
  Dashboard* dashboard = makeDashboard();
  EXPECT_EQ(dashboard->GetId(), 10000);
  EXPECT_EQ(dashboard->GetTitle(), "Dashboard");
  EXPECT_EQ(dashboard->GetParent(), frame_.get());
  EXPECT_FALSE(dashboard->HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(dashboard->HasFlag(wxCLOSE_BOX));
  EXPECT_EQ(dashboard->GetBackgroundColour(), wxColour(35, 31, 32));
  EXPECT_EQ(dashboard->GetForegroundColour(), wxColour(255, 255, 255));

  const struct {
    wxWindowID id;
    std::string label;
  } buttons[] = {{10002, "&New Project"}, {10005, "&Open Project"}, {10004, "Show in folder"}, {10003, "Open Recent"}};
  for (const auto& button : buttons) {
    auto* control = dynamic_cast<orvanto::DashboardButton*>(dashboard->FindWindow(button.id));
    ASSERT_NE(control, nullptr) << button.label;
    EXPECT_EQ(control->GetLabel(), button.label);
    EXPECT_EQ(control->GetName(), "dbbutton");
  }
  EXPECT_TRUE(dashboard->newProjectButton->getImage().IsOk());
  EXPECT_TRUE(dashboard->openProjectButton->getImage().IsOk());
  {
    // The mnemonic marker takes no room: it is not drawn.
    orvanto::DashboardButton plain(dashboard, wxID_ANY, "New Project");
    // Given the same picture as the real button, so the label with its & is the only difference
    // left between the two sizes.
    plain.setImage("document-@x.png");
    EXPECT_EQ(dashboard->newProjectButton->GetBestSize(), plain.GetBestSize());
  }

  wxListCtrl* list = dashboard->recentList;
  EXPECT_EQ(list->GetId(), 10001);
  EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
  EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
  EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
  EXPECT_EQ(list->GetColumnCount(), 1);
  EXPECT_EQ(list->GetToolTipText(), "Double-click to open");
  EXPECT_EQ(list->GetBackgroundColour(), wxColour(54, 54, 54));
  EXPECT_EQ(list->GetTextColour(), wxColour(248, 248, 248));
  wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL);
  // The size query below needs the list, so a missing one has to end the test here.
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetImageCount(), 1);
  int width = 0;
  int height = 0;
  images->GetSize(0, width, height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);

  EXPECT_EQ(dashboard->updatePanel->GetId(), 10006);
  EXPECT_EQ(dashboard->updatePanel->GetBackgroundColour(), wxColour(255, 255, 225));
  EXPECT_FALSE(dashboard->updatePanel->IsShown());
  // The label has no member of its own and is found as the panel's first child, so a control added
  // to the panel before it would break this.
  const wxWindow* panelLabel = dashboard->updatePanel->GetChildren().GetFirst()->GetData();
  EXPECT_EQ(panelLabel->GetLabel(), "Update available:");
  // The window's own text colour is white, which the label must not take over.
  EXPECT_EQ(panelLabel->GetForegroundColour(), wxColour(0, 0, 0)) << "readable on the yellow";
  EXPECT_EQ(dashboard->downloadLink->GetId(), 10007);
  EXPECT_EQ(dashboard->downloadLink->GetLabel(), "[filename]");
  EXPECT_EQ(dashboard->whatsNewLink->GetId(), 10008);
  EXPECT_EQ(dashboard->whatsNewLink->GetLabel(), "What's New?");
  // The poll runs from construction on, before the window is ever shown.
  EXPECT_TRUE(dashboard->isPolling());
  EXPECT_FALSE(rowButtonsEnabled(*dashboard));
}

TEST_F(DashboardTest, TheRecentListMirrorsTheHistoryAndOnlyAnEmptyHistoryTakesTheSamples) {
  const struct {
    const char* name;
    std::vector<std::string> samples;  // none: no "Samples" folder
    bool samplesFolder;
    std::vector<std::string> history;  // in the plans folder, oldest first
    // A set, because the order in which a folder lists its files is not specified. The fresh
    // installation also shows the filter: notes.txt is left out, and so is d.OVX, as the extension
    // is compared with its case.
    std::set<std::string> rows;
  } cases[] = {
      {"fresh installation", {"a.ovx", "b.ovx", "c.ovx", "notes.txt", "d.OVX"}, true, {}, {"a.ovx", "b.ovx", "c.ovx"}},
      {"no samples folder", {}, false, {}, {}},
      {"history kept", {"a.ovx"}, true, {"mine.ovx", "Tower 2.ovx"}, {"mine.ovx", "Tower 2.ovx"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so samples and history left by the previous case have to go
    // first; otherwise the history would not be empty and samples would not be taken.
    fs::remove_all(installation_ / "Samples");
    if (c.samplesFolder) putSamples(c.samples);
    while (documents_.GetFileHistory()->GetCount() > 0) documents_.GetFileHistory()->RemoveFileFromHistory(0);
    for (const std::string& name : c.history) {
      filetest::putFile(plans_ / name, "<Project/>");
      // Each added file goes to the front, so the list reads in the reverse order of the table.
      documents_.AddFileToHistory(wxString::FromUTF8((plans_ / name).string()));
    }

    Dashboard* dashboard = makeDashboard();
    const std::vector<std::string> shown = rows(*dashboard);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), c.rows);
    const std::vector<std::string> files = history();
    ASSERT_EQ(files.size(), shown.size());
    // The set above ignores the order, so this compares row by row: row i must be history entry i,
    // or a click would open another project than the one shown.
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(fs::path(files[i]).filename(), shown[i]) << i;
    EXPECT_FALSE(rowButtonsEnabled(*dashboard));

    // The samples are in the history by now, so a refresh must find it filled and not take them
    // again.
    dashboard->refreshProjectLists();
    EXPECT_EQ(rows(*dashboard), shown) << "a second refresh adds nothing";
    EXPECT_EQ(history(), files);
    // Deleted before the next case, which changes the history and folder this window was built
    // from.
    dashboard->Destroy();
    wxtest::pumpPending();
  }
}

TEST_F(DashboardTest, TheSelectedRowIsOpenedOrShownAndAMissingFileIsGrey) {
  filetest::putFile(plans_ / "kept.ovx", "<Project/>");
  // This file is never created. It is added first and so ends up in row 1, below the existing one
  // in row 0.
  documents_.AddFileToHistory(wxString::FromUTF8((plans_ / "gone.ovx").string()));
  documents_.AddFileToHistory(wxString::FromUTF8((plans_ / "kept.ovx").string()));
  std::vector<fs::path> shownInFolder;
  const orvanto::ScopedLauncher launcher(std::make_unique<DashboardTestLauncher>(shownInFolder));
  Dashboard* dashboard = makeDashboard();
  dashboard->Show();
  ASSERT_EQ(rows(*dashboard), (std::vector<std::string>{"kept.ovx", "gone.ovx"}));
  EXPECT_NE(dashboard->recentList->GetItemTextColour(0), wxColour(128, 128, 128));
  EXPECT_EQ(dashboard->recentList->GetItemTextColour(1), wxColour(128, 128, 128));

  // Nothing selected: the row buttons do nothing.
  click(*dashboard, Dashboard::kOpenRecentId);
  click(*dashboard, Dashboard::kShowInFolderId);
  EXPECT_TRUE(documents_.asked.empty());
  EXPECT_TRUE(shownInFolder.empty());

  // The missing project is selected on purpose: being grey does not stop it from being opened or
  // shown, and what to do about the file is left to the receiver.
  select(*dashboard, 1, true);
  EXPECT_TRUE(rowButtonsEnabled(*dashboard));
  click(*dashboard, Dashboard::kOpenRecentId);
  click(*dashboard, Dashboard::kShowInFolderId);
  select(*dashboard, 1, false);
  EXPECT_FALSE(rowButtonsEnabled(*dashboard));
  click(*dashboard, Dashboard::kNewProjectId);
  click(*dashboard, Dashboard::kOpenProjectId);
  EXPECT_EQ(shownInFolder, std::vector<fs::path>{plans_ / "gone.ovx"});
  // A listed project is opened by its path with wxDOC_SILENT, a new one has no path and wxDOC_NEW,
  // and Open Project has no path and no flags, for which wxDocManager normally asks the user for a
  // file.
  const std::vector<std::pair<std::string, long>> asked = {
      {(plans_ / "gone.ovx").string(), wxDOC_SILENT}, {"", wxDOC_NEW}, {"", 0}};
  EXPECT_EQ(documents_.asked, asked);

  // A double-click on a row opens that row's project.
  documents_.asked.clear();
  // Unlike click(), the simulator moves the real pointer, so the window must be on the screen
  // before positions are worked out.
  wxtest::pumpUntil([&] { return dashboard->IsShownOnScreen(); });
  wxRect rect;
  ASSERT_TRUE(dashboard->recentList->GetItemRect(0, rect));
  // Twenty pixels in and half a row down lands inside row 0 whatever height the font gives it.
  const wxPoint target = dashboard->recentList->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.height / 2));
  wxUIActionSimulator mouse;
  mouse.MouseMove(target);
  // The move has to arrive before the clicks, or they could count for the old position.
  wxtest::pumpPending();
  mouse.MouseDblClick();
  const std::vector<std::pair<std::string, long>> opened = {{(plans_ / "kept.ovx").string(), wxDOC_SILENT}};
  // Simulated input comes back through the display at some later moment, so the test waits for the
  // request instead of expecting it at once.
  EXPECT_TRUE(wxtest::pumpUntil([&] { return !documents_.asked.empty(); }));
  EXPECT_EQ(documents_.asked, opened);
}

TEST_F(DashboardTest, AFoundUpdateShowsThePanelAndOnlyACommandLineStartAlsoTheNotice) {
  const struct {
    const char* name;
    bool commandLine;
    bool shown;  // a normal start whose window a project has hidden: false
    bool fails;
    std::string notesUrl;
    bool panel;
    // How many modal notices the case opens, besides the panel. Only a command-line start has one.
    std::size_t notices;
  } cases[] = {
      {"normal start", false, true, false, "https://blog.example/4.1", true, 0},
      {"normal start without notes", false, true, false, "", true, 0},
      {"normal start, hidden by a project", false, false, false, "", true, 0},
      {"command-line start", true, false, false, "https://blog.example/4.1", true, 1},
      {"command-line start without notes", true, false, false, "", true, 1},
      {"failed check", true, false, true, "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, before the window, so its count starts at 0 and no notice can open
    // unseen.
    DashboardTestModalNotes modal;
    Dashboard* dashboard = makeDashboard(c.commandLine);
    dashboard->Show(c.shown);
    const int heightBefore = dashboard->GetSize().GetHeight();
    if (c.fails) {
      // A failed check sets only this flag: polling must end, with neither panel nor notice.
      check_.result->failed.store(true, std::memory_order_release);
    } else {
      check_.findUpdate(c.notesUrl);
    }
    // The window leaves the polling state when its timer finds the result, so up to three seconds
    // of events are run for that.
    ASSERT_TRUE(wxtest::pumpUntil([&] { return !dashboard->isPolling(); }, std::chrono::seconds(3)));
    wxtest::pumpPending();

    EXPECT_EQ(dashboard->updatePanel->IsShown(), c.panel);
    // Must hold before the first notice is read below.
    ASSERT_EQ(modal.seen.size(), c.notices);
    if (c.panel) {
      EXPECT_EQ(dashboard->downloadLink->GetLabel(), "orvanto-4.1.0.0.deb");
      EXPECT_EQ(dashboard->downloadLink->GetURL(), "https://downloads.example/orvanto-4.1.0.0.deb");
      // Without an address for the notes the link is hidden, not shown with nothing behind it.
      EXPECT_EQ(dashboard->whatsNewLink->IsShown(), !c.notesUrl.empty());
      if (!c.notesUrl.empty()) {
        EXPECT_EQ(dashboard->whatsNewLink->GetURL(), c.notesUrl);
      }
      EXPECT_GT(dashboard->GetSize().GetHeight(), heightBefore) << "the window grows to show the panel";
    } else {
      EXPECT_EQ(dashboard->GetSize().GetHeight(), heightBefore);
    }
    if (c.notices == 1) {
      const DashboardTestModalNotes::Notice& notice = modal.seen.front();
      EXPECT_EQ(notice.title, "Update Available");
      EXPECT_EQ(notice.downloadLabel, "orvanto-4.1.0.0.deb");
      EXPECT_EQ(notice.downloadUrl, "https://downloads.example/orvanto-4.1.0.0.deb");
      EXPECT_EQ(notice.notesShown, !c.notesUrl.empty());
      if (!c.notesUrl.empty()) {
        EXPECT_EQ(notice.notesUrl, c.notesUrl);
      }
    }
    // A later tick shows nothing more.
    wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(600));
    // A result that is handled twice would open a second notice, which this count would show.
    EXPECT_EQ(modal.seen.size(), c.notices);
    dashboard->Destroy();
    wxtest::pumpPending();
  }
}

TEST_F(DashboardTest, TheNewestVersionLeavesThePollTickingWithoutEffect) {
  Dashboard* dashboard = makeDashboard();
  dashboard->Show();
  // The condition is never true, so this simply runs the event loop for 1.1 seconds. The check's
  // result stays untouched in that time, and the poll must go on without showing anything.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(1100));
  EXPECT_TRUE(dashboard->isPolling());
  EXPECT_FALSE(dashboard->updatePanel->IsShown());
}

TEST_F(DashboardTest, TheCloseBoxHidesItAndItDiesWithTheFrameAfterTheCheckIsCancelledAndJoined) {
  wxWeakRef<Dashboard> dashboard = makeDashboard();
  dashboard->Show();
  check_.findUpdate("");
  ASSERT_TRUE(wxtest::pumpUntil([&] { return !dashboard->isPolling(); }));

  // Close() returns false when the close was refused, which here means that the window hid itself
  // instead of going away.
  EXPECT_FALSE(dashboard->Close());
  wxtest::pumpPending();
  ASSERT_TRUE(dashboard) << "the close box only hides it";
  EXPECT_FALSE(dashboard->IsShown());
  dashboard->Show();
  EXPECT_TRUE(dashboard->updatePanel->IsShown()) << "shown again, it keeps its notice";
  // Hiding must not end the check, since the window may be shown again.
  EXPECT_TRUE(check_.calls.empty());

  frame_->Destroy();
  wxtest::pumpPending();
  EXPECT_FALSE(dashboard);
  // The order counts: joining first would wait for as long as the check takes by itself.
  EXPECT_EQ(check_.calls, (std::vector<std::string>{"cancel", "join"}));
}

TEST_F(DashboardTest, ItsFrameGoingCancelsTheRunningCheckAndWaitsForItsThread) {
  // Written by the check's thread and read by the test's, hence atomic. It is a local, so the
  // thread must have ended before the test returns, and that is the very thing tested.
  std::atomic<bool> ended{false};
  wxWeakRef<Dashboard> dashboard = makeDashboard(false, [&](UpdateCheckResult& result) {
    return orvanto::startUpdateCheckThread(result, [&](UpdateCheckResult& target) {
      // A server that never answers: only the cancel ends the wait.
      while (!target.cancelToken->cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      target.failed = true;
      ended = true;
    });
  });
  // Long enough to see that the check really runs on until it is cancelled.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(600));
  EXPECT_FALSE(ended);
  EXPECT_TRUE(dashboard->isPolling());

  frame_->Destroy();
  wxtest::pumpPending();
  EXPECT_FALSE(dashboard);
  EXPECT_TRUE(ended) << "the window waited for the check's thread";
}

// The window with the program's update check, against a loopback server that
// answers or stays silent.
class DashboardNetworkTest : public DashboardTest {
 protected:
  // The setup is captured by value in both functions, because the check runs on its own thread
  // after this one has returned.
  orvanto::UpdateCheckStarter checkAgainst(const nettest::LoopbackServer& server) {
    orvanto::UpdateCheckSetup setup;
    setup.address = server.url("");
    setup.running = orvanto::ProductVersion{4, 0, 5, 120};
    setup.platform = "Linux 6.1";
    // Lets the check accept the certificate that the loopback server shows.
    setup.caFile = nettest::TestCertificates::get().authorityFile();
    setup.network = network_;
    return [setup](UpdateCheckResult& result) {
      return orvanto::startUpdateCheckThread(result,
                                             [setup](UpdateCheckResult& target) { checkForUpdates(target, setup); });
    };
  }
  std::shared_ptr<orvanto::net::NetworkService> network_ = std::make_shared<orvanto::net::NetworkService>();
};

TEST_F(DashboardNetworkTest, ANewerVersionFromTheServiceShowsItsNotice) {
  // The entry is found by platform, here Linux, and then by stable. It names no release notes, so
  // the What's New link must stay hidden.
  nettest::LoopbackServer server({.reply = nettest::httpReply(200,
                                                              "Linux:\n  stable:\n    version: 4.0.6.0\n"
                                                              "    filename: orvanto-4.0.6.0.deb\n"
                                                              "    url: https://downloads.example/orvanto.deb\n")});
  Dashboard* dashboard = makeDashboard(false, checkAgainst(server));
  dashboard->Show();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return dashboard->updatePanel->IsShown(); }));
  EXPECT_EQ(dashboard->downloadLink->GetLabel(), "orvanto-4.0.6.0.deb");
  EXPECT_EQ(dashboard->downloadLink->GetURL(), "https://downloads.example/orvanto.deb");
  EXPECT_FALSE(dashboard->whatsNewLink->IsShown());
  EXPECT_FALSE(dashboard->isPolling());
}

TEST_F(DashboardNetworkTest, ItsFrameGoingWhileTheServiceIsSilentReturnsAtOnce) {
  nettest::LoopbackServer server({.behaviour = nettest::LoopbackServer::Behaviour::NeverAnswer});
  wxWeakRef<Dashboard> dashboard = makeDashboard(false, checkAgainst(server));
  // Waits until the request has reached the server. Otherwise the window could be destroyed before
  // the check had begun its exchange, and a quick end would prove nothing.
  ASSERT_EQ(server.waitForRequests(1).size(), 1u);
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(600));
  EXPECT_TRUE(dashboard->isPolling()) << "still waiting for the reply";

  // A steady clock, as a change of the system time must not alter the measured span.
  const auto start = std::chrono::steady_clock::now();
  frame_->Destroy();
  wxtest::pumpPending();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(dashboard);
  // The exchange's own limit is 30 s: only the cancel ends it this soon.
  EXPECT_LT(took, std::chrono::seconds(5));
  std::cerr << "Destroying the window with a silent check pending took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
}

TEST(UpdateAvailableDialog, ShowsTheDownloadLinkAndWhatsNewOnlyWithNotes) {
  guitest::registerProgramPicturesOnce();
  for (const bool notes : {false, true}) {
    SCOPED_TRACE(notes ? "with notes" : "without notes");
    // Never shown, so no event loop is needed. IsShown() of a link tells its own state, even
    // inside a hidden dialog.
    UpdateAvailableDialog dialog(nullptr, wxID_ANY, "Update Available");
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_EQ(dialog.GetTitle(), "Update Available");
    EXPECT_EQ(dialog.downloadLink->GetId(), 10001);
    EXPECT_EQ(dialog.whatsNewLink->GetId(), 10002);
    EXPECT_EQ(dialog.whatsNewLink->GetLabel(), "What's New");
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    dialog.setDownloadLink("https://downloads.example/orvanto.deb", "orvanto.deb");
    // Taken after the download link is set, so any growth from here on comes from the notes link.
    const int widthBefore = dialog.GetSize().GetWidth();
    if (notes) dialog.setNotesLink("https://blog.example/4.1");
    EXPECT_EQ(dialog.downloadLink->GetLabel(), "orvanto.deb");
    EXPECT_EQ(dialog.downloadLink->GetURL(), "https://downloads.example/orvanto.deb");
    EXPECT_EQ(dialog.whatsNewLink->IsShown(), notes);
    if (notes) {
      EXPECT_EQ(dialog.whatsNewLink->GetURL(), "https://blog.example/4.1");
      EXPECT_GE(dialog.GetSize().GetWidth(), widthBefore);
      const wxRect link = dialog.whatsNewLink->GetRect();
      // The link appears late, so the dialog has to lay itself out again. It must end inside the
      // client area and to the right of the download link.
      EXPECT_LE(link.GetRight(), dialog.GetClientSize().GetWidth()) << "laid out to fit";
      EXPECT_GT(link.GetLeft(), dialog.downloadLink->GetRect().GetRight());
    }
  }
}

}  // namespace
