#pragma once
// The editable text box that has the keyboard focus, which the menu keys
// that also edit text (Cut, Copy, Paste, Select All, Delete) act on instead
// of the activities.
//
//   if (wxTextCtrl* text = focusedEditableText()) text->Cut();

class wxTextCtrl;

namespace orvanto {

// The main window of a composite control counts; null when the focus is
// elsewhere or the box is read-only.
wxTextCtrl* focusedEditableText();

}  // namespace orvanto
