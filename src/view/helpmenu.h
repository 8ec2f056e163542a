#pragma once
// The project window's Help menu. Each item forwards its command to the main
// frame, which does the work, between the handler's trace lines; an item is
// enabled when the main frame can carry out its command.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class HelpMenu {
 public:
  explicit HelpMenu(MenuContext& context) : context_(context) {}
  HelpMenu(const HelpMenu&) = delete;
  HelpMenu& operator=(const HelpMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createHelpMenu();
  void onHelpManual(wxCommandEvent& event);
  void onHelpCheckForUpdates(wxCommandEvent& event);
  void onHelpSendFeedback(wxCommandEvent& event);
  void onHelpShowAutoSaves(wxCommandEvent& event);
  void onHelpWebsite(wxCommandEvent& event);
  void onHelpAbout(wxCommandEvent& event);

 private:
  MenuContext& context_;
};

}  // namespace orvanto
