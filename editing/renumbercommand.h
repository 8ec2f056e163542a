#pragma once
// New IDs for activities, as one step: Edit > Renumber All Activities and
// Renumber Selected Activities. Activities may exchange their IDs (A becomes
// B while B becomes A): every activity whose new ID another one holds first
// takes a temporary ID no activity has, then its new one.
//
//   std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash> ids{{a, "B"}, {b, "A"}};
//   document.submit(std::make_unique<RenumberActivitiesCommand>(schedule, std::move(ids), &messages));
//
// The new IDs are compared as the activities will keep them, without their
// trailing white space. A renumbering that would leave two activities with
// one ID (a new ID that an activity outside the map holds, or two entries
// with the same new ID) or an activity without one is refused whole, logged,
// and changes nothing. Activities gone since the command was made are
// skipped.

#include "schedulecommand.h"

#include "activitymanager.h"
#include "uuid.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace editing {

class RenumberActivitiesCommand : public ScheduleCommand {
 public:
  using IdMap = std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash>;

  // Copies the new IDs, trimmed; the old ones are those of `schedule`, the active
  // one ("MissingID" and the first 8 characters of the uuid for an activity
  // it does not hold).
  RenumberActivitiesCommand(const schedule::ActivityManager& schedule, const IdMap& newIds, CommandMessages* view);

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // 24 letters and 7 digits, drawn at random; the caller checks that no
  // activity has it.
  static std::string temporaryId();

  IdMap getOldIds() const;

  // One activity's IDs, with the pool slot it lay in when the command was
  // made: the entries are kept in slot order, so that each pass finds its
  // activities again in the order they lie in memory.
  struct Renumbering {
    schedule::Uuid uuid;
    std::string newId;
    std::string oldId;
    std::size_t slot;
  };

  // Gives the activities of the list the IDs `id` names in `schedule`,
  // through temporary ones; false, changing nothing, when two activities
  // would share an ID (logged "Renumbering would give two activities the ID
  // <id>") or one would be left without an ID. The IDs are taken as the
  // activities keep them, already trimmed.
  static bool applyIds(schedule::ActivityManager& schedule, const std::vector<Renumbering>& renumberings,
                       std::string Renumbering::*id);

 private:
  CommandMessages* view_;
  std::vector<Renumbering> renumberings_;
};

}  // namespace editing
