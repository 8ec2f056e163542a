/*
 * Checks the pictures compiled into the program against the registry that serves them. One test
 * runs the start-up functions on the shared BitmapManager; others register the sets with a manager
 * of their own or decode the PNG bytes directly. Between them they check counts, log lines, sizes,
 * hot spots, greyness and the names that code asks for.
 */
#include "embeddedpictures.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <functional>
#include <regex>
#include <set>
#include <string>

#include "bitmapmanager.h"
#include "logcapture.h"
#include "picturename.h"

namespace {

using orvanto::BitmapManager;
using orvanto::EmbeddedPicture;
using orvanto::PictureSet;

// Decodes the embedded bytes without a BitmapManager, because the tests using it need to read
// single pixels and their alpha.
wxImage decoded(const EmbeddedPicture& picture) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream bytes(picture.png.data(), picture.png.size());
  return wxImage(bytes, wxBITMAP_TYPE_PNG);
}

TEST(EmbeddedPictures, EachInitFunctionRegistersItsSetAndLogsItsTime) {
  struct Case {
    const char* function;
    std::function<void()> init;
    const PictureSet& set;
    // The number of pictures the set must hold. A picture added to or taken from a set changes its
    // count here and the totals of 147 below.
    std::size_t count;
  };
  // In the order start-up calls them.
  const Case cases[] = {
      {"initImageGraphics", orvanto::initImageGraphics, orvanto::imagePictureSet(), 8},
      {"initCursorGraphics", orvanto::initCursorGraphics, orvanto::cursorPictureSet(), 11},
      {"initIconGraphics", orvanto::initIconGraphics, orvanto::iconPictureSet(), 48},
      {"initFormatGraphics", orvanto::initFormatGraphics, orvanto::formatPictureSet(), 1},
      {"initTangoGraphics", orvanto::initTangoGraphics, orvanto::tangoPictureSet(), 5},
      {"initFugueGraphics", orvanto::initFugueGraphics, orvanto::fuguePictureSet(), 70},
      {"initSilkGraphics", orvanto::initSilkGraphics, orvanto::silkPictureSet(), 4},
  };
  // The init functions take no manager, so their effect is looked for in the shared instance. It
  // outlives this test, and the final size check holds only if nothing else in the process has
  // registered other pictures there.
  BitmapManager& registry = BitmapManager::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    LogCapture log;
    c.init();
    EXPECT_EQ(c.set.initFunction, c.function);
    EXPECT_EQ(c.set.pictures.size(), c.count);
    // regex_match needs the whole line to fit, so extra text before or after the time fails the
    // count of one.
    const std::regex timing(std::string("Time to run ") + c.function + ": [0-9]+ms");
    int timings = 0;
    for (const LogCapture::Line& line : log.lines()) {
      if (line.severity == google::GLOG_INFO && std::regex_match(line.text, timing)) ++timings;
    }
    EXPECT_EQ(timings, 1);
    for (const EmbeddedPicture& picture : c.set.pictures) {
      EXPECT_TRUE(registry.getBitmap(picture.fileName).IsOk()) << picture.fileName;
    }
    EXPECT_EQ(log.count(google::GLOG_WARNING, ""), 0);
  }
  // The seven counts, 8 + 11 + 48 + 1 + 5 + 70 + 4, add up to 147. Two names that normalised alike
  // would share an entry and leave the registry smaller.
  EXPECT_EQ(registry.size(), 147u);
}

TEST(EmbeddedPictures, EveryPictureDecodesAtTheSizeOfTheTable) {
  BitmapManager manager;
  std::set<std::string> names;
  for (const PictureSet* set : orvanto::embeddedPictureSets()) {
    orvanto::registerPictureSet(manager, *set);
    for (const EmbeddedPicture& picture : set->pictures) {
      SCOPED_TRACE(picture.fileName);
      // Names are collected in normalised form, so spellings that differ only in punctuation count
      // as one, just as they would in the manager.
      names.insert(orvanto::normalisedPictureName(picture.fileName));
      const wxBitmap& bitmap = manager.getBitmap(picture.fileName);
      // ASSERT stops the test here, since an invalid bitmap has no size to compare.
      ASSERT_TRUE(bitmap.IsOk());
      EXPECT_EQ(bitmap.GetSize(), wxSize(picture.width, picture.height));
    }
  }
  EXPECT_EQ(names.size(), 147u);
  EXPECT_EQ(manager.size(), 147u);
}

TEST(EmbeddedPictures, CursorPicturesPointAtTheirHotSpotOnTransparency) {
  int cursors = 0;
  for (const PictureSet* set : orvanto::embeddedPictureSets()) {
    for (const EmbeddedPicture& picture : set->pictures) {
      // Pictures that are not for cursors carry -1 as their hot spot.
      if (picture.hotSpotX < 0) continue;
      SCOPED_TRACE(picture.fileName);
      ++cursors;
      const wxImage image = decoded(picture);
      ASSERT_TRUE(image.IsOk() && image.HasAlpha());
      // The bounds are asserted first because reading alpha outside the image is not valid.
      ASSERT_LT(picture.hotSpotX, image.GetWidth());
      ASSERT_LT(picture.hotSpotY, image.GetHeight());
      EXPECT_GT(image.GetAlpha(picture.hotSpotX, picture.hotSpotY), 128);
      // The rest of the square shows what lies beneath the pointer.
      EXPECT_EQ(image.GetAlpha(image.GetWidth() - 1, 0), 0);
    }
  }
  // Matches the size of the cursor set, and keeps the test from passing when no picture has a hot
  // spot.
  EXPECT_EQ(cursors, 11);
}

TEST(EmbeddedPictures, DisabledPicturesAreGrey) {
  int disabled = 0;
  for (const PictureSet* set : orvanto::embeddedPictureSets()) {
    for (const EmbeddedPicture& picture : set->pictures) {
      if (picture.fileName.find("_disabled") == std::string_view::npos) continue;
      SCOPED_TRACE(picture.fileName);
      ++disabled;
      const wxImage image = decoded(picture);
      ASSERT_TRUE(image.IsOk());
      int coloured = 0;
      for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
          const int r = image.GetRed(x, y);
          const int g = image.GetGreen(x, y);
          const int b = image.GetBlue(x, y);
          // The spread between the strongest and weakest channel may reach 8: 100, 104, 108 still
          // counts as grey, while 100, 104, 109 does not. Pixels are tallied so that a coloured
          // picture gives one failure, not one per pixel.
          if (std::max({r, g, b}) - std::min({r, g, b}) > 8) ++coloured;
        }
      }
      EXPECT_EQ(coloured, 0);
    }
  }
  // Without this count, a changed suffix would leave the loop with nothing to check and the test
  // would still pass.
  EXPECT_EQ(disabled, 3);
}

// The registry filled with every set, as after start-up.
class RegisteredPicturesTest : public ::testing::Test {
 protected:
  // Fills the fixture's own manager directly, so these tests do not depend on the shared instance
  // or on the init functions having run.
  void SetUp() override {
    for (const PictureSet* set : orvanto::embeddedPictureSets()) orvanto::registerPictureSet(manager, *set);
  }
  BitmapManager manager;
};

TEST_F(RegisteredPicturesTest, CodeFindsPicturesByTheNamesItUses) {
  struct Case {
    const char* asked;
    // An ideal of 0 is this table's sign for an exact lookup through getBitmap; other values go to
    // the scaled lookup.
    double ideal;
    const char* registered;
    int warnings;
  };
  const Case cases[] = {
      {"cur_tie_ff.png", 0, "cur_tie_ff_png", 0},
      {"goldseal.png", 0, "goldseal_png", 0},
      {"document-@x.png", 1.5, "document_1_5x_png", 0},
      {"calendar-month-@x.png", 1.5, "calendar_month_1x_png", 2},
      {"chart-@x.png", 2, "chart_1_5x_png", 2},
      {"card--plus-@x.png", 1, "card__plus_1x_png", 0},
      {"new_project_welcome-@x.png", 2, "new_project_welcome_2x_png", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    LogCapture log;
    const wxBitmap& found = c.ideal == 0 ? manager.getBitmap(c.asked) : manager.getBitmapForScale(c.asked, c.ideal);
    EXPECT_TRUE(found.IsOk());
    // Equal addresses prove that the lookup returned the very entry held under the registered
    // name, not merely a picture of the same size. For chart at 2 that entry is the 1.5x one.
    EXPECT_EQ(&found, &manager.getBitmap(c.registered));
    EXPECT_EQ(log.count(google::GLOG_WARNING, ""), c.warnings);
  }
}

TEST_F(RegisteredPicturesTest, AboutArtworkHasNoSizesForTheScaledLookup) {
  LogCapture log;
  EXPECT_FALSE(manager.getBitmapForScale("about.png", 1).IsOk());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Requested bitmap (\"about.png) has no size"));
}

}  // namespace
