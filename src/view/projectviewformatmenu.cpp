// The project view's Format menu: each item opens the Format options window
// at the page that edits its part of the active layout. The window applies
// its pages itself, so the handlers only open it.

#include "app/menurows.h"
#include "dialogs/dialogseam.h"
#include "view/menutrace.h"
#include "view/projectview.h"

#include <wx/menu.h>

#include <string>

namespace orvanto {

namespace {

constexpr wxWindowID kFormatColumns = 1097;
constexpr wxWindowID kFormatBars = 1098;
constexpr wxWindowID kFormatNetworkDiagram = 1099;
constexpr wxWindowID kFormatSightlines = 1100;
constexpr wxWindowID kFormatOrganization = 1101;
constexpr wxWindowID kFormatDates = 1102;
constexpr wxWindowID kFormatCritical = 1103;
constexpr wxWindowID kFormatTimescale = 1104;

// The window's notebook pages, in its order.
constexpr int kTimescalePage = 0;
constexpr int kColumnsPage = 1;
constexpr int kBarsPage = 2;
constexpr int kNetworkPage = 3;
constexpr int kSightlinesPage = 4;
constexpr int kOrganizationPage = 5;
constexpr int kDatesPage = 6;
constexpr int kCriticalPage = 7;

// The window over `parent` (none: over no window) at `page`; its answer is
// not looked at, since the window has applied what it was told to.
void openFormatWindow(ProjectView& view, wxWindow* parent, int page) {
  dialogSeam().showOptionsWindow({parent, "Format", wxDefaultSize}, view, page);
}

// One Format item: its trace names `name`, the window opens over the view's
// frame.
void formatItem(ProjectView& view, const std::string& name, int page) {
  const MenuTrace trace("Format > " + name);
  openFormatWindow(view, view.GetFrame(), page);
}

}  // namespace

bool ProjectView::createFormatMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  menus_.format = new wxMenu;
  appendRows(*menus_.format, *frame,
             {{kFormatTimescale, "&Timescale...", "Adjust the display options for the timescale."},
              {kFormatColumns, "&Columns...", "Change column options for the Barchart view."},
              {kFormatBars, "&Bars...", "Change the color and information displayed on activity bars."},
              {kFormatNetworkDiagram, "&Network...", "Change the color and fonts displayed on the Network Diagram."},
              {kFormatSightlines, "&Sightlines...", "Adjust the display options for sightlines."},
              {kFormatOrganization, "&Organization...", "Change the way the schedule is organized."},
              {kFormatDates, "&Dates...", "Adjust the display dates and times throughout the program."},
              {kFormatCritical, "Cr&itical...",
               "Change the definition and appearance of critical activities and relationships."}});
  const bool available = dialogSeam().isAvailable(DialogKind::OptionsWindow);
  for (wxMenuItem* item : menus_.format->GetMenuItems()) item->Enable(available);
  Bind(wxEVT_MENU, &ProjectView::onFormatTimescale, this, kFormatTimescale);
  Bind(wxEVT_MENU, &ProjectView::onFormatColumns, this, kFormatColumns);
  Bind(wxEVT_MENU, &ProjectView::onFormatBars, this, kFormatBars);
  Bind(wxEVT_MENU, &ProjectView::onFormatNetworkDiagram, this, kFormatNetworkDiagram);
  Bind(wxEVT_MENU, &ProjectView::onFormatSightlines, this, kFormatSightlines);
  Bind(wxEVT_MENU, &ProjectView::onFormatOrganization, this, kFormatOrganization);
  Bind(wxEVT_MENU, &ProjectView::onFormatDates, this, kFormatDates);
  Bind(wxEVT_MENU, &ProjectView::onFormatCritical, this, kFormatCritical);
  return true;
}

void ProjectView::onFormatTimescale(wxCommandEvent&) { formatItem(*this, "Timescale", kTimescalePage); }
void ProjectView::onFormatColumns(wxCommandEvent&) { formatItem(*this, "Columns", kColumnsPage); }
void ProjectView::onFormatBars(wxCommandEvent&) { formatItem(*this, "Bars", kBarsPage); }
void ProjectView::onFormatNetworkDiagram(wxCommandEvent&) { formatItem(*this, "Network Diagram", kNetworkPage); }
void ProjectView::onFormatSightlines(wxCommandEvent&) { formatItem(*this, "Sightlines", kSightlinesPage); }
void ProjectView::onFormatOrganization(wxCommandEvent&) { formatItem(*this, "Organization", kOrganizationPage); }
void ProjectView::onFormatDates(wxCommandEvent&) { formatItem(*this, "Dates", kDatesPage); }
void ProjectView::onFormatCritical(wxCommandEvent&) { formatItem(*this, "Critical", kCriticalPage); }

// The timescale's double click and the column header's menu open the window
// over no window.
void ProjectView::showFormatOptions(int page) { openFormatWindow(*this, nullptr, page); }

}  // namespace orvanto
