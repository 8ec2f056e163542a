#pragma once
// What the "Text Editor" pane (loosetextedit.h) reaches of the project view
// it belongs to: the document whose active layout holds the free texts, the
// text the view marks as being edited, and the pane itself. The view
// implements it, since a pane cannot depend on the view.
//
//   if (host.hasEditedLooseText()) schedule::LooseText text = host.getEditedLooseText();
//
// Ids are the active layout's; -1 is none. GUI thread only.

#include "layout/looseitems.h"

#include <cstdint>

namespace editing {
class LooseItemView;
}

namespace orvanto {

class ProjectDocument;

class LooseTextHost {
 public:
  virtual ~LooseTextHost() = default;

  // Null while the view shows none.
  virtual ProjectDocument* document() const = 0;
  virtual std::int32_t editedLooseTextId() const = 0;
  // Whether the active layout holds the edited text.
  virtual bool hasEditedLooseText() const = 0;
  // A copy of the edited text; ask hasEditedLooseText first.
  virtual schedule::LooseText getEditedLooseText() const = 0;
  // What the free text commands keep in step with their texts.
  virtual editing::LooseItemView* looseItemView() = 0;
  // Shows (loaded first) or hides the pane that holds the editor.
  virtual void showLooseTextEditor(bool show) = 0;
  // The keyboard goes back to the program's main frame.
  virtual void focusMainFrame() = 0;
};

}  // namespace orvanto
