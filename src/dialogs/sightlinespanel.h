#pragma once
// The "Sightlines" page of the Format window: which reference lines the chart
// draws across its rows (project start and finish, data date, today, the major
// and minor grid), their colours and line types, and how non-working time is
// shaded.
//
//   auto* lines = new SightlinesPanel(host, notebook);
//   notebook->AddPage(lines, _("Sightlines"));
//   ...
//   lines->apply();      // on OK: the layout takes the page's lines
//
// The controls hold the edited values until apply. A line type, grid unit or
// non-work visibility the page does not offer is shown as no choice and kept
// as stored, so that an OK for another page leaves it alone. GUI thread only.

#include "dialogs/formatoptionspage.h"

#include <array>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

namespace orvanto {

class ColorButton;

class SightlinesPanel : public FormatOptionsPage {
 public:
  SightlinesPanel(FormatHost& host, wxWindow* parent, const wxSize& size = wxSize(267, 185));

  // The layout's sightlines become the controls' values, the chart forgets
  // what it worked out for the former ones, and the document is marked
  // modified with the layout. False, logged, without an active layout.
  bool apply() override;

  // The grid row's five controls follow its check box.
  void enableMajorControls();
  void enableMinorControls();

 private:
  // Project start, project finish, data date or today.
  struct SingleLine {
    wxCheckBox* shown = nullptr;
    ColorButton* colour = nullptr;
    wxChoice* lineType = nullptr;
  };
  struct GridLines {
    wxCheckBox* shown = nullptr;
    ColorButton* colour = nullptr;
    wxChoice* lineType = nullptr;
    wxStaticText* every = nullptr;
    wxSpinCtrl* spread = nullptr;
    wxChoice* unit = nullptr;
  };

  void CreateControls();
  void loadFromLayout();
  static void enableGrid(const GridLines& grid);

  void onSingleLineToggled(wxCommandEvent& event);
  void onMajorToggled(wxCommandEvent& event);
  void onMinorToggled(wxCommandEvent& event);
  void onColour(wxCommandEvent& event);
  void onVisibilityChosen(wxCommandEvent& event);

  std::array<SingleLine, 4> singleLines_;
  GridLines major_;
  GridLines minor_;
  ColorButton* nonWorkBackground_ = nullptr;
  ColorButton* nonWorkBorder_ = nullptr;
  wxRadioButton* perActivity_ = nullptr;
  wxRadioButton* shared_ = nullptr;
  // The toolkit always keeps one button of a group on, so a stored
  // visibility neither button stands for is remembered until the planner
  // picks one.
  bool visibilityUnoffered_ = false;

  wxDECLARE_CLASS(SightlinesPanel);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
