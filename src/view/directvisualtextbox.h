#pragma once
// Typing into a network box: the one in-place box a project view keeps open
// over its chart at a time, what it edits (the description or the original
// duration of one activity, found again by uuid), and the one undoable step
// the typing becomes on Enter.
//
//   view.getTextBox().createDirectVisualTextBox(at, size, activity, true, true);
//   ...                                          // Enter commits, Escape closes

#include "uuid.h"
#include "visualizerview.h"

#include <wx/string.h>

class wxCommandEvent;
class wxPoint;
class wxSize;

namespace schedule {
class Activity;
}

namespace orvanto {

class DirectVisualTextCtrl;
class ViewHost;

class DirectVisualTextBox {
 public:
  explicit DirectVisualTextBox(ViewHost& view) : view_(view) {}
  DirectVisualTextBox(const DirectVisualTextBox&) = delete;
  DirectVisualTextBox& operator=(const DirectVisualTextBox&) = delete;

  // Opens a box over the chart window at `position` (window pixels) for the
  // description, or the original duration, of `activity`; an open box closes
  // first. Without `keepText` it starts empty.
  void createDirectVisualTextBox(const wxPoint& position, const wxSize& size, const schedule::Activity& activity,
                                 bool editDescription, bool keepText);
  // The typed text goes to the activity as one step, and the box closes;
  // nothing without a box.
  void commitDirectVisualText();
  // Closes the box and throws the typing away; nothing without a box.
  void closeDirectVisualTextBox();
  DirectVisualTextCtrl* getDirectVisualTextBox() const { return box_; }
  // Which field of `activity` the open box edits, for the chart to leave out.
  visualization::InPlaceTextField getInPlaceTextField(const schedule::Activity* activity) const;

 private:
  void onDirectVisualTextEnter(wxCommandEvent& event);

  ViewHost& view_;
  DirectVisualTextCtrl* box_ = nullptr;
  bool forDescription_ = true;
  schedule::Uuid activity_{};
  // The duration box's numeric validator writes here; nothing reads it.
  wxString buffer_;
};

}  // namespace orvanto
