// Edit > Find/Replace: the search of the child frame's dialog meets the view
// here: scrolling, selecting, the document's commands and the "Finished
// Searching" box.

#include "view/findreplacecommand.h"

#include "activity.h"
#include "activitymanipcommand.h"
#include "activityselection.h"
#include "descriptionfindreplace.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "organization/organization.h"
#include "view/custommdichildframe.h"
#include "view/menucontext.h"
#include "view/menutrace.h"

#include <wx/fdrepdlg.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace orvanto {

namespace {

using Hints = editing::ProjectViewUpdateHints;
constexpr unsigned kActivityTable = Hints::ActivityTable;
constexpr unsigned kTableAndChart = Hints::ActivityTable | Hints::Chart;

// The search's view of the project view, for one event.
class ViewSearchWindow : public editing::FindReplaceWindow {
 public:
  // Keeps references only, so it must not outlive the context or the document.
  ViewSearchWindow(MenuContext& context, ProjectDocument& document) : context_(context), document_(document) {}

  // Without an active organization the list is empty, so the search has nothing to visit.
  std::vector<schedule::Activity*> getCandidates() override {
    const schedule::Organization* rows = context_.activeOrganization();
    return rows != nullptr ? rows->getActivities() : std::vector<schedule::Activity*>{};
  }
  void showMatch(const schedule::Activity& activity, std::size_t start, std::size_t end) override {
    // The activity is scrolled to and selected first; the text range is marked last, once its
    // activity is the only one selected.
    selectOnly(activity);
    context_.postHint(kActivityTable, "find");
    context_.selectDescriptionText(static_cast<long>(start), static_cast<long>(end));
  }
  void submitChange(std::unique_ptr<editing::ActivityManipCommand> change) override {
    document_.submit(std::move(change));
  }
  void showReplacement(const schedule::Activity& activity) override {
    selectOnly(activity);
    document_.Modify(true);
    context_.postHint(kTableAndChart, "replace");
  }
  void tellSearchFinished() override {
    wxWindow* frame = context_.frame();
    auto* childFrame = dynamic_cast<CustomMDIChildFrame*>(frame);
    // The box stands over the dialog, which takes no clicks meanwhile.
    wxFindReplaceDialog* dialog = childFrame != nullptr ? childFrame->getFindReplaceDialog() : nullptr;
    if (dialog != nullptr) dialog->Disable();
    // Blocks until the user closes it, and only then is the dialog enabled again. Without a
    // dialog, or with a frame of another type, the box stands over the frame.
    wxMessageBox("Finished Searching", "Finished Searching", wxOK,
                 dialog != nullptr ? static_cast<wxWindow*>(dialog) : frame);
    if (dialog != nullptr) dialog->Enable();
  }
  void holdUpdates() override { context_.holdUpdates(); }
  // Ends the hold that holdUpdates began, so the two belong together. The single hint here stands
  // for the whole run and is posted after the release.
  void endReplaceAll() override {
    context_.releaseUpdates();
    document_.Modify(true);
    context_.postHint(kTableAndChart, "replace all");
  }
  editing::CommandMessages* getCommandMessages() override { return context_.commandMessages(); }

 private:
  // Clearing first leaves exactly this activity selected, whatever was selected before. The panes
  // are refreshed last, so that they read the new selection.
  void selectOnly(const schedule::Activity& activity) {
    context_.scrollToActivity(activity, true);
    editing::ActivitySelection& selection = document_.getEditedProject().getSelection();
    selection.clear();
    selection.addActivity(&activity);
    context_.refreshSelectionPanes();
  }

  MenuContext& context_;
  ProjectDocument& document_;
};

}  // namespace

void FindReplaceCommand::onEditFindReplace(wxCommandEvent&) {
  const MenuTrace trace("Edit > Find/Replace");
  // Does nothing when the context's frame is null or of another type, since the cast then gives
  // null.
  if (auto* frame = dynamic_cast<CustomMDIChildFrame*>(context_.frame())) frame->showFindReplaceDialog();
}

std::unique_ptr<editing::FindReplaceWindow> FindReplaceCommand::searchWindow() {
  ProjectDocument* document = context_.document();
  // Tested once here, so that ViewSearchWindow can hold the document by reference and use it
  // without a check.
  if (document == nullptr) return nullptr;
  return std::make_unique<ViewSearchWindow>(context_, *document);
}

}  // namespace orvanto
