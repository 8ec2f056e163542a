// The code library dialog over a project window: opened from the Info menu,
// edited through its buttons, the Delete key and the file chooser, and
// answered with OK or Cancel, after which the project holds the new library
// or exactly the old one.

#include "dialogs/codelibrary.h"
#include "dialogs/codetreeviewmodel.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "fileanswer.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/dataview.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using editing::CodeTreeRow;

namespace {

// Answers the next name prompt with `name`, keeping its caption and the name
// it offered.
class NameAnswer : public wxExpectModalBase<wxTextEntryDialog, NameAnswer> {
 public:
  // Keeps references to `caption` and `offered`, so both strings must outlive the wxTEST_DIALOG
  // statement that uses this answer; the test reads them once that statement is done.
  NameAnswer(wxString name, wxString& caption, wxString& offered)
      : name_(std::move(name)), caption_(caption), offered_(offered) {}

 protected:
  // Const in the base class, yet it can report back because the members it writes are references.
  // The offered name has to be read before SetValue replaces it. The returned wxID_OK is what the
  // prompt's caller gets from ShowModal, so no prompt waits for a person.
  int OnInvoked(wxTextEntryDialog* dialog) const override {
    caption_ = dialog->GetTitle();
    offered_ = dialog->GetValue();
    dialog->SetValue(name_);
    return wxID_OK;
  }

 private:
  wxString name_;
  wxString& caption_;
  wxString& offered_;
};

// Shows the program's code library through the seam and lets the test act on
// it in place of the planner.
class HeldCodeLibrary : public DialogSeam {
 public:
  // Holds the caller's function by reference, not a copy: the fixture builds the seam while the
  // function is still empty and gives it a new one for each opening.
  explicit HeldCodeLibrary(std::function<int(CodeLibrary&)>& act) : act_(act) {}
  // What `act_` returns stands for the planner's answer, wxID_OK or wxID_CANCEL. An empty function
  // must not get this far, which is why open() sets it before sending the command.
  int showCodeLibrary(const DialogPlacement& placement, wxView& view) override {
    return showCodeLibraryDialog(placement, view, act_);
  }

 private:
  std::function<int(CodeLibrary&)>& act_;
};

// "Code: value (n), ..." for every row the tree shows, with the usage text's
// number, in the view model's order.
std::string shown(const CodeLibrary& dialog) {
  // Reads through the tree's model instead of dialog.rows(), so a mismatch between the working
  // copy and what the model reports shows up in the text. The invalid item passed to GetChildren
  // stands for the root, whose children are the codes.
  wxDataViewModel* model = dialog.getTree()->GetModel();
  std::string text;
  wxDataViewItemArray codes;
  model->GetChildren(wxDataViewItem(), codes);
  for (const wxDataViewItem& code : codes) {
    if (!text.empty()) text += " | ";
    wxVariant name;
    model->GetValue(name, code, CodeTreeViewModel::NameColumn);
    wxDataViewIconText nameText;
    // The name column carries an icon with its text, so the variant is unpacked into a
    // wxDataViewIconText before the text can be taken.
    nameText << name;
    text += nameText.GetText().utf8_string() + ":";
    wxDataViewItemArray values;
    model->GetChildren(code, values);
    // The first value follows the colon after a space, later ones after a comma. A code without
    // values therefore ends at its colon, as in "New Code 1:".
    bool first = true;
    for (const wxDataViewItem& value : values) {
      model->GetValue(name, value, CodeTreeViewModel::NameColumn);
      nameText << name;
      wxVariant usage;
      model->GetValue(usage, value, CodeTreeViewModel::UsedByColumn);
      text += std::string(first ? " " : ", ") + nameText.GetText().utf8_string() + " (" +
              usage.GetString().utf8_string() + ")";
      first = false;
    }
  }
  return text;
}

// "Code: value, ..." of a schedule's library.
std::string library(const schedule::ActivityManager& schedule) {
  std::string text;
  for (const schedule::ActivityCode& code : schedule.getActivityCodes()) {
    if (!text.empty()) text += " | ";
    text += code.getName() + ":";
    // Recognises the first value by its address, which works because the loop variable is a
    // reference into the same vector. For an empty code the body never runs, so front() is not
    // called on an empty list.
    for (const auto& value : code.getValues()) text += (&value == &code.getValues().front() ? " " : ", ") + value.name;
  }
  return text;
}

// "ID=code/value" for each activity's values, by name.
std::string assignments(const schedule::ActivityManager& schedule) {
  // Every entry ends with a space, the last one too, so expected texts do as well:
  // "A110=Area/North ". A code or value that can't be found prints as "?", which makes an
  // assignment left behind by a delete visible instead of dropping it.
  std::string text;
  schedule.forEachActivity([&](const schedule::Activity& activity) {
    for (const schedule::CodeAssignment& held : schedule.codesOf(activity)) {
      const schedule::ActivityCode* code = schedule.getActivityCode(held.code);
      const schedule::ActivityCode::Value* value = code == nullptr ? nullptr : code->findValue(held.value);
      text += activity.getId() + "=" + (code ? code->getName() : "?") + "/" + (value ? value->name : "?") + " ";
    }
  });
  return text;
}

// Whether the tree on the screen shows every row of the working copy, and in
// its order: each row lies below the one before it.
bool screenFollowsRows(const CodeLibrary& dialog) {
  // Starts at -1 so that a first row whose top is 0 still counts as lying below the one before.
  int lastTop = -1;
  for (const auto& code : dialog.rows().codes()) {
    std::vector<const CodeTreeRow*> rows{code.get()};
    for (const auto& each : code->values) rows.push_back(each.get());
    for (const CodeTreeRow* row : rows) {
      // GetItemRect gives an empty rectangle for a row under a closed parent or scrolled out of
      // view. The check therefore holds only while the dialog is shown, every code is open and all
      // rows fit in the tree.
      const wxRect place = dialog.getTree()->GetItemRect(CodeTreeViewModel::itemOf(row));
      if (place.IsEmpty() || place.GetTop() <= lastTop) return false;
      lastTop = place.GetTop();
    }
  }
  return true;
}

// Hands the event straight to the dialog, so its handler has finished when this returns and no
// pumping is needed. The button's enabled state plays no part here; tests check that separately
// with enabled().
void click(CodeLibrary& dialog, int id) {
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(dialog.FindWindow(id));
  dialog.GetEventHandler()->ProcessEvent(event);
}

// The window found is dereferenced unchecked, so `id` must belong to a control the dialog has.
bool enabled(const CodeLibrary& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

// Points into the dialog's working copy and is good only while that row exists. Adding, moving or
// deleting rows shifts the indexes, so tests look a row up again after each change. An index past
// the end throws.
const CodeTreeRow* code(const CodeLibrary& dialog, std::size_t index) { return dialog.rows().codes().at(index).get(); }
const CodeTreeRow* value(const CodeLibrary& dialog, std::size_t codeIndex, std::size_t index) {
  return dialog.rows().codes().at(codeIndex)->values.at(index).get();
}

// The menu fixture's schedule (Area: North held by A110) with Phase (Design
// held by A100 and A120, Build) and the empty codes New Code 1 and New Code 3,
// in a project window whose code library opens the program's dialog held by
// `act`.
class CodeLibraryWindow : public ::testing::Test {
 protected:
  // The project is filled and handed to the document before the view is created, so the view opens
  // on the finished schedule. The modified flag is cleared last, after pending events have run, so
  // that a later IsModified() tells of the dialog's edits and not of this setup.
  CodeLibraryWindow() {
    initFugueGraphics();
    initIconGraphics();
    initSilkGraphics();
    initTangoGraphics();
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "codes.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    auto project = menufixture::project();
    schedule::ActivityManager& codes = *project->getActiveActivityManager();
    schedule::ActivityCode phase("Phase", schedule::newUuid());
    EXPECT_TRUE(phase.addValue({"Design", schedule::newUuid()}));
    EXPECT_TRUE(phase.addValue({"Build", schedule::newUuid()}));
    EXPECT_TRUE(codes.addActivityCode(phase));
    for (const char* id : {"A100", "A120"}) {
      EXPECT_TRUE(
          codes.assignActivityCode((*codes.getActivity(id))->getUuid(), phase.getUuid(), phase.getValues()[0].uuid));
    }
    // Numbers 1 and 3 leave a gap, so that a test can tell taking the lowest free number (2) from
    // counting on after the highest (4).
    EXPECT_TRUE(codes.addActivityCode(schedule::ActivityCode("New Code 1", schedule::newUuid())));
    EXPECT_TRUE(codes.addActivityCode(schedule::ActivityCode("New Code 3", schedule::newUuid())));
    document->setProjectManager(std::move(project));
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    wxtest::pumpPending();
    document->Modify(false);
  }
  // Windows and documents are closed while the seam, the function it refers to and the scratch
  // folder still exist; members are destroyed only after this body.
  ~CodeLibraryWindow() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // Looked up anew at each call, so comparisons after OK or Undo read the schedule the document
  // holds at that moment.
  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }

  // Opens the library from the Info menu with `answer` acting on it.
  void open(std::function<int(CodeLibrary&)> answer) {
    // The command runs the dialog and its answer before it returns, so `answer` may capture the
    // test's local variables by reference.
    act = std::move(answer);
    EXPECT_TRUE(guitest::sendMenuCommand(*view->GetFrame(), command::CodeLibrary));
  }

  // A native file the program's writer made, whose schedule has `codes`.
  std::filesystem::path writtenFile(const std::vector<schedule::ActivityCode>& codes) {
    // The path is the same at each call, so one test can have only one such file at a time.
    auto project = projectfiletest::smallProject("Source");
    for (const schedule::ActivityCode& each : codes) {
      EXPECT_TRUE(project->getActiveActivityManager()->addActivityCode(each));
    }
    const std::filesystem::path path = folder.path() / "source.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*project, false));
    return path;
  }

  // What shown() gives for the untouched library. Tests address rows by this order: code 0 is
  // Area, 1 Phase, 2 New Code 1 and 3 New Code 3; value (1, 0) is Design and (1, 1) Build.
  static constexpr const char* kOpened =
      "Area: North (1 activities) | Phase: Design (2 activities), Build (0 activities) | New Code 1: | New Code 3:";

  // Declared first and so destroyed last, after the document whose path lies in it.
  filetest::ScratchFolder folder;
  // Must stay declared before `seam`, whose HeldCodeLibrary is built with a reference to it and is
  // destroyed first.
  std::function<int(CodeLibrary&)> act;
  ScopedDialogSeam seam{std::make_unique<HeldCodeLibrary>(act)};
  std::unique_ptr<wxDocManager> manager;
  // The fixture never deletes this frame, the document or the view itself; they go with
  // closeEverything().
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
};

TEST_F(CodeLibraryWindow, InfoMenuOpensTheLibraryOverTheFrameWithEveryCodeOpen) {
  // Asks a plain DialogSeam, not the held one installed by the fixture, so the answer is the
  // program's own.
  EXPECT_TRUE(DialogSeam().isAvailable(DialogKind::CodeLibrary));
  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_TRUE(bar->FindItem(command::CodeLibrary)->IsEnabled());

  // Has to exist before open(), since the "Entering" line is logged on the way in.
  LogCapture log;
  bool reached = false;
  open([&](CodeLibrary& dialog) {
    // Without this flag, a command that never reached the dialog would skip every expectation in
    // the lambda and the test would still pass.
    reached = true;
    EXPECT_EQ(dialog.GetTitle(), "Code Library");
    EXPECT_EQ(dialog.GetParent(), view->GetFrame());
    EXPECT_EQ(shown(dialog), kOpened);
    EXPECT_TRUE(dialog.getTree()->IsExpanded(CodeTreeViewModel::itemOf(code(dialog, 1))));
    EXPECT_EQ(dialog.selectedRow(), nullptr);
    // Nothing selected: only the buttons that need no row.
    for (const int id : {CodeLibrary::kAddValueId, CodeLibrary::kEditId, CodeLibrary::kDeleteId, CodeLibrary::kMoveUpId,
                         CodeLibrary::kMoveDownId}) {
      EXPECT_FALSE(enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(enabled(dialog, CodeLibrary::kAddCodeId));
    EXPECT_TRUE(enabled(dialog, CodeLibrary::kImportId));
    EXPECT_FALSE(enabled(dialog, CodeLibrary::kSpellCheckId));
    // The test program has no manual.
    EXPECT_FALSE(enabled(dialog, wxID_HELP));
    return wxID_CANCEL;
  });
  EXPECT_TRUE(reached);
  std::vector<std::string> lines;
  // Keeps only the lines naming this command, so other log output doesn't matter, while a missing,
  // repeated or swapped line still fails the comparison.
  for (const LogCapture::Line& line : log.lines()) {
    if (line.text.find("Info > Code Library") != std::string::npos) lines.push_back(line.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Entering Info > Code Library", "Leaving Info > Code Library"}));
  EXPECT_FALSE(document->IsModified());
}

TEST_F(CodeLibraryWindow, ButtonsFollowTheSelection) {
  open([&](CodeLibrary& dialog) {
    // Built inside the lambda because the row pointers exist only while the dialog does. Code rows
    // get neither move button, whatever their place. Among values, Design is first of two and can
    // only go down, Build is last and can only go up, and North is alone and can do neither.
    const struct {
      const CodeTreeRow* row;
      bool rowButtons;
      bool up;
      bool down;
    } cases[] = {
        {nullptr, false, false, false},
        {code(dialog, 0), true, false, false},
        {value(dialog, 1, 0), true, false, true},
        {value(dialog, 1, 1), true, true, false},
        {value(dialog, 0, 0), true, false, false},
    };
    for (const auto& each : cases) {
      dialog.selectRow(each.row);
      const std::string row = each.row ? each.row->name : "none";
      EXPECT_EQ(dialog.selectedRow(), each.row) << row;
      EXPECT_EQ(enabled(dialog, CodeLibrary::kAddValueId), each.rowButtons) << row;
      EXPECT_EQ(enabled(dialog, CodeLibrary::kEditId), each.rowButtons) << row;
      EXPECT_EQ(enabled(dialog, CodeLibrary::kDeleteId), each.rowButtons) << row;
      EXPECT_EQ(enabled(dialog, CodeLibrary::kMoveUpId), each.up) << row;
      EXPECT_EQ(enabled(dialog, CodeLibrary::kMoveDownId), each.down) << row;
    }
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, AddCodeTakesTheFreeNumberAndAddValueStartsAtOne) {
  open([&](CodeLibrary& dialog) {
    dialog.Show();
    wxtest::pumpPending();
    EXPECT_TRUE(screenFollowsRows(dialog));
    // New Code 1 is at index 2, so the added code lands right behind it at index 3 and pushes New
    // Code 3 to index 4. Its name takes the gap between 1 and 3.
    dialog.selectRow(code(dialog, 2));
    click(dialog, CodeLibrary::kAddCodeId);
    EXPECT_EQ(dialog.selectedRow(), code(dialog, 3));
    EXPECT_EQ(dialog.selectedRow()->name, "New Code 2");
    // With a code selected, the value goes into that code. Values are numbered within their own
    // code, so Phase gets a New Value 1 further down as well.
    click(dialog, CodeLibrary::kAddValueId);
    EXPECT_EQ(dialog.selectedRow(), value(dialog, 3, 0));
    EXPECT_TRUE(enabled(dialog, CodeLibrary::kDeleteId));
    EXPECT_FALSE(enabled(dialog, CodeLibrary::kMoveUpId));
    // After Design, in Phase.
    dialog.selectRow(value(dialog, 1, 0));
    click(dialog, CodeLibrary::kAddValueId);
    // The new value sits at index 1, between Design and Build, so it has a row above it to move
    // past.
    EXPECT_TRUE(enabled(dialog, CodeLibrary::kMoveUpId));
    EXPECT_EQ(shown(dialog),
              "Area: North (1 activities) | Phase: Design (2 activities), New Value 1 (0 activities), Build (0 "
              "activities) | New Code 1: | New Code 2: New Value 1 (0 activities) | New Code 3:");
    // Move Up, then Delete, as the buttons do them.
    click(dialog, CodeLibrary::kMoveUpId);
    // The selection travels with the moved value, so the delete that follows hits New Value 1 and
    // not Design.
    EXPECT_EQ(dialog.selectedRow(), value(dialog, 1, 0));
    click(dialog, CodeLibrary::kDeleteId);
    // After a delete the selection passes to the row that took the freed place: Design slides from
    // index 1 back to 0.
    EXPECT_EQ(dialog.selectedRow(), value(dialog, 1, 0));
    EXPECT_EQ(dialog.selectedRow()->name, "Design");
    wxtest::pumpPending();
    EXPECT_TRUE(screenFollowsRows(dialog));
    dialog.Hide();
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, EditRefusesValueNamesTheLibraryCouldNotKeep) {
  // "Build" is refused because Phase already has that value. The accepted name comes last, since
  // it changes the row and the refused cases all expect to find "Design" still there.
  const struct {
    const char* name;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"<none>", "Code values must have a unique name other than <none> and <unassigned>."},
      {"<unassigned>", "Code values must have a unique name other than <none> and <unassigned>."},
      {"  ", "Code values must have a unique name other than <none> and <unassigned>."},
      {"Build", "Code values must have a unique name other than <none> and <unassigned>."},
      {"Drafting", nullptr},
  };
  open([&](CodeLibrary& dialog) {
    for (const auto& each : cases) {
      dialog.selectRow(value(dialog, 1, 0));
      // A copy, because a successful edit changes the row's own name.
      const std::string before = dialog.selectedRow()->name;
      wxString caption;
      wxString offered;
      wxString told;
      wxString toldCaption;
      if (each.refusal != nullptr) {
        // The two answers are used in order: the name prompt, then the refusal message.
        // wxTEST_DIALOG fails when an expected dialog doesn't come or an extra one does, so this
        // also shows that the prompt isn't opened again after a refusal.
        wxTEST_DIALOG(click(dialog, CodeLibrary::kEditId), NameAnswer(each.name, caption, offered),
                      MessageAnswer(told, wxID_OK, &toldCaption));
        EXPECT_EQ(told, each.refusal) << each.name;
        EXPECT_EQ(toldCaption, "Edit Activity Code Value");
        EXPECT_EQ(value(dialog, 1, 0)->name, before) << each.name;
      } else {
        // Only the prompt is expected here, so a refusal message would fail the test.
        wxTEST_DIALOG(click(dialog, CodeLibrary::kEditId), NameAnswer(each.name, caption, offered));
        EXPECT_EQ(value(dialog, 1, 0)->name, each.name);
      }
      EXPECT_EQ(caption, "Edit Activity Code Value");
      EXPECT_EQ(offered, before);
    }
    // Code names are the planner's to choose.
    dialog.selectRow(code(dialog, 3));
    wxString caption;
    wxString offered;
    wxTEST_DIALOG(click(dialog, CodeLibrary::kEditId), NameAnswer("New Code 1", caption, offered));
    EXPECT_EQ(caption, "Edit Activity Code");
    // Drafting still counts 2 activities: renaming a value does not detach the activities that
    // hold it.
    EXPECT_EQ(shown(dialog),
              "Area: North (1 activities) | Phase: Drafting (2 activities), Build (0 activities) | New Code 1: | "
              "New Code 1:");
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, ImportMergesAWrittenFileByNameAndAddsNothingTheSecondTime) {
  // This Area has a new UUID, so only its name can match the project's. Its values come in the
  // order South, North, to show that the project's own order wins.
  schedule::ActivityCode area("Area", schedule::newUuid());
  ASSERT_TRUE(area.addValue({"South", schedule::newUuid()}));
  ASSERT_TRUE(area.addValue({"North", schedule::newUuid()}));
  schedule::ActivityCode owner("Owner", schedule::newUuid());
  ASSERT_TRUE(owner.addValue({"Me", schedule::newUuid()}));
  const std::filesystem::path path = writtenFile({area, owner});
  // Area keeps North and gets South behind it, although the file lists South first; Owner is
  // unknown to the project and goes to the end as code 4.
  const std::string merged =
      "Area: North (1 activities), South (0 activities) | Phase: Design (2 activities), Build (0 activities) | New "
      "Code 1: | New Code 3: | Owner: Me (0 activities)";
  open([&](CodeLibrary& dialog) {
    dialog.Show();
    guitest::OfferedFile offered;
    wxTEST_DIALOG(click(dialog, CodeLibrary::kImportId), guitest::FileAnswer(path.string(), offered));
    EXPECT_EQ(offered.message, "Choose a file");
    EXPECT_EQ(offered.wildcard, "Orvanto files (*.ovx)|*.ovx");
    EXPECT_EQ(shown(dialog), merged);
    // The merged code keeps the project's UUID and not the one from the file; existing assignments
    // refer to codes by UUID.
    EXPECT_EQ(code(dialog, 0)->uuid, schedule().getActivityCodes()[0].getUuid());
    EXPECT_TRUE(dialog.getTree()->IsExpanded(CodeTreeViewModel::itemOf(code(dialog, 4))));

    // The second import meets a working copy that already has South and Owner, so every name
    // matches and nothing is added. It calls importFrom directly, without the file chooser.
    dialog.importFrom(path);
    EXPECT_EQ(shown(dialog), merged);
    wxtest::pumpPending();
    EXPECT_TRUE(screenFollowsRows(dialog));
    dialog.Hide();
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, AFileThatCannotBeImportedIsToldAfterTheProgressWindowWent) {
  const std::filesystem::path damaged = folder.path() / "damaged.ovx";
  // This file exists and starts with a header line, but what follows is no project, so it fails
  // for another reason than the missing one and gets another caption.
  filetest::putFile(damaged, "OVX!!!!|VERSION=4.6|COMPRESSION=no|!!!!XVO\n<not a project");
  const struct {
    std::filesystem::path path;
    const char* caption;
  } cases[] = {
      {folder.path() / "missing.ovx", "Import Error"},
      {damaged, "Could not open project"},
  };
  open([&](CodeLibrary& dialog) {
    for (const auto& each : cases) {
      wxString told;
      wxString caption;
      // Starts as true so that the check below fails if the message box never appears and Seen
      // never runs.
      bool loadingShown = true;
      class Seen : public wxExpectModalBase<wxMessageDialog, Seen> {
       public:
        Seen(wxString& told, wxString& caption, bool& loadingShown)
            : told_(told), caption_(caption), loadingShown_(loadingShown) {}

       protected:
        int OnInvoked(wxMessageDialog* box) const override {
          told_ = box->GetMessage();
          caption_ = box->GetTitle();
          loadingShown_ = false;
          // Looks through all top-level windows of the program at the moment the message is up.
          // IsShown matters because a destroyed top-level window can stay in this list, hidden,
          // until the toolkit deletes it later.
          for (const wxWindow* window : wxTopLevelWindows) {
            const auto* shown = dynamic_cast<const wxTopLevelWindow*>(window);
            if (shown != nullptr && shown->GetTitle() == "Loading Project" && shown->IsShown()) loadingShown_ = true;
          }
          return wxID_OK;
        }

       private:
        wxString& told_;
        wxString& caption_;
        bool& loadingShown_;
      };
      wxTEST_DIALOG(dialog.importFrom(each.path), Seen(told, caption, loadingShown));
      EXPECT_EQ(caption, each.caption) << each.path;
      EXPECT_FALSE(told.empty());
      EXPECT_FALSE(loadingShown) << each.path;
      // A failed import must leave the working copy as it was. The second case relies on that too,
      // as both run in the same dialog.
      EXPECT_EQ(shown(dialog), kOpened);
    }
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, TheDeleteKeyDeletesTheSelectedRow) {
  open([&](CodeLibrary& dialog) {
    dialog.Show();
    dialog.selectRow(value(dialog, 1, 0));
    dialog.getTree()->SetFocus();
    // Focus may arrive only after events have run, and the tree may pass it to a child window of
    // its own, so either counts. The key press below goes to whatever has the focus, so it must
    // not be sent earlier.
    EXPECT_TRUE(wxtest::pumpUntil([&] {
      const wxWindow* focus = wxWindow::FindFocus();
      return focus != nullptr && (focus == dialog.getTree() || focus->GetParent() == dialog.getTree());
    }));
    wxUIActionSimulator keys;
    keys.Char(WXK_DELETE);
    // The simulated key comes back through the event loop, so the test pumps until Phase is down
    // from two values to one.
    EXPECT_TRUE(wxtest::pumpUntil([&] { return dialog.rows().codes()[1]->values.size() == 1; }));
    EXPECT_EQ(shown(dialog), "Area: North (1 activities) | Phase: Build (0 activities) | New Code 1: | New Code 3:");
    // Build has moved up to index 0 and takes the selection from the deleted Design.
    EXPECT_EQ(dialog.selectedRow(), value(dialog, 1, 0));
    dialog.Hide();
    return wxID_CANCEL;
  });
}

TEST_F(CodeLibraryWindow, CancelLeavesEverythingAndOkThenUndoRestoresIt) {
  schedule::ActivityCode owner("Owner", schedule::newUuid());
  ASSERT_TRUE(owner.addValue({"Me", schedule::newUuid()}));
  const std::filesystem::path path = writtenFile({owner});
  const std::string libraryBefore = library(schedule());
  const std::string assignmentsBefore = assignments(schedule());
  ASSERT_EQ(assignmentsBefore, "A100=Phase/Design A110=Area/North A120=Phase/Design ");

  // An import, a rename and the delete of a held value.
  const auto edit = [&](CodeLibrary& dialog) {
    dialog.importFrom(path);
    dialog.selectRow(value(dialog, 1, 0));
    wxString caption;
    wxString offered;
    wxTEST_DIALOG(click(dialog, CodeLibrary::kEditId), NameAnswer("Drafting", caption, offered));
    // Deletes the whole Area code, and with it North, which A110 holds. This is the part that
    // tests whether Undo brings assignments back too.
    dialog.selectRow(code(dialog, 0));
    dialog.deleteSelected();
  };
  open([&](CodeLibrary& dialog) {
    edit(dialog);
    return wxID_CANCEL;
  });
  EXPECT_EQ(library(schedule()), libraryBefore);
  EXPECT_EQ(assignments(schedule()), assignmentsBefore);
  EXPECT_FALSE(document->IsModified());
  // Cancel must not leave a command behind, not even one that changes nothing.
  EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());

  bool closes = false;
  open([&](CodeLibrary& dialog) {
    edit(dialog);
    // Shown first because a dialog that was never shown would make the `closes` check below true
    // without proving anything.
    dialog.Show();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.GetEventHandler()->ProcessEvent(ok);
    // The toolkit's own handling ends the dialog after ours let the event on.
    closes = !dialog.IsShown();
    // The event above only hid the dialog; this value is the answer the program acts on when it
    // takes over the edited library.
    return wxID_OK;
  });
  EXPECT_TRUE(closes);
  EXPECT_EQ(library(schedule()), "Phase: Drafting, Build | New Code 1: | New Code 3: | Owner: Me");
  // A110 no longer appears, as its only value went with Area, while A100 and A120 follow the
  // rename.
  EXPECT_EQ(assignments(schedule()), "A100=Phase/Drafting A120=Phase/Drafting ");
  EXPECT_TRUE(document->IsModified());

  // One Undo has to take back the import, the rename and the delete together, including A110's
  // hold on North.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(library(schedule()), libraryBefore);
  EXPECT_EQ(assignments(schedule()), assignmentsBefore);
}

}  // namespace
