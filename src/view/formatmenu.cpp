// The project view's Format menu: each item opens the Format options window
// at the page that edits its part of the active layout. The window applies
// its pages itself, so the handlers only open it.

#include "view/formatmenu.h"

#include "dialogs/dialogseam.h"
#include "dialogs/formatpagetable.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "view/formatwindowhost.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"

#include <wx/menu.h>

#include <string>

namespace orvanto {

namespace {

// The window over `parent` (none: over no window) at `page`; its answer is
// not looked at, since the window has applied what it was told to.
void openFormatWindow(MenuContext& context, wxWindow* parent, int page) {
  if (context.document() == nullptr) return;
  FormatWindowHost host(context);
  dialogSeam().showOptionsWindow({parent, "Format", wxDefaultSize}, host, page);
}

// One Format item: its trace names `name`, the window opens over the view's
// frame.
void formatItem(MenuContext& context, const std::string& name, int page) {
  const MenuTrace trace("Format > " + name);
  openFormatWindow(context, context.frame(), page);
}

}  // namespace

bool formatPageOpens(int page) {
  const DialogSeam& seam = dialogSeam();
  return seam.isAvailable(DialogKind::OptionsWindow) && seam.isFormatPageAvailable(page);
}

bool FormatMenu::createFormatMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  wxMenu*& menu = context_.menus().format;
  menu = new wxMenu;
  appendRows(*menu, *frame,
             {{command::FormatTimescale, "&Timescale...", "Adjust the display options for the timescale."},
              {command::FormatColumns, "&Columns...", "Change column options for the Barchart view."},
              {command::FormatBars, "&Bars...", "Change the color and information displayed on activity bars."},
              {command::FormatNetwork, "&Network...", "Change the color and fonts displayed on the Network Diagram."},
              {command::FormatSightlines, "&Sightlines...", "Adjust the display options for sightlines."},
              {command::FormatOrganization, "&Organization...", "Change the way the schedule is organized."},
              {command::FormatDates, "&Dates...", "Adjust the display dates and times throughout the program."},
              {command::FormatCritical, "Cr&itical...",
               "Change the definition and appearance of critical activities and relationships."}});
  // The items stand in page order.
  int page = 0;
  for (wxMenuItem* item : menu->GetMenuItems()) item->Enable(formatPageOpens(page++));
  return true;
}

void FormatMenu::onFormatTimescale(wxCommandEvent&) { formatItem(context_, "Timescale", formatpage::Timescale); }
void FormatMenu::onFormatColumns(wxCommandEvent&) { formatItem(context_, "Columns", formatpage::Columns); }
void FormatMenu::onFormatBars(wxCommandEvent&) { formatItem(context_, "Bars", formatpage::Bars); }
void FormatMenu::onFormatNetworkDiagram(wxCommandEvent&) {
  formatItem(context_, "Network Diagram", formatpage::Network);
}
void FormatMenu::onFormatSightlines(wxCommandEvent&) { formatItem(context_, "Sightlines", formatpage::Sightlines); }
void FormatMenu::onFormatOrganization(wxCommandEvent&) {
  formatItem(context_, "Organization", formatpage::Organization);
}
void FormatMenu::onFormatDates(wxCommandEvent&) { formatItem(context_, "Dates", formatpage::Dates); }
void FormatMenu::onFormatCritical(wxCommandEvent&) { formatItem(context_, "Critical", formatpage::Critical); }

// The timescale's double click and the column header's menu open the window
// over no window.
void FormatMenu::showFormatOptions(int page) { openFormatWindow(context_, nullptr, page); }

}  // namespace orvanto
