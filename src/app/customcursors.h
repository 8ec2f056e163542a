#pragma once
// The eleven custom mouse cursors of the schedule windows, made once at
// start-up from the cursor pictures (initCursorGraphics must have registered
// them) and kept in the bitmap manager's cursor slots:
//
//   initCursorGraphics();
//   loadCursors(BitmapManager::instance());
//   window->SetCursor(BitmapManager::instance().getCursor(CursorSlot::TieFs));
//
// Each cursor points where its picture's hot spot is (9, 9 for the network
// cursors, 3, 0 for the relationship cursors). GUI thread only.

#include "bitmapmanager.h"

#include <wx/image.h>

namespace orvanto {

// The picture of the slot's cursor with its hot spot in the image options
// wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y; an invalid image when the picture is
// missing.
wxImage cursorImage(const BitmapManager& manager, CursorSlot slot);

// Fills every cursor slot of `manager` from the picture of the same name; a
// slot whose picture is missing stays empty (the picture lookup logs it).
void loadCursors(BitmapManager& manager);

}  // namespace orvanto
