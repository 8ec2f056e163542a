#pragma once
// The project window's Insert menu (editinsertmenus.h builds it) and the
// Insert key's quick insertion of an activity; Text and Image choose the
// network's drawing tool. Related and Unrelated Activity wait for the
// activity editor pane, and Activity Numbering and Net, which no item sends,
// only leave their trace.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class InsertMenu {
 public:
  explicit InsertMenu(MenuContext& context) : context_(context) {}
  InsertMenu(const InsertMenu&) = delete;
  InsertMenu& operator=(const InsertMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createInsertMenu();
  void onInsertActivity(wxCommandEvent& event);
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

  MenuContext& context_;
};

}  // namespace orvanto
