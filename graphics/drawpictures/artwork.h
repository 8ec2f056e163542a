#pragma once
// Stand-in artwork, drawn with cairo at build time until real pictures are
// committed under graphics/art/. Every picture is recognisable at a glance:
// - icons are a rounded tile in a hue taken from a stable hash of the base name,
//   carrying a one- or two-character mark (the row's "mark", else the name's
//   initials); pictures whose name ends in "_disabled" are grey;
// - cursors are a crosshair or an arrow whose tip sits on the hot spot, on
//   transparency, with a badge naming the kind of tie or network object;
// - the poster, the start window's backdrop (welcome), logos and seal are
//   drawn at the sizes the table gives.

#include <string>
#include <string_view>
#include <vector>

#include "picturetable.h"

namespace drawpictures {

// The PNG bytes of the picture drawn for one size of the row.
std::vector<unsigned char> drawPicture(const PictureRow& row, const PictureSize& size);

// The row's "mark" hint, else the initials of its name: the first two letters
// of a one-word name ("Bl" for block), the first letters of the first two words
// otherwise ("CM" for calendar_month), "disabled" not counting as a word.
std::string monogramOf(const PictureRow& row);

// A hue in degrees, the same on every build for the same name (FNV-1a).
double hueOf(std::string_view name);

}  // namespace drawpictures
