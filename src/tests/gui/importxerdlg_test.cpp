/*
 * Drives the XER import dialog through its two modes: showing progress, and asking how to import.
 * The fixture makes the dialog and counts its yields; askWhile() queues a step, starts the
 * question's modal loop and lets the step press, select or close from inside it. The answer comes
 * back as a variant of import options or a cancellation, which options() unpacks. The last tests
 * run a real import with the dialog as its progress display and its question, and check the same
 * dialog behind the seam's interface.
 */
#include "dialogs/importxerdlg.h"

#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"
#include "embeddedpictures.h"
#include "ground/settingsstore.h"
#include "projectmanager.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>

using namespace orvanto;

namespace {

// The dialog as the import command makes it, over no frame, with the
// settings it reads; yields are counted instead of run.
class ImportXerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initIconGraphics();
    settings_.loadSettings();
    freshDialog();
  }

  // A new dialog in place of the one the test had, for each case of a table.
  void freshDialog() {
    // SetUp() comes here with no dialog yet; later calls come from table tests, which need one
    // whose question has not been answered. yields_ is not reset, so it counts over all the
    // dialogs of a test.
    if (dialog_ != nullptr) dialog_->Destroy();
    dialog_ = new ImportXerDlg(nullptr, wxID_ANY, "Import XER", wxDefaultPosition, wxSize(267, 185));
    dialog_->setYield([this] { ++yields_; });
  }
  void TearDown() override {
    dialog_->Destroy();
    wxtest::pumpPending();
  }

  // Runs `during` inside the question's modal loop, then answers as it left the dialog.
  prj_convert::XerImportChoice askWhile(std::size_t projects, const std::function<void()>& during) {
    // The projects are named from P0 and numbered from 1: two of them are P0 with 1 and P1 with 2.
    prj_convert::XerProjectList list;
    for (std::size_t k = 0; k < projects; ++k) list.emplace_back("P" + std::to_string(k), static_cast<int>(k + 1));
    bool ran = false;
    // Queued before the question is put, because askOptions() does not return until its modal loop
    // ends; the loop then runs the step. Use this only where the question is really asked: the
    // step refers to locals of this call and must run before it returns.
    dialog_->CallAfter([&] {
      ran = true;
      during();
      // Whatever the step did, never leave the loop running.
      if (dialog_->IsModal()) dialog_->EndModal(wxID_ABORT);
    });
    auto answer = dialog_->askOptions(list, settings_);
    EXPECT_TRUE(ran);
    return answer;
  }

  // Sends the click straight to the button's handlers, which have run by the time this returns. No
  // pointer or native event is involved, so it works the same inside a modal loop.
  void press(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  // A dialog gets Escape as a char hook event, so that is what is sent here. wxKeyEvent has no
  // setter for the key code, hence the direct write to its member.
  void escape() {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog_);
    dialog_->GetEventHandler()->ProcessEvent(key);
  }

  // The developer panel's picture, the one bitmap the dialog shows.
  wxBitmap developerPicture() const {
    // Without a bitmap child the null bitmap comes back, whose IsOk() is false, so a missing
    // picture fails the caller's check.
    for (wxWindow* child : dialog_->getDeveloperPanel()->GetChildren()) {
      if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) return picture->GetBitmap();
    }
    return wxNullBitmap;
  }

  // The result refers into `choice`, so callers keep the answer in a local of their own. For a
  // cancelled question the test is marked failed and gets options of -1, a value no test expects,
  // so that it can run on without reading an absent alternative.
  static const prj_convert::XerImportOptions& options(const prj_convert::XerImportChoice& choice) {
    static const prj_convert::XerImportOptions none{-1, -1, -1, -1, -1};
    const auto* options = std::get_if<prj_convert::XerImportOptions>(&choice);
    EXPECT_NE(options, nullptr) << "the question was cancelled";
    return options != nullptr ? *options : none;
  }

  // Must stay above settings_, whose initializer uses it: members are initialized in the order of
  // their declaration.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "importxerdlg_test_absent";
  SettingsStore settings_{folder_ / "user", folder_ / "program", [] { return false; }};
  ImportXerDlg* dialog_ = nullptr;
  int yields_ = 0;
};

TEST_F(ImportXerDlgTest, OnlyAChangeOfTheRoundedThousandthsShows) {
  dialog_->Show();
  EXPECT_TRUE(dialog_->showProgress(0.1231, "Reading TASK"));
  // 0.1231 and 0.1234 both round to 123 thousandths, so the second report is dropped whole: the
  // gauge and the text stay, and no yield runs.
  EXPECT_FALSE(dialog_->showProgress(0.1234, "Reading TASKPRED"));
  EXPECT_EQ(dialog_->getGauge()->GetValue(), 123);
  EXPECT_EQ(dialog_->getStatusLine()->GetLabel(), "Reading TASK");
  EXPECT_EQ(yields_, 1);

  // Rounded, not cut: 0.1235 is the next thousandth.
  EXPECT_TRUE(dialog_->showProgress(0.1235, "Calendars (project 1)"));
  EXPECT_EQ(dialog_->getGauge()->GetValue(), 124);
  EXPECT_EQ(dialog_->getStatusLine()->GetLabel(), "Calendars (project 1)");
  EXPECT_TRUE(dialog_->showProgress(1.0, "Relationships (project 1)"));
  EXPECT_EQ(dialog_->getGauge()->GetValue(), 1000);
  // Four reports were made, but the dropped one gave no yield.
  EXPECT_EQ(yields_, 3);
}

TEST_F(ImportXerDlgTest, OneProjectWithoutDeveloperToolsIsNotAsked) {
  for (std::size_t projects : {0u, 1u}) {
    SCOPED_TRACE(projects);
    prj_convert::XerProjectList list(projects, {"P1", 1});
    // Called directly and not through askWhile(), since no modal loop starts here to run a queued
    // step.
    const auto answer = dialog_->askOptions(list, settings_);
    const auto& chosen = options(answer);
    EXPECT_EQ(chosen.firstWord, 0);
    EXPECT_EQ(chosen.secondWord, 0);
    EXPECT_EQ(chosen.createComparisonFields, 0);
    // 0 stands only for a question that was not put; a pressed "&Import" gives 1 or more, even for
    // one project.
    EXPECT_EQ(chosen.multipleProjectAction, 0);
    EXPECT_EQ(chosen.lastWord, 0);
    EXPECT_FALSE(dialog_->IsShown());
    EXPECT_FALSE(dialog_->getImportButton()->IsShown());
  }
}

TEST_F(ImportXerDlgTest, TheQuestionShowsItsChoicesAndImportGoesBackToProgress) {
  dialog_->Show();
  // Progress comes first so that the gauge and status line are showing before the question has to
  // hide them.
  dialog_->showProgress(0.5, "Staged");
  const auto answer = askWhile(3, [&] {
    EXPECT_EQ(dialog_->getMultipleProjectChoice()->GetLabel(), "XER contains 3 projects");
    EXPECT_TRUE(dialog_->getMultipleProjectChoice()->IsShown());
    EXPECT_EQ(dialog_->getMultipleProjectChoice()->GetSelection(), 0);
    // GTK keeps the item's text without its mnemonic.
    EXPECT_EQ(dialog_->getMultipleProjectChoice()->GetString(0), "Combine into a single project");
    EXPECT_FALSE(dialog_->getDeveloperPanel()->IsShown());
    EXPECT_TRUE(dialog_->getImportButton()->IsShown());
    EXPECT_EQ(dialog_->getImportButton()->GetLabel(), "&Import");
    EXPECT_FALSE(dialog_->getGauge()->IsShown());
    EXPECT_FALSE(dialog_->getStatusLine()->IsShown());
    press(dialog_->getImportButton());
  });
  const auto& chosen = options(answer);
  // The action is the selected item's index plus one: item 0, combining, gives 1.
  EXPECT_EQ(chosen.multipleProjectAction, 1);
  EXPECT_EQ(chosen.createComparisonFields, 0);
  EXPECT_EQ(chosen.firstWord + chosen.secondWord + chosen.lastWord, 0);

  // Importing: progress again, the answered choices shown but closed.
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_FALSE(dialog_->IsModal());
  EXPECT_TRUE(dialog_->getGauge()->IsShown());
  EXPECT_TRUE(dialog_->getStatusLine()->IsShown());
  EXPECT_TRUE(dialog_->getMultipleProjectChoice()->IsShown());
  EXPECT_FALSE(dialog_->getMultipleProjectChoice()->IsEnabled());
  EXPECT_TRUE(dialog_->getImportButton()->IsShown());
  EXPECT_FALSE(dialog_->getImportButton()->IsEnabled());
  // One yield came from the report of 0.5, so at least one more belongs to the question and the
  // return to progress.
  EXPECT_GE(yields_, 2);
  EXPECT_TRUE(dialog_->showProgress(0.75, "Activities (project 1)"));
  EXPECT_EQ(dialog_->getStatusLine()->GetLabel(), "Activities (project 1)");
}

TEST_F(ImportXerDlgTest, DeveloperToolsAddTheComparisonOption) {
  settings_.setBoolSetting("developer.tools.enable", true);
  struct Case {
    const char* name;
    std::size_t projects;
    int storepointEach;  // the choice's item, when it shows
    bool tick;
    int action;
    int comparison;
  };
  // With one project the choice is hidden and -1 leaves it alone, yet the action is still 1. With
  // two, item 1 gives action 2.
  const Case cases[] = {
      {"one project, untouched", 1, -1, false, 1, 0},
      {"one project, ticked", 1, -1, true, 1, 1},
      {"two projects, a storepoint each, ticked", 2, 1, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDialog();
    // With the developer tools on, the question is put even for a single project, so askWhile()
    // can be used for each case.
    const auto answer = askWhile(c.projects, [&] {
      EXPECT_TRUE(dialog_->getDeveloperPanel()->IsShown());
      EXPECT_TRUE(developerPicture().IsOk());
      EXPECT_EQ(dialog_->getMultipleProjectChoice()->IsShown(), c.projects > 1);
      EXPECT_EQ(dialog_->getComparisonOption()->GetLabel(), "Create UDFs for P6 scheduling data to compare against");
      EXPECT_FALSE(dialog_->getComparisonOption()->GetValue());
      if (c.storepointEach >= 0) dialog_->getMultipleProjectChoice()->SetSelection(c.storepointEach);
      dialog_->getComparisonOption()->SetValue(c.tick);
      press(dialog_->getImportButton());
    });
    EXPECT_EQ(options(answer).multipleProjectAction, c.action);
    EXPECT_EQ(options(answer).createComparisonFields, c.comparison);
    // Like the other choices, the panel is closed to changes once the question is answered.
    EXPECT_FALSE(dialog_->getDeveloperPanel()->IsEnabled());
  }
}

TEST_F(ImportXerDlgTest, EscapeAndTheCloseBoxDuringTheQuestionImport) {
  // The steps capture `this` and not the dialog, because freshDialog() replaces dialog_ before
  // each of them runs.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Escape", [this] { escape(); }},
      {"close box", [this] { dialog_->Close(); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    freshDialog();
    const auto answer = askWhile(2, [&] {
      // Item 1 is not the default, so an action of 2 below shows that the selection was read and
      // not replaced by the first item.
      dialog_->getMultipleProjectChoice()->SetSelection(1);
      way();
    });
    // As "&Import" with the choice as it stood, and back to progress.
    EXPECT_EQ(options(answer).multipleProjectAction, 2);
    EXPECT_TRUE(dialog_->IsShown());
    EXPECT_TRUE(dialog_->getGauge()->IsShown());
  }
}

TEST_F(ImportXerDlgTest, DuringProgressTheCloseBoxHidesAndEscapeDoesNothing) {
  dialog_->Show();
  // No question is running here, so Escape has nothing to answer and must not hide the window
  // either.
  escape();
  EXPECT_TRUE(dialog_->IsShown());
  dialog_->Close();
  EXPECT_FALSE(dialog_->IsShown());
  // The import goes on: reports still reach the hidden window.
  EXPECT_TRUE(dialog_->showProgress(0.6, "Activities (project 1)"));
  EXPECT_EQ(dialog_->getGauge()->GetValue(), 600);

  // A later question shows it again.
  bool shownDuringQuestion = false;
  // The dialog is hidden at this point; the flag is taken inside the loop, since the state
  // afterwards would not tell when it was shown.
  const auto answer = askWhile(2, [&] {
    shownDuringQuestion = dialog_->IsShown();
    press(dialog_->getImportButton());
  });
  EXPECT_TRUE(shownDuringQuestion);
  EXPECT_EQ(options(answer).multipleProjectAction, 1);

  // While importing the button shows but is closed: the close box hides again.
  dialog_->Close();
  EXPECT_FALSE(dialog_->IsShown());
}

TEST_F(ImportXerDlgTest, AQuestionEndedOtherwiseThanWithImportCancels) {
  // The loop ends with a code that is not the import button's, so the answer holds the
  // cancellation and no options.
  const auto answer = askWhile(2, [&] { dialog_->EndModal(wxID_CANCEL); });
  EXPECT_TRUE(std::holds_alternative<prj_convert::cancel_import_t>(answer));
}

TEST_F(ImportXerDlgTest, AnImportOfThreeProjectsRunsThroughTheDialog) {
  std::ifstream file(std::string(ORVANTO_TEST_DATA_DIR) + "/xer/three-projects-linked-in-a-chain.xer",
                     std::ios::binary);
  ASSERT_TRUE(file);
  dialog_->Show();
  int reports = 0;
  double last = 0;
  // Keeps the last fraction as well as passing it on, to compare with the gauge at the end.
  const prj_convert::XerProgress shown = [&](double fraction, const std::string& text) {
    ++reports;
    last = fraction;
    dialog_->showProgress(fraction, text);
  };
  bool asked = false;
  const auto project = prj_convert::importXer(
      file,
      [&](const prj_convert::XerProjectList& projects) {
        asked = true;
        // Queued from within the importer's callback, just before the question blocks, so the
        // press happens inside its modal loop.
        dialog_->CallAfter([&] {
          dialog_->getMultipleProjectChoice()->SetSelection(1);
          press(dialog_->getImportButton());
        });
        return dialog_->askOptions(projects, settings_);
      },
      shown);
  ASSERT_TRUE(asked);
  ASSERT_NE(project, nullptr);
  // Item 1 asked for a storepoint for each project, and the file has three.
  EXPECT_EQ(project->getStorepoints().size(), 3u);
  EXPECT_GT(reports, 10);
  // This holds even if the last report was dropped: a report is dropped only when its rounded
  // thousandths equal those already on the gauge.
  EXPECT_EQ(dialog_->getGauge()->GetValue(), std::lround(last * 1000));
  // At most one yield per report, and one after the question.
  EXPECT_LE(yields_, reports + 1);
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_FALSE(dialog_->getImportButton()->IsEnabled());
}

TEST_F(ImportXerDlgTest, TheSeamHandsItOutHiddenAsPlacedAndEachCallReachesIt) {
  auto* parent = new wxFrame(nullptr, wxID_ANY, "Program");
  parent->Show();
  {
    // The inner scope lets go of the interface before the parent frame is destroyed.
    const std::unique_ptr<XerImportUserInterface> shown =
        dialogSeam().createXerImportWindow({parent, "Import XER", wxSize(267, 185)});
    auto* dialog = dynamic_cast<ImportXerDlg*>(&shown->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), parent);
    EXPECT_EQ(dialog->GetTitle(), "Import XER");
    EXPECT_FALSE(dialog->IsShown());

    // A counter of its own: yields_ belongs to the fixture's dialog, which takes no part here.
    int yields = 0;
    shown->setYield([&yields] { ++yields; });
    shown->show();
    EXPECT_TRUE(dialog->IsShown());
    shown->showProgress(0.25, "Reading TASK");
    EXPECT_EQ(dialog->getGauge()->GetValue(), 250);
    EXPECT_EQ(dialog->getStatusLine()->GetLabel(), "Reading TASK");
    EXPECT_EQ(yields, 1);

    // Done by hand because askWhile() works on the fixture's dialog; the step is queued before the
    // question for the same reason as there.
    dialog->CallAfter([&] {
      dialog->getMultipleProjectChoice()->SetSelection(1);
      press(dialog->getImportButton());
    });
    const auto answer = shown->askOptions({{"PIER", 10}, {"DECK", 20}}, settings_);
    EXPECT_EQ(options(answer).multipleProjectAction, 2);
  }
  // Only queued for deletion; the pumping in TearDown() deals with this frame too.
  parent->Destroy();
}

}  // namespace
