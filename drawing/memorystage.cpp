/*
 * Stores a size set by hand and lays out the anchored children against it.
 */
#include "memorystage.h"

namespace zorbel {

MemoryStage::MemoryStage(const Color& backgroundColour) : Stage(backgroundColour) {}

void MemoryStage::setSize(std::int32_t newWidth, std::int32_t newHeight) {
  width = newWidth;
  height = newHeight;
  layoutAnchoredActors();
}

}  // namespace zorbel
