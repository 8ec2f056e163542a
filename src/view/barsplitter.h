#pragma once
// The splitter between the activity table (left) and the chart (right) in the
// bar chart view. Its sash never lies right of the table's full width, so the
// table never shows empty space after its last column, and it is kept in chart
// units, so that zooming moves it with the columns.
//
//   auto* bars = new BarSplitter(view, parentSplitter, "splitterWindow");
//   bars->SplitVertically(columnPanel, chartPanel, width);
//   bars->restoreSashPosition();   // after a zoom: the sash follows the columns
//
// GUI thread only.

#include "screenresolution.h"

#include <wx/splitter.h>

#include <cstdint>

namespace orvanto {

class ViewHost;

// The splitter's arithmetic, apart from any screen so that every density can
// be checked: `ppi` is the horizontal pixels per inch, `zoom` the layout's.
namespace sash {

// The table's right edge in pixels: (int) (zoom × tableWidth × chart scale − 1),
// `tableWidth` in chart units.
int tableWidthPixels(double zoom, std::int64_t tableWidth, double ppi);
// The sash in pixels for a position stored in chart units: floor(zoom × stored
// × chart scale), never right of `tableWidth` pixels.
int restoredPosition(int stored, double zoom, double ppi, int tableWidth);
// The sash moved by the planner, snapped back to the table's right edge when
// it lies beyond it (a table width that is not positive snaps nothing).
int clampedPosition(int position, int tableWidth);
// A sash in pixels as chart units: (int) (position / zoom / chart scale).
int storedPosition(int position, double zoom, double ppi);

}  // namespace sash

class BarSplitter : public wxSplitterWindow {
 public:
  // For the toolkit's dynamic creation only.
  BarSplitter() = default;
  BarSplitter(ViewHost* view, wxWindow* parent, const wxString& name);

  // The table's full width in pixels at the active layout's zoom, for the
  // codes that group the view; 0 while the view shows no project.
  int getTableWidth() const;
  // The sash where the stored position lies at the present zoom, never right
  // of the table. While nothing was stored yet the present sash is clamped.
  void restoreSashPosition();
  // Snaps the sash back to the table and stores it in chart units. Entered
  // again while it runs, it refuses with a WARNING.
  void doOnSashPosChanged();

  // The sash in chart units, 0 until the planner or the view moved it.
  int getStoredSashPosition() const { return stored_; }

 private:
  void onSashPosChanged(wxSplitterEvent& event);
  void onSize(wxSizeEvent& event);
  double zoom() const;
  double horizontalPpi();

  ViewHost* view_ = nullptr;
  int stored_ = 0;
  int lastWidth_ = 0;

  wxDECLARE_DYNAMIC_CLASS(BarSplitter);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
