// The arithmetic and the file checks of the network gestures, without a
// window: the lines a drag or a press lands on, an image resized by a corner,
// and what a picture file from the disk must be to be inserted.

#include "scratchfolder.h"
#include "view/looseimagefile.h"
#include "view/networkgesturegeometry.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// A box on line 2 at line height 30 has its loose copy's top edge at 45.
TEST(NetworkDropLine, HalvesRoundAwayFromZeroSoUpwardNeedsMoreThanHalfALine) {
  struct Case {
    double dy;
    std::int32_t line;
  };
  for (const Case& c : {Case{0, 2}, Case{14.9, 2}, Case{15, 3}, Case{-15, 2}, Case{-15.1, 1}, Case{-16, 1}, Case{45, 4},
                        Case{-60, 1}, Case{-600, 1}}) {
    EXPECT_EQ(dropLine(45 + c.dy, 30), c.line) << "dy " << c.dy;
  }
  // Beyond every line the box stays on a representable one.
  EXPECT_GT(dropLine(1e300, 30), 1);
  EXPECT_EQ(dropLine(std::numeric_limits<double>::quiet_NaN(), 30), 1);
}

TEST(NetworkPressLine, NewItemsStandOnLineOneAtLeastAndMovedTextsAreNotRaised) {
  EXPECT_EQ(pressLine(0, 20), 1);
  EXPECT_EQ(pressLine(-50, 20), 1);
  EXPECT_EQ(pressLine(29, 20), 1);
  EXPECT_EQ(pressLine(30, 20), 2);
  EXPECT_EQ(lineAt(5, 20), 0);
  EXPECT_EQ(lineAt(-30, 20), -2);
  EXPECT_EQ(lineAt(50, 20), 3);
}

// A 40 × 30 picture at (42, 40), scale 1.
TEST(ImageResize, TheOppositeCornerStaysAndTheAspectRatioIsKept) {
  const ImageRect rect{42, 40, 40, 30};
  struct Case {
    int corner;
    double px, py;
    ImageRect expected;
    double scale;
  };
  for (const Case& c : {
           Case{3, 122, 100, {42, 40, 80, 60}, 2.0},                                      // twice as large both ways
           Case{3, 122, 70, {42, 40, 40, 30}, 1.0},                                       // the smaller ratio wins
           Case{3, 62, 55, {42, 40, 20, 15}, 0.5}, Case{0, 2, 10, {2, 10, 80, 60}, 2.0},  // bottom right stays
           Case{1, 122, 10, {42, 10, 80, 60}, 2.0},                                       // bottom left stays
           Case{2, 2, 100, {2, 40, 80, 60}, 2.0},                                         // top right stays
       }) {
    const auto resized = resizeImageRect(rect, c.corner, c.px, c.py, 40, 30);
    ASSERT_TRUE(resized) << "corner " << c.corner;
    EXPECT_EQ(resized->rect, c.expected) << "corner " << c.corner;
    EXPECT_DOUBLE_EQ(resized->scale, c.scale) << "corner " << c.corner;
  }
}

TEST(ImageResize, ThePointerCrossingTheFixedCornerLeavesABoxOfThreeUnits) {
  const ImageRect rect{42, 40, 40, 30};
  const auto resized = resizeImageRect(rect, 3, 0, 0, 40, 30);
  ASSERT_TRUE(resized);
  // 3 × 3 box: scale = min(3/30, 3/40).
  EXPECT_DOUBLE_EQ(resized->scale, 3.0 / 40.0);
  EXPECT_DOUBLE_EQ(resized->rect.x, 42);
  EXPECT_DOUBLE_EQ(resized->rect.y, 40);
  EXPECT_DOUBLE_EQ(resized->rect.width, 3);
  EXPECT_DOUBLE_EQ(resized->rect.height, 2.25);
}

TEST(ImageResize, APictureWithoutPixelsOrAnUnknownCornerIsNotResized) {
  const ImageRect rect{42, 40, 0, 0};
  EXPECT_FALSE(resizeImageRect(rect, 3, 100, 100, 0, 30));
  EXPECT_FALSE(resizeImageRect(rect, 3, 100, 100, 40, 0));
  EXPECT_FALSE(resizeImageRect(rect, 4, 100, 100, 40, 30));
  EXPECT_FALSE(resizeImageRect(rect, -1, 100, 100, 40, 30));
}

TEST(NetworkStroke, ATiedStrokeNeverCrossesItsAnchorAndTargetsFollowTheHandleAndSide) {
  const schedule::Instant anchor(boost::gregorian::date(2024, 1, 4));
  const schedule::Instant before(boost::gregorian::date(2024, 1, 2));
  const schedule::Instant after(boost::gregorian::date(2024, 1, 8));
  EXPECT_EQ(strokeDate(before, anchor, true, true), anchor);
  EXPECT_EQ(strokeDate(after, anchor, true, true), after);
  EXPECT_EQ(strokeDate(after, anchor, true, false), anchor);
  EXPECT_EQ(strokeDate(before, anchor, true, false), before);
  EXPECT_EQ(strokeDate(before, anchor, false, true), before);
  EXPECT_EQ(strokeTargetOf(3, before, anchor), StrokeTarget::Predecessor);
  EXPECT_EQ(strokeTargetOf(3, after, anchor), StrokeTarget::None);
  EXPECT_EQ(strokeTargetOf(2, after, anchor), StrokeTarget::Successor);
  EXPECT_EQ(strokeTargetOf(2, before, anchor), StrokeTarget::None);
  EXPECT_EQ(strokeTargetOf(1, after, anchor), StrokeTarget::None);
  EXPECT_EQ(strokeTargetOf(2, anchor, anchor), StrokeTarget::None);
}

std::vector<unsigned char> pngOf(int width, int height) {
  wxImage::AddHandler(new wxPNGHandler);
  wxImage image(width, height);
  wxMemoryOutputStream out;
  EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(LooseImageFile, HeadersGiveTheSizeOfPngGifAndBmp) {
  const std::vector<unsigned char> png = pngOf(40, 30);
  EXPECT_EQ(headerPixelSize(png), std::make_pair(40u, 30u));
  const std::string gif = std::string("GIF89a") + std::string("\x28\x00\x1e\x00", 4) + std::string(10, '\0');
  EXPECT_EQ(headerPixelSize({gif.begin(), gif.end()}), std::make_pair(40u, 30u));
  // A top-down BMP keeps a negative height.
  std::vector<unsigned char> bmp(54, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = 40;
  for (int i = 22; i < 26; ++i) bmp[i] = 0xff;
  bmp[22] = static_cast<unsigned char>(-30);
  EXPECT_EQ(headerPixelSize(bmp), std::make_pair(40u, 30u));
  EXPECT_FALSE(headerPixelSize({png.begin(), png.begin() + 20}));
  // A JPEG's frame comes after its other segments: an APP0 of 16 bytes here.
  std::vector<unsigned char> jpeg(20, 0);
  const unsigned char app0[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10};
  std::copy(std::begin(app0), std::end(app0), jpeg.begin());
  for (unsigned char b : {0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x1e, 0x00, 0x28, 0x03}) jpeg.push_back(b);
  EXPECT_EQ(headerPixelSize(jpeg), std::make_pair(40u, 30u));
  EXPECT_FALSE(headerPixelSize({jpeg.begin(), jpeg.begin() + 24})) << "cut inside the frame";
  const std::vector<unsigned char> scanFirst{0xff, 0xd8, 0xff, 0xda, 0x00, 0x02, 0x00, 0x00};
  EXPECT_FALSE(headerPixelSize(scanFirst));
  // PCX: the window (0, 0)-(39, 29).
  std::vector<unsigned char> pcx(128, 0);
  pcx[0] = 0x0a;
  pcx[2] = 1;
  pcx[8] = 39;
  pcx[10] = 29;
  EXPECT_EQ(headerPixelSize(pcx), std::make_pair(40u, 30u));
  const std::string text = "just some text";
  EXPECT_FALSE(headerPixelSize({text.begin(), text.end()}));
}

TEST(LooseImageFile, PixelCountsUpToFiftyMillionAreAllowed) {
  EXPECT_TRUE(pixelCountAllowed(10000, 5000));
  EXPECT_FALSE(pixelCountAllowed(10000, 5001));
  EXPECT_FALSE(pixelCountAllowed(0, 10));
  EXPECT_FALSE(pixelCountAllowed(1, 50'000'001));
  EXPECT_FALSE(pixelCountAllowed(std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint32_t>::max()));
}

TEST(LooseImageFile, OnlyReadablePicturesWithinTheLimitsAreRead) {
  filetest::ScratchFolder folder;
  const std::vector<unsigned char> png = pngOf(40, 30);
  writeBytes(folder / "small.PNG", png);
  const LooseImageFile small = readLooseImageFile((folder / "small.PNG").string());
  EXPECT_EQ(small.status, LooseImageFile::Readable);
  EXPECT_EQ(small.bytes, png);
  EXPECT_EQ(small.width, 40);
  EXPECT_EQ(small.height, 30);

  EXPECT_EQ(readLooseImageFile((folder / "missing.png").string()).status, LooseImageFile::Unreadable);
  EXPECT_EQ(readLooseImageFile(folder.path().string()).status, LooseImageFile::Unreadable) << "a folder";

  filetest::putFile(folder / "notes.png", "not a picture at all\n");
  const LooseImageFile text = readLooseImageFile((folder / "notes.png").string());
  EXPECT_EQ(text.status, LooseImageFile::NotAnImage);
  EXPECT_TRUE(text.bytes.empty());

  // 40 MiB, a valid PNG at its start: refused by its size before decoding.
  const auto huge = folder / "huge.png";
  writeBytes(huge, png);
  std::filesystem::resize_file(huge, 40ull * 1024 * 1024);
  EXPECT_EQ(readLooseImageFile(huge.string()).status, LooseImageFile::NotAnImage);

  // A header claiming 10000 × 10000 pixels is refused without decoding.
  std::vector<unsigned char> giant = png;
  giant[18] = 0x27;
  giant[19] = 0x10;
  giant[22] = 0x27;
  giant[23] = 0x10;
  writeBytes(folder / "giant.png", giant);
  EXPECT_EQ(headerPixelSize(giant), std::make_pair(10000u, 10000u));
  EXPECT_EQ(readLooseImageFile((folder / "giant.png").string()).status, LooseImageFile::NotAnImage);
}

}  // namespace
