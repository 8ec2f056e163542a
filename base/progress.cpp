#include "progress.h"

#include <algorithm>
#include <cmath>

namespace base {

void Progress::reportSteps(const std::string& text, std::int32_t done, std::int32_t total) const {
  const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
  receive(ProgressReport{text, done, total, fraction});
}

void Progress::reportFraction(const std::string& text, double fraction) const {
  // A fraction outside 0 to 1 (or not a number) is passed on as it came; the
  // thousandths stay on the gauge.
  const double onGauge = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
  const auto thousandths = static_cast<std::int32_t>(std::lround(onGauge * kFractionSteps));
  receive(ProgressReport{text, thousandths, kFractionSteps, fraction});
}

void Progress::stopIfRequested() const {
  if (stopRequested()) throw operation_cancelled();
}

const Progress& silentProgress() {
  static const SilentProgress silent;
  return silent;
}

}  // namespace base
