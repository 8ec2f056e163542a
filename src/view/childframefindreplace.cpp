// Edit > Find/Replace: the child frame's find-and-replace dialog and its
// events, over the view's rows. The search itself is the editing layer's;
// here it meets the view: scrolling, selecting, the document's commands and
// the "Finished Searching" box.

#include "activity.h"
#include "activitymanipcommand.h"
#include "activityselection.h"
#include "descriptionfindreplace.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "organization/organization.h"
#include "view/custommdichildframe.h"
#include "view/menutrace.h"
#include "view/projectview.h"

#include <wx/fdrepdlg.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace orvanto {

namespace {

using Hints = editing::ProjectViewUpdateHints;
constexpr unsigned kActivityTable = Hints::ActivityTable;
constexpr unsigned kTableAndChart = Hints::ActivityTable | Hints::Chart;

editing::FindRequest requestOf(const wxFindDialogEvent& event) {
  editing::FindRequest request;
  request.findText = event.GetFindString().utf8_string();
  request.replaceText = event.GetReplaceString().utf8_string();
  request.wholeWord = (event.GetFlags() & wxFR_WHOLEWORD) != 0;
  request.matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
  return request;
}

// The search's view of the frame's project view, for one event.
class FrameSearchWindow : public editing::FindReplaceWindow {
 public:
  FrameSearchWindow(CustomMDIChildFrame& frame, ProjectView& view, ProjectDocument& document)
      : frame_(frame), view_(view), document_(document) {}

  std::vector<schedule::Activity*> getCandidates() override {
    const schedule::Organization* rows = view_.getActiveOrganization();
    return rows != nullptr ? rows->getActivities() : std::vector<schedule::Activity*>{};
  }
  void showMatch(const schedule::Activity& activity, std::size_t start, std::size_t end) override {
    selectOnly(activity);
    post(kActivityTable, "find");
    view_.selectDescriptionText(static_cast<long>(start), static_cast<long>(end));
  }
  void submitChange(std::unique_ptr<editing::ActivityManipCommand> change) override {
    document_.submit(std::move(change));
  }
  void showReplacement(const schedule::Activity& activity) override {
    selectOnly(activity);
    document_.Modify(true);
    post(kTableAndChart, "replace");
  }
  void tellSearchFinished() override {
    // The box stands over the dialog, which takes no clicks meanwhile.
    wxFindReplaceDialog* dialog = frame_.getFindReplaceDialog();
    if (dialog != nullptr) dialog->Disable();
    wxMessageBox("Finished Searching", "Finished Searching", wxOK,
                 dialog != nullptr ? static_cast<wxWindow*>(dialog) : &frame_);
    if (dialog != nullptr) dialog->Enable();
  }
  void holdUpdates() override { view_.holdUpdates(); }
  void endReplaceAll() override {
    view_.releaseUpdates();
    document_.Modify(true);
    post(kTableAndChart, "replace all");
  }
  editing::CommandMessages* getCommandMessages() override { return view_.getCommandMessages(); }

 private:
  void selectOnly(const schedule::Activity& activity) {
    view_.scrollToActivity(activity, true);
    editing::ActivitySelection& selection = document_.getEditedProject().getSelection();
    selection.clear();
    selection.addActivity(&activity);
    view_.refreshSelectionPanes();
  }
  void post(unsigned flags, const char* reason) {
    ProjectViewUpdateHints hint(flags, reason);
    document_.UpdateAllViews(nullptr, &hint);
  }

  CustomMDIChildFrame& frame_;
  ProjectView& view_;
  ProjectDocument& document_;
};

}  // namespace

void CustomMDIChildFrame::setUpFindReplace() {
  findData_ = std::make_unique<wxFindReplaceData>();
  search_ = std::make_unique<editing::DescriptionFindReplace>();
  Bind(wxEVT_FIND, &CustomMDIChildFrame::onFind, this);
  Bind(wxEVT_FIND_NEXT, &CustomMDIChildFrame::onFindNext, this);
  Bind(wxEVT_FIND_REPLACE, &CustomMDIChildFrame::onReplace, this);
  Bind(wxEVT_FIND_REPLACE_ALL, &CustomMDIChildFrame::onReplaceAll, this);
  Bind(wxEVT_FIND_CLOSE, &CustomMDIChildFrame::onFindClose, this);
}

CustomMDIChildFrame::~CustomMDIChildFrame() {
  // The dialog reads the data the frame keeps: it goes first.
  delete findDialog_;
}

void CustomMDIChildFrame::showFindReplaceDialog() {
  if (findDialog_ != nullptr) return;
  findDialog_ = new wxFindReplaceDialog(this, findData_.get(), "Find/Replace", wxFR_REPLACEDIALOG | wxFR_NOUPDOWN);
  // The toolkit gives a dialog the main frame as its parent, so the events
  // it passes on would miss this frame: they are taken at the dialog.
  findDialog_->Bind(wxEVT_FIND, &CustomMDIChildFrame::onFind, this);
  findDialog_->Bind(wxEVT_FIND_NEXT, &CustomMDIChildFrame::onFindNext, this);
  findDialog_->Bind(wxEVT_FIND_REPLACE, &CustomMDIChildFrame::onReplace, this);
  findDialog_->Bind(wxEVT_FIND_REPLACE_ALL, &CustomMDIChildFrame::onReplaceAll, this);
  findDialog_->Bind(wxEVT_FIND_CLOSE, &CustomMDIChildFrame::onFindClose, this);
  findDialog_->Show();
  search_->restart();
}

void CustomMDIChildFrame::onFind(wxFindDialogEvent& event) { onFindNext(event); }

void CustomMDIChildFrame::onFindNext(wxFindDialogEvent& event) {
  auto* view = dynamic_cast<ProjectView*>(GetView());
  ProjectDocument* document = projectDocumentOf(view);
  if (document == nullptr) return;
  FrameSearchWindow window(*this, *view, *document);
  search_->findNext(requestOf(event), window);
}

void CustomMDIChildFrame::onReplace(wxFindDialogEvent& event) {
  auto* view = dynamic_cast<ProjectView*>(GetView());
  ProjectDocument* document = projectDocumentOf(view);
  if (document == nullptr) return;
  FrameSearchWindow window(*this, *view, *document);
  search_->replace(requestOf(event), window);
}

void CustomMDIChildFrame::onReplaceAll(wxFindDialogEvent& event) {
  auto* view = dynamic_cast<ProjectView*>(GetView());
  ProjectDocument* document = projectDocumentOf(view);
  if (document == nullptr) return;
  FrameSearchWindow window(*this, *view, *document);
  search_->replaceAll(requestOf(event), window);
}

void CustomMDIChildFrame::onFindClose(wxFindDialogEvent&) {
  if (findDialog_ == nullptr) return;
  findDialog_->Destroy();
  findDialog_ = nullptr;
}

void ProjectView::onEditFindReplace(wxCommandEvent&) {
  const MenuTrace trace("Edit > Find/Replace");
  if (auto* frame = dynamic_cast<CustomMDIChildFrame*>(GetFrame())) frame->showFindReplaceDialog();
}

}  // namespace orvanto
