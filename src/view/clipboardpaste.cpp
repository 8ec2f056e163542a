// Edit > Paste of a project window: the clipboard's activities through the
// Paste dialog into one undoable command.
#include "view/clipboardcommands.h"

#include "dialogs/dialogseam.h"
#include "document/activitydataobject.h"
#include "document/projectdocument.h"
#include "pasteactivitycommand.h"
#include "pasteoptions.h"
#include "view/menucontext.h"
#include "view/statusbarprogress.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

#include <glog/logging.h>

#include <memory>

namespace orvanto {

namespace {

// The toolkit asserts when another program offers the format with no bytes
// at all; that is foreign data the handler refuses, not a fault of this
// program, so the toolkit's asserts keep quiet while the data is fetched.
class QuietAsserts {
 public:
  QuietAsserts() : previous_(wxSetAssertHandler(nullptr)) {}
  ~QuietAsserts() { wxSetAssertHandler(previous_); }
  QuietAsserts(const QuietAsserts&) = delete;
  QuietAsserts& operator=(const QuietAsserts&) = delete;

 private:
  wxAssertHandler_t previous_;
};

bool fetch(wxDataObject& data) {
  const QuietAsserts quiet;
  return wxTheClipboard->GetData(data);
}

// Logs the Leaving line however the handler ends.
struct LeavingPaste {
  ~LeavingPaste() { LOG(INFO) << "Leaving Edit > Paste"; }
};

}  // namespace

void ClipboardCommands::onEditPaste(wxCommandEvent&) {
  LOG(INFO) << "Entering Edit > Paste";
  const LeavingPaste leaving;
  const wxClipboardLocker clipboard;
  if (!clipboard) {
    LOG(ERROR) << "Can't open the clipboard";
    return;
  }
  if (!wxTheClipboard->IsSupported(activityDataFormat())) {
    LOG(WARNING) << "No activities on the clipboard.";
    return;
  }
  // Any program may offer this format: the reader takes no more than the
  // bytes given and refuses what it cannot read.
  ActivityDataObject data;
  if (!fetch(data) || !data.hasReadBundle()) {
    wxMessageBox(_("The activities on the clipboard could not be read."), _("Paste"), wxOK | wxICON_WARNING);
    return;
  }
  const prj_convert::ActivityBundle& bundle = data.bundle();
  if (bundle.activities.empty()) return;

  editing::PasteOptions options;
  if (dialogSeam().showPaste({wxTheApp->GetTopWindow(), _("Paste"), wxSize(267, 185)}, options) != wxID_OK) {
    LOG(INFO) << "User cancelled paste";
    return;
  }
  ProjectDocument* document = context_.document();
  if (document == nullptr) return;
  // The view shows the fields the paste brings along as rows of its field pane.
  document->submit(std::make_unique<editing::PasteActivityCommand>(
      bundle, options, document->getEditedProject(), std::make_unique<CommandStatusBarProgress>(),
      dynamic_cast<editing::EditPanes*>(&context_.view())));
}

}  // namespace orvanto
