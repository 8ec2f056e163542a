/*
 * Tests the P3 and SureTrak import dialog on real scratch folders, first by itself and then behind
 * the main frame's command. The dialog tests build it as a local object, act on its controls
 * through events, and read back its rows, its settings and the log. The last test lets the
 * program's own dialog, converter and record manager choice work together on project files written
 * for it, and answers only the modal dialogs. Settings stores live in scratch folders, and a store
 * has to be loaded before a dialog is built on it, since the dialog lists its remembered folder as
 * it opens.
 */
#include "dialogs/p3importdlg.h"

#include "app/mainorvantoframe.h"
#include "btrieve/libraryrecordmanager.h"
#include "dialogs/dialogseam.h"
#include "dialogs/p3importprogressdialog.h"
#include "dialogs/p3importprogressrun.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/launcher.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"
#include "helptesting.h"
#include "logcapture.h"
#include "mainframetesting.h"
#include "messageanswer.h"
#include "p3recordencoders.h"
#include "programpictures.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scopedrecordmanager.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filetest::putFile;
using filetest::ScratchFolder;
using orvanto::p3ImportDialog;
using orvanto::P3ImportKind;
using orvanto::P3ProjectRow;

// A DIR.P3 with the project's title (windows-1252) where the P3 programs
// keep it.
std::string p3DlgDirFile(const std::string& title) {
  // Zero bytes, 3188 + 24 + 64 = 3276 in all. The title overwrites as many bytes as it has, so the
  // length stays the same and zeros follow the text: "Plant Shutdown" fills 3188 to 3201. That
  // holds for titles up to 88 bytes; a longer one would make the file grow.
  std::string bytes(3188 + 24 + 64, '\0');
  bytes.replace(3188, title.size(), title);
  return bytes;
}

// Reads name and title from the control itself, as UTF-8 and in the order shown, so the tests
// compare what the planner sees.
std::vector<P3ProjectRow> p3DlgRows(const p3ImportDialog& dialog) {
  std::vector<P3ProjectRow> rows;
  const wxListCtrl& list = *dialog.getProjectList();
  for (long row = 0; row < list.GetItemCount(); ++row)
    rows.push_back({list.GetItemText(row, 0).utf8_string(), list.GetItemText(row, 1).utf8_string()});
  return rows;
}

// "&Import" as the planner clicks it.
void p3DlgClickImport(p3ImportDialog& dialog) {
  // The event is handled before ProcessEvent returns, so a question the dialog asks appears, and
  // is answered, inside this call.
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(dialog.getImportButton());
  dialog.getImportButton()->GetEventHandler()->ProcessEvent(click);
}

// Adds the first `count` rows to the selection and leaves the others as they are. The caller keeps
// `count` within the list.
void p3DlgSelect(p3ImportDialog& dialog, long count) {
  for (long row = 0; row < count; ++row)
    dialog.getProjectList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The names the folder lists those files under, in its own order.
std::vector<std::string> p3DlgListingOrder(const fs::path& folder, const std::vector<std::string>& names) {
  // The standard leaves the order of a directory listing open, so the expected order is taken from
  // the same folder and not written down. Names are compared with their case.
  std::vector<std::string> order;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) != names.end()) order.push_back(name);
  }
  return order;
}

class P3ImportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::registerProgramPicturesOnce();
    // The store writes its settings.dat below "user", so the folder is made before anything is
    // remembered there.
    fs::create_directories(settingsFolder_ / "user");
    settings_.loadSettings();
    parent_ = new wxFrame(nullptr, wxID_ANY, "P3 import dialog parent");
  }
  // The tests' dialogs are local objects with this frame as parent. They are gone before TearDown
  // runs, which matters because a window deletes the children it still has.
  void TearDown() override { parent_->Destroy(); }

  // Without a help function or a server starter; the test that uses those two buttons passes its
  // own.
  orvanto::P3ImportDialogServices services() { return {&settings_, nullptr, nullptr}; }

  ScratchFolder settingsFolder_;
  // Initialised from settingsFolder_, which therefore has to be declared before it.
  orvanto::SettingsStore settings_{settingsFolder_ / "user", settingsFolder_ / "program", [] { return false; }};
  wxFrame* parent_ = nullptr;
};

TEST_F(P3ImportDialogTest, ListsTheProjectsOfTheRememberedFolderOnceWithTheirTitlesInTheFoldersOrder) {
  ScratchFolder folder;
  ScratchFolder outside;
  // Two projects should be found, one in upper and one in lower case. The rest are near misses: a
  // name one character too long, a folder, a DIR file without its ACC file, and a link to a file
  // elsewhere.
  putFile(folder / "ABCDACC.P3", "");
  putFile(folder / "ABCDDIR.P3", p3DlgDirFile("Plant Shutdown"));
  putFile(folder / "efghacc.p3", "");
  // 0xE9 is the windows-1252 byte for the accented e; the row must show it as the UTF-8 pair C3
  // A9.
  putFile(folder / "efghdir.p3", p3DlgDirFile("Caf\xE9 Noir"));
  putFile(folder / "ABCDEACC.P3", "");  // eleven characters
  fs::create_directory(folder / "WXYZACC.P3");
  putFile(folder / "QRSTDIR.P3", p3DlgDirFile("No companion"));
  putFile(outside / "LINKACC.P3", "");
  fs::create_symlink(outside / "LINKACC.P3", folder / "LINKACC.P3");
  settings_.setStringSetting("importer.p3.projects_path", folder.path().string());

  // Set up before the dialog, because the scan it counts happens in the constructor.
  LogCapture log;
  p3ImportDialog dialog(parent_, P3ImportKind::P3, true, "Primavera 3 Import", wxSize(267, 185), services());

  std::vector<P3ProjectRow> expected;
  for (const std::string& file : p3DlgListingOrder(folder.path(), {"ABCDACC.P3", "efghacc.p3"})) {
    expected.push_back(file == "ABCDACC.P3" ? P3ProjectRow{"ABCD", "Plant Shutdown"}
                                            : P3ProjectRow{"efgh", "Caf\xC3\xA9 Noir"});
  }
  // Makes sure the listing gave both files, so that the comparison below is not made against a
  // shortened list.
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(p3DlgRows(dialog), expected);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Found 2 P3/SureTrak projects"), 1) << "the folder is scanned once";
  EXPECT_EQ(dialog.getProjectsFolder(), folder.path());
  // Until the planner picks another, the folder for bulk saves is the projects folder itself.
  EXPECT_EQ(dialog.getSaveFolder(), folder.path());

  // As it opens: nothing selected, Import off, bulk off with its folder off,
  // organised by activity codes, the code naming hidden and on descriptions.
  EXPECT_EQ(dialog.GetTitle(), "Primavera 3 Import");
  EXPECT_EQ(dialog.getProjectFolderBox()->GetLabel(), "Primavera 3 Project Folder");
  EXPECT_TRUE(dialog.getSelectedProjects().empty());
  EXPECT_FALSE(dialog.getImportButton()->IsEnabled());
  EXPECT_FALSE(dialog.isBulkImport());
  EXPECT_FALSE(dialog.getSaveFolderPicker()->IsEnabled());
  EXPECT_TRUE(dialog.isOrganizedByActivityCodes());
  EXPECT_TRUE(dialog.usesDescriptions());
  // The explicit size_t selects the overload by index; a bare 0 could also be read as a null
  // window or sizer pointer.
  EXPECT_FALSE(dialog.getCodeNamingSizer()->IsShown(std::size_t{0}));

  p3DlgSelect(dialog, 2);
  EXPECT_TRUE(dialog.getImportButton()->IsEnabled());
  EXPECT_EQ(dialog.getSelectedProjects().size(), 2u);

  // Another folder, as the picker reports it: the list is that folder's.
  ScratchFolder other;
  putFile(other / "MNOPACC.P3", "");
  // The path is set first and the picker's event sent after it, so control and event name the same
  // folder, as they do after a real choice.
  dialog.getProjectFolderPicker()->SetPath(wxString::FromUTF8(other.path().string()));
  wxFileDirPickerEvent changed(wxEVT_DIRPICKER_CHANGED, dialog.getProjectFolderPicker(),
                               dialog.getProjectFolderPicker()->GetId(), wxString::FromUTF8(other.path().string()));
  dialog.getProjectFolderPicker()->GetEventHandler()->ProcessEvent(changed);
  // MNOP has no DIR file and is listed with an empty title. The new list has no selection, so
  // Import is off again.
  EXPECT_EQ(p3DlgRows(dialog), (std::vector<P3ProjectRow>{{"MNOP", ""}}));
  EXPECT_FALSE(dialog.getImportButton()->IsEnabled());
}

// "&Import" with bulk import off asks first from six projects on; what the
// answer does, and where the folder is remembered.
TEST_F(P3ImportDialogTest, ImportAsksBeforeOpeningSixOrMoreProjectsAndRemembersTheFolder) {
  ScratchFolder folder;
  for (const char* name : {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE", "FFFF"})
    putFile(folder / (std::string(name) + "ACC.P3"), "");
  // Read before any import, this is the folder a cancelled import must leave in the settings.
  const std::string defaultFolder = *settings_.getStringSetting("importer.p3.projects_path");
  struct Case {
    const char* what;
    long selected;
    bool bulk;
    std::optional<int> answer;  // the question's answer; none: no question
    bool ends;
    bool unwritableSettings;
  };
  // Five and six lie on the two sides of the limit. Six selected rows are run three times, so that
  // Cancel, OK and bulk mode are compared on the same selection.
  const Case cases[] = {
      {"five pass silently", 5, false, std::nullopt, true, false},
      {"six ask, Cancel stays", 6, false, wxID_CANCEL, false, false},
      {"six ask, OK imports", 6, false, wxID_OK, true, false},
      {"bulk import never asks", 6, true, std::nullopt, true, false},
      {"settings that cannot be written", 1, false, std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new settings folder per case, so neither a remembered path nor a settings.dat from one
    // case can reach the next.
    ScratchFolder own;
    const fs::path userFolder = own / "user";
    if (c.unwritableSettings) {
      // With a plain file in the folder's place, no settings.dat can be made below it. The import
      // must still end, with the error only logged.
      putFile(userFolder, "a file where the folder should be");
    } else {
      fs::create_directories(userFolder);
    }
    orvanto::SettingsStore settings(userFolder, own / "program", [] { return false; });
    settings.loadSettings();
    p3ImportDialog dialog(parent_, P3ImportKind::P3, true, "Primavera 3 Import", wxSize(267, 185),
                          {&settings, nullptr, nullptr});
    // The dialog opened on the default folder; the path alone is changed here, and findProjects()
    // fills the list from it before rows are selected.
    dialog.getProjectFolderPicker()->SetPath(wxString::FromUTF8(folder.path().string()));
    dialog.findProjects();
    dialog.getBulkImport()->SetValue(c.bulk);
    p3DlgSelect(dialog, c.selected);
    // Shown as a plain window: the toolkit's default handling of "&Import"
    // hides it where it would end a modal run.
    dialog.Show();

    wxString told;
    wxString title;
    LogCapture log;
    try {
      if (c.answer) {
        // The expected message box is answered with the case's button, and its text and title are
        // kept for the checks below.
        wxTEST_DIALOG(p3DlgClickImport(dialog), MessageAnswer(told, *c.answer, &title));
      } else {
        // No expectations are given, so a question in a case that should pass silently turns into
        // a failure.
        wxTestingModalHook noQuestion(__FILE__, __LINE__, c.what);
        p3DlgClickImport(dialog);
        noQuestion.CheckUnmetExpectations();
      }
    } catch (const std::logic_error& unexpected) {
      ADD_FAILURE() << unexpected.what();
    }
    if (c.answer) {
      EXPECT_EQ(title, "Opening Many Projects");
      EXPECT_TRUE(told.StartsWith("Opening many projects at the same time\n\nA large number of projects"));
      EXPECT_TRUE(told.EndsWith("\n\nHit Cancel to if you would like to switch to a Bulk Import."));
    }
    EXPECT_EQ(dialog.IsShown(), !c.ends);
    // After Cancel the planner can turn on bulk import and go on with the same projects, so the
    // selection must not be lost.
    EXPECT_EQ(dialog.getSelectedProjects().size(), static_cast<std::size_t>(c.selected)) << "the selection stays";
    // The folder is remembered only when the import goes ahead. In the unwritable case the store
    // in memory still has the new path, although the file could not be written.
    EXPECT_EQ(*settings.getStringSetting("importer.p3.projects_path"), c.ends ? folder.path().string() : defaultFolder);
    EXPECT_EQ(settings.getStringSetting("importer.suretrak.projects_path"), "C:\\My Documents\\SureTrak\\Projects");
    if (c.unwritableSettings) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not write settings.dat"));
    } else {
      // A cancelled import writes no settings file at all.
      EXPECT_EQ(fs::exists(userFolder / "settings.dat"), c.ends);
    }
  }
}

// SureTrak's labels and folder, the notice without the record manager and
// the developer strip, each from its own setting.
TEST_F(P3ImportDialogTest, EachModeHasItsFolderAndTheNoticeAndStripFollowTheirSettings) {
  ScratchFolder p3Folder;
  ScratchFolder sureTrakFolder;
  putFile(p3Folder / "PPPPACC.P3", "");
  putFile(sureTrakFolder / "SSSSACC.P3", "");
  settings_.setStringSetting("importer.p3.projects_path", p3Folder.path().string());
  settings_.setStringSetting("importer.suretrak.projects_path", sureTrakFolder.path().string());
  // Turned on beforehand to show that the check box opens unticked even then.
  settings_.setBoolSetting("developer.convertserver.use", true);

  struct Case {
    P3ImportKind kind;
    bool btrieveAvailable;
    std::optional<bool> developerTools;
    std::string title;
    std::string folderBox;
    std::string project;
  };
  // The cases share settings_, so the one that leaves developer.tools.enable unset has to come
  // first; after it the setting keeps whatever the case before has stored.
  const Case cases[] = {
      {P3ImportKind::P3, false, std::nullopt, "Primavera 3 Import", "Primavera 3 Project Folder", "PPPP"},
      {P3ImportKind::SureTrak, true, true, "Suretrak Import", "Suretrak Project Folder", "SSSS"},
      {P3ImportKind::SureTrak, false, false, "Suretrak Import", "Suretrak Project Folder", "SSSS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + (c.btrieveAvailable ? " with the engine" : " without the engine"));
    if (c.developerTools) settings_.setBoolSetting("developer.tools.enable", *c.developerTools);
    std::vector<int> helpContexts;
    int serversStarted = 0;
    // The title passed in is the P3 one in all three cases; the SureTrak cases expect the dialog
    // to replace it according to its kind.
    p3ImportDialog dialog(
        parent_, c.kind, c.btrieveAvailable, "Primavera 3 Import", wxSize(267, 185),
        {&settings_, [&](int context) { helpContexts.push_back(context); }, [&] { ++serversStarted; }});
    EXPECT_EQ(dialog.GetTitle(), c.title);
    EXPECT_EQ(dialog.getProjectFolderBox()->GetLabel(), c.folderBox);
    EXPECT_EQ(p3DlgRows(dialog), (std::vector<P3ProjectRow>{{c.project, ""}}));
    EXPECT_EQ(dialog.getBtrieveNotice()->IsShown(), !c.btrieveAvailable);
    EXPECT_EQ(dialog.getDeveloperPanel()->IsShown(), c.developerTools.value_or(false));
    EXPECT_FALSE(dialog.getLocalServerChoice()->GetValue()) << "the check box does not show the setting";

    // Sent to the dialog by id alone, without going through the button, so this also works while
    // the developer strip is hidden.
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    dialog.GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(helpContexts, std::vector<int>{1033});
    wxCommandEvent start(wxEVT_BUTTON, 10012);
    dialog.GetEventHandler()->ProcessEvent(start);
    EXPECT_EQ(serversStarted, 1);

    // The check box sets the setting to its own state.
    for (const bool use : {true, false}) {
      // The box and the event's integer are given the same state, as a real click would leave
      // them. The loop ends on false, so the setting is put back to true at the end of the case.
      dialog.getLocalServerChoice()->SetValue(use);
      wxCommandEvent clicked(wxEVT_CHECKBOX, 10011);
      clicked.SetInt(use ? 1 : 0);
      dialog.GetEventHandler()->ProcessEvent(clicked);
      EXPECT_EQ(settings_.getBoolSetting("developer.convertserver.use"), use);
    }

    // The link opens the page of the program's website through the launcher.
    helptest::Launches launched;
    {
      // Root and launcher are replaced for this block only. The address is the root followed by
      // the page's path, and the address carried by the link event has no effect.
      const helptest::ScopedVariable root(orvanto::kWebsiteRootVariable, "https://orvanto.test/");
      const orvanto::ScopedLauncher noted(std::make_unique<helptest::NotingLauncher>(launched));
      wxHyperlinkEvent link(dialog.FindWindow(10009), 10009, "ignored");
      dialog.FindWindow(10009)->GetEventHandler()->ProcessEvent(link);
    }
    EXPECT_EQ(launched.urls, std::vector<std::string>{"https://orvanto.test/importing-from-suretrak-and-p3/"});
    settings_.setBoolSetting("developer.convertserver.use", true);
  }

  // Importing in SureTrak mode from another folder remembers it for SureTrak only.
  ScratchFolder next;
  putFile(next / "NNNNACC.P3", "");
  // Opens on the remembered SureTrak folder and is then moved to another. With a single project
  // selected, the click raises no question.
  p3ImportDialog dialog(parent_, P3ImportKind::SureTrak, true, "Primavera 3 Import", wxSize(267, 185), services());
  dialog.getProjectFolderPicker()->SetPath(wxString::FromUTF8(next.path().string()));
  dialog.findProjects();
  p3DlgSelect(dialog, 1);
  p3DlgClickImport(dialog);
  EXPECT_EQ(settings_.getStringSetting("importer.suretrak.projects_path"), next.path().string());
  // The P3 path must still be the one set at the start, since each kind remembers its folder under
  // its own key.
  EXPECT_EQ(settings_.getStringSetting("importer.p3.projects_path"), p3Folder.path().string());
}

// The dialog's Help opens the page of the manual made for it.
TEST(P3ImportHelp, TheDialogsHelpContextNamesItsPageOfTheManual) {
  wxHtmlHelpData manual;
  ASSERT_TRUE(manual.AddBook(wxString::FromUTF8(ORVANTO_MANUAL_DIR "/manual.hhp")));
  const wxString page = manual.FindPageById(p3ImportDialog::kHelpContext);
  EXPECT_TRUE(page.EndsWith("p3import.html")) << page;
  // The neighbouring number has no page, which shows that the lookup really depends on the context
  // number.
  EXPECT_TRUE(manual.FindPageById(1034).empty());
}

// ---- Through the main frame's command, with the program's own dialog ----

// Answers the import dialog as a planner does: every project selected, then "&Import".
class P3DlgImportAnswer : public wxExpectModalBase<p3ImportDialog, P3DlgImportAnswer> {
 protected:
  // Called in place of the dialog's modal run. The click goes through the dialog's own import
  // code, and the OK returned here becomes the result the program gets from the modal call.
  int OnInvoked(p3ImportDialog* dialog) const override {
    p3DlgSelect(*dialog, dialog->getProjectList()->GetItemCount());
    p3DlgClickImport(*dialog);
    return wxID_OK;
  }
};

// The program's own seam but for the progress window, which it answers with
// OK once the import has finished, keeping the first row.
class P3DlgProgressAnswer : public orvanto::DialogSeam {
 public:
  // Keeps a reference to the caller's string, which must outlive the seam. Nothing else is
  // overridden, so the import dialog itself comes from the program and is answered by the modal
  // expectation.
  explicit P3DlgProgressAnswer(std::string& row) : row_(row) {}

  int runP3ImportProgress(const orvanto::DialogPlacement& placement, orvanto::P3ImportProgressRun& run) override {
    return orvanto::runP3ImportProgressWindow(placement, run, [this](orvanto::P3ImportProgressDialog& dialog) {
      // The import must have finished before the row is read; earlier the state column would still
      // show a step of the conversion.
      EXPECT_TRUE(wxtest::pumpUntil([&] { return dialog.isFinished(); }));
      // Column 1 holds the project's name and column 2 its state, giving for example "ABCD
      // Success".
      row_ =
          dialog.getList().GetTextValue(0, 1).utf8_string() + " " + dialog.getList().GetTextValue(0, 2).utf8_string();
      return wxID_OK;
    });
  }

 private:
  std::string& row_;
};

// A daily project of one calendar and one activity, as the engine's files.
prj_convert::P3ProjectData p3DlgProject() {
  prj_convert::P3ProjectData data;
  // Appears again in the name of the opened document, "ABCD - Plant Shutdown.ovx".
  data.project.title = "Plant Shutdown";
  data.project.projectStart = prj_convert::p3DateValue(2003, 3, 3);
  data.project.dataDate = prj_convert::p3DateValue(2003, 3, 10);
  data.project.creationDate = prj_convert::p3DateValue(2003, 1, 1);
  data.project.calendarKind = 5;
  prj_convert::P3CalendarFields calendar;
  calendar.name = "Standard";
  data.calendars.push_back(calendar);
  prj_convert::P3ActivityFields activity;
  activity.id = "A100";
  activity.description = "Isolate the plant";
  activity.originalDuration = 5;
  activity.remainingDuration = 5;
  data.activities.push_back(activity);
  return data;
}

TEST(P3ImportFromTheMainFrame, TheEngineLibraryNamedInTheSettingsOpensTheProjectAndWithoutOneItsRowSaysWhy) {
  guitest::registerProgramPicturesOnce();
  ScratchFolder projects;
  // writeTo makes the project's data files. The empty ACC file is added because the dialog lists a
  // project by that file.
  ASSERT_TRUE(p3DlgProject().writeTo(projects.path(), "ABCD"));
  putFile(projects / "ABCDACC.P3", "");

  const struct {
    const char* library;
    std::string row;
    std::vector<std::string> opened;
  } cases[] = {
      {ORVANTO_FAKE_BTRIEVE_ENGINE, "ABCD Success", {"ABCD - Plant Shutdown.ovx"}},
      {"", "ABCD Failed: Database engine could not be loaded.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    // The record manager is chosen as the program chooses it at start-up,
    // and the one before comes back after the case.
    const prj_convert::ScopedRecordManager restored(nullptr);
    ScratchFolder settingsFolder;
    std::unique_ptr<orvanto::SettingsStore> settings;
    // The pointer is declared first so that the callback can ask the very store it is given to. It
    // must not run before the assignment is done; here it is needed when the settings are loaded.
    settings = std::make_unique<orvanto::SettingsStore>(settingsFolder / "user", settingsFolder / "program", [&] {
      return prj_convert::useRecordManagerLibrary(settings->getStringSetting("btrieve.library").value_or(""));
    });
    fs::create_directories(settingsFolder / "user");
    fs::create_directories(settingsFolder / "program");
    // Nested elements stand for the dotted names: <btrieve><library> is read as btrieve.library.
    // The file has to be in place before loadSettings().
    putFile(settingsFolder / "program" / "settings.dat",
            std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<btrieve><library>") + c.library +
                "</library></btrieve><importer><p3><projects_path>" + projects.path().string() +
                "</projects_path></p3></importer>");
    ASSERT_TRUE(settings->loadSettings());
    EXPECT_EQ(settings->getBoolSetting("btrieve.available"), *c.library != '\0');

    wxDocManager manager;
    projectwindowtest::addProjectTemplate(manager);
    orvanto::MainFrameServices services;
    services.p3Converters = orvanto::localP3ImportConverters();
    wxWeakRef<orvanto::MainOrvantoFrame> frame = guitest::showMainFrame(manager, *settings, std::move(services));
    // The command stays enabled in both cases, so a missing engine is reported in the project's
    // row and not by a greyed menu entry.
    EXPECT_TRUE(frame->getImportMenu()->IsEnabled(orvanto::command::ImportP3));

    std::string row;
    try {
      // Lives only inside the try block, so the program's former seam is back before the frame is
      // closed.
      const orvanto::ScopedDialogSeam seam(std::make_unique<P3DlgProgressAnswer>(row));
      wxCommandEvent chosen(wxEVT_MENU, orvanto::command::ImportP3);
      wxTEST_DIALOG(frame->GetEventHandler()->ProcessEvent(chosen), P3DlgImportAnswer());
    } catch (const std::logic_error& unexpected) {
      ADD_FAILURE() << unexpected.what();
    }
    EXPECT_EQ(row, c.row);
    std::vector<std::string> opened;
    for (wxDocument* document : manager.GetDocumentsVector()) {
      opened.push_back(fs::path(document->GetFilename().utf8_string()).filename().string());
      // The document is placed beside the P3 files it came from, as the import was not a bulk one.
      EXPECT_EQ(fs::path(document->GetFilename().utf8_string()).parent_path(), projects.path());
      EXPECT_EQ(document->GetViews().size(), 1u) << "a project window";
    }
    EXPECT_EQ(opened, c.opened);
    // Closed within the loop, because the manager and the settings it was made with end with the
    // case.
    guitest::closeMainFrame(manager, frame);
  }
}

}  // namespace
