/*
 * Turns counted steps into panel reports. start() resets the count and shows the panel, advance()
 * raises the count and calls tell() only on a gain worth showing, and finish() hides the panel;
 * outside start() and finish(), advance() does nothing.
 */
#include "progressgauge.h"

#include <algorithm>

namespace editing {

namespace {

std::int64_t thousandthsOf(std::int32_t value, std::int32_t range) {
  return range <= 0 ? 0 : std::int64_t{value} * 1000 / range;
}

}  // namespace

void ProgressGauge::start(const std::string& step, std::int32_t range) {
  step_ = step;
  range_ = std::max<std::int32_t>(range, 0);
  value_ = 0;
  shown_ = 0;
  started_ = true;
  if (panel_ == nullptr) return;
  panel_->show();
  tell();
}

void ProgressGauge::setStep(const std::string& step) {
  step_ = step;
  if (started_ && panel_ != nullptr) tell();
}

void ProgressGauge::advance(std::int32_t steps) {
  if (!started_ || steps <= 0 || value_ >= range_) return;
  // The sum is taken in 64 bits, so a huge `steps` is capped at the range instead of overflowing.
  value_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{value_} + steps, range_));
  const std::int64_t thousandths = thousandthsOf(value_, range_);
  // With a range of 3000, the first two single steps give 0 thousandths and stay silent; the third
  // gives 1 and is told.
  if (thousandths > shown_ || value_ == range_) {
    shown_ = thousandths;
    if (panel_ != nullptr) tell();
  }
}

void ProgressGauge::finish() {
  if (!started_) return;
  started_ = false;
  if (panel_ != nullptr) panel_->hide();
}

void ProgressGauge::tell() { panel_->setProgress(step_, range_, value_); }

}  // namespace editing
