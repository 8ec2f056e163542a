#pragma once
// How a dialog behind the seam (dialogseam.h) is held once it is made. The
// program's seam shows it modally; a test's seam answers the same dialog,
// made from the same placement and values, in place and without a modal
// loop, as a planner would:
//
//   int DialogSeam::showPaste(const DialogPlacement& placement, editing::PasteOptions& answer) {
//     return showPasteDialog(placement, answer, showModally);
//   }
//   // a test: showPasteDialog(placement, answer, [](PasteDialog& dialog) { ...; return wxID_OK; });
//
// GUI thread only.

#include <functional>

class wxDialog;

namespace orvanto {

// Answers the dialog's result: wxID_OK or another id.
template <class Dialog>
using DialogHold = std::function<int(Dialog& dialog)>;

// The program's hold: the dialog's modal loop.
int showModally(wxDialog& dialog);

}  // namespace orvanto
