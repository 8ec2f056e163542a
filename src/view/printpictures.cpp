/*
 * Fetches the footer's seal and logos from the image cache, all turned the same way. The entries
 * are plain pointers that the cache hands out; nothing here frees them.
 */
#include "view/printpictures.h"

#include "bitmapmanager.h"
#include "layout/pagelayoutsettings.h"
#include "view/imagecache.h"

#include <wx/image.h>

#include <numbers>
#include <string>
#include <vector>

namespace orvanto {
namespace {

constexpr const char* kSeal = "goldseal_png";

const ImageCacheEntry* logoOf(ImageCache& cache, const std::string& path, const std::vector<std::uint8_t>& bytes,
                              bool turned) {
  // A logo without bytes stays null and never reaches the cache.
  if (bytes.empty()) return nullptr;
  return turned ? cache.getRotatedCache(std::numbers::pi / 2, path, bytes) : cache.getCache(path, bytes);
}

}  // namespace

PrintPictures preparePrintPictures(ImageCache& cache, const schedule::PageLayoutSettings& settings,
                                   const wxImage& seal) {
  // One flag for all three pictures; a turned one is requested at pi / 2 radians, a quarter turn.
  const bool turned = settings.footerLocation == schedule::PageLayoutSettings::Right;
  PrintPictures pictures;
  pictures.seal =
      turned ? cache.getRotatedCacheForImage(std::numbers::pi / 2, kSeal, seal) : cache.getCacheForImage(kSeal, seal);
  pictures.firstLogo = logoOf(cache, settings.firstLogoPath, settings.firstLogoImage, turned);
  pictures.secondLogo = logoOf(cache, settings.secondLogoPath, settings.secondLogoImage, turned);
  return pictures;
}

PrintPictures preparePrintPictures(ImageCache& cache, const schedule::PageLayoutSettings& settings) {
  const wxBitmap& seal = BitmapManager::instance().getBitmap(kSeal);
  // An invalid bitmap cannot be converted, so an empty wxImage stands in for it.
  return preparePrintPictures(cache, settings, seal.IsOk() ? seal.ConvertToImage() : wxImage());
}

}  // namespace orvanto
