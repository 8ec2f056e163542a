/*
 * Checks the table reader on text held in memory: one test follows good rows through to sizes,
 * hints and file names, the other feeds in malformed rows and compares the message thrown. Both go
 * through read, which passes a fixed path so that the start of a message can be predicted.
 */
#include "picturetable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using drawpictures::readPictureTable;

std::vector<drawpictures::PictureRow> read(const std::string& text) {
  std::istringstream in(text);
  return readPictureTable(in, "pictures.txt");
}

TEST(PictureTable, ReadsSizesHintsAndFileNames) {
  const auto rows = read(
      "# comment\n"
      "\n"
      "Cursor cur_tie_ff -=32x32 pointer=arrow hotspot=3,0 badge=FF\n"
      "Image  new_project_welcome 1x=64x64,1.5x=96x96\n"
      "Fugue  card__plus 1x,1.5x,2x mark=U+\n");
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0].set, "Cursor");
  EXPECT_EQ(rows[0].line, 3);
  ASSERT_EQ(rows[0].sizes.size(), 1u);
  EXPECT_EQ(rows[0].sizes[0].width, 32);
  EXPECT_EQ(rows[0].hint("hotspot"), "3,0");
  // This row has no mark, so the caller's fallback comes back.
  EXPECT_EQ(rows[0].hint("mark", "none"), "none");
  EXPECT_EQ(drawpictures::fileNameOf(rows[0], rows[0].sizes[0]), "cur_tie_ff.png");

  ASSERT_EQ(rows[1].sizes.size(), 2u);
  EXPECT_EQ(rows[1].sizes[1].token, "1.5x");
  // The pixels after the equals sign win over the 24 that the token alone would give.
  EXPECT_EQ(rows[1].sizes[1].height, 96);

  // Icon sizes follow from the scale token.
  ASSERT_EQ(rows[2].sizes.size(), 3u);
  EXPECT_EQ(rows[2].sizes[0].width, 16);
  EXPECT_EQ(rows[2].sizes[1].width, 24);
  EXPECT_EQ(rows[2].sizes[2].height, 32);
  EXPECT_EQ(drawpictures::fileNameOf(rows[2], rows[2].sizes[1]), "card__plus-1.5x.png");
}

TEST(PictureTable, RefusesMalformedRowsNamingTheLine) {
  struct Case {
    const char* name;
    const char* row;
    const char* fault;
  };
  // "400by300" fails for want of an x, while "0x300" has two numbers and fails because one is not
  // positive.
  const Case cases[] = {
      {"no sizes", "Icon chart\n", "needs a set, a base name and its sizes"},
      {"unknown token", "Icon chart 3x\n", "unknown scale token '3x'"},
      {"size without pixels", "Icon chart -\n", "needs its pixels"},
      {"bad pixels", "Image about 1x=400by300\n", "is not WxH"},
      {"zero pixels", "Image about 1x=0x300\n", "is not WxH"},
      {"hint without value", "Icon chart 1x mark\n", "is not key=value"},
      {"unknown hint", "Icon chart 1x colour=red\n", "unknown hint 'colour'"},
      {"theme without icon", "Fugue printer 1x theme=Tango\n", "needs both theme= and icon="},
      {"icon without theme", "Fugue printer 1x icon=document-print\n", "needs both theme= and icon="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read(std::string("Icon fine 1x\n") + c.row);
      // Reached only if nothing was thrown. It records a failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& fault) {
      const std::string what = fault.what();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(what.rfind("pictures.txt:2: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

}  // namespace
