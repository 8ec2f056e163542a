/*
 * Checks how cairo contexts and surfaces are owned, sized and drawn on in three settings: an image
 * that owns both, an area inside a parent surface, and a context lent by a caller. The tests draw
 * with plain cairo calls through getContext() and read single pixels back from the page
 * underneath. Ownership is checked with reference counts taken before and after an inner scope,
 * and with user data whose destroy callbacks write to a log. Where bad input is expected to be
 * reported, a LogCapture is set up before the object is built, because the message comes from the
 * constructor.
 */
#include "surface.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records, through cairo's user data, when a cairo object is finally released.
struct ReleaseLog {
  std::vector<std::string> events;
};

// Allocated with new by watchRelease and owned by cairo from then on; noteRelease deletes it. The
// log is only pointed to, so it must outlive the watched object.
struct ReleaseNote {
  ReleaseLog* log;
  std::string what;
};

// Cairo tells user data apart by the address of the key, not its contents, so one empty object
// serves for contexts and surfaces alike.
const cairo_user_data_key_t kReleaseKey{};

// Cairo calls this when the last reference to the watched object goes, so an entry in the log
// means a real release and not just one reference dropped.
void noteRelease(void* data) {
  auto* note = static_cast<ReleaseNote*>(data);
  note->log->events.push_back(note->what);
  delete note;
}

void watchRelease(cairo_t* context, ReleaseLog& log) {
  cairo_set_user_data(context, &kReleaseKey, new ReleaseNote{&log, "context"}, noteRelease);
}

void watchRelease(cairo_surface_t* surface, ReleaseLog& log) {
  cairo_surface_set_user_data(surface, &kReleaseKey, new ReleaseNote{&log, "surface"}, noteRelease);
}

// The way a toolkit's paint context reaches the library.
class AdoptingSurface : public zorbel::SurfaceBase {
 public:
  // The AdoptContext tag selects the base constructor that works on an existing context.
  AdoptingSurface(cairo_t* existing, unsigned surfaceWidth, unsigned surfaceHeight)
      : SurfaceBase(AdoptContext{}, existing, surfaceWidth, surfaceHeight) {}
  double resolutionX() const override { return 96.0; }
  double resolutionY() const override { return 96.0; }
};

// The upper eight bits of an RGB24 pixel are unused in cairo, so comparisons mask them out.
constexpr std::uint32_t kRgb = 0x00FFFFFF;

}  // namespace

TEST(ImageSurface, ScratchSurfaceIsOnePixelOfRgb24At72Dpi) {
  zorbel::image::Surface scratch;
  EXPECT_EQ(scratch.getWidth(), 1.0);
  EXPECT_EQ(scratch.getHeight(), 1.0);
  EXPECT_EQ(scratch.resolutionX(), 72.0);
  EXPECT_EQ(scratch.resolutionY(), 72.0);
  ASSERT_NE(scratch.getContext(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_format(scratch.getSurface()), CAIRO_FORMAT_RGB24);
  EXPECT_EQ(cairo_image_surface_get_width(scratch.getSurface()), 1);
  EXPECT_EQ(cairo_status(scratch.getContext()), CAIRO_STATUS_SUCCESS);
}

TEST(ImageSurface, ReleasesItsContextAndThenItsSurface) {
  // Declared outside the inner scope, since the callbacks write to it while page is being
  // destroyed.
  ReleaseLog log;
  {
    zorbel::image::Surface page(4, 4);
    watchRelease(page.getContext(), log);
    watchRelease(page.getSurface(), log);
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"context", "surface"}));
}

TEST(ImageSurface, PixelReadsWhatWasPaintedAndRefusesPointsOutside) {
  zorbel::image::Surface page(3, 2);
  cairo_set_source_rgb(page.getContext(), 1, 0, 0);
  // Covers exactly the pixel in column 2, row 1, the last one of the 3 x 2 image, so no edge is
  // antialiased.
  cairo_rectangle(page.getContext(), 2, 1, 1, 1);
  cairo_fill(page.getContext());
  EXPECT_EQ(page.pixel(2, 1) & kRgb, 0xFF0000u);
  EXPECT_EQ(page.pixel(1, 1) & kRgb, 0u);

  LogCapture capture;
  // Columns run from 0 to 2, so x = 3 is the first one outside.
  EXPECT_EQ(page.pixel(3, 0), 0u);
  EXPECT_TRUE(capture.contains(google::GLOG_ERROR, "outside the 3 x 2 image"));
}

TEST(SubSurface, TruncatesItsSizeAndDrawsIntoItsAreaOfTheParent) {
  zorbel::image::Surface page(300, 100);
  const unsigned parentReferences = cairo_surface_get_reference_count(page.getSurface());
  {
    // The size is cut, not rounded: 199.9 becomes 199 and 20.5 becomes 20, while getSubWidth()
    // still returns the 199.9 passed in.
    zorbel::SubSurface area(page.getSurface(), 30, 40, 199.9, 20.5, 96.0, 120.0);
    EXPECT_EQ(area.getWidth(), 199.0);
    EXPECT_EQ(area.getHeight(), 20.0);
    EXPECT_EQ(area.getSubWidth(), 199.9);
    EXPECT_EQ(area.resolutionX(), 96.0);
    EXPECT_EQ(area.resolutionY(), 120.0);
    EXPECT_EQ(area.getParent(), page.getSurface());
    cairo_set_source_rgb(area.getContext(), 1, 1, 1);
    cairo_rectangle(area.getContext(), 0, 0, 1, 1);
    cairo_fill(area.getContext());
  }
  // The area's own (0, 0) is (30, 40) on the page; the neighbours to the left and above show that
  // nothing spilled over.
  EXPECT_EQ(page.pixel(30, 40) & kRgb, kRgb);
  EXPECT_EQ(page.pixel(29, 40) & kRgb, 0u);
  EXPECT_EQ(page.pixel(30, 39) & kRgb, 0u);
  EXPECT_EQ(page.pixel(0, 0) & kRgb, 0u);
  // The area let go of the parent.
  EXPECT_EQ(cairo_surface_get_reference_count(page.getSurface()), parentReferences);
}

TEST(SubSurface, ReplacesUnusableSizesAndResolutionsAndSaysSo) {
  struct Case {
    const char* name;
    double width;
    double dpiX;
    double expectedWidth;
    double expectedDpiX;
    const char* logged;
  };
  // An unusable width becomes 0 and an unusable resolution 96. The vertical resolution is 72
  // throughout, so a fallback copied from the other axis would fail.
  const Case cases[] = {
      {"negative width", -5.0, 96.0, 0.0, 96.0, "width -5 is not a size"},
      {"NaN width", std::nan(""), 96.0, 0.0, 96.0, "width nan is not a size"},
      {"zero resolution", 10.0, 0.0, 10.0, 96.0, "horizontal resolution 0 is not usable"},
      {"infinite resolution", 10.0, std::numeric_limits<double>::infinity(), 10.0, 96.0,
       "horizontal resolution inf is not usable"},
  };
  zorbel::image::Surface page(50, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    zorbel::SubSurface area(page.getSurface(), 0, 0, c.width, 10, c.dpiX, 72.0);
    EXPECT_EQ(area.getWidth(), c.expectedWidth);
    EXPECT_EQ(area.resolutionX(), c.expectedDpiX);
    EXPECT_EQ(area.resolutionY(), 72.0);
    EXPECT_TRUE(capture.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(SubSurface, OfANullParentPaintsNothingAndSaysSo) {
  LogCapture capture;
  zorbel::SubSurface area(nullptr, 0, 0, 10, 10, 96, 96);
  EXPECT_TRUE(capture.contains(google::GLOG_ERROR, "null surface"));
  ASSERT_NE(area.getContext(), nullptr);
  // Cairo ignores drawing on a context that is in an error state, and the status stays set.
  cairo_paint(area.getContext());  // must not crash
  EXPECT_NE(cairo_status(area.getContext()), CAIRO_STATUS_SUCCESS);
}

TEST(AdoptedContext, PaintsThroughTheCallersContextAndGivesItBackAsItWas) {
  zorbel::image::Surface page(20, 20);
  cairo_t* callers = page.getContext();
  const unsigned targetReferences = cairo_surface_get_reference_count(page.getSurface());
  cairo_translate(callers, 5, 5);  // a widget's offset inside its window
  cairo_set_line_width(callers, 3.0);
  {
    AdoptingSurface adopted(callers, 10, 10);
    EXPECT_EQ(adopted.getContext(), callers);
    EXPECT_EQ(adopted.getSurface(), page.getSurface());
    EXPECT_EQ(adopted.getWidth(), 10.0);
    cairo_set_source_rgb(adopted.getContext(), 1, 1, 1);
    cairo_rectangle(adopted.getContext(), 0, 0, 1, 1);
    cairo_fill(adopted.getContext());
    cairo_translate(adopted.getContext(), 100, 100);  // left over by careless painting
    cairo_set_line_width(adopted.getContext(), 1.0);
  }
  EXPECT_EQ(page.pixel(5, 5) & kRgb, kRgb);  // the caller's translation applied
  EXPECT_EQ(page.pixel(0, 0) & kRgb, 0u);
  double x = 0;
  double y = 0;
  // The origin maps to (5, 5) and not (105, 105), and the line width is 3 again, so the state
  // changed during adoption was undone when the adopting surface went.
  cairo_user_to_device(callers, &x, &y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 5.0);
  EXPECT_EQ(cairo_get_line_width(callers), 3.0);
  // The one reference left is the page's own.
  EXPECT_EQ(cairo_get_reference_count(callers), 1u);
  EXPECT_EQ(cairo_surface_get_reference_count(page.getSurface()), targetReferences);
}

TEST(AdoptedContext, NullContextGivesASurfaceThatPaintsNothing) {
  LogCapture capture;
  AdoptingSurface adopted(nullptr, 10, 10);
  EXPECT_TRUE(capture.contains(google::GLOG_ERROR, "null cairo context"));
  ASSERT_NE(adopted.getContext(), nullptr);
  cairo_paint(adopted.getContext());
  EXPECT_NE(cairo_status(adopted.getContext()), CAIRO_STATUS_SUCCESS);
}
