/*
 * Builds the small image list for resource types and maps a type to its place in it.
 */
#include "dialogs/resourcetypeimages.h"

#include "bitmapmanager.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace orvanto {

std::unique_ptr<wxImageList> makeResourceTypeImages() {
  auto images = std::make_unique<wxImageList>(kResourceTypeImageSize, kResourceTypeImageSize, true);
  const BitmapManager& pictures = BitmapManager::instance();
  // This order fixes the indexes that resourceTypeImage returns: 0, 1 and 2.
  for (const char* name : {"user-1x.png", "car-yellowed-1x.png", "lorry-1x.png"}) {
    const wxBitmap& picture = pictures.getBitmap(name);
    images->Add(picture.IsOk() ? picture : wxBitmap(kResourceTypeImageSize, kResourceTypeImageSize));
  }
  return images;
}

int resourceTypeImage(schedule::Resource::Type type) {
  switch (type) {
    case schedule::Resource::NonLabor:
      return 1;
    case schedule::Resource::Material:
      return 2;
    // Types other than NonLabor and Material share the first picture.
    default:
      return 0;
  }
}

}  // namespace orvanto
