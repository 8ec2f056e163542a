#pragma once
// The timescale above the bar chart: a panel whose stage stacks one tier
// actor per shown tier of a layout's timescale, top to bottom. It follows the
// chart's horizontal scrolling, is as tall as its tiers need at the layout's
// zoom and the screen's resolution, and paints through its stage.
//
//   auto* timescale = new TimescaleWindow(chartSide, &visualizer, &layout.getTimescaleTiers(), 0, "panel");
//   sizer->Add(timescale, 0, wxEXPAND);              // it always sits in a sizer
//   timescale->setScrollPosition(chartScrollPixels);
//   timescale->setTierFormats(&otherLayout.getTimescaleTiers());   // a layout switch
//   timescale->setClosing();                          // the view goes: paint nothing more
//
// The visualizer and the tiers are not owned: the caller keeps them alive, or
// hands new tiers over, for as long as the window paints. GUI thread only.

#include "layout/timescaletiers.h"

#include <wx/panel.h>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/trackable.hpp>

#include <array>
#include <memory>

namespace visualization {
class ScheduleVisualizer;
class TierActor;
}  // namespace visualization

namespace zorbel {
class Stage;
class VBox;
class wxZorbelStage;
}  // namespace zorbel

class wxPaintEvent;
class wxSizeEvent;

namespace orvanto {

class TimescaleWindow : public wxPanel, public boost::signals2::trackable {
 public:
  // Builds the stage (white), its box of tier actors and the west-east
  // cursor; the height is measured at the first size event.
  TimescaleWindow(wxWindow* parent, const visualization::ScheduleVisualizer* visualizer,
                  const schedule::TimescaleTiers* tiers, long style, const wxString& name);
  // Lets the tiers, the box and the stage go while the panel is still there
  // for the stage to unbind from.
  ~TimescaleWindow() override;

  std::shared_ptr<zorbel::Stage> getStage() const;
  // The box of the tier actors; its height is the timescale's in stage units.
  std::shared_ptr<zorbel::VBox> getTierBox() const { return box_; }

  // New tiers (a layout switch, a changed timescale format), rebuilt and
  // measured at once. Null shows no tier.
  void setTierFormats(const schedule::TimescaleTiers* tiers);
  // rebuildTiers, then measureHeight.
  void refreshTiers();
  // One actor per shown tier, tier 1 first, in place of the ones there were.
  void rebuildTiers();
  // The height in device pixels the shown tiers need at the layout's zoom and
  // the screen's pixels per inch / 96: their minimum heights summed, truncated,
  // scaled and rounded half away from zero. Also makes it the window's
  // minimum and present height and lays the containing sizer out again,
  // unless a resize of a timescale window is already under way in the program.
  int measureHeight();
  // Follows the chart scrolled `pixels` to the right: the tiers cover exactly
  // the visible part of the axis.
  void setScrollPosition(int pixels);

  // From now on paints draw nothing and size events measure nothing: the view
  // that owns the visualizer is going.
  void setClosing() { closing_ = true; }
  bool isClosing() const { return closing_; }

  // A button pressed on the stage at `x` (stage units) starts stretching the
  // time axis of the view whose timescale this is, and the application's top
  // window repaints; a release ends the stretch, and so does a lost capture.
  void onStagePress(double x);
  void onStageRelease();

 private:
  void onSize(wxSizeEvent& event);
  void onPaint(wxPaintEvent& event);
  // Each tier at the stage's offset, as wide as the client area, in stage units.
  void placeTiers();
  double currentZoom() const;

  bool closing_ = false;
  std::shared_ptr<zorbel::wxZorbelStage> stage_;
  std::shared_ptr<zorbel::VBox> box_;
  std::array<std::shared_ptr<visualization::TierActor>, 3> tiers_;
  const visualization::ScheduleVisualizer* visualizer_;
  const schedule::TimescaleTiers* tierFormats_;
  boost::signals2::scoped_connection pressed_;
  boost::signals2::scoped_connection released_;
  boost::signals2::scoped_connection captureLost_;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
