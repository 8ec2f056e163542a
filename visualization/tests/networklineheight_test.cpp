#include "networklineheight.h"

#include "layout/layout.h"
#include "logcapture.h"
#include "uuid.h"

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

}  // namespace
}  // namespace visualization
