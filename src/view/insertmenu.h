#pragma once
// The project window's Insert menu (editinsertmenus.h builds it) and the
// Insert key's quick insertion of an activity. Related and Unrelated Activity
// add a one-day activity after the activity editor's typing went in; Text
// and Image choose the network's drawing tool; Activity Numbering and Net,
// which no item sends, only leave their trace.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class InsertMenu {
 public:
  explicit InsertMenu(MenuContext& context) : context_(context) {}
  InsertMenu(const InsertMenu&) = delete;
  InsertMenu& operator=(const InsertMenu&) = delete;

  // Builds the menu into the context's menus, Related Activity in step with
  // the selection; false without a frame.
  bool createInsertMenu();
  void onInsertActivity(wxCommandEvent& event);
  // A new activity of one day, the only one selected afterwards: Related
  // makes it the focused activity's successor, from that one's finish;
  // Unrelated starts it on the data date, with no relationship.
  void onInsertActivityRelated(wxCommandEvent& event);
  void onInsertActivityUnrelated(wxCommandEvent& event);
  void onInsertActivityNumbering(wxCommandEvent& event);
  void onInsertNet(wxCommandEvent& event);
  // The network's next click places a text (an image); the main toolbar's
  // drawing tool shows it.
  void onInsertText(wxCommandEvent& event);
  void onInsertImage(wxCommandEvent& event);
  // The Insert key's quick insertion: one new activity after the focused one
  // (with nothing focused, after the last row), given the focused one's code
  // values; in the network related to it and on its line. One view update
  // follows, and the new activity is the only one selected.
  void insertActivity();

 private:
  void chooseDrawingTool(int tool, int toolbarTool, const char* name);
  void insertEditorActivity(bool related);

  MenuContext& context_;
};

}  // namespace orvanto
