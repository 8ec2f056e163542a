#pragma once
// What the main frame needs to know about the active project view to keep its
// toolbar and the project window's check items in step with it. The project
// view implements it; the frame reads nothing else of the view, so the frame
// can be checked against views that are only these facts.
//
//   frame.syncWithView(&view);    // after the view changed a pane, a mode or its layout
//   frame.syncWithView(nullptr);  // no project window is active

#include <string_view>

class wxMenu;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

class ViewFacts {
 public:
  // What the view is doing with the mouse: plain editing or placing one kind of item.
  enum DrawingMode : int { Edit = 0, DrawActivity = 1, DrawText = 2, DrawImage = 3 };

  virtual ~ViewFacts() = default;

  // The project of the view's document; its active layout decides which chart
  // the view shows and how relationships are drawn. Null when the view has no
  // document yet.
  virtual const schedule::ProjectManager* getProjectManager() const = 0;
  // Whether the dock pane of that name (dockpanes.h) exists and is not hidden.
  virtual bool isDockPaneShown(std::string_view pane) const = 0;
  virtual bool isTimescaledGraphShown() const = 0;
  // Set while the view is in plain edit mode, whatever drawing mode it keeps;
  // cleared when an insert command chooses a drawing mode.
  virtual bool isPlainEdit() const = 0;
  // One of DrawingMode when the view is not in plain edit mode; other values
  // select no mouse-mode tool.
  virtual int getDrawingMode() const = 0;
  // The project window's View and developer menus; null when absent. The frame
  // sets their check items, never their structure.
  virtual wxMenu* getViewMenu() const = 0;
  virtual wxMenu* getDeveloperMenu() const = 0;
  // Lets go of every mouse capture the view's windows hold, so that an
  // abandoned mouse action leaves no window grabbing the pointer.
  virtual void releaseMouseCaptures() = 0;
};

}  // namespace orvanto
