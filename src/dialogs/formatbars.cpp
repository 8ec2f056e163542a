/*
 * Edits how the bars of the active layout are drawn. Two pieces of state steer the page:
 * currentBar_, set by choosing a row in the grid, and region_, set by clicking a part of the
 * sample bar. Either choice ends in updateControls, which loads the controls from the style, shows
 * the section that fits the region and redraws the preview. currentBar_ shares its object with the
 * layout's list, so it is the layout's own style and not a copy. The controls must exist before
 * regions are measured, and regions must be measured before the preview is drawn.
 */
#include "dialogs/formatbars.h"

#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/barregionpreview.h"
#include "dialogs/formathost.h"
#include "dialogs/gridcellbarrenderer.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace orvanto {

namespace {

// In the order of the bar-text types: an entry's index is the type stored.
const char* const kTextTypeLabels[] = {
    "None",        "Activity ID",   "Description",       "Early Start",        "Late Start",       "Early Finish",
    "Late Finish", "Activity Type", "Budgeted Cost",     "Cost To Date",       "Calendar",         "Cost Account",
    "Free Float",  "Total Float",   "Original Duration", "Remaining Duration", "Percent Complete", "Storepoint",
};
// 18 entries, so types 0 to 17 can be selected; updateControls checks against this before it uses
// a type as an index.
constexpr int kTextTypeCount = static_cast<int>(std::size(kTextTypeLabels));

// In the order of the endpoint shapes: an entry's index is the shape stored.
const char* const kShapeLabels[] = {"Square", "Circle", "Triangle", "Inverted Triangle"};
constexpr int kShapeCount = static_cast<int>(std::size(kShapeLabels));
// What the choice shows for a shape it has no entry for.
constexpr int kUnknownShapeEntry = schedule::EndpointInfo::Triangle;

// The colour a transparent centre bar shows in its button.
const schedule::rgb_t kTransparentCenterColour(0.682, 0.98, 0.0, 1.0);

// Button ids count up from kFirstRegionId while region values start at 1: the button with id
// kFirstRegionId + 4 stands for the region of value 5. createAppearance hands out the ids by the
// same rule.
BarRegion regionOfButton(wxWindowID id) { return static_cast<BarRegion>(id - FormatBars::kFirstRegionId + 1); }

// The region arrays start at 0, so the region of value 1 has slot 0. BarRegion::None has no slot
// and must be ruled out before calling this.
std::size_t indexOf(BarRegion region) { return static_cast<std::size_t>(static_cast<int>(region) - 1); }

// Where each region's button sits in the picker's three-by-three grid: the
// middle cell holds the two endpoints and the centre bar side by side.
constexpr std::array kPickerCells = {BarRegion::TopLeft,    BarRegion::TopCenter,    BarRegion::TopRight,
                                     BarRegion::MiddleLeft, BarRegion::None,         BarRegion::MiddleRight,
                                     BarRegion::BottomLeft, BarRegion::BottomCenter, BarRegion::BottomRight};

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(FormatBars, FormatOptionsPage)
  EVT_GRID_SELECT_CELL(FormatBars::onBarSelected)
  EVT_COMMAND_RANGE(FormatBars::kFirstRegionId, FormatBars::kFirstRegionId + kBarRegionCount - 1, wxEVT_BUTTON,
                    FormatBars::onRegionClicked)
  EVT_CHOICE(FormatBars::kTextTypeId, FormatBars::onTextTypeChosen)
  EVT_BUTTON(FormatBars::kFontId, FormatBars::onFont)
  EVT_CHECKBOX(FormatBars::kEndpointShownId, FormatBars::onEndpointShown)
  EVT_SPINCTRL(FormatBars::kEndpointSizeId, FormatBars::onEndpointSizeSpin)
  EVT_TEXT(FormatBars::kEndpointSizeId, FormatBars::onEndpointSizeText)
  EVT_BUTTON(FormatBars::kEndpointColourId, FormatBars::onEndpointColour)
  EVT_CHOICE(FormatBars::kEndpointShapeId, FormatBars::onEndpointShape)
  EVT_CHECKBOX(FormatBars::kCenterShownId, FormatBars::onCenterShown)
  EVT_CHECKBOX(FormatBars::kNeckId, FormatBars::onNeckNonWork)
  EVT_SPINCTRL(FormatBars::kCenterHeightId, FormatBars::onCenterHeight)
  EVT_BUTTON(FormatBars::kCenterColourId, FormatBars::onCenterColour)
  EVT_BUTTON(FormatBars::kResetId, FormatBars::onResetDefaults)
wxEND_EVENT_TABLE()
    // clang-format on

    FormatBars::FormatBars(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size),
      // The host, not the page: a renderer may outlive the page by a little.
      samples_(std::make_shared<BarSampleSource>(
          [&host]() -> schedule::Layout* { return host.document().getProjectManager().getActiveLayout(); })) {
  // Done before any control exists, so what is remembered is the state before this page can change
  // it.
  rememberStyles();
  CreateControls();
  // The window is fitted to the page before any row is chosen: the page asks
  // for the room of its group with the tallest section in it, which it needs
  // once a row is chosen.
  sections_->Show(textSection_, false);
  sections_->Show(centerSection_, false);
  // Sets the page's minimum size, which DoGetBestSize reports and makeRoom later compares with.
  // The endpoint section is still visible at this point, so its room is counted.
  if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
  // Filling the list chose its first row on the way; nothing is chosen until
  // the planner chooses. Hidden here once: hiding it while painting would
  // lay out and paint again without end.
  currentBar_.reset();
  region_ = BarRegion::None;
  // Stays true until onBarSelected sees a selection. Meanwhile the appearance group and its hint
  // remain hidden.
  noBarChosen_ = true;
  showAppearance(false);
  measureRegions();
  drawPreview();
}

FormatBars::~FormatBars() { currentBar_.reset(); }

// The minimum size stands for the best size, so a parent sizer gives the page the room that
// makeRoom has asked for.
wxSize FormatBars::DoGetBestSize() const { return GetMinSize(); }

// Keeps both the pointers and copies of the values. The pointers hold the list's members and
// order, while the copies stay unchanged when a shared style is edited. A null entry gets a
// default value so that both lists keep the same indexes: {A, null, C} gives three values, the
// second a default one. Without an active layout nothing is remembered.
void FormatBars::rememberStyles() {
  const schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return;
  originalBars_ = layout->getBars();
  originalValues_.clear();
  for (const auto& bar : originalBars_) originalValues_.push_back(bar ? *bar : schedule::BarDrawingInfo());
  originalModified_ = layout->isModified();
}

void FormatBars::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* available = new wxStaticBoxSizer(wxVERTICAL, this, _("Available bars"));
  top->Add(available, 0, wxEXPAND | wxALL, border);
  grid_ = new wxGrid(available->GetStaticBox(), kGridId, wxDefaultPosition,
                     wxSize(-1, ConvertDialogToPixels(wxSize(0, 85)).y), wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE);
  available->Add(grid_, 1, wxEXPAND | wxALL, border);

  createAppearance(top, border);
  top->Add(new wxButton(this, kResetId, _("Reset to defaults")), 0, wxALL, border);
  SetSizer(top);

  grid_->Bind(wxEVT_SIZE, &FormatBars::onGridSize, this);
  setUpGrid();
  // Appending rows can select a cell, which runs onBarSelected and through it updateControls,
  // showRegionSection and makeRoom. The appearance controls and the page's sizer therefore have to
  // be in place before this call.
  fillBarList();
  // The tables hold untranslated text; translating here uses the language in force when the page
  // is made.
  for (const char* label : kTextTypeLabels) textType_->Append(wxGetTranslation(label));
  for (const char* label : kShapeLabels) endpointShape_->Append(wxGetTranslation(label));
}

void FormatBars::createAppearance(wxSizer* top, int border) {
  appearance_ = new wxStaticBoxSizer(wxVERTICAL, this, _("Configure Bar Appearance"));
  top->Add(appearance_, 0, wxEXPAND | wxALL, border);
  wxWindow* inside = appearance_->GetStaticBox();

  picker_ = new wxPanel(inside, kRegionPickerId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
  // The region buttons ask for just one pixel each, so this minimum is what gives the picker its
  // height.
  picker_->SetMinSize(wxSize(-1, ConvertDialogToPixels(wxSize(0, 60)).y));
  auto* cells = new wxGridSizer(3, 3, 0, 0);
  // A single white pixel gives each button a valid picture to start with; drawPreview replaces it.
  wxImage white(1, 1);
  white.SetRGB(0, 0, 255, 255, 255);
  const wxBitmap blank(white);
  for (int k = 1; k <= kBarRegionCount; ++k) {
    auto* button = new wxBitmapButton(picker_, kFirstRegionId + k - 1, blank, wxDefaultPosition, wxDefaultSize,
                                      wxBU_EXACTFIT | wxBORDER_NONE);
    button->SetBackgroundColour(*wxWHITE);
    button->SetToolTip(_("Click to modify"));
    // The picker decides the sizes; a picture must not make its button grow.
    button->SetMinSize(wxSize(1, 1));
    regionButtons_[static_cast<std::size_t>(k - 1)] = button;
  }
  // The buttons were created in the order of their region values, which sets their ids, and are
  // placed here in the order seen on screen.
  for (const BarRegion cell : kPickerCells) {
    if (cell != BarRegion::None) {
      cells->Add(regionButtons_[indexOf(cell)], 1, wxEXPAND);
      continue;
    }
    // Shares of 1, 2 and 1: a middle cell 200 pixels wide gives the endpoints 50 each and the
    // centre bar 100.
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(regionButtons_[indexOf(BarRegion::LeftEndpoint)], 1, wxEXPAND);
    bar->Add(regionButtons_[indexOf(BarRegion::CenterBar)], 2, wxEXPAND);
    bar->Add(regionButtons_[indexOf(BarRegion::RightEndpoint)], 1, wxEXPAND);
    cells->Add(bar, 1, wxEXPAND);
  }
  picker_->SetSizer(cells);
  picker_->Bind(wxEVT_SIZE, &FormatBars::onPickerSize, this);
  appearance_->Add(picker_, 0, wxEXPAND | wxALL, border);

  hint_ = new wxStaticText(inside, wxID_STATIC, _("Click region to configure"));
  hint_->SetForegroundColour(wxColour(100, 100, 100));
  appearance_->Add(hint_, 0, wxALL, border);

  // A sizer of their own lets showRegionSection show one section and hide the others without
  // touching the picker or the hint.
  sections_ = new wxBoxSizer(wxVERTICAL);
  textSection_ = createTextSection(inside, border);
  endpointSection_ = createEndpointSection(inside, border);
  centerSection_ = createCenterSection(inside, border);
  sections_->Add(textSection_, 0, wxEXPAND | wxALL, border);
  sections_->Add(endpointSection_, 0, wxEXPAND | wxALL, border);
  sections_->Add(centerSection_, 0, wxEXPAND | wxALL, border);
  appearance_->Add(sections_, 0, wxEXPAND);
}

wxStaticBoxSizer* FormatBars::createTextSection(wxWindow* parent, int border) {
  auto* section = new wxStaticBoxSizer(wxHORIZONTAL, parent, _("Configure Text"));
  wxWindow* box = section->GetStaticBox();
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  section->Add(new wxStaticText(box, wxID_STATIC, _("Text")), 0, centred, border);
  // Empty until CreateControls appends the labels, after the bar list has been filled.
  textType_ = new wxChoice(box, kTextTypeId);
  section->Add(textType_, 1, centred, border);
  section->Add(new wxStaticText(box, wxID_STATIC, _("Font")), 0, centred, border);
  // Kept out of the sizer: showing the section must not show it.
  fontFace_ = new wxTextCtrl(box, kFontFaceId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  fontFace_->Hide();
  font_ = new FontButton(box, kFontId);
  section->Add(font_, 0, centred, border);
  return section;
}

wxStaticBoxSizer* FormatBars::createEndpointSection(wxWindow* parent, int border) {
  auto* section = new wxStaticBoxSizer(wxVERTICAL, parent, _("Configure Endpoint"));
  wxWindow* box = section->GetStaticBox();
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  endpointShown_ = new wxCheckBox(box, kEndpointShownId, _("Show"));
  section->Add(endpointShown_, 0, wxALL, border);
  auto* sizeLine = new wxBoxSizer(wxHORIZONTAL);
  sizeLine->Add(new wxStaticText(box, wxID_STATIC, _("Size")), 0, centred, border);
  endpointSize_ =
      new wxSpinCtrl(box, kEndpointSizeId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
  sizeLine->Add(endpointSize_, 0, centred, border);
  sizeLine->Add(new wxStaticText(box, wxID_STATIC, _("Color")), 0, centred, border);
  endpointColour_ = new ColorButton(box, kEndpointColourId, wxDefaultPosition, ConvertDialogToPixels(wxSize(27, 14)));
  sizeLine->Add(endpointColour_, 0, centred, border);
  section->Add(sizeLine, 0);
  auto* shapeLine = new wxBoxSizer(wxHORIZONTAL);
  shapeLine->Add(new wxStaticText(box, wxID_STATIC, _("Shape")), 0, centred, border);
  endpointShape_ = new wxChoice(box, kEndpointShapeId);
  shapeLine->Add(endpointShape_, 1, centred, border);
  section->Add(shapeLine, 0, wxEXPAND);
  return section;
}

wxStaticBoxSizer* FormatBars::createCenterSection(wxWindow* parent, int border) {
  auto* section = new wxStaticBoxSizer(wxVERTICAL, parent, _("Configure Center Bar"));
  wxWindow* box = section->GetStaticBox();
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  centerShown_ = new wxCheckBox(box, kCenterShownId, _("Show"));
  section->Add(centerShown_, 0, wxALL, border);
  neck_ = new wxCheckBox(box, kNeckId, _("Neck Non-Working Days"));
  section->Add(neck_, 0, wxALL, border);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(new wxStaticText(box, wxID_STATIC, _("Height")), 0, centred, border);
  centerHeight_ =
      new wxSpinCtrl(box, kCenterHeightId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
  line->Add(centerHeight_, 0, centred, border);
  line->Add(new wxStaticText(box, wxID_STATIC, _("Color")), 0, centred, border);
  centerColour_ = new ColorButton(box, kCenterColourId, wxDefaultPosition, ConvertDialogToPixels(wxSize(27, 14)));
  line->Add(centerColour_, 0, centred, border);
  section->Add(line, 0);
  return section;
}

// Creates the grid with no rows; fillBarList adds them and switches to selecting whole rows.
// CreateGrid may be called just once for a grid, so it is kept apart from the filling, which
// clears old rows first.
void FormatBars::setUpGrid() {
  grid_->CreateGrid(0, 3, wxGrid::wxGridSelectCells);
  int rowHeight = ConvertDialogToPixels(wxSize(0, 10)).y;
  // An odd height puts the sample's middle on a whole pixel.
  if (rowHeight % 2 == 0) ++rowHeight;
  // A height of 20 becomes 21, which leaves 10 pixels on each side of the middle one.
  grid_->SetDefaultRowSize(rowHeight);
  grid_->SetRowLabelSize(0);
  grid_->UseNativeColHeader();
}

// Rebuilds the rows from the active layout, or leaves the grid empty without one. Null entries get
// no row, so a row number is not an index into the layout's list: with {A, null, B}, B is in row 1
// but at index 2. That is why onBarSelected looks a style up by its name.
void FormatBars::fillBarList() {
  // Holds back repainting until the matching EndBatch; the two calls must stay paired.
  grid_->BeginBatch();
  grid_->ClearSelection();
  if (grid_->GetNumberRows() > 0) grid_->DeleteRows(0, grid_->GetNumberRows());
  grid_->SetColLabelValue(0, _("Bar Name"));
  grid_->SetColLabelValue(1, _("Description"));
  grid_->SetColLabelValue(2, _("Appearance"));
  grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  grid_->SetLabelFont(font);
  grid_->SetDefaultCellFont(font);
  if (const schedule::Layout* layout = activeLayout()) {
    // A copy: the rows' events may not change the list under the loop, but
    // nothing should rely on that.
    const std::vector<std::shared_ptr<schedule::BarDrawingInfo>> bars = layout->getBars();
    for (const auto& bar : bars) {
      if (!bar) continue;
      grid_->AppendRows(1);
      const int row = grid_->GetNumberRows() - 1;
      grid_->SetCellValue(row, 0, wxString::FromUTF8(bar->getName()));
      grid_->SetCellValue(row, 1, wxString::FromUTF8(bar->getDescription()));
      // The grid takes over the new renderer and releases it with the cell, so it is not deleted
      // here. The renderer shares samples_ with the page.
      grid_->SetCellRenderer(row, 2, new GridCellBarRenderer(samples_));
      // The name cell doubles as the key for finding the style, so its text must not be editable.
      for (int column = 0; column < 3; ++column) grid_->SetReadOnly(row, column);
    }
  }
  grid_->EndBatch();
  // The first row appended became the current cell while its name was still
  // empty; whatever that did, no style is chosen after a fill.
  currentBar_.reset();
}

// Spreads the three columns over the client width, which leaves out any scrollbar. The event is
// skipped so that the grid still does its own work on resizing.
void FormatBars::onGridSize(wxSizeEvent& event) {
  const GridColumnWidths widths = barGridColumnWidths(grid_->GetClientSize().x);
  grid_->SetColSize(0, widths.name);
  grid_->SetColSize(1, widths.description);
  grid_->SetColSize(2, widths.appearance);
  event.Skip();
}

// The event is not skipped, so the panel's own automatic layout does not run and Layout is called
// by hand. The regions are measured after it, when the buttons have their new sizes, and the
// pictures are redrawn only if one of those sizes changed.
void FormatBars::onPickerSize(wxSizeEvent& /*event*/) {
  picker_->Layout();
  const std::array<wxSize, kBarRegionCount> before = regionSizes_;
  measureRegions();
  if (regionSizes_ != before) drawPreview();
}

void FormatBars::onBarSelected(wxGridEvent& event) {
  // The first selection brings up the appearance group, before the style is looked up.
  if (noBarChosen_) {
    noBarChosen_ = false;
    showAppearance(true);
  }
  const int row = event.GetRow();
  // The grid also sends this event when a cell is deselected; that must not disturb the current
  // choice.
  if (event.Selecting() && row >= 0 && row < grid_->GetNumberRows()) {
    const std::string name = grid_->GetCellValue(row, 0).utf8_string();
    // Dropped before the search, so that an empty or unknown name leaves no style chosen instead
    // of the previous row's.
    currentBar_.reset();
    schedule::Layout* layout = activeLayout();
    if (!name.empty() && layout != nullptr) {
      const auto& bars = layout->getBars();
      // The first style with the name is taken. Null entries are passed over, as they are when the
      // list is filled.
      const auto found = std::find_if(bars.begin(), bars.end(),
                                      [&name](const auto& bar) { return bar != nullptr && bar->getName() == name; });
      if (found != bars.end()) {
        currentBar_ = *found;
      } else {
        LOG(ERROR) << "Could not find bar selected in format bars: " << name;
      }
    }
    updateControls();
  }
  event.Skip();
}

// Works without a chosen style too: updateControls then loads no values but still updates the
// section and the highlighted region.
void FormatBars::onRegionClicked(wxCommandEvent& event) {
  region_ = regionOfButton(event.GetId());
  updateControls();
  event.Skip();
}

// Loads the controls of all three sections, whichever region is chosen, and leaves it to
// showRegionSection to decide which can be seen. loading_ marks the time in which values come from
// the style and not from the planner, so no path may leave this function before it is cleared.
void FormatBars::updateControls() {
  loading_ = true;
  if (currentBar_) {
    const schedule::TextInfo text = getSelectedText();
    // Type 17 selects "Storepoint"; -1 or 18 has no entry and leaves the choice blank.
    textType_->SetSelection(text.getType() >= 0 && text.getType() < kTextTypeCount ? text.getType() : wxNOT_FOUND);
    if (wxFont* font = toWxFont(text.getFont())) fontFace_->SetFont(*font);
    // ChangeValue, unlike SetValue, sends no text event.
    fontFace_->ChangeValue(wxString::FromUTF8(text.getFont().face));

    const schedule::EndpointInfo endpoint = getSelectedEndpoint();
    endpointShown_->SetValue(endpoint.getType() != schedule::EndpointInfo::None);
    const int shape = endpoint.getShape();
    // Just the display falls back for an unknown shape; the stored shape is not changed here.
    endpointShape_->SetSelection(shape >= 0 && shape < kShapeCount ? shape : kUnknownShapeEntry);
    // The cast drops any fraction, so a width of 7.8 would show as 7.
    endpointSize_->SetValue(static_cast<int>(endpointWidth(endpoint)));
    // For other endpoint types the button keeps the colour it showed before.
    if (endpoint.getType() == schedule::EndpointInfo::Vector) {
      endpointColour_->setColour(toWxColour(endpoint.getBody().color));
    }

    const schedule::BarDrawingInfo::BarInfo& bar = currentBar_->getBarInfo();
    centerShown_->SetValue(bar.getType() != schedule::BarDrawingInfo::BarInfo::None);
    neck_->SetValue(bar.getNonWorkBehavior() == schedule::BarDrawingInfo::BarInfo::NonWorkBehavior::Neck);
    centerHeight_->SetValue(bar.getHeight());
    // A transparent fill is shown by a fixed marker colour instead of the colour stored in the
    // style.
    const bool transparent = bar.getBody().style == schedule::FillStyle::Transparent;
    centerColour_->setColour(toWxColour(transparent ? kTransparentCenterColour : bar.getBody().color));
  }
  loading_ = false;
  showRegionSection();
  drawPreview();
}

// Shows the section for the chosen region, or none when no region is chosen. It also runs while
// the group is hidden, and then changes no visibility; showAppearance calls it again once the
// group is shown.
void FormatBars::showRegionSection() {
  const bool text = isTextRegion(region_);
  const bool endpoint = isEndpointRegion(region_);
  const bool center = region_ == BarRegion::CenterBar;
  // Inside a hidden group nothing is shown, or it would show through.
  if (appearanceShown_) {
    // The hint is for the moment between choosing a bar and choosing a region.
    appearance_->Show(hint_, region_ == BarRegion::None && !noBarChosen_);
    sections_->Show(textSection_, text);
    sections_->Show(endpointSection_, endpoint);
    sections_->Show(centerSection_, center);
  }
  endpointSection_->Layout();
  sections_->Layout();
  appearance_->Layout();
  // Comes before the page's own Layout, so that the page is laid out in the size it ends up with.
  if (appearanceShown_) makeRoom();
  Layout();
}

// Grows the page's minimum, and the window around it if needed, but shrinks neither, so moving
// between regions does not make the window jump.
void FormatBars::makeRoom() {
  // The controls measure themselves only once shown, so the room the page
  // asked for when it was made may be short of what the group needs now.
  const wxSize needed = ClientToWindowSize(GetSizer()->GetMinSize());
  const wxSize held = GetMinSize();
  if (needed.x <= held.x && needed.y <= held.y) return;
  // Each direction keeps the larger value: 300 by 420 needed and 320 by 400 held gives 320 by 420.
  SetMinSize(wxSize(std::max(needed.x, held.x), std::max(needed.y, held.y)));
  // wxWidgets caches the best size; without this the window would go on using the old one below.
  InvalidateBestSize();
  wxWindow* window = wxGetTopLevelParent(this);
  // The page's new minimum stands even when there is no window with a sizer to enlarge.
  if (window == nullptr || window->GetSizer() == nullptr) return;
  const wxSize best = window->GetBestSize();
  const wxSize now = window->GetSize();
  wxSize least = window->GetMinSize();
  least.IncTo(best);
  window->SetMinSize(least);
  // A direction that is already large enough is left alone. With a best size of 500 by 600, a
  // window of 640 by 560 becomes 640 by 600.
  if (best.x > now.x || best.y > now.y) window->SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
  window->Layout();
}

// Shows or hides the whole group. Showing is recursive and turns on all three sections and the
// hint, so showRegionSection has to follow at once. appearanceShown_ is set first because
// showRegionSection reads it to decide whether it may change what is visible. Without a sizer
// nothing happens and the flag keeps its value.
void FormatBars::showAppearance(bool show) {
  wxSizer* top = GetSizer();
  if (top == nullptr) return;
  // Showing the group shows every item in it; the section then hides what
  // the region does not use.
  appearanceShown_ = show;
  top->Show(appearance_, show, true);
  if (show) {
    showRegionSection();
  } else {
    Layout();
  }
}

// Pictures are one pixel smaller than the client area each way: 40 by 20 gives 39 by 19.
// onPickerSize compares these sizes to decide whether to redraw.
void FormatBars::measureRegions() {
  for (std::size_t i = 0; i < regionSizes_.size(); ++i) {
    const wxSize client = regionButtons_[i]->GetClientSize();
    regionSizes_[i] = wxSize(client.x - 1, client.y - 1);
  }
}

// Draws each region's picture again, since a new style, a new region or a new size can alter more
// than one of them. With no style chosen the drawing code is given a null style.
void FormatBars::drawPreview() {
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const PixelsPerInch ppi = samples_->resolutionOf(*this);
  for (int k = 1; k <= kBarRegionCount; ++k) {
    const auto region = static_cast<BarRegion>(k);
    BarRegionPicture picture;
    picture.style = currentBar_.get();
    picture.region = region;
    picture.selected = region_;
    // Each picture is told the left endpoint's width, so a change in that one size calls for
    // redrawing the other regions as well.
    picture.leftEndpointWidth = regionSizes_[indexOf(BarRegion::LeftEndpoint)].x;
    picture.highlight = highlight;
    picture.ppi = ppi;
    const wxImage image = drawBarRegion(samples_->visualizer(), picture, regionSizes_[indexOf(region)]);
    // When no valid image comes back, the button keeps the picture it had.
    if (image.IsOk()) regionButtons_[indexOf(region)]->SetBitmapLabel(wxBitmap(image));
  }
  ++previewDraws_;
}

// Gives the picture last set on the region's button. None has no button, so it answers an invalid
// bitmap before indexOf could produce a slot outside the array.
wxBitmap FormatBars::regionBitmap(BarRegion region) const {
  if (region == BarRegion::None) return wxBitmap();
  return regionButtons_[indexOf(region)]->GetBitmapLabel();
}

}  // namespace orvanto
