#pragma once
// Decoding the picture bytes a project stores (a loose image, a page footer's
// logo). The bytes come from whoever wrote the file, so only the four formats
// the program offers for pictures are decoded, each by its own decoder, and
// only after the header's size is found within the limits: a header that
// declares a huge picture must not make the decoder allocate for it.
//
//   const wxImage picture = decodeStoredPicture(image.image);   // not OK: show the question mark

#include <cstdint>
#include <vector>

class wxImage;

namespace orvanto {

inline constexpr std::uint32_t kMaxStoredPictureSide = 16'384;
inline constexpr std::uint64_t kMaxStoredPicturePixels = 100'000'000;

// Neither side above 16,384 pixels nor more than 100 million pixels in all;
// an empty side is refused too.
bool storedPictureSizeAllowed(std::uint64_t width, std::uint64_t height);

// The picture when the bytes are a PNG, JPEG, GIF or BMP whose header gives a
// size within the limits and whose whole bytes decode; an image that is not
// OK otherwise. The toolkit's log stays quiet while it decodes. Needs no
// display.
wxImage decodeStoredPicture(const std::vector<unsigned char>& bytes);

}  // namespace orvanto
