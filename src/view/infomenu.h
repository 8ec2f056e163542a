#pragma once
// The project window's Info menu: the editors of the project's libraries,
// each item disabled while the dialog seam lacks its dialog. WBS (1150) has
// no item.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class InfoMenu {
 public:
  explicit InfoMenu(MenuContext& context) : context_(context) {}
  InfoMenu(const InfoMenu&) = delete;
  InfoMenu& operator=(const InfoMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createInfoMenu();
  void onInfoCodeLibrary(wxCommandEvent& event);
  // On OK the calendars changed in place: the document is modified and the
  // schedule redone, even when nothing was changed.
  void onInfoCalendars(wxCommandEvent& event);
  void onInfoCostAccounts(wxCommandEvent& event);
  void onInfoResourceLibrary(wxCommandEvent& event);
  // On OK the edited library goes in as one undoable command.
  void onInfoUserDefinedFields(wxCommandEvent& event);
  void onInfoWbs(wxCommandEvent& event);

 private:
  MenuContext& context_;
};

}  // namespace orvanto
