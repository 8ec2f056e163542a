#pragma once
// The strip of column headers above the activity table in the bar chart view.
// It paints the headers through the view's visualizer, level with the table's
// cells however far the column panel is scrolled; a double click on a header
// sorts the rows by its column, and its context menu opens the column format.
// Dragging a header's edge stretches its column, dragging its body moves it.
// The header's edge shows the stretch cursor, its body the hand and the tip
// "Double-click to sort by ...".
//
//   header = new ListHeaderWindow(&visualizer, columnPanel, view);
//   header->SetMinSize(wxSize(1, timescaleHeight));
//   header->setClosing();   // the view goes: handle nothing more
//
// GUI thread only.

#include "chartimage.h"
#include "mouseregionlist.h"

#include <wx/panel.h>

class wxCommandEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxScrolledWindow;

namespace visualization {
class MouseRegion;
class MR_ColumnHeader;
class ScheduleVisualizer;
}  // namespace visualization

namespace orvanto {

class ViewHost;

class ListHeaderWindow : public wxPanel {
 public:
  // `parent` is the view's column panel, whose horizontal scroll the headers
  // follow.
  ListHeaderWindow(visualization::ScheduleVisualizer* visualizer, wxWindow* parent, ViewHost* view);

  void setClosing() { closing_ = true; }

  // A window point in chart units: divided by the zoom and the chart scale.
  wxRealPoint windowToCanvas(double x, double y);
  // How far the strip's paint is moved left, in pixels: the column panel's
  // scroll position less what the panel already moved this window by, so
  // the headers meet the table's cells whether or not the panel moves its
  // children.
  int getHorizontalOffset() const;

  // What the last paint registered and drew.
  visualization::MouseRegionList& getRegions() { return regions_; }
  const visualization::ChartImage& getPaintImage() const { return image_; }

 private:
  void onPaint(wxPaintEvent& event);
  void onMouseEvent(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onFormatColumns(wxCommandEvent& event);
  void onMouseLeave(wxMouseEvent& event);
  // Hands the event to a gesture this strip started in this view, and ends a
  // gesture of the view whose button went up elsewhere.
  void runGesture(wxMouseEvent& event, const visualization::MouseRegion* region);
  // A press on a header's grip stretches its column, on its cell moves it.
  void startGesture(wxMouseEvent& event, const visualization::MR_ColumnHeader& header);
  // The layout's sort list after a double click on the column's header.
  void sortByHeader(const visualization::MR_ColumnHeader& header);
  double zoom() const;

  bool closing_ = false;
  visualization::ScheduleVisualizer* visualizer_;
  visualization::MouseRegionList regions_;
  ViewHost* view_;
  visualization::ChartImage image_;
  wxScrolledWindow* columnPanel_;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
