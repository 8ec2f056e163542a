/*
 * Lets the planner choose the layout's columns and format the table's header and rows, holding the
 * changes back until apply. The constructor copies the layout's table into table_; the header
 * handlers change that copy and repaint a preview drawn from it. The row settings have no copy and
 * no preview: their controls hold the pending values. The apply method compares both with the
 * layout, writes them, refits the table and tells the document's views. The controls must exist
 * before anything is filled or measured.
 */
#include "dialogs/formatcolumns.h"

#include "bitmapmanager.h"
#include "cairoimage.h"
#include "columnheaders.h"
#include "controls/colorbutton.h"
#include "dialogs/columnspageview.h"
#include "dialogs/formathost.h"
#include "dialogs/layoutfontpicker.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/wxconversions.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"
#include "screenresolution.h"

#include <cairo.h>
#include <glog/logging.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/fontpicker.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <array>

namespace orvanto {

namespace {

// The choices' texts by the alignment's value (0, 1, 2): the value is the
// position, never found by its text.
const std::array<const char*, 3> kHorizontal = {"Left", "Center", "Right"};
const std::array<const char*, 3> kVertical = {"Top", "Center", "Bottom"};

// Entries are appended in array order, so the selected position equals the alignment's value. The
// texts are translated here, when the control is made, because the arrays hold the untranslated
// ones.
wxChoice* makeAlignmentChoice(wxWindow* parent, wxWindowID id, const std::array<const char*, 3>& texts) {
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, parent->ConvertDialogToPixels(wxSize(53, -1)));
  for (const char* text : texts) choice->Append(wxGetTranslation(text));
  return choice;
}

// A value outside 0 to 2 falls back to 1, "Center": 2 stays 2, while 5 or -1 becomes 1.
int alignmentPosition(int value) { return value >= 0 && value <= 2 ? value : 1; }

// A colour the planner left alone keeps its stored value: the button holds
// it in 8-bit channels, and writing that back would move it a little.
bool colourChanged(const schedule::rgb_t& stored, const ColorButton& button) {
  // Both sides are compared in 8 bits. A stored red of 0.5 would be 127.5 of 255, which the button
  // can't hold, yet the stored value is rounded in the same way here, so an untouched button
  // compares equal.
  return toWxColour(stored) != button.getColour();
}

}  // namespace

wxIMPLEMENT_CLASS(FormatColumns, FormatOptionsPage);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatColumns, FormatOptionsPage)
    EVT_TEXT(kSearchId, FormatColumns::onSearchText)
    EVT_LISTBOX(kAvailableId, FormatColumns::onAvailableSelected)
    EVT_LISTBOX_DCLICK(kAvailableId, FormatColumns::onAddColumn)
    EVT_BUTTON(kAddId, FormatColumns::onAddColumn)
    EVT_LIST_ITEM_SELECTED(kShownId, FormatColumns::onShownSelection)
    EVT_LIST_ITEM_DESELECTED(kShownId, FormatColumns::onShownSelection)
    EVT_BUTTON(kMoveUpId, FormatColumns::onMoveUp)
    EVT_BUTTON(kMoveDownId, FormatColumns::onMoveDown)
    EVT_BUTTON(kEditId, FormatColumns::onEdit)
    EVT_BUTTON(kRemoveId, FormatColumns::onRemove)
    EVT_FONTPICKER_CHANGED(kHeaderFontId, FormatColumns::onHeaderFont)
    EVT_BUTTON(kHeaderForegroundId, FormatColumns::onHeaderForeground)
    EVT_BUTTON(kHeaderBackgroundId, FormatColumns::onHeaderBackground)
    EVT_CHOICE(kHorizontalId, FormatColumns::onHorizontalAlignment)
    EVT_CHOICE(kVerticalId, FormatColumns::onVerticalAlignment)
    EVT_BUTTON(kRowForegroundId, FormatColumns::onRowColour)
    EVT_BUTTON(kRowBackgroundId, FormatColumns::onRowColour)
    EVT_BUTTON(kGridLinesId, FormatColumns::onRowColour)
wxEND_EVENT_TABLE();
// clang-format on

FormatColumns::FormatColumns(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size), view_(host.columnsPageView()) {
  // The page still opens without a view: the uses of view_ below test for null, and the preview
  // then shows only the background colour.
  if (view_ == nullptr) LOG(ERROR) << "The Columns page has no view to draw its header preview with";
  const schedule::Layout* layout = activeLayout();
  if (layout != nullptr) {
    // This is a copy. The header handlers change it freely, and the layout sees nothing of it
    // until apply assigns it back.
    table_ = layout->getTableManager();
    // The preview needs this count for its width, since the table's width depends on the number of
    // grouping levels.
    groupingLevels_ = static_cast<int>(layout->getShownCodeOptions().size());
  }
  const bool developer = view_ != nullptr && view_->developerToolsEnabled();
  // Built once: a search filters this list and never asks the project again.
  available_ = schedule::makeAvailableColumns(&project(), project().getActiveStorepoint(), true, developer);

  CreateControls();
  fillHeaderControls();
  // Without a layout the row controls keep the values they were created with.
  if (layout != nullptr) fillRowControls(*layout);

  // The scrollbar takes its height from the window, so it is added to the header's: a header of 40
  // pixels and a bar of 17 need 57. The width of 1 leaves the real width to the sizer.
  preview_->SetMinSize(wxSize(
      1, (view_ != nullptr ? view_->headerHeight() : 0) + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, preview_)));
  // With one pixel per unit, the scroll position is the pixel offset. The 0 turns vertical
  // scrolling off.
  preview_->SetScrollRate(1, 0);
  preview_->EnableScrolling(true, false);
  // Comes after the preview's minimum size is set, so that the page's own minimum includes it.
  GetSizer()->SetSizeHints(this);
  Layout();

  updatePreviewScroll();
  refreshPreview();
  refreshAvailableList();
  refreshShownList();
  updateButtons();
  search_->SetFocus();
}

void FormatColumns::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  preview_ = new wxScrolledWindow(this, kPreviewId, wxDefaultPosition, wxSize(-1, 32), wxHSCROLL | wxBORDER_NONE);
  // Tells the toolkit that the paint handler covers the whole area, so it doesn't clear the
  // background first, which would flicker.
  preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  preview_->Bind(wxEVT_PAINT, &FormatColumns::onPaintHeaderPreview, this);
  preview_->Bind(wxEVT_ERASE_BACKGROUND, &FormatColumns::ignoreErase, this);
  // These handlers don't skip the event, so clicks and movement over the preview end here.
  preview_->Bind(wxEVT_LEFT_DOWN, &FormatColumns::ignoreMouse, this);
  preview_->Bind(wxEVT_LEFT_UP, &FormatColumns::ignoreMouse, this);
  preview_->Bind(wxEVT_MOTION, &FormatColumns::ignoreMouse, this);
  column->Add(preview_, 0, wxEXPAND | wxALL, border);

  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  column->Add(lists, 1, wxEXPAND | wxALL, border);

  auto* availableColumn = new wxBoxSizer(wxVERTICAL);
  // Without wxTE_PROCESS_ENTER the control need not send the Enter event that is bound below.
  search_ = new wxSearchCtrl(this, kSearchId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  search_->SetDescriptiveText(_("Search Available Columns"));
  // Bound on the control itself: its own handling of Enter runs after this,
  // and must not, or it raises a search event besides.
  search_->Bind(wxEVT_TEXT_ENTER, &FormatColumns::onSearchEnter, this);
  availableColumn->Add(search_, 0, wxEXPAND | wxBOTTOM, border);
  // The extended style lets several columns be selected at once, unlike the shown list, which
  // allows one.
  availableList_ = new wxListBox(this, kAvailableId, wxDefaultPosition, ConvertDialogToPixels(wxSize(160, 80)), 0,
                                 nullptr, wxLB_EXTENDED);
  availableColumn->Add(availableList_, 1, wxEXPAND);
  lists->Add(availableColumn, 1, wxEXPAND | wxRIGHT, border);

  add_ = new wxBitmapButton(this, kAddId, BitmapManager::instance().getScaledBitmap("arrow-@x.png", *this));
  add_->SetToolTip(_("Add Column"));
  lists->Add(add_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, border);

  shownList_ = new wxListCtrl(this, kShownId, wxDefaultPosition, ConvertDialogToPixels(wxSize(160, -1)),
                              wxLC_REPORT | wxLC_SINGLE_SEL);
  shownList_->AppendColumn(_("Column"));
  shownList_->AppendColumn(_("Label"));
  lists->Add(shownList_, 1, wxEXPAND | wxLEFT | wxRIGHT, border);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  moveUp_ = new wxButton(this, kMoveUpId, _("Move Up"));
  moveDown_ = new wxButton(this, kMoveDownId, _("Move Down"));
  edit_ = new wxButton(this, kEditId, _("Edit..."));
  remove_ = new wxButton(this, kRemoveId, _("Remove"));
  buttons->Add(moveUp_, 0, wxEXPAND | wxBOTTOM, border);
  buttons->Add(moveDown_, 0, wxEXPAND | wxBOTTOM, border);
  buttons->AddSpacer(3 * border);
  buttons->Add(edit_, 0, wxEXPAND | wxBOTTOM, border);
  buttons->AddSpacer(3 * border);
  buttons->Add(remove_, 0, wxEXPAND);
  lists->Add(buttons, 0, wxALIGN_TOP | wxLEFT, border);

  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  column->Add(groups, 0, wxEXPAND | wxALL, border);
  // Makes a captioned box with a two-column grid inside and returns both. The static box is needed
  // as the parent of the group's controls, the grid to lay them out.
  const auto group = [&](const wxString& caption) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, caption);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    box->Add(grid, 1, wxEXPAND);
    groups->Add(box, 1, wxEXPAND | wxALL, border);
    return std::make_pair(box->GetStaticBox(), grid);
  };
  // Adds a label and its control together. The grid fills its two columns in the order of adding,
  // so one without the other would shift every row after it.
  const auto row = [&](wxFlexGridSizer* grid, wxWindow* box, const wxString& text, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_STATIC, text), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(control, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  };
  const wxSize swatch = ConvertDialogToPixels(wxSize(27, 14));

  const auto [headerBox, headerGrid] = group(_("Header"));
  headerFont_ = new LayoutFontPicker(headerBox, kHeaderFontId);
  headerForeground_ = new ColorButton(headerBox, kHeaderForegroundId, *wxBLACK, wxDefaultPosition, swatch);
  headerBackground_ = new ColorButton(headerBox, kHeaderBackgroundId, *wxWHITE, wxDefaultPosition, swatch);
  horizontal_ = makeAlignmentChoice(headerBox, kHorizontalId, kHorizontal);
  vertical_ = makeAlignmentChoice(headerBox, kVerticalId, kVertical);
  row(headerGrid, headerBox, _("Font"), headerFont_);
  row(headerGrid, headerBox, _("Foreground"), headerForeground_);
  row(headerGrid, headerBox, _("Background"), headerBackground_);
  row(headerGrid, headerBox, _("Horizontal Text Alignment"), horizontal_);
  row(headerGrid, headerBox, _("Vertical Text Alignment"), vertical_);

  const auto [rowsBox, rowsGrid] = group(_("Rows"));
  rowFont_ = new LayoutFontPicker(rowsBox, kRowFontId);
  rowForeground_ = new ColorButton(rowsBox, kRowForegroundId, *wxBLACK, wxDefaultPosition, swatch);
  rowBackground_ = new ColorButton(rowsBox, kRowBackgroundId, *wxWHITE, wxDefaultPosition, swatch);
  gridLines_ = new ColorButton(rowsBox, kGridLinesId, *wxBLACK, wxDefaultPosition, swatch);
  // The toolkit's own width: its spin buttons need more than the narrow
  // field of old.
  rowHeight_ = new wxSpinCtrl(rowsBox, kRowHeightId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                              0, 10000, 0);
  row(rowsGrid, rowsBox, _("Font"), rowFont_);
  row(rowsGrid, rowsBox, _("Foreground"), rowForeground_);
  row(rowsGrid, rowsBox, _("Background"), rowBackground_);
  row(rowsGrid, rowsBox, _("Grid Lines"), gridLines_);
  row(rowsGrid, rowsBox, _("Height"), rowHeight_);

  // The page now owns the sizer and the sizers nested in it, so nothing here deletes them.
  SetSizer(column);
}

// Reads the working copy and not the layout, so it also works with the default table when there is
// no layout. Setting a choice's selection from code raises no event, so the alignment handlers
// don't run.
void FormatColumns::fillHeaderControls() {
  headerFont_->setLayoutFont(table_.getFont());
  headerForeground_->setColour(toWxColour(table_.getFontColor()));
  headerBackground_->setColour(toWxColour(table_.getBackgroundColor()));
  horizontal_->SetSelection(alignmentPosition(static_cast<int>(table_.getHorizontalAlign())));
  // A value outside the three shows "Top", as the table reads it.
  const int vertical = static_cast<int>(table_.getVerticalAlign());
  // The fallback differs from the horizontal one: a stored 7 shows position 0 here, but position 1
  // there.
  vertical_->SetSelection(vertical >= 0 && vertical <= 2 ? vertical : 0);
}

// Reads the layout directly. From here on the controls are the only place where the planner's row
// settings live until apply compares them with the layout.
void FormatColumns::fillRowControls(const schedule::Layout& layout) {
  rowFont_->setLayoutFont(layout.getRowFont());
  rowForeground_->setColour(toWxColour(layout.getRowForeground()));
  rowBackground_->setColour(toWxColour(layout.getRowBackground()));
  gridLines_->setColour(toWxColour(layout.getRowGridLinesColor()));
  rowHeight_->SetValue(layout.getCustomRowSize());
}

// ---- Header settings ----

void FormatColumns::onHeaderFont(wxFontPickerEvent& event) {
  table_.setFont(headerFont_->getLayoutFont());
  refreshPreview();
  event.Skip();
}

void FormatColumns::onHeaderForeground(wxCommandEvent& event) {
  // After Cancel nothing is written, so the colour in table_ keeps its full precision instead of
  // being rounded to the button's 8 bits.
  if (headerForeground_->chooseColour()) {
    table_.setFontColor(fromWxColour(headerForeground_->getColour()));
    refreshPreview();
  }
  event.Skip();
}

void FormatColumns::onHeaderBackground(wxCommandEvent& event) {
  if (headerBackground_->chooseColour()) {
    table_.setBackgroundColor(fromWxColour(headerBackground_->getColour()));
    refreshPreview();
  }
  event.Skip();
}

void FormatColumns::onHorizontalAlignment(wxCommandEvent& event) {
  const int chosen = horizontal_->GetSelection();
  // With no entry selected the position is -1, which must not be cast to an alignment.
  if (chosen >= 0 && chosen <= 2) table_.setHorizontalAlign(static_cast<schedule::HAlign>(chosen));
  refreshPreview();
  event.Skip();
}

void FormatColumns::onVerticalAlignment(wxCommandEvent& event) {
  const int chosen = vertical_->GetSelection();
  if (chosen >= 0 && chosen <= 2) table_.setVerticalAlign(static_cast<schedule::VAlign>(chosen));
  refreshPreview();
  event.Skip();
}

void FormatColumns::onRowColour(wxCommandEvent& event) {
  // Rows are not previewed: apply reads the button.
  if (auto* button = dynamic_cast<ColorButton*>(FindWindow(event.GetId()))) button->chooseColour();
  event.Skip();
}

// ---- The header preview ----

int FormatColumns::previewVirtualWidth() const {
  // Table widths are in units of 1/96 inch. At 144 pixels per inch the scale is 1.5, so a table
  // 800 wide needs 1200 pixels, and 1201 with the extra one.
  const double scale = getScreenPpi(*preview_).x / 96.0;
  // One pixel more for the pass's shift right.
  return static_cast<int>(static_cast<double>(table_.getTableWidth(groupingLevels_)) * scale) + 1;
}

// The scroll position is read before the virtual size changes and set again afterwards, so the
// planner keeps looking at the same columns. The height of 1 leaves nothing to scroll vertically.
void FormatColumns::updatePreviewScroll() {
  const wxPoint start = preview_->GetViewStart();
  preview_->SetVirtualSize(previewVirtualWidth(), 1);
  preview_->Scroll(start.x, 0);
}

void FormatColumns::refreshPreview() { preview_->Refresh(false); }

// Draws the visible part of the header into an image and rebuilds headerRegions_ on the way. The
// image is invalid when the window has no area, which the paint handler checks for.
wxImage FormatColumns::drawPreview() {
  // Emptied before the early return, so no regions of a former drawing remain when nothing is
  // drawn.
  headerRegions_.clear();
  const wxSize client = preview_->GetClientSize();
  if (client.x <= 0 || client.y <= 0) return {};
  int unit = 1;
  preview_->GetScrollPixelsPerUnit(&unit, nullptr);
  // The view start counts scroll units, so it is multiplied by their size. The lower bound of 1
  // keeps the offset from collapsing to 0 if the unit is reported as 0.
  const int offset = preview_->GetViewStart().x * std::max(unit, 1);
  // Only what shows: a surface as wide as the whole table would fail beyond
  // 32767 pixels, which a wide table at a high density reaches.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, client.x, client.y);
  cairo_t* cr = cairo_create(surface);
  // Fills the whole surface first, so the space to the right of the last column has the header's
  // background.
  const schedule::rgb_t& background = table_.getBackgroundColor();
  cairo_set_source_rgb(cr, background.red, background.green, background.blue);
  cairo_paint(cr);
  const PixelsPerInch ppi = getScreenPpi(*preview_);
  // The shift comes before the scaling and so is in screen pixels. Scrolled by 250, the table's
  // left edge lands at -249; at 144 pixels per inch a column starting at 200 then appears at 300 -
  // 249 = 51. In the other order the scroll offset would be scaled as well.
  cairo_translate(cr, 1.0 - offset, 1.0);
  cairo_scale(cr, ppi.x / 96.0, ppi.y / 96.0);
  if (view_ != nullptr) {
    const visualization::RenderContext context =
        visualization::makeRenderContext(cr, client.x, client.y, static_cast<int>(ppi.x), static_cast<int>(ppi.y));
    visualization::drawColumnHeaders(view_->visualizer(), context, headerRegions_, table_);
    view_->visualizer().renderOperations(cr);
  }
  cairo_destroy(cr);
  // Cairo may still hold pending drawing. The flush must come before the pixels are read directly,
  // and the surface must live until the conversion is done.
  cairo_surface_flush(surface);
  wxImage image = cairoSurfaceToImage(surface);
  cairo_surface_destroy(surface);
  headerRegions_.sort();
  return image;
}

void FormatColumns::onPaintHeaderPreview(wxPaintEvent&) {
  // The paint DC is created even if there turns out to be nothing to draw: on Windows the area
  // would otherwise stay invalid and paint events would keep coming.
  wxPaintDC dc(preview_);
  const wxImage image = drawPreview();
  // Drawn at the window's own origin, with no scroll adjustment of the DC, because the image
  // already contains the scroll offset.
  if (image.IsOk()) dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void FormatColumns::ignoreMouse(wxMouseEvent&) {}

void FormatColumns::ignoreErase(wxEraseEvent&) {}

// ---- Apply ----

bool FormatColumns::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // A reference into the layout, not a copy, so the comparison below has to be finished before
  // table_ is assigned over it.
  const schedule::TableManager& stored = layout->getTableManager();
  const bool tableChanged =
      stored.getColumns() != table_.getColumns() || stored.getBackgroundColor() != table_.getBackgroundColor() ||
      stored.getFont() != table_.getFont() || stored.getFontColor() != table_.getFontColor() ||
      stored.getNestPadding() != table_.getNestPadding() || stored.getVerticalAlign() != table_.getVerticalAlign() ||
      stored.getHorizontalAlign() != table_.getHorizontalAlign();
  layout->getTableManager() = table_;
  // The assignment alone doesn't mark the layout here, so a changed table is marked by hand and an
  // unchanged one stays unmarked.
  if (tableChanged) layout->setModified(true);
  if (view_ != nullptr) view_->fitTableToColumns();

  // The row setters mark the layout: only what differs is written.
  if (layout->getRowFont() != rowFont_->getLayoutFont()) layout->setRowFont(rowFont_->getLayoutFont());
  if (colourChanged(layout->getRowForeground(), *rowForeground_)) {
    layout->setRowForeground(fromWxColour(rowForeground_->getColour()));
  }
  if (colourChanged(layout->getRowBackground(), *rowBackground_)) {
    layout->setRowBackground(fromWxColour(rowBackground_->getColour()));
  }
  if (colourChanged(layout->getRowGridLinesColor(), *gridLines_)) {
    layout->setRowGridLinesColor(fromWxColour(gridLines_->getColour()));
  }
  if (layout->getCustomRowSize() != rowHeight_->GetValue()) layout->setCustomRowSize(rowHeight_->GetValue());

  // The views are told only after the table and all row settings are written, so they rebuild from
  // the finished layout. The null sender means that no view is left out.
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Reorganized, "formatting columns");
  host().document().UpdateAllViews(nullptr, &hints);
  // The layout's flag also covers what the row setters marked, and changes from before this call.
  // The result is true even if nothing differed; false means only that there was no layout.
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

}  // namespace orvanto
