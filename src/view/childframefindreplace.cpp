// Edit > Find/Replace: the child frame's find-and-replace dialog and its
// events, over the view's rows. The search itself is the editing layer's;
// the view's FindReplaceCommand gives it its hands in the view.

#include "descriptionfindreplace.h"
#include "view/custommdichildframe.h"
#include "view/findreplacecommand.h"
#include "view/viewhost.h"
#include "view/viewmenuhandlers.h"

#include <wx/fdrepdlg.h>

#include <memory>

namespace orvanto {

namespace {

editing::FindRequest requestOf(const wxFindDialogEvent& event) {
  editing::FindRequest request;
  request.findText = event.GetFindString().utf8_string();
  request.replaceText = event.GetReplaceString().utf8_string();
  request.wholeWord = (event.GetFlags() & wxFR_WHOLEWORD) != 0;
  request.matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
  return request;
}

// The search's hands in the frame's view; null when it shows no project.
std::unique_ptr<editing::FindReplaceWindow> searchWindowOf(wxView* view) {
  auto* projectView = dynamic_cast<ViewHost*>(view);
  return projectView != nullptr ? projectView->getMenuHandlers().get<FindReplaceCommand>().searchWindow() : nullptr;
}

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
  if (const auto window = searchWindowOf(GetView())) search_->findNext(requestOf(event), *window);
}

void CustomMDIChildFrame::onReplace(wxFindDialogEvent& event) {
  if (const auto window = searchWindowOf(GetView())) search_->replace(requestOf(event), *window);
}

void CustomMDIChildFrame::onReplaceAll(wxFindDialogEvent& event) {
  if (const auto window = searchWindowOf(GetView())) search_->replaceAll(requestOf(event), *window);
}

void CustomMDIChildFrame::onFindClose(wxFindDialogEvent&) {
  if (findDialog_ == nullptr) return;
  findDialog_->Destroy();
  findDialog_ = nullptr;
}

}  // namespace orvanto
