/*
 * Decodes embedded PNG bytes into a map keyed by normalised name and answers lookups from it,
 * falling back to one shared empty bitmap. Registration has to come before the lookups, since a
 * lookup loads nothing itself. The scaled lookups replace the "@x" marker by a concrete size and
 * go through the plain lookup for each candidate, so each miss leaves its own log line. The map
 * and the cursor array are the state that release empties.
 */
#include "bitmapmanager.h"

#include "picturename.h"
#include "screenresolution.h"

#include <glog/logging.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvanto {

namespace {

// The toolkit keeps one decoder per format and throws a second one away; the
// flag spares building one per picture.
bool pngDecoderAdded = false;

void addPngDecoder() {
  if (pngDecoderAdded) return;
  // The toolkit takes ownership of the added handler and deletes it at its own clean-up, so
  // nothing here may delete it.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  pngDecoderAdded = true;
}

const wxBitmap& emptyBitmap() {
  // Allocated once and not deleted, so the reference outlives any manager and no bitmap destructor
  // runs after the toolkit has shut down.
  static const wxBitmap* const empty = new wxBitmap;
  return *empty;
}

// The tolerance lets a fractional screen scale count as a standard step: 1.45 is near 1.5, while
// 1.3 is not.
bool near(double value, double target) { return std::abs(value - target) <= 0.1; }

// The scale as printf's "%g" writes it in the C locale: 1, 1.5, 2, 0.
std::string scaledName(std::string_view prefix, double scale, std::string_view suffix) {
  std::array<char, 32> digits{};
  // Six significant digits, with sign, point and exponent, stay well below 32 characters, so the
  // conversion cannot run out of room and its error code needs no test.
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), scale, std::chars_format::general, 6);
  std::string name(prefix);
  name.append(digits.data(), written.ptr);
  name += 'x';
  name.append(suffix);
  return name;
}

}  // namespace

BitmapManager& BitmapManager::instance() {
  static BitmapManager manager;
  return manager;
}

std::string BitmapManager::normalisedName(std::string_view name) { return normalisedPictureName(name); }

const wxBitmap& BitmapManager::registerImage(std::string_view name, const unsigned char* png, std::size_t byteCount) {
  addPngDecoder();
  // The entry exists before decoding starts, so a picture that fails keeps its name with an
  // invalid bitmap. References into the map survive later insertions, which is what lets callers
  // hold on to them.
  auto [entry, added] = pictures.try_emplace(normalisedName(name));
  if (!added) return entry->second;
  wxImage image;
  {
    // A picture that does not decode is ours to report, not a message box's.
    wxLogNull quiet;
    wxMemoryInputStream bytes(png, byteCount);
    image.LoadFile(bytes, wxBITMAP_TYPE_PNG);
  }
  if (image.IsOk()) {
    entry->second = wxBitmap(image);
  } else {
    LOG(WARNING) << "Embedded picture '" << name << "' is not a PNG that decodes; it counts as missing";
  }
  return entry->second;
}

const wxBitmap& BitmapManager::getBitmap(std::string_view name) const {
  if (const auto found = pictures.find(normalisedName(name)); found != pictures.end()) return found->second;
  LOG(WARNING) << "Requested bitmap (\"" << name << ") hasn't been loaded. Returning an empty bitmap.";
  return emptyBitmap();
}

const wxBitmap& BitmapManager::getScaledBitmap(std::string_view name, wxWindow& window, double minimumScale) const {
  return getBitmapForScale(name, std::max(minimumScale, getScreenScaleFactor(window)));
}

const wxBitmap& BitmapManager::getBitmapForScale(std::string_view name, double idealScale) const {
  const std::size_t marker = name.find("@x");
  if (marker == std::string_view::npos) {
    LOG(ERROR) << "Requested bitmap (\"" << name
               << ") has no size from which to convert to a best size. Returning an empty bitmap.";
    return emptyBitmap();
  }
  const std::string_view prefix = name.substr(0, marker);
  const std::string_view suffix = name.substr(marker + 2);
  if (idealScale < 10) {
    double up = idealScale;
    double down = idealScale;
    // Each round tries one size upwards, then one downwards. An ideal of 3 gives 3, 2, 4, 1.5, 5,
    // 1, 6, 0, and the search ends once the downward size has reached 0.
    while (down > 0) {
      const std::string upName = scaledName(prefix, up, suffix);
      if (const wxBitmap& bitmap = getBitmap(upName); bitmap.IsOk()) return bitmap;
      if (near(up, idealScale)) {
        LOG(WARNING) << "Ideal scaled bitmap '" << upName << "' not found. Resorting to non-ideal size.";
      }
      up = near(up, 1) ? 1.5 : near(up, 1.5) ? 2 : std::floor(up + 1);
      down = near(down, 2) ? 1.5 : near(down, 1.5) ? 1 : std::floor(down - 1);
      if (const wxBitmap& bitmap = getBitmap(scaledName(prefix, down, suffix)); bitmap.IsOk()) return bitmap;
      if (up >= 10) break;
    }
  }
  LOG(ERROR) << "Requested bitmap (\"" << name
             << ") hasn't been loaded so no best size is available either. Returning an empty bitmap.";
  return emptyBitmap();
}

wxIconBundle BitmapManager::getIcons(std::string_view name) const {
  wxIconBundle icons;
  const std::size_t marker = name.find("@x");
  if (marker == std::string_view::npos) return icons;
  for (const double scale : {1.0, 1.5, 2.0}) {
    const wxBitmap& bitmap = getBitmap(scaledName(name.substr(0, marker), scale, name.substr(marker + 2)));
    if (!bitmap.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}

// Clearing the map destroys the bitmaps, so references from earlier lookups must not be used
// afterwards. The cursor slots stay in place, holding invalid cursors.
void BitmapManager::release() {
  pictures.clear();
  cursors.fill(wxCursor());
}

}  // namespace orvanto
