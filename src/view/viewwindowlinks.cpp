/*
 * Keeps the windows of a project window in step by binding handlers to their wx events. The bar
 * splitter must exist before createColumnPanel() runs, and the timescale, bar splitter and graphs
 * window before the two bind methods. The handlers look the windows up through the view when they
 * run, and they end with Skip() so that the windows' own handling of the event still takes place.
 */
#include "view/viewwindowlinks.h"

#include "ground/commandids.h"
#include "view/barsplitter.h"
#include "view/formatmenu.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/timescalewindow.h"
#include "view/viewhost.h"

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace orvanto {

wxScrolledWindow* ViewWindowLinks::createColumnPanel() {
  auto* columnSide =
      new wxScrolledWindow(view_.windows().barSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "panel");
  columnSide->SetBackgroundColour(*wxWHITE);
  // Scrolls sideways in steps of 20 pixels; the vertical rate of 0 turns vertical scrolling off.
  columnSide->SetScrollRate(20, 0);
  for (const auto& scroll :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    columnSide->Bind(scroll, &ViewWindowLinks::onColumnPanelScroll, this);
  }
  return columnSide;
}

void ViewWindowLinks::bindTimescale(FormatMenu& format) {
  view_.windows().timescale->Bind(wxEVT_SIZE, &ViewWindowLinks::onTimescaleSize, this);
  view_.windows().timescale->Bind(wxEVT_LEFT_DCLICK, &ViewWindowLinks::onTimescaleDoubleClick, this);
  view_.windows().timescale->Bind(wxEVT_RIGHT_UP, &ViewWindowLinks::onTimescaleRightUp, this);
  // A popup menu sends its command to the window that shows it, so the choice made in
  // onTimescaleRightUp() arrives here.
  view_.windows().timescale->Bind(wxEVT_MENU, &FormatMenu::onFormatTimescale, &format, command::FormatTimescale);
}

void ViewWindowLinks::bindSplitterSync() {
  view_.windows().barSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ViewWindowLinks::onSashPositionChanged, this);
  view_.windows().graphs->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ViewWindowLinks::onSashPositionChanged, this);
}

void ViewWindowLinks::onColumnPanelScroll(wxScrollWinEvent& event) {
  for (wxWindow* window :
       {static_cast<wxWindow*>(view_.windows().header), static_cast<wxWindow*>(view_.windows().table)}) {
    if (window == nullptr) continue;
    // Refresh() only marks the window for repainting; Update() paints it at once, so it keeps up
    // while the thumb is dragged.
    window->Refresh(true);
    window->Update();
  }
  event.Skip();
}

void ViewWindowLinks::onTimescaleSize(wxSizeEvent& event) {
  if (view_.windows().header) {
    // Hints alone move nothing, so the sizer lays out again afterwards. ZoomCommands::applyZoom()
    // also sends this size event by hand.
    view_.windows().header->SetSizeHints(1, view_.windows().timescale->GetSize().GetHeight());
    if (wxSizer* sizer = view_.windows().header->GetContainingSizer()) sizer->Layout();
  }
  event.Skip();
}

void ViewWindowLinks::onTimescaleDoubleClick(wxMouseEvent& event) {
  view_.showFormatOptions(ViewHost::TimescalePage);
  if (wxWindow* frame = view_.GetFrame()) frame->Refresh();
  event.Skip();
}

void ViewWindowLinks::onTimescaleRightUp(wxMouseEvent& event) {
  wxMenu menu;
  menu.Append(command::FormatTimescale, "Format Timescale...");
  view_.windows().timescale->PopupMenu(&menu, event.GetPosition());
  event.Skip();
}

void ViewWindowLinks::onSashPositionChanged(wxSplitterEvent& event) {
  auto* graphs = dynamic_cast<wxSplitterWindow*>(view_.windows().graphs);
  // The event's source decides which way the position is copied: a graphs sash dropped at 300 puts
  // the bar splitter at 300, and the reverse.
  if (event.GetEventObject() == view_.windows().graphs) {
    view_.windows().barSplitter->SetSashPosition(event.GetSashPosition(), true);
    view_.windows().barSplitter->doOnSashPosChanged();
  } else if (event.GetEventObject() == view_.windows().barSplitter) {
    if (graphs) graphs->SetSashPosition(event.GetSashPosition(), true);
    view_.windows().barSplitter->SetSashPosition(event.GetSashPosition(), true);
  }
  event.Skip();
}

}  // namespace orvanto
