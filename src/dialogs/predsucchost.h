#pragma once
// What the predecessor and successor panes (predsuccpanel.h) reach of the
// project view they belong to. The view implements it; the panes know nothing
// else of it.

#include <string>
#include <string_view>

class wxAcceleratorTable;
class wxEvtHandler;
class wxView;
class wxWindow;

namespace editing {
class ActivitySelection;
class CommandMessages;
struct RelationshipSpec;
}  // namespace editing

namespace orvanto {

class ProjectDocument;

class PredSuccHost {
 public:
  virtual ~PredSuccHost() = default;

  // The view the dialog seam shows its dialogs for.
  virtual wxView& view() = 0;
  // The document whose project the panes show and to which they submit;
  // null while the view shows none.
  virtual ProjectDocument* document() const = 0;
  // The view's selection; null without a document.
  virtual editing::ActivitySelection* selection() const = 0;
  // Where the submitted commands tell the planner what they refused.
  virtual editing::CommandMessages* commandMessages() = 0;
  // The view's frame: the parent of the panes' dialogs and message boxes.
  virtual wxWindow* frame() const = 0;
  // Sends one update hint to every view of the document.
  virtual void postHint(unsigned flags, const std::string& reason) = 0;
  // Asks for the date the successor's side of `relationship` should come to
  // and gives it the lag that puts it there, as the chart's Lag To does.
  virtual void lagTo(const editing::RelationshipSpec& relationship) = 0;
  // Shows the hidden dock pane of that name, hides a shown one.
  virtual void toggleDockPane(std::string_view pane) = 0;
  // The view's keyboard shortcuts, which work while a pane has the focus.
  virtual wxAcceleratorTable acceleratorTable() const = 0;
  // The main frame's handler, which the function keys go to; null without one.
  virtual wxEvtHandler* mainFrameHandler() const = 0;
};

}  // namespace orvanto
