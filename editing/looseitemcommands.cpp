/*
 * Carries out and takes back changes to the loose texts and images of the active layout.
 * Constructors copy what undo will need while the item still exists, and mark the command invalid
 * when something is missing. Each perform and undo asks for the layout first and gives up on null
 * before it touches layout or view. Ids flow between the two: whichever adds an item stores the id
 * it got, and the opposite step removes by that id. Create and delete commands keep a plain
 * pointer to the view, which must outlive them.
 */
#include "looseitemcommands.h"

#include "layout/layout.h"

#include <glog/logging.h>

namespace editing {

namespace {

constexpr unsigned kChart = ProjectViewUpdateHints::Chart;

// Accepts a null layout, so constructors can ask before they know that there is one.
bool hasImage(const schedule::Layout* layout, std::int32_t id) {
  return layout != nullptr && layout->findLooseImage(id) != layout->getLooseImages().end();
}

// A missing image gives the default place. The constructor that calls this invalidates the command
// in the same case, so that default is not put into a layout.
LooseImagePlace placeOf(const schedule::Layout* layout, std::int32_t id) {
  if (!hasImage(layout, id)) return {};
  const schedule::LooseImage& image = layout->findLooseImage(id)->second;
  return {image.position.date, image.position.line, image.scale};
}

}  // namespace

// ---- Texts ----

LooseTextCreateCommand::LooseTextCreateCommand(const schedule::LooseText& text, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseTextCreate), text_(text), view_(view) {
  // This check is what lets perform and undo use the view without testing it again.
  if (view == nullptr) invalidate();
}

CommandResult LooseTextCreateCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  id_ = layout->addLooseText(text_);
  // Read before the new text takes over, and read again on each redo, so undo returns to the text
  // that was being edited just before the latest perform.
  editedBefore_ = view_->getEditedLooseText();
  view_->setEditedLooseText(id_);
  return CommandResult::done(performHints(kChart));
}

CommandResult LooseTextCreateCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project);
  if (layout == nullptr) return CommandResult::failed();
  // -1 stands for no text. The view lets go of the text before the layout removes it, so it does
  // not refer to an id that is gone.
  view_->setEditedLooseText(-1);
  layout->removeLooseText(id_);
  // The editor goes back to the earlier text if there was one; it is hidden only when there is
  // nothing left to edit.
  if (editedBefore_ != -1) {
    view_->setEditedLooseText(editedBefore_);
  } else if (view_->isTextEditorShown()) {
    view_->hideTextEditor();
  }
  return CommandResult::done(undoHints(kChart));
}

// The text is copied here, not in perform, so undo brings back the text as it was at construction.
// The empty fallback only lets the member be initialised; the body then invalidates the command.
LooseTextDeleteCommand::LooseTextDeleteCommand(std::int32_t id, const schedule::Layout* layout, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseTextDelete),
      id_(id),
      text_(layout != nullptr && layout->hasLooseText(id) ? layout->getLooseText(id) : schedule::LooseText()),
      view_(view) {
  if (!(view != nullptr && layout != nullptr && layout->hasLooseText(id))) invalidate();
}

CommandResult LooseTextDeleteCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  view_->setEditedLooseText(-1);
  layout->removeLooseText(id_);
  return CommandResult::done(performHints(kChart));
}

CommandResult LooseTextDeleteCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project);
  if (layout == nullptr) return CommandResult::failed();
  // The new id replaces the old one for the next redo: if text 2 was deleted and comes back as 4,
  // redo must delete 4.
  id_ = layout->addLooseText(text_);
  view_->setEditedLooseText(id_);
  return CommandResult::done(undoHints(kChart));
}

LooseTextManipCommand::LooseTextManipCommand(const schedule::LooseText& newText, std::int32_t id,
                                             const schedule::Layout* layout, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseTextManip),
      id_(id),
      old_(layout != nullptr && layout->hasLooseText(id) ? layout->getLooseText(id) : schedule::LooseText()),
      new_(newText) {
  // The view only decides validity here; it is not kept, since a change of text leaves the edited
  // id alone.
  if (!(view != nullptr && layout != nullptr && layout->hasLooseText(id))) invalidate();
}

LooseTextManipCommand::LooseTextManipCommand(const schedule::LooseText& newText, std::int32_t id,
                                             const schedule::LooseText& oldText, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseTextManip), id_(id), old_(oldText), new_(newText) {
  // Without a layout to ask, this form cannot tell whether the id exists; an unknown id is first
  // met by updateLooseText.
  if (view == nullptr) invalidate();
}

CommandResult LooseTextManipCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  // Replaces the text under the same id, so perform and undo can alternate without tracking a new
  // one.
  layout->updateLooseText(id_, new_);
  return CommandResult::done(performHints(kChart));
}

CommandResult LooseTextManipCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project);
  if (layout == nullptr) return CommandResult::failed();
  layout->updateLooseText(id_, old_);
  return CommandResult::done(undoHints(kChart));
}

// ---- Images ----

LooseImageCreateCommand::LooseImageCreateCommand(const schedule::LooseImage& image, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseImageCreate), image_(image), view_(view) {
  if (view == nullptr) invalidate();
}

CommandResult LooseImageCreateCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  id_ = layout->addLooseImage(image_);
  // The setter answers the image selected until now, or -1 for none, which undo needs to restore
  // the selection.
  selectedBefore_ = view_->setSelectedLooseImage(id_);
  return CommandResult::done(performHints(kChart));
}

CommandResult LooseImageCreateCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project);
  if (layout == nullptr) return CommandResult::failed();
  // Deselected before removal, as with texts, and only then is the earlier selection put back.
  view_->clearSelectedLooseImage();
  layout->removeLooseImage(id_);
  if (selectedBefore_ != -1) view_->setSelectedLooseImage(selectedBefore_);
  return CommandResult::done(undoHints(kChart));
}

LooseImageDeleteCommand::LooseImageDeleteCommand(std::int32_t id, const schedule::Layout* layout, LooseItemView* view)
    : ScheduleCommand(CommandClass::LooseImageDelete),
      id_(id),
      image_(hasImage(layout, id) ? layout->findLooseImage(id)->second : schedule::LooseImage()),
      view_(view) {
  // The same test that chose between copy and empty image above, so a valid command always holds
  // the real image.
  if (!(view != nullptr && hasImage(layout, id))) invalidate();
}

CommandResult LooseImageDeleteCommand::perform(EditedProject& project) {
  schedule::Layout* layout = layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  view_->clearSelectedLooseImage();
  layout->removeLooseImage(id_);
  return CommandResult::done(performHints(kChart));
}

CommandResult LooseImageDeleteCommand::undo(EditedProject& project) {
  schedule::Layout* layout = layoutForUndo(project);
  if (layout == nullptr) return CommandResult::failed();
  id_ = layout->addLooseImage(image_);
  // Undo selects the restored image, whichever image was selected before the deletion.
  view_->setSelectedLooseImage(id_);
  return CommandResult::done(undoHints(kChart));
}

// The old place is taken from the layout at construction, so the command must be built before the
// image is moved or scaled.
LooseImagePlaceCommand::LooseImagePlaceCommand(CommandClass commandClass, std::int32_t id,
                                               const LooseImagePlace& newPlace, bool withScale,
                                               const schedule::Layout* layout, LooseItemView* view)
    : ScheduleCommand(commandClass), id_(id), new_(newPlace), old_(placeOf(layout, id)), withScale_(withScale) {
  if (!(view != nullptr && hasImage(layout, id))) invalidate();
}

CommandResult LooseImagePlaceCommand::perform(EditedProject& project) { return place(project, new_, false); }

CommandResult LooseImagePlaceCommand::undo(EditedProject& project) { return place(project, old_, true); }

// Both directions run through here; `undoing` chooses the layout check with its refusal sentence
// and the hints, while `where` carries the target place.
CommandResult LooseImagePlaceCommand::place(EditedProject& project, const LooseImagePlace& where, bool undoing) {
  schedule::Layout* layout = undoing ? layoutForUndo(project) : layoutForPerform(project);
  if (layout == nullptr) return CommandResult::failed();
  // Looked up on every run instead of kept from construction, since the image may have been
  // removed in between.
  auto found = layout->findLooseImage(id_);
  if (found == layout->getLooseImages().end()) {
    LOG(ERROR) << (withScale_ ? "Invalid loose image id in resize command" : "Invalid loose image id in move command");
    return CommandResult::failed();
  }
  // Kind 0: placed by its date and line, whatever placed it before.
  schedule::LooseImage& image = found->second;
  image.position.kind = 0;
  image.position.date = where.date;
  image.position.line = where.line;
  // A move leaves the scale alone in both directions, so undoing it does not overwrite the scale
  // the image has now.
  if (withScale_) image.scale = where.scale;
  // The fields are written straight into the layout's own image, without a layout method that
  // could note the change, so it is marked here.
  layout->setModified(true);
  return CommandResult::done(undoing ? undoHints(kChart) : performHints(kChart));
}

// The place's scale stays at its default of 1.0 and is not applied, because `withScale` is false.
LooseImageMoveCommand::LooseImageMoveCommand(std::int32_t id, const schedule::Instant& date, std::int32_t line,
                                             const schedule::Layout* layout, LooseItemView* view)
    : LooseImagePlaceCommand(CommandClass::LooseImageMove, id, {date, line}, false, layout, view) {}

// Takes date and line as well, so a resize that also shifts the image is undone in one step.
LooseImageResizeCommand::LooseImageResizeCommand(double scale, std::int32_t id, const schedule::Instant& date,
                                                 std::int32_t line, const schedule::Layout* layout, LooseItemView* view)
    : LooseImagePlaceCommand(CommandClass::LooseImageResize, id, {date, line, scale}, true, layout, view) {}

}  // namespace editing
