// The view's side of the network's loose texts and images: which text the
// "Text Editor" pane edits, which image is selected, and Edit > Delete kept
// in step with the image selection.

#include "view/looseitemselection.h"

#include "dialogs/loosetextedit.h"
#include "dialogs/loosetexthost.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "layout/looseitems.h"
#include "projectmanager.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/menucontext.h"
#include "view/projectmenus.h"

#include "looseitemview.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace orvanto {

namespace {

void enableEditDelete(wxMenu* edit, bool enable) {
  if (edit && edit->FindItem(command::Delete)) edit->Enable(command::Delete, enable);
}

// The selection's own calls answer with the text and the previous image where the
// command layer asks for ids and nothing, hence a go-between.
class ViewLooseItems : public editing::LooseItemView {
 public:
  explicit ViewLooseItems(LooseItemSelection& items) : items_(items) {}

  std::int32_t getEditedLooseText() const override { return items_.getEditedLooseTextId(); }
  void setEditedLooseText(std::int32_t id) override { items_.setEditedLooseText(id); }
  std::int32_t setSelectedLooseImage(std::int32_t id) override { return items_.setSelectedLooseImage(id); }
  void clearSelectedLooseImage() override { items_.clearSelectedLooseImage(); }
  bool isTextEditorShown() const override { return items_.isLooseTextEditorShown(); }
  void hideTextEditor() override { items_.showLooseTextEditor(false); }

 private:
  LooseItemSelection& items_;
};

class ViewLooseTextHost : public LooseTextHost {
 public:
  ViewLooseTextHost(LooseItemSelection& items, MenuContext& context) : items_(items), context_(context) {}

  ProjectDocument* document() const override { return context_.document(); }
  std::int32_t editedLooseTextId() const override { return items_.getEditedLooseTextId(); }
  bool hasEditedLooseText() const override { return items_.hasEditedLooseText(); }
  schedule::LooseText getEditedLooseText() const override { return items_.getEditedLooseText(); }
  editing::LooseItemView* looseItemView() override { return items_.getLooseItemView(); }
  void showLooseTextEditor(bool show) override { items_.showLooseTextEditor(show); }
  void focusMainFrame() override {
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) main->SetFocus();
  }

 private:
  LooseItemSelection& items_;
  MenuContext& context_;
};

// The pane floats in a frame of its own, made with the view, and a project
// read from a file gets its view while the reading's progress window keeps
// every frame disabled. Made inside the disabled project frame, the pane took
// the toolkit's disabled state before it moved into its floating frame, where
// the project frame's enabling later never reaches it: it would show greyed
// and take no input. Disabling and enabling it sets that state anew from its
// own.
void restoreInput(wxWindow& pane) {
  const wxWindow* parent = pane.GetParent();
  if (!pane.IsThisEnabled() || parent == nullptr || !parent->IsEnabled()) return;
  pane.Disable();
  pane.Enable();
}

}  // namespace

LooseItemSelection::LooseItemSelection(MenuContext& context) : context_(context) {}

LooseItemSelection::~LooseItemSelection() = default;

bool LooseItemSelection::hasEditedLooseText() const {
  const ProjectDocument* document = context_.document();
  const schedule::Layout* layout = document ? document->getProjectManager().getActiveLayout() : nullptr;
  return layout && editedLooseText_ != -1 && layout->hasLooseText(editedLooseText_);
}

schedule::LooseText LooseItemSelection::getEditedLooseText() const {
  return context_.document()->getProjectManager().getActiveLayout()->getLooseText(editedLooseText_);
}

std::int32_t LooseItemSelection::getSelectedLooseImage() {
  if (selectedLooseImage_ != -1) enableEditDelete(context_.menus().edit, true);
  return selectedLooseImage_;
}

std::int32_t LooseItemSelection::setSelectedLooseImage(std::int32_t id) {
  const std::int32_t previous = selectedLooseImage_;
  selectedLooseImage_ = id;
  if (id != -1) enableEditDelete(context_.menus().edit, true);
  return previous;
}

std::int32_t LooseItemSelection::clearSelectedLooseImage() {
  const std::int32_t previous = selectedLooseImage_;
  selectedLooseImage_ = -1;
  enableEditDelete(context_.menus().edit, false);
  return previous;
}

void LooseItemSelection::clearSelectedObjects() {
  ProjectDocument* document = context_.document();
  if (!document) return;
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  if (selectedLooseImage_ == -1 && editedLooseText_ == -1 && selection.empty()) return;
  selectedLooseImage_ = -1;
  editedLooseText_ = -1;
  enableEditDelete(context_.menus().edit, false);
  selection.clear();
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Chart, "clear selected objects");
  document->UpdateAllViews(nullptr, &hints);
}

void LooseItemSelection::showLooseTextEditor(bool show) {
  DockManager* dockManager = context_.dockManager();
  if (!dockManager) return;
  wxAuiPaneInfo& pane = dockManager->GetPane(dockpane::LooseText);
  if (!pane.IsOk()) return;
  LooseTextEdit* editor = dynamic_cast<LooseTextEdit*>(pane.window);
  if (show && editor) {
    editor->synchronize();
    restoreInput(*editor);
  }
  pane.Show(show);
  if (show && editor) editor->getTextBox()->SetFocus();
  dockManager->Update();
}

LooseTextEdit* LooseItemSelection::looseTextEditor() const {
  DockManager* dockManager = context_.dockManager();
  if (!dockManager) return nullptr;
  const wxAuiPaneInfo& pane = dockManager->GetPane(dockpane::LooseText);
  return pane.IsOk() ? dynamic_cast<LooseTextEdit*>(pane.window) : nullptr;
}

void LooseItemSelection::synchronizeLooseTextEditor() {
  if (LooseTextEdit* editor = looseTextEditor()) editor->synchronize();
}

LooseTextHost* LooseItemSelection::getLooseTextHost() {
  if (!looseTextHost_) looseTextHost_ = std::make_unique<ViewLooseTextHost>(*this, context_);
  return looseTextHost_.get();
}

bool LooseItemSelection::isLooseTextEditorShown() const {
  DockManager* dockManager = context_.dockManager();
  if (!dockManager) return false;
  const wxAuiPaneInfo& pane = dockManager->GetPane(dockpane::LooseText);
  return pane.IsOk() && pane.IsShown();
}

editing::LooseItemView* LooseItemSelection::getLooseItemView() {
  if (!looseItemView_) looseItemView_ = std::make_unique<ViewLooseItems>(*this);
  return looseItemView_.get();
}

}  // namespace orvanto
