#pragma once
// Zoom In, Zoom Actual and Zoom Out of the main toolbar: the active layout's
// zoom, and the windows that follow it. No menu holds them, so they are apart
// from the View menu.

#include <string>

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class ZoomCommands {
 public:
  explicit ZoomCommands(MenuContext& context) : context_(context) {}
  ZoomCommands(const ZoomCommands&) = delete;
  ZoomCommands& operator=(const ZoomCommands&) = delete;

  // Zoom In, Zoom Actual and Zoom Out: the active layout's zoom steps by 0.1
  // so that a row (network line) stays whole in device units, or goes back
  // to 1.
  void onZoomIn(wxCommandEvent& event);
  void onZoomActual(wxCommandEvent& event);
  void onZoomOut(wxCommandEvent& event);
  // The height in device units one zoom step keeps whole: an activity row of
  // the bar chart, a network line.
  double getZoomUnit() const;

 private:
  // Zoom steps: the new zoom, then the windows that follow it.
  void applyZoom(double zoom, const std::string& reason);

  MenuContext& context_;
};

}  // namespace orvanto
