/*
 * Checks the drawn artwork through its public functions: the monogram, the hue, the pixel size of
 * each kind of picture and the refusal of rows that cannot be drawn. Rows are written as table
 * text and parsed by the real reader, so the hints arrive just as they do in a build. Pictures are
 * decoded again by cairo from memory, through readPng.
 */
#include "artwork.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Parses one line of table text; at(0) throws if the text holds no row.
drawpictures::PictureRow rowOf(const std::string& text) {
  std::istringstream in(text);
  return drawpictures::readPictureTable(in, "pictures.txt").at(0);
}

TEST(Artwork, MonogramIsTheMarkOrTheInitials) {
  struct Case {
    const char* row;
    const char* monogram;
  };
  // The cases cover one word, two words, the ignored "disabled", a double underscore that makes no
  // empty word, and a mark that overrides the initials.
  const Case cases[] = {
      {"Fugue block 1x", "Bl"},
      {"Fugue calendar_month 1x", "CM"},
      {"Icon calendar_relation_disabled 1x", "CR"},
      {"Fugue calendar__minus 1x", "CM"},
      {"Fugue magnifier_zoom_in 1x mark=Z+", "Z+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(drawpictures::monogramOf(rowOf(c.row)), c.monogram);
  }
}

TEST(Artwork, HueDependsOnTheNameAlone) {
  // The second name is put together at run time, so equal hues must come from the characters and
  // not from the address of a literal.
  EXPECT_EQ(drawpictures::hueOf("document"), drawpictures::hueOf(std::string("docu") + "ment"));
  EXPECT_NE(drawpictures::hueOf("predecessors"), drawpictures::hueOf("successors"));
  EXPECT_GE(drawpictures::hueOf("chart"), 0);
  EXPECT_LT(drawpictures::hueOf("chart"), 360);
}

// Refers to the bytes without copying them, so the vector must outlive the reader.
struct PngReader {
  const std::vector<unsigned char>& bytes;
  std::size_t at = 0;
};

// Cairo calls this repeatedly for the next piece of the PNG; the position in the closure carries
// over between calls, and a request past the end is an error instead of a short read.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->at + length > reader->bytes.size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes.begin() + static_cast<std::ptrdiff_t>(reader->at), length, data);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

TEST(Artwork, EveryKindIsDrawnAtTheSizeAsked) {
  const char* const rows[] = {
      "Icon chart 1.5x",
      "Image about 1x=400x300 art=poster",
      "Image new_project_welcome 1.5x=720x390 art=welcome",
      "Image goldseal -=96x96 art=seal",
      "Image orvanto_logo_header 1.5x=300x60 art=logo",
      "Image orvanto_logo_white -=200x40 art=logo-white",
      "Cursor cur_tie_sf -=32x32 pointer=arrow hotspot=3,0 badge=SF",
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    const drawpictures::PictureRow row = rowOf(text);
    const std::vector<unsigned char> png = drawpictures::drawPicture(row, row.sizes.at(0));
    PngReader reader{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(&readPng, &reader);
    // A failed decode ends the test here, before the sizes of an error surface are compared.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), row.sizes[0].width);
    EXPECT_EQ(cairo_image_surface_get_height(image), row.sizes[0].height);
    cairo_surface_destroy(image);
  }
}

TEST(Artwork, RefusesAnUnknownKindOfArtAndACursorWithoutHotSpot) {
  for (const char* text : {"Image about 1x=40x30 art=mural", "Cursor cur_tie_sf -=32x32 pointer=arrow"}) {
    SCOPED_TRACE(text);
    const drawpictures::PictureRow row = rowOf(text);
    EXPECT_THROW(drawpictures::drawPicture(row, row.sizes.at(0)), std::runtime_error);
  }
}

}  // namespace
