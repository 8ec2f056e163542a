#pragma once
// The frame statistics overlay: a diagnostic column of five lines of small
// monospaced text showing how fast its stage repaints and how much work each
// repaint does.
//
//   auto overlay = zorbel::StatusActor::attachTo(stage);   // top-left, above every actor
//   ...                                                     // every repaint now counts
//   stage->setStatusActor(nullptr);                         // switch it off again
//   stage->removeChild(overlay);
//
// From the top the lines read:
//       12 actors drawn (  18 registered)
//        1 regions (  2 damaged)
//       40 frames rendered
//    58.82 average fps ( 17.00 ms)
//    62.50 instant fps (16 ms)
//
// The stage calls frameStarted() at the start of each repaint; painting the
// overlay takes the time since then as the frame's time and rewrites the
// lines. The lines are actors of their own: they are created by the first
// paint and, like every new actor, are drawn from the next repaint on.
// Statistics only accumulate; the average covers every frame since the overlay
// was built. Numbers are formatted the same in every process locale.

#include "box.h"
#include "clock.h"

#include <cstdint>
#include <memory>

namespace zorbel {

class SimpleText;
class Stage;

class StatusActor : public VBox {
 public:
  // The depth attachTo gives the overlay: above any depth a scene uses.
  static constexpr std::int32_t overlayDepth = 1'000'000'000;

  // The overlay reads the time from `readClock`; the steady clock unless a test
  // fakes it.
  explicit StatusActor(const ActorParameters& parameters, base::SteadyClockReader readClock = &base::SteadyClock::now);
  ~StatusActor() override;

  // Builds an overlay on the stage at overlayDepth, makes it the stage's
  // statistics overlay and anchors it to the stage's top-left corner. A null
  // stage is logged and gives null.
  static std::shared_ptr<StatusActor> attachTo(const std::shared_ptr<Stage>& stage);

  // Marks the start of a repaint. Called by the stage before it paints
  // anything.
  void frameStarted();

  // Counts the frame, creates any missing line and rewrites all five from the
  // stage's counters; draws nothing itself (the lines are drawn by the stage
  // in their own turn). Returns 1. Without a live stage it counts nothing and
  // returns 1.
  int paintContent(SurfaceBase& surface) override;

  // Empty until the first paint.
  const std::shared_ptr<SimpleText>& getInstantRateText() const { return instantRateText; }
  const std::shared_ptr<SimpleText>& getAverageRateText() const { return averageRateText; }
  const std::shared_ptr<SimpleText>& getFrameCountText() const { return frameCountText; }
  const std::shared_ptr<SimpleText>& getRegionsText() const { return regionsText; }
  const std::shared_ptr<SimpleText>& getActorsText() const { return actorsText; }

  std::int32_t getFrameCount() const { return frameCount; }
  base::SteadyClock::duration getTotalFrameTime() const { return totalFrameTime; }

 private:
  void createMissingLines(const std::shared_ptr<Stage>& owningStage);

  std::shared_ptr<SimpleText> instantRateText;
  std::shared_ptr<SimpleText> averageRateText;
  std::shared_ptr<SimpleText> frameCountText;
  std::shared_ptr<SimpleText> regionsText;
  std::shared_ptr<SimpleText> actorsText;
  base::SteadyClock::time_point frameStart;
  base::SteadyClock::duration totalFrameTime{0};
  std::int32_t frameCount = 0;
  base::SteadyClockReader clock;
};

}  // namespace zorbel
