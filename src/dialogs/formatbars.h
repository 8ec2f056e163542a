#pragma once
// The Format window's "Bars" page: every bar style of the active layout in a
// list with a drawn sample of each, and, for the style the planner picks, a
// picker of its eleven parts (the eight texts around the bar, the two
// endpoints and the centre bar) with the controls of the picked part. The
// controls write straight into the layout's own style, so the chart draws
// each change when it is next painted; the page keeps what the styles were
// when it opened, and the window reverts to that on Cancel.
//
//   auto* page = new FormatBars(host, notebook);
//   notebook->AddPage(page, "Bars");
//   ...                                         // the planner edits
//   if (page->hasChanged()) page->revert();     // Cancel
//
// GUI thread only.

#include "dialogs/barpreviewgeometry.h"
#include "dialogs/formatoptionspage.h"
#include "layout/bardrawinginfo.h"

#include <array>
#include <memory>
#include <vector>

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxGridEvent;
class wxSizeEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace orvanto {

class BarSampleSource;
class ColorButton;
class FontButton;

class FormatBars : public FormatOptionsPage {
 public:
  static constexpr wxWindowID kCenterShownId = 10001;
  static constexpr wxWindowID kCenterHeightId = 10002;
  static constexpr wxWindowID kTextTypeId = 10003;
  static constexpr wxWindowID kFontFaceId = 10004;
  static constexpr wxWindowID kResetId = 10005;
  static constexpr wxWindowID kNeckId = 10006;
  static constexpr wxWindowID kCenterColourId = 10007;
  static constexpr wxWindowID kFontId = 10009;
  static constexpr wxWindowID kEndpointShownId = 10011;
  static constexpr wxWindowID kEndpointColourId = 10014;
  static constexpr wxWindowID kEndpointSizeId = 10016;
  static constexpr wxWindowID kRegionPickerId = 10018;
  static constexpr wxWindowID kEndpointShapeId = 10025;
  static constexpr wxWindowID kGridId = 12001;
  // Region k's button is kFirstRegionId + k - 1.
  static constexpr wxWindowID kFirstRegionId = 12002;

  FormatBars(FormatHost& host, wxWindow* parent, const wxSize& size = wxDefaultSize);
  ~FormatBars() override;

  // Whether the layout's styles differ from what they were when the page
  // was made: a style edited, or the list replaced by "Reset to defaults".
  bool hasChanged() const override;
  // Writes the styles' values from when the page was made back into the
  // same records, which the chart holds, and puts the former list back after
  // a reset.
  void revert() override;

  // The style being edited, null when none is.
  const schedule::BarDrawingInfo* currentBar() const { return currentBar_.get(); }
  BarRegion region() const { return region_; }
  // The picture of region k, as the button shows it.
  wxBitmap regionBitmap(BarRegion region) const;
  // How many times the region pictures were drawn: they are drawn again only
  // when something they show changes.
  int previewDraws() const { return previewDraws_; }
  // The layout and the render queue the samples draw with.
  BarSampleSource& sampleSource() { return *samples_; }

 protected:
  // The room the page needs once a row is chosen, though it shows less
  // before.
  wxSize DoGetBestSize() const override;

 private:
  void CreateControls();
  void createAppearance(wxSizer* top, int border);
  wxStaticBoxSizer* createTextSection(wxWindow* parent, int border);
  wxStaticBoxSizer* createEndpointSection(wxWindow* parent, int border);
  wxStaticBoxSizer* createCenterSection(wxWindow* parent, int border);
  void setUpGrid();
  void fillBarList();
  void rememberStyles();
  void updateControls();
  void showRegionSection();
  void showAppearance(bool show);
  void makeRoom();
  void measureRegions();
  void drawPreview();

  schedule::TextInfo getSelectedText() const;
  schedule::EndpointInfo getSelectedEndpoint() const;
  schedule::BarDrawingInfo::BarInfo getSelectedBarInfo() const;
  void setSelectedText(const schedule::TextInfo& text);
  void setSelectedEndpoint(schedule::EndpointInfo endpoint);
  void setSelectedBarInfo(const schedule::BarDrawingInfo::BarInfo& bar);
  // After every edit: the controls and the pictures show the new values.
  void edited();

  void onGridSize(wxSizeEvent& event);
  void onPickerSize(wxSizeEvent& event);
  void onBarSelected(wxGridEvent& event);
  void onRegionClicked(wxCommandEvent& event);
  void onTextTypeChosen(wxCommandEvent& event);
  void onFont(wxCommandEvent& event);
  void onEndpointShown(wxCommandEvent& event);
  void onEndpointSizeSpin(wxSpinEvent& event);
  void onEndpointSizeText(wxCommandEvent& event);
  void onEndpointColour(wxCommandEvent& event);
  void onEndpointShape(wxCommandEvent& event);
  void onCenterShown(wxCommandEvent& event);
  void onNeckNonWork(wxCommandEvent& event);
  void onCenterHeight(wxSpinEvent& event);
  void onCenterColour(wxCommandEvent& event);
  void onResetDefaults(wxCommandEvent& event);

  std::shared_ptr<BarSampleSource> samples_;
  std::shared_ptr<schedule::BarDrawingInfo> currentBar_;
  BarRegion region_ = BarRegion::None;
  bool noBarChosen_ = true;
  bool appearanceShown_ = true;
  std::array<wxSize, kBarRegionCount> regionSizes_{};
  int previewDraws_ = 0;
  // Set while the controls are loaded, whose changes are no edits.
  bool loading_ = false;

  // What the layout held when the page was made.
  std::vector<std::shared_ptr<schedule::BarDrawingInfo>> originalBars_;
  std::vector<schedule::BarDrawingInfo> originalValues_;
  bool originalModified_ = false;

  wxGrid* grid_ = nullptr;
  wxStaticBoxSizer* appearance_ = nullptr;
  wxWindow* picker_ = nullptr;
  std::array<wxBitmapButton*, kBarRegionCount> regionButtons_{};
  wxStaticText* hint_ = nullptr;
  wxSizer* sections_ = nullptr;
  wxStaticBoxSizer* textSection_ = nullptr;
  wxStaticBoxSizer* endpointSection_ = nullptr;
  wxStaticBoxSizer* centerSection_ = nullptr;
  wxChoice* textType_ = nullptr;
  wxTextCtrl* fontFace_ = nullptr;
  FontButton* font_ = nullptr;
  wxCheckBox* endpointShown_ = nullptr;
  wxSpinCtrl* endpointSize_ = nullptr;
  ColorButton* endpointColour_ = nullptr;
  wxChoice* endpointShape_ = nullptr;
  wxCheckBox* centerShown_ = nullptr;
  wxCheckBox* neck_ = nullptr;
  wxSpinCtrl* centerHeight_ = nullptr;
  ColorButton* centerColour_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
