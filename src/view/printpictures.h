#pragma once
// The pictures a printout's footer shows, taken from the view's image cache
// when printing is prepared: the seal and the page settings' two logos, each
// turned a quarter turn counter-clockwise when the footer runs along the
// right side of the page, else upright.
//
//   const PrintPictures pictures = preparePrintPictures(view.getImageCache(), layout.getPageLayoutSettings());
//   if (pictures.firstLogo) ...paint pictures.firstLogo->surface...

class wxImage;

namespace schedule {
class PageLayoutSettings;
}

namespace orvanto {

class ImageCache;
struct ImageCacheEntry;

struct PrintPictures {
  const ImageCacheEntry* seal = nullptr;
  // Null for a logo without bytes.
  const ImageCacheEntry* firstLogo = nullptr;
  const ImageCacheEntry* secondLogo = nullptr;
};

// The seal is the picture given, cached as "goldseal_png"; each logo is
// cached under its path.
PrintPictures preparePrintPictures(ImageCache& cache, const schedule::PageLayoutSettings& settings,
                                   const wxImage& seal);
// The same with the program's embedded seal picture; needs the toolkit's
// display.
PrintPictures preparePrintPictures(ImageCache& cache, const schedule::PageLayoutSettings& settings);

}  // namespace orvanto
