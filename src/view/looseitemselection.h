#pragma once
// The loose texts and images of a project window's network as the view has
// them in hand: which text the "Text Editor" pane edits, which image is
// selected, and Edit > Delete kept in step with the image selection. The
// network's gestures and the loose item commands work on it; the view only
// reads the ids to draw them.
//
//   LooseItemSelection& items = view.getLooseItemSelection();
//   items.setEditedLooseText(id);
//   items.showLooseTextEditor(true);
//
// Ids are the active layout's; -1 is none. GUI thread only.

#include <cstdint>
#include <memory>

namespace schedule {
struct LooseText;
}

namespace editing {
class LooseItemView;
}

namespace orvanto {

class LooseTextEdit;
class LooseTextHost;
class MenuContext;

class LooseItemSelection {
 public:
  explicit LooseItemSelection(MenuContext& context);
  ~LooseItemSelection();
  LooseItemSelection(const LooseItemSelection&) = delete;
  LooseItemSelection& operator=(const LooseItemSelection&) = delete;

  // The loose text the "Text Editor" pane edits, by its id in the active
  // layout; -1 for none. The id may outlive its text: ask hasEditedLooseText.
  void setEditedLooseText(std::int32_t id) { editedLooseText_ = id; }
  std::int32_t getEditedLooseTextId() const { return editedLooseText_; }
  bool hasEditedLooseText() const;
  // The edited text; throws when the layout holds none of that id.
  schedule::LooseText getEditedLooseText() const;
  // The selected loose image's id (-1 for none). Reading or setting a
  // selected one enables Edit > Delete; setting -1 leaves the item as it is.
  std::int32_t getSelectedLooseImage();
  std::int32_t setSelectedLooseImage(std::int32_t id);
  // The selected loose image's id, without touching the menus.
  std::int32_t getSelectedLooseImageId() const { return selectedLooseImage_; }
  // No image selected, Edit > Delete disabled; answers the previous id.
  std::int32_t clearSelectedLooseImage();
  // Nothing selected at all: no activity, no loose text, no loose image.
  void clearSelectedObjects();
  // Shows or hides the "Text Editor" pane; nothing when the view has none.
  // Its editor follows the edited id before the pane shows.
  void showLooseTextEditor(bool show);
  bool isLooseTextEditorShown() const;
  // The pane's editor follows the edited id (and commits what the text it
  // had received); nothing without the pane.
  void synchronizeLooseTextEditor();
  // What the pane's editor reaches of the view. Lives as long as this object.
  LooseTextHost* getLooseTextHost();
  // What the loose item commands keep in step with their items: the calls
  // above, under the command layer's names. Lives as long as this object.
  editing::LooseItemView* getLooseItemView();

 private:
  LooseTextEdit* looseTextEditor() const;

  MenuContext& context_;
  std::int32_t editedLooseText_ = -1;
  std::int32_t selectedLooseImage_ = -1;
  std::unique_ptr<editing::LooseItemView> looseItemView_;
  std::unique_ptr<LooseTextHost> looseTextHost_;
};

}  // namespace orvanto
