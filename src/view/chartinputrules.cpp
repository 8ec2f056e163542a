/*
 * Answers mouse and keyboard questions for the chart from plain facts, so a caller learns what a
 * press, a Shift-click, a typed character or a hover does without passing a window. Hovering takes
 * two stages: hoverCursor picks an enum value from the region kind, its part and the drawing mode,
 * and cursorFor turns that value into a wxCursor. Nothing is remembered between calls, and the
 * kind and tool numbers below have to match those the caller puts into the fact structs.
 */
#include "view/chartinputrules.h"

#include "bitmapmanager.h"
#include "organization/organizedactivity.h"
#include "organization/organizeditem.h"

#include <wx/cursor.h>

namespace orvanto {

namespace {

// The region kinds and parts the cursor tells apart.
constexpr std::int32_t kNetworkActivity = 6;
constexpr std::int32_t kBar = 7;
constexpr std::int32_t kDataDate = 14;
constexpr std::int32_t kCodeHeading = 15;
constexpr std::int32_t kLooseText = 16;
constexpr std::int32_t kLooseImage = 17;
constexpr std::int32_t kImageSizer = 18;

// A tool of 0, the default in HoverFacts, matches none of these.
constexpr int kActivityTool = 1;
constexpr int kTextTool = 2;
constexpr int kImageTool = 3;

// While drawing, parts 1 to 3 react, and only to the activity tool; parts 4 and 5 change the
// cursor only when not drawing.
HoverCursor overNetworkActivity(const HoverFacts& facts, bool drawing) {
  if (drawing) {
    if (facts.tool != kActivityTool) return HoverCursor::Unchanged;
    if (facts.part == 1) return HoverCursor::SizeNorthSouth;
    if (facts.part == 2 || facts.part == 3) return HoverCursor::NetworkActivityFs;
    return HoverCursor::Unchanged;
  }
  switch (facts.part) {
    case 1:
      return HoverCursor::SizeNorthSouth;
    case 2:
    case 3:
      return HoverCursor::SizeWestEast;
    case 4:
    case 5:
      return HoverCursor::NetworkText;
    default:
      return HoverCursor::Unchanged;
  }
}

HoverCursor overNothing(const HoverFacts& facts, bool drawing) {
  if (drawing) {
    if (facts.tool == kActivityTool) return HoverCursor::NetworkActivity;
    if (facts.tool == kTextTool) return HoverCursor::NetworkText;
    if (facts.tool == kImageTool) return HoverCursor::NetworkImage;
  }
  // Reached without drawing, or while drawing with a tool that matches none of the three.
  // Returning the arrow rather than Unchanged replaces the cursor a region left behind.
  return HoverCursor::Arrow;
}

}  // namespace

bool pressEntersEditorEdits(const EditorPressFacts& facts) {
  if (!facts.networkView) return facts.leftDown || facts.rightDown;
  // A press on a box may select it, or toggle it with Ctrl, at once: the
  // editor's typing would be dropped with the selection it was typed for.
  if (facts.regionType == kNetworkActivity) return facts.leftDown || facts.rightDown;
  // From here on a right press alone gives false, whatever lies under the pointer.
  if (!facts.leftDown) return false;
  return facts.regionType == 0 && !facts.gestureRunning && !facts.networkDrawing;
}

std::vector<const schedule::Activity*> shiftClickRange(const std::vector<schedule::OrganizedItem*>& rows,
                                                       const schedule::Activity* anchor,
                                                       const schedule::Activity* clicked) {
  if (anchor == nullptr || anchor == clicked) return {clicked};
  std::vector<const schedule::Activity*> walked;
  for (const schedule::OrganizedItem* row : rows) {
    if (row == nullptr || row->kind() != schedule::OrganizedItem::BarActivity) continue;
    const schedule::Activity* activity = static_cast<const schedule::OrganizedActivity*>(row)->getActivity();
    const bool isEnd = activity == anchor || activity == clicked;
    // Rows before the first end are passed over. With rows A, B, C, D, anchor D and clicked B, A
    // is skipped, B opens the walk, C is added and D closes it, giving B, C, D.
    if (walked.empty() && !isEnd) continue;
    walked.push_back(activity);
    // The first end found is itself an end, so the size check keeps the walk from stopping there
    // with a single activity.
    if (isEnd && walked.size() > 1) return walked;
  }
  return {clicked};
}

NetworkKey networkKeyOutcome(int keyCode, bool networkView, std::size_t selectedCount, bool focusedBoxShown) {
  // Codes 33 to 126 get past this line in the network. The space (32), Delete (127) and the
  // toolkit's codes for special keys above that are left to others.
  if (keyCode <= 32 || keyCode >= 127 || !networkView) return NetworkKey::Skip;
  // With two boxes selected, typing "a" (97) ends here: the character is consumed but goes into
  // neither box.
  if (selectedCount != 1 || !focusedBoxShown) return NetworkKey::Swallow;
  return NetworkKey::TypeIntoBox;
}

HoverCursor hoverCursor(const HoverFacts& facts) {
  // With the pointer mode off in the bar chart this is still false, so a leftover tool cannot
  // bring up a drawing cursor over empty space or a network box.
  const bool drawing = facts.networkView && !facts.pointerMode;
  // Pointer mode counts as tool 0, so the sizer case below can test both conditions with one
  // comparison.
  const int mouseMode = facts.pointerMode ? 0 : facts.tool;
  switch (facts.regionType) {
    case 0:
      return overNothing(facts, drawing);
    case kDataDate:
      return facts.updateInProgress ? HoverCursor::SizeWestEast : HoverCursor::Unchanged;
    case kBar:
      if (facts.part == 1 || facts.part == 2) return HoverCursor::SizeWestEast;
      return facts.part == 3 ? HoverCursor::Arrow : HoverCursor::Unchanged;
    case kNetworkActivity:
      return overNetworkActivity(facts, drawing);
    case kCodeHeading:
      return HoverCursor::SizeNorthSouth;
    case kLooseText:
      if (facts.pointerMode || facts.tool != kTextTool) return HoverCursor::Unchanged;
      return facts.selected ? HoverCursor::Sizing : HoverCursor::NetworkTextHover;
    case kLooseImage:
      if (facts.pointerMode || facts.tool != kImageTool) return HoverCursor::Unchanged;
      return facts.selected ? HoverCursor::Hand : HoverCursor::NetworkImage;
    case kImageSizer:
      if (mouseMode != kImageTool) return HoverCursor::Unchanged;
      // Parts 1 and 2 share one diagonal and 0 and 3 the other, so opposite corners show the same
      // double arrow.
      if (facts.part == 1 || facts.part == 2) return HoverCursor::SizeNorthEastSouthWest;
      if (facts.part == 0 || facts.part == 3) return HoverCursor::SizeNorthWestSouthEast;
      return HoverCursor::NetworkImage;
    default:
      return HoverCursor::Unchanged;
  }
}

wxCursor cursorFor(HoverCursor cursor) {
  const BitmapManager& manager = BitmapManager::instance();
  switch (cursor) {
    case HoverCursor::SizeWestEast:
      return wxCursor(wxCURSOR_SIZEWE);
    case HoverCursor::SizeNorthSouth:
      return wxCursor(wxCURSOR_SIZENS);
    case HoverCursor::Sizing:
      return wxCursor(wxCURSOR_SIZING);
    case HoverCursor::Hand:
      return wxCursor(wxCURSOR_HAND);
    case HoverCursor::SizeNorthEastSouthWest:
      return wxCursor(wxCURSOR_SIZENESW);
    case HoverCursor::SizeNorthWestSouthEast:
      return wxCursor(wxCURSOR_SIZENWSE);
    case HoverCursor::NetworkActivity:
      return manager.getCursor(CursorSlot::NetworkActivity);
    case HoverCursor::NetworkActivityFs:
      return manager.getCursor(CursorSlot::NetworkActivityFs);
    case HoverCursor::NetworkText:
      return manager.getCursor(CursorSlot::NetworkText);
    case HoverCursor::NetworkTextHover:
      return manager.getCursor(CursorSlot::NetworkTextHover);
    case HoverCursor::NetworkImage:
      return manager.getCursor(CursorSlot::NetworkImage);
    case HoverCursor::Unchanged:
    case HoverCursor::Arrow:
      break;
  }
  // Unchanged and Arrow both end here, so a caller that wants to keep the present cursor must test
  // for Unchanged before calling.
  return *wxSTANDARD_CURSOR;
}

}  // namespace orvanto
