/*
 * Checks how a theme icon is found on disk, using a small tree of theme folders made for each
 * test. The fixture creates a temporary folder, put fills it with files laid out as theme, pixel
 * size, context and icon name, and the tests compare the path that themeIconFile returns or the
 * message it throws. The files hold plain text, not images, so these tests cover the choice of a
 * file and not its content.
 */
#include "themeicons.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using drawpictures::PictureRow;
using drawpictures::PictureSize;

// A themes folder of its own for each test, with the icon files the test puts there.
class ThemeIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "themeicons_XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the path can be taken from pattern only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    themes = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    fs::remove_all(themes, ignored);
  }

  fs::path put(const std::string& relative) {
    const fs::path file = themes / relative;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test looks for it.
    std::ofstream(file) << relative;
    return file;
  }

  static PictureRow rowFor(const std::string& theme, const std::string& icon) {
    PictureRow row;
    row.set = "Fugue";
    row.base = "printer";
    // An arbitrary line number that the fault messages are later expected to repeat.
    row.line = 7;
    row.hints = {{"theme", theme}, {"icon", icon}};
    return row;
  }

  fs::path themes;
};

TEST_F(ThemeIconsTest, TakesEachSizeFromTheThemesFolderOfItsPixels) {
  const fs::path small = put("Tango/16x16/actions/document-print.png");
  const fs::path medium = put("Tango/24x24/devices/document-print.png");  // any context folder
  // This file and the next are decoys: the right icon in a size not asked for, and the right size
  // with another icon.
  put("Tango/22x22/actions/document-print.png");
  put("Tango/24x24/actions/document-open.png");
  const PictureRow row = rowFor("Tango", "document-print");
  EXPECT_TRUE(drawpictures::isThemePicture(row));
  EXPECT_EQ(drawpictures::themeIconFile(themes, row, PictureSize{"1x", 16, 16}), small);
  EXPECT_EQ(drawpictures::themeIconFile(themes, row, PictureSize{"1.5x", 24, 24}), medium);
}

// Both folders hold the icon at 32x32; "actions" sorts before "apps", so the result does not hang
// on the order in which the file system lists them.
TEST_F(ThemeIconsTest, AnIconInTwoContextsIsTakenFromTheFirstByName) {
  const fs::path actions = put("Tango/32x32/actions/help-browser.png");
  put("Tango/32x32/apps/help-browser.png");
  EXPECT_EQ(drawpictures::themeIconFile(themes, rowFor("Tango", "help-browser"), PictureSize{"2x", 32, 32}), actions);
}

TEST_F(ThemeIconsTest, AMissingIconStopsTheBuildNamingThemeSizeAndIcon) {
  // With this one file in place, each case differs from it in a single respect: the size, the icon
  // or the theme.
  put("Tango/16x16/actions/document-print.png");
  struct Case {
    const char* name;
    PictureRow row;
    PictureSize size;
    const char* fault;
  };
  const Case cases[] = {
      {"size the theme lacks", rowFor("Tango", "document-print"), {"2x", 32, 32}, "Tango icon theme has no 32x32"},
      {"icon the theme lacks", rowFor("Tango", "zoom-in"), {"1x", 16, 16}, "has no 16x16 zoom-in"},
      {"theme not installed", rowFor("Humanity", "document-print"), {"1x", 16, 16}, "Humanity icon theme has no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      drawpictures::themeIconFile(themes, c.row, c.size);
      ADD_FAILURE() << "found";
    } catch (const std::runtime_error& fault) {
      const std::string what = fault.what();
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
      EXPECT_NE(what.find("line 7"), std::string::npos) << what;
      EXPECT_NE(what.find("install-deps.sh"), std::string::npos) << what;
    }
  }
}

TEST(ThemeIcons, ARowWithoutThemeHintsIsDrawn) {
  PictureRow row;
  row.hints = {{"mark", "Z+"}};
  EXPECT_FALSE(drawpictures::isThemePicture(row));
}

}  // namespace
