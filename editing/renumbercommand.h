#pragma once
// New IDs for activities, as one step: Edit > Renumber All Activities and
// Renumber Selected Activities. Activities may exchange their IDs (A becomes
// B while B becomes A): every activity first takes a temporary ID no
// activity has, then its new one.
//
//   std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash> ids{{a, "B"}, {b, "A"}};
//   document.submit(std::make_unique<RenumberActivitiesCommand>(schedule, std::move(ids), &messages));
//
// A renumbering that would leave two activities with one ID (a new ID that
// an activity outside the map holds, or two entries with the same new ID) is
// refused whole, logged, and changes nothing. Activities gone since the
// command was made are skipped.

#include "schedulecommand.h"

#include "activitymanager.h"
#include "uuid.h"

#include <string>
#include <unordered_map>

namespace editing {

class RenumberActivitiesCommand : public ScheduleCommand {
 public:
  using IdMap = std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash>;

  // Takes the new IDs over; the old ones are those of `schedule`, the active
  // one ("MissingID" and the first 8 characters of the uuid for an activity
  // it does not hold).
  RenumberActivitiesCommand(const schedule::ActivityManager& schedule, IdMap newIds, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // Gives the activities of the map their IDs in `schedule`, through
  // temporary ones; false, changing nothing, when two activities would share
  // an ID (logged "Renumbering would give two activities the ID <id>").
  static bool applyIds(schedule::ActivityManager& schedule, const IdMap& ids);
  // 24 letters and 7 digits, drawn at random; the caller checks that no
  // activity has it.
  static std::string temporaryId();

  const IdMap& getOldIds() const { return oldIds_; }

 private:
  CommandMessages* view_;
  const IdMap newIds_;
  IdMap oldIds_;
};

}  // namespace editing
