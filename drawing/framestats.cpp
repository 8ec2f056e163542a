/*
 * Times each repaint of a stage and shows the figures as lines of text. A frame runs from
 * frameStarted to the overlay's own paintContent, which adds the elapsed time to the totals,
 * creates the lines if needed and then sets their texts. frameStarted has to come before each
 * paint, since the time is measured from whatever start was stored last. The stage's counters and
 * the clock are read before any line is touched, so that work stays out of the frame's figures.
 */
#include "framestats.h"

#include "stage.h"
#include "textactor.h"

#include <glog/logging.h>
#include <boost/format.hpp>

#include <chrono>
#include <locale>
#include <string>
#include <utility>

namespace zorbel {

namespace {

const std::string& lineFontFamily() {
  static const std::string family = "Bitstream Vera Sans Mono";
  return family;
}

const Color& lineColour() {
  static const Color black(0.0, 0.0, 0.0, 1.0);
  return black;
}

constexpr double lineFontSize = 9.0;

// The overlay and its five lines, which the registered count leaves out.
constexpr std::int32_t ownActors = 6;

// The same digits and separators in every process locale.
boost::format localeFree(const char* pattern) { return boost::format(pattern, std::locale::classic()); }

}  // namespace

StatusActor::StatusActor(const ActorParameters& parameters, base::SteadyClockReader readClock)
    : VBox(parameters), clock(std::move(readClock)) {}

StatusActor::~StatusActor() = default;

std::shared_ptr<StatusActor> StatusActor::attachTo(const std::shared_ptr<Stage>& stage) {
  if (!stage) {
    LOG(ERROR) << "Cannot attach frame statistics to a null stage";
    return nullptr;
  }
  ActorParameters parameters(stage);
  parameters.z = overlayDepth;
  auto overlay = std::make_shared<StatusActor>(parameters);
  stage->setStatusActor(overlay);
  Placement corner;
  corner.horizontalAlign = Placement::Start;
  corner.verticalAlign = Placement::Start;
  stage->addChild(overlay, corner);
  return overlay;
}

void StatusActor::frameStarted() { frameStart = clock(); }

int StatusActor::paintContent(SurfaceBase& surface) {
  const std::shared_ptr<Stage> currentStage = getStage();
  if (!currentStage) return VBox::paintContent(surface);
  const std::int32_t regions = currentStage->getRegionCount();
  const std::int32_t invalidations = currentStage->getInvalidationCount();
  const std::int32_t drawn = currentStage->getPaintedCount();
  std::int32_t registered = static_cast<std::int32_t>(currentStage->getAttachedCount());
  // The first counted paint creates the lines only further down, so its count cannot hold them yet
  // and is left as it is.
  if (frameCount > 0) registered -= ownActors;

  const base::SteadyClock::duration frameTime = clock() - frameStart;
  ++frameCount;
  totalFrameTime += frameTime;

  createMissingLines(currentStage);

  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // The cast drops the fraction: 16.9 ms becomes 16 and shows 62.50 fps.
  const auto frameMs = duration_cast<milliseconds>(frameTime).count();
  if (frameMs < 0) {
    instantRateText->setText("unknown instant fps");
  } else {
    // A frame under a millisecond shows an infinite rate.
    instantRateText->setText(
        (localeFree("%7.2Lf instant fps (%d ms)") % (1000.0 / static_cast<double>(frameMs)) % frameMs).str());
  }
  // The integer division drops the fraction too: 50 ms over 3 frames gives 16 ms and 62.50 fps.
  // The total keeps the clock's full resolution, so frames under a millisecond still add up, and
  // frameCount is at least 1 here.
  const auto averageMs = static_cast<double>(duration_cast<milliseconds>(totalFrameTime).count() / frameCount);
  averageRateText->setText((localeFree("%7.2Lf average fps (%6.2Lf ms)") % (1000.0 / averageMs) % averageMs).str());
  frameCountText->setText((localeFree("%7ld frames rendered") % frameCount).str());
  regionsText->setText((localeFree("%7d regions (%3d damaged)") % regions % invalidations).str());
  actorsText->setText((localeFree("%7d actors drawn (%4d registered)") % drawn % registered).str());
  return VBox::paintContent(surface);
}

void StatusActor::createMissingLines(const std::shared_ptr<Stage>& owningStage) {
  Placement placement;
  placement.weight = 0;
  placement.marginRight = 2;
  placement.horizontalAlign = Placement::Start;
  placement.verticalAlign = Placement::Keep;
  placement.zAlign = 4;  // leaves the line one above the overlay, where it was built

  // addChild appends, so this order is the order on screen from the top down.
  for (std::shared_ptr<SimpleText>* line :
       {&actorsText, &regionsText, &frameCountText, &averageRateText, &instantRateText}) {
    if (*line) continue;
    ActorParameters parameters(owningStage);
    // shared_from_this needs an overlay already owned by a shared pointer, so the lines cannot be
    // built in the constructor.
    parameters.z = zpos_t::relativeTo(shared_from_this(), 1);
    *line = std::make_shared<SimpleText>(parameters, " ", lineFontFamily(), lineFontSize, lineColour(), false);
    addChild(*line, placement);
  }
}

}  // namespace zorbel
