/*
 * Gathers the seven compiled-in picture sets into one list and feeds a set to a BitmapManager,
 * timing the whole loop.
 */
#include "embeddedpictures.h"

#include <glog/logging.h>

#include <chrono>

#include "bitmapmanager.h"

namespace orvanto {

std::array<const PictureSet*, 7> embeddedPictureSets() {
  return {&cursorPictureSet(), &formatPictureSet(), &iconPictureSet(), &imagePictureSet(),
          &tangoPictureSet(),  &fuguePictureSet(),  &silkPictureSet()};
}

void registerPictureSet(BitmapManager& manager, const PictureSet& set) {
  // The steady clock is unaffected by changes to the system time. The cast below drops fractions,
  // so 2.9 ms is logged as 2ms.
  const auto start = std::chrono::steady_clock::now();
  for (const EmbeddedPicture& picture : set.pictures) {
    manager.registerImage(picture.fileName, reinterpret_cast<const unsigned char*>(picture.png.data()),
                          picture.png.size());
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  LOG(INFO) << "Time to run " << set.initFunction << ": " << elapsed.count() << "ms";
}

}  // namespace orvanto
