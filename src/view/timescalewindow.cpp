/*
 * Sizes a panel to the tier actors stacked on its stage. New formats pass through rebuildTiers,
 * which fills the box, then measureHeight, which sets the stage's scale, sums the tiers and
 * resizes the panel; placeTiers spreads the tiers over the visible stretch of the axis. Scrolling
 * changes the stage's offset and places them again. Presses, releases and lost captures arrive as
 * stage signals and start or cancel the stretch in the shared MouseHandler.
 */
#include "view/timescalewindow.h"

#include "activechain.h"
#include "box.h"
#include "chartunits.h"
#include "gtksurface.h"
#include "schedulevisualizer.h"
#include "screenresolution.h"
#include "surface.h"
#include "tieractor.h"
#include "view/chartgestures.h"
#include "view/mousehandler.h"
#include "view/viewhost.h"
#include "visualizerview.h"
#include "wxzorbelstage.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <cmath>

namespace orvanto {

namespace {

// A resize of any timescale window raises size events in which the windows
// measure again; only the outermost measure resizes.
bool resizing = false;

// Must not be nested: the destructor writes false instead of the earlier value, so measureHeight
// tests the flag before making one.
class ResizingScope {
 public:
  ResizingScope() { resizing = true; }
  ~ResizingScope() { resizing = false; }
  ResizingScope(const ResizingScope&) = delete;
  ResizingScope& operator=(const ResizingScope&) = delete;
};

}  // namespace

wxBEGIN_EVENT_TABLE(TimescaleWindow, wxPanel) EVT_PAINT(TimescaleWindow::onPaint) EVT_SIZE(TimescaleWindow::onSize)
    wxEND_EVENT_TABLE()

        TimescaleWindow::TimescaleWindow(wxWindow* parent, const visualization::ScheduleVisualizer* visualizer,
                                         const schedule::TimescaleTiers* tiers, long style, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name),
      stage_(std::make_shared<zorbel::wxZorbelStage>(zorbel::Color(1.0, 1.0, 1.0))),
      box_(std::make_shared<zorbel::VBox>(stage_)),
      visualizer_(visualizer),
      tierFormats_(tiers) {
  stage_->setWindow(this);
  // The buffered paint DC in onPaint needs this style; it also keeps the system from erasing the
  // background first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  rebuildTiers();
  zorbel::Placement cover;
  cover.horizontalAlign = zorbel::Placement::Fill;
  cover.verticalAlign = zorbel::Placement::Fill;
  stage_->addChild(box_, cover);
  pressed_ = stage_->connectPressed([this](const zorbel::Stage::StagePtr&, double x, double, int) { onStagePress(x); });
  released_ =
      stage_->connectReleased([this](const zorbel::Stage::StagePtr&, double, double, int) { onStageRelease(); });
  // A lost capture may come without a release, so it ends the stretch the same way.
  captureLost_ = stage_->connectCaptureLost([this](const zorbel::Stage::StagePtr&) { onStageRelease(); });
  SetCursor(wxCursor(wxCURSOR_SIZEWE));
}

TimescaleWindow::~TimescaleWindow() {
  // The slots capture `this`, so they are cut before the members they reach are let go.
  pressed_.disconnect();
  released_.disconnect();
  captureLost_.disconnect();
  // The stage unbinds from this panel when it goes: it must go while the
  // panel is still whole.
  for (auto tier = tiers_.rbegin(); tier != tiers_.rend(); ++tier) tier->reset();
  box_.reset();
  stage_.reset();
}

std::shared_ptr<zorbel::Stage> TimescaleWindow::getStage() const { return stage_; }

void TimescaleWindow::setTierFormats(const schedule::TimescaleTiers* tiers) {
  tierFormats_ = tiers;
  refreshTiers();
}

void TimescaleWindow::refreshTiers() {
  rebuildTiers();
  measureHeight();
}

void TimescaleWindow::rebuildTiers() {
  box_->clearChildren();
  zorbel::Placement stacked;
  stacked.weight = 1;
  stacked.horizontalAlign = zorbel::Placement::Keep;
  stacked.verticalAlign = zorbel::Placement::Keep;
  // No depth of the box's choosing: any value but the three depths.
  stacked.zAlign = zorbel::Placement::Keep;
  for (std::size_t k = 0; k < tiers_.size(); ++k) {
    // A hidden tier leaves its slot null and the later ones keep their index, which is why every
    // loop over tiers_ skips nulls.
    tiers_[k].reset();
    if (tierFormats_ == nullptr || visualizer_ == nullptr || !tierFormats_->tiers[k].shown) continue;
    tiers_[k] = std::make_shared<visualization::TierActor>(stage_, *visualizer_, tierFormats_->tiers[k]);
    box_->addChild(tiers_[k], stacked);
  }
  placeTiers();
  Refresh();
}

// Any missing link, from the visualizer to the active layout, yields 1.0, so a timescale without a
// project can still be measured.
double TimescaleWindow::currentZoom() const {
  visualization::VisualizerView* view = visualizer_ ? visualizer_->getView() : nullptr;
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? editing::activeLayoutOrNull(*project) : nullptr;
  return layout ? layout->getZoom() : 1.0;
}

int TimescaleWindow::measureHeight() {
  const wxSize pixelsPerInch = GetDPI();
  const double zoom = currentZoom();
  stage_->setScale(zoom * visualization::screenScale(pixelsPerInch.x),
                   zoom * visualization::screenScale(pixelsPerInch.y));
  stage_->layoutAnchoredActors();
  zorbel::image::Surface scratch;
  double total = 0.0;
  for (const auto& tier : tiers_) {
    if (!tier) continue;
    tier->updateMinHeight(scratch);
    total += tier->getMinHeight();
  }
  // With zoom 1.5 at 96 pixels per inch and no vertical offset, two tiers of 12.4 units sum to
  // 24.8, are cut to 24 and give 36 pixels.
  const int height = static_cast<int>(std::lround((std::trunc(total) - stage_->getOffsetY()) * stage_->getScaleY()));
  // SetSize and Layout can raise size events that come back here through onSize. The inner call
  // finds the flag set and only measures and places its tiers, which stops the recursion.
  if (!resizing) {
    const ResizingScope scope;
    SetSizeHints(1, height);
    SetSize(wxDefaultCoord, wxDefaultCoord, GetSize().x, height, wxSIZE_USE_EXISTING);
    if (wxSizer* sizer = GetContainingSizer()) sizer->Layout();
  }
  placeTiers();
  return height;
}

void TimescaleWindow::placeTiers() {
  // Offset and client width are pixels, tiers use stage units: at scale 1.5, an offset of 300 and
  // a width of 600 put the tiers at 200, 400 wide.
  const double x = stage_->getOffsetX() / stage_->getScaleX();
  const double width = GetClientSize().x / stage_->getScaleX();
  for (const auto& tier : tiers_) {
    if (!tier) continue;
    tier->setX(x);
    tier->setWidth(width);
  }
}

void TimescaleWindow::setScrollPosition(int pixels) {
  stage_->setOffsetX(pixels);
  placeTiers();
  Refresh(true);
}

void TimescaleWindow::onStagePress(double x) {
  // A null view also gives a null cast, so a missing visualizer ends in the same early return.
  auto* view = dynamic_cast<ViewHost*>(visualizer_ ? visualizer_->getView() : nullptr);
  // A preview timescale (the format pages') stretches nothing.
  if (closing_ || view == nullptr || view->getTimescaleWindow() != this) return;
  GestureRequest request(MouseAction::TimescaleStretch, view);
  request.timescaleX = x;
  MouseHandler::instance().startAction(makeGesture(request), MouseSource::Timescale);
  if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) top->Refresh();
}

void TimescaleWindow::onStageRelease() {
  // Only the timescale's own gesture: a drag of another window keeps going.
  MouseHandler& mouse = MouseHandler::instance();
  if (mouse.getSource() == MouseSource::Timescale) mouse.cancelAction();
}

void TimescaleWindow::onSize(wxSizeEvent& event) {
  event.Skip();
  if (closing_) return;
  measureHeight();
}

void TimescaleWindow::onPaint(wxPaintEvent&) {
  // Made before the early return because a paint handler must always create its paint DC;
  // otherwise the region can stay invalid and paint events keep coming.
  wxAutoBufferedPaintDC dc(this);
  visualization::VisualizerView* view = visualizer_ ? visualizer_->getView() : nullptr;
  if (closing_ || view == nullptr || view->getVisualizedProject() == nullptr) return;
  const wxSize size = GetClientSize();
  zorbel::gtk::Surface surface(dc, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
  stage_->paint(surface, zorbel::regionsOf(GetUpdateRegion()));
}

}  // namespace orvanto
