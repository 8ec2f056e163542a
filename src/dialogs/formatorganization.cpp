/*
 * Edits a private copy of the active layout's code options through a grid with one row a code. The
 * constructor copies the options and matches them with the code library; the rows are made later,
 * when the page is first shown or its grid is asked for. Cell handlers find their option through
 * the row id, the code's uuid as text, and change only the copy. Up and Down move the grid row and
 * the option together, so both keep one order. Applying hands the copy to the layout and, after a
 * move, its order to the code library.
 */
#include "dialogs/formatorganization.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/fieldlistctrl.h"
#include "dialogs/formathost.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/codecolors.h"
#include "projectmanager.h"
#include "uuid.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <span>
#include <string>
#include <utility>

namespace orvanto {

namespace {

const wxSize kColorButtonSize(40, 22);
constexpr int kShownColumnWidth = 50;
// The swatch is narrower than its column's title.
constexpr int kAtLeastTitleWidth = -2;

// What a code starts with when the layout holds no option for it.
const schedule::font_t kNewOptionFont{
    "Arial", 10, schedule::font_t::Swiss, schedule::font_t::Bold, schedule::font_t::NormalStyle, false};

FieldListCtrl::ColumnDefinition column(const std::string& id, const std::string& title, bool growable,
                                       std::int32_t horizontalAlignment, std::int32_t width = -1) {
  FieldListCtrl::ColumnDefinition definition(id);
  definition.title = title;
  definition.growable = growable;
  definition.horizontalAlignment = horizontalAlignment;
  definition.width = width;
  return definition;
}

// Colours go by the code's place in the library and start over when the palette runs out: with 12
// pairs, position 14 takes pair 14 % 12 = 2. The palette must not be empty, since the remainder
// would then divide by zero. A new option starts out shown.
schedule::CodeOption newOption(const schedule::ActivityCode& code, std::size_t position) {
  const std::span<const schedule::CodeColorPair> palette = schedule::defaultCodeColors();
  const schedule::CodeColorPair& colours = palette[position % palette.size()];
  return {code.getUuid(), kNewOptionFont, colours.fontColor, colours.color, true};
}

// The face drawn in itself, at the size the toolkit draws labels.
wxFont faceSample(const std::string& face) {
  // A copy, so that setting the face leaves the toolkit's shared normal font as it is.
  wxFont font = *wxNORMAL_FONT;
  font.SetFaceName(wxString::FromUTF8(face));
  return font;
}

}  // namespace

// Names wxPanel as the base because FormatOptionsPage, which stands between them, declares no
// wxWidgets class information.
wxIMPLEMENT_CLASS(FormatOrganization, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatOrganization, FormatOptionsPage)
  EVT_BUTTON(FormatOrganization::kUpId, FormatOrganization::onUp)
  EVT_BUTTON(FormatOrganization::kDownId, FormatOrganization::onDown)
wxEND_EVENT_TABLE()
    // clang-format on

    FormatOrganization::FormatOrganization(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size) {
  // Has to come before CreateControls, which matches this copy with the code library. Without a
  // layout the copy starts empty and each code gets a new option.
  if (const schedule::Layout* layout = activeLayout()) options_ = layout->getCodeOptions();
  CreateControls();
  if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
}

void FormatOrganization::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* organization = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Organization"));
  top->Add(organization, 1, wxEXPAND | wxALL, border);
  grid_ = new FieldListCtrl(organization->GetStaticBox(), kGridId, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxBORDER_THEME);
  organization->Add(grid_, 1, wxEXPAND | wxALL, border);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  organization->Add(moves, 0, wxALIGN_TOP | wxALL, 0);
  moves->Add(
      new wxButton(organization->GetStaticBox(), kUpId, _("Up"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
      wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  moves->Add(
      new wxButton(organization->GetStaticBox(), kDownId, _("Down"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
      0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* visibility = new wxStaticBoxSizer(wxVERTICAL, this, _("Network Diagram Code Visibility"));
  top->Add(visibility, 0, wxEXPAND | wxALL, border);
  labels_ = new wxCheckBox(visibility->GetStaticBox(), kLabelsId, _("Labels"));
  outlines_ = new wxCheckBox(visibility->GetStaticBox(), kOutlinesId, _("Outlines"));
  backgrounds_ = new wxCheckBox(visibility->GetStaticBox(), kBackgroundsId, _("Backgrounds"));
  for (wxCheckBox* box : {labels_, outlines_, backgrounds_}) visibility->Add(box, 0, wxALIGN_LEFT | wxALL, border);

  // The options are settled here although the rows come later: apply writes them even when the
  // planner never turned to this page.
  syncWithCodeLibrary();
  defineColumns();
  if (const schedule::Layout* layout = activeLayout()) {
    labels_->SetValue(layout->getCodeLabelsVisible());
    outlines_->SetValue(layout->getCodeOutlinesVisible());
    backgrounds_->SetValue(layout->getCodeBackgroundsVisible());
  }
}

// Builds a new list by walking the library and looking up each code's option by uuid. With codes
// A, B, C in the library and options C, X, A in the layout, the result is A and C as stored, with
// a new B between them coloured for position 1.
void FormatOrganization::syncWithCodeLibrary() {
  const schedule::ActivityManager* schedule = project().getActiveActivityManager();
  // The options then stay as the layout stored them, in its order.
  if (schedule == nullptr) {
    LOG(ERROR) << "The Organization page has no active schedule to take the activity codes from";
    return;
  }
  // Whatever order the layout stored, the rows start in the library's order,
  // which is what lets a changed order be written back into the library.
  std::vector<schedule::CodeOption> synced;
  const std::vector<schedule::ActivityCode>& codes = schedule->getActivityCodes();
  synced.reserve(codes.size());
  for (std::size_t position = 0; position < codes.size(); ++position) {
    const schedule::ActivityCode& code = codes[position];
    const auto found = std::find_if(options_.begin(), options_.end(), [&code](const schedule::CodeOption& option) {
      return option.codeUuid == code.getUuid();
    });
    if (found != options_.end()) {
      synced.push_back(std::move(*found));
      // A second option of the same code must not take the moved one's place.
      options_.erase(found);
    } else {
      synced.push_back(newOption(code, position));
    }
  }
  // What is still in the old list is dropped here: options of codes the library does not have, and
  // second options of one code.
  options_ = std::move(synced);
}

// Callers get the grid with its rows in place, even if the page has not been shown yet.
FieldListCtrl* FormatOrganization::getGrid() {
  ensureRows();
  return grid_;
}

void FormatOrganization::pageShown() { ensureRows(); }

void FormatOrganization::defineColumns() {
  // The font button's column has no title, since the face column before it already says "Font".
  // The two text columns are the ones that grow.
  grid_->setColumnDefinitions(
      {column(kCodeColumn, "Code", true, 0), column(kFontFaceColumn, "Font", true, 2),
       column(kFontColumn, "", false, 1), column(kFontColorColumn, "Font Color", false, 1, kAtLeastTitleWidth),
       column(kColorColumn, "Color", false, 1), column(kShownColumn, "Shown", false, 1, kShownColumnWidth)});
  // The height is in dialog units: with characters 16 pixels high, 92 units become 92 * 16 / 8 =
  // 184 pixels. fillRows sets the size again, because the rows can change the width the columns
  // need.
  grid_->SetMinSize(wxSize(grid_->getWidthShowingEveryColumn(), ConvertDialogToPixels(wxSize(0, 92)).GetHeight()));
}

void FormatOrganization::ensureRows() {
  if (rowsFilled_) return;
  // Set before the filling, so that a call arriving in the middle of it cannot add the rows twice.
  rowsFilled_ = true;
  fillRows();
  // The window around was fitted to the empty grid.
  wxWindow* top = wxGetTopLevelParent(this);
  if (top == nullptr || top == this) return;
  // The window may have cached a best size from before the rows were there.
  top->InvalidateBestSize();
  const wxSize size = top->GetSize();
  wxSize wanted = size;
  // IncTo takes the larger value in each direction, so the window can grow but not shrink: 600 by
  // 400 with a best size of 700 by 350 becomes 700 by 400.
  wanted.IncTo(top->GetBestSize());
  if (wanted != size) top->SetSize(wanted);
  // Needed even when the size stays the same, since no size event then makes the window arrange
  // its contents again.
  top->Layout();
}

void FormatOrganization::fillRows() {
  // Five controls a code: the grid lays out and draws once, at the end.
  const wxWindowUpdateLocker frozen(grid_);
  const schedule::ActivityManager* schedule = project().getActiveActivityManager();
  for (const schedule::CodeOption& option : options_) {
    const schedule::ActivityCode* code = schedule != nullptr ? schedule->getActivityCode(option.codeUuid) : nullptr;
    // Reached when there is no active schedule, or when a code has gone from it since the options
    // were matched. The option stays in the working copy without a row.
    if (code == nullptr) {
      LOG(ERROR) << "Could not lookup activity code '" << schedule::uuidToString(option.codeUuid) << "'";
      continue;
    }
    addRow(option, code->getName());
  }
  // Wide enough that no column is cut: the grid's own best size is small.
  grid_->SetMinSize(wxSize(grid_->getWidthShowingEveryColumn(), ConvertDialogToPixels(wxSize(0, 92)).GetHeight()));
  grid_->Layout();
}

void FormatOrganization::addRow(const schedule::CodeOption& option, const std::string& codeName) {
  // The row id must be made exactly as optionOfRow makes it, or the handlers will not find the
  // option behind a cell.
  FieldListCtrl::Row& row = grid_->addRowWithId(schedule::uuidToString(option.codeUuid));
  wxWindow* cells = grid_->getCellParent();
  row.setControl(kCodeColumn, new wxStaticText(cells, wxID_ANY, wxString::FromUTF8(codeName)));
  auto* face = new wxStaticText(cells, wxID_ANY, wxString::FromUTF8(option.font.face));
  face->SetFont(faceSample(option.font.face));
  row.setControl(kFontFaceColumn, face);

  // Each control that raises events gets an id of its own, and its handler is bound on the control
  // itself, so the event table needs no entry for cells. The handlers tell rows apart by the
  // event's object, not by this id.
  const wxWindowID fontId = takeCellId();
  auto* font = new FontButton(cells, fontId);
  font->setCurrentFont(toWxFont(option.font));
  font->setTextColour(toWxColour(option.fontColor));
  font->Bind(wxEVT_BUTTON, &FormatOrganization::onFontClicked, this, fontId);
  row.setControl(kFontColumn, font);

  const wxWindowID fontColorId = takeCellId();
  auto* fontColor =
      new ColorButton(cells, fontColorId, toWxColour(option.fontColor), wxDefaultPosition, kColorButtonSize);
  fontColor->Bind(wxEVT_BUTTON, &FormatOrganization::onFontColorClicked, this, fontColorId);
  row.setControl(kFontColorColumn, fontColor);

  const wxWindowID colorId = takeCellId();
  auto* color = new ColorButton(cells, colorId, toWxColour(option.color), wxDefaultPosition, kColorButtonSize);
  color->Bind(wxEVT_BUTTON, &FormatOrganization::onColorClicked, this, colorId);
  row.setControl(kColorColumn, color);

  const wxWindowID shownId = takeCellId();
  auto* shown = new wxCheckBox(cells, shownId, " ");
  shown->SetValue(option.shown);
  shown->Bind(wxEVT_CHECKBOX, &FormatOrganization::onShownClicked, this, shownId);
  row.setControl(kShownColumn, shown);
}

// Works from the options and the check boxes alone, so it does not matter whether the rows were
// ever made. Without a layout it stops before the library's order is touched.
bool FormatOrganization::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  layout->setCodeOptions(options_);
  if (reordered_) applyCodeOrder();
  layout->setCodeLabelsVisible(labels_->GetValue());
  layout->setCodeOutlinesVisible(outlines_->GetValue());
  layout->setCodeBackgroundsVisible(backgrounds_->GetValue());
  host().refreshEditPanes(true);
  // There is no comparison with former values here: the document is marked if the layout counts as
  // modified by now, including from before this page.
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

void FormatOrganization::applyCodeOrder() {
  schedule::ActivityManager* schedule = project().getActiveActivityManager();
  if (schedule == nullptr) {
    LOG(ERROR) << "The Organization page has no active schedule to reorder the activity codes of";
    return;
  }
  // Once matched with the library, the options hold one entry for each of its codes, so this is a
  // complete order and not only the moved codes.
  std::vector<schedule::Uuid> order;
  order.reserve(options_.size());
  std::transform(options_.begin(), options_.end(), std::back_inserter(order),
                 [](const schedule::CodeOption& option) { return option.codeUuid; });
  schedule->reorderActivityCodes(order);
  host().refreshEditPanes(true);
}

// Compares uuids in text form, because that is what the grid keeps. The index holds only until the
// next move, so handlers look it up afresh on each event.
std::optional<std::size_t> FormatOrganization::optionOfRow(const std::string& rowId) const {
  const auto found = std::find_if(options_.begin(), options_.end(), [&rowId](const schedule::CodeOption& option) {
    return schedule::uuidToString(option.codeUuid) == rowId;
  });
  if (found == options_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - options_.begin());
}

std::optional<std::size_t> FormatOrganization::optionOf(const wxControl* control) const {
  // The grid reports a control it does not hold by throwing; that becomes an empty result, which
  // the handlers take as nothing to do.
  try {
    return optionOfRow(grid_->locateControl(control).rowId);
  } catch (const std::exception&) {
    // The grid has logged that it holds no such control.
    return std::nullopt;
  }
}

std::optional<std::size_t> FormatOrganization::selectedOption() const {
  if (!grid_->hasSelection()) return std::nullopt;
  return optionOfRow(grid_->getSelectedRowId());
}

void FormatOrganization::moveSelected(bool up) {
  const std::optional<std::size_t> position = selectedOption();
  if (!position) return;
  const std::size_t p = *position;
  // Stops at the ends. With three options, Up does nothing at position 0 and Down does nothing at
  // position 2, since 2 + 1 >= 3. This also keeps the swap below inside the vector.
  if (up ? p == 0 : p + 1 >= options_.size()) return;
  const std::string rowId = grid_->getSelectedRowId();
  // The row moves first, and the options follow only if it did, so that a refused move cannot
  // leave the two orders different.
  if (!(up ? grid_->moveRowUp(rowId) : grid_->moveRowDown(rowId))) return;
  std::swap(options_[p], options_[up ? p - 1 : p + 1]);
  // Stays set once a move has been made: Up followed by Down restores the order, yet apply still
  // writes it to the library.
  reordered_ = true;
}

void FormatOrganization::onUp(wxCommandEvent& event) {
  moveSelected(true);
  event.Skip();
}

void FormatOrganization::onDown(wxCommandEvent& event) {
  moveSelected(false);
  event.Skip();
}

void FormatOrganization::onFontClicked(wxCommandEvent& event) {
  // Skipped at the start so that the event passes on whichever of the returns below is taken.
  event.Skip();
  auto* button = dynamic_cast<FontButton*>(event.GetEventObject());
  if (button == nullptr) return;
  const std::optional<std::size_t> position = optionOf(button);
  if (!position) return;
  schedule::CodeOption& option = options_[*position];
  // The button is loaded from the working option first, so the dialog opens on the row's present
  // font and colour.
  button->setCurrentFont(toWxFont(option.font));
  button->setTextColour(toWxColour(option.fontColor));
  // The font dialog offers no colour here: the row's own button sets it.
  if (!button->chooseFont() || button->getCurrentFont() == nullptr) return;
  // Only the font is taken over; the text colour in the option stays as its own button set it.
  option.font = fromWxFont(*button->getCurrentFont());
  FieldListCtrl::Row& row = grid_->getRow(schedule::uuidToString(option.codeUuid));
  auto* face = dynamic_cast<wxStaticText*>(row.getControl(kFontFaceColumn));
  if (face == nullptr) {
    LOG(WARNING) << "Could not find font face static text control";
    return;
  }
  face->SetLabel(wxString::FromUTF8(option.font.face));
  // The new face name may be longer or shorter than the old one, so the cells are arranged again.
  grid_->Layout();
}

void FormatOrganization::onFontColorClicked(wxCommandEvent& event) {
  event.Skip();
  auto* button = dynamic_cast<ColorButton*>(event.GetEventObject());
  if (button == nullptr) return;
  const std::optional<std::size_t> position = optionOf(button);
  // A cancelled choice leaves both the option and the font button alone.
  if (!position || !button->chooseColour()) return;
  schedule::CodeOption& option = options_[*position];
  option.fontColor = fromWxColour(button->getColour());
  FieldListCtrl::Row& row = grid_->getRow(schedule::uuidToString(option.codeUuid));
  // The font button draws its sample in the text colour and has to follow it. The option is
  // already updated, so a row without that button loses only the sample's colour.
  if (auto* font = dynamic_cast<FontButton*>(row.getControl(kFontColumn))) font->setTextColour(button->getColour());
}

void FormatOrganization::onColorClicked(wxCommandEvent& event) {
  event.Skip();
  auto* button = dynamic_cast<ColorButton*>(event.GetEventObject());
  if (button == nullptr) return;
  const std::optional<std::size_t> position = optionOf(button);
  if (!position || !button->chooseColour()) return;
  // No other cell shows the fill colour, so the option is all there is to update.
  options_[*position].color = fromWxColour(button->getColour());
}

void FormatOrganization::onShownClicked(wxCommandEvent& event) {
  event.Skip();
  auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
  if (box == nullptr) return;
  const std::optional<std::size_t> position = optionOf(box);
  if (!position) return;
  // The box has already switched when its event arrives, so this reads the new state.
  options_[*position].shown = box->GetValue();
}

}  // namespace orvanto
