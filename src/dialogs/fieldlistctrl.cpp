/*
 * Shows rows of live controls under a header, with rows and columns addressed by text ids. rows_
 * keeps the display order while the body's grid holds the controls by position, so adding,
 * removing and swapping rows must change both together. Cells come in through placeControl, which
 * turns ids into positions. The selection is an id plus a flag saying that there is none, so it
 * stays with its row when rows move. Create makes the header and body and has to run before rows
 * are added. Lookups of unknown ids end in refuseLookup, while removeRow and selectRow answer
 * false.
 */
#include "dialogs/fieldlistctrl.h"

#include "dialogs/fieldlistctrlfailure.h"
#include "dialogs/fieldlistctrlparts.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

namespace orvanto {

wxDEFINE_EVENT(EVT_FIELDLISTCTRL_ROW_CLICKED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(FieldListCtrl, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FieldListCtrl, wxPanel)
  EVT_PAINT(FieldListCtrl::onPaint)
  EVT_SIZE(FieldListCtrl::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
  // The controls that show the row's band through them; text fields, choices and
  // push buttons keep their own colours over it.
  bool takesRowColours(const wxControl& control) {
    // The casts accept derived classes too. A plain wxButton fails all of them, while a
    // wxBitmapButton, though also a button, passes.
    return dynamic_cast<const wxStaticText*>(&control) != nullptr ||
           dynamic_cast<const wxCheckBox*>(&control) != nullptr ||
           dynamic_cast<const wxRadioButton*>(&control) != nullptr ||
           dynamic_cast<const wxStaticBitmap*>(&control) != nullptr ||
           dynamic_cast<const wxBitmapButton*>(&control) != nullptr;
  }

  // The platform's visual theme draws the frame and header; without one (the
  // toolkit's generic renderer) plain lines do.
  bool themed() { return &wxRendererNative::Get() != &wxRendererNative::GetGeneric(); }

}  // namespace

FieldListCtrl::ColumnDefinition::ColumnDefinition(const std::string& text) : id(text), title(text) {}

FieldListCtrl::FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

// The background style is set before the window exists, so that it already holds at the first
// paint; the buffered paint DC in onPaint requires it. In the sizer the header keeps its height
// and the body takes the rest.
bool FieldListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  header_ = new Header(*this);
  body_ = new Body(*this);
  auto* stack = new wxBoxSizer(wxVERTICAL);
  stack->Add(header_, 0, wxEXPAND);
  stack->Add(body_, 1, wxEXPAND);
  SetSizer(stack);
  return true;
}

FieldListCtrl::~FieldListCtrl() {
  // The rows' controls go before the body that holds them; out of the grid
  // first, so that no control searches the grid for itself as it goes.
  if (body_ != nullptr) body_->detachAll();
  rows_.clear();
}

// Replaces the definitions only: cells already placed are not moved, and filler texts for new
// columns wait for the next call of ensureFillerTexts. Columns therefore belong before rows.
bool FieldListCtrl::setColumnDefinitions(const std::vector<ColumnDefinition>& definitions) {
  columns_ = definitions;
  return true;
}

std::string FieldListCtrl::getColumnIdAt(std::size_t index) const {
  if (index >= columns_.size()) refuseLookup(LookupFailure::IndexPastEnd);
  return columns_[index].id;
}

// Refuses an unknown id instead of returning a marker value, so callers such as placeControl use
// the result as an index without testing it.
std::size_t FieldListCtrl::getColumnIndex(const std::string& columnId) const {
  const auto found =
      std::find_if(columns_.begin(), columns_.end(), [&](const ColumnDefinition& c) { return c.id == columnId; });
  if (found == columns_.end()) refuseLookup(LookupFailure::NoColumn);
  return static_cast<std::size_t>(std::distance(columns_.begin(), found));
}

FieldListCtrl::ColumnDefinition FieldListCtrl::getColumnDefinition(const std::string& columnId) const {
  const auto found =
      std::find_if(columns_.begin(), columns_.end(), [&](const ColumnDefinition& c) { return c.id == columnId; });
  if (found == columns_.end()) refuseLookup(LookupFailure::NoColumnDefinition);
  return *found;
}

FieldListCtrl::Rows::const_iterator FieldListCtrl::findRow(const std::string& id) const {
  return std::find_if(rows_.begin(), rows_.end(), [&](const std::unique_ptr<Row>& row) { return row->id_ == id; });
}

// The counter moves only past ids that are taken. With the counter at 3 and rows "3" and "4"
// present, the new row is "5" and the counter stays at 5; the next call finds "5" taken and goes
// on to 6, or uses "5" again if that row has been removed.
FieldListCtrl::Row& FieldListCtrl::addRow() {
  std::string id = std::to_string(nextAutomaticId_);
  while (hasRow(id)) id = std::to_string(++nextAutomaticId_);
  return appendRow(id);
}

// Returns the existing row for a known id, which keeps ids unique in the list.
FieldListCtrl::Row& FieldListCtrl::addRowWithId(const std::string& id) {
  const auto found = findRow(id);
  if (found != rows_.end()) return **found;
  return appendRow(id);
}

// The row must be in rows_ before ensureFillerTexts, which works on the front row and does nothing
// for an empty list. The returned reference survives later additions and swaps, because rows_
// holds pointers and not the rows themselves.
FieldListCtrl::Row& FieldListCtrl::appendRow(const std::string& id) {
  rows_.push_back(std::unique_ptr<Row>(new Row(*this, id)));
  Row& row = *rows_.back();
  ensureFillerTexts();
  body_->SetRowCount(rows_.size());
  body_->Layout();
  Refresh();
  return row;
}

// refuseLookup must not return, here and in the other lookups: the next line dereferences the
// iterator that was just found to be the end.
FieldListCtrl::Row& FieldListCtrl::getRow(const std::string& id) {
  const auto found = findRow(id);
  if (found == rows_.end()) refuseLookup(LookupFailure::NoRow);
  return **found;
}

std::size_t FieldListCtrl::getRowIndex(const std::string& id) const {
  const auto found = findRow(id);
  if (found == rows_.end()) refuseLookup(LookupFailure::NoRow);
  return static_cast<std::size_t>(std::distance(rows_.begin(), found));
}

std::string FieldListCtrl::getRowIdAt(std::size_t index) const {
  if (index >= rows_.size()) refuseLookup(LookupFailure::IndexPastEnd);
  return rows_[index]->id_;
}

// Returns false for an unknown id. Otherwise the row leaves the grid first and rows_ second, and
// the rows below close the gap.
bool FieldListCtrl::removeRow(const std::string& id) {
  const auto found = findRow(id);
  if (found == rows_.end()) return false;
  // Worked out before the selection changes: removeSelectedRow passes selectedId_ itself by
  // reference, so once selectRow has run, id may name the neighbour. From there on only the index
  // is used.
  const auto index = static_cast<std::size_t>(std::distance(rows_.cbegin(), found));
  if (!noSelection_ && selectedId_ == id) {
    if (rows_.size() == 1) {
      noSelection_ = true;
    } else {
      // The row below takes over the selection, or the row above when the last one goes: of A, B
      // and C, removing B selects C and removing C selects B. The old row is still in rows_ at
      // this point, so selectRow can find it and clear its highlight.
      selectRow(rows_[index + 1 < rows_.size() ? index + 1 : index - 1]->id_);
    }
  }
  body_->takeGridRow(index);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  if (index == 0) ensureFillerTexts();
  body_->SetRowCount(rows_.size());
  // Works from the top down: with row 1 of four removed, the controls of row 2 go to 1, then those
  // of 3 to 2.
  for (std::size_t row = index; row < rows_.size(); ++row) body_->putGridRow(row, body_->takeGridRow(row + 1));
  body_->Layout();
  Refresh();
  return true;
}

bool FieldListCtrl::removeSelectedRow() { return !noSelection_ && removeRow(selectedId_); }

// The controls leave the grid before their rows are destroyed, the same order as in the
// destructor.
void FieldListCtrl::clear() {
  body_->detachAll();
  rows_.clear();
  body_->SetRowCount(0);
  body_->Layout();
  Refresh();
  noSelection_ = true;
}

// Returns false when the row is already at the top; an unknown id is refused by getRowIndex.
bool FieldListCtrl::moveRowUp(const std::string& id) {
  const std::size_t index = getRowIndex(id);
  if (index == 0) return false;
  return swapRows(id, rows_[index - 1]->id_);
}

bool FieldListCtrl::moveRowDown(const std::string& id) {
  const std::size_t index = getRowIndex(id);
  if (index + 1 >= rows_.size()) return false;
  return swapRows(id, rows_[index + 1]->id_);
}

// Both positions are looked up before Freeze, so a refused id leaves the list unchanged and not
// frozen. Equal ids return false without any lookup.
bool FieldListCtrl::swapRows(const std::string& a, const std::string& b) {
  if (a == b) return false;
  const std::size_t i = getRowIndex(a);
  const std::size_t j = getRowIndex(b);
  Freeze();
  // Both rows are lifted out before either is put back, so neither place has to hold two sets of
  // controls at once.
  const std::vector<wxControl*> controlsOfA = body_->takeGridRow(i);
  const std::vector<wxControl*> controlsOfB = body_->takeGridRow(j);
  body_->putGridRow(j, controlsOfA);
  body_->putGridRow(i, controlsOfB);
  std::swap(rows_[i], rows_[j]);
  // Highlights go by id, so a selected row keeps its highlight in its new place.
  refreshHighlight(*rows_[i]);
  refreshHighlight(*rows_[j]);
  // A row that has just become the first may lack cells that the old first row had.
  if (i == 0 || j == 0) ensureFillerTexts();
  if (!noSelection_ && hasRow(selectedId_)) scrollToRowIfHidden(getRowIndex(selectedId_));
  body_->Layout();
  Thaw();
  Refresh();
  return true;
}

// Clears the old highlight before selectedId_ is overwritten, since that id is the only way back
// to the previous row. Selecting the selected row again is harmless and returns true. No
// row-clicked event is sent from here.
bool FieldListCtrl::selectRow(const std::string& id) {
  const auto found = findRow(id);
  if (found == rows_.end()) return false;
  const auto index = static_cast<std::size_t>(std::distance(rows_.cbegin(), found));
  Freeze();
  if (!noSelection_) {
    const auto previous = findRow(selectedId_);
    if (previous != rows_.end()) setHighlight(**previous, false);
  }
  selectedId_ = id;
  noSelection_ = false;
  setHighlight(*rows_[index], true);
  scrollToRowIfHidden(index);
  Thaw();
  Refresh();
  return true;
}

std::string FieldListCtrl::getSelectedRowId() const {
  if (noSelection_) refuseLookup(LookupFailure::NoSelection);
  return selectedId_;
}

FieldListCtrl::Row& FieldListCtrl::getSelectedRow() {
  const auto found = findRow(selectedId_);
  if (found == rows_.end()) refuseLookup(LookupFailure::SelectedRowGone);
  return **found;
}

// Compares pointers cell by cell through all rows, so the cost grows with the size of the list.
FieldListCtrl::ControlLocation FieldListCtrl::locateControl(const wxControl* control) const {
  for (const std::unique_ptr<Row>& row : rows_) {
    for (const auto& [columnId, held] : row->cells_) {
      if (held == control) return {row->id_, columnId};
    }
  }
  refuseLookup(LookupFailure::ControlNotFound);
}

wxWindow* FieldListCtrl::getCellParent() const { return body_; }

// Adds room for the vertical scroll bar whether or not it is showing, so that its appearance does
// not cover part of a column.
int FieldListCtrl::getWidthShowingEveryColumn() const {
  const int frame = GetSize().x - GetClientSize().x;
  return body_->grid().CalcMin().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, body_) + frame;
}

// Puts a control into the cell named by row and column id, freeing whatever the cell held. Both
// ids are resolved first, so an unknown one is refused before the grid is touched.
void FieldListCtrl::placeControl(const ControlLocation& location, wxControl* control) {
  const std::size_t row = getRowIndex(location.rowId);
  const std::size_t column = getColumnIndex(location.columnId);
  const ColumnDefinition& definition = columns_[column];
  body_->releaseCell(row, column);
  if (control->GetParent() != body_) {
    // Measured while the control still sits among few siblings: the toolkit
    // measures in time that grows with the body's thousands of cells, and the
    // measure is kept across the move.
    control->GetBestSize();
    control->Reparent(body_);
  }
  // A static text gets no bottom border; the other controls have one on all four sides.
  const int border = dynamic_cast<wxStaticText*>(control) != nullptr ? wxLEFT | wxRIGHT | wxTOP : wxALL;
  body_->addToGrid(row, column, control, cellAlignmentFlags(definition) | border);
  FieldListGrid& grid = body_->grid();
  setCellMinimumWidth(*control, definition);
  if (definition.growable && !grid.IsColGrowable(column)) {
    // The grid counts its columns only when it measures them, and refuses to grow one it has not counted.
    grid.CalcMin();
    grid.AddGrowableCol(column, 1);
  }
  body_->Layout();
  // A new control can make the selected row taller, so that row is scrolled to again.
  if (!noSelection_ && selectedId_ == location.rowId) {
    body_->ScrollToRow(row);
    body_->Layout();
  }
  Refresh();
}

// A width of -2 means at least as wide as the title. With a title of 80 pixels, a control whose
// best width is 50 gets a minimum of 80, while one of 120 is left alone. Other negative widths set
// no minimum, and zero or more is used as given.
void FieldListCtrl::setCellMinimumWidth(wxControl& control, const ColumnDefinition& definition) {
  int width = definition.width;
  if (width == -2) {
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    int titleWidth = 0;
    header_->GetTextExtent(wxString::FromUTF8(definition.title), &titleWidth, nullptr, nullptr, nullptr, &font);
    width = control.GetBestSize().x < titleWidth ? titleWidth : -1;
  }
  if (width < 0) return;
  // A new minimum size drops the control's remembered best size, and the
  // toolkit measures a control again in time that grows with the controls
  // beside it: thousands of cells would make the list's layout quadratic.
  // The best size does not depend on the minimum, so it is kept, raised to
  // the minimum as the toolkit would.
  wxSize best = control.GetBestSize();
  control.SetMinSize(wxSize(width, wxDefaultCoord));
  best.IncTo(control.GetMinSize());
  best.DecToIfSpecified(control.GetMaxSize());
  control.CacheBestSize(best);
}

// Gives the first row a blank text in each column where it has no control, and tells whether any
// were added. Existing cells are left as they are, so repeated calls add nothing more.
bool FieldListCtrl::ensureFillerTexts() {
  if (rows_.empty()) return false;
  Row& first = *rows_.front();
  bool added = false;
  for (const ColumnDefinition& column : columns_) {
    if (first.cells_.count(column.id) != 0) continue;
    // Wide enough for the column to keep a width, blank so that nothing shows.
    const wxString label = " " + wxString(' ', column.id.size() + 4);
    first.setControl(column.id,
                     new wxStaticText(body_, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText"));
    added = true;
  }
  // New texts start in default colours, which would stand out if the first row is the selected
  // one.
  if (added) refreshHighlight(first);
  return added;
}

void FieldListCtrl::refreshHighlight(Row& row) { setHighlight(row, !noSelection_ && selectedId_ == row.id_); }

// Colours are read from the system on each call, so rows highlighted after a theme change get the
// new ones. Controls that keep their own colours are passed over.
void FieldListCtrl::setHighlight(Row& row, bool highlighted) {
  const wxColour foreground =
      wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
  const wxColour background = wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_LISTBOX);
  for (const auto& [columnId, control] : row.cells_) {
    if (!takesRowColours(*control)) continue;
    control->SetBackgroundColour(background);
    control->SetForegroundColour(foreground);
    control->Refresh();
  }
}

void FieldListCtrl::scrollToRowIfHidden(std::size_t index) {
  if (body_->IsRowVisible(index)) return;
  body_->ScrollToRow(index);
  body_->Layout();
  body_->Refresh();
}

// The event carries the row's position at the time of the click, not its id; a handler can turn it
// into one with getRowIdAt. ProcessEvent runs the handlers before this returns.
void FieldListCtrl::sendRowClicked(std::size_t index) {
  wxCommandEvent clicked(EVT_FIELDLISTCTRL_ROW_CLICKED, GetId());
  clicked.SetInt(static_cast<int>(index));
  GetEventHandler()->ProcessEvent(clicked);
}

// Thawing is the moment for a layout that came due in the body while the list was frozen. body_ is
// null until Create has made it.
void FieldListCtrl::DoThaw() {
  wxPanel::DoThaw();
  if (body_ != nullptr) body_->layoutIfDue();
}

// Clears the whole client area first, because with wxBG_STYLE_PAINT nothing else erases it, then
// draws the frame through the theme or as a plain rectangle.
void FieldListCtrl::onPaint(wxPaintEvent& event) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize client = GetClientSize();
  if (themed()) {
    wxRendererNative::Get().DrawTextCtrl(this, dc, wxRect(0, 0, client.x + 1, client.y + 1),
                                         IsEnabled() ? 0 : int{wxCONTROL_DISABLED});
  } else {
    // Some platforms give the active border no colour of its own.
    wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER);
    if (!frame.IsOk() || frame == GetBackgroundColour()) frame = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    dc.SetPen(wxPen(frame));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(client));
  }
  event.Skip();
}

// The header is null if a size event arrives while Create is still making the panel. Skip passes
// the event on, so that the sizer still lays out header and body.
void FieldListCtrl::onSize(wxSizeEvent& event) {
  if (header_ != nullptr) header_->Refresh();
  event.Skip();
}

}  // namespace orvanto
