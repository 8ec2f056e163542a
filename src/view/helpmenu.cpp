// The project view's Help menu: the main frame does each command's work.

#include "view/helpmenu.h"

#include "view/helpmenurows.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "view/shell.h"

#include <wx/menu.h>

namespace orvanto {

namespace {

using MainFrameCommand = void (ShellFrame::*)(wxCommandEvent&);

// Without a main frame the command does nothing, but is traced all the same.
void passToMainFrame(const char* path, MainFrameCommand work, wxCommandEvent& event) {
  // The trace must stay a named object: an unnamed temporary would be destroyed at the end of its
  // own statement, before the command runs.
  const MenuTrace trace(path);
  // The main frame is looked up for each command and not kept, so the handler goes by the frame
  // that exists now and not by the one seen when the menu was built.
  if (ShellFrame* main = topMainFrame()) (main->*work)(event);
}

}  // namespace

// Without a frame it returns before anything is allocated, and the context's help entry is left as
// it was. Rows go in before they are enabled, since wxMenu can only enable an item it already
// holds.
bool HelpMenu::createHelpMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  auto* menu = new wxMenu;
  appendHelpRows(*menu, *frame);
  enableHelpItems(*menu, topMainFrame());
  context_.menus().help = menu;
  return true;
}

void HelpMenu::onHelpManual(wxCommandEvent& event) {
  passToMainFrame("Help > Orvanto Help", &ShellFrame::showHelp, event);
}

void HelpMenu::onHelpCheckForUpdates(wxCommandEvent& event) {
  passToMainFrame("Help > Check For Updates", &ShellFrame::openUpdatePage, event);
}

void HelpMenu::onHelpSendFeedback(wxCommandEvent& event) {
  passToMainFrame("Help > Send Feedback", &ShellFrame::sendFeedback, event);
}

void HelpMenu::onHelpShowAutoSaves(wxCommandEvent& event) {
  passToMainFrame("Help > Show Auto-Saves", &ShellFrame::showAutoSaves, event);
}

void HelpMenu::onHelpWebsite(wxCommandEvent& event) {
  passToMainFrame("Help > Orvanto Website", &ShellFrame::openWebsite, event);
}

void HelpMenu::onHelpAbout(wxCommandEvent& event) {
  passToMainFrame("Help > About Orvanto", &ShellFrame::showAbout, event);
}

}  // namespace orvanto
