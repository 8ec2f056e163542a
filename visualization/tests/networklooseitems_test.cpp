#include "networklooseitems.h"

#include "barchartfixture.h"
#include "imageoperation.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "mouseregionsnetwork.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::rgb_t;
using testing::BarChartFixture;

class NetworkLooseItemsTest : public ::testing::Test {
 protected:
  NetworkLooseItemsTest() {
    fixture.context.cairo = canvas.cr();
    fixture.view.layout()->setNetworkLineHeight(20);
  }
  ~NetworkLooseItemsTest() override { cairo_surface_destroy(picture); }

  std::int32_t addText(const std::string& text) {
    return fixture.view.layout()->addLooseText(
        schedule::LooseText(VisualizerTestView::at(2024, 1, 1), text, 2, schedule::font_t{}));
  }
  // Ids count up from 0; the images before `id` are taken away again.
  void addImage(std::int32_t id) {
    // The full run up to `id` is added first and then trimmed: for 7, images 0 to 7 go in and 0 to
    // 6 come out. The image left has id 7 but stands alone in the layout, so a mix-up of id and
    // position shows.
    schedule::Layout& layout = *fixture.view.layout();
    for (std::int32_t i = 0; i <= id; ++i) {
      ASSERT_EQ(
          layout.addLooseImage(schedule::LooseImage("site.png", {1, 2, 3}, VisualizerTestView::at(2024, 1, 1), 2)), i);
    }
    for (std::int32_t i = 0; i < id; ++i) layout.removeLooseImage(i);
  }
  // Image 0, selected, while an image gesture on `imageId` holds that box.
  void selectImageUnderGesture(std::int32_t imageId, double x, double y, double width, double height) {
    // The layout holds just image 0, so an `imageId` other than 0 stands for a gesture on some
    // other image, which must not touch the selected one's frame.
    addImage(0);
    fixture.view.looseImageSurface = picture;
    fixture.view.selectedLooseImage = 0;
    fixture.view.gesture.type = GestureRecord::DrawNetworkImage;
    fixture.view.gesture.imageId = imageId;
    fixture.view.gesture.imageX = x;
    fixture.view.gesture.imageY = y;
    fixture.view.gesture.imageWidth = width;
    fixture.view.gesture.imageHeight = height;
  }
  // Regions come back in the order they stand in the list, which the tests index by. The list
  // keeps ownership, so the pointers end with it.
  std::vector<const MR_NetworkLooseText*> textRegions() const {
    std::vector<const MR_NetworkLooseText*> found;
    for (const auto& region : fixture.regions.getRegions())
      if (const auto* text = dynamic_cast<const MR_NetworkLooseText*>(region.get())) found.push_back(text);
    return found;
  }
  std::vector<const MR_NetworkLooseImageSizer*> sizers() const {
    std::vector<const MR_NetworkLooseImageSizer*> found;
    for (const auto& region : fixture.regions.getRegions())
      if (const auto* sizer = dynamic_cast<const MR_NetworkLooseImageSizer*>(region.get())) found.push_back(sizer);
    return found;
  }
  // Answers the first image region, or null when none was registered; tests that read it check for
  // null first.
  const MR_NetworkLooseImage* imageRegion() const {
    for (const auto& region : fixture.regions.getRegions())
      if (const auto* image = dynamic_cast<const MR_NetworkLooseImage*>(region.get())) return image;
    return nullptr;
  }

  testing::Canvas canvas{400, 200};
  BarChartFixture fixture;
  // Owned by the test and released in the destructor. Its 40 by 30 size is the size of the drawn
  // picture in the tests below.
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
};

// The box of the lines as the text stacks them: each line goes down by its
// ink height less 5 %, truncated; a blank line by the font's size.
struct Stack {
  double maxWidth = 0.0;
  double total = 0.0;
  std::vector<double> tops;
};

// Moves y and the total separately, each cut to whole units after every line. With ink heights of
// 10, y runs 40, 49, 58 while the total runs 0, 9, 18, since the half is cut each time; cutting
// once at the end would give 19.
Stack stackOf(cairo_t* cr, const std::vector<std::string>& lines, double top) {
  Stack stack;
  double y = top;
  for (const std::string& line : lines) {
    TextSize size = measureTextSize(cr, schedule::font_t{}, line);
    // A space leaves no ink to measure, so the font's size gives the blank line its height.
    if (line == " ") size.height = measuringFontSize(schedule::font_t{});
    stack.tops.push_back(y);
    stack.maxWidth = std::max(stack.maxWidth, std::trunc(size.width));
    y = std::trunc(y + 0.95 * size.height);
    stack.total = std::trunc(stack.total + 0.95 * size.height);
  }
  return stack;
}

TEST_F(NetworkLooseItemsTest, EditedTextDrawsEveryLineWithAFrameAndBothRegions) {
  // The text splits at line feeds into three lines; the empty one in the middle is queued as a
  // single space.
  const std::int32_t id = addText("A\n\nB");
  fixture.view.editedLooseText = id;
  ASSERT_TRUE(drawNetworkLooseTexts(fixture.visualizer, fixture.context, fixture.regions));

  const Stack stack = stackOf(canvas.cr(), {"A", " ", "B"}, 40.0);
  ASSERT_GT(stack.total, 0.0);
  const auto& texts = fixture.queued<RO_Text>();
  ASSERT_EQ(texts.size(), 3u);
  const std::vector<std::string> shown{"A", " ", "B"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].getText(), shown[i]);
    EXPECT_DOUBLE_EQ(texts[i].getX(), 42.0);
    EXPECT_DOUBLE_EQ(texts[i].getY(), stack.tops[i]);
    EXPECT_EQ(texts[i].getLayer(), 190);
  }

  const auto& frames = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(frames.size(), 1u);
  // The frame stands 4 out from the text on each side: 42 - 4 = 38 and 40 - 4 = 36, with 8 added
  // to the width and height.
  EXPECT_DOUBLE_EQ(frames[0].getX(), 38.0);
  EXPECT_DOUBLE_EQ(frames[0].getY(), 36.0);
  EXPECT_DOUBLE_EQ(frames[0].getWidth(), stack.maxWidth + 8.0);
  EXPECT_DOUBLE_EQ(frames[0].getHeight(), stack.total + 8.0);
  EXPECT_EQ(frames[0].getLayer(), 190);
  EXPECT_EQ(frames[0].getOutline(), schedule::LineStyle(fixture.view.highlight, 4.0, schedule::LineStyle::Solid));
  EXPECT_EQ(frames[0].getFill().style, schedule::FillStyle::Transparent);

  const auto regions = textRegions();
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_TRUE(regions[0]->isFrame());
  EXPECT_EQ(regions[0]->getId(), id);
  EXPECT_EQ(regions[0]->getLayer(), 191);
  EXPECT_DOUBLE_EQ(regions[0]->getX(), 38.0);
  EXPECT_DOUBLE_EQ(regions[0]->getY(), 36.0);
  EXPECT_DOUBLE_EQ(regions[0]->getWidth(), stack.maxWidth + 8.0);
  EXPECT_DOUBLE_EQ(regions[0]->getHeight(), stack.total + 8.0);
  EXPECT_FALSE(regions[1]->isFrame());
  EXPECT_EQ(regions[1]->getLayer(), 190);
  EXPECT_DOUBLE_EQ(regions[1]->getX(), 42.0);
  EXPECT_DOUBLE_EQ(regions[1]->getY(), 40.0);
  EXPECT_DOUBLE_EQ(regions[1]->getWidth(), stack.maxWidth);
  // The empty line keeps its room: the box is taller than the word alone.
  EXPECT_GE(stack.total, stackOf(canvas.cr(), {"Crane"}, 40.0).total + 10.0);
  EXPECT_DOUBLE_EQ(regions[1]->getHeight(), stack.total);
}

TEST_F(NetworkLooseItemsTest, TextNotEditedHasNoFrameAndATrailingLineFeedStillTakesALine) {
  const std::int32_t edited = addText("Other");
  addText("Crane\n");
  fixture.view.editedLooseText = edited;
  // The edited id now matches no text in the layout, so the remaining text must come out without a
  // frame.
  fixture.view.layout()->removeLooseText(edited);
  ASSERT_TRUE(drawNetworkLooseTexts(fixture.visualizer, fixture.context, fixture.regions));

  EXPECT_TRUE(fixture.queued<RO_Rectangle>().empty());
  const auto& texts = fixture.queued<RO_Text>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].getText(), " ");
  const Stack stack = stackOf(canvas.cr(), {"Crane", " "}, 40.0);
  const auto regions = textRegions();
  // Two regions are registered here too, although no text is being edited; the painted frame alone
  // is left out.
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_DOUBLE_EQ(regions[1]->getHeight(), stack.total);
  EXPECT_DOUBLE_EQ(regions[1]->getWidth(), stack.maxWidth);
  // The empty line keeps its room: the box is taller than the word alone.
  EXPECT_GE(stack.total, stackOf(canvas.cr(), {"Crane"}, 40.0).total + 10.0);
}

TEST_F(NetworkLooseItemsTest, SelectedImageShowsItsFrameAndHandlesAroundTheStoredPlace) {
  addImage(7);
  fixture.view.looseImageSurface = picture;
  fixture.view.selectedLooseImage = 7;
  ASSERT_TRUE(drawNetworkLooseImages(fixture.visualizer, fixture.context, fixture.regions));

  const auto& rectangles = fixture.queued<RO_Rectangle>();
  ASSERT_EQ(rectangles.size(), 5u);
  const RO_Rectangle& frame = rectangles[0];
  // The frame stands 3 out from the 40 by 30 picture at 42, 40, so it is 46 by 36.
  EXPECT_EQ(std::vector<double>({frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight()}),
            std::vector<double>({39, 37, 46, 36}));
  EXPECT_EQ(frame.getLayer(), 399);
  EXPECT_EQ(frame.getOutline(), schedule::LineStyle(fixture.view.highlight, 3.0, schedule::LineStyle::Dot));
  EXPECT_EQ(frame.getFill().style, schedule::FillStyle::Transparent);
  // Each 8 by 8 handle is centred on a corner of the frame: the corner at 39, 37 gives 35, 33. The
  // order is top left, top right, bottom left, bottom right, and the sizer regions answer the same
  // index as their corner.
  const double handles[4][2] = {{35, 33}, {81, 33}, {35, 69}, {81, 69}};
  const auto sizerRegions = sizers();
  ASSERT_EQ(sizerRegions.size(), 4u);
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    const RO_Rectangle& handle = rectangles[corner + 1];
    EXPECT_DOUBLE_EQ(handle.getX(), handles[corner][0]);
    EXPECT_DOUBLE_EQ(handle.getY(), handles[corner][1]);
    EXPECT_DOUBLE_EQ(handle.getWidth(), 8.0);
    EXPECT_DOUBLE_EQ(handle.getHeight(), 8.0);
    EXPECT_EQ(handle.getLayer(), 398);
    EXPECT_EQ(handle.getFill(), schedule::FillStyle(rgb_t(1.0, 1.0, 1.0, 1.0), schedule::FillStyle::Solid));
    EXPECT_EQ(sizerRegions[corner]->getCorner(), corner);
    EXPECT_EQ(sizerRegions[corner]->getImageId(), 7);
    EXPECT_EQ(sizerRegions[corner]->getLayer(), 399);
    EXPECT_DOUBLE_EQ(sizerRegions[corner]->getX(), handles[corner][0]);
    EXPECT_DOUBLE_EQ(sizerRegions[corner]->getY(), handles[corner][1]);
  }

  const MR_NetworkLooseImage* region = imageRegion();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->getId(), 7);
  EXPECT_EQ(region->getLayer(), 400);
  EXPECT_EQ(std::vector<double>({region->getX(), region->getY(), region->getWidth(), region->getHeight()}),
            std::vector<double>({42, 40, 40, 30}));
  const auto& images = fixture.queued<RO_Image>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].getSurface(), picture);
  EXPECT_EQ(std::vector<double>({images[0].getX(), images[0].getY(), images[0].getWidth(), images[0].getHeight()}),
            std::vector<double>({42, 40, 40, 30}));
  EXPECT_EQ(images[0].getLayer(), 400);
}

TEST_F(NetworkLooseItemsTest, ImageWithoutSelectionHasNoFrameNorHandles) {
  addImage(7);
  fixture.view.looseImageSurface = picture;
  ASSERT_TRUE(drawNetworkLooseImages(fixture.visualizer, fixture.context, fixture.regions));
  EXPECT_TRUE(fixture.queued<RO_Rectangle>().empty());
  EXPECT_TRUE(sizers().empty());
  ASSERT_NE(imageRegion(), nullptr);
  EXPECT_EQ(fixture.queued<RO_Image>().size(), 1u);
}

TEST_F(NetworkLooseItemsTest, ResizedImageFrameFollowsTheGestureWhileThePictureStays) {
  // The gesture's size is cut to whole units: 80.7 by 60.2 becomes 80 by 60, and the frame around
  // it is 86 by 66, starting at 47, 57.
  selectImageUnderGesture(0, 50.0, 60.0, 80.7, 60.2);
  ASSERT_TRUE(drawNetworkLooseImages(fixture.visualizer, fixture.context, fixture.regions));

  const RO_Rectangle& frame = fixture.queued<RO_Rectangle>().at(0);
  EXPECT_EQ(std::vector<double>({frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight()}),
            std::vector<double>({47, 57, 86, 66}));
  const MR_NetworkLooseImage* region = imageRegion();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(std::vector<double>({region->getX(), region->getY(), region->getWidth(), region->getHeight()}),
            std::vector<double>({50, 60, 80, 60}));
  // The picture is still painted at the stored place and size; just the frame and the image's
  // region take the gesture's box.
  const RO_Image& image = fixture.queued<RO_Image>().at(0);
  EXPECT_EQ(std::vector<double>({image.getX(), image.getY(), image.getWidth(), image.getHeight()}),
            std::vector<double>({42, 40, 40, 30}));
}

TEST_F(NetworkLooseItemsTest, AGestureOnAnotherImageLeavesTheSelectedFrameWhereItsImageStands) {
  // The gesture holds image 3 while image 0 is selected, so the frame keeps the stored box, 3 out
  // from 42, 40, and not the 47, 57 the gesture would give.
  selectImageUnderGesture(3, 50.0, 60.0, 80.0, 60.0);
  ASSERT_TRUE(drawNetworkLooseImages(fixture.visualizer, fixture.context, fixture.regions));
  const RO_Rectangle& frame = fixture.queued<RO_Rectangle>().at(0);
  EXPECT_EQ(std::vector<double>({frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight()}),
            std::vector<double>({39, 37, 46, 36}));
}

}  // namespace
}  // namespace visualization
