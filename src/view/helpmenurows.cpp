/*
 * Fills a Help menu with its rows and then sets each row's enabled state from what the main frame
 * reports for that command id. The rows must be appended first, because the second step finds them
 * by id.
 */
#include "view/helpmenurows.h"

#include "ground/commandids.h"
#include "ground/menurows.h"
#include "view/shell.h"

#include <wx/menu.h>

namespace orvanto {

void appendHelpRows(wxMenu& menu, wxWindow& window) {
  appendRows(menu, window,
             {{command::HelpManual, "&Orvanto Help...\tF1", "Read the User Manual.", wxITEM_NORMAL, "question-@x.png"},
              {command::CheckForUpdates, "&Check for Updates...", "Check the Orvanto Website for updates.",
               wxITEM_NORMAL, "system-software-update-@x.png"},
              {command::SendFeedback, "Send &Feedback..."},
              {command::ShowAutoSaves, "Show Auto-&Saves..."},
              {command::Website, "Orvanto &Website..."},
              {command::About, "&About Orvanto..."}});
}

void enableHelpItems(wxMenu& menu, const ShellFrame* main) {
  // These ids must match the rows appended above: a row left out here would keep the enabled state
  // it was created with.
  for (const wxWindowID id : {command::HelpManual, command::CheckForUpdates, command::SendFeedback,
                              command::ShowAutoSaves, command::Website, command::About}) {
    // The null test comes first, so without a main frame nothing is asked of it and the item is
    // disabled.
    menu.Enable(id, main != nullptr && main->isHelpCommandAvailable(id));
  }
}

}  // namespace orvanto
