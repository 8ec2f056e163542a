#pragma once
// What an import's reports become on screen. An importer reports once per
// row of its file (400,000 times for a large XER file); the sink lets through
// only the reports that change the gauge's thousandths or the step text, and
// each report it lets through goes to the status bar's progress panel and to
// the import's own window, which repaints and lets the Cancel click in:
//
//   StatusBarPanel panel(statusBar);
//   ImportProgressSink sink(panel, [&](const base::ProgressReport& report) { window.show(report); });
//   auto project = importSomething(file, sink);   // throws base::operation_cancelled after Cancel
//
// The importer asks stopRequested at its reports; once the panel has
// answered a Cancel, every later question answers true. GUI thread only.

#include "progress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvanto {

// The status bar's side of an import: caption, gauge in thousandths and the
// Cancel button.
class ImportProgressPanel {
 public:
  virtual ~ImportProgressPanel() = default;
  virtual void setText(const std::string& text) = 0;
  virtual void setThousandths(std::int32_t thousandths) = 0;
  // Whether Cancel was clicked since the last question.
  virtual bool isCancelRequested() = 0;
};

class ImportProgressSink final : public base::Progress {
 public:
  using Window = std::function<void(const base::ProgressReport& report)>;

  // `panel` must outlive the sink; `window` may be empty.
  explicit ImportProgressSink(ImportProgressPanel& panel, Window window = {});

  bool stopRequested() const override;
  // How many reports were let through.
  std::int64_t shownCount() const { return shown_; }

 private:
  void receive(const base::ProgressReport& report) const override;

  ImportProgressPanel& panel_;
  Window window_;
  mutable std::int32_t thousandths_ = -1;
  mutable std::string text_;
  mutable std::int64_t shown_ = 0;
  mutable bool cancelled_ = false;
};

// The gauge position of a report: its fraction in thousandths, 0 to 1000.
std::int32_t reportThousandths(const base::ProgressReport& report);

}  // namespace orvanto
