#pragma once
// How dense the pixels are where the program draws, and the picture scale that
// follows from it. Toolbar and menu pictures come in 1x, 1.5x and 2x sizes; the
// scale factor picks the size that suits the screen a window is on:
//
//   const double factor = orvanto::getScreenScaleFactor(*frame);      // 1 at 96 PPI, 1.5 at 144, 2 at 192
//   const int side = 16 * static_cast<int>(std::max(1.0, factor));    // callers clamp: 72 PPI gives 0
//
// GUI thread only.

#include <cstddef>
#include <unordered_map>

class wxDC;
class wxWindow;
class wxWindowDestroyEvent;

namespace orvanto {

struct PixelsPerInch {
  double x = 0;
  double y = 0;
};

// What the device context reports, asked afresh on every call: a printer or a
// memory DC may live at an address a screen DC had before, so no answer is kept.
PixelsPerInch getDcPpi(const wxDC& dc);

// The toolkit's pixels per inch of the screen the window is on times the
// window's content scale factor (a PPI that is not positive counts as 96, a bad
// scale factor as 1), the rule the drawing surfaces follow, so pictures and
// charts agree. Measured once per window: the window keeps the density first
// measured until it is destroyed, when its entry is dropped.
PixelsPerInch getScreenPpi(wxWindow& window);

// The picture scale factor of the window's screen: screenScaleFactorForPpi of
// its getScreenPpi. Below 96 PPI this is 0; callers clamp (max(1, factor)).
double getScreenScaleFactor(wxWindow& window);

// The scale factor for a density, without a display: the larger of x and y,
// truncated to a whole number, divided by 96; a quotient strictly between 1 and
// 2 gives 1.5, any other is rounded down (72 → 0, 96 → 1, 144 → 1.5, 191 → 1.5,
// 192 → 2, 240 → 2, 288 → 3).
double screenScaleFactorForPpi(PixelsPerInch ppi);

// The per-window memory behind getScreenPpi, exposed so that its lifetime rule
// can be checked: one program-wide instance serves getScreenPpi, tests make
// their own. Each window measured is watched for its destruction, which drops
// its entry; a cache that goes first stops watching the windows it still holds.
class WindowPpiCache {
 public:
  WindowPpiCache() = default;
  ~WindowPpiCache();
  WindowPpiCache(const WindowPpiCache&) = delete;
  WindowPpiCache& operator=(const WindowPpiCache&) = delete;

  // The window's remembered density, measured now when the window has none.
  PixelsPerInch ppiOf(wxWindow& window);
  bool holds(const wxWindow* window) const { return byWindow.contains(window); }
  std::size_t size() const { return byWindow.size(); }

 private:
  void onWindowDestroyed(wxWindowDestroyEvent& event);

  std::unordered_map<const wxWindow*, PixelsPerInch> byWindow;
};

}  // namespace orvanto
