/*
 * Ties a stage to a window in both directions. Mouse events come in through handlers bound to the
 * window and go to the base stage's dispatch methods; repaint requests go out through invalidate,
 * which turns them into clipped device rectangles, and refresh, which marks the window and counts.
 * The window is held by a weak reference that may be empty at any time, so entry points test it,
 * while refresh and flash rely on invalidate having done so. A timer exists only while tweens are
 * pending.
 */
#include "wxzorbelstage.h"

#include "gtksurface.h"
#include "wxtweentimer.h"

#include <framestats.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

namespace zorbel {

wxZorbelStage::wxZorbelStage(const Color& backgroundColour) : Stage(backgroundColour) {}

// The timer goes first, since it holds a plain pointer to this stage and must not tick during the
// rest of the destruction.
wxZorbelStage::~wxZorbelStage() {
  retireTweenTimer();
  setWindow(nullptr);
}

void wxZorbelStage::setWindow(wxWindow* newWindow) {
  // Unbinding first also means that setting the same window twice leaves one set of handlers. A
  // destroyed window reads as null here and is not touched.
  if (window) unbindFrom(*window);
  window = newWindow;
  if (newWindow != nullptr) bindTo(*newWindow);
}

void wxZorbelStage::bindTo(wxWindow& target) {
  target.Bind(wxEVT_LEFT_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Bind(wxEVT_MIDDLE_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Bind(wxEVT_RIGHT_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Bind(wxEVT_LEFT_UP, &wxZorbelStage::onButtonUp, this);
  target.Bind(wxEVT_MIDDLE_UP, &wxZorbelStage::onButtonUp, this);
  target.Bind(wxEVT_RIGHT_UP, &wxZorbelStage::onButtonUp, this);
  target.Bind(wxEVT_MOTION, &wxZorbelStage::onMotion, this);
  target.Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxZorbelStage::onCaptureLost, this);
  target.Bind(wxEVT_LEAVE_WINDOW, &wxZorbelStage::onLeaveWindow, this);
  target.Bind(wxEVT_SIZE, &wxZorbelStage::onSize, this);
}

// Has to mirror bindTo line for line: Unbind finds a handler only by the same event type, method
// and object. An event missing here would keep coming from the old window after a move to another
// one.
void wxZorbelStage::unbindFrom(wxWindow& target) {
  target.Unbind(wxEVT_LEFT_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Unbind(wxEVT_MIDDLE_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Unbind(wxEVT_RIGHT_DOWN, &wxZorbelStage::onButtonDown, this);
  target.Unbind(wxEVT_LEFT_UP, &wxZorbelStage::onButtonUp, this);
  target.Unbind(wxEVT_MIDDLE_UP, &wxZorbelStage::onButtonUp, this);
  target.Unbind(wxEVT_RIGHT_UP, &wxZorbelStage::onButtonUp, this);
  target.Unbind(wxEVT_MOTION, &wxZorbelStage::onMotion, this);
  target.Unbind(wxEVT_MOUSE_CAPTURE_LOST, &wxZorbelStage::onCaptureLost, this);
  target.Unbind(wxEVT_LEAVE_WINDOW, &wxZorbelStage::onLeaveWindow, this);
  target.Unbind(wxEVT_SIZE, &wxZorbelStage::onSize, this);
}

double wxZorbelStage::getWidth() const { return window ? static_cast<double>(window->GetClientSize().x) : 0.0; }

double wxZorbelStage::getHeight() const { return window ? static_cast<double>(window->GetClientSize().y) : 0.0; }

// Leaves `device` as it was when it answers false.
bool wxZorbelStage::visibleDeviceRect(double left, double top, double right, double bottom, wxRect& device) const {
  const double width = getWidth();
  const double height = getHeight();
  // Scroll offset first, then scale, then outward rounding and the margin. With offset 100 and
  // scale 2, 110.2 to 120.7 becomes 20.4 to 41.4, and so 19 to 43.
  const double deviceLeft = std::floor((left - getOffsetX()) * getScaleX()) - 1.0;
  const double deviceRight = std::ceil((right - getOffsetX()) * getScaleX()) + 1.0;
  const double deviceTop = std::floor((top - getOffsetY()) * getScaleY()) - 1.0;
  const double deviceBottom = std::ceil((bottom - getOffsetY()) * getScaleY()) + 1.0;
  // Written so that NaN fails every test.
  if (!(deviceRight > 0.0 && deviceLeft < width && deviceBottom > 0.0 && deviceTop < height)) return false;
  // The toolkit clips to the window anyway; clipping first keeps huge boxes
  // from overflowing the int conversion.
  const int l = static_cast<int>(std::max(deviceLeft, -1.0));
  // The bounds are whole numbers by now, so the conversion loses nothing; the limit one pixel
  // outside the client area keeps the margin of a box that touches the edge.
  const int r = static_cast<int>(std::min(deviceRight, width + 1.0));
  const int t = static_cast<int>(std::max(deviceTop, -1.0));
  const int b = static_cast<int>(std::min(deviceBottom, height + 1.0));
  device = wxRect(l, t, r - l, b - t);
  return true;
}

void wxZorbelStage::invalidate(double x, double y, double width, double height) {
  if (!window) return;
  wxRect device;
  if (!visibleDeviceRect(x, y, x + width, y + height, device)) return;
  // Flashing draws on the window at once, while Refresh only queues a paint, so the flash stays
  // visible until that paint covers it.
  if (getFlashInvalidations()) flash(device);
  refresh(device);

  // Once per frame: the overlay shows statistics of the frame being built.
  const std::shared_ptr<StatusActor> overlay = getStatusActor();
  // The refresh above has just raised the count, so 1 means the first request since a paint. The
  // overlay's own refresh makes it 2; if the overlay misses the client area, the next request
  // does, so it is tried once per frame either way.
  if (overlay && invalidationCount == 1 &&
      visibleDeviceRect(overlay->getX(), overlay->getY(), overlay->getRight(), overlay->getBottom(), device)) {
    refresh(device);
  }
}

void wxZorbelStage::refresh(const wxRect& device) {
  window->Refresh(true, &device);
  ++invalidationCount;
}

void wxZorbelStage::flash(const wxRect& device) {
  wxClientDC dc(window.get());
  const wxSize size = window->GetClientSize();
  // Clamped because a negative size would turn into a huge unsigned one.
  gtk::Surface surface(dc, static_cast<unsigned>(std::max(size.x, 0)), static_cast<unsigned>(std::max(size.y, 0)));
  cairo_t* cr = surface.getContext();
  cairo_save(cr);
  cairo_rectangle(cr, device.x, device.y, device.width, device.height);
  cairo_set_source_rgba(cr, 1.0, 0.0, 0.0, 0.2);
  cairo_fill(cr);
  cairo_restore(cr);
}

void wxZorbelStage::captureMouse() {
  if (!window) {
    LOG(ERROR) << "A stage without a window cannot capture the mouse";
    return;
  }
  if (!window->HasCapture()) window->CaptureMouse();
}

void wxZorbelStage::releaseMouse() {
  if (window && window->HasCapture()) window->ReleaseMouse();
}

void wxZorbelStage::tweensPending() {
  if (tweenTimer) return;
  tweenTimer = std::make_unique<wxTweenTimer>(*this);
  tweenTimer->Start(tweenInterval, wxTIMER_CONTINUOUS);
}

void wxZorbelStage::tweensFinished() { retireTweenTimer(); }

void wxZorbelStage::retireTweenTimer() {
  if (!tweenTimer) return;
  tweenTimer->Stop();
  // wxGTK still touches a timer after its Notify returns, and this runs inside
  // Notify when the last tween ends: delete it once the current event is over.
  // The application, not the stage, holds the deletion, so it also happens
  // when the stage itself goes away inside the tick.
  if (wxTheApp != nullptr) {
    // Releasing empties tweenTimer now, so a tween added later in the same tick gets a new timer.
    // The pending call holds the old one in a shared pointer, as a callable that may be copied
    // needs, and its last copy deletes it.
    std::shared_ptr<wxTweenTimer> retired(tweenTimer.release());
    wxTheApp->CallAfter([retired] {});
  } else {
    // Without an application there is no queue to defer the deletion to.
    tweenTimer.reset();
  }
}

void wxZorbelStage::onButtonDown(wxMouseEvent& event) {
  dispatchPress(event.GetX(), event.GetY());
  event.Skip();
}

void wxZorbelStage::onButtonUp(wxMouseEvent& event) {
  dispatchRelease(event.GetX(), event.GetY());
  event.Skip();
}

void wxZorbelStage::onMotion(wxMouseEvent& event) {
  dispatchMotion(event.GetX(), event.GetY());
  event.Skip();
}

void wxZorbelStage::onCaptureLost(wxMouseCaptureLostEvent&) { emitCaptureLost(); }

void wxZorbelStage::onLeaveWindow(wxMouseEvent& event) {
  // Normally a point outside the client area: every hovered actor is left.
  dispatchMotion(event.GetX(), event.GetY());
  event.Skip();
}

void wxZorbelStage::onSize(wxSizeEvent& event) {
  // The layout asks getWidth and getHeight, which read the window's client size; the size in the
  // event is not used.
  layoutAnchoredActors();
  event.Skip();
}

// Right and bottom are the edges past the last pixel: a rectangle at (9, 4) of 13 x 6 gives 9 to
// 22 and 4 to 10, where wxRect's GetRight would say 21. An empty region gives an empty list.
std::vector<Region> regionsOf(const wxRegion& update) {
  std::vector<Region> regions;
  for (wxRegionIterator it(update); it; ++it) {
    const wxRect r = it.GetRect();
    regions.push_back(Region{.bottom = static_cast<double>(r.y + r.height),
                             .right = static_cast<double>(r.x + r.width),
                             .top = static_cast<double>(r.y),
                             .left = static_cast<double>(r.x)});
  }
  return regions;
}

}  // namespace zorbel
