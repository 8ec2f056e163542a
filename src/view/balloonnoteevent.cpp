/*
 * Carries a click on a balloon note's button to the project view and acts on it. The event holds
 * plain pointers to the note and the walk and owns neither, so both must outlive its handling.
 * handleBalloonNoteEvent lets ordinary notes process their own button and passes the buttons of
 * CPM notes on to the walk.
 */
#include "view/balloonnoteevent.h"

#include "cpmnote.h"
#include "view/cpmcheckerwalk.h"

namespace orvanto {

wxDEFINE_EVENT(EVT_BALLOON_NOTE, BalloonNoteEvent);

wxIMPLEMENT_DYNAMIC_CLASS(BalloonNoteEvent, wxCommandEvent);

// An event made this way has neither note nor walk, and the handler answers it with false.
BalloonNoteEvent::BalloonNoteEvent() : wxCommandEvent(EVT_BALLOON_NOTE) {}

BalloonNoteEvent::BalloonNoteEvent(visualization::BalloonNote* note, std::int32_t button, CpmCheckerWalk* walk)
    : wxCommandEvent(EVT_BALLOON_NOTE), button_(button), note_(note), walk_(walk) {}

bool handleBalloonNoteEvent(BalloonNoteEvent& event) {
  using visualization::BalloonNote;
  BalloonNote* note = event.getNote();
  CpmCheckerWalk* walk = event.getWalk();
  if (note == nullptr || walk == nullptr) return false;
  if (note->getType() != visualization::kCpmNoteType) {
    note->processButton(static_cast<std::uint32_t>(event.getButton()));
    note->setDone(true);
    return true;
  }
  // The type tag alone is not relied on: a note that is no BN_CPM is refused.
  const auto* cpm = dynamic_cast<const visualization::BN_CPM*>(note);
  if (cpm == nullptr) return false;
  // Each action removes the note: nothing of it is read after the call.
  switch (static_cast<std::uint32_t>(event.getButton())) {
    case BalloonNote::Recheck:
      // The note is marked done first, since the walk may remove it.
      note->setDone(true);
      walk->recheckCpm();
      return true;
    case BalloonNote::Skip:
      note->setDone(true);
      walk->showNextCpmFinding(true);
      return true;
    case BalloonNote::Stop:
      note->setDone(true);
      walk->stopCpmChecker();
      return true;
    case BalloonNote::Explain: {
      const schedule::Uuid activity = cpm->getActivity();
      if (!walk->explainCpmFinding(cpm->getFinding(), activity)) return false;
      note->setDone(true);
      walk->showNextCpmFinding(true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace orvanto
