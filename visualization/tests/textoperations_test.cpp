/*
 * Checks the operations that draw plain, rotated, clipped and region-flowed text. An operation is
 * built with its text, layer, colour and font, and is then checked in one of two ways: its lines
 * are collected with their positions through layOutLines, or it is rendered on a white canvas that
 * is scanned for ink. Expected positions are calculated from measureTextCached with the
 * operation's font and drawing size, so they hold for whatever font is installed. The last test
 * sends operations through the visualizer's queue and flush instead.
 */
#include "textoperations.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "logcapture.h"
#include "schedulevisualizer.h"
#include "testcanvas.h"
#include "textmeasuring.h"
#include "textutf8.h"
#include "utf8.h"
#include "visualizertestview.h"

namespace visualization {
namespace {

using schedule::rgb_t;
using testing::Canvas;

const rgb_t kBlack(0, 0, 0, 1);

schedule::font_t arial(int points = 8) {
  schedule::font_t font;
  font.face = "Arial";
  font.points = points;
  return font;
}

// Positions are compared as exact doubles, so an expected value has to follow the same arithmetic
// as the operation, rounding included.
struct PlacedLine {
  std::string text;
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlacedLine.
void PrintTo(const PlacedLine& line, std::ostream* out) {
  *out << "\"" << line.text << "\" at (" << line.x << ", " << line.y << ")";
}

template <typename Operation>
std::vector<PlacedLine> linesOf(const Operation& operation, cairo_t* cr) {
  std::vector<PlacedLine> lines;
  // The text is copied because a string_view does not own its characters and may not outlive the
  // callback.
  operation.layOutLines(cr, [&](std::string_view text, double x, double y) {
    lines.push_back(PlacedLine{std::string(text), x, y});
  });
  return lines;
}

TEST(TextOperations, DrawAtRoundedFourThirdsWhileMeasuringIsUnrounded) {
  Canvas canvas;
  const RO_Text eight(canvas.cr(), "x", 130, kBlack, arial(8), 0, 0);
  const RO_Text nine(canvas.cr(), "x", 130, kBlack, arial(9), 0, 0);
  EXPECT_EQ(eight.getFontSize(), 11.0);
  EXPECT_EQ(nine.getFontSize(), 12.0);
  EXPECT_EQ(eight.getFontFace(), getCairoFontFace(arial(8)));
  EXPECT_EQ(eight.getLayer(), 130);

  const std::string text = "Drawn larger than measured";
  const TextSize measured = measureTextSize(canvas.cr(), arial(8), text);
  const cairo_text_extents_t& drawn = measureTextCached(text, eight.getFontFace(), eight.getFontSize(), canvas.cr());
  // Space reserved from the measured size is therefore slightly too narrow for the drawn text: 8
  // points are measured at 10.67 but drawn at 11.
  EXPECT_LT(measured.width, drawn.width);
}

TEST(TextOperations, TextIsRepairedAndCappedWhereItEnters) {
  Canvas canvas;
  struct Case {
    const char* name;
    std::string input;
    std::string kept;
  };
  // In the last case the input is one byte over the limit, and a cut exactly at the limit would
  // keep 0xC3, the first half of the two-byte character. The whole character goes, leaving one
  // byte less than the limit.
  const Case cases[] = {
      {"valid text is kept",
       "Pr\xC3\xBC"
       "fung",
       "Pr\xC3\xBC"
       "fung"},
      {"byte 0xFF becomes U+FFFD", "A\xFF", "A\xEF\xBF\xBD"},
      {"text beyond 4 KiB is cut between characters", std::string(kMaxDrawnTextBytes - 1, 'a') + "\xC3\x9C",
       std::string(kMaxDrawnTextBytes - 1, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is rendered here: getText must already return the repaired text once the constructor
    // is done.
    EXPECT_EQ(RO_Text(canvas.cr(), c.input, 5, kBlack, arial(), 0, 0).getText(), c.kept);
    EXPECT_EQ(RO_RotatedText(canvas.cr(), c.input, 5, kBlack, arial(), 0, 0, 90).getText(), c.kept);
    EXPECT_EQ(RO_ClippedText(canvas.cr(), 0, 0, 9, 9, c.input, 5, 0, kBlack, arial()).getText(), c.kept);
    EXPECT_EQ(RO_RegionsText(canvas.cr(), c.input, {}, 5, kBlack, arial()).getText(), c.kept);
  }
}

// RO_Text's y is the ink top, RO_RotatedText's the baseline (capitals have no
// descender, so their ink ends on it).
TEST(TextOperations, PlainTextHangsFromYRotatedTextStandsOnIt) {
  struct Case {
    const char* name;
    bool rotated;
    double y;
    int inkTop;     // -1: not checked
    int inkBottom;  // -1: not checked
  };
  // A baseline at y = 40 is the edge between rows 39 and 40, so the lowest ink of capitals
  // standing on it is in row 39.
  const Case cases[] = {
      {"plain at 20", false, 20.0, 20, -1},
      {"plain at 20.4 rounds to 20", false, 20.4, 20, -1},
      {"plain at 20.5 rounds to 21", false, 20.5, 21, -1},
      {"rotated by 0 at 40", true, 40.0, -1, 39},
      {"rotated by 0 at 39.5 rounds to 40", true, 39.5, -1, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(120, 60);
    if (c.rotated) {
      RO_RotatedText(canvas.cr(), "HHH", 5, kBlack, arial(12), 10, c.y, 0).render(canvas.cr());
    } else {
      RO_Text(canvas.cr(), "HHH", 5, kBlack, arial(12), 10, c.y).render(canvas.cr());
    }
    const testing::InkSpan rows = testing::inkRows(canvas.surface);
    // An image without ink gives -1, which would make the row comparisons below meaningless.
    ASSERT_GE(rows.first, 0);
    if (c.inkTop >= 0) {
      EXPECT_NEAR(rows.first, c.inkTop, 1);
    }
    if (c.inkBottom >= 0) {
      EXPECT_NEAR(rows.last, c.inkBottom, 1);
    }
  }
}

TEST(TextOperations, RotatedTextTurnsClockwiseAroundItsBaselineOrigin) {
  Canvas canvas(60, 120);
  RO_RotatedText(canvas.cr(), "HHHH", 5, kBlack, arial(12), 30, 10, 90).render(canvas.cr());
  // A quarter turn clockwise: the text runs down from y = 10, and the glyphs,
  // which stand above their baseline, lie right of x = 30.
  const testing::InkSpan rows = testing::inkRows(canvas.surface);
  const testing::InkSpan columns = testing::inkColumns(canvas.surface);
  EXPECT_NEAR(rows.first, 10, 2);
  EXPECT_GT(rows.last, 10 + 20);
  EXPECT_GE(columns.first, 29);
  EXPECT_GT(columns.last, 30 + 5);
}

TEST(TextOperations, ClippedTextPlacesLinesByPitchAndAlignment) {
  Canvas canvas;
  const schedule::font_t font = arial(10);
  const double size = drawingFontSize(font);
  cairo_font_face_t* face = getCairoFontFace(font);
  auto extents = [&](const std::string& text) { return measureTextCached(text, face, size, canvas.cr()); };
  const double x = 10.0;
  const double y = 20.0;
  const double width = 100.0;
  const double height = 60.0;
  // The empty line has no height, so "b" is the tallest line of the texts below and sets the pitch
  // for all their lines.
  const double pitch = extents("b").height + 2.0;
  // Baseline of line i below a top reference.
  auto baseline = [&](double top, int i, const std::string& line) {
    return std::round(top + i * pitch - 1.0 - (extents(line).y_bearing + pitch) / 2.0);
  };
  auto centred = [&](const std::string& line) {
    // The bearing is added, not subtracted: a width of 6 and a bearing of 1 give 60 - 3 + 1 = 58.
    return std::round(x + width / 2.0 - extents(line).width / 2.0 + extents(line).x_bearing);
  };
  const double topAligned = y + pitch;
  // The 3 is the number of lines in "b\n\nb", so this reference suits only texts of three lines.
  // With a pitch of 10 it is 20 + 30 - 15 + 10 = 45.
  const double middle = y + height / 2.0 - 3 * pitch / 2.0 + pitch;

  struct Case {
    const char* name;
    std::string text;
    int alignment;
    std::vector<PlacedLine> expected;
  };
  // Right alignment goes by the advance, while centring goes by the ink width and bearing. Without
  // an alignment bit, lines start at the left edge and the top.
  const Case cases[] = {
      {"an empty middle line counts, pitch of the tallest line + 2",
       "b\n\nb",
       0,
       {{"b", x, baseline(topAligned, 0, "b")},
        {"", x, baseline(topAligned, 1, "")},
        {"b", x, baseline(topAligned, 2, "b")}}},
      {"centre wins over right",
       "b\n\nb",
       kTextAlignCentreHorizontal | kTextAlignRight,
       {{"b", centred("b"), baseline(topAligned, 0, "b")},
        {"", centred(""), baseline(topAligned, 1, "")},
        {"b", centred("b"), baseline(topAligned, 2, "b")}}},
      {"vertical centre wins over bottom",
       "b\n\nb",
       kTextAlignCentreVertical | kTextAlignBottom,
       {{"b", x, baseline(middle, 0, "b")}, {"", x, baseline(middle, 1, "")}, {"b", x, baseline(middle, 2, "b")}}},
      {"bottom", "b", kTextAlignBottom, {{"b", x, baseline(y + height, 0, "b")}}},
      {"right ends at the box's right edge",
       "b",
       kTextAlignRight,
       {{"b", std::round(x + width - extents("b").x_advance), baseline(topAligned, 0, "b")}}},
      {"other bits are ignored", "b", 0x1 | 0x2000, {{"b", x, baseline(topAligned, 0, "b")}}},
      {"a closing line feed gives an empty last line",
       "b\n",
       0,
       {{"b", x, baseline(topAligned, 0, "b")}, {"", x, baseline(topAligned, 1, "")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RO_ClippedText text(canvas.cr(), x, y, width, height, c.text, 130, c.alignment, kBlack, font);
    EXPECT_EQ(linesOf(text, canvas.cr()), c.expected);
  }

  const RO_ClippedText empty(canvas.cr(), x, y, width, height, "", 130, 0, kBlack, font);
  const std::vector<PlacedLine> one = linesOf(empty, canvas.cr());
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text, "");
}

TEST(TextOperations, ClippedTextDrawsNothingOutsideItsBox) {
  Canvas canvas(200, 60);
  // The text is both wider and taller than its box. The box covers columns 40 to 40 + 30 - 1 = 69
  // and rows 10 to 10 + 12 - 1 = 21.
  RO_ClippedText(canvas.cr(), 40, 10, 30, 12, "WWWWWWWWWWWW\nWWWWWWWWWWWW\nWWWW", 130, 0, kBlack, arial(12))
      .render(canvas.cr());
  const testing::InkSpan columns = testing::inkColumns(canvas.surface);
  const testing::InkSpan rows = testing::inkRows(canvas.surface);
  ASSERT_GE(columns.first, 0);
  EXPECT_GE(columns.first, 40);
  EXPECT_LE(columns.last, 69);
  EXPECT_GE(rows.first, 10);
  EXPECT_LE(rows.last, 21);
}

class RegionsTextFlow : public ::testing::Test {
 protected:
  const schedule::font_t font = arial(10);
  Canvas canvas;
  const cairo_text_extents_t& extents(const std::string& text) {
    return measureTextCached(text, getCairoFontFace(font), drawingFontSize(font), canvas.cr());
  }
  // Region widths are whole numbers, so the ink width is rounded up. For a width of 40.3 this
  // gives 41: adding 1 makes a region that is surely wider than the text, and subtracting 1 one
  // that is surely narrower.
  int widthOf(const std::string& text) { return static_cast<int>(std::ceil(extents(text).width)); }
  PlacedLine at(const TextRegion& region, const std::string& line) {
    // The ink top sits on the region's y: with y = 10 and a bearing of -8 the baseline is 18.
    // Unlike in clipped text, nothing is rounded. An empty line has bearing 0 and stays at the
    // region's y.
    return PlacedLine{line, static_cast<double>(region.x), region.y - extents(line).y_bearing};
  }
  std::vector<PlacedLine> flow(const std::string& text, const TextRegions& regions) {
    return linesOf(RO_RegionsText(canvas.cr(), text, regions, 130, kBlack, font), canvas.cr());
  }
};

TEST_F(RegionsTextFlow, FlowsWordsThroughTheRegions) {
  // The doubled blanks leave room for a line that already ends in a blank, plus the blank put
  // before the next word being tried.
  const int wide = widthOf("Design  review  meeting") + 1;
  const TextRegion roomy{5, 10, wide, 14};
  const TextRegion narrow{5, 10, widthOf(" Design") - 1, 14};
  const TextRegion second{5, 30, wide, 14};
  const TextRegion third{5, 50, wide, 14};

  struct Case {
    const char* name;
    std::string text;
    TextRegions regions;
    std::vector<PlacedLine> expected;
  };
  // A region that the first word does not fit still yields an empty line, while regions after the
  // end of the text yield none. In the case with a single region, "review" is dropped whole, since
  // even its first letter would lie beyond the edge after "Design ".
  const Case cases[] = {
      {"a text that fits stops in the first region",
       "Design review meeting",
       {roomy, second, third},
       {at(roomy, "Design review meeting ")}},
      {"separators of every kind split words",
       "Design\treview\r\n meeting",
       {roomy, second},
       {at(roomy, "Design review meeting ")}},
      {"a first word wider than the first region leaves it empty",
       "Design review",
       {narrow, second},
       {at(narrow, ""), at(second, "Design review ")}},
      {"the rest moves on word by word",
       "Design review",
       {TextRegion{5, 10, widthOf(" Design") + 1, 14}, second},
       {at(TextRegion{5, 10, widthOf(" Design") + 1, 14}, "Design "), at(second, "review ")}},
      {"text after the last region is not drawn",
       "Design review meeting",
       {TextRegion{5, 10, widthOf(" Design") + 1, 14}},
       {at(TextRegion{5, 10, widthOf(" Design") + 1, 14}, "Design ")}},
      {"white space only draws one empty line", " \t ", {roomy, second}, {at(roomy, "")}},
      {"a one-character word that does not fit is dropped",
       "W",
       {TextRegion{0, 0, 1, 14}},
       {at(TextRegion{0, 0, 1, 14}, "")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flow(c.text, c.regions), c.expected);
  }
}

// In the last region a word is cut to the longest whole-character prefix whose
// line + " " + prefix is strictly narrower than the region.
TEST_F(RegionsTextFlow, LastRegionCutsAWordBetweenCharacters) {
  const std::string word =
      "\xC3\x9C"
      "berpr\xC3\xBC"
      "fung";                         // "Überprüfung"
  std::vector<std::string> prefixes;  // longest first, whole characters only
  // Stepping back from the end gives the cuts at bytes 12, 11, 10, 9, 7, 6, 5, 4, 3 and 2. Bytes 8
  // and 1 are missing because they lie inside the two umlauts.
  for (std::size_t end = base::previousCodePointStart(word, word.size()); end > 0;
       end = base::previousCodePointStart(word, end))
    prefixes.push_back(word.substr(0, end));
  ASSERT_EQ(prefixes.size(), 10u);

  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    const std::string& prefix = prefixes[i];
    SCOPED_TRACE(prefix);
    // Just wider than " " + prefix: that prefix fits, the next longer one does not.
    const int width = static_cast<int>(std::floor(extents(" " + prefix).width)) + 1;
    if (i > 0 && extents(" " + prefixes[i - 1]).width < width) continue;  // two prefixes within one unit
    const TextRegion last{0, 10, width, 14};
    // The first region has room for "Review" only, so the long word starts on an empty line in the
    // last one. A cut prefix gets no closing blank, whereas a whole word does.
    EXPECT_EQ(flow("Review " + word, {TextRegion{0, 0, widthOf(" Review") + 1, 14}, last}),
              (std::vector<PlacedLine>{at(TextRegion{0, 0, widthOf(" Review") + 1, 14}, "Review "), at(last, prefix)}));
  }
  // Narrower than any prefix: nothing is appended.
  EXPECT_EQ(flow(word, {TextRegion{0, 0, 1, 14}}), std::vector<PlacedLine>{at(TextRegion{0, 0, 1, 14}, "")});
}

// A cut inside "Ü" or a byte 0xFF would put cairo into its error state, after
// which nothing more draws: the line drawn after them in the flush must appear.
TEST(TextOperations, CutAndInvalidTextLeaveTheFlushDrawing) {
  // The view is declared before the visualizer that holds its address, so it is destroyed after
  // it.
  VisualizerTestView view;
  ScheduleVisualizer visualizer(&view);
  Canvas canvas(200, 60);
  cairo_t* cr = canvas.cr();
  const std::string word =
      "\xC3\x9C"
      "berpr\xC3\xBC"
      "fung";
  int queued = 0;
  // Growing the second region one unit at a time moves the cut through the word, including the
  // places next to its two-byte characters. This queues 79 operations.
  for (int width = 1; width < 80; ++width, ++queued) {
    visualizer.queue<RO_RegionsText>(cr, "Review " + word, TextRegions{{0, 0, 30, 14}, {0, 20, width, 14}}, 130, kBlack,
                                     arial());
  }
  // Three kinds of broken text: bytes that never occur in UTF-8, a lead byte with nothing after
  // it, and a three-byte character interrupted by a line feed after two bytes.
  visualizer.queue<RO_Text>(cr, "Import \xFF\xFE name", 130, kBlack, arial(), 0, 40);
  visualizer.queue<RO_RotatedText>(cr, "\xC3", 130, kBlack, arial(), 0, 40, 0);
  visualizer.queue<RO_ClippedText>(cr, 0, 0, 50, 50, "a\xE2\x82\nb", 130, 0, kBlack, arial());
  visualizer.queue<RO_Line>(cr, 150.0, 0.0, 150.0, 60.0, 1, schedule::LineStyle(rgb_t(0, 0, 1, 1), 4.0, 0));
  queued += 4;

  LogCapture log;
  // The flush has to report all 79 + 4 = 83 operations as rendered.
  EXPECT_EQ(visualizer.renderOperations(cr), queued);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(canvas.surface.pixel(150, 30), 0xFF0000FFu) << "the later line";
}

}  // namespace
}  // namespace visualization
