#pragma once
// The window a project file is read behind: "Loading Project" / "Loading ...",
// counting the open's fourteen steps (the reader's eleven among them). A step
// past the last stays on the last, since the toolkit asserts on a value
// beyond its range even in a release build.
//
//   LoadingProgress shown(wxTheApp->GetTopWindow());
//   loadProjectFromHandle(descriptor, shown);   // one step per reader step, with its text
//   shown.step("Reading Storepoints");
//
// GUI thread only.

#include "progress.h"

#include <memory>
#include <string>

class wxProgressDialog;
class wxWindow;

namespace orvanto {

class LoadingProgress : public base::Progress {
 public:
  static constexpr int kSteps = 14;

  // Shows the window, centred on `parent` (may be null), at its first step
  // with no text.
  explicit LoadingProgress(wxWindow* parent);
  ~LoadingProgress() override;

  // The next step, shown with `text`.
  void step(const std::string& text) const;
  int getStep() const { return counter_; }
  // Destroys the window now; later steps count but show nothing.
  void close();
  // Puts the window behind the others, or in front again, without activating
  // it: a question asked meanwhile must not hide behind it. A window manager
  // may ignore either.
  void lower() const;
  void raise() const;

 private:
  void receive(const base::ProgressReport& report) const override;

  std::unique_ptr<wxProgressDialog> dialog_;
  mutable int counter_ = 0;
};

}  // namespace orvanto
