#pragma once
// The Help menu, the same in the main frame and in each project window: its
// rows, and which of them are enabled, by what the main frame can do.

#include <wx/defs.h>

class wxMenu;
class wxWindow;

namespace orvanto {

class ShellFrame;

// The Help menu's rows; pictures sized for `window`'s screen.
void appendHelpRows(wxMenu& menu, wxWindow& window);

// Enables each Help item whose command `main` can do, disables the others; all
// of them without a main frame.
void enableHelpItems(wxMenu& menu, const ShellFrame* main);

}  // namespace orvanto
