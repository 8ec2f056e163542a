/*
 * Checks how the line height stored in a layout becomes the one used for drawing: heights from 1
 * up pass through, lower ones are replaced by 40 and logged as an error. One test runs a table of
 * stored values through the call that takes just the layout; the other asks repeatedly through a
 * visualizer, whose flush decides when the same bad height may be logged again.
 */
#include "networklineheight.h"

#include "layout/layout.h"
#include "logcapture.h"
#include "schedulevisualizer.h"
#include "uuid.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace visualization {
namespace {

TEST(NetworkLineHeight, AHeightBelowOneIsDrawnAtTheDefaultWithOneErrorAndStaysStored) {
  struct Case {
    std::int32_t stored;
    double drawn;
    int errors;
  };
  for (const Case& c : {Case{40, 40.0, 0}, Case{1, 1.0, 0}, Case{25, 25.0, 0}, Case{0, 40.0, 1}, Case{-7, 40.0, 1}}) {
    SCOPED_TRACE(c.stored);
    schedule::Layout layout("Lines", schedule::newUuid());
    layout.setNetworkLineHeight(c.stored);
    LogCapture log;
    EXPECT_EQ(networkLineHeight(layout), c.drawn);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Network line height"), c.errors);
    EXPECT_EQ(layout.getNetworkLineHeight(), c.stored);
  }
}

TEST(NetworkLineHeight, APaintToldOfABadHeightOnceWhateverItsPassesAsk) {
  schedule::Layout layout("Lines", schedule::newUuid());
  layout.setNetworkLineHeight(0);
  ScheduleVisualizer visualizer(nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(surface);
  LogCapture log;
  for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(networkLineHeight(layout, visualizer), 40.0);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Network line height"), 1);
  // Flushing the queue ends this paint, so the ask after it may log the bad height again; without
  // it the count would stay at 1.
  visualizer.renderOperations(cr);
  EXPECT_EQ(networkLineHeight(layout, visualizer), 40.0);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Network line height"), 2) << "the next paint is told again";
  layout.setNetworkLineHeight(30);
  EXPECT_EQ(networkLineHeight(layout, visualizer), 30.0);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Network line height"), 2);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace visualization
