/*
 * Applies header drags to the active layout's table while the pointer moves, and posts a hint
 * after a change so that the document's views follow. Both gestures work from a copy of the column
 * entry taken at the press. The stretch writes its copy back by index, while the move finds its
 * column by comparing entries. The active layout is looked up again at every event, so no layout
 * pointer is held between events.
 */
#include "view/columnheadergestures.h"

#include "activechain.h"
#include "document/projectviewupdatehintsobject.h"
#include "layout/layout.h"
#include "mouseregionstable.h"
#include "view/columngesturerules.h"
#include "view/listheaderwindow.h"
#include "view/viewhost.h"

#include <wx/cursor.h>

namespace orvanto {

namespace {

// The hint object can live on the stack because UpdateAllViews calls the views before it returns.
// The null sender means no view is left out.
void postHint(ViewHost& view, unsigned flags, const char* reason) {
  ProjectViewUpdateHints hints(flags, reason);
  view.GetDocument()->UpdateAllViews(nullptr, &hints);
}

schedule::Layout* activeLayoutOf(ViewHost& view) {
  schedule::ProjectManager* project = view.getVisualizedProject();
  return project ? editing::activeLayoutOrNull(*project) : nullptr;
}

}  // namespace

MA_ColumnHeaderStretch::MA_ColumnHeaderStretch(ViewHost* view, const visualization::MR_ColumnHeader& header,
                                               const wxMouseEvent& press)
    : MouseAction(view, ColumnHeaderStretch),
      view_(view),
      entry_(header.getColumn()),
      index_(header.getIndex()),
      pressWidth_(header.getColumn().width),
      pressX_(0.0) {
  pressX_ = paintedX(press);
}

// Adding the scroll offset keeps the distance right when the table scrolls during the drag: a
// press at 200 with offset 0, then the pointer at 180 with offset 50, counts as 30 pixels to the
// right.
double MA_ColumnHeaderStretch::paintedX(const wxMouseEvent& event) const {
  const ListHeaderWindow* header = view_->getHeaderWindow();
  return event.GetX() + (header ? header->getHorizontalOffset() : 0);
}

wxCursor MA_ColumnHeaderStretch::getCursor() const { return wxCursor(wxCURSOR_SIZEWE); }

bool MA_ColumnHeaderStretch::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  if (schedule::Layout* layout = activeLayoutOf(*view_)) {
    // The width is worked out from the width and position at the press, not from the last event,
    // so dropped fractions do not add up and a clamped column picks up the pointer again where it
    // left it.
    entry_.width = stretchedColumnWidth(pressWidth_, paintedX(event) - pressX_);
    if (layout->getTableManager().setColumnAt(entry_, static_cast<std::size_t>(index_))) layout->setModified(true);
    postHint(*view_, editing::ProjectViewUpdateHints::TableResized, "column header stretch");
  }
  return event.LeftUp();
}

MA_ColumnHeaderMove::MA_ColumnHeaderMove(ViewHost* view, const visualization::MR_ColumnHeader& header)
    : MouseAction(view, ColumnHeaderMove), view_(view), entry_(header.getColumn()) {}

wxCursor MA_ColumnHeaderMove::getCursor() const { return wxCursor(wxCURSOR_HAND); }

bool MA_ColumnHeaderMove::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  schedule::Layout* layout = activeLayoutOf(*view_);
  ListHeaderWindow* header = view_->getHeaderWindow();
  if (layout == nullptr || header == nullptr) return true;
  const double x = header->windowToCanvas(event.GetX(), event.GetY()).x;
  // One event moves the column by one place at most; a longer drag gets there over several events.
  // The release event is handled here too, before it ends the gesture.
  switch (moveDraggedColumn(layout->getTableManager(), entry_, x)) {
    case ColumnMove::Lost:
      return true;
    case ColumnMove::Before:
    case ColumnMove::After:
      layout->setModified(true);
      postHint(*view_, editing::ProjectViewUpdateHints::ActivityTable, "column header move");
      break;
    case ColumnMove::Stay:
      break;
  }
  return event.LeftUp();
}

}  // namespace orvanto
