/*
 * Shows the active layout's sightline record in controls and writes the edited values back on
 * apply. The constructor builds the controls and then loads the record into them; event handlers
 * only enable controls, open the colour chooser or note a visibility choice, and leave the layout
 * alone. The four single lines are driven by a table of member pointers, while the two grids share
 * one set of helper lambdas. Values that no control can show survive because apply edits a copy of
 * the stored record and skips choices without a selection.
 */
#include "dialogs/sightlinespanel.h"

#include "controls/colorbutton.h"
#include "dialogs/formathost.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "layout/sightlines.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace orvanto {

namespace {

// The event table binds handlers by these ids, and onColour and onSingleLineToggled use them to
// find the control meant, so each id must stay unique within the page.
enum : wxWindowID {
  kBackgroundId = 10004,
  kBorderId = 10005,
  kDataDateShownId = 10008,
  kMajorShownId = 10009,
  kMinorShownId = 10010,
  kMajorLineTypeId = 10011,
  kMajorColourId = 10012,
  kMajorSpreadId = 10013,
  kMajorUnitId = 10014,
  kMinorLineTypeId = 10015,
  kMinorColourId = 10016,
  kMinorSpreadId = 10017,
  kMinorUnitId = 10018,
  kProjectStartShownId = 10007,
  kProjectStartColourId = 10019,
  kDataDateColourId = 10020,
  kTodayShownId = 10021,
  kTodayColourId = 10022,
  kProjectStartLineTypeId = 10023,
  kDataDateLineTypeId = 10024,
  kTodayLineTypeId = 10025,
  kProjectFinishShownId = 10026,
  kProjectFinishColourId = 10027,
  kProjectFinishLineTypeId = 10028,
  kPerActivityId = 10029,
  kSharedId = 10030,
};

// The names the chart draws; stored as they stand, so never translated.
const char* const kLineTypes[] = {"Solid", "Dotted", "Short Dash", "Long Dash", "Dot Dash"};

struct GridUnit {
  schedule::BaseUnit unit;
  const char* name;
};
// The order here is also the item order of the unit choices: selectUnit turns a table position
// into a selection and readUnit indexes the table with one. Item 2, for example, is Months in both
// directions.
const GridUnit kGridUnits[] = {{schedule::BaseUnit::Days, "Days"},
                               {schedule::BaseUnit::Weeks, "Weeks"},
                               {schedule::BaseUnit::Months, "Months"},
                               {schedule::BaseUnit::Years, "Years"}};

// Where each single line of the page keeps its values in the record, in the
// page's row order.
struct SingleLineFields {
  // Only marked for translation in the table; CreateControls looks up the translated text when it
  // makes the check box.
  const char* label;
  wxWindowID shownId;
  wxWindowID colourId;
  wxWindowID lineTypeId;
  // Selected when the control is made, and left showing only if there is no active layout to load
  // from.
  const char* initialLineType;
  // Pointers to members let loadFromLayout and apply handle every single line in one loop, with
  // record.*fields.shown naming a different field on each pass.
  bool schedule::Sightlines::*shown;
  schedule::rgb_t schedule::Sightlines::*colour;
  std::string schedule::Sightlines::*lineType;
};
// Entry n describes singleLines_[n], and the loops run to singleLines_.size(), so a line added
// here needs the array in the header enlarged as well, and an entry removed without shrinking the
// array would make them read past the end.
const SingleLineFields kSingleLines[] = {
    {wxTRANSLATE("Project Start"), kProjectStartShownId, kProjectStartColourId, kProjectStartLineTypeId, "Dotted",
     &schedule::Sightlines::projectStartShown, &schedule::Sightlines::projectStartColor,
     &schedule::Sightlines::projectStartLineType},
    {wxTRANSLATE("Project Finish"), kProjectFinishShownId, kProjectFinishColourId, kProjectFinishLineTypeId, "Dotted",
     &schedule::Sightlines::projectFinishShown, &schedule::Sightlines::projectFinishColor,
     &schedule::Sightlines::projectFinishLineType},
    {wxTRANSLATE("Data Date"), kDataDateShownId, kDataDateColourId, kDataDateLineTypeId, "Solid",
     &schedule::Sightlines::dataDateShown, &schedule::Sightlines::dataDateColor,
     &schedule::Sightlines::dataDateLineType},
    {wxTRANSLATE("Today"), kTodayShownId, kTodayColourId, kTodayLineTypeId, "Solid", &schedule::Sightlines::todayShown,
     &schedule::Sightlines::todayColor, &schedule::Sightlines::todayLineType},
};

wxChoice* makeLineTypeChoice(wxWindow* parent, wxWindowID id, const char* initial) {
  auto* choice = new wxChoice(parent, id);
  for (const char* type : kLineTypes) choice->Append(wxString::FromUTF8(type));
  choice->SetStringSelection(wxString::FromUTF8(initial));
  return choice;
}

// Adds the units in table order, without sorting, which is what keeps item numbers and kGridUnits
// positions equal.
wxChoice* makeUnitChoice(wxWindow* parent, wxWindowID id, schedule::BaseUnit initial) {
  auto* choice = new wxChoice(parent, id);
  for (const GridUnit& unit : kGridUnits) {
    const int item = choice->Append(wxString::FromUTF8(unit.name));
    if (unit.unit == initial) choice->SetSelection(item);
  }
  return choice;
}

// The stored name without regard to case; one not offered leaves no selection.
void selectLineType(wxChoice& choice, const std::string& type) {
  // FindString gives wxNOT_FOUND for an unknown name, and SetSelection takes that as clearing the
  // choice. A stored "dotted" selects "Dotted", and that spelling is what apply then writes back.
  choice.SetSelection(choice.FindString(wxString::FromUTF8(type), false));
}

// A unit missing from kGridUnits clears the selection, which readUnit later takes as leave the
// stored unit alone.
void selectUnit(wxChoice& choice, schedule::BaseUnit unit) {
  const auto found = std::find_if(std::begin(kGridUnits), std::end(kGridUnits),
                                  [unit](const GridUnit& offered) { return offered.unit == unit; });
  choice.SetSelection(found == std::end(kGridUnits) ? wxNOT_FOUND
                                                    : static_cast<int>(std::distance(std::begin(kGridUnits), found)));
}

// An unselected choice keeps what the record holds.
void readLineType(const wxChoice& choice, std::string& type) {
  if (choice.GetSelection() != wxNOT_FOUND) type = choice.GetStringSelection().utf8_string();
}

void readUnit(const wxChoice& choice, schedule::BaseUnit& unit) {
  const int selected = choice.GetSelection();
  // The selection is a valid index because the choice was filled from this same table.
  if (selected != wxNOT_FOUND) unit = kGridUnits[selected].unit;
}

}  // namespace

wxIMPLEMENT_CLASS(SightlinesPanel, FormatOptionsPage);

// clang-format off
wxBEGIN_EVENT_TABLE(SightlinesPanel, FormatOptionsPage)
    EVT_CHECKBOX(kProjectStartShownId, SightlinesPanel::onSingleLineToggled)
    EVT_BUTTON(kProjectStartColourId, SightlinesPanel::onColour)
    EVT_CHECKBOX(kProjectFinishShownId, SightlinesPanel::onSingleLineToggled)
    EVT_BUTTON(kProjectFinishColourId, SightlinesPanel::onColour)
    EVT_CHECKBOX(kDataDateShownId, SightlinesPanel::onSingleLineToggled)
    EVT_BUTTON(kDataDateColourId, SightlinesPanel::onColour)
    EVT_CHECKBOX(kTodayShownId, SightlinesPanel::onSingleLineToggled)
    EVT_BUTTON(kTodayColourId, SightlinesPanel::onColour)
    EVT_CHECKBOX(kMajorShownId, SightlinesPanel::onMajorToggled)
    EVT_BUTTON(kMajorColourId, SightlinesPanel::onColour)
    EVT_CHECKBOX(kMinorShownId, SightlinesPanel::onMinorToggled)
    EVT_BUTTON(kMinorColourId, SightlinesPanel::onColour)
    EVT_BUTTON(kBackgroundId, SightlinesPanel::onColour)
    EVT_BUTTON(kBorderId, SightlinesPanel::onColour)
    EVT_RADIOBUTTON(kPerActivityId, SightlinesPanel::onVisibilityChosen)
    EVT_RADIOBUTTON(kSharedId, SightlinesPanel::onVisibilityChosen)
wxEND_EVENT_TABLE();
// clang-format on

SightlinesPanel::SightlinesPanel(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size) {
  // Has to come first: it sets the sizer that the next line asks for, and the sizer can work out
  // its minimum size only once the controls are in it.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre();
}

// Builds both groups from top to bottom, then loads the layout. Colour buttons start white and the
// other controls get initial values, which stay on show when there is no active layout.
void SightlinesPanel::CreateControls() {
  // Dialog units follow the dialog font, so borders and swatches scale with the text.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const wxSize swatch = ConvertDialogToPixels(wxSize(27, 14));
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* linesGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Sightlines"));
  column->Add(linesGroup, 0, wxEXPAND | wxALL, border);
  // The group's controls are children of the static box, not of the page. FindWindow searches
  // descendants, so onColour still reaches them by id.
  wxWindow* linesBox = linesGroup->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  // Columns count from 0, so this is the third one, holding the line types; it takes the width
  // left over.
  grid->AddGrowableCol(2);
  linesGroup->Add(grid, 0, wxEXPAND);
  // Fills the first two cells of a row. The caller must add exactly one more item, because the
  // grid sizer places items in order and a missing or extra one would shift every row after it.
  const auto addRowStart = [&](wxCheckBox* shown, ColorButton* colour) {
    grid->Add(shown, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(colour, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  };

  for (std::size_t line = 0; line < singleLines_.size(); ++line) {
    const SingleLineFields& fields = kSingleLines[line];
    SingleLine& row = singleLines_[line];
    row.shown = new wxCheckBox(linesBox, fields.shownId, wxGetTranslation(fields.label));
    row.colour = new ColorButton(linesBox, fields.colourId, *wxWHITE, wxDefaultPosition, swatch);
    row.lineType = makeLineTypeChoice(linesBox, fields.lineTypeId, fields.initialLineType);
    addRowStart(row.shown, row.colour);
    grid->Add(row.lineType, 0, wxEXPAND | wxALL, border);
  }

  // Makes one grid row and stores its controls in `lines`. Line type, "Every", spread and unit go
  // into a sizer of their own, since together they may take only the third cell.
  const auto addGrid = [&](GridLines& lines, const wxString& label, wxWindowID shownId, wxWindowID colourId,
                           wxWindowID lineTypeId, const char* lineType, wxWindowID spreadId, int spread,
                           wxWindowID unitId, schedule::BaseUnit unit) {
    lines.shown = new wxCheckBox(linesBox, shownId, label);
    lines.colour = new ColorButton(linesBox, colourId, *wxWHITE, wxDefaultPosition, swatch);
    lines.lineType = makeLineTypeChoice(linesBox, lineTypeId, lineType);
    lines.every = new wxStaticText(linesBox, wxID_STATIC, _("Every"));
    // The spin control's range starts at 1, so a step of zero or less cannot be entered. Spread
    // and unit read together, as in "Every 2 Days".
    lines.spread = new wxSpinCtrl(linesBox, spreadId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                  1, 10000, spread);
    // 40 dialog units, unless the toolkit's arrows need more room.
    lines.spread->SetMinSize(
        wxSize(std::max(ConvertDialogToPixels(wxSize(40, -1)).GetWidth(), lines.spread->GetBestSize().GetWidth()), -1));
    lines.unit = makeUnitChoice(linesBox, unitId, unit);
    addRowStart(lines.shown, lines.colour);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(lines.lineType, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(lines.every, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(lines.spread, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(lines.unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(row, 0, wxEXPAND);
  };
  addGrid(major_, _("Major Sightlines"), kMajorShownId, kMajorColourId, kMajorLineTypeId, "Long Dash", kMajorSpreadId,
          1, kMajorUnitId, schedule::BaseUnit::Months);
  addGrid(minor_, _("Minor Sightlines"), kMinorShownId, kMinorColourId, kMinorLineTypeId, "Short Dash", kMinorSpreadId,
          2, kMinorUnitId, schedule::BaseUnit::Days);

  auto* nonWorkGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Non-work"));
  column->Add(nonWorkGroup, 0, wxEXPAND | wxALL, border);
  wxWindow* nonWorkBox = nonWorkGroup->GetStaticBox();
  auto* colours = new wxBoxSizer(wxHORIZONTAL);
  nonWorkGroup->Add(colours, 0, wxEXPAND);
  nonWorkBackground_ = new ColorButton(nonWorkBox, kBackgroundId, *wxWHITE, wxDefaultPosition, swatch);
  nonWorkBorder_ = new ColorButton(nonWorkBox, kBorderId, *wxWHITE, wxDefaultPosition, swatch);
  colours->Add(new wxStaticText(nonWorkBox, wxID_STATIC, _("Background")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  colours->Add(nonWorkBackground_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  colours->Add(new wxStaticText(nonWorkBox, wxID_STATIC, _("Border")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  colours->Add(nonWorkBorder_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // wxRB_GROUP opens a new group, and the radio button made next without that style joins it. The
  // shared button must therefore be created directly after this one for the two to exclude each
  // other.
  perActivity_ = new wxRadioButton(nonWorkBox, kPerActivityId, _("Show Non-Working Days for each activity"),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  shared_ = new wxRadioButton(nonWorkBox, kSharedId, _("Show Non-Working Days shared among all calendars"));
  nonWorkGroup->Add(perActivity_, 0, wxALL, border);
  nonWorkGroup->Add(shared_, 0, wxALL, border);

  SetSizer(column);
  // Comes last because loading dereferences every control made above.
  loadFromLayout();
}

// Copies the record into the controls. Without an active layout it returns early and the values
// set by CreateControls stay.
void SightlinesPanel::loadFromLayout() {
  const schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return;
  const schedule::Sightlines& record = layout->getSightlines();
  for (std::size_t line = 0; line < singleLines_.size(); ++line) {
    const SingleLineFields& fields = kSingleLines[line];
    const SingleLine& row = singleLines_[line];
    // The member access binds tighter than .*, so this reads the record's field that fields.shown
    // points to.
    const bool shown = record.*fields.shown;
    row.shown->SetValue(shown);
    row.colour->Enable(shown);
    // Colour and line type are loaded even for a hidden line, so ticking its box later brings up
    // the stored style.
    row.colour->setColour(toWxColour(record.*fields.colour));
    row.lineType->Enable(shown);
    selectLineType(*row.lineType, record.*fields.lineType);
  }

  // Sets the check box before calling enableGrid, which reads it. SetValue raises no check box
  // event, so the toggle handlers do not run here and the enabling has to be done by hand.
  const auto loadGrid = [](GridLines& lines, bool shown, const schedule::rgb_t& colour, const std::string& lineType,
                           int spread, schedule::BaseUnit unit) {
    lines.shown->SetValue(shown);
    enableGrid(lines);
    lines.colour->setColour(toWxColour(colour));
    lines.spread->SetValue(spread);
    selectLineType(*lines.lineType, lineType);
    selectUnit(*lines.unit, unit);
  };
  loadGrid(major_, record.majorShown, record.majorColor, record.majorLineType, record.majorSpread, record.majorUnit);
  loadGrid(minor_, record.minorShown, record.minorColor, record.minorLineType, record.minorSpread, record.minorUnit);

  perActivity_->SetValue(record.nonWorkVisibility == schedule::Sightlines::PerActivity);
  shared_->SetValue(record.nonWorkVisibility == schedule::Sightlines::Shared);
  // With any other stored visibility both buttons are given false, yet the toolkit may still show
  // one as on. This flag tells apply not to believe them. SetValue raises no radio button event,
  // so loading does not trip onVisibilityChosen, which would clear it.
  visibilityUnoffered_ = record.nonWorkVisibility != schedule::Sightlines::PerActivity &&
                         record.nonWorkVisibility != schedule::Sightlines::Shared;
  nonWorkBackground_->setColour(toWxColour(record.nonWorkBackground));
  nonWorkBorder_->setColour(toWxColour(record.nonWorkBorder));
}

// Takes the state from the check box itself, so it suits both loading and toggling. Being static,
// it can be called from loadGrid, which captures nothing.
void SightlinesPanel::enableGrid(const GridLines& grid) {
  const bool shown = grid.shown->GetValue();
  grid.colour->Enable(shown);
  grid.lineType->Enable(shown);
  grid.every->Enable(shown);
  grid.spread->Enable(shown);
  grid.unit->Enable(shown);
}

void SightlinesPanel::enableMajorControls() { enableGrid(major_); }

void SightlinesPanel::enableMinorControls() { enableGrid(minor_); }

// Serves the check boxes of all four single lines; the event's id picks the row whose colour and
// line type follow the box.
void SightlinesPanel::onSingleLineToggled(wxCommandEvent& event) {
  for (const SingleLine& row : singleLines_) {
    if (row.shown->GetId() != event.GetId()) continue;
    const bool shown = row.shown->GetValue();
    row.colour->Enable(shown);
    row.lineType->Enable(shown);
  }
  // Skip lets the event travel on to further handlers, as a check box event otherwise stops here.
  event.Skip();
}

void SightlinesPanel::onMajorToggled(wxCommandEvent& event) {
  enableMajorControls();
  event.Skip();
}

void SightlinesPanel::onMinorToggled(wxCommandEvent& event) {
  enableMinorControls();
  event.Skip();
}

void SightlinesPanel::onColour(wxCommandEvent& event) {
  // One handler serves every colour button on the page, and the id tells which was pressed. The
  // cast yields null for a window of another type, and then nothing opens. The layout is not
  // touched: apply asks each button for its colour.
  if (auto* button = dynamic_cast<ColorButton*>(FindWindow(event.GetId()))) button->chooseColour();
  event.Skip();
}

void SightlinesPanel::onVisibilityChosen(wxCommandEvent& event) {
  // The planner has now picked an offered value, so from here on apply may trust the radio buttons
  // and replace the stored visibility.
  visibilityUnoffered_ = false;
  event.Skip();
}

// Gathers all controls into one record and hands it to the layout in a single call. Without an
// active layout it returns false before changing anything.
bool SightlinesPanel::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // A copy of the stored record, not a fresh one: whatever the code below skips, such as a line
  // type with no selection, goes back as it was.
  schedule::Sightlines record = layout->getSightlines();
  for (std::size_t line = 0; line < singleLines_.size(); ++line) {
    const SingleLineFields& fields = kSingleLines[line];
    const SingleLine& row = singleLines_[line];
    // Line type and colour are read whether or not the line is shown, so hiding a line does not
    // lose its style.
    record.*fields.shown = row.shown->GetValue();
    readLineType(*row.lineType, record.*fields.lineType);
    record.*fields.colour = fromWxColour(row.colour->getColour());
  }

  // The reference parameters are bound to fields of `record`, so each call fills one grid's part
  // of the copy. An unselected line type or unit leaves its field untouched.
  const auto readGrid = [](const GridLines& lines, bool& shown, schedule::rgb_t& colour, std::string& lineType,
                           std::int32_t& spread, schedule::BaseUnit& unit) {
    shown = lines.shown->GetValue();
    colour = fromWxColour(lines.colour->getColour());
    readLineType(*lines.lineType, lineType);
    spread = lines.spread->GetValue();
    readUnit(*lines.unit, unit);
  };
  readGrid(major_, record.majorShown, record.majorColor, record.majorLineType, record.majorSpread, record.majorUnit);
  readGrid(minor_, record.minorShown, record.minorColor, record.minorLineType, record.minorSpread, record.minorUnit);

  // While the flag is set neither button is consulted, and the visibility copied from the layout
  // is kept.
  if (!visibilityUnoffered_) {
    if (perActivity_->GetValue()) {
      record.nonWorkVisibility = schedule::Sightlines::PerActivity;
    } else if (shared_->GetValue()) {
      record.nonWorkVisibility = schedule::Sightlines::Shared;
    }
  }
  record.nonWorkBackground = fromWxColour(nonWorkBackground_->getColour());
  record.nonWorkBorder = fromWxColour(nonWorkBorder_->getColour());

  // The new record goes in before the caches are cleared, so nothing can be worked out again from
  // the old lines in between. isModified is also asked only after the change, so it reports the
  // layout as this page leaves it. An unmodified layout leaves the document's own flag as it was,
  // since Modify(false) is not called here.
  layout->setSightlines(record);
  host().clearVisualizerCaches();
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

}  // namespace orvanto
