#include "view/balloonnoteevent.h"

#include "cpmnote.h"
#include "view/projectview.h"

namespace orvanto {

wxDEFINE_EVENT(EVT_BALLOON_NOTE, BalloonNoteEvent);

wxIMPLEMENT_DYNAMIC_CLASS(BalloonNoteEvent, wxCommandEvent);

BalloonNoteEvent::BalloonNoteEvent() : wxCommandEvent(EVT_BALLOON_NOTE) {}

BalloonNoteEvent::BalloonNoteEvent(visualization::BalloonNote* note, std::int32_t button, ProjectView* view)
    : wxCommandEvent(EVT_BALLOON_NOTE), button_(button), note_(note), view_(view) {}

bool handleBalloonNoteEvent(BalloonNoteEvent& event) {
  using visualization::BalloonNote;
  BalloonNote* note = event.getNote();
  ProjectView* view = event.getView();
  if (note == nullptr || view == nullptr) return false;
  if (note->getType() != visualization::kCpmNoteType) {
    note->processButton(static_cast<std::uint32_t>(event.getButton()));
    note->setDone(true);
    return true;
  }
  const auto* cpm = dynamic_cast<const visualization::BN_CPM*>(note);
  if (cpm == nullptr) return false;
  // Each action removes the note: nothing of it is read after the call.
  switch (static_cast<std::uint32_t>(event.getButton())) {
    case BalloonNote::Recheck:
      note->setDone(true);
      view->recheckCpm();
      return true;
    case BalloonNote::Skip:
      note->setDone(true);
      view->showNextCpmFinding(true);
      return true;
    case BalloonNote::Stop:
      note->setDone(true);
      view->stopCpmChecker();
      return true;
    case BalloonNote::Explain: {
      const schedule::Uuid activity = cpm->getActivity();
      if (!view->explainCpmFinding(cpm->getFinding(), activity)) return false;
      note->setDone(true);
      view->showNextCpmFinding(true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace orvanto
