#pragma once
// The project window's Format menu. Every item opens the Format options
// window over the view's frame at its page; an item is disabled while the
// dialog seam lacks the window or the window lacks its page
// (formatPageOpens). The timescale's "Format Timescale..." sends 1104 too.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

// Whether the Format window opens, and has its own page at `page`
// (dialogs/formatpagetable.h); every opener of a page follows it.
bool formatPageOpens(int page);

class FormatMenu {
 public:
  explicit FormatMenu(MenuContext& context) : context_(context) {}
  FormatMenu(const FormatMenu&) = delete;
  FormatMenu& operator=(const FormatMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createFormatMenu();
  void onFormatTimescale(wxCommandEvent& event);
  void onFormatColumns(wxCommandEvent& event);
  void onFormatBars(wxCommandEvent& event);
  void onFormatNetworkDiagram(wxCommandEvent& event);
  void onFormatSightlines(wxCommandEvent& event);
  void onFormatOrganization(wxCommandEvent& event);
  void onFormatDates(wxCommandEvent& event);
  void onFormatCritical(wxCommandEvent& event);
  // Opens the Format options window on `page` over no window, as the
  // timescale's double click and the column header's menu do.
  void showFormatOptions(int page);

 private:
  MenuContext& context_;
};

}  // namespace orvanto
