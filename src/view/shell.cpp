/*
 * Casts the toolkit's top window and application object to the shell interfaces, giving null on a
 * mismatch.
 */
#include "view/shell.h"

#include <wx/app.h>
#include <wx/window.h>

namespace orvanto {

ShellFrame* topMainFrame() { return wxTheApp ? dynamic_cast<ShellFrame*>(wxTheApp->GetTopWindow()) : nullptr; }

ShellApplication* shellApplication() { return dynamic_cast<ShellApplication*>(wxApp::GetInstance()); }

}  // namespace orvanto
