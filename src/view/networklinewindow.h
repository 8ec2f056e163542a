#pragma once
// The narrow gutter left of the chart in the network view that numbers the
// network lines beside the chart's rows. It only paints: it follows the
// chart's vertical scrolling and the layout's zoom, and stays white in the bar
// chart view, where the view hides it.
//
//   gutter = new NetworkLineWindow(&visualizer, view, chartPanel);
//   gutter->SetMinSize(wxSize(40, 1));
//   gutter->setClosing();   // the view goes: paint nothing more
//
// GUI thread only.

#include "chartimage.h"
#include "mouseregionlist.h"

#include <wx/panel.h>

class wxPaintEvent;

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class ViewHost;

class NetworkLineWindow : public wxPanel {
 public:
  // For the toolkit's dynamic creation only.
  NetworkLineWindow() = default;
  NetworkLineWindow(visualization::ScheduleVisualizer* visualizer, ViewHost* view, wxWindow* parent);

  void setClosing() { closing_ = true; }
  // What the last paint drew, before it went to the screen.
  const visualization::ChartImage& getPaintImage() const { return image_; }

 private:
  void onPaint(wxPaintEvent& event);

  bool closing_ = false;
  visualization::ScheduleVisualizer* visualizer_ = nullptr;
  ViewHost* view_ = nullptr;
  // Cleared before each paint; nothing hit-tests the gutter.
  visualization::MouseRegionList regions_;
  visualization::ChartImage image_;

  wxDECLARE_DYNAMIC_CLASS(NetworkLineWindow);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
