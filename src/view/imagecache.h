#pragma once
// The pictures of one project view as cairo image surfaces ready to paint: the
// stored pictures of its loose images and page footers, and pictures the
// program made (the print seal). Each picture is decoded once, and each
// scaled or turned rendering of it is drawn once, for the life of the view:
//
//   const ImageCacheEntry* picture = cache.getScaledCache(image.scale, image.fileName, image.image);
//   cairo_set_source_surface(cr, picture->surface, x, y);
//
// Stored pictures are known by their name, byte count and a hash of their
// bytes, so a picture replaced in the project never shows the old one.
// Pictures that do not decode show the question-mark picture the view hands
// in. Every "Getting image cache" request is logged at INFO, each new entry
// once. Entries are never removed: every pointer handed out stays valid until
// the cache is destroyed. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
class wxImage;

namespace orvanto {

struct ImageCacheEntry {
  ImageCacheEntry(std::string entryName, cairo_surface_t* entrySurface)
      : name(std::move(entryName)), surface(entrySurface) {}
  ~ImageCacheEntry();
  ImageCacheEntry(const ImageCacheEntry&) = delete;
  ImageCacheEntry& operator=(const ImageCacheEntry&) = delete;

  // The name the picture was asked for by; a rendering carries its base's.
  const std::string name;
  // Owned; never null, 0 × 0 pixels when there was nothing to show.
  cairo_surface_t* const surface;
};

class ImageCache {
 public:
  // Fills the image with the question-mark picture; it may leave it not OK,
  // which gives empty surfaces.
  using QuestionMark = std::function<void(wxImage& picture)>;

  explicit ImageCache(QuestionMark questionMark);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // Every call returns an entry the cache keeps; none is null. Angles are in
  // radians, counter-clockwise on the page.

  // The picture of the bytes at its own size; bytes that are not a PNG, JPEG,
  // GIF or BMP within the size limits (storedpicture.h) give the question
  // mark, logged at ERROR once for the name and bytes.
  const ImageCacheEntry* getCache(const std::string& name, const std::vector<unsigned char>& bytes);
  // The image at its own size, known by the name alone.
  const ImageCacheEntry* getCacheForImage(const std::string& name, const wxImage& image);
  // The base entry for a scale within 0.0001 of 1, else a rendering at angle 0.
  const ImageCacheEntry* getScaledCache(double scale, const std::string& name, const std::vector<unsigned char>& bytes);
  // The base entry for an angle within 0.0001 of 0, else a rendering at scale 1.
  const ImageCacheEntry* getRotatedCache(double angle, const std::string& name,
                                         const std::vector<unsigned char>& bytes);
  const ImageCacheEntry* getRotatedCacheForImage(double angle, const std::string& name, const wxImage& image);
  // The base picture scaled, then turned about its centre, in the smallest
  // upright box that holds it; scales and angles that agree to 1/10,000 share
  // one rendering.
  const ImageCacheEntry* getCustomizedCache(const std::string& name, const std::vector<unsigned char>& bytes,
                                            double scale, double angle);
  const ImageCacheEntry* getCustomizedCacheForImage(const std::string& name, const wxImage& image, double scale,
                                                    double angle);

 private:
  struct BaseKey {
    std::string name;
    // Toolkit images have no bytes: they are known by the name alone.
    bool fromBytes;
    std::uint64_t byteCount;
    std::uint64_t contentHash;
    friend bool operator==(const BaseKey&, const BaseKey&) = default;
  };
  struct BaseKeyHash {
    std::size_t operator()(const BaseKey& key) const;
  };
  struct RenderingKey {
    std::int32_t angle;
    std::uint32_t scale;
    const ImageCacheEntry* base;
    friend bool operator==(const RenderingKey&, const RenderingKey&) = default;
  };
  struct RenderingKeyHash {
    std::size_t operator()(const RenderingKey& key) const;
  };

  const ImageCacheEntry* storedPicture(const std::string& name, const std::vector<unsigned char>& bytes,
                                       std::uint64_t contentHash);
  const ImageCacheEntry* rendering(const ImageCacheEntry& base, const std::string& source, double scale, double angle);

  QuestionMark questionMark_;
  std::unordered_map<BaseKey, std::unique_ptr<ImageCacheEntry>, BaseKeyHash> bases_;
  std::unordered_map<RenderingKey, std::unique_ptr<ImageCacheEntry>, RenderingKeyHash> renderings_;
};

}  // namespace orvanto
