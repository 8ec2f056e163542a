#pragma once
// Writes the C++ source that carries one picture set: the PNG bytes, the set's
// table (file name, pixels, hot spot) in the order of graphics/pictures.txt,
// and its registration function init<Set>Graphics (embeddedpictures.h).

#include <string>
#include <vector>

namespace drawpictures {

struct EmbeddedFile {
  std::string fileName;
  std::vector<unsigned char> png;
  int width = 0;
  int height = 0;
  int hotSpotX = -1;  // -1: not a cursor picture
  int hotSpotY = -1;
  std::string origin;  // "Tango document-new" for a theme's icon; empty for a drawn or committed picture
};

// `set` as the table spells it ("Cursor"); it names the functions
// initCursorGraphics and cursorPictureSet.
std::string setSource(const std::string& set, const std::vector<EmbeddedFile>& files);

}  // namespace drawpictures
