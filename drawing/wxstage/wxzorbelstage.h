#pragma once
// A stage shown in a toolkit window. The stage listens to the window's mouse
// and size events, turns its repaint requests into the window's Refresh and
// runs its tweens on a timer; the window that owns it paints it from its own
// paint handler:
//
//   TimescaleWindow::TimescaleWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
//     SetBackgroundStyle(wxBG_STYLE_PAINT);          // the stage paints every pixel
//     stage = std::make_shared<zorbel::wxZorbelStage>(zorbel::Color(1, 1, 1));
//     stage->setWindow(this);
//     Bind(wxEVT_PAINT, &TimescaleWindow::onPaint, this);
//   }
//
//   void TimescaleWindow::onPaint(wxPaintEvent&) {
//     wxPaintDC dc(this);
//     const wxSize size = GetClientSize();
//     zorbel::gtk::Surface surface(dc, size.x, size.y);
//     stage->paint(surface, zorbel::regionsOf(GetUpdateRegion()));
//   }
//
// The stage passes button, motion, leave and size events on (it skips them),
// so the window's own handlers still get them; a lost capture is the stage's
// alone. Double clicks, the wheel and keys are left to the window.
//
// The stage may outlive its window: it forgets a destroyed window and then
// reports a size of 0 and ignores repaint requests. GUI thread only.

#include <stage.h>

#include <wx/event.h>
#include <wx/region.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <vector>

namespace zorbel {

class wxTweenTimer;

class wxZorbelStage : public wxEvtHandler, public Stage {
 public:
  // Milliseconds between two tween ticks.
  static constexpr int tweenInterval = 10;

  // A stage with no window yet; attach one at once with setWindow.
  explicit wxZorbelStage(const Color& background);
  // Drops the tween timer and unbinds from the window.
  ~wxZorbelStage() override;

  // Unbinds from the current window (if any and still alive), then binds to
  // `window`, for any window identifier: button down, button up, motion,
  // capture lost, leaving the window and size. Null only unbinds.
  void setWindow(wxWindow* window);
  wxWindow* getWindow() const { return window.get(); }

  // The window's client size; 0 without a window.
  double getWidth() const override;
  double getHeight() const override;

  // Refreshes the device rectangle of a stage rectangle, one pixel wider on
  // every side for antialiased edges, with background erasing; a rectangle
  // that misses the client area is dropped and not counted. The first request
  // after a paint also refreshes the frame statistics overlay, if there is
  // one. With flashInvalidations set, the rectangle is first flashed in
  // translucent red on the window.
  void invalidate(double x, double y, double width, double height) override;
  // The window's mouse capture. Capturing while already holding the capture,
  // or releasing a capture the window does not hold (lost to another window),
  // does nothing: the toolkit would keep a stale capture or assert.
  void captureMouse() override;
  void releaseMouse() override;

  // Starts the tween timer (every tweenInterval ms) unless it runs already.
  void tweensPending() override;
  // Stops the tween timer and forgets it. The timer object is deleted after
  // the current event, since this is normally called from the timer's own tick.
  void tweensFinished() override;
  // The running tween timer; null when no tween is pending.
  const wxTweenTimer* getTweenTimer() const { return tweenTimer.get(); }

 private:
  // A stage rectangle in device pixels, clipped to just outside the client area
  // so that it always fits an int; false when it misses the client area.
  bool visibleDeviceRect(double left, double top, double right, double bottom, wxRect& device) const;
  void refresh(const wxRect& device);
  void flash(const wxRect& device);
  void bindTo(wxWindow& target);
  void unbindFrom(wxWindow& target);
  void retireTweenTimer();

  void onButtonDown(wxMouseEvent& event);
  void onButtonUp(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
  void onLeaveWindow(wxMouseEvent& event);
  void onSize(wxSizeEvent& event);

  wxWeakRef<wxWindow> window;
  std::unique_ptr<wxTweenTimer> tweenTimer;
};

// The rectangles of a window's update region as damage regions of a paint, in
// client pixels.
std::vector<Region> regionsOf(const wxRegion& update);

}  // namespace zorbel
