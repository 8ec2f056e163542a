/*
 * Scales the designed frame sizes by whole pixels per inch.
 */
#include "ground/framesizes.h"

#include <wx/dcscreen.h>

#include <cmath>

namespace orvanto {

PixelsPerInch screenDcPpi() {
  const wxScreenDC screen;
  const PixelsPerInch ppi = getDcPpi(screen);
  return {std::trunc(ppi.x), std::trunc(ppi.y)};
}

wxSize mainFrameSize(PixelsPerInch ppi) {
  const long x = static_cast<long>(ppi.x);
  const long y = static_cast<long>(ppi.y);
  // Multiplies before dividing to keep the fraction until the end: 110 gives 110 * 1280 / 96 =
  // 1466.
  return wxSize(static_cast<int>(x * 1280 / 96), static_cast<int>(y * 720 / 96));
}

wxSize childFrameSize(PixelsPerInch ppi) {
  const long x = static_cast<long>(ppi.x);
  const long y = static_cast<long>(ppi.y);
  // Rounds instead: 110 * 800 / 96 = 916.67 gives 917.
  return wxSize(static_cast<int>(std::lround(x * 800 / 96.0)), static_cast<int>(std::lround(y * 600 / 96.0)));
}

}  // namespace orvanto
