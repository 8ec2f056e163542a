#include "ground/orvantostatusbar.h"

#include "bitmapmanager.h"
#include "projectmanager.h"
#include "visualizerview.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <array>
#include <utility>

namespace orvanto {

namespace {

// Proportional weights (negative) and pixels (positive), field 0 to field 4.
constexpr std::array<int, 5> kFieldWidths{-1, -1, -3, -1, 115};
constexpr int kProgressField = 3;
constexpr int kPointerDateField = 4;
// The progress panel keeps clear of field 3's bevel.
constexpr int kProgressInset = 2;

// The arrow shown before the pointer date, in the size that suits the panel's
// screen; an empty bitmap (no icon) when the picture is missing.
const wxBitmap& pointerDateIconBitmap(wxWindow& panel) {
  return BitmapManager::instance().getScaledBitmap("cursor-@x.png", panel, 1.0);
}

wxPanel* createEmbeddedPanel(wxWindow* parent) {
  return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, "panel");
}

}  // namespace

OrvantoStatusBar::OrvantoStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name) {
  // Bound first: size events that the toolkit sends while the bar is being
  // made find no gauge yet and are ignored.
  Bind(wxEVT_SIZE, &OrvantoStatusBar::onSize, this);
  Create(parent, id, style, name);
  SetFieldsCount(static_cast<int>(kFieldWidths.size()), kFieldWidths.data());
  createProgressPanel();
  createPointerDatePanel();

  // The panels are placed by the size handler only: a size event is forced
  // here, since the frame may already have given the bar its final size.
  const wxSize size = GetSize();
  SetSize(size.x - 1, size.y - 1);
  SetSize(size.x, size.y);
}

OrvantoStatusBar::~OrvantoStatusBar() = default;

void OrvantoStatusBar::createProgressPanel() {
  progressPanel_ = createEmbeddedPanel(this);
  progressText_ =
      new wxStaticText(progressPanel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  gauge_ = new wxGauge(progressPanel_, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                       wxDefaultValidator, "gauge");
  cancelButton_ = new wxButton(progressPanel_, wxID_ANY, "Cancel", wxDefaultPosition, wxSize(45, 17), 0,
                               wxDefaultValidator, "button");
  cancelButton_->Bind(wxEVT_BUTTON, &OrvantoStatusBar::onCancel, this);

  progressSizer_ = new wxBoxSizer(wxHORIZONTAL);
  progressSizer_->Add(progressText_, 0, wxALL, 1);
  progressSizer_->Add(gauge_, 1, wxLEFT, 3);
  progressSizer_->Add(cancelButton_, 0, wxLEFT, 3);
  progressSizer_->Hide(cancelButton_);
  progressPanel_->SetSizer(progressSizer_);
  progressPanel_->Hide();
}

void OrvantoStatusBar::createPointerDatePanel() {
  pointerDatePanel_ = createEmbeddedPanel(this);
  pointerDateIcon_ = new wxStaticBitmap(pointerDatePanel_, wxID_ANY, pointerDateIconBitmap(*pointerDatePanel_),
                                        wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  pointerDateText_ = new wxStaticText(pointerDatePanel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTRANSPARENT_WINDOW, "staticText");
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(pointerDateIcon_, 0, 0, 0);
  sizer->Add(pointerDateText_, 1, wxLEFT, 3);
  pointerDatePanel_->SetSizer(sizer);
  pointerDatePanel_->Hide();
}

void OrvantoStatusBar::showProgress() { progressPanel_->Show(); }

void OrvantoStatusBar::hideProgress() { progressPanel_->Hide(); }

void OrvantoStatusBar::setProgressRange(int range) { gauge_->SetRange(range); }

void OrvantoStatusBar::setProgressValue(int value) {
  gauge_->SetValue(value);
  repaintOnce(*gauge_);
}

void OrvantoStatusBar::setProgressText(wxString text) {
  progressText_->SetLabel(std::move(text));
  layOutProgressPanel();
  repaintOnce(*progressPanel_);
}

void OrvantoStatusBar::showCancel(bool show) {
  progressSizer_->Show(cancelButton_, show);
  layOutProgressPanel();
}

bool OrvantoStatusBar::isCancelShown() const { return cancelButton_->IsShown(); }

bool OrvantoStatusBar::isCancelRequested() { return std::exchange(cancelRequested_, false); }

void OrvantoStatusBar::showPointerDate(const schedule::ProjectManager& project, const schedule::Instant& instant) {
  if (instant.is_not_a_date_time()) {
    pointerDateText_->SetLabel(wxEmptyString);
    pointerDatePanel_->Hide();
  } else {
    pointerDateText_->SetLabel(wxString::FromUTF8(project.formatDate(instant)));
    pointerDatePanel_->Show();
  }
  pointerDatePanel_->Layout();
  pointerDatePanel_->Refresh(true);
}

void OrvantoStatusBar::showPointerDate(visualization::VisualizerView& view, const schedule::Instant& instant) {
  if (const schedule::ProjectManager* project = view.getVisualizedProject()) {
    showPointerDate(*project, instant);
  } else {
    clearPointerDate();
  }
}

void OrvantoStatusBar::clearPointerDate() {
  pointerDateText_->SetLabel(wxEmptyString);
  pointerDatePanel_->Hide();
}

bool OrvantoStatusBar::isPointerDateShown() const { return pointerDatePanel_->IsShown(); }

void OrvantoStatusBar::layOutProgressPanel() {
  progressPanel_->Layout();
  // On GTK a line of text is taller than the panel inside its field: the sizer
  // squeezes the caption to the panel's height and the toolkit cuts off the
  // lower half of the letters. Centred at its natural height it loses only
  // blank margin. -1 is a real position here, not "keep the current one".
  const wxRect placed = progressText_->GetRect();
  const int naturalHeight = progressText_->GetBestSize().y;
  progressText_->SetSize(placed.x, (progressPanel_->GetClientSize().y - naturalHeight) / 2, placed.width, naturalHeight,
                         wxSIZE_ALLOW_MINUS_ONE);
}

void OrvantoStatusBar::repaintNow(wxWindow& window) { window.Update(); }

void OrvantoStatusBar::repaintOnce(wxWindow& window) {
  // A paint handler that reports progress would otherwise start a repaint
  // inside the repaint, without end.
  if (updating_) return;
  updating_ = true;
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  } clear{updating_};
  repaintNow(window);
}

void OrvantoStatusBar::onSize(wxSizeEvent& event) {
  if (gauge_ == nullptr) return;
  wxRect progressField;
  GetFieldRect(kProgressField, progressField);
  progressPanel_->SetSize(progressField.x + kProgressInset, progressField.y + kProgressInset,
                          progressField.width - 2 * kProgressInset, progressField.height - 2 * kProgressInset);
  layOutProgressPanel();
  gauge_->SetSizeHints(wxDefaultCoord, progressField.height - 2 * kProgressInset);

  wxRect pointerDateField;
  GetFieldRect(kPointerDateField, pointerDateField);
  pointerDatePanel_->SetSize(pointerDateField);
  pointerDatePanel_->Layout();
  event.Skip();
}

void OrvantoStatusBar::onCancel(wxCommandEvent& /*event*/) { cancelRequested_ = true; }

}  // namespace orvanto
