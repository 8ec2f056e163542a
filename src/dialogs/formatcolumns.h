#pragma once
// The "Columns" page of the Format window: which columns the active layout's
// activity table shows, in which order, under which labels and widths; how
// its header is drawn (font, colours, alignments), with a live preview drawn
// by the table header's own pass; and how its rows are drawn (font, colours,
// grid lines, height).
//
//   auto* columns = new FormatColumns(host, notebook);
//   notebook->AddPage(columns, _("Columns"));
//   ...
//   columns->apply();   // on OK: the layout takes the edited table and rows
//
// The page edits a copy of the table; nothing reaches the layout before
// apply. Every command acts on the selected row of the shown list by its
// index, so of two equal entries the one the planner chose moves, changes or
// goes. The preview paints only the width it shows, wherever it is scrolled,
// so a table wider than a drawing surface can be still previews. GUI thread
// only.

#include "dialogs/formatoptionspage.h"
#include "layout/tablemanager.h"
#include "mouseregionlist.h"

#include <wx/image.h>

#include <memory>
#include <optional>
#include <vector>

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxCommandEvent;
class wxEraseEvent;
class wxFontPickerEvent;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxScrolledWindow;
class wxSearchCtrl;
class wxSpinCtrl;

namespace orvanto {

class ColorButton;
class ColumnsPageView;
class LayoutFontPicker;

class FormatColumns : public FormatOptionsPage {
 public:
  enum : int {
    kPageId = 10000,
    kPreviewId = 10001,
    kShownId = 10002,
    kAddId = 10003,
    kRemoveId = 10004,
    kMoveUpId = 10005,
    kMoveDownId = 10006,
    kEditId = 10007,
    kHorizontalId = 10008,
    kVerticalId = 10009,
    kAvailableId = 10010,
    kRowFontId = 10011,
    kRowHeightId = 10012,
    kRowForegroundId = 10013,
    kRowBackgroundId = 10014,
    kHeaderFontId = 10015,
    kHeaderBackgroundId = 10016,
    kHeaderForegroundId = 10017,
    kSearchId = 10018,
    kGridLinesId = 10019,
  };

  FormatColumns(FormatHost& host, wxWindow* parent, const wxSize& size = wxSize(267, 185));

  // The layout takes the edited table and the row settings, the table pane
  // the table's width, and the views one "formatting columns" update; the
  // document is marked modified when the layout changed. False, logged,
  // without an active layout.
  bool apply() override;

  const schedule::TableManager& workingTable() const { return table_; }
  const std::vector<std::shared_ptr<schedule::Column>>& availableColumns() const { return available_; }
  // The columns the available list shows, in its order.
  const std::vector<std::shared_ptr<schedule::Column>>& listedColumns() const { return listed_; }
  // The shown list's selected row; none without one.
  std::optional<std::size_t> selectedIndex() const;
  void selectIndex(std::size_t index);

  // The header preview at its present scroll offset and client size, as a
  // paint copies it; the regions the pass made stay in headerRegions().
  wxImage drawPreview();
  const visualization::MouseRegionList& headerRegions() const { return headerRegions_; }
  // The virtual width the preview scrolls over, in pixels.
  int previewVirtualWidth() const;

  wxSearchCtrl* getSearch() const { return search_; }
  wxListBox* getAvailableList() const { return availableList_; }
  wxListCtrl* getShownList() const { return shownList_; }
  wxScrolledWindow* getPreview() const { return preview_; }

 private:
  void CreateControls();
  void fillHeaderControls();
  void fillRowControls(const schedule::Layout& layout);

  void refreshAvailableList();
  void refreshShownList();
  void updateButtons();
  void updatePreviewScroll();
  void refreshPreview();
  // Adds the selected available columns after the selected entry, or at the
  // end without one; the last one added ends up selected.
  void addSelectedColumns();

  void onSearchText(wxCommandEvent& event);
  void onSearchEnter(wxCommandEvent& event);
  void onAvailableSelected(wxCommandEvent& event);
  void onAddColumn(wxCommandEvent& event);
  void onShownSelection(wxListEvent& event);
  void onMoveUp(wxCommandEvent& event);
  void onMoveDown(wxCommandEvent& event);
  void onEdit(wxCommandEvent& event);
  void onRemove(wxCommandEvent& event);
  void onHeaderFont(wxFontPickerEvent& event);
  void onHeaderForeground(wxCommandEvent& event);
  void onHeaderBackground(wxCommandEvent& event);
  void onHorizontalAlignment(wxCommandEvent& event);
  void onVerticalAlignment(wxCommandEvent& event);
  void onRowColour(wxCommandEvent& event);
  void onPaintHeaderPreview(wxPaintEvent& event);
  void ignoreMouse(wxMouseEvent& event);
  void ignoreErase(wxEraseEvent& event);
  void moveSelected(bool up);

  ColumnsPageView* view_ = nullptr;
  schedule::TableManager table_;
  std::vector<std::shared_ptr<schedule::Column>> available_;
  std::vector<std::shared_ptr<schedule::Column>> listed_;
  visualization::MouseRegionList headerRegions_;
  // The shown-code count the preview's margin and scroll width follow.
  int groupingLevels_ = 0;

  wxScrolledWindow* preview_ = nullptr;
  wxSearchCtrl* search_ = nullptr;
  wxListBox* availableList_ = nullptr;
  wxBitmapButton* add_ = nullptr;
  wxListCtrl* shownList_ = nullptr;
  wxButton* moveUp_ = nullptr;
  wxButton* moveDown_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* remove_ = nullptr;
  LayoutFontPicker* headerFont_ = nullptr;
  ColorButton* headerForeground_ = nullptr;
  ColorButton* headerBackground_ = nullptr;
  wxChoice* horizontal_ = nullptr;
  wxChoice* vertical_ = nullptr;
  LayoutFontPicker* rowFont_ = nullptr;
  ColorButton* rowForeground_ = nullptr;
  ColorButton* rowBackground_ = nullptr;
  ColorButton* gridLines_ = nullptr;
  wxSpinCtrl* rowHeight_ = nullptr;

  wxDECLARE_CLASS(FormatColumns);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
