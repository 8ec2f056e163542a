#pragma once
// The icon and the sizes the program's frames open at: the designed sizes at 96 pixels per
// inch, scaled by the screen's density as the toolkit reports it. On GTK 3 the
// toolkit's window sizes are logical pixels, so the frame takes the screen
// DC's PPI (96 on a plain desktop, whatever the content scale), not the
// pictures' density (getScreenPpi), which includes the content scale.
//
//   const PixelsPerInch ppi = screenDcPpi();
//   frame->SetSize(mainFrameSize(ppi));    // 1280 x 720 at 96, 1920 x 1080 at 144

#include "screenresolution.h"

#include <wx/gdicmn.h>

namespace orvanto {

// The pictures of the main frame's icon and every project window's
// (BitmapManager::getIcons).
inline constexpr const char* kDocumentIcon = "orvanto_document-@x.png";

// The screen device context's pixels per inch, each truncated to a whole number.
PixelsPerInch screenDcPpi();

// 1280 x 720 scaled by the whole pixels per inch over 96, truncated.
wxSize mainFrameSize(PixelsPerInch ppi);

// 800 x 600 scaled by the whole pixels per inch over 96, rounded to nearest.
wxSize childFrameSize(PixelsPerInch ppi);

}  // namespace orvanto
