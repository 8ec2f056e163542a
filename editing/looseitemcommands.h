#pragma once
// The commands that insert, delete and change the free texts and images of
// the network. The items live in the active layout, which gives each added
// one the id above its highest; an item put back by undo (or redo) may get
// another id than it had, and the command goes on with the id it got.
//
//   document.submit(std::make_unique<LooseTextCreateCommand>(text, &view));
//   document.submit(std::make_unique<LooseImageMoveCommand>(id, date, line, activeLayout, &view));
//
// Each keeps the view's loose item state in step (looseitemview.h): the text
// the Text Editor edits follows the text inserted or put back, the image
// inserted or put back is selected. Without a view, or without the item at
// construction, a command is invalid and every perform and undo is refused
// with its sentence. An item the layout refuses or no longer has is logged
// by the layout and the command still succeeds; a move or resize of an image
// that is gone fails.

#include "looseitemview.h"
#include "schedulecommand.h"

#include "layout/looseitems.h"
#include "timebase.h"

#include <cstdint>

namespace schedule {
class Layout;
}

namespace editing {

class LooseTextCreateCommand : public ScheduleCommand {
 public:
  LooseTextCreateCommand(const schedule::LooseText& text, LooseItemView* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // The id the layout gave the text; -1 before the first perform.
  std::int32_t getId() const { return id_; }

 private:
  std::int32_t id_ = -1;
  std::int32_t editedBefore_ = -1;
  const schedule::LooseText text_;
  LooseItemView* view_;
};

class LooseTextDeleteCommand : public ScheduleCommand {
 public:
  // `layout` is the active one (null for none).
  LooseTextDeleteCommand(std::int32_t id, const schedule::Layout* layout, LooseItemView* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  std::int32_t id_;
  schedule::LooseText text_;
  LooseItemView* view_;
};

class LooseTextManipCommand : public ScheduleCommand {
 public:
  // The old text is the layout's (the network's text gesture).
  LooseTextManipCommand(const schedule::LooseText& newText, std::int32_t id, const schedule::Layout* layout,
                        LooseItemView* view);
  // Both given (the Text Editor pane, which keeps the text as it was).
  LooseTextManipCommand(const schedule::LooseText& newText, std::int32_t id, const schedule::LooseText& oldText,
                        LooseItemView* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  std::int32_t id_;
  schedule::LooseText old_;
  const schedule::LooseText new_;
};

class LooseImageCreateCommand : public ScheduleCommand {
 public:
  LooseImageCreateCommand(const schedule::LooseImage& image, LooseItemView* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  std::int32_t getId() const { return id_; }

 private:
  std::int32_t id_ = -1;
  std::int32_t selectedBefore_ = -1;
  const schedule::LooseImage image_;
  LooseItemView* view_;
};

class LooseImageDeleteCommand : public ScheduleCommand {
 public:
  LooseImageDeleteCommand(std::int32_t id, const schedule::Layout* layout, LooseItemView* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // The id the image has now: the one it got back from the last undo.
  std::int32_t getId() const { return id_; }

 private:
  std::int32_t id_;
  schedule::LooseImage image_;
  LooseItemView* view_;
};

// Where an image stands: its date and network line, and its scale.
struct LooseImagePlace {
  schedule::Instant date;
  std::int32_t line = 0;
  double scale = 1.0;
};

// Places an image anew (a move, or a resize that also scales it); undo puts
// it back where it was. Fails, logged, when the image is gone.
class LooseImagePlaceCommand : public ScheduleCommand {
 public:
  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 protected:
  // The old place is the image's in `layout`; `withScale` also sets the scale.
  LooseImagePlaceCommand(CommandClass commandClass, std::int32_t id, const LooseImagePlace& newPlace, bool withScale,
                         const schedule::Layout* layout, LooseItemView* view);

 private:
  CommandResult place(EditedProject& project, const LooseImagePlace& where, bool undoing);

  std::int32_t id_;
  LooseImagePlace new_;
  LooseImagePlace old_;
  bool withScale_;
};

class LooseImageMoveCommand : public LooseImagePlaceCommand {
 public:
  LooseImageMoveCommand(std::int32_t id, const schedule::Instant& date, std::int32_t line,
                        const schedule::Layout* layout, LooseItemView* view);
};

class LooseImageResizeCommand : public LooseImagePlaceCommand {
 public:
  LooseImageResizeCommand(double scale, std::int32_t id, const schedule::Instant& date, std::int32_t line,
                          const schedule::Layout* layout, LooseItemView* view);
};

}  // namespace editing
