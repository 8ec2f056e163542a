/*
 * Supplies the scene for the window tests: a coloured box actor, a window that paints a stage
 * through the cairo surface, and helpers to show, close and read it. showStage() pumps events
 * until the window has painted, so callers can read pixels as soon as it returns.
 */
#include "testscene.h"

#include "gtksurface.h"
#include "wxtesting.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/panel.h>

#include <cmath>

namespace wxtest {

int ColouredBox::paintContent(zorbel::SurfaceBase& surface) {
  colour.setAsSource(surface);
  cairo_rectangle(surface.getContext(), getX(), getY(), getWidth(), getHeight());
  cairo_fill(surface.getContext());
  return 1;
}

bool ColouredBox::contains(double x, double y) {
  return x >= getX() && x <= getRight() && y >= getY() && y <= getBottom();
}

std::shared_ptr<ColouredBox> makeBox(const std::shared_ptr<zorbel::Stage>& stage, double x, double y, double width,
                                     double height, int depth, const zorbel::Color& colour) {
  zorbel::ActorParameters p(stage);
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.z = depth;
  return std::make_shared<ColouredBox>(p, colour);
}

StageWindow::StageWindow(wxWindow* parent, const wxPoint& position, const wxSize& size, const zorbel::Color& background)
    : wxWindow(parent, wxID_ANY, position, size), stage(std::make_shared<zorbel::wxZorbelStage>(background)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  stage->setWindow(this);
  Bind(wxEVT_PAINT, &StageWindow::onPaint, this);
}

void StageWindow::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  // Declared after the DC, the surface is destroyed before it and can still undo its changes to
  // the DC's cairo state.
  zorbel::gtk::Surface surface(dc, size.x, size.y);
  lastDamage = zorbel::regionsOf(GetUpdateRegion());
  stage->paint(surface, lastDamage);
  // Counted after the paint, so a count above zero tells showStage() that a whole paint has run.
  ++paintCount;
}

ShownStage showStage(const wxPoint& offset, const wxSize& size, const zorbel::Color& background) {
  ShownStage shown;
  shown.frame = new wxFrame(nullptr, wxID_ANY, "zorbel", wxPoint(0, 0), wxSize(400, 300));
  auto* panel = new wxPanel(shown.frame);
  shown.window = new StageWindow(panel, offset, size, background);
  shown.frame->Show();
  StageWindow* window = shown.window;
  pumpUntil([window] { return window->IsShownOnScreen() && window->getPaintCount() > 0; });
  pumpPending();
  return shown;
}

void closeFrame(wxFrame* frame) {
  if (frame == nullptr) return;
  // Destroy() puts off deleting a top-level window until events are processed, hence the pumping
  // after it.
  frame->Destroy();
  pumpPending();
}

unsigned rgbAt(const wxImage& image, int x, int y) {
  return (static_cast<unsigned>(image.GetRed(x, y)) << 16) | (static_cast<unsigned>(image.GetGreen(x, y)) << 8) |
         static_cast<unsigned>(image.GetBlue(x, y));
}

unsigned rgbOf(const zorbel::Color& colour) {
  // Rounds to nearest: 0.5 gives 127.5 and so 128. Components must lie in 0 to 1, or they would
  // spill into the neighbouring byte.
  const auto byte = [](double c) { return static_cast<unsigned>(std::lround(c * 255.0)); };
  return (byte(colour.red) << 16) | (byte(colour.green) << 8) | byte(colour.blue);
}

}  // namespace wxtest
