/*
 * Runs an event loop of its own until a paint handler bound to the window sets a flag or ten
 * seconds pass; the handler stays bound afterwards, so it shares ownership of the flag.
 */
#include "firstpaint.h"

#include <wx/evtloop.h>
#include <wx/window.h>

#include <chrono>
#include <memory>

bool waitForFirstPaint(wxWindow& window) {
  const auto painted = std::make_shared<bool>(false);
  window.Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
    *painted = true;
    // Without the skip the window's own paint handling would not run.
    event.Skip();
  });
  wxEventLoop loop;
  const wxEventLoopActivator active(&loop);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!*painted && std::chrono::steady_clock::now() < deadline) loop.DispatchTimeout(100);
  return *painted;
}
