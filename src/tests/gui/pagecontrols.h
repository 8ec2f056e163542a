#pragma once
// Drives a page's controls as the planner does: the control takes the value,
// then sends the event the toolkit sends for a click or a choice, which goes
// up to the page's handlers.
//
//   pagetest::choose(*page, 10001, 5);     // "Month/Day" in the order choice
//   pagetest::tick(*page, 10009, false);   // clears "Major Sightlines"
//   pagetest::spin(*page, 10004, 3);       // the arrows, not typed text
//
// A missing control, or one of another kind, is a test failure.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

#include <gtest/gtest.h>

namespace pagetest {

template <typename T>
T* control(wxWindow& page, int id) {
  auto* found = dynamic_cast<T*>(page.FindWindow(id));
  EXPECT_NE(found, nullptr) << "no control " << id << " of the kind asked for";
  return found;
}

inline void choose(wxWindow& page, int id, int item) {
  auto* choice = control<wxChoice>(page, id);
  if (choice == nullptr) return;
  choice->SetSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, id);
  event.SetEventObject(choice);
  event.SetInt(item);
  event.SetString(choice->GetString(static_cast<unsigned int>(item)));
  choice->GetEventHandler()->ProcessEvent(event);
}

inline void tick(wxWindow& page, int id, bool on) {
  auto* box = control<wxCheckBox>(page, id);
  if (box == nullptr) return;
  box->SetValue(on);
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  event.SetEventObject(box);
  event.SetInt(on ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

inline void press(wxWindow& page, int id) {
  auto* button = control<wxRadioButton>(page, id);
  if (button == nullptr) return;
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, id);
  event.SetEventObject(button);
  event.SetInt(1);
  button->GetEventHandler()->ProcessEvent(event);
}

inline void click(wxWindow& button) {
  wxCommandEvent event(wxEVT_BUTTON, button.GetId());
  event.SetEventObject(&button);
  button.GetEventHandler()->ProcessEvent(event);
}

inline void click(wxWindow& page, int id) {
  if (auto* button = control<wxButton>(page, id)) click(*button);
}

inline void spin(wxWindow& page, int id, int value) {
  auto* spinner = control<wxSpinCtrl>(page, id);
  if (spinner == nullptr) return;
  spinner->SetValue(value);
  wxSpinEvent event(wxEVT_SPINCTRL, id);
  event.SetEventObject(spinner);
  event.SetPosition(value);
  spinner->GetEventHandler()->ProcessEvent(event);
}

}  // namespace pagetest
