#pragma once
// A generated project opened in a real project view as the program opens one,
// for the benchmarks of the view's panes and windows (run under xvfb-run).

#include "projectmanager.h"

#include <cstdint>
#include <memory>
#include <string>

class wxDocManager;
class wxDocMDIParentFrame;

namespace orvanto {
class ProjectDocument;
class ProjectView;
}  // namespace orvanto

// One generated, scheduled storepoint "Current" of that size, shown by the
// active bar chart layout `layoutName`.
std::unique_ptr<schedule::ProjectManager> generatedViewedProject(std::int32_t activities,
                                                                 const std::string& layoutName);

// Runs the toolkit's pending events, and then its idle time, when windows
// destroyed meanwhile go.
void pumpEvents();

// The project as a document under an MDI main frame, the view made on it and
// told the document opened, automatic scheduling off. New and silent: no file
// is read or written. Closing it discards the project unsaved.
class BenchProjectWindow {
 public:
  BenchProjectWindow(std::unique_ptr<schedule::ProjectManager> project, const std::string& fileName);
  ~BenchProjectWindow();
  BenchProjectWindow(const BenchProjectWindow&) = delete;
  BenchProjectWindow& operator=(const BenchProjectWindow&) = delete;

  bool isOpen() const { return view != nullptr; }

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
};
