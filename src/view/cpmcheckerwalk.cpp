// The CPM checker walk: the checker's findings shown one at a time as a note
// on their activity, which the planner skips, explains, rechecks or stops.

#include "view/cpmcheckerwalk.h"

#include "activechain.h"
#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "cpmnote.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/balloonnoteevent.h"
#include "view/menucontext.h"
#include "view/menutrace.h"

#include <wx/docview.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>

namespace orvanto {

// The mode goes on before the recheck because a schedule without findings ends the walk inside
// recheckCpm, which turns the mode off again. Set afterwards, it would stay on with nothing to
// walk.
void CpmCheckerWalk::onToolsCpmChecker(wxCommandEvent&) {
  const MenuTrace trace("Tools > CPM Checker");
  setCpmCheckingMode(true);
  recheckCpm();
}

// The finding lists and the last activity's uuid are kept; getCheckerWalkActivity answers null
// from here on because the mode is off.
void CpmCheckerWalk::stopCpmChecker() {
  setCpmCheckingMode(false);
  visualization::removeCpmBalloonNotes(balloonNotes_);
  context_.postHint(editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "stop cpm checker");
}

// The lists are emptied before the document is asked for, so without a document no findings of an
// earlier run remain.
bool CpmCheckerWalk::runCpmChecker() {
  cpmFindings_.clear();
  if (ProjectDocument* document = context_.document()) {
    editing::runCpmCheck(document->getProjectManager(), cpmFindings_);
  }
  return true;
}

// Shows one finding or ends the walk. A missing document or active schedule gives no finding and
// so takes the same path as exhausted lists: a last check, the message, then the stop.
void CpmCheckerWalk::showNextCpmFinding(bool advance) {
  visualization::removeCpmBalloonNotes(balloonNotes_);
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  const std::optional<editing::CpmFindingLists::Finding> finding =
      schedule != nullptr ? cpmFindings_.next(advance, *schedule) : std::nullopt;
  if (finding) {
    // A kind without a text entry still gets its note, with no extra style.
    const visualization::CpmFindingText* text = visualization::cpmFindingText(finding->kind);
    std::unique_ptr<visualization::BalloonNote> note = std::make_unique<visualization::BN_CPM>(
        finding->activity->getUuid(), finding->kind, text != nullptr ? text->extraStyle : 0);
    note->setShown(true);
    visualization::addBalloonNote(balloonNotes_, note);
    // The uuid is kept instead of a pointer, so an activity removed later is simply not found by
    // getCheckerWalkActivity.
    cpmFindingActivity_ = finding->activity->getUuid();
    context_.scrollToActivity(*finding->activity, true);
    context_.postHint(editing::ProjectViewUpdateHints::ReorganizedChart, finding->reason);
    return;
  }
  // The project keeps the results of the walk as it ended.
  runCpmChecker();
  // The message box is modal and checking mode is still on while it is open; the mode ends only
  // once the box is answered.
  wxMessageBox("Finished checking CPM.", "CPM Checker", wxOK | wxCENTRE, context_.frame());
  stopCpmChecker();
}

void CpmCheckerWalk::recheckCpm() {
  visualization::removeCpmBalloonNotes(balloonNotes_);
  // The views update at once: the schedule is computed again before the check.
  context_.postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "cpm checker recheck");
  runCpmChecker();
  // The lists were just refilled, so advancing here would drop the first finding before it was
  // ever shown.
  showNextCpmFinding(false);
}

// Everything that can rule the explanation out is tested before the dialog opens, so the planner
// is not asked for a text that has nowhere to go. The document is marked modified only after the
// checker accepted the explanation; a cancelled dialog changes nothing.
bool CpmCheckerWalk::explainCpmFinding(std::int32_t kind, const schedule::Uuid& activity) {
  const schedule::ExplanationType type = editing::explanationTypeForFinding(kind);
  if (type == schedule::ExplanationType::NoExplanation) return false;
  ProjectDocument* document = context_.document();
  schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  const schedule::Activity* explained = schedule != nullptr ? schedule->findActivityByUuid(activity) : nullptr;
  if (explained == nullptr) return false;
  CreateExplanationAnswer answer;
  answer.type = type;
  answer.activity = activity;
  answer.activityId = explained->getId();
  if (dialogSeam().showCreateExplanation({context_.frame(), "Create Explanation", wxSize(267, 123)}, answer) !=
      wxID_OK) {
    return false;
  }
  if (!schedule->getCpmChecker().setExplanation(schedule::Explanation(answer.text, type), activity)) return false;
  document->Modify(true);
  return true;
}

const schedule::Activity* CpmCheckerWalk::getCheckerWalkActivity() const {
  if (!isCpmCheckingMode()) return nullptr;
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  return schedule != nullptr ? schedule->findActivityByUuid(cpmFindingActivity_) : nullptr;
}

// The pointers are borrowed: balloonNotes_ owns the notes, and a pointer is good only until its
// note is removed, which the next finding, a recheck or a stop does.
std::vector<visualization::BalloonNote*> CpmCheckerWalk::getBalloonNotes() const {
  std::vector<visualization::BalloonNote*> notes;
  visualization::copyBalloonNotes(balloonNotes_, notes);
  return notes;
}

// The uuid is read from each entry, so the removed activities must still exist during this call;
// null entries are passed over. The finding lists are left as they are.
void CpmCheckerWalk::forgetRemovedActivities(const std::vector<const schedule::Activity*>& removed) {
  if (balloonNotes_.empty()) return;
  for (const schedule::Activity* activity : removed) {
    if (activity != nullptr) visualization::removeCpmBalloonNotesOf(balloonNotes_, activity->getUuid());
  }
}

void CpmCheckerWalk::onBalloonNoteEvent(BalloonNoteEvent& event) { handleBalloonNoteEvent(event); }

// Handling a click can remove the very note that was clicked, so the work waits until the current
// mouse event is over. By then the note may be gone: the captured pointer is only compared with
// the addresses in the list, and the event gets the listed note. The lambda also captures the
// walk, which must still exist when the queued call runs.
void CpmCheckerWalk::clickBalloonNote(const visualization::BalloonNote* note, std::int32_t button) {
  context_.view().CallAfter([this, note, button] {
    const auto listed = std::find_if(balloonNotes_.begin(), balloonNotes_.end(),
                                     [note](const auto& held) { return held.get() == note; });
    if (listed == balloonNotes_.end()) return;
    BalloonNoteEvent event(listed->get(), button, this);
    context_.view().ProcessEvent(event);
  });
}

}  // namespace orvanto
