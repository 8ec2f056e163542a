#pragma once
// The status bar's progress panel, as a long edit drives it: a paste, a cut
// or a copy. The wx side implements it over the main frame's status bar;
// tests record the calls.

#include <cstdint>
#include <string>

namespace editing {

class CommandProgress {
 public:
  virtual ~CommandProgress() = default;
  virtual void show() = 0;
  // The panel shows `step` and `value` of `range`.
  virtual void setProgress(const std::string& step, std::int32_t range, std::int32_t value) = 0;
  virtual void hide() = 0;
};

}  // namespace editing
