#pragma once
// The program's last step with its documents: a gesture still running writes
// its preview back into its document, so it ends before the documents go.
//
//   deleteDocumentManager(docManager_);   // OrvantoApp::OnExit
//   docManager_ = nullptr;
//
// Called when no gesture's handler is on the stack any more, so that a lock
// left behind cannot keep the gesture alive. GUI thread only.

class wxDocManager;

namespace orvanto {

// Ends the running gesture, then deletes `manager` (null: only the gesture).
void deleteDocumentManager(wxDocManager* manager);

}  // namespace orvanto
