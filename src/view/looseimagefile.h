#pragma once
// Reading a picture the planner picked from the disk for the network, with
// limits that keep a huge or hostile file from exhausting memory: the file
// is read whole through a wxFFile (no program outside this one sees its
// bytes), refused over 32 MiB, and its picture refused over 50 million pixels,
// as its header says where the format keeps the size at a fixed place and as
// the decoded picture says otherwise.
//
//   const LooseImageFile file = readLooseImageFile(path);
//   if (file.status == LooseImageFile::Readable) layout.addLooseImage({path, file.bytes, date, line});

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanto {

inline constexpr std::uint64_t kMaxLooseImageFileBytes = 32ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxLooseImagePixels = 50'000'000;

struct LooseImageFile {
  enum Status { Readable, Unreadable, NotAnImage };
  Status status = Unreadable;
  std::vector<unsigned char> bytes;
  // The decoded picture's size; 0 × 0 unless readable.
  int width = 0;
  int height = 0;
};

// Width and height from the header of a PNG, GIF, BMP, JPEG or PCX; none for
// another format (TIFF, PNM: checked once decoded) or a header cut short.
std::optional<std::pair<std::uint32_t, std::uint32_t>> headerPixelSize(const std::vector<unsigned char>& bytes);
// Whether a picture of that size may be decoded: some pixels, no more than
// the limit.
bool pixelCountAllowed(std::uint64_t width, std::uint64_t height);

// Reads and decodes the file at `path` (UTF-8): Unreadable when it cannot be
// opened or read, NotAnImage when it is too large or no image type decodes it.
LooseImageFile readLooseImageFile(const std::string& path);
// Decodes bytes already read (a stored image); width and height 0 when they
// hold no picture or one over the limits.
std::pair<int, int> decodedPixelSize(const std::vector<unsigned char>& bytes);

}  // namespace orvanto
