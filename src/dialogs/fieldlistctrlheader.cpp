/*
 * Draws the column titles above the body and tracks which column the mouse is over or pressing. It
 * stores no widths: painting and hit testing both ask the body for each column's current width, so
 * the header must be repainted whenever the body's layout changes them. onMouse records the hot
 * and pressed columns, and onPaint turns them into button states.
 */
#include "dialogs/fieldlistctrl.h"
#include "dialogs/fieldlistctrlparts.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace orvanto {

// clang-format off
wxBEGIN_EVENT_TABLE(FieldListCtrl::Header, wxWindow)
  EVT_PAINT(FieldListCtrl::Header::onPaint)
  EVT_MOUSE_EVENTS(FieldListCtrl::Header::onMouse)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {
  // Themed, the title sits this far into its column and stops this far short of its right edge.
  constexpr int kThemedLabelLeft = 7;
  constexpr int kThemedLabelRight = 2;
  constexpr int kPlainLabelLeft = 5;

  // Compares addresses: when the platform has no native renderer, Get() hands out the generic one
  // itself.
  bool themed() { return &wxRendererNative::Get() != &wxRendererNative::GetGeneric(); }

}  // namespace

FieldListCtrl::Header::Header(FieldListCtrl& owner) : owner_(&owner) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(&owner, wxID_ANY, wxDefaultPosition, wxSize(wxDefaultCoord, kHeight), wxBORDER_NONE);
  SetMinSize(wxSize(wxDefaultCoord, kHeight));
}

int FieldListCtrl::Header::columnAt(int x) const {
  int left = 0;
  for (std::size_t column = 0; column < owner_->columns_.size(); ++column) {
    const int width = owner_->body_->getColumnWidth(owner_->columns_[column].id);
    // Spans include their left edge but not their right: with widths 100 and 60, x = 99 is column
    // 0, x = 100 is column 1 and x = 160 is none.
    if (x >= left && x < left + width) return static_cast<int>(column);
    left += width;
  }
  return -1;
}

void FieldListCtrl::Header::onMouse(wxMouseEvent& event) {
  int hot = -1;
  int pressed = -1;
  if (!event.Leaving()) {
    hot = columnAt(event.GetX());
    const bool leftHeld = event.LeftDown() || (event.LeftIsDown() && !event.LeftUp());
    if (hot >= 0 && leftHeld) pressed = hot;
  }
  // Repaints only on a change, so moving within one column costs nothing. Leaving the window
  // resets both to -1.
  if (hot != hotColumn_ || pressed != pressedColumn_) {
    hotColumn_ = hot;
    pressedColumn_ = pressed;
    Refresh();
  }
  event.Skip();
}

void FieldListCtrl::Header::onPaint(wxPaintEvent& event) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize client = GetClientSize();
  const bool useTheme = themed();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  int x = kFirstColumnX;
  for (std::size_t column = 0; column < owner_->columns_.size(); ++column) {
    const ColumnDefinition& definition = owner_->columns_[column];
    const int width = owner_->body_->getColumnWidth(definition.id);
    // Cut at the client's right edge; a column starting beyond it gets no positive width and is
    // skipped, though x still advances.
    const wxRect cell(x, 1, std::min(width, client.x - x), client.y - 1);
    const wxString title = wxString::FromUTF8(definition.title);
    if (cell.width > 0 && cell.height > 0) {
      if (useTheme) {
        int state = 0;
        // Tested first, because a pressed column is also the hot one.
        if (pressedColumn_ == static_cast<int>(column)) {
          state = wxCONTROL_PRESSED;
        } else if (hotColumn_ == static_cast<int>(column)) {
          state = wxCONTROL_CURRENT;
        }
        wxRendererNative::Get().DrawHeaderButton(this, dc, cell, state);
        // A column 100 wide leaves 91 pixels for the title, which is shortened with an ellipsis if
        // longer. At 9 pixels or less no title is drawn.
        const wxRect label(x + kThemedLabelLeft, 0,
                           std::min(width - kThemedLabelLeft - kThemedLabelRight, client.x - x), client.y);
        if (label.width > 0) {
          dc.DrawLabel(wxControl::Ellipsize(title, dc, wxELLIPSIZE_END, label.width), label,
                       wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        }
      } else {
        wxRendererNative::Get().DrawHeaderButton(this, dc, cell);
        const int textHeight = dc.GetTextExtent(title).y;
        // Centres the text by whole-number halves: a client height of 25 and text 13 high give 12
        // - 6 + 1 = 7.
        dc.DrawText(title, x + kPlainLabelLeft, (client.y - 1) / 2 - textHeight / 2 + 1);
      }
    }
    x += width;
  }
  event.Skip();
}

}  // namespace orvanto
