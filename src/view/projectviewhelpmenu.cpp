// The project view's Help menu: the main frame does each command's work.

#include "app/commandids.h"
#include "app/mainorvantoframe.h"
#include "app/menurows.h"
#include "view/menutrace.h"
#include "view/projectview.h"

#include <wx/menu.h>

#include <initializer_list>

namespace orvanto {

// Builds the Help menu and passes each of its commands to the main frame, which does the work.
// Items are enabled while the menu is built, according to what the main frame says it can do, and
// without a main frame they are all disabled. The handlers look the frame up again at each call
// and hand it the original event.
bool ProjectView::createHelpMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  auto* menu = new wxMenu;
  appendRows(*menu, *frame,
             {{command::HelpManual, "&Orvanto Help...\tF1", "Read the User Manual.", wxITEM_NORMAL, "question-@x.png"},
              {command::CheckForUpdates, "&Check for Updates...", "Check the Orvanto Website for updates.",
               wxITEM_NORMAL, "system-software-update-@x.png"},
              {command::SendFeedback, "Send &Feedback..."},
              {command::ShowAutoSaves, "Show Auto-&Saves..."},
              {command::Website, "Orvanto &Website..."},
              {command::About, "&About Orvanto..."}});
  const MainOrvantoFrame* main = topMainFrame();
  for (const wxWindowID id :
       std::initializer_list<wxWindowID>{command::HelpManual, command::CheckForUpdates, command::SendFeedback,
                                         command::ShowAutoSaves, command::Website, command::About}) {
    // Availability is asked for here, not in the handlers, so a later change in the frame's answer
    // doesn't show until this code runs again. The rows must already be appended, because Enable
    // finds an item by its id.
    menu->Enable(id, main != nullptr && main->isHelpCommandAvailable(id));
  }
  menus_.help = menu;
  return true;
}

void ProjectView::onHelpManual(wxCommandEvent& event) {
  const MenuTrace trace("Help > Orvanto Help");
  // With no main frame the command ends quietly after its trace; the handlers below follow the
  // same pattern.
  if (MainOrvantoFrame* main = topMainFrame()) main->showHelp(event);
}

void ProjectView::onHelpCheckForUpdates(wxCommandEvent& event) {
  const MenuTrace trace("Help > Check For Updates");
  if (MainOrvantoFrame* main = topMainFrame()) main->openUpdatePage(event);
}

void ProjectView::onHelpSendFeedback(wxCommandEvent& event) {
  const MenuTrace trace("Help > Send Feedback");
  if (MainOrvantoFrame* main = topMainFrame()) main->sendFeedback(event);
}

void ProjectView::onHelpShowAutoSaves(wxCommandEvent& event) {
  const MenuTrace trace("Help > Show Auto-Saves");
  if (MainOrvantoFrame* main = topMainFrame()) main->showAutoSaves(event);
}

void ProjectView::onHelpWebsite(wxCommandEvent& event) {
  const MenuTrace trace("Help > Orvanto Website");
  if (MainOrvantoFrame* main = topMainFrame()) main->openWebsite(event);
}

void ProjectView::onHelpAbout(wxCommandEvent& event) {
  const MenuTrace trace("Help > About Orvanto");
  if (MainOrvantoFrame* main = topMainFrame()) main->showAbout(event);
}

}  // namespace orvanto
