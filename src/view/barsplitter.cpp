/*
 * Keeps the sash between table and chart within the table's width and remembers it in chart units.
 * A sash moved by hand runs through doOnSashPosChanged, which clamps and stores it;
 * restoreSashPosition turns the stored value back into pixels at the present zoom. The functions
 * in sash do the arithmetic and touch no window.
 */
#include "view/barsplitter.h"

#include "activechain.h"
#include "chartunits.h"
#include "document/projectviewupdatehintsobject.h"
#include "layout/layout.h"
#include "layout/tablemanager.h"
#include "projectmanager.h"
#include "view/viewhost.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>

namespace orvanto {

namespace sash {

// The 1 is taken off before the cast cuts the fraction: zoom 1.5, width 333 and a chart scale of 1
// give 498.5, so 498.
int tableWidthPixels(double zoom, std::int64_t tableWidth, double ppi) {
  return static_cast<int>(zoom * static_cast<double>(tableWidth) * visualization::screenScale(ppi) - 1.0);
}

int restoredPosition(int stored, double zoom, double ppi, int tableWidth) {
  return std::min(tableWidth, static_cast<int>(std::floor(zoom * stored * visualization::screenScale(ppi))));
}

int clampedPosition(int position, int tableWidth) {
  return tableWidth > 0 && tableWidth < position ? tableWidth : position;
}

// The cast drops the fraction, so a round trip can lose a pixel: 301 at zoom 1.5 and scale 1 is
// stored as 200, which restores to 300.
int storedPosition(int position, double zoom, double ppi) {
  return static_cast<int>(position / zoom / visualization::screenScale(ppi));
}

}  // namespace sash

wxIMPLEMENT_DYNAMIC_CLASS(BarSplitter, wxSplitterWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(BarSplitter, wxSplitterWindow)
  EVT_SPLITTER_SASH_POS_CHANGED(wxID_ANY, BarSplitter::onSashPosChanged)
  EVT_SIZE(BarSplitter::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    BarSplitter::BarSplitter(ViewHost* view, wxWindow* parent, const wxString& name)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, name), view_(view) {}

namespace {

const schedule::Layout* layoutOf(ViewHost* view) {
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  return project ? editing::activeLayoutOrNull(*project) : nullptr;
}

}  // namespace

double BarSplitter::zoom() const {
  const schedule::Layout* layout = layoutOf(view_);
  // The fallback is 1 and not 0, because storedPosition divides by the zoom.
  return layout ? layout->getZoom() : 1.0;
}

double BarSplitter::horizontalPpi() { return getScreenPpi(*this).x; }

int BarSplitter::getTableWidth() const {
  const schedule::Layout* layout = layoutOf(view_);
  if (!layout) return 0;
  // The number of shown codes is the grouping depth, on which the table's width depends.
  const auto depth = static_cast<int>(layout->getShownCodeOptions().size());
  return sash::tableWidthPixels(layout->getZoom(), layout->getTableManager().getTableWidth(depth),
                                getScreenPpi(const_cast<BarSplitter&>(*this)).x);
}

void BarSplitter::restoreSashPosition() {
  const int table = getTableWidth();
  // Nothing stored yet: the sash the view split at stands for itself.
  const int stored = stored_ != 0 ? stored_ : sash::storedPosition(GetSashPosition(), zoom(), horizontalPpi());
  // stored_ is only read here, so the rounding of repeated zooms does not add up.
  SetSashPosition(sash::restoredPosition(stored, zoom(), horizontalPpi(), table));
}

void BarSplitter::doOnSashPosChanged() {
  // Shared by every bar splitter: moving one sash may move another's.
  static int running = 0;
  if (running > 0) {
    LOG(WARNING) << "Re-entry attempt in BarSplitter::doOnSashPosChanged() blocked.";
    return;
  }
  ++running;
  const int position = GetSashPosition();
  const int clamped = sash::clampedPosition(position, getTableWidth());
  if (clamped != position) SetSashPosition(clamped);
  // The sash is read again instead of storing the clamped value, so what is kept is the position
  // the splitter really took.
  stored_ = sash::storedPosition(GetSashPosition(), zoom(), horizontalPpi());
  --running;
}

void BarSplitter::onSashPosChanged(wxSplitterEvent& event) {
  doOnSashPosChanged();
  if (wxDocument* document = view_ ? view_->GetDocument() : nullptr) {
    ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::TableResized, "sash position changed");
    document->UpdateAllViews(nullptr, &hints);
  }
  event.Skip();
}

void BarSplitter::onSize(wxSizeEvent& event) {
  const int width = event.GetSize().GetWidth();
  const int table = getTableWidth();
  // The sash snaps to the table's edge when the window grows past it, or when the sash lies beyond
  // it. With a table of 499, a width going from 450 to 600 moves it to 499. A table width of 0
  // moves nothing.
  if ((width > table && lastWidth_ < table) || (table > 0 && GetSashPosition() > table)) SetSashPosition(table);
  lastWidth_ = width;
  event.Skip();
}

}  // namespace orvanto
