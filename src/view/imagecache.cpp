/*
 * Turns pictures into cairo surfaces and keeps them in two maps: base pictures at their own size,
 * and renderings scaled or turned from a base. A request first finds or makes its base entry,
 * then, unless the scale or angle is close enough to leave the picture unchanged, looks for a
 * rendering keyed by that entry's address and the quantised angle and scale. Both steps store what
 * they make, including the substitute for a picture that failed to decode, so a repeated request
 * does no decoding or drawing.
 */
#include "view/imagecache.h"

#include "cairoimage.h"
#include "view/imagecachekey.h"
#include "view/storedpicture.h"

#include <cairo.h>
#include <glog/logging.h>
#include <wx/image.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace orvanto {
namespace {

// Compared with the distance of a scale from 1 and of an angle, in radians, from 0. A scale of
// 1.00005 returns the base entry, while 1.001 gets a rendering of its own.
constexpr double kSameAsBase = 0.0001;
constexpr const char* kFromImage = "wxImage";

// Folds one more value into a running hash. The seed's own shifted bits take part, so the order of
// the fields matters. A collision costs only an extra comparison, as the maps still compare whole
// keys.
std::size_t combined(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The bytes' hash stands where the buffer's address once did, in the same
// form: it tells two pictures of one name apart in the log.
std::string sourceText(std::uint64_t contentHash) {
  // Room for "0x", sixteen hexadecimal digits and the closing zero. The digits are padded, so a
  // hash of 42 reads 0x000000000000002a.
  char text[2 + 16 + 1];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(contentHash));
  return text;
}

// Counts whole rows by their stride, so padding is included. An ARGB32 surface of 256 × 256 has a
// stride of 1024 bytes and comes to 256 kB.
double kilobytesOf(cairo_surface_t* surface) {
  return static_cast<double>(cairo_image_surface_get_stride(surface)) * cairo_image_surface_get_height(surface) /
         1024.0;
}

// Every entry holds a surface: one of no pixels when there is nothing to show.
cairo_surface_t* surfaceOf(const wxImage& image) {
  // An image that is OK but yields no surface falls through to the empty one, so callers need not
  // test for null.
  if (image.IsOk()) {
    if (cairo_surface_t* surface = imageToCairoSurface(image)) return surface;
  }
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
}

// round(), halves away from zero; a box that is no number or negative has no
// pixels, and one beyond any surface is left for cairo to refuse.
int pixelsOf(double length) {
  // Written as a negated test so that not-a-number, for which every comparison is false, also ends
  // up here.
  if (!(length > 0.0)) return 0;
  // Tested before rounding, because a value outside the integer range has no defined result when
  // converted.
  if (length >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(std::lround(length));
}

// The picture scaled by `scale` about its top left corner, then turned by
// `angle` about its centre, which lands on the box's centre.
void drawRendering(cairo_surface_t* target, cairo_surface_t* picture, double scale, double angle, double boxWidth,
                   double boxHeight) {
  const double width = scale * cairo_image_surface_get_width(picture);
  const double height = scale * cairo_image_surface_get_height(picture);
  cairo_t* cr = cairo_create(target);
  // Cairo applies the transformation set last to the picture first. Read from the bottom up:
  // scale, move the scaled centre to the origin, turn, then move the origin to the box's centre.
  // Changing the order would turn the picture about another point.
  cairo_translate(cr, boxWidth / 2, boxHeight / 2);
  // Cairo's positive angles turn clockwise on a surface whose y axis points down; the minus sign
  // makes them counter-clockwise.
  cairo_rotate(cr, -angle);
  cairo_translate(cr, -width / 2, -height / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  // The scale is already in effect, so the rectangle is given in the picture's unscaled pixels.
  cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The filter belongs to the source pattern, so it can only be set after the picture has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Finishes pending drawing, so the pixels are complete for whoever reads the surface next.
  cairo_surface_flush(target);
}

}  // namespace

ImageCacheEntry::~ImageCacheEntry() {
  if (surface != nullptr) cairo_surface_destroy(surface);
}

std::size_t ImageCache::BaseKeyHash::operator()(const BaseKey& key) const {
  std::size_t seed = std::hash<std::string>()(key.name);
  seed = combined(seed, key.fromBytes ? 1 : 0);
  seed = combined(seed, static_cast<std::size_t>(key.byteCount));
  return combined(seed, static_cast<std::size_t>(key.contentHash));
}

std::size_t ImageCache::RenderingKeyHash::operator()(const RenderingKey& key) const {
  // The address can stand for the picture because base entries live on the heap and stay in place
  // when the map grows.
  std::size_t seed = std::hash<const ImageCacheEntry*>()(key.base);
  // Going through 32 unsigned bits keeps a negative angle from filling the upper half with ones:
  // -1 becomes 4294967295.
  seed = combined(seed, static_cast<std::size_t>(static_cast<std::uint32_t>(key.angle)));
  return combined(seed, key.scale);
}

ImageCache::ImageCache(QuestionMark questionMark) : questionMark_(std::move(questionMark)) {}

ImageCache::~ImageCache() {
  // Renderings first: their keys point at the base entries.
  renderings_.clear();
  bases_.clear();
}

const ImageCacheEntry* ImageCache::getCache(const std::string& name, const std::vector<unsigned char>& bytes) {
  return storedPicture(name, bytes, contentHash64(bytes));
}

const ImageCacheEntry* ImageCache::storedPicture(const std::string& name, const std::vector<unsigned char>& bytes,
                                                 std::uint64_t hash) {
  const std::string source = sourceText(hash);
  LOG(INFO) << "Getting image cache for '" << name << "' (" << source << ")";
  BaseKey key{name, true, bytes.size(), hash};
  // A picture that failed to decode is found here as well, so it is neither decoded nor reported
  // again.
  if (const auto found = bases_.find(key); found != bases_.end()) return found->second.get();
  wxImage picture = decodeStoredPicture(bytes);
  if (!picture.IsOk()) {
    LOG(ERROR) << "Image not OK while creating image cache";
    // The callback gets a fresh image, and if it leaves that not OK, or if there is no callback,
    // the entry is an empty surface.
    picture = wxImage();
    if (questionMark_) questionMark_(picture);
  }
  auto entry = std::make_unique<ImageCacheEntry>(name, surfaceOf(picture));
  LOG(INFO) << "Created " << kilobytesOf(entry->surface) << "kB image cache for '" << name << "' (" << source << ")";
  // The key may be moved from because nothing reads it afterwards. The returned pointer is to the
  // heap entry, not into the map, so later insertions do not disturb it.
  return bases_.emplace(std::move(key), std::move(entry)).first->second.get();
}

const ImageCacheEntry* ImageCache::getCacheForImage(const std::string& name, const wxImage& image) {
  // The false flag keeps this key apart from a stored picture of the same name, even one of zero
  // bytes. A second image under a known name gets the first image's entry.
  BaseKey key{name, false, 0, 0};
  if (const auto found = bases_.find(key); found != bases_.end()) return found->second.get();
  auto entry = std::make_unique<ImageCacheEntry>(name, surfaceOf(image));
  LOG(INFO) << "Created " << kilobytesOf(entry->surface) << "kB image cache for '" << name << "' (" << kFromImage
            << ")";
  return bases_.emplace(std::move(key), std::move(entry)).first->second.get();
}

const ImageCacheEntry* ImageCache::getScaledCache(double scale, const std::string& name,
                                                  const std::vector<unsigned char>& bytes) {
  if (std::abs(scale - 1.0) < kSameAsBase) return getCache(name, bytes);
  return getCustomizedCache(name, bytes, scale, 0.0);
}

const ImageCacheEntry* ImageCache::getRotatedCache(double angle, const std::string& name,
                                                   const std::vector<unsigned char>& bytes) {
  if (std::abs(angle) < kSameAsBase) return getCache(name, bytes);
  return getCustomizedCache(name, bytes, 1.0, angle);
}

const ImageCacheEntry* ImageCache::getRotatedCacheForImage(double angle, const std::string& name,
                                                           const wxImage& image) {
  if (std::abs(angle) < kSameAsBase) return getCacheForImage(name, image);
  return getCustomizedCacheForImage(name, image, 1.0, angle);
}

const ImageCacheEntry* ImageCache::getCustomizedCache(const std::string& name, const std::vector<unsigned char>& bytes,
                                                      double scale, double angle) {
  // The bytes are hashed once: the hash is most of the cost of a hit.
  const std::uint64_t hash = contentHash64(bytes);
  return rendering(*storedPicture(name, bytes, hash), sourceText(hash), scale, angle);
}

const ImageCacheEntry* ImageCache::getCustomizedCacheForImage(const std::string& name, const wxImage& image,
                                                              double scale, double angle) {
  return rendering(*getCacheForImage(name, image), kFromImage, scale, angle);
}

const ImageCacheEntry* ImageCache::rendering(const ImageCacheEntry& base, const std::string& source, double scale,
                                             double angle) {
  // The key is quantised but the drawing uses the exact values of the first request: after a scale
  // of 1.49996, a request for 1.50004 returns the picture drawn at 1.49996.
  const RenderingKey key{angleKey(angle), scaleKey(scale), &base};
  if (const auto found = renderings_.find(key); found != renderings_.end()) return found->second.get();
  const int baseWidth = cairo_image_surface_get_width(base.surface);
  const int baseHeight = cairo_image_surface_get_height(base.surface);
  const double width = scale * baseWidth;
  const double height = scale * baseHeight;
  // The absolute values keep the box around the picture for angles past a
  // quarter turn and below zero, where a cosine or a sine is negative.
  const double cosine = std::abs(std::cos(angle));
  const double sine = std::abs(std::sin(angle));
  // The upright box around the turned rectangle. A 200 × 100 picture turned a quarter has cosine 0
  // and sine 1, which gives a box of 100 × 200.
  const double boxWidth = cosine * width + sine * height;
  const double boxHeight = cosine * height + sine * width;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsOf(boxWidth), pixelsOf(boxHeight));
  // The size is read back from the surface because cairo reports 0 for one it refused to create.
  // Such a surface is not drawn on but is still stored, so the same request does not try again.
  if (cairo_image_surface_get_width(surface) > 0 && cairo_image_surface_get_height(surface) > 0) {
    drawRendering(surface, base.surface, scale, angle, boxWidth, boxHeight);
  }
  auto entry = std::make_unique<ImageCacheEntry>(base.name, surface);
  LOG(INFO) << "Created customized " << kilobytesOf(surface) << "kB image (" << boxWidth << "x" << boxHeight << " "
            << angle << " radians, " << scale << " scale)"
            << " cache for ('" << base.name << "', " << source << ") " << baseWidth << "x" << baseHeight << ". ";
  return renderings_.emplace(key, std::move(entry)).first->second.get();
}

}  // namespace orvanto
