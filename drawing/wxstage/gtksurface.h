#pragma once
// A drawing surface on a wxGTK device context: it paints through the cairo
// context the toolkit already made for the DC, so drawing keeps the widget's
// offset inside its top-level window and the clip of the update region. (A new
// context on the same target would draw at the top-level window's origin.)
//
//   void TimescaleWindow::onPaint(wxPaintEvent&) {
//     wxPaintDC dc(this);
//     const wxSize size = GetClientSize();
//     zorbel::gtk::Surface surface(dc, size.x, size.y);
//     stage->paint(surface, zorbel::regionsOf(GetUpdateRegion()));
//   }
//
// The surface lives no longer than the DC it was made on. What it does to the
// DC's cairo state is undone when it is destroyed, so the DC can be drawn on
// afterwards as if the surface had never been there.

#include <surface.h>

class wxDC;

namespace zorbel::gtk {

class Surface : public SurfaceBase {
 public:
  // Adopts the cairo context of `dc` (a wxPaintDC, wxClientDC, wxMemoryDC or
  // wxGCDC drawing with cairo). The size is the one given, not the DC's. A DC
  // without a cairo context is logged and gives a surface that draws nothing.
  Surface(wxDC& dc, unsigned width, unsigned height);

  // The toolkit's pixels per inch of the DC's window (or of the DC itself when
  // it has no window) times the window's content scale factor; never 0.
  double resolutionX() const override { return dpiX; }
  double resolutionY() const override { return dpiY; }

 private:
  double dpiX;
  double dpiY;
};

// The resolution a surface reports for a toolkit PPI and content scale
// factor: a PPI that is not positive counts as 96 and a scale factor that is
// not a positive finite number counts as 1, so callers can always divide.
double resolutionFrom(int ppi, double contentScale);

}  // namespace zorbel::gtk
