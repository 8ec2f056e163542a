#pragma once
// The project window's Tools menu: the spell check of the activity
// descriptions, the filter and report dialogs, and the imports, which the
// main frame carries out, and the exports, which the document does. Spell
// Checker and its separator only when the main frame's engine is ready now;
// an item whose dialog the dialog seam lacks is disabled. CPM Checker starts
// the view's CPM checker walk (cpmcheckerwalk.h); CPM Checker Settings and
// Review Explanations open the checker's limits and its explanations.

class wxCommandEvent;

namespace orvanto {

class MenuContext;

class ToolsMenu {
 public:
  explicit ToolsMenu(MenuContext& context) : context_(context) {}
  ToolsMenu(const ToolsMenu&) = delete;
  ToolsMenu& operator=(const ToolsMenu&) = delete;

  // Builds the menu into the context's menus; false without a frame.
  bool createToolsMenu();
  // Checks every description of the active organization's rows, in row
  // order; each corrected activity is one undoable step. Without a ready
  // engine it only tells the planner so.
  void onToolsSpellChecker(wxCommandEvent& event);
  void onToolsFilters(wxCommandEvent& event);
  void onToolsFiltersDev(wxCommandEvent& event);
  void onToolsReports(wxCommandEvent& event);
  // The CPM checker's limits, and the review of the active schedule's
  // explanations; with none, only a message says so.
  void onToolsCpmCheckerSettings(wxCommandEvent& event);
  void onToolsReviewExplanations(wxCommandEvent& event);
  // The imports are the main frame's: each passes on as the frame's command.
  void onToolsImportXer(wxCommandEvent& event);
  void onToolsImportMsXml(wxCommandEvent& event);
  void onToolsImportMpx(wxCommandEvent& event);
  void onToolsImportP3(wxCommandEvent& event);
  void onToolsImportSureTrak(wxCommandEvent& event);
  // The exports are the document's: each calls its export and nothing else.
  void onToolsExportMpx(wxCommandEvent& event);
  void onToolsExportXml(wxCommandEvent& event);
  void onToolsExportXer(wxCommandEvent& event);
  void onToolsExportExcel(wxCommandEvent& event);
  void onToolsExportSdef(wxCommandEvent& event);
  void onToolsImportCsv(wxCommandEvent& event);
  void onToolsExportCsv(wxCommandEvent& event);
  void onToolsExportRelationships(wxCommandEvent& event);

 private:
  MenuContext& context_;
};

}  // namespace orvanto
