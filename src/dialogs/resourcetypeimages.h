#pragma once
// The pictures beside resource names in the resource lists: one per resource
// type, at the index resourceTypeImage gives. A picture that did not load
// leaves a blank in its place, so the others keep their indices.

#include "resources.h"

#include <memory>

class wxImageList;

namespace orvanto {

inline constexpr int kResourceTypeImageSize = 16;

std::unique_ptr<wxImageList> makeResourceTypeImages();
int resourceTypeImage(schedule::Resource::Type type);

}  // namespace orvanto
