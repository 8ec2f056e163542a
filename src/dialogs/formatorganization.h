#pragma once
// The Format window's "Organization" page: one row for every activity code
// of the active schedule, in the code library's order, with the font, text
// colour, fill and shown flag the active layout groups the views by; Up and
// Down to reorder them; and whether the network draws the code groups'
// labels, outlines and backgrounds.
//
//   auto* page = new FormatOrganization(host, notebook);
//   notebook->AddPage(page, _("Organization"));
//   ...
//   page->apply();   // on OK: the layout's options, and the library's order when it changed
//
// The page edits its own copy of the options; nothing reaches the layout or
// the code library before apply. Rows are keyed by the code's uuid, so codes
// of one name keep rows of their own. GUI thread only.

#include "dialogs/formatoptionspage.h"
#include "layout/layout.h"

#include <wx/defs.h>

#include <cstddef>
#include <optional>
#include <vector>

class wxCheckBox;
class wxCommandEvent;
class wxControl;

namespace orvanto {

class FieldListCtrl;

class FormatOrganization : public FormatOptionsPage {
 public:
  static constexpr wxWindowID kGridId = 10001;
  static constexpr wxWindowID kUpId = 10002;
  static constexpr wxWindowID kDownId = 10003;
  static constexpr wxWindowID kLabelsId = 10004;
  static constexpr wxWindowID kOutlinesId = 10005;
  static constexpr wxWindowID kBackgroundsId = 10006;
  // The id of the first control made inside the grid; each later one takes
  // the next, and an id is never given twice.
  static constexpr wxWindowID kFirstCellId = 15000;

  // The grid's column ids.
  static constexpr const char* kCodeColumn = "Code";
  static constexpr const char* kFontFaceColumn = "Font Face";
  static constexpr const char* kFontColumn = "Font";
  static constexpr const char* kFontColorColumn = "Font Color";
  static constexpr const char* kColorColumn = "Color";
  static constexpr const char* kShownColumn = "Shown";

  FormatOrganization(FormatHost& host, wxWindow* parent, const wxSize& size = wxDefaultSize);

  // Writes the options in the page's order, the code library's order when Up
  // or Down was pressed, and the network flags; marks the document modified.
  bool apply() override;

  // The options as the page would write them, in row order.
  const std::vector<schedule::CodeOption>& getWorkingOptions() const { return options_; }
  bool isReordered() const { return reordered_; }
  // The rows are made when the page first shows, or here.
  FieldListCtrl* getGrid();
  bool hasRows() const { return rowsFilled_; }
  void pageShown() override;

 private:
  void CreateControls();
  // Brings the copied options in line with the code library: its order, one
  // option per code, new codes with the palette's colours.
  void syncWithCodeLibrary();
  void defineColumns();
  // Five controls a code cost a window with a hundred codes a third of a
  // second: the rows wait until the planner turns to this page.
  void ensureRows();
  void fillRows();
  void addRow(const schedule::CodeOption& option, const std::string& codeName);
  wxWindowID takeCellId() { return nextCellId_++; }
  void applyCodeOrder();

  // The working option behind a cell control; none, logged, when the grid
  // does not hold the control.
  std::optional<std::size_t> optionOf(const wxControl* control) const;
  std::optional<std::size_t> optionOfRow(const std::string& rowId) const;
  std::optional<std::size_t> selectedOption() const;
  void moveSelected(bool up);

  void onUp(wxCommandEvent& event);
  void onDown(wxCommandEvent& event);
  void onFontClicked(wxCommandEvent& event);
  void onFontColorClicked(wxCommandEvent& event);
  void onColorClicked(wxCommandEvent& event);
  void onShownClicked(wxCommandEvent& event);

  std::vector<schedule::CodeOption> options_;
  bool reordered_ = false;
  bool rowsFilled_ = false;
  wxWindowID nextCellId_ = kFirstCellId;
  FieldListCtrl* grid_ = nullptr;
  wxCheckBox* labels_ = nullptr;
  wxCheckBox* outlines_ = nullptr;
  wxCheckBox* backgrounds_ = nullptr;

  wxDECLARE_CLASS(FormatOrganization);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
