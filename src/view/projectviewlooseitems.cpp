// The view's side of the network's loose texts and images: which text the
// "Text Editor" pane edits, which image is selected, and Edit > Delete kept
// in step with the image selection.

#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "projectmanager.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/projectview.h"

#include <wx/menu.h>

namespace orvanto {

namespace {

void enableEditDelete(wxMenu* edit, bool enable) {
  if (edit && edit->FindItem(command::Delete)) edit->Enable(command::Delete, enable);
}

// The view's own calls answer with the text and the previous image where the
// command layer asks for ids and nothing, hence a go-between.
class ViewLooseItems : public editing::LooseItemView {
 public:
  explicit ViewLooseItems(ProjectView& view) : view_(view) {}

  std::int32_t getEditedLooseText() const override { return view_.getEditedLooseTextId(); }
  void setEditedLooseText(std::int32_t id) override { view_.setEditedLooseText(id); }
  std::int32_t setSelectedLooseImage(std::int32_t id) override { return view_.setSelectedLooseImage(id); }
  void clearSelectedLooseImage() override { view_.clearSelectedLooseImage(); }
  bool isTextEditorShown() const override { return view_.isLooseTextEditorShown(); }
  void hideTextEditor() override { view_.showLooseTextEditor(false); }

 private:
  ProjectView& view_;
};

}  // namespace

bool ProjectView::hasEditedLooseText() const {
  const schedule::ProjectManager* project = getProjectManager();
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  return layout && editedLooseText_ != -1 && layout->hasLooseText(editedLooseText_);
}

schedule::LooseText ProjectView::getEditedLooseText() const {
  return getProjectManager()->getActiveLayout()->getLooseText(editedLooseText_);
}

std::int32_t ProjectView::getSelectedLooseImage() {
  if (selectedLooseImage_ != -1) enableEditDelete(menus_.edit, true);
  return selectedLooseImage_;
}

std::int32_t ProjectView::setSelectedLooseImage(std::int32_t id) {
  const std::int32_t previous = selectedLooseImage_;
  selectedLooseImage_ = id;
  if (id != -1) enableEditDelete(menus_.edit, true);
  return previous;
}

std::int32_t ProjectView::clearSelectedLooseImage() {
  const std::int32_t previous = selectedLooseImage_;
  selectedLooseImage_ = -1;
  enableEditDelete(menus_.edit, false);
  return previous;
}

void ProjectView::clearSelectedObjects() {
  ProjectDocument* document = projectDocument();
  if (!document) return;
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  if (selectedLooseImage_ == -1 && editedLooseText_ == -1 && selection.empty()) return;
  selectedLooseImage_ = -1;
  editedLooseText_ = -1;
  enableEditDelete(menus_.edit, false);
  selection.clear();
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Chart, "clear selected objects");
  document->UpdateAllViews(nullptr, &hints);
}

void ProjectView::showLooseTextEditor(bool show) {
  if (!dockManager_) return;
  wxAuiPaneInfo& pane = dockManager_->GetPane(dockpane::LooseText);
  if (!pane.IsOk()) return;
  pane.Show(show);
  // The pane's editor loads the edited text once the format dialogs bring it.
  if (show && pane.window) pane.window->SetFocus();
  dockManager_->Update();
}

bool ProjectView::isLooseTextEditorShown() const {
  if (!dockManager_) return false;
  const wxAuiPaneInfo& pane = dockManager_->GetPane(dockpane::LooseText);
  return pane.IsOk() && pane.IsShown();
}

editing::LooseItemView* ProjectView::getLooseItemView() {
  if (!looseItemView_) looseItemView_ = std::make_unique<ViewLooseItems>(*this);
  return looseItemView_.get();
}

}  // namespace orvanto
