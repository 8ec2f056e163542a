#pragma once
// Pictures taken from an installed freedesktop icon theme in place of a drawn
// tile: a row of the table with theme=NAME icon=ICON ("theme=Tango
// icon=document-new") takes each of its sizes from the theme's folder of that
// many pixels, <themes>/<NAME>/<W>x<H>/<context>/<ICON>.png, whatever the
// context folder (actions, apps, status...). Build time only.
//
//   const fs::path file = themeIconFile("/usr/share/icons", row, size);  // .../Tango/24x24/actions/document-new.png

#include <filesystem>

#include "picturetable.h"

namespace drawpictures {

// Whether the row names a theme icon.
bool isThemePicture(const PictureRow& row);

// The theme's file for one size of the row. The context folders are tried in
// name order, so the same installation always gives the same file. Throws
// std::runtime_error naming the table line, the theme, the icon and the
// pixels when the theme has no such file (the theme's package is missing, or
// the table asks for a size the theme does not draw).
std::filesystem::path themeIconFile(const std::filesystem::path& themesFolder, const PictureRow& row,
                                    const PictureSize& size);

}  // namespace drawpictures
