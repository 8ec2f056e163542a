#pragma once
// Answers for the toolkit's colour and font dialogs inside a wxTEST_DIALOG
// block: the colour dialog is given its colour (or cancelled), and the first
// two recent colours it offered are kept; the font dialog is given its font
// and colour (or cancelled), and the font it started from is kept.
//
//   std::vector<wxColour> offered;
//   wxTEST_DIALOG(button->chooseColour(), ColourAnswer(*wxRED, wxID_OK, offered));
//   wxTEST_DIALOG(picker->chooseFont(), FontAnswer(wxFont(wxFontInfo(9).FaceName("Georgia")), *wxBLACK, wxID_OK));
//
// SavedRecentColours puts the colour buttons' shared recent colours back when
// the test ends.

#include "controls/colorbutton.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/colourdata.h>
#include <wx/fontdlg.h>
#include <wx/testing.h>

#include <vector>

namespace guitest {

// The native colour dialog reads the chosen colour back from its colour
// selection when it ends, so the answer is given to that selection (a
// GdkRGBA: four doubles).
inline void chooseInNativeColourDialog(wxColourDialog& dialog, const wxColour& colour) {
  struct SelectionRgba {
    double red, green, blue, alpha;
  };
  using GetSelection = void* (*)(void*);
  using SetRgba = void (*)(void*, const SelectionRgba*);
  const auto getSelection =
      reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
  const auto setRgba = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
  ASSERT_NE(getSelection, nullptr);
  ASSERT_NE(setRgba, nullptr);
  const SelectionRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
  setRgba(getSelection(dialog.GetHandle()), &rgba);
}

class ColourAnswer : public wxExpectModalBase<wxColourDialog, ColourAnswer> {
 public:
  ColourAnswer(const wxColour& chosen, int answer, std::vector<wxColour>& offered)
      : chosen_(chosen), answer_(answer), offered_(&offered) {}
  // When the offered colours do not matter.
  ColourAnswer(const wxColour& chosen, int answer) : chosen_(chosen), answer_(answer) {}

 protected:
  int OnInvoked(wxColourDialog* dialog) const override {
    wxColourData& data = dialog->GetColourData();
    if (offered_ != nullptr) *offered_ = {data.GetCustomColour(0), data.GetCustomColour(1)};
    // What the user does inside the dialog to its own list is not kept.
    data.SetCustomColour(5, wxColour(1, 1, 1));
    data.SetColour(chosen_);
    chooseInNativeColourDialog(*dialog, chosen_);
    return answer_;
  }

 private:
  wxColour chosen_;
  int answer_;
  std::vector<wxColour>* offered_ = nullptr;
};

class FontAnswer : public wxExpectModalBase<wxFontDialog, FontAnswer> {
 public:
  FontAnswer(const wxFont& chosen, const wxColour& colour, int answer, wxFont* initial = nullptr)
      : chosen_(chosen), colour_(colour), answer_(answer), initial_(initial) {}

 protected:
  int OnInvoked(wxFontDialog* dialog) const override {
    wxFontData& data = dialog->GetFontData();
    if (initial_ != nullptr) *initial_ = data.GetInitialFont();
    data.SetChosenFont(chosen_);
    data.SetColour(colour_);
    return answer_;
  }

 private:
  wxFont chosen_;
  wxColour colour_;
  int answer_;
  wxFont* initial_;
};

// The shared recent colours as they were, put back after the test.
class SavedRecentColours {
 public:
  SavedRecentColours() : saved_(orvanto::ColorButton::sharedColourData()) {}
  ~SavedRecentColours() { orvanto::ColorButton::sharedColourData() = saved_; }
  SavedRecentColours(const SavedRecentColours&) = delete;
  SavedRecentColours& operator=(const SavedRecentColours&) = delete;

 private:
  wxColourData saved_;
};

}  // namespace guitest
