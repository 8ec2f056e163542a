/*
 * Draws one picture from the hints and base name of its row and returns it as PNG bytes.
 * drawPicture makes a transparent surface, hands its context to the one painter that the hints
 * select, then checks cairo's status and encodes the result. The painters share small helpers for
 * colours, rounded rectangles and centred text, and depend on finding no path left over from an
 * earlier step. Where no artwork is named, colour and letters derive from the base name, so the
 * same row gives the same tile on each run.
 */
#include "artwork.h"

#include "asciicase.h"
#include "utf8.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace drawpictures {

namespace {

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
  double r, g, b;
};

// Hue is in degrees and must not be negative, because fmod keeps the sign; values above 360 wrap.
// Saturation and lightness run from 0 to 1. Hue 205, saturation 0.62, lightness 0.56 gives c =
// 0.546, h = 3.42, x = 0.318 and m = 0.287, so the fourth sector yields about (0.29, 0.61, 0.83).
// With saturation 0, all three channels equal the lightness, which is how the grey tiles are made.
Rgb fromHsl(double hue, double saturation, double lightness) {
  const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
  const double h = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
  const double m = lightness - c / 2;
  Rgb rgb{0, 0, 0};
  if (h < 1)
    rgb = {c, x, 0};
  else if (h < 2)
    rgb = {x, c, 0};
  else if (h < 3)
    rgb = {0, c, x};
  else if (h < 4)
    rgb = {0, x, c};
  else if (h < 5)
    rgb = {x, 0, c};
  else
    rgb = {c, 0, x};
  return {rgb.r + m, rgb.g + m, rgb.b + m};
}

void setColour(cairo_t* cr, Rgb colour, double alpha = 1.0) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// The program's own colour, for the artwork that stands for the product.
constexpr double brandHue = 205;

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Only builds the path; the caller fills or strokes it. The new sub-path keeps cairo from joining
// an earlier current point to the first arc, and cairo itself adds the straight sides between the
// four corner arcs. The radius should not exceed half the shorter side, or the corners overlap.
void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

// Bold text centred on (cx, cy), shrunk to fit `maxWidth`.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The text is measured again after shrinking, since the position below needs the extents of the
  // size really drawn.
  if (extents.width > maxWidth) {
    cairo_set_font_size(cr, size * maxWidth / extents.width);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  // Subtracting the bearings centres the inked box rather than the pen's advance, so a letter
  // without a descender still sits in the middle.
  cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2, cy - extents.y_bearing - extents.height / 2);
  cairo_show_text(cr, text.c_str());
}

void drawTile(cairo_t* cr, double x, double y, double side, double hue, bool grey, const std::string& mark) {
  // The border is a sixteenth of the side within limits: 16 gives 1, 32 gives 2, 48 and above give
  // 3. Half of it is the inset, because a stroke spreads to both sides of its path and would
  // otherwise leave the tile.
  const double line = std::clamp(side / 16, 1.0, 3.0);
  const double inset = line / 2;
  const Rgb top = grey ? fromHsl(0, 0, 0.72) : fromHsl(hue, 0.62, 0.56);
  const Rgb bottom = grey ? fromHsl(0, 0, 0.6) : fromHsl(hue, 0.62, 0.4);
  const Rgb edge = grey ? fromHsl(0, 0, 0.5) : fromHsl(hue, 0.65, 0.28);
  roundedRectangle(cr, x + inset, y + inset, side - 2 * inset, side - 2 * inset, side * 0.22);
  // The gradient is laid in the picture's coordinates, so it has to start at the tile's own top to
  // span it wherever it stands.
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + side);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, fill);
  // Keeps the path, which the border stroke below uses again.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColour(cr, edge);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  setColour(cr, grey ? Rgb{0.95, 0.95, 0.95} : Rgb{1, 1, 1});
  // Counts code points, not bytes, so a single accented letter still gets the large size.
  const double size = base::codePointCount(mark) == 1 ? side * 0.66 : side * 0.5;
  centredText(cr, mark, x + side / 2, y + side / 2, size, side * 0.8);
}

// `right` and `bottom` are the badge's outer edges. The half-pixel shift puts the one-pixel border
// on whole pixels, which keeps it sharp.
void drawBadge(cairo_t* cr, const std::string& text, double hue, double right, double bottom) {
  const double height = 12;
  const double width = base::codePointCount(text) == 1 ? 12 : 18;
  const double x = right - width;
  const double y = bottom - height;
  roundedRectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1, 3);
  setColour(cr, fromHsl(hue, 0.7, 0.38));
  cairo_fill_preserve(cr);
  setColour(cr, {1, 1, 1});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  centredText(cr, text, x + width / 2, y + height / 2, 9, width - 3);
}

void drawCursor(cairo_t* cr, const PictureRow& row, const PictureSize& size) {
  int hotX = 0;
  int hotY = 0;
  std::istringstream spot(row.hint("hotspot"));
  char comma = 0;
  // Both numbers and the comma must be there: "7,9" passes, "7" and "7;9" are refused with the
  // row's line number.
  if (!(spot >> hotX >> comma >> hotY) || comma != ',') {
    throw std::runtime_error("line " + std::to_string(row.line) + ": a cursor needs hotspot=X,Y");
  }
  // Pixel centres, so the hot spot pixel itself is covered.
  const double cx = hotX + 0.5;
  const double cy = hotY + 0.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  if (row.hint("pointer") == "cross") {
    const double arm = 8;
    // White goes first and black over it, leaving a rim that shows on dark and light ground alike.
    // The square caps reach 1.5 beyond each arm in white and 0.5 in black, so the ends have a rim
    // too.
    for (const auto& [width, colour] : {std::pair{3.0, Rgb{1, 1, 1}}, std::pair{1.0, Rgb{0, 0, 0}}}) {
      cairo_move_to(cr, cx - arm, cy);
      cairo_line_to(cr, cx + arm, cy);
      cairo_move_to(cr, cx, cy - arm);
      cairo_line_to(cr, cx, cy + arm);
      setColour(cr, colour);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
  } else {
    // Offsets from the tip, which lies on the hot spot. With no current point, cairo treats the
    // first cairo_line_to as a move, so the path must be empty here.
    constexpr double outline[][2] = {{0, 0}, {0, 16}, {4, 12.5}, {7, 19}, {9.5, 18}, {6.5, 11.5}, {11.5, 11.5}};
    for (const auto& [dx, dy] : outline) cairo_line_to(cr, cx + dx, cy + dy);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, {0, 0, 0});
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
  }
  // Drawn last, so the badge lies over the pointer where they meet. Its edges stay one pixel
  // inside the picture: at 32 x 32 it ends at 31, 31.
  drawBadge(cr, row.hint("badge", monogramOf(row)), hueOf(row.base), size.width - 1, size.height - 1);
}

// A tiny bar chart: the product is a scheduler.
void drawBars(cairo_t* cr, double x, double y, double width, double rowHeight) {
  // Start and length of each bar as fractions of the width. Start plus length must stay within 1;
  // the last bar just reaches it with 0.75 + 0.25.
  constexpr double bars[][2] = {{0.0, 0.35}, {0.3, 0.3}, {0.3, 0.5}, {0.55, 0.25}, {0.75, 0.25}};
  for (std::size_t i = 0; i < std::size(bars); ++i) {
    const double top = y + static_cast<double>(i) * rowHeight;
    roundedRectangle(cr, x + bars[i][0] * width, top, bars[i][1] * width, rowHeight * 0.6, rowHeight * 0.15);
    // The hues run 355, 380, 405, 430, 455, which fromHsl wraps to 355, 20, 45, 70, 95.
    setColour(cr, fromHsl(brandHue + 150 + 25 * static_cast<double>(i), 0.7, 0.62), 0.9);
    cairo_fill(cr);
  }
}

// Paints the whole surface with a gradient from (0, 0) towards (x, y).
void paintGradient(cairo_t* cr, double x, double y, Rgb from, Rgb to) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, x, y);
  cairo_pattern_add_color_stop_rgb(fill, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, to.r, to.g, to.b);
  cairo_set_source(cr, fill);
  cairo_paint(cr);
  cairo_pattern_destroy(fill);
}

// The tile and the name beside it, in units of the picture's height.
struct Wordmark {
  // A tile position is its top left corner, while the name and tagline positions are where the
  // text's baseline starts. All are multiplied by the caller's unit.
  double tileX, tileY, tileSize;
  double nameX, nameY, nameSize;
  double taglineX, taglineY, taglineSize;
};

void drawWordmark(cairo_t* cr, double unit, const Wordmark& mark) {
  drawTile(cr, mark.tileX * unit, mark.tileY * unit, mark.tileSize * unit, brandHue, false, "O");
  setColour(cr, {1, 1, 1});
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, mark.nameSize * unit);
  cairo_move_to(cr, mark.nameX * unit, mark.nameY * unit);
  cairo_show_text(cr, "Orvanto");
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, mark.taglineSize * unit);
  cairo_move_to(cr, mark.taglineX * unit, mark.taglineY * unit);
  cairo_show_text(cr, "Project Manager");
}

void drawPoster(cairo_t* cr, int width, int height) {
  paintGradient(cr, 0, height, fromHsl(brandHue, 0.55, 0.32), fromHsl(brandHue, 0.6, 0.16));
  // The layout is written for a height of 300: at 600 the unit is 2 and the tile's left edge moves
  // from 32 to 64. Five rows of 24 from 150 end at 270, inside the picture. The width only
  // stretches the bars, between margins of 40 units.
  const double unit = height / 300.0;
  drawWordmark(cr, unit, {32, 36, 72, 122, 84, 40, 124, 110, 20});
  drawBars(cr, 40 * unit, 150 * unit, width - 80 * unit, 24 * unit);
}

// The start window's backdrop: the name high on the left, where nothing lies
// over it, and the bars on the right, clear of the buttons that stand on the
// left from 40 % of the height down.
void drawWelcome(cairo_t* cr, int width, int height) {
  paintGradient(cr, width, height, fromHsl(brandHue, 0.5, 0.26), fromHsl(brandHue, 0.55, 0.1));
  const double unit = height / 260.0;
  drawWordmark(cr, unit, {20, 22, 52, 86, 52, 30, 88, 74, 15});
  // At a height of 260 the rows start at 109.2 and the fifth bar ends at 228.8; across, they cover
  // 50 to 95 % of the width.
  drawBars(cr, width * 0.5, height * 0.42, width * 0.45, 26 * unit);
}

void drawLogo(cairo_t* cr, int width, int height, bool white) {
  const double side = height * 0.8;
  const double margin = height * 0.1;
  if (white) {
    // The white variant paints no background, so all but the outline and the letters stays
    // transparent.
    roundedRectangle(cr, margin + 1, margin + 1, side - 2, side - 2, side * 0.22);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, std::max(1.5, height / 20.0));
    cairo_stroke(cr);
    centredText(cr, "O", margin + side / 2, margin + side / 2, side * 0.66, side * 0.8);
  } else {
    roundedRectangle(cr, 0, 0, width, height, height * 0.2);
    setColour(cr, fromHsl(brandHue, 0.55, 0.3));
    cairo_fill(cr);
    drawTile(cr, margin, margin, side, brandHue + 30, false, "O");
  }
  setColour(cr, {1, 1, 1});
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, height * 0.55);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "Orvanto", &extents);
  const double textLeft = margin * 2 + side;
  const double room = width - textLeft - margin;
  // Fits the advance width into the room right of the tile. At 200 x 50 the text starts at 50 and
  // has 145; an advance of 160 would cut the size from 27.5 to about 24.9. The room is positive
  // only when the width exceeds 1.1 times the height.
  if (extents.x_advance > room) cairo_set_font_size(cr, height * 0.55 * room / extents.x_advance);
  cairo_text_extents(cr, "Orvanto", &extents);
  cairo_move_to(cr, textLeft, height / 2.0 - extents.y_bearing - extents.height / 2);
  cairo_show_text(cr, "Orvanto");
}

void drawSeal(cairo_t* cr, int width, int height) {
  const double cx = width / 2.0;
  const double cy = height / 2.0;
  const double outer = std::min(width, height) / 2.0 - 1;
  // Twice as many corners as points, 7.5 degrees apart, alternate between the outer radius and 88
  // % of it, which makes the toothed edge.
  constexpr int points = 24;
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = i * std::numbers::pi / points;
    const double radius = i % 2 == 0 ? outer : outer * 0.88;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
  setColour(cr, {0.83, 0.63, 0.09});
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, outer * 0.72, 0, 2 * std::numbers::pi);
  setColour(cr, {0.96, 0.8, 0.3});
  cairo_fill_preserve(cr);
  setColour(cr, {0.6, 0.42, 0.05});
  cairo_set_line_width(cr, outer * 0.05);
  cairo_stroke(cr);
  // A five-pointed star in the middle.
  for (int i = 0; i < 10; ++i) {
    // Starts at minus 90 degrees, which is straight up because y grows downwards, and turns 36
    // degrees a corner between long and short radius. The stroke before has cleared the path, so
    // the star is not joined to the disc.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double radius = i % 2 == 0 ? outer * 0.5 : outer * 0.2;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
  setColour(cr, {0.6, 0.42, 0.05});
  cairo_fill(cr);
}

// cairo calls this with successive pieces of the PNG stream, so each piece is appended; the
// closure is the vector that drawPicture passes.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A 32-bit FNV-1a hash reduced to whole degrees. Unlike std::hash, it gives the same value with
// any library, so colours stay put between builds; the multiplication is meant to wrap. Different
// names can share a hue, and an empty name gives 61.
double hueOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<double>(hash % 360);
}

// An explicit mark wins. Otherwise "link_activity_disabled" gives the initials of its first two
// words, "LA", and "zoom" gives "Zo". Skipping "disabled" leaves the grey tile with the letters of
// its coloured twin.
std::string monogramOf(const PictureRow& row) {
  if (const std::string mark = row.hint("mark"); !mark.empty()) return mark;
  std::vector<std::string> words;
  std::istringstream parts(row.base);
  for (std::string word; std::getline(parts, word, '_');) {
    if (!word.empty() && word != "disabled") words.push_back(word);
  }
  if (words.empty()) return "?";
  // For a one-letter word, substr starts at the end and gives an empty string, so the mark is that
  // letter alone.
  if (words.size() == 1) return std::string{base::toAsciiUpper(words[0][0])} + words[0].substr(1, 1);
  return std::string{base::toAsciiUpper(words[0][0]), base::toAsciiUpper(words[1][0])};
}

std::vector<unsigned char> drawPicture(const PictureRow& row, const PictureSize& size) {
  const auto surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height), &cairo_surface_destroy);
  // Owned, so that a row refused half-way leaves nothing behind.
  const auto context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>(cairo_create(surface.get()), &cairo_destroy);
  cairo_t* cr = context.get();
  const std::string art = row.hint("art");
  // The pointer hint is tested first, so a cursor row is drawn as a cursor whatever its art hint
  // says.
  if (!row.hint("pointer").empty()) {
    drawCursor(cr, row, size);
  } else if (art == "poster") {
    drawPoster(cr, size.width, size.height);
  } else if (art == "welcome") {
    drawWelcome(cr, size.width, size.height);
  } else if (art == "logo" || art == "logo-white") {
    drawLogo(cr, size.width, size.height, art == "logo-white");
  } else if (art == "seal") {
    drawSeal(cr, size.width, size.height);
  } else if (art.empty()) {
    const double side = std::min(size.width, size.height);
    // Centres the square tile in an oblong picture: 48 x 32 gives a side of 32 at x = 8, y = 0.
    drawTile(cr, (size.width - side) / 2, (size.height - side) / 2, side, hueOf(row.base),
             endsWith(row.base, "_disabled"), monogramOf(row));
  } else {
    throw std::runtime_error("line " + std::to_string(row.line) + ": unknown art '" + art + "'");
  }
  cairo_surface_flush(surface.get());
  // A cairo context keeps its first error and ignores later drawing, so this one check covers the
  // whole painter, and a surface that could not be created as well.
  if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("line " + std::to_string(row.line) + ": " + cairo_status_to_string(status));
  }
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(surface.get(), &appendBytes, &png);
  return png;
}

}  // namespace drawpictures
