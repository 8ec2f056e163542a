#pragma once
// The project window's developer menu: the chart's render statistics,
// automatic saving and the file history, and two diagnostics: the active
// schedule's network as a Graphviz file, and the table turned into a
// comparison of the computed dates and floats with an XER import's.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class DeveloperMenu {
 public:
  explicit DeveloperMenu(MenuContext& context) : context_(context) {}
  DeveloperMenu(const DeveloperMenu&) = delete;
  DeveloperMenu& operator=(const DeveloperMenu&) = delete;

  void onToggleFps(wxCommandEvent& event);
  void onToggleAutoSave(wxCommandEvent& event);
  void onClearFileHistory(wxCommandEvent& event);
  void onExportDot(wxCommandEvent& event);
  void onHighlightXerDifferences(wxCommandEvent& event);

 private:
  MenuContext& context_;
};

}  // namespace orvanto
