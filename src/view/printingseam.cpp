/*
 * Routes printing through a replaceable object: printingSeam() returns the installed one, or else
 * a default built on first use.
 */
#include "view/printingseam.h"

#include <wx/docview.h>
#include <wx/print.h>

namespace orvanto {

namespace {

PrintingSeam* installed = nullptr;

}  // namespace

PrintingSeam::~PrintingSeam() = default;

bool PrintingSeam::isAvailable() const { return false; }

wxPrintout* PrintingSeam::createPrintout(wxView& view) { return view.OnCreatePrintout(); }

wxPreviewFrame* PrintingSeam::createPreviewFrame(wxView&, wxPrintPreview* preview, const PreviewPlacement& placement) {
  return new wxPreviewFrame(preview, placement.parent, placement.title, wxDefaultPosition, placement.size,
                            placement.style, placement.name);
}

PrintingSeam& printingSeam() {
  static PrintingSeam own;
  return installed ? *installed : own;
}

// previous_ takes the old pointer before the body replaces it, so nested scopes must end in
// reverse order.
ScopedPrintingSeam::ScopedPrintingSeam(std::unique_ptr<PrintingSeam> seam)
    : seam_(std::move(seam)), previous_(installed) {
  installed = seam_.get();
}

// Runs before seam_ is destroyed, so installed does not point to a dead object.
ScopedPrintingSeam::~ScopedPrintingSeam() { installed = previous_; }

}  // namespace orvanto
