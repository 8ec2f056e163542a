#include "dialogs/dialogseam.h"

#include <glog/logging.h>
#include <wx/defs.h>

namespace orvanto {

namespace {

DialogSeam* installed = nullptr;

}  // namespace

DialogSeam::~DialogSeam() = default;

bool DialogSeam::isAvailable(DialogKind) const { return false; }

// ---- The View menu's dialogs ----

int DialogSeam::showLayoutManager(const DialogPlacement&, ProjectView&) {
  return unavailable(DialogKind::LayoutManager);
}

int DialogSeam::showNodeDateOptions(const DialogPlacement&, NodeDateOptionsAnswer&) {
  return unavailable(DialogKind::NodeDateOptions);
}

int DialogSeam::unavailable(DialogKind kind) {
  LOG(ERROR) << "Dialog " << static_cast<int>(kind) << " is not available in this program";
  return wxID_CANCEL;
}

DialogSeam& dialogSeam() {
  static DialogSeam own;
  return installed ? *installed : own;
}

ScopedDialogSeam::ScopedDialogSeam(std::unique_ptr<DialogSeam> seam) : seam_(std::move(seam)), previous_(installed) {
  installed = seam_.get();
}

ScopedDialogSeam::~ScopedDialogSeam() { installed = previous_; }

}  // namespace orvanto
