#include "dialogs/dialogseam.h"

#include <glog/logging.h>
#include <wx/defs.h>

namespace orvanto {

namespace {

DialogSeam* installed = nullptr;

}  // namespace

DialogSeam::~DialogSeam() = default;

bool DialogSeam::isAvailable(DialogKind) const { return false; }

int DialogSeam::showProjectInfo(const DialogPlacement&, ProjectView&) { return unavailable(DialogKind::ProjectInfo); }
int DialogSeam::showPageLayout(const DialogPlacement&, ProjectView&) { return unavailable(DialogKind::PageLayout); }

int DialogSeam::unavailable(DialogKind kind) {
  LOG(ERROR) << "Dialog " << static_cast<int>(kind) << " is not available in this program";
  return wxID_CANCEL;
}

int DialogSeam::showP3Import(const DialogPlacement&, P3ImportAnswer&) { return unavailable(DialogKind::P3Import); }

DialogSeam& dialogSeam() {
  static DialogSeam own;
  return installed ? *installed : own;
}

ScopedDialogSeam::ScopedDialogSeam(std::unique_ptr<DialogSeam> seam) : seam_(std::move(seam)), previous_(installed) {
  installed = seam_.get();
}

ScopedDialogSeam::~ScopedDialogSeam() { installed = previous_; }

}  // namespace orvanto
