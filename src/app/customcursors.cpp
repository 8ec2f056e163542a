/*
 * Builds the program's mouse cursors by joining two sources: the bitmap manager supplies the
 * pixels and the embedded picture set supplies the hot spot, both looked up by the same file name.
 * loadCursors walks the slot numbers and stores each usable result back in the manager. A slot's
 * number indexes the name table directly, so the table and CursorSlot have to change together.
 */
#include "app/customcursors.h"

#include "embeddedpictures.h"

#include <array>
#include <string_view>

namespace orvanto {

namespace {

// The cursor pictures in the order of the cursor slots.
constexpr std::array<std::string_view, cursorSlotCount> kCursorPictures = {
    "cur_network_activity_fs.png",
    "cur_network_activity.png",
    "cur_network_text_hover.png",
    "cur_network_text.png",
    "cur_network_image.png",
    "cur_tie_ff.png",
    "cur_tie_finish.png",
    "cur_tie_fs.png",
    "cur_tie_sf.png",
    "cur_tie_ss.png",
    "cur_tie_start.png",
};

const EmbeddedPicture* findPicture(const PictureSet& set, std::string_view fileName) {
  for (const EmbeddedPicture& picture : set.pictures) {
    if (picture.fileName == fileName) return &picture;
  }
  return nullptr;
}

}  // namespace

wxImage cursorImage(const BitmapManager& manager, CursorSlot slot) {
  const std::string_view name = kCursorPictures[static_cast<std::size_t>(slot)];
  const EmbeddedPicture* picture = findPicture(cursorPictureSet(), name);
  const wxBitmap& bitmap = manager.getBitmap(name);
  if (!picture || !bitmap.IsOk()) return {};
  wxImage image = bitmap.ConvertToImage();
  // A wxBitmap carries no hot spot, so it goes into the image options, which wxCursor reads when
  // loadCursors builds it from this image.
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture->hotSpotX);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture->hotSpotY);
  return image;
}

void loadCursors(BitmapManager& manager) {
  for (std::size_t index = 0; index < cursorSlotCount; ++index) {
    const auto slot = static_cast<CursorSlot>(index);
    const wxImage image = cursorImage(manager, slot);
    if (image.IsOk()) manager.setCursor(slot, wxCursor(image));
  }
}

}  // namespace orvanto
