#pragma once
// The event a click on a balloon note's button sends to the project view
// that shows the note, and the answer of the view's CPM checker walk to it.
//
//   BalloonNoteEvent event(note, visualization::BalloonNote::Skip, &walk);
//   view->ProcessEvent(event);          // handleBalloonNoteEvent(event)
//
// GUI thread only.

#include <wx/event.h>

#include <cstdint>

namespace visualization {
class BalloonNote;
}

namespace orvanto {

class CpmCheckerWalk;

class BalloonNoteEvent : public wxCommandEvent {
 public:
  BalloonNoteEvent();
  BalloonNoteEvent(visualization::BalloonNote* note, std::int32_t button, CpmCheckerWalk* walk);

  wxEvent* Clone() const override { return new BalloonNoteEvent(*this); }

  // The style bit of the clicked button (visualization::BalloonNote::Style).
  std::int32_t getButton() const { return button_; }
  visualization::BalloonNote* getNote() const { return note_; }
  CpmCheckerWalk* getWalk() const { return walk_; }

 private:
  std::int32_t button_ = 0;
  visualization::BalloonNote* note_ = nullptr;
  CpmCheckerWalk* walk_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(BalloonNoteEvent);
};

wxDECLARE_EVENT(EVT_BALLOON_NOTE, BalloonNoteEvent);

// The walk's answer to a click. A note of another kind than the CPM
// checker's answers it itself and is done. A CPM note's Recheck, Skip and
// Stop set it done and recheck, show the next finding or stop the walk;
// Explain asks for the explanation and, when one was stored, is done and
// goes on as Skip. True when the click was acted on; false for another
// button of a CPM note, an Explain without explanation (the note stays as it
// was), or an event without note or walk. The note may be gone afterwards.
bool handleBalloonNoteEvent(BalloonNoteEvent& event);

}  // namespace orvanto
