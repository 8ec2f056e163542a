#include "screenresolution.h"

#include <gtksurface.h>
#include <wx/dc.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace orvanto {

PixelsPerInch getDcPpi(const wxDC& dc) {
  const wxSize ppi = dc.GetPPI();
  return {static_cast<double>(ppi.x), static_cast<double>(ppi.y)};
}

PixelsPerInch getScreenPpi(wxWindow& window) {
  // Never destroyed: windows still open at exit must not be unwatched after the
  // toolkit has gone.
  static WindowPpiCache* const cache = new WindowPpiCache;
  return cache->ppiOf(window);
}

double getScreenScaleFactor(wxWindow& window) { return screenScaleFactorForPpi(getScreenPpi(window)); }

double screenScaleFactorForPpi(PixelsPerInch ppi) {
  const double densest = std::trunc(std::max(ppi.x, ppi.y));
  const double factor = densest / 96.0;
  if (factor > 1.0 && factor < 2.0) return 1.5;
  return std::floor(factor);
}

WindowPpiCache::~WindowPpiCache() {
  for (const auto& [window, ppi] : byWindow) {
    const_cast<wxWindow*>(window)->Unbind(wxEVT_DESTROY, &WindowPpiCache::onWindowDestroyed, this);
  }
}

PixelsPerInch WindowPpiCache::ppiOf(wxWindow& window) {
  if (const auto found = byWindow.find(&window); found != byWindow.end()) return found->second;
  const wxSize ppi = window.GetDPI();
  const double scale = window.GetContentScaleFactor();
  const PixelsPerInch measured{zorbel::gtk::resolutionFrom(ppi.x, scale), zorbel::gtk::resolutionFrom(ppi.y, scale)};
  byWindow.emplace(&window, measured);
  window.Bind(wxEVT_DESTROY, &WindowPpiCache::onWindowDestroyed, this);
  return measured;
}

void WindowPpiCache::onWindowDestroyed(wxWindowDestroyEvent& event) {
  // The event also travels up to the parents, so the window that goes is the
  // event's, not necessarily the one this handler was bound to.
  if (wxWindow* window = event.GetWindow(); window != nullptr && byWindow.erase(window) > 0) {
    window->Unbind(wxEVT_DESTROY, &WindowPpiCache::onWindowDestroyed, this);
  }
  event.Skip();
}

}  // namespace orvanto
