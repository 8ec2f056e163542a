// The CPM checker's explanation dialogs as the planner reaches them: Create
// Explanation from the checker walk's Explain, CPM Checker Settings and
// Review Explanations from the Tools menu, each the program's own dialog in
// its modal loop, its buttons clicked as a click sends them.

#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/createexplanation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/reviewexplanations.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/programhelp.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "modalrun.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/cpmcheckerwalk.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docmdi.h>
#include <wx/helpbase.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::Explanation;
using schedule::ExplanationType;

namespace {

// A click on the dialog's button `id`, as the toolkit sends it.
void click(wxWindow& dialog, wxWindowID id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// Typing into a text field: the field takes the text and sends its event.
void type(wxTextCtrl& field, const std::string& text) { field.SetValue(wxString::FromUTF8(text)); }

void tick(wxCheckBox& box, bool on) {
  box.SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
  event.SetEventObject(&box);
  event.SetInt(on ? 1 : 0);
  box.GetEventHandler()->ProcessEvent(event);
}

using modaltest::runModal;

// The program's own dialogs, each held in its modal loop with the test's
// planner; what each was asked, as "<caption> <w>x<h> <frame|other>".
class ExplanationDialogs : public DialogSeam {
 public:
  int showCreateExplanation(const DialogPlacement& placement, CreateExplanationAnswer& answer) override {
    note(placement);
    return showCreateExplanationDialog(placement, answer, [this](CreateExplanation& dialog) {
      return runModal<CreateExplanation>(dialog, createPlanner);
    });
  }
  int showCpmCheckerSettings(const DialogPlacement& placement, wxView& view) override {
    note(placement);
    return showCpmCheckerSettingsDialog(placement, view, [this](CPMCheckerSettings& dialog) {
      return runModal<CPMCheckerSettings>(dialog, settingsPlanner);
    });
  }
  int showReviewExplanations(const DialogPlacement& placement, wxView& view) override {
    note(placement);
    return showReviewExplanationsDialog(placement, view, [this](ReviewExplanations& dialog) {
      return runModal<ReviewExplanations>(dialog, reviewPlanner);
    });
  }

  std::function<void(CreateExplanation&)> createPlanner;
  std::function<void(CPMCheckerSettings&)> settingsPlanner;
  std::function<void(ReviewExplanations&)> reviewPlanner;
  const wxWindow* frame = nullptr;
  std::vector<std::string> asked;

 private:
  void note(const DialogPlacement& placement) {
    asked.push_back(placement.caption.utf8_string() + " " + std::to_string(placement.size.GetWidth()) + "x" +
                    std::to_string(placement.size.GetHeight()) + (placement.parent == frame ? " frame" : " other"));
  }
};

// A manual that writes down the sections it is asked to show.
class SectionManual : public wxHelpControllerBase {
 public:
  bool Initialize(const wxString&) override { return true; }
  bool LoadFile(const wxString&) override { return true; }
  bool DisplayContents() override { return true; }
  bool DisplaySection(int section) override {
    sections.push_back(section);
    return true;
  }
  bool DisplayBlock(long) override { return false; }
  bool KeywordSearch(const wxString&, wxHelpSearchMode) override { return false; }
  bool Quit() override { return true; }

  std::vector<int> sections;
};

class ScopedProgramHelp {
 public:
  explicit ScopedProgramHelp(wxHelpControllerBase* help) { setProgramHelp(help); }
  ~ScopedProgramHelp() { setProgramHelp(nullptr); }
  ScopedProgramHelp(const ScopedProgramHelp&) = delete;
  ScopedProgramHelp& operator=(const ScopedProgramHelp&) = delete;
};

// The menu fixture's schedule (A100, A110, A120) in a project window, with
// the dialogs above and the document unmodified.
class ExplanationWindow {
 public:
  ExplanationWindow() {
    auto owned = std::make_unique<ExplanationDialogs>();
    dialogs = owned.get();
    seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "explained.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    dialogs->frame = view->GetFrame();
    wxtest::pumpPending();
    document->Modify(false);
  }
  ~ExplanationWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  ExplanationWindow(const ExplanationWindow&) = delete;
  ExplanationWindow& operator=(const ExplanationWindow&) = delete;

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::CpmChecker& checker() { return schedule().getCpmChecker(); }
  schedule::Uuid uuid(const std::string& id) { return schedule().findActivityById(id)->getUuid(); }
  void explain(const std::string& id, ExplanationType type, const std::string& text) {
    ASSERT_TRUE(checker().setExplanation(Explanation(text, type), uuid(id)));
  }
  // "<activity ID> <type name>: <text>" of every stored explanation, sorted.
  std::vector<std::string> stored() {
    std::vector<std::string> lines;
    for (const auto& [activity, explanation] : checker().collectExplanations()) {
      const schedule::Activity* found = schedule().findActivityByUuid(activity);
      lines.push_back((found != nullptr ? found->getId() : "?") + " " +
                      schedule::explanationTypeName(explanation.type) + ": " + explanation.text);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  bool command(int id) { return guitest::sendMenuCommand(*view->GetFrame(), id); }

  filetest::ScratchFolder folder;
  ExplanationDialogs* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  ProjectView* view = nullptr;
};

}  // namespace

// The walk's Explain with the program's dialog: it shows the finding's type
// and the activity; OK stores the typed text for the activity under that
// type and marks the document; another type stays beside it, the same type
// replaces it, and Cancel changes nothing.
TEST(CpmExplanations, ExplainStoresTheTypedTextBesideOtherTypesAndCancelChangesNothing) {
  ExplanationWindow window;
  struct Step {
    std::int32_t finding;  // the walk's finding kind
    std::string typed;
    wxWindowID button;
    std::string typeShown;
    bool stored;
    std::vector<std::string> after;
  };
  const Step steps[] = {
      {6,
       "Contract milestone",
       wxID_OK,
       "Non-Exempt Constraint",
       true,
       {"A110 Non-Exempt Constraint: Contract milestone"}},
      {4,
       "Long pour",
       wxID_OK,
       "Excessive Duration",
       true,
       {"A110 Excessive Duration: Long pour", "A110 Non-Exempt Constraint: Contract milestone"}},
      {6,
       "Client's date",
       wxID_OK,
       "Non-Exempt Constraint",
       true,
       {"A110 Excessive Duration: Long pour", "A110 Non-Exempt Constraint: Client's date"}},
      {2,
       "Never stored",
       wxID_CANCEL,
       "Excessive Free Float",
       false,
       {"A110 Excessive Duration: Long pour", "A110 Non-Exempt Constraint: Client's date"}},
      // An empty explanation is an explanation.
      {5,
       "",
       wxID_OK,
       "Excessive Lag",
       true,
       {"A110 Excessive Duration: Long pour", "A110 Excessive Lag: ", "A110 Non-Exempt Constraint: Client's date"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    window.document->Modify(false);
    std::string shown;
    window.dialogs->createPlanner = [&](CreateExplanation& dialog) {
      shown = dialog.GetTitle().utf8_string() + " | " + dialog.getTypeLabel()->GetLabel().utf8_string() + " | " +
              dialog.getActivityLabel()->GetLabel().utf8_string() + " | " +
              dialog.getTextCtrl()->GetValue().utf8_string();
      type(*dialog.getTextCtrl(), step.typed);
      click(dialog, step.button);
    };
    EXPECT_EQ(window.view->getMenuHandlers().get<CpmCheckerWalk>().explainCpmFinding(step.finding, window.uuid("A110")),
              step.stored);
    EXPECT_EQ(shown, "Create Explanation | " + step.typeShown + " | A110 | ");
    EXPECT_EQ(window.stored(), step.after);
    EXPECT_EQ(window.document->IsModified(), step.stored);
  }
  EXPECT_EQ(window.dialogs->asked.size(), 5u);
  EXPECT_EQ(window.dialogs->asked.front(), "Create Explanation 267x123 frame");
}

// The dialog as the walk opens it: its window id and name, resizable, the
// text field with its id taking the extra size, and OK and Cancel.
TEST(CpmExplanations, CreateExplanationIsAResizableDialogWithItsControls) {
  ExplanationWindow window;
  CreateExplanation dialog(ExplanationType::ExcessiveTotalFloat, "A120", window.view->GetFrame(), "Create Explanation",
                           wxSize(267, 123));
  EXPECT_EQ(dialog.GetId(), 10001);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(dialog.getTypeLabel()->GetLabel(), "Excessive Total Float");
  EXPECT_EQ(dialog.getActivityLabel()->GetLabel(), "A120");
  EXPECT_EQ(dialog.FindWindow(CreateExplanation::kTextId), dialog.getTextCtrl());
  EXPECT_TRUE(dialog.getTextCtrl()->IsMultiLine());
  EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)), nullptr);
  EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)), nullptr);
  const wxSize text = dialog.getTextCtrl()->GetSize();
  dialog.SetSize(dialog.GetSize() + wxSize(120, 80));
  dialog.Layout();
  EXPECT_GT(dialog.getTextCtrl()->GetSize().GetWidth(), text.GetWidth());
  EXPECT_GT(dialog.getTextCtrl()->GetSize().GetHeight(), text.GetHeight());
}

// Tools > CPM Checker Settings opens on the project's nine limits, each in
// its range; Save stores what the planner set, marks the document and ends
// with the save code.
TEST(CpmExplanations, SettingsOpenOnTheProjectsLimitsAndSaveStoresThem) {
  ExplanationWindow window;
  const schedule::CheckerSettings project{2, 3, 4, 5, 6, 7, 8, 9, 10};
  window.document->getProjectManager().setCheckerSettings(project);
  struct Row {
    const char* label;
    int opened;
    int maximum;
    int set;
  };
  // In the dialog's order: counts and days first, the percents last.
  const Row rows[] = {
      {"Maximum Open Starts:", 2, 9999, 11},     {"Maximum Open Finishes:", 3, 9999, 12},
      {"Excessive Free Float:", 4, 9999, 13},    {"Excessive Total Float:", 5, 9999, 14},
      {"Excessive Duration:", 6, 9999, 9999},    {"Excessive Lag:", 10, 9999, 0},
      {"Maximum Constraints:", 9, 9999, 17},     {"Minimum Percent Critical:", 7, 100, 25},
      {"Maximum Percent Critical:", 8, 100, 25},
  };
  int result = 0;
  window.dialogs->settingsPlanner = [&](CPMCheckerSettings& dialog) {
    for (std::size_t i = 0; i < CPMCheckerSettings::kLimitCount; ++i) {
      SCOPED_TRACE(rows[i].label);
      EXPECT_EQ(CPMCheckerSettings::limitLabels()[i], std::string(rows[i].label));
      wxSpinCtrl* spin = dialog.getLimitControl(i);
      EXPECT_EQ(dialog.FindWindow(CPMCheckerSettings::kFirstLimitId + static_cast<int>(i)), spin);
      EXPECT_EQ(spin->GetValue(), rows[i].opened);
      EXPECT_EQ(spin->GetMin(), 0);
      EXPECT_EQ(spin->GetMax(), rows[i].maximum);
      spin->SetValue(rows[i].set);
    }
    click(dialog, wxID_SAVE);
  };
  LogCapture log;
  ASSERT_TRUE(window.command(command::CpmCheckerSettings));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering Tools > CPM Checker Settings"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Leaving Tools > CPM Checker Settings"));
  EXPECT_EQ(window.dialogs->asked, std::vector<std::string>{"CPM Checker Settings 267x185 frame"});
  const schedule::CheckerSettings saved{11, 12, 13, 14, 9999, 25, 25, 17, 0};
  EXPECT_EQ(window.document->getProjectManager().getCheckerSettings(), saved);
  EXPECT_TRUE(window.document->IsModified());

  // The result reaches the caller: the seam's answer is the loop's.
  CPMCheckerSettings* opened = nullptr;
  window.dialogs->settingsPlanner = [&](CPMCheckerSettings& dialog) {
    opened = &dialog;
    click(dialog, wxID_SAVE);
  };
  result = window.dialogs->showCpmCheckerSettings({window.view->GetFrame(), "CPM Checker Settings", {267, 185}},
                                                  *window.view);
  EXPECT_EQ(result, wxID_SAVE);
  EXPECT_EQ(result, 5003);
  EXPECT_NE(opened, nullptr);
}

// A minimum percent critical above the maximum is refused with a message and
// the dialog stays open with nothing stored; Cancel then leaves the project
// and the document as they were.
TEST(CpmExplanations, SettingsRefuseAMinimumPercentAboveTheMaximum) {
  ExplanationWindow window;
  const schedule::CheckerSettings before = window.document->getProjectManager().getCheckerSettings();
  wxString told;
  wxString title;
  bool stayedOpen = false;
  window.dialogs->settingsPlanner = [&](CPMCheckerSettings& dialog) {
    dialog.getLimitControl(0)->SetValue(5);
    dialog.getLimitControl(7)->SetValue(30);
    dialog.getLimitControl(8)->SetValue(25);
    wxTEST_DIALOG(click(dialog, wxID_SAVE), MessageAnswer(told, wxID_OK, &title));
    stayedOpen = dialog.IsModal() && dialog.IsShown();
    click(dialog, wxID_CANCEL);
  };
  const int result = window.dialogs->showCpmCheckerSettings(
      {window.view->GetFrame(), "CPM Checker Settings", {267, 185}}, *window.view);
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(told, "The minimum percent critical cannot be above the maximum percent critical.");
  EXPECT_EQ(title, "Error Saving CPM Checker Settings");
  EXPECT_EQ(window.document->getProjectManager().getCheckerSettings(), before);
  EXPECT_FALSE(window.document->IsModified());
}

// Help shows the settings' topic through the program's manual; without a
// manual the button is disabled.
TEST(CpmExplanations, SettingsHelpShowsItsTopicOrIsDisabledWithoutAManual) {
  ExplanationWindow window;
  {
    CPMCheckerSettings dialog(*window.view, window.view->GetFrame(), "CPM Checker Settings", wxSize(267, 185));
    EXPECT_FALSE(dialog.FindWindow(wxID_HELP)->IsEnabled());
  }
  SectionManual manual;
  const ScopedProgramHelp help(&manual);
  CPMCheckerSettings dialog(*window.view, window.view->GetFrame(), "CPM Checker Settings", wxSize(267, 185));
  click(dialog, wxID_HELP);
  EXPECT_EQ(manual.sections, std::vector<int>{1037});
  EXPECT_FALSE(window.document->IsModified());
}

namespace {

// What the review shows of each entry, as "<position> | <type> | <activity> |
// <text> | <delete box> | <Previous> <Next>" with the buttons as 1 enabled
// and 0 disabled.
std::string showing(const ReviewExplanations& dialog) {
  return dialog.getPositionLabel()->GetLabel().utf8_string() + " | " + dialog.getTypeLabel()->GetLabel().utf8_string() +
         " | " + dialog.getActivityLabel()->GetLabel().utf8_string() + " | " +
         dialog.getTextCtrl()->GetValue().utf8_string() + " | " + (dialog.getDeleteBox()->IsChecked() ? "x" : "-") +
         " | " + std::to_string(dialog.getPreviousButton()->IsEnabled()) + " " +
         std::to_string(dialog.getNextButton()->IsEnabled());
}

}  // namespace

// With one entry both paging buttons are disabled and it reads "1 of 1";
// two types on one activity both survive a review without marks, and the
// document is not marked for a review that changed nothing.
TEST(CpmExplanations, ReviewWithoutChangesKeepsEveryExplanationAndLeavesTheDocument) {
  ExplanationWindow window;
  window.explain("A110", ExplanationType::ExcessiveLag, "Curing");
  std::vector<std::string> seen;
  window.dialogs->reviewPlanner = [&](ReviewExplanations& dialog) {
    seen.push_back(showing(dialog));
    click(dialog, wxID_OK);
  };
  ASSERT_TRUE(window.command(command::ReviewExplanations));
  EXPECT_EQ(seen, std::vector<std::string>{"1 of 1 | Excessive Lag | A110 | Curing | - | 0 0"});
  EXPECT_EQ(window.dialogs->asked, std::vector<std::string>{"Review Explanations 267x185 frame"});

  window.explain("A110", ExplanationType::NonExemptConstraint, "Permit date");
  seen.clear();
  window.dialogs->reviewPlanner = [&](ReviewExplanations& dialog) {
    seen.push_back(showing(dialog));
    click(dialog, ReviewExplanations::kNextId);
    seen.push_back(showing(dialog));
    click(dialog, wxID_OK);
  };
  ASSERT_TRUE(window.command(command::ReviewExplanations));
  EXPECT_EQ(seen, (std::vector<std::string>{"1 of 2 | Non-Exempt Constraint | A110 | Permit date | - | 0 1",
                                            "2 of 2 | Excessive Lag | A110 | Curing | - | 1 0"}));
  EXPECT_EQ(window.stored(),
            (std::vector<std::string>{"A110 Excessive Lag: Curing", "A110 Non-Exempt Constraint: Permit date"}));
  EXPECT_FALSE(window.document->IsModified());
}

// Edits and marks are stored before every move: a marked entry shows marked
// when paged back to, and unmarking it keeps it. OK writes the edited texts
// and leaves out the marked entries, and marks the document; Cancel after
// the same steps changes nothing. An explanation of a deleted activity says
// so.
TEST(CpmExplanations, ReviewOkWritesEditsAndDeletionsAndCancelChangesNothing) {
  for (const wxWindowID ending : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(ending);
    ExplanationWindow window;
    window.explain("A100", ExplanationType::ExcessiveDuration, "Long pour");
    window.explain("A110", ExplanationType::ExcessiveDuration, "Slow crane");
    window.explain("A120", ExplanationType::ExcessiveDuration, "Winter");
    window.explain("A120", ExplanationType::ExcessiveLag, "Curing");
    schedule::Activity gone("GONE", schedule::BaseUnit::Days);
    window.explain(window.schedule().addActivity(gone)->getId(), ExplanationType::ExcessiveLag, "Orphan");
    ASSERT_TRUE(window.schedule().deleteActivity(window.schedule().findActivityById("GONE")));
    const std::vector<std::string> before = window.stored();
    window.document->Modify(false);

    std::vector<std::string> seen;
    window.dialogs->reviewPlanner = [&](ReviewExplanations& dialog) {
      seen.push_back(showing(dialog));  // A100 duration
      tick(*dialog.getDeleteBox(), true);
      click(dialog, ReviewExplanations::kNextId);  // A110 duration
      type(*dialog.getTextCtrl(), "Tower crane only");
      click(dialog, ReviewExplanations::kNextId);  // A120 duration
      tick(*dialog.getDeleteBox(), true);
      click(dialog, ReviewExplanations::kPreviousId);  // back to A110
      seen.push_back(showing(dialog));
      click(dialog, ReviewExplanations::kNextId);  // A120 duration, still marked
      seen.push_back(showing(dialog));
      tick(*dialog.getDeleteBox(), false);
      click(dialog, ReviewExplanations::kNextId);  // A120 lag
      click(dialog, ReviewExplanations::kNextId);  // the orphan
      seen.push_back(showing(dialog));
      click(dialog, ReviewExplanations::kPreviousId);
      click(dialog, ReviewExplanations::kPreviousId);
      seen.push_back(showing(dialog));
      click(dialog, ending);
    };
    ASSERT_TRUE(window.command(command::ReviewExplanations));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 of 5 | Excessive Duration | A100 | Long pour | - | 0 1",
                        "2 of 5 | Excessive Duration | A110 | Tower crane only | - | 1 1",
                        "3 of 5 | Excessive Duration | A120 | Winter | x | 1 1",
                        "5 of 5 | Excessive Lag | (activity not found) | Orphan | - | 1 0",
                        "3 of 5 | Excessive Duration | A120 | Winter | - | 1 1",
                    }));
    if (ending == wxID_OK) {
      EXPECT_EQ(window.stored(),
                (std::vector<std::string>{"? Excessive Lag: Orphan", "A110 Excessive Duration: Tower crane only",
                                          "A120 Excessive Duration: Winter", "A120 Excessive Lag: Curing"}));
      EXPECT_TRUE(window.document->IsModified());
    } else {
      EXPECT_EQ(window.stored(), before);
      EXPECT_FALSE(window.document->IsModified());
    }
  }
}

// Marking every entry and confirming leaves the checker with none.
TEST(CpmExplanations, ReviewWithEveryEntryMarkedLeavesNoExplanations) {
  ExplanationWindow window;
  window.explain("A100", ExplanationType::OpenStart, "Contract start");
  window.explain("A120", ExplanationType::OpenFinish, "Handover");
  window.dialogs->reviewPlanner = [&](ReviewExplanations& dialog) {
    tick(*dialog.getDeleteBox(), true);
    click(dialog, ReviewExplanations::kNextId);
    tick(*dialog.getDeleteBox(), true);
    click(dialog, wxID_OK);
  };
  ASSERT_TRUE(window.command(command::ReviewExplanations));
  EXPECT_TRUE(window.stored().empty());
  EXPECT_TRUE(window.document->IsModified());
}
