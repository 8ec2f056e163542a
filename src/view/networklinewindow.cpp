#include "view/networklinewindow.h"

#include "activechain.h"
#include "box.h"
#include "layout/layout.h"
#include "networklinenumbers.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "view/chartimagepaint.h"
#include "view/timescalewindow.h"
#include "view/viewhost.h"
#include "view/viewwindowguard.h"

#include <wx/dcclient.h>

#include <cmath>

namespace orvanto {

namespace {

// How far below the gutter's top the chart's first line stands: the bottom of
// the timescale header's tiers, in the stage units the chart also draws in.
double headerOffsetOf(const TimescaleWindow* timescale) {
  const auto box = timescale ? timescale->getTierBox() : nullptr;
  return box ? std::trunc(box->getY() + box->getHeight()) : 0.0;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(NetworkLineWindow, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(NetworkLineWindow, wxPanel)
  EVT_PAINT(NetworkLineWindow::onPaint)
wxEND_EVENT_TABLE()
    // clang-format on

    NetworkLineWindow::NetworkLineWindow(visualization::ScheduleVisualizer* visualizer, ViewHost* view,
                                         wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      visualizer_(visualizer),
      view_(view) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void NetworkLineWindow::onPaint(wxPaintEvent&) {
  // A window of a closing view paints nothing, not even through a paint DC.
  if (!mayHandleViewEvent(closing_, view_, "NetworkLineWindow::onPaint")) return;
  wxPaintDC dc(this);
  const schedule::Layout* layout = editing::activeLayoutOrNull(*view_->getVisualizedProject());
  const wxSize client = GetClientSize();
  regions_.clear();
  // Level with the chart's rows: the chart's vertical scroll, no horizontal one.
  const visualization::RenderContext context = image_.begin(chartFrameOf(
      client, layout ? layout->getZoom() : 1.0, getScreenPpi(*this), 0.0, view_->getChartVerticalScrollOffset()));
  // The view hides the gutter in the bar chart, where it stays white.
  if (layout && layout->getViewKind() == schedule::Layout::Network) {
    visualization::drawNetworkLineNumbers(*visualizer_, context, headerOffsetOf(view_->getTimescaleWindow()), false);
  }
  visualizer_->renderOperations(context.cairo);
  copyChartImage(image_, dc, client);
}

}  // namespace orvanto
