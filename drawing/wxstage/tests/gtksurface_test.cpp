/*
 * Checks, by reading pixels back, that a surface paints only inside its widget and leaves the
 * device context as it was, and compares the size and resolution it reports with the expected
 * values. The tests that show a window close its frame at the end.
 */
#include "gtksurface.h"

#include "testscene.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>

#include <cmath>
#include <limits>

namespace {

using wxtest::rgbAt;

// The stage paints its background over the whole surface with cairo_paint:
// only the widget's own offset and clip keep that inside the widget.
TEST(GtkSurface, PaintsAtTheWidgetsPlaceInsideItsTopLevelWindow) {
  const wxPoint offset(40, 30);
  auto shown = wxtest::showStage(offset, wxSize(100, 60), zorbel::Color(1.0, 0.0, 0.0));
  // Reading the parent panel brings the pixels around the stage window into the image too.
  wxWindow* panel = shown.window->GetParent();
  const wxImage image = wxtest::readClientArea(*panel);

  EXPECT_EQ(rgbAt(image, offset.x, offset.y), 0xFF0000u);
  // The window covers x 40 to 139 and y 30 to 89, so this is its last pixel; x 140 and y 90 below
  // are just outside.
  EXPECT_EQ(rgbAt(image, offset.x + 99, offset.y + 59), 0xFF0000u);
  EXPECT_NE(rgbAt(image, offset.x - 1, offset.y), 0xFF0000u);
  EXPECT_NE(rgbAt(image, offset.x, offset.y - 1), 0xFF0000u);
  EXPECT_NE(rgbAt(image, offset.x + 100, offset.y + 59), 0xFF0000u);
  EXPECT_NE(rgbAt(image, offset.x + 99, offset.y + 60), 0xFF0000u);
  EXPECT_NE(rgbAt(image, 5, 5), 0xFF0000u);
  wxtest::closeFrame(shown.frame);
}

TEST(GtkSurface, GivesTheDeviceContextBackAsItFoundIt) {
  wxBitmap bitmap(40, 40, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  {
    zorbel::gtk::Surface surface(dc, 40, 40);
    cairo_t* cr = surface.getContext();
    cairo_translate(cr, 20, 20);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
  }
  // Neither the translation nor the clip may outlive the surface.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLUE_BRUSH);
  // A leftover translation would move this rectangle to 20..29, and a leftover clip would keep it
  // from showing at all.
  dc.DrawRectangle(0, 0, 10, 10);
  // The bitmap is released from the DC before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();

  EXPECT_EQ(rgbAt(image, 25, 25), 0x00FF00u);
  EXPECT_EQ(rgbAt(image, 5, 5), 0x0000FFu);
  // This point lies in neither rectangle, so it keeps the white of the cleared background.
  EXPECT_EQ(rgbAt(image, 15, 15), 0xFFFFFFu);
}

TEST(GtkSurface, ReportsTheSizeItWasGivenAndTheWindowsResolution) {
  auto shown = wxtest::showStage(wxPoint(0, 0), wxSize(100, 60), zorbel::Color(1.0, 1.0, 1.0));
  wxClientDC dc(shown.window);
  // The size differs from the window's 100 x 60, so a surface that took its size from the DC would
  // fail here.
  zorbel::gtk::Surface surface(dc, 800, 600);

  EXPECT_EQ(surface.getWidth(), 800.0);
  EXPECT_EQ(surface.getHeight(), 600.0);
  const double scale = shown.window->GetContentScaleFactor();
  EXPECT_DOUBLE_EQ(surface.resolutionX(), shown.window->GetDPI().x * scale);
  EXPECT_DOUBLE_EQ(surface.resolutionY(), shown.window->GetDPI().y * scale);
  EXPECT_GT(surface.resolutionX(), 0.0);
  wxtest::closeFrame(shown.frame);
}

TEST(GtkSurface, ResolutionIsNeverZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    int ppi;
    double scale;
    double expected;
  } cases[] = {
      {"plain screen", 96, 1.0, 96.0},
      {"doubled pixels", 96, 2.0, 192.0},
      {"low resolution screen", 72, 1.0, 72.0},
      {"zero scale counts as one", 72, 0.0, 72.0},
      {"negative scale counts as one", 95, -1.0, 95.0},
      {"NaN scale counts as one", 95, nan, 95.0},
      {"unknown ppi counts as 96", 0, 1.0, 96.0},
      {"negative ppi counts as 96", -1, 2.0, 192.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(zorbel::gtk::resolutionFrom(c.ppi, c.scale), c.expected);
  }
}

}  // namespace
