#pragma once
// Edit > Find/Replace of a project window. The child frame keeps the dialog
// and the search (childframefindreplace.cpp); this is the view's side of it:
// the command that opens the dialog, and the hands the search works through
// in the view, which scroll to a match, select it, submit the replacements
// and tell the views. It needs no more of the view than its menu context.

#include <memory>

class wxCommandEvent;

namespace editing {
class FindReplaceWindow;
}

namespace orvanto {

class MenuContext;

class FindReplaceCommand {
 public:
  explicit FindReplaceCommand(MenuContext& context) : context_(context) {}
  FindReplaceCommand(const FindReplaceCommand&) = delete;
  FindReplaceCommand& operator=(const FindReplaceCommand&) = delete;

  // Opens the child frame's find-and-replace dialog.
  void onEditFindReplace(wxCommandEvent& event);
  // What the search works through for one event of the frame's dialog; null
  // while the view shows no project document.
  std::unique_ptr<editing::FindReplaceWindow> searchWindow();

 private:
  MenuContext& context_;
};

}  // namespace orvanto
