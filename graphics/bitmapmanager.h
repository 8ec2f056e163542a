#pragma once
// The one registry of the pictures compiled into the program: toolbar and menu
// icons, dialog pictures, artwork, and the pictures the custom mouse cursors
// are made from. Start-up registers every embedded PNG once (the init…Graphics
// functions of embeddedpictures.h); windows then ask by name:
//
//   auto& pictures = orvanto::BitmapManager::instance();
//   const wxBitmap& seal = pictures.getBitmap("goldseal.png");
//   const wxBitmap& icon = pictures.getScaledBitmap("document-@x.png", *toolbar, 1.0);  // 1x, 1.5x or 2x
//
// Names are compared after normalisation (normalisedName): "document-1.5x.png"
// and "document_1_5x_png" are the same picture. A picture that comes in several
// sizes has one file per size, base + "-" + 1x, 1.5x or 2x + ".png"; the scaled
// lookup takes the name with "@x" in place of that token.
//
// A missing picture never stops the caller: lookups log it and return an empty
// bitmap, which the toolkit shows as no picture. GUI thread only.

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class wxWindow;

namespace orvanto {

// The custom mouse cursors, in the order the manager keeps them; each is made
// from the cursor picture of the same name (cur_tie_ff for TieFf, and so on).
enum class CursorSlot : std::size_t {
  NetworkActivityFs,
  NetworkActivity,
  NetworkTextHover,
  NetworkText,
  NetworkImage,
  TieFf,
  TieFinish,
  TieFs,
  TieSf,
  TieSs,
  TieStart,
};
inline constexpr std::size_t cursorSlotCount = 11;

class BitmapManager {
 public:
  // The program-wide registry, made on first use and kept until the program
  // ends. Tests that need a registry of their own construct one.
  static BitmapManager& instance();

  BitmapManager() = default;
  BitmapManager(const BitmapManager&) = delete;
  BitmapManager& operator=(const BitmapManager&) = delete;

  // Decodes the PNG bytes and keeps the bitmap under the normalised name. The
  // first registration of a name wins: a later one changes nothing and returns
  // the bitmap already held. Bytes that do not decode are kept as an invalid
  // bitmap (logged at WARNING), which the scaled lookup treats as missing.
  // Adds the toolkit's PNG decoder when no one has yet.
  const wxBitmap& registerImage(std::string_view name, const unsigned char* png, std::size_t byteCount);

  // The bitmap registered under the normalised name. A name never registered is
  // logged at WARNING and gives the shared empty bitmap. The reference stays
  // valid while the manager lives.
  const wxBitmap& getBitmap(std::string_view name) const;

  // The best size of a picture for the window's screen: `name` carries "@x"
  // where the scale token goes ("document-@x.png"). The ideal scale is the
  // larger of `minimumScale` and the window's getScreenScaleFactor; sizes are
  // tried from the ideal outwards (ideal 2: 2, 1.5, 3, 1, 4, 0; ideal 1.5: 1.5,
  // 1, 2, 0; ideal 1: 1, 0), each miss logged by getBitmap and a missing ideal
  // size once more. A name without "@x", an ideal of 10 or more, or no size at
  // all is logged at ERROR and gives the shared empty bitmap.
  const wxBitmap& getScaledBitmap(std::string_view name, wxWindow& window, double minimumScale = 1.0) const;

  // The same search for a given ideal scale, without asking a window.
  const wxBitmap& getBitmapForScale(std::string_view name, double idealScale) const;

  // Every registered size, 1x, 1.5x and 2x, of the picture `name` (with "@x"
  // where the scale token goes) as icons for a frame's title bar, so that the
  // system picks the size it draws; a missing size is left out (logged by
  // getBitmap).
  wxIconBundle getIcons(std::string_view name) const;

  // Empty until start-up builds the cursors from their pictures.
  const wxCursor& getCursor(CursorSlot slot) const { return cursors[static_cast<std::size_t>(slot)]; }
  void setCursor(CursorSlot slot, const wxCursor& cursor) { cursors[static_cast<std::size_t>(slot)] = cursor; }

  // Number of names registered.
  std::size_t size() const { return pictures.size(); }

  // Lets go of every picture and cursor, for the application's exit while the
  // toolkit still runs (cursors belong to its display).
  void release();

  // The name as registered and looked up: each of the 31 characters space
  // ! " # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \ ] ^ { | } ~ becomes an
  // underscore (normalisedPictureName, picturename.h).
  static std::string normalisedName(std::string_view name);

 private:
  std::array<wxCursor, cursorSlotCount> cursors;
  std::unordered_map<std::string, wxBitmap> pictures;
};

}  // namespace orvanto
