#include "wxtweentimer.h"

#include "clock.h"
#include "wxzorbelstage.h"

#include <chrono>

namespace zorbel {

wxTweenTimer::wxTweenTimer(wxZorbelStage& stage) : owner(&stage) {}

void wxTweenTimer::Notify() {
  // A tween's step may drop the last owner of the stage; it must survive the tick.
  const auto keepAlive = owner->weak_from_this().lock();
  const auto now = base::SteadyClock::now().time_since_epoch();
  owner->advanceTweens(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace zorbel
