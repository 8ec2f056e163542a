/*
 * Checks how mouse regions clone themselves. One test builds classes that inherit a clone made for
 * their base and expects one logged error and a copy of the base class. The others clone a region
 * of each class and compare its type, layer, tooltip and payload with the original. The clone
 * decides by comparing the stored type with the one its class expects, so that field is what the
 * tests manipulate.
 */
#include "mouseregion.h"

#include "activity.h"
#include "columns/identitycolumns.h"
#include "logcapture.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "mouseregionsnetwork.h"
#include "mouseregionsoverlay.h"
#include "mouseregionstable.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace visualization {
namespace {

// A class that derives from Base and forgets to write its own clone: its type
// differs from Base's, so Base's clone type check must fail.
template <class Base>
class Forgetful : public Base {
 public:
  template <class... Args>
  explicit Forgetful(Args&&... args) : Base(std::forward<Args>(args)...) {
    // The replacement has to differ from the base's own type, so a base that is itself a data date
    // gets the rectangle type instead.
    this->m_type = MR_DATADATE == this->m_type ? MR_RECTANGLE : MR_DATADATE;
  }
};

// The messages differ between classes in spacing and in the question mark. They are compared to
// the last character, so the variants can't be merged into one.
constexpr const char* kTwoSpaces =
    "Attempting to clone using the wrong clone function.  Did you forget to write a new version of clone in a subclass";
constexpr const char* kTwoSpacesQuestion =
    "Attempting to clone using the wrong clone function.  Did you forget to write a new version of clone in a "
    "subclass?";
constexpr const char* kOneSpaceQuestion =
    "Attempting to clone using the wrong clone function. Did you forget to write a new version of clone in a "
    "subclass?";

TEST(MouseRegion, ForgottenCloneIsLoggedAndStillCopies) {
  // A region whose clone is inherited, the class its copy has, and the three pieces of the log
  // entry: the function, the failed condition as written in the source, and the message.
  struct Case {
    std::string name;
    std::function<std::unique_ptr<MouseRegion>()> make;
    const std::type_info& copiedClass;
    std::string function, condition, message;
  };
  const std::vector<Case> cases = {
      {"rectangle", [] { return std::make_unique<Forgetful<MR_Rectangle>>(1, 2, 3, 4, 5.0); }, typeid(MR_Rectangle),
       "MR_Rectangle::clone", "m_type == MR_RECTANGLE", kTwoSpaces},
      {"rounded rectangle", [] { return std::make_unique<Forgetful<MR_RoundedRectangle>>(1, 2, 3, 4, 1, 5.0); },
       typeid(MR_RoundedRectangle), "MR_RoundedRectangle::clone", "m_type == MR_ROUNDEDRECTANGLE", kTwoSpaces},
      {"triangle",
       [] {
         return std::make_unique<Forgetful<MR_Triangle>>(RegionPoint{0, 0}, RegionPoint{1, 0}, RegionPoint{0, 1});
       },
       typeid(MR_Triangle), "MR_Triangle::clone", "m_type == MR_TRIANGLE", kOneSpaceQuestion},
      {"data date", [] { return std::make_unique<Forgetful<MR_DataDate>>(1, 2, 3, 4, 5.0); }, typeid(MR_DataDate),
       "MR_DataDate::clone", "m_type == MR_DATADATE", kTwoSpaces},
      {"column activity code",
       [] { return std::make_unique<Forgetful<MR_ColumnActivityCode>>(ActivityCodePath{}, 1, 2, 3, 4, 5.0); },
       typeid(MR_ColumnActivityCode), "MR_ColumnActivityCode::clone", "m_type == MR_COLUMNACTIVITYCODE",
       kTwoSpacesQuestion},
      {"loose image", [] { return std::make_unique<Forgetful<MR_NetworkLooseImage>>(nullptr, 7, 1, 2, 3, 4, 5.0); },
       typeid(MR_NetworkLooseImage), "MR_NetworkLooseImage::clone", "m_type == MR_NETWORKLOOSEIMAGE",
       kTwoSpacesQuestion},
      {"loose image sizer",
       [] {
         return std::make_unique<Forgetful<MR_NetworkLooseImageSizer>>(MR_NetworkLooseImageSizer::BottomRight, 7, 1, 2,
                                                                       3, 4, 5.0);
       },
       typeid(MR_NetworkLooseImageSizer), "MR_NetworkLooseImageSizer::clone", "m_type == MR_NETWORKLOOSEIMAGESIZER",
       kTwoSpacesQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<MouseRegion> forgetful = c.make();
    LogCapture log;
    // The inherited clone builds an object of the base class, so the copy is no longer a Forgetful
    // one, but it does carry the altered type.
    std::unique_ptr<MouseRegion> copy = forgetful->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), c.copiedClass);
    EXPECT_EQ(copy->getType(), forgetful->getType()) << "every field is copied, the type too";
    // Entries of lower severity are ignored; exactly one error is expected, and the count is
    // asserted before the first element is read.
    std::vector<LogCapture::Line> errors;
    for (const LogCapture::Line& line : log.lines())
      if (line.severity == google::GLOG_ERROR) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(c.function), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(c.condition), std::string::npos) << errors[0].text;
    EXPECT_TRUE(errors[0].text.ends_with(": " + c.message)) << errors[0].text;
  }
}

// One region of every class, with a distinct layer and payload.
std::vector<std::unique_ptr<MouseRegion>> oneOfEach(VisualizerTestView& view, const schedule::Activity& activity) {
  // The order matters: a region's index plus one must equal its type's number. The layers run from
  // 1.0 to 18.0, so a clone that lost its layer would be noticed. Several regions keep pointers to
  // the view or the activity, which therefore have to outlive the result.
  std::vector<std::unique_ptr<MouseRegion>> regions;
  regions.push_back(std::make_unique<MR_Rectangle>(1, 2, 3, 4, 1.0));
  regions.push_back(std::make_unique<MR_RoundedRectangle>(1, 2, 30, 40, 5, 2.0));
  regions.push_back(std::make_unique<MR_Circle>(5, 5, 3, 3.0));
  regions.push_back(std::make_unique<MR_Triangle>(RegionPoint{0, 0}, RegionPoint{10, 0}, RegionPoint{0, 10}, 4.0));
  regions.push_back(std::make_unique<MR_Line>(RegionPoint{0, 0}, RegionPoint{10, 0}, 3.0, 5.0));
  // Built apart from the others, because its part is set through a member call before ownership
  // moves into the vector.
  auto network = std::make_unique<MR_NetworkActivity>(&view, &activity, RegionPoint{0, 5}, 6.0);
  network->setPart(MR_NetworkActivity::Box, std::make_unique<MR_Rectangle>(0, 0, 10, 10));
  regions.push_back(std::move(network));
  regions.push_back(std::make_unique<MR_BarchartActivity>(
      &view, &activity, std::make_unique<MR_Rectangle>(0, 0, 2, 2), std::make_unique<MR_Rectangle>(8, 0, 2, 2),
      std::make_unique<MR_Rectangle>(0, 0, 10, 2), RegionPoint{0, 1}, 7.0));
  regions.push_back(std::make_unique<MR_Relationship>(&activity, &activity, 3, false, true,
                                                      std::vector<MR_Line>{MR_Line({0, 0}, {5, 5})}, 8.0));
  regions.push_back(std::make_unique<MR_ColumnHeader>(
      schedule::TableColumn(std::make_shared<schedule::IdColumn>(), "Activity\nID", 80), 3,
      std::make_unique<MR_Rectangle>(0, 0, 80, 20), std::make_unique<MR_Rectangle>(78, 0, 4, 20), 9.0));
  regions.push_back(std::make_unique<MR_ColumnCell>(&activity, std::make_shared<schedule::IdColumn>(), "full text", 0,
                                                    0, 80, 20, 10.0));
  regions.push_back(std::make_unique<MR_ColumnActivityCode>(
      ActivityCodePath{{schedule::newUuid(), schedule::newUuid()}}, 0, 0, 80, 20, 11.0));
  regions.push_back(std::make_unique<MR_BalloonNote>(nullptr, MR_RoundedRectangle(0, 0, 50, 30, 5), 12.0));
  regions.push_back(std::make_unique<MR_BalloonNoteButton>(nullptr, MR_RoundedRectangle(5, 5, 10, 8, 2), 0x400, 13.0));
  regions.push_back(std::make_unique<MR_DataDate>(0, 0, 3, 100, 14.0));
  regions.push_back(std::make_unique<MR_NetworkCodeHeading>(&view, ActivityCodePath{}, 0, 0, 80, 20, 15.0));
  regions.push_back(std::make_unique<MR_NetworkLooseText>(4, true, 0, 0, 80, 20, 16.0));
  regions.push_back(std::make_unique<MR_NetworkLooseImage>(&view, 5, 0, 0, 80, 20, 17.0));
  regions.push_back(
      std::make_unique<MR_NetworkLooseImageSizer>(MR_NetworkLooseImageSizer::TopRight, 5, 0, 0, 4, 4, 18.0));
  return regions;
}

TEST(MouseRegion, EveryClassClonesToItselfWithoutComplaint) {
  VisualizerTestView view;
  schedule::Activity activity("A100", schedule::BaseUnit::Days);
  std::vector<std::unique_ptr<MouseRegion>> regions = oneOfEach(view, activity);
  ASSERT_EQ(regions.size(), 18u);
  // Starts after the regions are built, so that only what happens while cloning is captured.
  LogCapture log;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const MouseRegion& original = *regions[i];
    SCOPED_TRACE(typeid(original).name());
    // Type numbers start at 1, hence index plus one: the rectangle at index 0 is type 1 and the
    // last region, at index 17, is type 18.
    EXPECT_EQ(original.getType(), static_cast<MouseRegionType>(i + 1)) << "types are numbered in this order";
    std::unique_ptr<MouseRegion> copy = original.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &original);
    EXPECT_EQ(typeid(*copy), typeid(original));
    EXPECT_EQ(copy->getType(), original.getType());
    EXPECT_EQ(copy->getLayer(), original.getLayer());
    EXPECT_EQ(copy->getTooltip(), original.getTooltip());
  }
  EXPECT_EQ(log.count(google::GLOG_ERROR, "clone"), 0);
}

TEST(MouseRegion, ClonesCopyThePayloads) {
  VisualizerTestView view;
  schedule::Activity activity("A100", schedule::BaseUnit::Days);
  const ActivityCodePath path{{schedule::newUuid(), schedule::nilUuid()}};
  MR_ColumnActivityCode band(path, 0, 0, 80, 20, 11.0);
  // The temporary clone lives until the end of this statement, long enough for the comparison. The
  // clones below are held in variables because references to them are used later.
  EXPECT_EQ(dynamic_cast<MR_ColumnActivityCode&>(*band.clone()).getPath(), path);

  auto column = std::make_shared<schedule::IdColumn>();
  MR_ColumnCell cell(&activity, column, "full text", 0, 0, 80, 20, 10.0);
  // Called for its side effect: a hit is remembered in the cell, and the copy has to carry that
  // state too.
  cell.contains(5, 5);
  auto cellCopy = cell.clone();
  auto& copiedCell = dynamic_cast<MR_ColumnCell&>(*cellCopy);
  // The clone points to the same activity and shares the same column; neither is duplicated.
  EXPECT_EQ(copiedCell.getActivity(), &activity);
  EXPECT_EQ(copiedCell.getColumn(), column);
  EXPECT_TRUE(copiedCell.wasHit());
  EXPECT_EQ(copiedCell.getX() + copiedCell.getWidth(), 80);

  MR_NetworkLooseImageSizer sizer(MR_NetworkLooseImageSizer::BottomLeft, 9, 0, 0, 4, 4, 18.0);
  auto sizerCopy = sizer.clone();
  // A cast to a reference throws if the clone is of another class, so a wrong type fails the test
  // without a null check.
  EXPECT_EQ(dynamic_cast<MR_NetworkLooseImageSizer&>(*sizerCopy).getCorner(), MR_NetworkLooseImageSizer::BottomLeft);
  EXPECT_EQ(dynamic_cast<MR_NetworkLooseImageSizer&>(*sizerCopy).getImageId(), 9);

  MR_BalloonNoteButton button(nullptr, MR_RoundedRectangle(5, 5, 10, 8, 2), 0x400, 13.0);
  auto buttonCopy = button.clone();
  EXPECT_EQ(dynamic_cast<MR_BalloonNoteButton&>(*buttonCopy).getButton(), 0x400);
  // The point is the middle of the button, 5 + 10 / 2 and 5 + 8 / 2, so the copied shape still
  // answers hits.
  EXPECT_TRUE(buttonCopy->contains(10, 9));
}

}  // namespace
}  // namespace visualization
