/*
 * Thins out progress reports, so that the panel and the optional window hear only of a changed
 * text or a changed whole step.
 */
#include "app/importprogress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvanto {

std::int32_t reportThousandths(const base::ProgressReport& report) {
  // NaN is caught first, as std::clamp would let it through to lround; -0.2 becomes 0 and 1.7
  // becomes 1.
  const double fraction = std::isnan(report.fraction) ? 0.0 : std::clamp(report.fraction, 0.0, 1.0);
  return static_cast<std::int32_t>(std::lround(fraction * base::Progress::kFractionSteps));
}

ImportProgressSink::ImportProgressSink(ImportProgressPanel& panel, Window window)
    : panel_(panel), window_(std::move(window)) {}

bool ImportProgressSink::stopRequested() const {
  // Remembered here because asking the panel may use the click up.
  if (!cancelled_ && panel_.isCancelRequested()) cancelled_ = true;
  return cancelled_;
}

void ImportProgressSink::receive(const base::ProgressReport& report) const {
  const std::int32_t thousandths = reportThousandths(report);
  const bool newText = report.text != text_;
  if (thousandths == thousandths_ && !newText) return;
  ++shown_;
  if (newText) {
    text_ = report.text;
    panel_.setText(text_);
  }
  if (thousandths != thousandths_) {
    thousandths_ = thousandths;
    panel_.setThousandths(thousandths);
  }
  if (window_) window_(report);
}

}  // namespace orvanto
