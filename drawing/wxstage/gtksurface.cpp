/*
 * Hands the cairo context a wxWidgets device context already paints with to the base surface, and
 * takes the resolution from the DC's window, or from the DC itself when it has none.
 */
#include "gtksurface.h"

#include <glog/logging.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <cmath>

namespace zorbel::gtk {

namespace {

cairo_t* cairoContextOf(wxDC& dc) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (graphics == nullptr) {
    LOG(ERROR) << "The device context has no graphics context to paint on";
    return nullptr;
  }
  // Only the cairo renderer hands out a cairo_t as its native context.
  if (graphics->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
    LOG(ERROR) << "The device context does not paint with cairo";
    return nullptr;
  }
  // The renderer check above is what makes this cast valid, because the native context arrives as
  // an untyped pointer.
  return static_cast<cairo_t*>(graphics->GetNativeContext());
}

}  // namespace

double resolutionFrom(int ppi, double contentScale) {
  const double dots = ppi > 0 ? static_cast<double>(ppi) : 96.0;
  // Infinity would pass the test for a positive number, so finiteness is tested as well.
  const double scale = std::isfinite(contentScale) && contentScale > 0.0 ? contentScale : 1.0;
  return dots * scale;
}

Surface::Surface(wxDC& dc, unsigned surfaceWidth, unsigned surfaceHeight)
    : SurfaceBase(AdoptContext{}, cairoContextOf(dc), surfaceWidth, surfaceHeight) {
  const wxWindow* window = dc.GetWindow();
  const wxSize ppi = window != nullptr ? window->GetDPI() : dc.GetPPI();
  const double scale = window != nullptr ? window->GetContentScaleFactor() : dc.GetContentScaleFactor();
  dpiX = resolutionFrom(ppi.x, scale);
  dpiY = resolutionFrom(ppi.y, scale);
}

}  // namespace zorbel::gtk
