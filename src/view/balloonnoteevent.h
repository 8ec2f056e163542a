#pragma once
// The event a click on a balloon note's button sends to the project view
// that shows the note, and the view's answer to it.
//
//   BalloonNoteEvent event(note, visualization::BalloonNote::Skip, view);
//   view->ProcessEvent(event);          // handleBalloonNoteEvent(event)
//
// GUI thread only.

#include <wx/event.h>

#include <cstdint>

namespace visualization {
class BalloonNote;
}

namespace orvanto {

class ProjectView;

class BalloonNoteEvent : public wxCommandEvent {
 public:
  BalloonNoteEvent();
  BalloonNoteEvent(visualization::BalloonNote* note, std::int32_t button, ProjectView* view);

  wxEvent* Clone() const override { return new BalloonNoteEvent(*this); }

  // The style bit of the clicked button (visualization::BalloonNote::Style).
  std::int32_t getButton() const { return button_; }
  visualization::BalloonNote* getNote() const { return note_; }
  ProjectView* getView() const { return view_; }

 private:
  std::int32_t button_ = 0;
  visualization::BalloonNote* note_ = nullptr;
  ProjectView* view_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(BalloonNoteEvent);
};

wxDECLARE_EVENT(EVT_BALLOON_NOTE, BalloonNoteEvent);

// The view's answer to a click. A note of another kind than the CPM
// checker's answers it itself and is done. A CPM note's Recheck, Skip and
// Stop set it done and recheck, show the next finding or stop the walk;
// Explain asks for the explanation and, when one was stored, is done and
// goes on as Skip. True when the click was acted on; false for another
// button of a CPM note, an Explain without explanation (the note stays as it
// was), or an event without note or view. The note may be gone afterwards.
bool handleBalloonNoteEvent(BalloonNoteEvent& event);

}  // namespace orvanto
