#include "view/formatwindowhost.h"

#include "document/projectdocument.h"
#include "ground/programhelp.h"
#include "schedulevisualizer.h"
#include "view/menucontext.h"
#include "view/timescalewindow.h"

#include <wx/help.h>
#include <wx/window.h>

namespace orvanto {

namespace {

class TimescaleWindowPreview : public TimescalePreview {
 public:
  explicit TimescaleWindowPreview(TimescaleWindow* window) : window_(window) {}
  wxWindow* window() const override { return window_; }
  void refreshTiers() override { window_->refreshTiers(); }
  void scrollToStart() override { window_->setScrollPosition(0); }

 private:
  TimescaleWindow* window_;
};

}  // namespace

ProjectDocument& FormatWindowHost::document() { return *context_.document(); }

void FormatWindowHost::holdUpdates() { context_.holdUpdates(); }
void FormatWindowHost::releaseUpdates() { context_.releaseUpdates(); }

std::unique_ptr<TimescalePreview> FormatWindowHost::makeTimescalePreview(wxWindow* parent,
                                                                         const schedule::TimescaleTiers* tiers) {
  auto* window = new TimescaleWindow(parent, &context_.visualizer(), tiers, wxBORDER_SIMPLE, "panel");
  return std::make_unique<TimescaleWindowPreview>(window);
}

void FormatWindowHost::timescaleTiersChanged() {
  if (auto* timescale = static_cast<TimescaleWindow*>(context_.timescaleWindow())) timescale->refreshTiers();
  // A header of another height takes its room at once, not at the next
  // resize. Posted: sent, the frame's panes would lay out and paint within
  // OK, and again for the update OK leads to.
  if (wxWindow* frame = context_.frame()) frame->PostSizeEvent();
}

void FormatWindowHost::refreshEditPanes(bool rebuildCodes) { context_.refreshEditPanes(rebuildCodes); }

void FormatWindowHost::clearVisualizerCaches() { context_.visualizer().clearCaches(); }

void FormatWindowHost::showHelp(int section) {
  if (wxHelpControllerBase* help = programHelp()) help->DisplaySection(section);
}

}  // namespace orvanto
