#pragma once
// The decisions of the chart window's mouse and key handling that need no
// window: which presses first hand the activity editor's typing to its
// activity, which bars a Shift-click selects, what a typed character does in
// the network, and which cursor the pointer shows over a region.
//
//   if (pressEntersEditorEdits(facts)) view->enterActivityEdits();
//   for (const schedule::Activity* a : shiftClickRange(bars.getRows(), anchor, clicked)) selection.addActivity(a);
//   if (networkKeyOutcome(key, isNetwork, selection.size(), boxFound) == NetworkKey::Skip) event.Skip();
//   if (auto cursor = hoverCursor(facts); cursor != HoverCursor::Unchanged) window->SetCursor(cursorFor(cursor));

#include <cstddef>
#include <cstdint>
#include <vector>

class wxCursor;

namespace schedule {
class Activity;
class OrganizedItem;
}  // namespace schedule

namespace orvanto {

// A mouse press in the chart, as far as the activity editor's pending edits
// care.
struct EditorPressFacts {
  bool networkView = false;
  bool leftDown = false;
  bool rightDown = false;
  // The kind of the front-most region under the pointer (the regions'
  // numbering) and its part; 0 over nothing.
  std::int32_t regionType = 0;
  std::int32_t part = 0;
  // A gesture is still current once the running one has had the press.
  bool gestureRunning = false;
  // The network with a drawing tool chosen instead of the pointer.
  bool networkDrawing = false;
};
// Whether the press hands the activity editor's pending edits to its activity
// before it starts a gesture or moves the selection: every left or right
// press in the bar chart; in the network a left press on nothing that starts
// the rubber band, and every left or right press on a box, which may select
// it. A gesture keeps a copy of the activity it drags, which must already
// hold the edits.
bool pressEntersEditorEdits(const EditorPressFacts& facts);

// The activities a Shift-click on `clicked` selects, walking the bar chart's
// rows in order (heading rows skipped) from whichever of the anchor and the
// clicked bar comes first to the other, both included. The clicked bar alone
// when there is no anchor (nothing focused), when it is the anchor, or when
// the rows do not hold both: a selection running to the last row would be
// nobody's wish.
std::vector<const schedule::Activity*> shiftClickRange(const std::vector<schedule::OrganizedItem*>& rows,
                                                       const schedule::Activity* anchor,
                                                       const schedule::Activity* clicked);

// What a key (other than Escape) pressed in the chart does.
enum class NetworkKey {
  // Not the chart's key: it goes on.
  Skip,
  // The key starts the description of the focused box, typed in place.
  TypeIntoBox,
  // A character the chart keeps, though there is no one box to type into.
  Swallow,
};
// Printable characters other than the space belong to the network, and then
// only to the one selected box when it is on screen (`focusedBoxShown`).
NetworkKey networkKeyOutcome(int keyCode, bool networkView, std::size_t selectedCount, bool focusedBoxShown);

enum class HoverCursor {
  Unchanged,
  Arrow,
  SizeWestEast,
  SizeNorthSouth,
  Sizing,
  Hand,
  SizeNorthEastSouthWest,
  SizeNorthWestSouthEast,
  NetworkActivity,
  NetworkActivityFs,
  NetworkText,
  NetworkTextHover,
  NetworkImage,
};

struct HoverFacts {
  // The kind of the front-most region under the pointer (the regions'
  // numbering); 0 over nothing.
  std::int32_t regionType = 0;
  // The region's part, or the corner of an image's sizer.
  std::int32_t part = 0;
  // A loose text's frame or a selectable loose image.
  bool selected = false;
  bool updateInProgress = false;
  // The view's pointer mode, and the drawing tool (1 activity, 2 text,
  // 3 image) that counts while it is off.
  bool pointerMode = true;
  int tool = 0;
  bool networkView = false;
};

// The cursor over a region while no gesture runs.
HoverCursor hoverCursor(const HoverFacts& facts);
// The stock or custom cursor of a choice; the arrow for Unchanged.
wxCursor cursorFor(HoverCursor cursor);

}  // namespace orvanto
