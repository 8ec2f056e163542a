/*
 * Reads a picture file whole and settles its pixel size in two stages. The header's size is judged
 * first because it costs a few byte reads, while decoding allocates every pixel; the decoded size
 * is then judged by the same limit, which covers formats whose header is not read here. Reading
 * goes through the same decoding check as bytes already in memory, so both paths refuse the same
 * pictures. A size of 0 × 0 stands for every refusal on the way.
 */
#include "view/looseimagefile.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orvanto {

namespace {

// The byte readers here do not check bounds: the caller must have made sure that every byte from
// `at` on that they read exists.
std::uint32_t bigEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

std::uint32_t littleEndian16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8);
}

std::uint32_t littleEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return littleEndian16(bytes, at) | (littleEndian16(bytes, at + 2) << 16);
}

bool startsWith(const std::vector<unsigned char>& bytes, const std::string& magic) {
  // The cast matters where char is signed: 0x89 in the magic would otherwise compare as -119 and
  // never equal the byte 137.
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, unsigned char b) { return static_cast<unsigned char>(m) == b; });
}

std::uint32_t bigEndian16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}

// The size in a JPEG's start-of-frame segment, found by walking the segments
// before the scan; none when the scan comes first or the file is cut short.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegPixelSize(const std::vector<unsigned char>& bytes) {
  // Skips the two-byte start-of-image marker the caller has matched.
  std::size_t at = 2;
  // Four bytes are the marker and the segment length, so both can be read below without another
  // check.
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    const unsigned marker = bytes[at + 1];
    // A marker may be preceded by any number of 0xff fill bytes; stepping one byte keeps the last
    // 0xff as the marker's first.
    if (marker == 0xff) {
      ++at;
      continue;
    }
    // These markers stand alone with no length after them, so reading one would take unrelated
    // bytes for a distance.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
      at += 2;
      continue;
    }
    if (marker == 0xda || marker == 0xd9) return std::nullopt;
    // 0xc4, 0xc8 and 0xcc lie within the frame range but are no frame headers; their bytes would
    // be misread as a size.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // After marker (2), length (2) and sample precision (1) come height at 5 and width at 7,
      // hence nine bytes. The file stores height first, the pair width first.
      if (at + 9 > bytes.size()) return std::nullopt;
      return std::make_pair(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
    }
    // The length counts its own two bytes but not the marker: at 2 with length 16 the next marker
    // is at 20. Even a length of 0 moves on by two, so the walk ends.
    at += 2 + bigEndian16(bytes, at + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> headerPixelSize(const std::vector<unsigned char>& bytes) {
  // Signature (8), chunk length (4) and chunk type (4) put the width at 16 and the height at 20,
  // so 24 bytes must be there.
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n") && bytes.size() >= 24) {
    return std::make_pair(bigEndian32(bytes, 16), bigEndian32(bytes, 20));
  }
  if ((startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) && bytes.size() >= 10) {
    return std::make_pair(littleEndian16(bytes, 6), littleEndian16(bytes, 8));
  }
  if (startsWith(bytes, "BM") && bytes.size() >= 26) {
    // A negative height marks a top-down picture.
    const auto height = static_cast<std::int32_t>(littleEndian32(bytes, 22));
    const auto width = static_cast<std::int32_t>(littleEndian32(bytes, 18));
    // Negating as unsigned also holds for the lowest value, which has no positive int32
    // counterpart: -600 gives 600, and -2147483648 gives 2147483648.
    const auto magnitude = [](std::int32_t v) { return v < 0 ? 0u - static_cast<std::uint32_t>(v) : std::uint32_t(v); };
    return std::make_pair(magnitude(width), magnitude(height));
  }
  if (startsWith(bytes, "\xff\xd8")) return jpegPixelSize(bytes);
  if (bytes.size() >= 128 && bytes[0] == 0x0a && bytes[2] == 1) {
    // PCX keeps its window's corners; a window turned inside out holds nothing.
    const std::uint32_t left = littleEndian16(bytes, 4);
    const std::uint32_t top = littleEndian16(bytes, 6);
    const std::uint32_t right = littleEndian16(bytes, 8);
    const std::uint32_t bottom = littleEndian16(bytes, 10);
    // Both corners belong to the picture, hence the + 1: left 0 and right 639 give 640. The 0 for
    // a reversed window makes pixelCountAllowed refuse it.
    return std::make_pair(right >= left ? right - left + 1 : 0u, bottom >= top ? bottom - top + 1 : 0u);
  }
  return std::nullopt;
}

bool pixelCountAllowed(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return false;
  // Dividing instead of multiplying keeps huge sizes from overflowing. Rounding down loses
  // nothing: width 30000 allows height 1666 (49,980,000 pixels), and 1667 would exceed the limit.
  return width <= kMaxLooseImagePixels && height <= kMaxLooseImagePixels / width;
}

std::pair<int, int> decodedPixelSize(const std::vector<unsigned char>& bytes) {
  if (bytes.empty() || bytes.size() > kMaxLooseImageFileBytes) return {0, 0};
  // Only a header that states a bad size refuses here; one that states none lets the picture go on
  // to decoding.
  if (const auto header = headerPixelSize(bytes); header && !pixelCountAllowed(header->first, header->second)) {
    return {0, 0};
  }
  // A picture that does not decode is told to the planner by the caller, not
  // by wx's own log window.
  wxLogNull quiet;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk()) return {0, 0};
  // Checked again because the header may have given no size, or one that differs from what was
  // decoded.
  if (!pixelCountAllowed(static_cast<std::uint64_t>(image.GetWidth()), static_cast<std::uint64_t>(image.GetHeight()))) {
    return {0, 0};
  }
  return {image.GetWidth(), image.GetHeight()};
}

LooseImageFile readLooseImageFile(const std::string& path) {
  LooseImageFile file;
  wxLogNull quiet;
  // A folder or a device opens like a file but holds no picture to read.
  std::error_code error;
  // With the error code, a path that cannot be examined answers false instead of throwing, and the
  // file keeps its initial Unreadable.
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), error)) return file;
  wxFFile input;
  if (!input.Open(wxString::FromUTF8(path), "rb")) return file;
  const wxFileOffset length = input.Length();
  if (length < 0) return file;
  // From here on the file counts as opened, so a plain return means NotAnImage; only a failed read
  // sets Unreadable back.
  file.status = LooseImageFile::NotAnImage;
  // Must stay before the resize, or an oversized file would get its memory first.
  if (static_cast<std::uint64_t>(length) > kMaxLooseImageFileBytes) return file;
  file.bytes.resize(static_cast<std::size_t>(length));
  // An empty file skips the read and is turned down as NotAnImage by decodedPixelSize. A short
  // read drops the partial bytes, so bytes are left only in a Readable result.
  if (length > 0 && input.Read(file.bytes.data(), file.bytes.size()) != file.bytes.size()) {
    file.bytes.clear();
    file.status = LooseImageFile::Unreadable;
    return file;
  }
  const auto [width, height] = decodedPixelSize(file.bytes);
  if (width <= 0 || height <= 0) {
    file.bytes.clear();
    return file;
  }
  file.status = LooseImageFile::Readable;
  file.width = width;
  file.height = height;
  return file;
}

}  // namespace orvanto
