/*
 * Decodes picture bytes in stages: the leading bytes choose the format, the size in the header is
 * checked, a decoder is registered if needed, and then the toolkit loads the image. A stage that
 * fails ends the work with an empty wxImage.
 */
#include "view/storedpicture.h"

#include "view/looseimagefile.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvanto {
namespace {

bool startsWith(const std::vector<unsigned char>& bytes, std::string_view magic) {
  // The length test keeps the comparison inside short input. The cast matters where char is
  // signed: '\x89' would be -119 there and not equal the byte 137.
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, unsigned char b) { return static_cast<unsigned char>(m) == b; });
}

wxBitmapType storedPictureType(const std::vector<unsigned char>& bytes) {
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return wxBITMAP_TYPE_PNG;
  if (startsWith(bytes, "\xff\xd8")) return wxBITMAP_TYPE_JPEG;
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return wxBITMAP_TYPE_GIF;
  if (startsWith(bytes, "BM")) return wxBITMAP_TYPE_BMP;
  return wxBITMAP_TYPE_INVALID;
}

void ensureDecoder(wxBitmapType type) {
  // Handlers go into a list shared by the whole program, which takes ownership of them, so one is
  // added only if the type has none yet.
  if (wxImage::FindHandler(type) != nullptr) return;
  switch (type) {
    case wxBITMAP_TYPE_PNG:
      wxImage::AddHandler(new wxPNGHandler);
      break;
    case wxBITMAP_TYPE_JPEG:
      wxImage::AddHandler(new wxJPEGHandler);
      break;
    case wxBITMAP_TYPE_GIF:
      wxImage::AddHandler(new wxGIFHandler);
      break;
    // BMP lands here; decodeStoredPicture has already turned away the invalid type.
    default:
      wxImage::AddHandler(new wxBMPHandler);
      break;
  }
}

}  // namespace

bool storedPictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) return false;
  if (width > kMaxStoredPictureSide || height > kMaxStoredPictureSide) return false;
  // With both sides bounded first, the product cannot overflow. 16,384 by 16,384 passes the side
  // test but fails here with 268,435,456 pixels, while 10,000 by 10,000 just fits.
  return width * height <= kMaxStoredPicturePixels;
}

wxImage decodeStoredPicture(const std::vector<unsigned char>& bytes) {
  const wxBitmapType type = storedPictureType(bytes);
  if (type == wxBITMAP_TYPE_INVALID) return wxImage();
  const auto size = headerPixelSize(bytes);
  if (!size || !storedPictureSizeAllowed(size->first, size->second)) return wxImage();
  ensureDecoder(type);
  wxLogNull quiet;
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  if (!image.LoadFile(stream, type) || !image.IsOk()) return wxImage();
  // The decoder's own result is measured too, as it need not agree with the size read from the
  // header.
  if (!storedPictureSizeAllowed(static_cast<std::uint64_t>(image.GetWidth()),
                                static_cast<std::uint64_t>(image.GetHeight()))) {
    return wxImage();
  }
  return image;
}

}  // namespace orvanto
