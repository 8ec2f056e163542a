#pragma once
// The parts of an image cache key that are computed: a picture's bytes are
// known by a 64-bit hash of their contents, so the same picture in another
// buffer finds its entry and a changed picture never finds a stale one at a
// reused address; scales and angles are quantised to 1/10,000 so that one
// computed again with rounding noise finds the same rendering.
//
//   const std::uint64_t id = contentHash64(image.image);
//   const std::uint32_t key = scaleKey(1.49996);   // 15000, as for 1.50004

#include <cstdint>
#include <span>

namespace orvanto {

// Fast enough to run on every paint: several gigabytes a second.
std::uint64_t contentHash64(std::span<const unsigned char> bytes);

// round(radians × 10,000), halves away from zero, held within the key's
// range; not-a-number gives 0.
std::int32_t angleKey(double radians);
// round(scale × 10,000), halves away from zero, held within the key's range
// (a negative scale gives 0); not-a-number gives 0.
std::uint32_t scaleKey(double scale);

}  // namespace orvanto
