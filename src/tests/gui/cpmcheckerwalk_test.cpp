// The CPM checker walk in a project window: started from Tools > CPM
// Checker, its note's buttons answered as a click on them is, the
// explanation asked through a dialog seam of the test's own, and activities
// deleted under the walk.

#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "cpmnote.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "messageanswer.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/balloonnoteevent.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "view/viewupdatesink.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using visualization::BalloonNote;
using visualization::BN_CPM;

namespace cpmwalktest {

// The project view writing down the hints that reach it ("108 cpm checker
// next open start").
class CpmWalkTestView : public ProjectView {
 public:
  void OnUpdate(wxView* sender, wxObject* hint) override {
    hintsSent.push_back(guitest::hintText(hint));
    ProjectView::OnUpdate(sender, hint);
  }
  std::vector<std::string> hintsSent;

  wxDECLARE_DYNAMIC_CLASS(CpmWalkTestView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CpmWalkTestView, ProjectView);

}  // namespace cpmwalktest

namespace {

using cpmwalktest::CpmWalkTestView;

// Create Explanation, answering OK with `text` or, when `text` is empty,
// Cancel; each question written down as "'<caption>' <w>x<h> <parent>
// type <n> <activity ID>", the parent "frame" (the view's) or "other".
class CpmWalkExplanationSeam : public DialogSeam {
 public:
  explicit CpmWalkExplanationSeam(std::vector<std::string>& asked) : asked_(asked) {}
  bool isAvailable(DialogKind kind) const override { return kind == DialogKind::CreateExplanation; }
  int showCreateExplanation(const DialogPlacement& placement, CreateExplanationAnswer& answer) override {
    const bool frame = expectedFrame != nullptr && placement.parent == expectedFrame;
    asked_.push_back("'" + placement.caption.utf8_string() + "' " + std::to_string(placement.size.GetWidth()) + "x" +
                     std::to_string(placement.size.GetHeight()) + (frame ? " frame" : " other") + " type " +
                     std::to_string(static_cast<int>(answer.type)) + " " + answer.activityId);
    if (text.empty()) return wxID_CANCEL;
    answer.text = text;
    return wxID_OK;
  }

  const wxWindow* expectedFrame = nullptr;
  std::string text;

 private:
  std::vector<std::string>& asked_;
};

// Two open starts A and B and one constraint C, ending at a finish flag
// (never checked), so that nothing else is found:
//
//   A (3 days), B (2 days) -> C (start no earlier than 8 January) -> F
//
// in a project window with the explanation seam above.
class CpmWalkWindow {
 public:
  CpmWalkWindow() {
    using scheduletest::at;
    auto owned = std::make_unique<CpmWalkExplanationSeam>(asked);
    dialogs = owned.get();
    seam = std::make_unique<ScopedDialogSeam>(std::move(owned));
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(CpmWalkTestView));
    document = dynamic_cast<ProjectDocument*>(
        manager->CreateDocument((folder.path() / "walk.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
    EXPECT_NE(document, nullptr);
    auto project = projectfiletest::smallProject("Walk");
    schedule::ActivityManager& schedule = *project->getActiveActivityManager();
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(at(2024, 1, 1));
    schedule::Activity* a = menufixture::addTask(schedule, "A", at(2024, 1, 1), 3);
    schedule::Activity* b = menufixture::addTask(schedule, "B", at(2024, 1, 1), 2);
    schedule::Activity* c = menufixture::addTask(schedule, "C", at(2024, 1, 8), 2);
    c->setConstraint(schedule::ConstraintType::StartNoEarlier, at(2024, 1, 8));
    schedule::Activity* f = menufixture::addTask(schedule, "F", at(2024, 1, 10), 0, schedule::Activity::FinishFlag);
    for (auto [from, to] : {std::pair{a, c}, std::pair{b, c}, std::pair{c, f}}) {
      schedule::Relationship link(from, to);
      link.setType(schedule::Relationship::FS);
      EXPECT_EQ(schedule.addRelationship(link, true), schedule::RelationshipStatus::RelationshipAdded);
    }
    document->setProjectManager(std::move(project));
    view = dynamic_cast<CpmWalkTestView*>(document->GetDocumentTemplate()->CreateView(document));
    EXPECT_NE(view, nullptr);
    dialogs->expectedFrame = view->GetFrame();
    wxtest::pumpPending();
    document->Modify(false);
  }
  ~CpmWalkWindow() {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  CpmWalkWindow(const CpmWalkWindow&) = delete;
  CpmWalkWindow& operator=(const CpmWalkWindow&) = delete;

  schedule::ActivityManager& schedule() { return *document->getProjectManager().getActiveActivityManager(); }
  schedule::Activity* activity(const std::string& id) { return schedule().findActivityById(id); }
  CpmCheckerWalk& walk() { return view->getMenuHandlers().get<CpmCheckerWalk>(); }

  // The one CPM note shown; null (and a failure) when there is not exactly one.
  BN_CPM* note() {
    const std::vector<BalloonNote*> notes = view->getBalloonNotes();
    EXPECT_EQ(notes.size(), 1u);
    return notes.size() == 1 ? dynamic_cast<BN_CPM*>(notes.front()) : nullptr;
  }
  // "<finding> <activity ID>" of the note shown, or "none".
  std::string shown() {
    const std::vector<BalloonNote*> notes = view->getBalloonNotes();
    if (notes.empty()) return "none";
    const auto* cpm = dynamic_cast<const BN_CPM*>(notes.front());
    const schedule::Activity* on = cpm != nullptr ? cpm->findActivity(schedule()) : nullptr;
    return std::to_string(notes.size() == 1 && cpm != nullptr ? cpm->getFinding() : -1) + " " +
           (on != nullptr ? on->getId() : "?");
  }
  // A click on the shown note's button, as the chart's click dispatches it.
  bool press(std::uint32_t button) {
    BN_CPM* shownNote = note();
    if (shownNote == nullptr) return false;
    BalloonNoteEvent event(shownNote, static_cast<std::int32_t>(button), &walk());
    return handleBalloonNoteEvent(event);
  }
  // The same click ending the walk, answering its closing message box.
  std::string pressToEnd(std::uint32_t button) {
    wxString told;
    wxString title;
    bool handled = false;
    wxTEST_DIALOG(handled = press(button), MessageAnswer(told, wxID_OK, &title));
    EXPECT_TRUE(handled);
    return told.utf8_string() + " / " + title.utf8_string();
  }
  bool startWalk() { return guitest::sendMenuCommand(*view->GetFrame(), command::CpmChecker); }

  filetest::ScratchFolder folder;
  std::vector<std::string> asked;
  CpmWalkExplanationSeam* dialogs = nullptr;
  std::unique_ptr<ScopedDialogSeam> seam;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  CpmWalkTestView* view = nullptr;
};

const std::string kFinished = "Finished checking CPM. / CPM Checker";

}  // namespace

// Tools > CPM Checker reschedules, checks and shows A; Skip goes to B, then
// to C with Explain, then ends the walk with the message, the check run once
// more and CPM checking mode off. Each shown finding is the one shown note
// and posts its list's hint.
TEST(CpmCheckerWalk, ToolsItemStartsTheWalkAndSkipGoesThroughTheFindingsToTheEnd) {
  CpmWalkWindow window;
  window.view->hintsSent.clear();
  LogCapture log;
  ASSERT_TRUE(window.startWalk());
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering Tools > CPM Checker"));
  EXPECT_TRUE(window.walk().isCpmCheckingMode());
  EXPECT_EQ(window.view->hintsSent,
            (std::vector<std::string>{"180e cpm checker recheck", "108 cpm checker next open start"}));
  EXPECT_EQ(window.shown(), "0 A");
  BN_CPM* a = window.note();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isShown());
  EXPECT_FALSE(a->isDone());
  // The chart may have added where it placed the note.
  EXPECT_EQ(a->getStyle() & BalloonNote::ButtonBits,
            static_cast<std::uint32_t>(BalloonNote::Recheck | BalloonNote::Skip | BalloonNote::Stop));
  EXPECT_EQ(a->getTitle(), "CPM Checker: Open Start");
  EXPECT_EQ(window.walk().getCpmFindingActivity(), window.activity("A")->getUuid());
  EXPECT_EQ(window.view->getUpdateSink()->getCheckerWalkActivity(), window.activity("A"));

  window.view->hintsSent.clear();
  EXPECT_TRUE(window.press(BalloonNote::Skip));
  EXPECT_EQ(window.shown(), "0 B");
  EXPECT_EQ(window.view->hintsSent, std::vector<std::string>{"108 cpm checker next open start"});

  window.view->hintsSent.clear();
  EXPECT_TRUE(window.press(BalloonNote::Skip));
  EXPECT_EQ(window.shown(), "6 C");
  EXPECT_EQ(window.view->hintsSent, std::vector<std::string>{"108 cpm checker next constraint"});
  ASSERT_NE(window.note(), nullptr);
  EXPECT_EQ(
      window.note()->getStyle() & BalloonNote::ButtonBits,
      static_cast<std::uint32_t>(BalloonNote::Recheck | BalloonNote::Explain | BalloonNote::Skip | BalloonNote::Stop));
  EXPECT_EQ(window.note()->getTitle(), "CPM Checker: Unexplained Constraint");

  window.document->getProjectManager().setCheckerResults(schedule::CheckerResults());
  window.view->hintsSent.clear();
  EXPECT_EQ(window.pressToEnd(BalloonNote::Skip), kFinished);
  EXPECT_FALSE(window.walk().isCpmCheckingMode());
  EXPECT_EQ(window.shown(), "none");
  EXPECT_EQ(window.view->getUpdateSink()->getCheckerWalkActivity(), nullptr);
  EXPECT_EQ(window.view->hintsSent, std::vector<std::string>{"1000 stop cpm checker"});
  // The check ran once more: the project holds a dated run.
  EXPECT_FALSE(window.document->getProjectManager().getCheckerResults().date.is_special());
  EXPECT_EQ(window.asked, std::vector<std::string>{});
}

// Recheck while B shows starts again at A; Stop leaves checking mode; a
// button the note does not know is not acted on; and a click reaches the
// walk through the view's event handling, after the chart's mouse event.
TEST(CpmCheckerWalk, RecheckStartsAgainAndStopEndsTheWalk) {
  CpmWalkWindow window;
  ASSERT_TRUE(window.startWalk());
  ASSERT_TRUE(window.press(BalloonNote::Skip));
  ASSERT_EQ(window.shown(), "0 B");
  window.view->hintsSent.clear();
  EXPECT_TRUE(window.press(BalloonNote::Recheck));
  EXPECT_EQ(window.shown(), "0 A");
  EXPECT_EQ(window.view->hintsSent,
            (std::vector<std::string>{"180e cpm checker recheck", "108 cpm checker next open start"}));

  EXPECT_FALSE(window.press(BalloonNote::Ok));
  EXPECT_EQ(window.shown(), "0 A");
  EXPECT_FALSE(window.note()->isDone());

  // The chart's click: answered after the mouse event, through the view.
  window.walk().clickBalloonNote(window.note(), BalloonNote::Skip);
  EXPECT_EQ(window.shown(), "0 A");
  wxtest::pumpPending();
  EXPECT_EQ(window.shown(), "0 B");
  // A click on a note the view no longer lists does nothing.
  const BalloonNote* gone = window.note();
  ASSERT_TRUE(window.press(BalloonNote::Skip));
  window.walk().clickBalloonNote(gone, BalloonNote::Stop);
  wxtest::pumpPending();
  EXPECT_EQ(window.shown(), "6 C");
  EXPECT_TRUE(window.walk().isCpmCheckingMode());

  // A note of another kind answers the click itself and is done; an event
  // without a note is not acted on.
  BalloonNote plain("Plain", "A note", BalloonNote::Ok);
  BalloonNoteEvent plainClick(&plain, BalloonNote::Ok, &window.walk());
  LogCapture log;
  EXPECT_TRUE(handleBalloonNoteEvent(plainClick));
  EXPECT_TRUE(plain.isDone());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Can't process base class BalloonNote."));
  BalloonNoteEvent noNote(nullptr, BalloonNote::Skip, &window.walk());
  EXPECT_FALSE(handleBalloonNoteEvent(noNote));
  EXPECT_EQ(window.shown(), "6 C");

  window.view->hintsSent.clear();
  EXPECT_TRUE(window.press(BalloonNote::Stop));
  EXPECT_FALSE(window.walk().isCpmCheckingMode());
  EXPECT_EQ(window.shown(), "none");
  EXPECT_EQ(window.view->hintsSent, std::vector<std::string>{"1000 stop cpm checker"});
}

// Explain asks for the explanation over the child frame; a cancelled one
// leaves the note and the walk as they were; a confirmed one is stored with
// the schedule's checker, modifies the document and moves on, and the next
// check no longer finds C. Open starts and finishes are never explained.
TEST(CpmCheckerWalk, ExplainStoresTheExplanationAndMovesOn) {
  CpmWalkWindow window;
  ASSERT_TRUE(window.startWalk());
  ASSERT_TRUE(window.press(BalloonNote::Skip));
  ASSERT_TRUE(window.press(BalloonNote::Skip));
  ASSERT_EQ(window.shown(), "6 C");
  const schedule::Uuid c = window.activity("C")->getUuid();
  schedule::CpmChecker& checker = window.schedule().getCpmChecker();
  window.document->Modify(false);

  BN_CPM* note = window.note();
  EXPECT_FALSE(window.press(BalloonNote::Explain));
  EXPECT_EQ(window.asked, std::vector<std::string>{"'Create Explanation' 267x123 frame type 7 C"});
  EXPECT_EQ(window.note(), note);
  EXPECT_FALSE(note->isDone());
  EXPECT_FALSE(checker.hasExplanation(schedule::ExplanationType::NonExemptConstraint, c));
  EXPECT_FALSE(window.document->IsModified());

  window.asked.clear();
  window.dialogs->text = "Contract milestone";
  EXPECT_EQ(window.pressToEnd(BalloonNote::Explain), kFinished);
  EXPECT_EQ(window.asked, std::vector<std::string>{"'Create Explanation' 267x123 frame type 7 C"});
  ASSERT_TRUE(checker.hasExplanation(schedule::ExplanationType::NonExemptConstraint, c));
  EXPECT_EQ(checker.getExplanations(schedule::ExplanationType::NonExemptConstraint).at(c).text, "Contract milestone");
  EXPECT_TRUE(window.document->IsModified());
  EXPECT_FALSE(window.walk().isCpmCheckingMode());

  ASSERT_TRUE(window.startWalk());
  EXPECT_TRUE(window.walk().getCpmFindings().remaining(2).empty());
  EXPECT_EQ(window.shown(), "0 A");
  ASSERT_TRUE(window.press(BalloonNote::Skip));
  EXPECT_EQ(window.pressToEnd(BalloonNote::Skip), kFinished);

  window.asked.clear();
  for (const std::int32_t kind : {0, 1, -1, 7}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(window.walk().explainCpmFinding(kind, window.activity("A")->getUuid()));
  }
  EXPECT_TRUE(window.asked.empty());
}

// An activity deleted while the walk is under way: its finding is passed
// over, and a note on it goes with it.
TEST(CpmCheckerWalk, DeletedActivitiesAreLeftOutOfTheWalk) {
  CpmWalkWindow window;
  ASSERT_TRUE(window.startWalk());
  ASSERT_EQ(window.shown(), "0 A");
  ASSERT_TRUE(window.schedule().deleteActivity(window.activity("B")));
  wxtest::pumpPending();
  EXPECT_EQ(window.shown(), "0 A");
  EXPECT_TRUE(window.press(BalloonNote::Skip));
  EXPECT_EQ(window.shown(), "6 C");

  ASSERT_TRUE(window.schedule().deleteActivity(window.activity("C")));
  EXPECT_EQ(window.shown(), "none");
  EXPECT_EQ(window.view->getUpdateSink()->getCheckerWalkActivity(), nullptr);
  EXPECT_FALSE(window.walk().explainCpmFinding(6, window.walk().getCpmFindingActivity()));
  EXPECT_TRUE(window.asked.empty());
  wxtest::pumpPending();
}
