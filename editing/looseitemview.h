#pragma once
// What a view shows of the network's loose texts and images besides the
// layout that holds them: the text its "Text Editor" pane edits and the image
// selected in the chart. The loose item commands keep these in step with the
// items they add and remove; the view supplies it, tests write it down.
//
//   const std::int32_t before = view.setSelectedLooseImage(id);   // the one selected before
//
// Ids are the layout's; -1 is none. GUI thread only.

#include <cstdint>

namespace editing {

class LooseItemView {
 public:
  virtual ~LooseItemView() = default;

  virtual std::int32_t getEditedLooseText() const = 0;
  virtual void setEditedLooseText(std::int32_t id) = 0;

  // Selects the image and answers the id selected before.
  virtual std::int32_t setSelectedLooseImage(std::int32_t id) = 0;
  virtual void clearSelectedLooseImage() = 0;

  // Whether the "Text Editor" pane is on show, and hiding it.
  virtual bool isTextEditorShown() const = 0;
  virtual void hideTextEditor() = 0;
};

}  // namespace editing
