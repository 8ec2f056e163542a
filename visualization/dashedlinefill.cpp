#include "dashedlinefill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace visualization {

namespace {

// Longer patterns than this are stroked.
constexpr int kMostDashes = 16;
constexpr double kLongestPeriod = 64.0;
// Tiles grow along in steps of this many pixels; lines longer (within the
// clip) or thicker than the limits are stroked.
constexpr double kTileStep = 512.0;
constexpr double kLongestTile = 8192.0;
constexpr double kThickestTile = 16.0;
// A chart paint uses a few colours, phases and directions; a paint that uses
// more replaces the oldest tiles.
constexpr std::size_t kKeptTiles = 32;

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

bool shiftsByWholePixels(const cairo_matrix_t& m) {
  return m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0 && isWhole(m.x0) && isWhole(m.y0);
}

// One tile: the dashes along a column or a row of the line's thickness, in
// one colour, pixel i along on or off by bit i modulo the period. pixman
// composites a repeating tile one repeat at a time, so a tile is as long as
// a line within the clip and is drawn once.
struct TileKey {
  double red;
  double green;
  double blue;
  bool vertical;
  std::uint32_t period;
  std::uint64_t bits;
  std::uint32_t thickness;
  std::uint32_t length;
  friend bool operator==(const TileKey&, const TileKey&) = default;
};

class TileCache {
 public:
  TileCache() = default;
  TileCache(const TileCache&) = delete;
  TileCache& operator=(const TileCache&) = delete;
  ~TileCache() {
    for (Entry& entry : entries_) cairo_pattern_destroy(entry.pattern);
  }

  // The tile's pattern; null when cairo cannot make it.
  cairo_pattern_t* patternFor(const TileKey& key) {
    for (Entry& entry : entries_)
      if (entry.key == key) return entry.pattern;
    cairo_pattern_t* pattern = makePattern(key);
    if (pattern == nullptr) return nullptr;
    if (entries_.size() < kKeptTiles) {
      entries_.push_back(Entry{key, pattern});
    } else {
      cairo_pattern_destroy(entries_[next_].pattern);
      entries_[next_] = Entry{key, pattern};
      next_ = (next_ + 1) % kKeptTiles;
    }
    return pattern;
  }

 private:
  static cairo_pattern_t* makePattern(const TileKey& key) {
    const int length = static_cast<int>(key.length);
    const int thickness = static_cast<int>(key.thickness);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.vertical ? thickness : length,
                                                       key.vertical ? length : thickness);
    if (cairo_surface_status(tile) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(tile);
      return nullptr;
    }
    // cairo paints the colour itself, so an on pixel holds what its stroke
    // writes there.
    cairo_t* painter = cairo_create(tile);
    cairo_set_source_rgba(painter, key.red, key.green, key.blue, 1.0);
    for (int i = 0; i < length; ++i) {
      if (((key.bits >> (static_cast<std::uint32_t>(i) % key.period)) & 1u) == 0) continue;
      if (key.vertical)
        cairo_rectangle(painter, 0.0, i, thickness, 1.0);
      else
        cairo_rectangle(painter, i, 0.0, 1.0, thickness);
    }
    cairo_fill(painter);
    cairo_destroy(painter);
    cairo_surface_flush(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
      cairo_pattern_destroy(pattern);
      return nullptr;
    }
    return pattern;
  }

  struct Entry {
    TileKey key;
    cairo_pattern_t* pattern;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

TileCache& tileCache() {
  thread_local TileCache cache;
  return cache;
}

double positiveModulo(double v, double period) {
  const double r = std::fmod(v, period);
  return r < 0.0 ? r + period : r;
}

// Whether the dash pattern is on at distance d along the line (never on an
// edge: d lies half way between whole numbers).
bool isOnAt(double d, const double* dashes, int count, double period) {
  double along = positiveModulo(d, period);
  for (int i = 0; i < count; ++i) {
    if (along < dashes[i]) return i % 2 == 0;
    along -= dashes[i];
  }
  return false;
}

// The pixel an opaque colour leaves on an ARGB32 image wherever cairo fills
// it whole, as cairo converts the colour: read back from one filled pixel.
class OpaquePixels {
 public:
  std::optional<std::uint32_t> pixelOf(const schedule::rgb_t& colour) {
    for (const Entry& entry : entries_)
      if (entry.red == colour.red && entry.green == colour.green && entry.blue == colour.blue) return entry.pixel;
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    if (cairo_surface_status(one) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(one);
      return std::nullopt;
    }
    cairo_t* painter = cairo_create(one);
    cairo_set_source_rgba(painter, colour.red, colour.green, colour.blue, 1.0);
    cairo_rectangle(painter, 0.0, 0.0, 1.0, 1.0);
    cairo_fill(painter);
    cairo_destroy(painter);
    cairo_surface_flush(one);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(one), sizeof pixel);
    cairo_surface_destroy(one);
    const Entry entry{colour.red, colour.green, colour.blue, pixel};
    if (entries_.size() < kKeptTiles) {
      entries_.push_back(entry);
    } else {
      entries_[next_] = entry;
      next_ = (next_ + 1) % kKeptTiles;
    }
    return pixel;
  }

 private:
  struct Entry {
    double red;
    double green;
    double blue;
    std::uint32_t pixel;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

OpaquePixels& opaquePixels() {
  thread_local OpaquePixels pixels;
  return pixels;
}

// A dashed line in device pixels: `along` [low, high) and `across` [side,
// otherSide), pixel p along on when bit p modulo the period is set.
struct DashedPixels {
  bool vertical;
  double low;
  double high;
  double side;
  double otherSide;
  // Where the line's stroke begins across, before the clip.
  double across;
  std::uint32_t period;
  std::uint64_t bits;
};

// What the dashed lines drawn with one state of the context share, in device
// pixels.
struct DashedContext {
  cairo_matrix_t matrix;
  double width = 0.0;
  std::array<double, 2 * kMostDashes> dashes{};
  int used = 0;
  double offset = 0.0;
  double period = 0.0;
  double clipLeft = 0.0;
  double clipTop = 0.0;
  double clipRight = 0.0;
  double clipBottom = 0.0;
};

enum class Dashing { Dashed, Solid };

// False when filling could not give the stroke's pixels with the context's
// state and `colour`, or the context's lines are not dashed as `dashing` says.
// A solid line is taken as one dash a pixel long without gaps. On true the
// context's transformation is the identity: the caller puts `matrix` back when
// it strokes after all.
bool readDashedContext(cairo_t* cr, const schedule::rgb_t& colour, DashedContext& c,
                       Dashing dashing = Dashing::Dashed) {
  cairo_get_matrix(cr, &c.matrix);
  if (!(colour.alpha >= 1.0) || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
      cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT || !shiftsByWholePixels(c.matrix))
    return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  c.width = cairo_get_line_width(cr);
  const int count = cairo_get_dash_count(cr);
  if (!isWhole(c.width) || c.width < 1.0 || c.width > kThickestTile) return false;
  if (dashing == Dashing::Solid) {
    if (count != 0) return false;
    c.dashes[0] = 1.0;
    c.dashes[1] = 0.0;
    c.used = 2;
    c.offset = 0.0;
    c.period = 1.0;
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &c.clipLeft, &c.clipTop, &c.clipRight, &c.clipBottom);
    return true;
  }
  if (count < 1 || count > kMostDashes) return false;
  // cairo runs through an odd count of dashes twice, swapping on and off.
  cairo_get_dash(cr, c.dashes.data(), &c.offset);
  c.used = count % 2 == 0 ? count : 2 * count;
  c.period = 0.0;
  for (int i = 0; i < c.used; ++i) {
    double& dash = c.dashes[static_cast<std::size_t>(i)];
    if (i >= count) dash = c.dashes[static_cast<std::size_t>(i - count)];
    if (!isWhole(dash) || dash < 0.0) return false;
    c.period += dash;
  }
  if (!isWhole(c.offset) || !(c.period >= 1.0) || c.period > kLongestPeriod) return false;
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &c.clipLeft, &c.clipTop, &c.clipRight, &c.clipBottom);
  return true;
}

enum class Placed { Refused, Unseen, Shown };

// Places the line from (ax, ay) to (bx, by), in user units with the odd-width
// offset applied, in device pixels: refused where the fill would not give the
// stroke's pixels, unseen where neither draws anything.
Placed placeDashedLine(const DashedContext& c, double ax, double ay, double bx, double by, DashedPixels& line) {
  const bool vertical = ax == bx && ay != by;
  const bool horizontal = ay == by && ax != bx;
  if (!vertical && !horizontal) return Placed::Refused;
  const double half = c.width / 2.0;
  const double start = vertical ? ay + c.matrix.y0 : ax + c.matrix.x0;
  const double end = vertical ? by + c.matrix.y0 : bx + c.matrix.x0;
  const double across = (vertical ? ax + c.matrix.x0 : ay + c.matrix.y0) - half;
  if (!isWhole(start) || !isWhole(end) || !isWhole(across)) return Placed::Refused;
  line.vertical = vertical;
  line.across = across;
  line.low = std::max(std::min(start, end), std::floor(vertical ? c.clipTop : c.clipLeft));
  line.high = std::min(std::max(start, end), std::ceil(vertical ? c.clipBottom : c.clipRight));
  line.side = std::max(across, std::floor(vertical ? c.clipLeft : c.clipTop));
  line.otherSide = std::min(across + c.width, std::ceil(vertical ? c.clipRight : c.clipBottom));
  if (line.low >= line.high || line.side >= line.otherSide) return Placed::Unseen;
  // Pixel p along lies at distance p + 0.5 - start from the start of a line
  // running toward greater coordinates, start - p - 0.5 the other way.
  const bool forward = end > start;
  line.period = static_cast<std::uint32_t>(c.period);
  line.bits = 0;
  for (std::uint32_t i = 0; i < line.period; ++i) {
    const double pixel = static_cast<double>(i) + 0.5;
    const double distance = (forward ? pixel - start : start - pixel) + c.offset;
    if (isOnAt(distance, c.dashes.data(), c.used, c.period)) line.bits |= std::uint64_t{1} << i;
  }
  return line.bits == 0 ? Placed::Unseen : Placed::Shown;
}

// Fills one line with a tile of its dashes; false, drawing nothing, when the
// tile would be too long or cannot be made.
bool fillWithTile(cairo_t* cr, const DashedContext& c, const DashedPixels& line, const schedule::rgb_t& colour) {
  // The tile starts on a whole period at or before the first pixel filled;
  // its length is rounded up, so that a few tiles serve every paint.
  const double period = static_cast<double>(line.period);
  const double first = std::floor(line.low / period) * period;
  const double needed = line.high - first;
  if (needed > kLongestTile) return false;
  const auto length = static_cast<std::uint32_t>(std::ceil(needed / kTileStep) * kTileStep);
  cairo_pattern_t* pattern =
      tileCache().patternFor(TileKey{colour.red, colour.green, colour.blue, line.vertical, line.period, line.bits,
                                     static_cast<std::uint32_t>(c.width), length});
  if (pattern == nullptr) return false;
  const double across = line.across;
  cairo_matrix_t place;
  if (line.vertical)
    cairo_matrix_init_translate(&place, -across, -first);
  else
    cairo_matrix_init_translate(&place, -first, -across);
  cairo_pattern_set_matrix(pattern, &place);
  cairo_set_source(cr, pattern);
  if (line.vertical)
    cairo_rectangle(cr, line.side, line.low, line.otherSide - line.side, line.high - line.low);
  else
    cairo_rectangle(cr, line.low, line.side, line.high - line.low, line.otherSide - line.side);
  cairo_fill(cr);
  return true;
}

// The lines' pixels within one clip rectangle and the image.
struct PixelBox {
  std::int64_t x0;
  std::int64_t x1;
  std::int64_t y0;
  std::int64_t y1;
  std::uint64_t bits;
  bool vertical;
};

bool byColumnThenTop(const PixelBox& a, const PixelBox& b) {
  if (a.vertical != b.vertical) return a.vertical;
  if (a.x0 != b.x0) return a.x0 < b.x0;
  if (a.x1 != b.x1) return a.x1 < b.x1;
  return a.y0 < b.y0;
}

// All the lines of a call write one pixel value, so a pixel two of them cover
// needs writing once: dotted lines of one column in different phases, which
// the chart queues over one another, become one box per stretch of the column
// with the dashes of every line there. Horizontal boxes are kept as they are.
void joinOverlappingColumns(std::vector<PixelBox>& boxes, std::vector<PixelBox>& joined) {
  std::sort(boxes.begin(), boxes.end(), byColumnThenTop);
  joined.clear();
  thread_local std::vector<std::int64_t> edges;
  std::size_t i = 0;
  while (i < boxes.size()) {
    const PixelBox& first = boxes[i];
    // The boxes of one column that overlap, directly or through others.
    std::size_t end = i + 1;
    std::int64_t reach = first.y1;
    while (end < boxes.size() && first.vertical && boxes[end].vertical && boxes[end].x0 == first.x0 &&
           boxes[end].x1 == first.x1 && boxes[end].y0 < reach) {
      reach = std::max(reach, boxes[end].y1);
      ++end;
    }
    if (end == i + 1) {
      joined.push_back(first);
      i = end;
      continue;
    }
    edges.clear();
    for (std::size_t k = i; k < end; ++k) {
      edges.push_back(boxes[k].y0);
      edges.push_back(boxes[k].y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
      std::uint64_t bits = 0;
      for (std::size_t k = i; k < end; ++k)
        if (boxes[k].y0 <= edges[e] && boxes[k].y1 >= edges[e + 1]) bits |= boxes[k].bits;
      if (!joined.empty() && joined.back().vertical && joined.back().x0 == first.x0 && joined.back().x1 == first.x1 &&
          joined.back().y1 == edges[e] && joined.back().bits == bits) {
        joined.back().y1 = edges[e + 1];
        continue;
      }
      joined.push_back(PixelBox{first.x0, first.x1, edges[e], edges[e + 1], bits, true});
    }
    i = end;
  }
}

// Rows written together, line by line: a strip of a column's cache lines
// stays in the first-level cache while every line crossing it is written.
// Rows of a large image lie a stride apart, so that every pixel a column of
// a line writes is in another cache line, which the processor does not fetch
// ahead on its own: each line asks for its pixels one strip below while it
// writes the current strip, a whole strip's work ahead of their use.
constexpr std::int64_t kStripRows = 16;

// An opaque colour over whole pixels leaves exactly the colour's pixel, so
// the dashes are written into an image target directly, row by row across
// all the lines: a tile composited down a column a pixel row at a time costs
// a line across the window more than its pixels. Only an ARGB32 image with
// no device offset or scale, clipped to whole-pixel rectangles, is written
// to; false, writing nothing, otherwise. The transformation is the identity.
bool writeDashedPixels(cairo_t* cr, std::span<const DashedPixels> lines, const schedule::rgb_t& colour) {
  if (lines.empty()) return true;
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) return false;
  double offsetX = 0.0;
  double offsetY = 0.0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  double scaleX = 0.0;
  double scaleY = 0.0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (offsetX != 0.0 || offsetY != 0.0 || scaleX != 1.0 || scaleY != 1.0) return false;
  const std::optional<std::uint32_t> pixel = opaquePixels().pixelOf(colour);
  if (!pixel) return false;
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  bool whole = clip->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    whole = isWhole(r.x) && isWhole(r.y) && isWhole(r.width) && isWhole(r.height);
  }
  if (!whole) {
    cairo_rectangle_list_destroy(clip);
    return false;
  }
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const double width = cairo_image_surface_get_width(target);
  const double height = cairo_image_surface_get_height(target);
  thread_local std::vector<PixelBox> lineBoxes;
  thread_local std::vector<PixelBox> boxes;
  for (int i = 0; i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    lineBoxes.clear();
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    for (const DashedPixels& line : lines) {
      const double alongLow = std::max(line.low, line.vertical ? r.y : r.x);
      const double alongHigh = std::min(line.high, line.vertical ? r.y + r.height : r.x + r.width);
      const double acrossLow = std::max(line.side, line.vertical ? r.x : r.y);
      const double acrossHigh = std::min(line.otherSide, line.vertical ? r.x + r.width : r.y + r.height);
      const PixelBox box{static_cast<std::int64_t>(std::max(0.0, line.vertical ? acrossLow : alongLow)),
                         static_cast<std::int64_t>(std::min(width, line.vertical ? acrossHigh : alongHigh)),
                         static_cast<std::int64_t>(std::max(0.0, line.vertical ? alongLow : acrossLow)),
                         static_cast<std::int64_t>(std::min(height, line.vertical ? alongHigh : acrossHigh)),
                         line.bits,
                         line.vertical};
      if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
      top = lineBoxes.empty() ? box.y0 : std::min(top, box.y0);
      bottom = lineBoxes.empty() ? box.y1 : std::max(bottom, box.y1);
      lineBoxes.push_back(box);
    }
    joinOverlappingColumns(lineBoxes, boxes);
    // Every line has the context's period: the place in it follows the row
    // and the column along without a division per pixel.
    const auto period = static_cast<std::int64_t>(lines.front().period);
    const std::uint32_t value = *pixel;
    const std::int64_t stripPhase = kStripRows % period;
    // Lines of many heights share a call: each strip of rows visits only the
    // lines it crosses, row by row within it, where a walk row by row over
    // every line would test each line on every row of the window.
    for (std::int64_t stripTop = top; stripTop < bottom; stripTop += kStripRows) {
      const std::int64_t stripBottom = std::min(bottom, stripTop + kStripRows);
      for (const PixelBox& box : boxes) {
        const std::int64_t y0 = std::max(box.y0, stripTop);
        const std::int64_t y1 = std::min(box.y1, stripBottom);
        if (y0 >= y1) continue;
        const std::uint64_t bits = box.bits;
        std::int64_t rowPhase = y0 % period;
        for (std::int64_t y = y0; y < y1; ++y) {
          auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
          if (box.vertical) {
            if ((bits >> rowPhase) & 1u) {
              for (std::int64_t x = box.x0; x < box.x1; ++x) row[x] = value;
            }
            // A dotted line leaves every other row a strip below alone: only
            // the rows it will write are fetched.
            std::int64_t aheadPhase = rowPhase + stripPhase;
            if (aheadPhase >= period) aheadPhase -= period;
            if (((bits >> aheadPhase) & 1u) && y + kStripRows < box.y1)
              __builtin_prefetch(row + kStripRows * (stride / 4) + box.x0, 1);
          } else {
            std::int64_t phase = box.x0 % period;
            for (std::int64_t x = box.x0; x < box.x1; ++x) {
              if ((bits >> phase) & 1u) row[x] = value;
              if (++phase == period) phase = 0;
            }
          }
          if (++rowPhase == period) rowPhase = 0;
        }
      }
    }
    for (const PixelBox& box : boxes)
      cairo_surface_mark_dirty_rectangle(target, static_cast<int>(box.x0), static_cast<int>(box.y0),
                                         static_cast<int>(box.x1 - box.x0), static_cast<int>(box.y1 - box.y0));
  }
  cairo_rectangle_list_destroy(clip);
  return true;
}

}  // namespace

bool fillDashedLine(cairo_t* cr, double ax, double ay, double bx, double by, const schedule::rgb_t& colour) {
  DashedContext context;
  if (!readDashedContext(cr, colour, context)) return false;
  DashedPixels line{};
  const Placed placed = placeDashedLine(context, ax, ay, bx, by, line);
  // Nothing of it shows: the stroke draws nothing there either.
  if (placed == Placed::Unseen) return true;
  if (placed == Placed::Shown &&
      (writeDashedPixels(cr, std::span(&line, 1), colour) || fillWithTile(cr, context, line, colour)))
    return true;
  cairo_set_matrix(cr, &context.matrix);
  return false;
}

namespace {

bool writeLines(cairo_t* cr, std::span<const DashedLineEnds> lines, const schedule::rgb_t& colour, Dashing dashing) {
  DashedContext context;
  if (!readDashedContext(cr, colour, context, dashing)) return false;
  thread_local std::vector<DashedPixels> placed;
  placed.clear();
  for (const DashedLineEnds& ends : lines) {
    DashedPixels line{};
    const Placed place = placeDashedLine(context, ends.ax, ends.ay, ends.bx, ends.by, line);
    if (place == Placed::Refused) {
      cairo_set_matrix(cr, &context.matrix);
      return false;
    }
    if (place == Placed::Shown) placed.push_back(line);
  }
  if (writeDashedPixels(cr, placed, colour)) return true;
  cairo_set_matrix(cr, &context.matrix);
  return false;
}

}  // namespace

bool fillDashedLines(cairo_t* cr, std::span<const DashedLineEnds> lines, const schedule::rgb_t& colour) {
  return writeLines(cr, lines, colour, Dashing::Dashed);
}

bool fillSolidLines(cairo_t* cr, std::span<const DashedLineEnds> lines, const schedule::rgb_t& colour) {
  return writeLines(cr, lines, colour, Dashing::Solid);
}

}  // namespace visualization
