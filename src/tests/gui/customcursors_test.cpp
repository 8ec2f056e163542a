/*
 * Checks that each cursor slot gets a picture with the right hot spot, the pixel that does the
 * pointing. The order is fixed: pictures are registered with a BitmapManager first, then
 * loadCursors fills the slots from them. Without the first step the slots stay empty.
 */
#include "app/customcursors.h"

#include "bitmapmanager.h"
#include "embeddedpictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvanto;

TEST(CustomCursors, EverySlotPointsWhereItsPictureSays) {
  BitmapManager manager;
  registerPictureSet(manager, cursorPictureSet());
  loadCursors(manager);
  struct Case {
    const char* name;
    CursorSlot slot;
    wxPoint hotSpot;
  };
  const std::vector<Case> cases = {
      {"network activity fs", CursorSlot::NetworkActivityFs, {9, 9}},
      {"network activity", CursorSlot::NetworkActivity, {9, 9}},
      {"network text hover", CursorSlot::NetworkTextHover, {9, 9}},
      {"network text", CursorSlot::NetworkText, {9, 9}},
      {"network image", CursorSlot::NetworkImage, {9, 9}},
      {"tie ff", CursorSlot::TieFf, {3, 0}},
      {"tie finish", CursorSlot::TieFinish, {3, 0}},
      {"tie fs", CursorSlot::TieFs, {3, 0}},
      {"tie sf", CursorSlot::TieSf, {3, 0}},
      {"tie ss", CursorSlot::TieSs, {3, 0}},
      {"tie start", CursorSlot::TieStart, {3, 0}},
  };
  // A slot added to the program without a row here fails at once, so none goes unchecked.
  ASSERT_EQ(cases.size(), cursorSlotCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The toolkit does not tell a cursor's hot spot back on every display:
    // the image the cursor is made from carries it.
    const wxImage image = cursorImage(manager, c.slot);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), c.hotSpot.x);
    EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), c.hotSpot.y);
    EXPECT_TRUE(manager.getCursor(c.slot).IsOk());
  }
  manager.release();
}

TEST(CustomCursors, WithoutTheirPicturesTheSlotsStayEmpty) {
  BitmapManager manager;
  // Loading with no pictures registered must be harmless: both the image and the cursor of a slot
  // can be asked for and simply report that they are not OK.
  loadCursors(manager);
  EXPECT_FALSE(cursorImage(manager, CursorSlot::TieFs).IsOk());
  EXPECT_FALSE(manager.getCursor(CursorSlot::TieFs).IsOk());
}
