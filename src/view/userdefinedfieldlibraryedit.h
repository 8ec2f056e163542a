#pragma once
// The one way the program edits a view's library of user-defined fields, from
// Info > User Defined Fields and from the field pane's "Library..." button:
// the library dialog over a copy of the active schedule's library, and after
// OK one undoable command that replaces it.
//
//   editUserDefinedFieldLibrary(frame, view);   // Info > User Defined Fields
//   editUserDefinedFieldLibrary(pane, view);    // "Library..."
//
// GUI thread only.

class wxView;
class wxWindow;

namespace orvanto {

// Shows the library dialog over `parent` (the dialog seam's
// showUserDefinedFields) and, after OK, submits the edited library to the
// view's document; the view rebuilds its panes' field rows as the command
// does, undoes and redoes. True when the command was submitted; false after
// Cancel, and with no active schedule (logged).
bool editUserDefinedFieldLibrary(wxWindow* parent, wxView& view);

}  // namespace orvanto
