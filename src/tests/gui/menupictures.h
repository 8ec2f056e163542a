#pragma once
// Whether a menu item shows the embedded picture of that name, pixel for
// pixel, as the menus size it for `window`'s screen; an empty name stands for
// no picture. The picture sets must be registered first, as the program does
// at start-up (initIconGraphics, initFugueGraphics).
//
//   EXPECT_TRUE(menutest::showsPicture(*menu->FindItem(command::Cut), "scissors-@x.png", *frame));

#include "bitmapmanager.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/menuitem.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace menutest {

inline bool showsPicture(const wxMenuItem& item, const std::string& name, wxWindow& window) {
  const wxBitmap& shown = item.GetBitmap();
  if (name.empty()) return !shown.IsOk();
  const wxBitmap& expected = orvanto::BitmapManager::instance().getScaledBitmap(name, window, 1.0);
  if (!shown.IsOk() || !expected.IsOk()) return false;
  const wxImage a = shown.ConvertToImage();
  const wxImage b = expected.ConvertToImage();
  if (a.GetSize() != b.GetSize()) return false;
  const std::size_t bytes = static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3;
  return std::equal(a.GetData(), a.GetData() + bytes, b.GetData()) && a.HasAlpha() == b.HasAlpha() &&
         (!a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + bytes / 3, b.GetAlpha()));
}

}  // namespace menutest
