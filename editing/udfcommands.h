#pragma once
// The commands that change user-defined fields: one field's value on several
// activities (the "User Defined Fields" pane), the whole library of field
// definitions (Info > User Defined Fields), and one definition added (the
// pane's add button). None asks for a reschedule.
//
//   document.submit(std::make_unique<ActivityUDFManipCommand>(selected, room, UserDefinedValue("B12")));
//   document.submit(std::make_unique<UdfLibraryManipCommand>(edited, &panes));
//
// They keep only what they change, by uuid: the values a perform replaced or
// dropped, not copies of whole activities, so that an undo touches no other
// field and a library change on a large schedule keeps little.

#include "editpanes.h"
#include "schedulecommand.h"

#include "activity.h"
#include "userdefinedfield.h"
#include "userdefinedvalue.h"

#include <optional>
#include <vector>

namespace editing {

// Sets or clears one field's value on several activities; undo gives each
// activity back the value it had, or none. Activities gone since are skipped
// (logged).
class ActivityUDFManipCommand : public ScheduleCommand {
 public:
  // Sets `value`.
  ActivityUDFManipCommand(const std::vector<const schedule::Activity*>& activities, const schedule::Uuid& field,
                          const schedule::UserDefinedValue& value);
  // Clears the value.
  ActivityUDFManipCommand(const std::vector<const schedule::Activity*>& activities, const schedule::Uuid& field);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  struct Entry {
    schedule::Uuid activity;
    // Its value at construction; none when it had none.
    std::optional<schedule::UserDefinedValue> before;
  };
  // Writes `value` (none: removes it) of the field into the entry's activity.
  bool write(schedule::ActivityManager& schedule, const Entry& entry,
             const std::optional<schedule::UserDefinedValue>& value) const;

  const schedule::Uuid field_;
  // None: the command clears.
  const std::optional<schedule::UserDefinedValue> value_;
  std::vector<Entry> entries_;
};

// Replaces the library of field definitions. The values of fields the new
// library lacks leave the activities; undo brings the old library and every
// one of those values back.
class UdfLibraryManipCommand : public ScheduleCommand {
 public:
  UdfLibraryManipCommand(schedule::UserDefinedFieldLibrary library, EditPanes* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  struct DroppedValue {
    schedule::Uuid activity;
    schedule::Uuid field;
    schedule::UserDefinedValue value;
  };

  const schedule::UserDefinedFieldLibrary new_;
  // Taken by each perform.
  schedule::UserDefinedFieldLibrary old_;
  // Taken by each perform, in the activities' order; undo lets them go.
  std::vector<DroppedValue> dropped_;
  EditPanes* view_;
};

// Adds one field definition; undo removes it, and the values entered for it
// since stay in the activities. A definition whose uuid or name the library
// holds already is refused (logged).
class UdfLibraryAddCommand : public ScheduleCommand {
 public:
  UdfLibraryAddCommand(schedule::UserDefinedField field, EditPanes* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

 private:
  const schedule::UserDefinedField field_;
  EditPanes* view_;
};

}  // namespace editing
