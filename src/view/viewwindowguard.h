#pragma once
// The guard of the event handlers of a project view's windows: once the view
// is closing, or while it has no project, a handler must touch nothing, since
// the view's visualizer, layout and document may already be gone.
//
//   void ListHeaderWindow::onPaint(wxPaintEvent&) {
//     wxPaintDC dc(this);
//     if (!mayHandleViewEvent(closing_, view_, "ListHeaderWindow::onPaint")) return;
//     ...

#include <string_view>

namespace orvanto {

class ViewHost;

// True when the window is not closing and the view has a document with a
// project. Otherwise logs at ERROR "Blocked wx event hander <handler> while
// application was closing" and answers false.
bool mayHandleViewEvent(bool closing, ViewHost* view, std::string_view handler);

}  // namespace orvanto
