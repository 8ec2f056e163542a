#pragma once
// The clock of a window stage's tweens: a toolkit timer that ticks the stage's
// tweens with the steady clock while any are pending. The stage creates it
// when the first tween arrives and drops it when a tick leaves none.

#include <wx/timer.h>

namespace zorbel {

class wxZorbelStage;

class wxTweenTimer : public wxTimer {
 public:
  // Not started; `owner` must outlive every tick.
  explicit wxTweenTimer(wxZorbelStage& owner);

  // One tick: the owner's advanceTweens with the steady clock in nanoseconds.
  void Notify() override;

 private:
  wxZorbelStage* owner;
};

}  // namespace zorbel
