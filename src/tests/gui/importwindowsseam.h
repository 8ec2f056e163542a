#pragma once
// A dialog seam whose import windows are recording fakes: each window an
// import made keeps where it was placed, whether it was shown, every report it
// was told and every options question it was put; the XER window answers its
// question as the test set. Each fake has a hidden dialog of its own as the
// window the import keeps enabled, and runs the import's yield after each
// report, as the real window does after each change.
//
//   auto own = std::make_unique<guitest::ImportWindowsSeam>();
//   guitest::ImportWindowsSeam& seam = *own;
//   seam.xerAnswer = prj_convert::cancel_import_t{};
//   const orvanto::ScopedDialogSeam scoped(std::move(own));
//   frame.importXer(file);
//   ASSERT_EQ(seam.windows.size(), 1u);

#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"
#include "progress.h"

#include <wx/dialog.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace guitest {

// What an import did with one of its windows.
struct ImportWindowRecord {
  struct Report {
    std::string text;
    double fraction = 0;
    // Whether the window had been shown by then.
    bool shown = false;
  };
  struct Question {
    prj_convert::XerProjectList projects;
    const orvanto::SettingsStore* settings = nullptr;
  };

  orvanto::DialogPlacement placement;
  bool xer = false;
  int shows = 0;
  std::vector<Report> reports;
  std::vector<Question> questions;
  bool yieldGiven = false;
  bool gone = false;
};

// The window and the bookkeeping both fakes share.
template <class UserInterface>
class RecordingImportWindow : public UserInterface {
 public:
  RecordingImportWindow(const orvanto::DialogPlacement& placement, ImportWindowRecord& record)
      : window_(placement.parent, wxID_ANY, placement.caption), record_(record) {
    record_.placement = placement;
  }
  ~RecordingImportWindow() override { record_.gone = true; }

  wxWindow& window() override { return window_; }
  void show() override { ++record_.shows; }

 protected:
  void report(const std::string& text, double fraction) {
    record_.reports.push_back({text, fraction, record_.shows > 0});
  }

  wxDialog window_;
  ImportWindowRecord& record_;
};

class RecordingProgressWindow final : public RecordingImportWindow<orvanto::ImportProgressUserInterface> {
 public:
  using RecordingImportWindow::RecordingImportWindow;
  void showReport(const base::ProgressReport& shown) override { report(shown.text, shown.fraction); }
};

class RecordingXerWindow final : public RecordingImportWindow<orvanto::XerImportUserInterface> {
 public:
  RecordingXerWindow(const orvanto::DialogPlacement& placement, ImportWindowRecord& record,
                     const prj_convert::XerImportChoice& answer)
      : RecordingImportWindow(placement, record), answer_(answer) {
    record_.xer = true;
  }

  void showProgress(double fraction, const std::string& message) override {
    report(message, fraction);
    if (yield_) yield_();
  }
  prj_convert::XerImportChoice askOptions(const prj_convert::XerProjectList& projects,
                                          const orvanto::SettingsStore& settings) override {
    record_.questions.push_back({projects, &settings});
    return answer_;
  }
  void setYield(std::function<void()> yield) override {
    yield_ = std::move(yield);
    record_.yieldGiven = static_cast<bool>(yield_);
  }

 private:
  const prj_convert::XerImportChoice& answer_;
  std::function<void()> yield_;
};

class ImportWindowsSeam : public orvanto::DialogSeam {
 public:
  std::unique_ptr<orvanto::ImportProgressUserInterface> createImportProgressWindow(
      const orvanto::DialogPlacement& placement) override {
    return std::make_unique<RecordingProgressWindow>(placement, windows.emplace_back());
  }
  std::unique_ptr<orvanto::XerImportUserInterface> createXerImportWindow(
      const orvanto::DialogPlacement& placement) override {
    return std::make_unique<RecordingXerWindow>(placement, windows.emplace_back(), xerAnswer);
  }

  // What the XER window's options question answers: by default the real
  // question's answer when the planner presses "&Import" on a file of one
  // project.
  prj_convert::XerImportChoice xerAnswer = prj_convert::XerImportOptions{0, 0, 0, 1, 0};
  // Every window made, in order; a deque, so that the fakes' records stay put.
  std::deque<ImportWindowRecord> windows;
};

}  // namespace guitest
