#pragma once
// The bridge between the P3 import's worker and its progress window: every
// call of the worker becomes an AsyncP3ProgressEvent queued to the window, so
// that the window changes only on the GUI thread, in the order of the calls.
//
//   P3ImportProgressDialog progress(frame, job.names);
//   QueuedP3ImportSink sink(progress);
//   auto worker = std::async(std::launch::async, [&] { return runP3Import(job, converters, sink); });
//   progress.ShowModal();
//
// The command itself is MainOrvantoFrame::importP3.

#include "app/p3importwork.h"

namespace orvanto {

class P3ImportProgressDialog;

class QueuedP3ImportSink : public P3ImportSink {
 public:
  // The window must outlive every call.
  explicit QueuedP3ImportSink(P3ImportProgressDialog& dialog) : dialog_(&dialog) {}

  void setProgress(const std::string& name, const std::string& step, double percent) override;
  void setSuccess(const std::string& name) override;
  void setFailure(const std::string& name, const std::string& message) override;
  void setFinished() override;

 private:
  P3ImportProgressDialog* dialog_;
};

}  // namespace orvanto
