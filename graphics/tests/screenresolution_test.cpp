/*
 * Checks how a window's pixel density becomes a scale factor, and how a per-window cache of
 * densities follows the lifetimes of its windows. The factor is tested on plain numbers; the other
 * tests create real wxWidgets windows and so need a display. Each frame is destroyed and pending
 * work then pumped, because a frame's deletion is deferred.
 */
#include "screenresolution.h"

#include <gtest/gtest.h>
#include <gtksurface.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "wxtesting.h"

namespace {

TEST(ScreenScaleFactor, FollowsTheTableOfDensities) {
  struct Case {
    const char* name;
    orvanto::PixelsPerInch ppi;
    double factor;
  };
  const Case cases[] = {
      {"72 PPI gives 0, which callers clamp", {72, 72}, 0},
      {"just below 96 truncates to 0", {95.9, 95.9}, 0},
      {"96 PPI", {96, 96}, 1},
      {"120 PPI", {120, 120}, 1.5},
      {"144 PPI", {144, 144}, 1.5},
      {"191 PPI is still below 2", {191, 191}, 1.5},
      {"191.9 truncates to 191", {191.9, 191.9}, 1.5},
      {"192 PPI", {192, 192}, 2},
      {"240 PPI rounds down", {240, 240}, 2},
      {"288 PPI", {288, 288}, 3},
      {"the denser horizontal axis decides", {144, 96}, 1.5},
      {"the denser vertical axis decides", {96, 192}, 2},
  };
  for (const Case& c : cases) {
    // A failed expectation does not end the loop, so the trace tells which row it came from.
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(orvanto::screenScaleFactorForPpi(c.ppi), c.factor);
  }
}

TEST(ScreenPpi, IsTheToolkitPpiTimesTheContentScale) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "density");
  const wxSize dpi = frame->GetDPI();
  const double scale = frame->GetContentScaleFactor();
  const orvanto::PixelsPerInch ppi = orvanto::getScreenPpi(*frame);
  // The expected values come from the frame's own DPI and scale, so these two checks assume no
  // particular density.
  EXPECT_DOUBLE_EQ(ppi.x, zorbel::gtk::resolutionFrom(dpi.x, scale));
  EXPECT_DOUBLE_EQ(ppi.y, zorbel::gtk::resolutionFrom(dpi.y, scale));
  // The test display runs at 96 PPI.
  EXPECT_DOUBLE_EQ(orvanto::getScreenScaleFactor(*frame), 1.0);
  frame->Destroy();
  wxtest::pumpPending();
}

TEST(WindowPpiCache, DropsTheEntryOfADestroyedWindowOnly) {
  orvanto::WindowPpiCache cache;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "parent");
  auto* kept = new wxPanel(frame);
  auto* gone = new wxPanel(frame);
  cache.ppiOf(*frame);
  cache.ppiOf(*kept);
  cache.ppiOf(*gone);
  ASSERT_EQ(cache.size(), 3u);

  // The destruction also reaches the parent's handler on its way up; only the
  // destroyed window may go.
  delete gone;
  EXPECT_FALSE(cache.holds(gone));
  EXPECT_TRUE(cache.holds(kept));
  EXPECT_TRUE(cache.holds(frame));

  // The remaining panel is a child of the frame and is deleted with it, so the count must fall
  // from 2 to 0.
  frame->Destroy();
  wxtest::pumpPending();
  EXPECT_EQ(cache.size(), 0u);
}

TEST(WindowPpiCache, MeasuresAWindowOnceWhileItLives) {
  orvanto::WindowPpiCache cache;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "measured");
  const orvanto::PixelsPerInch first = cache.ppiOf(*frame);
  const orvanto::PixelsPerInch again = cache.ppiOf(*frame);
  // Asking twice for one window must leave one entry, not two.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_DOUBLE_EQ(again.x, first.x);
  EXPECT_DOUBLE_EQ(again.y, first.y);
  frame->Destroy();
  wxtest::pumpPending();
}

TEST(WindowPpiCache, GoneBeforeItsWindowsStopsWatchingThem) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "outlives");
  {
    orvanto::WindowPpiCache first;
    first.ppiOf(*frame);
  }
  // Had the first cache stayed bound, the destruction would call into it after
  // its end (the sanitizer build reports that); the live cache still hears it.
  orvanto::WindowPpiCache second;
  second.ppiOf(*frame);
  frame->Destroy();
  wxtest::pumpPending();
  EXPECT_EQ(second.size(), 0u);
}

}  // namespace
