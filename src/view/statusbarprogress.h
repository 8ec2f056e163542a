#pragma once
// The main frame's status-bar progress panel as long edits drive it (Paste,
// Cut, Copy). The status bar is found anew at each call: a paste command
// outlives the handler that made it and runs again on Redo; without a main
// frame's status bar the calls do nothing.

#include "commandprogress.h"

namespace orvanto {

class CommandStatusBarProgress final : public editing::CommandProgress {
 public:
  void show() override;
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override;
  void hide() override;
};

}  // namespace orvanto
