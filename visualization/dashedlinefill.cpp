#include "dashedlinefill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

}  // namespace

bool fillDashedLine(cairo_t* cr, double ax, double ay, double bx, double by, const schedule::rgb_t& colour) {
  const bool vertical = ax == bx && ay != by;
  const bool horizontal = ay == by && ax != bx;
  if (!vertical && !horizontal) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (!(colour.alpha >= 1.0) || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
      cairo_get_line_cap(cr) != CAIRO_LINE_CAP_BUTT || !shiftsByWholePixels(m))
    return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const double width = cairo_get_line_width(cr);
  const int count = cairo_get_dash_count(cr);
  if (!isWhole(width) || width < 1.0 || width > kThickestTile || count < 1 || count > kMostDashes) return false;
  // cairo runs through an odd count of dashes twice, swapping on and off.
  std::array<double, 2 * kMostDashes> dashes{};
  double offset = 0.0;
  cairo_get_dash(cr, dashes.data(), &offset);
  const int used = count % 2 == 0 ? count : 2 * count;
  double period = 0.0;
  for (int i = 0; i < used; ++i) {
    double& dash = dashes[static_cast<std::size_t>(i)];
    if (i >= count) dash = dashes[static_cast<std::size_t>(i - count)];
    if (!isWhole(dash) || dash < 0.0) return false;
    period += dash;
  }
  if (!isWhole(offset) || !(period >= 1.0) || period > kLongestPeriod) return false;

  // Device pixels from here on.
  const double half = width / 2.0;
  const double start = vertical ? ay + m.y0 : ax + m.x0;
  const double end = vertical ? by + m.y0 : bx + m.x0;
  const double across = (vertical ? ax + m.x0 : ay + m.y0) - half;
  if (!isWhole(start) || !isWhole(end) || !isWhole(across)) return false;
  cairo_identity_matrix(cr);
  double clipLeft = 0.0;
  double clipTop = 0.0;
  double clipRight = 0.0;
  double clipBottom = 0.0;
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  const double low = std::max(std::min(start, end), std::floor(vertical ? clipTop : clipLeft));
  const double high = std::min(std::max(start, end), std::ceil(vertical ? clipBottom : clipRight));
  const double side = std::max(across, std::floor(vertical ? clipLeft : clipTop));
  const double otherSide = std::min(across + width, std::ceil(vertical ? clipRight : clipBottom));
  // Nothing of it shows: the stroke draws nothing there either.
  if (low >= high || side >= otherSide) return true;

  // Pixel p along lies at distance p + 0.5 - start from the start of a line
  // running toward greater coordinates, start - p - 0.5 the other way.
  const bool forward = end > start;
  const auto units = static_cast<std::uint32_t>(period);
  std::uint64_t bits = 0;
  for (std::uint32_t i = 0; i < units; ++i) {
    const double pixel = static_cast<double>(i) + 0.5;
    const double distance = (forward ? pixel - start : start - pixel) + offset;
    if (isOnAt(distance, dashes.data(), used, period)) bits |= std::uint64_t{1} << i;
  }
  if (bits == 0) return true;
  // The tile starts on a whole period at or before the first pixel filled;
  // its length is rounded up, so that a few tiles serve every paint.
  const double first = std::floor(low / period) * period;
  const double needed = high - first;
  if (needed > kLongestTile) return false;
  const auto length = static_cast<std::uint32_t>(std::ceil(needed / kTileStep) * kTileStep);
  cairo_pattern_t* pattern = tileCache().patternFor(
      TileKey{colour.red, colour.green, colour.blue, vertical, units, bits, static_cast<std::uint32_t>(width), length});
  if (pattern == nullptr) return false;
  cairo_matrix_t place;
  if (vertical)
    cairo_matrix_init_translate(&place, -across, -first);
  else
    cairo_matrix_init_translate(&place, -first, -across);
  cairo_pattern_set_matrix(pattern, &place);
  cairo_set_source(cr, pattern);
  if (vertical)
    cairo_rectangle(cr, side, low, otherSide - side, high - low);
  else
    cairo_rectangle(cr, low, side, high - low, otherSide - side);
  cairo_fill(cr);
  return true;
}

}  // namespace visualization
