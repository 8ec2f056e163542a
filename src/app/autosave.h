#pragma once
// The auto-save timer's pass over the program's open documents: their facts
// for the headless pass (document/autosavepass.h), the "autosave.*" settings,
// and the main frame's status bar as its progress.
//
//   autoSaveOpenDocuments(app);   // each AutoSaveTimer tick
//
// GUI thread only.

#include "document/autosavepass.h"

namespace orvanto {

class OrvantoApp;
class OrvantoStatusBar;

void autoSaveOpenDocuments(OrvantoApp& app);

// A pass's progress on a status bar's progress panel; with no bar it shows
// nothing.
class StatusBarProgress : public AutoSaveProgress {
 public:
  explicit StatusBarProgress(OrvantoStatusBar* bar) : bar_(bar) {}
  void show(const std::string& text, int range) override;
  void setValue(int value) override;
  void hide() override;

 private:
  OrvantoStatusBar* bar_;
};

}  // namespace orvanto
