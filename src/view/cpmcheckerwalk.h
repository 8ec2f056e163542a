#pragma once
// The CPM checker walk of a project window: Tools > CPM Checker checks the
// active schedule and shows its findings one at a time, as a balloon note on
// the activity found, which the planner skips, explains, rechecks or stops.
// The walk keeps the notes and the findings between clicks, apart from the
// view, which only draws the notes and asks for the activity of the one shown.
//
//   walk.onToolsCpmChecker(event);              // checking mode, first finding
//   walk.clickBalloonNote(note, BalloonNote::Skip);   // the next one, after the click
//
// GUI thread only.

#include "balloonnotelist.h"
#include "cpmfindinglists.h"
#include "uuid.h"

#include <cstdint>
#include <vector>

class wxCommandEvent;

namespace schedule {
class Activity;
}

namespace visualization {
class BalloonNote;
}

namespace orvanto {

class BalloonNoteEvent;
class MenuContext;

class CpmCheckerWalk {
 public:
  explicit CpmCheckerWalk(MenuContext& context) : context_(context) {}
  CpmCheckerWalk(const CpmCheckerWalk&) = delete;
  CpmCheckerWalk& operator=(const CpmCheckerWalk&) = delete;

  // While the CPM checker walks the schedule in this view, closing asks first.
  bool isCpmCheckingMode() const { return cpmCheckingMode_; }
  void setCpmCheckingMode(bool checking) { cpmCheckingMode_ = checking; }
  // The CPM checker's walk ends: its notes go and every view repaints.
  void stopCpmChecker();
  // Tools > CPM Checker: CPM checking mode on, then a recheck, which shows
  // the first finding.
  void onToolsCpmChecker(wxCommandEvent& event);
  // Checks the active schedule with the project's settings, criticality
  // taken from a copy of the active layout, stores the results on the
  // project and refills the finding lists; true.
  bool runCpmChecker();
  // The CPM notes go; the first remaining finding is shown as the one note,
  // with the chart centred on it and hint ReorganizedChart with its list's
  // reason. With `advance`, the finding shown until now is dropped first. At
  // the end of the lists the check runs once more, "Finished checking CPM."
  // is told and the walk stops.
  void showNextCpmFinding(bool advance);
  // Reschedules (hint ForceRescheduled, "cpm checker recheck"), runs the
  // check and shows the first finding.
  void recheckCpm();
  // Asks, through the dialog seam, for an explanation of the finding of
  // `kind` on `activity` and stores it with the active schedule's checker,
  // the document modified; true when one was stored. Open starts and finishes
  // (kinds 0 and 1), unknown kinds and an activity gone answer false at once.
  bool explainCpmFinding(std::int32_t kind, const schedule::Uuid& activity);
  // The activity of the finding shown; nil before the first.
  const schedule::Uuid& getCpmFindingActivity() const { return cpmFindingActivity_; }
  const editing::CpmFindingLists& getCpmFindings() const { return cpmFindings_; }
  // While CPM checking mode is on, the activity of the finding shown, when
  // the active schedule still holds it.
  const schedule::Activity* getCheckerWalkActivity() const;
  // The notes the chart draws, in the order they were added.
  std::vector<visualization::BalloonNote*> getBalloonNotes() const;
  // The notes on activities the schedule removed go with them.
  void forgetRemovedActivities(const std::vector<const schedule::Activity*>& removed);
  // A click on a note's button: the event goes to handleBalloonNoteEvent.
  void onBalloonNoteEvent(BalloonNoteEvent& event);
  // The chart's click on `button` of `note`, sent to the view as a
  // BalloonNoteEvent after the mouse event; a note the walk no longer lists
  // by then is ignored.
  void clickBalloonNote(const visualization::BalloonNote* note, std::int32_t button);

 private:
  MenuContext& context_;
  bool cpmCheckingMode_ = false;
  visualization::BalloonNoteList balloonNotes_;
  editing::CpmFindingLists cpmFindings_;
  schedule::Uuid cpmFindingActivity_{};
};

}  // namespace orvanto
