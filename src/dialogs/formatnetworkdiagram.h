#pragma once
// The Format window's "Network" page: the network diagram's description and
// node fonts, whether nodes are shown, the colours of completed and of
// non-critical duration bars, and the line height. The controls hold the
// page's state from the moment it is made; apply writes them into the active
// layout, and Cancel drops them.
//
//   auto* page = new FormatNetworkDiagram(host, notebook);
//   notebook->AddPage(page, "Network");
//   ...                                    // OK
//   page->apply();
//
// GUI thread only.

#include "dialogs/formatoptionspage.h"

class wxCheckBox;
class wxCommandEvent;
class wxSpinCtrl;

namespace orvanto {

class ColorButton;
class LayoutFontPicker;

class FormatNetworkDiagram : public FormatOptionsPage {
 public:
  static constexpr wxWindowID kNodesId = 10001;
  static constexpr wxWindowID kDescriptionFontId = 10002;
  static constexpr wxWindowID kNodeFontId = 10003;
  static constexpr wxWindowID kCompletedColourId = 10004;
  static constexpr wxWindowID kNoncriticalColourId = 10005;
  static constexpr wxWindowID kLineHeightId = 10006;

  FormatNetworkDiagram(FormatHost& host, wxWindow* parent, const wxSize& size = wxDefaultSize);

  // Writes all six values. The layout and the document are marked modified
  // when any of them differs from what the layout held.
  bool apply() override;

 private:
  void CreateControls();
  void loadFromLayout();
  void onCompletedColorClicked(wxCommandEvent& event);
  void onNoncriticalColorClicked(wxCommandEvent& event);

  LayoutFontPicker* descriptionFont_ = nullptr;
  wxCheckBox* nodesShown_ = nullptr;
  LayoutFontPicker* nodeFont_ = nullptr;
  ColorButton* completedColour_ = nullptr;
  ColorButton* noncriticalColour_ = nullptr;
  wxSpinCtrl* lineHeight_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
