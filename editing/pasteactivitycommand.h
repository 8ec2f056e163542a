#pragma once
// Pastes the activities of a clipboard bundle into the active schedule as one
// undoable step, with their relationships, code values, user-defined fields,
// calendars, resource assignments and network lines as the planner chose.
// Every new ID, the activities a merging paste replaces and the network lines
// are decided when the command is built, against the schedule active then;
// perform only applies them and undo takes back exactly what perform added.
//
//   PasteOptions options = readPasteOptions(dialog);
//   document.submit(std::make_unique<PasteActivityCommand>(bundle, options, edited, progress));
//
// The bundle is only read while the command is built.

#include "assignmentspec.h"
#include "commandprogress.h"
#include "editpanes.h"
#include "pasteoptions.h"
#include "relationshipspec.h"
#include "schedulecommand.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "clipboard/activitybundle.h"
#include "resources.h"
#include "userdefinedfield.h"
#include "uuid.h"

#include "blockedvector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editing {

class PasteActivityCommand : public ScheduleCommand {
 public:
  // Reads the bundle and the selection of `project` (for the network lines)
  // now; `progress` may be null. The fields a paste brings along show as
  // rows of the panes of `view`, when given.
  PasteActivityCommand(const prj_convert::ActivityBundle& bundle, const PasteOptions& options, EditedProject& project,
                       std::unique_ptr<CommandProgress> progress = nullptr, EditPanes* view = nullptr);
  ~PasteActivityCommand() override;

  CommandResult perform(EditedProject& project) override;
  CommandResult undo(EditedProject& project) override;

  // The pasted activities as they will be added, in bundle order.
  const base::BlockedVector<schedule::Activity>& getActivities() const { return activities_; }
  // The relationships between them, by new ID.
  const std::vector<RelationshipSpec>& getRelationships() const { return relationships_; }
  // (pasted activity uuid, network line), in uuid order.
  const std::vector<std::pair<schedule::Uuid, std::int32_t>>& getNetworkLines() const { return networkLines_; }
  // The IDs of the schedule's activities a merging paste replaces.
  std::vector<std::string> getReplacedIds() const;

 private:
  struct Replaced {
    schedule::Activity activity;
    // Null when it followed the default calendar.
    std::shared_ptr<schedule::Calendar> calendar;
    schedule::CodeAssignmentMap codes;
  };

  void saveReplaced(const schedule::ActivityManager& schedule, const schedule::Activity& activity);
  // Fills codeValues_ and codeRanges_; `keptAt` holds per bundle position
  // its position in activities_, past any position for one left out.
  void takeCodeAssignments(const prj_convert::ActivityBundle& bundle, const std::vector<std::size_t>& keptAt);
  // `addedActivities` per entry of activities_, null for a refused one.
  void pasteCodes(schedule::ActivityManager& schedule, const std::vector<schedule::Activity*>& addedActivities,
                  const schedule::CodeAssignmentMap& focusedCodes);
  void pasteResourceAssignments(schedule::ActivityManager& schedule,
                                const std::vector<schedule::Activity*>& addedActivities);
  // relationships_ between the activities of this perform; `addedActivities`
  // per entry of activities_, null for a refused one.
  std::vector<schedule::Relationship> relationshipsToAdd(const schedule::ActivityManager& schedule,
                                                         const std::vector<schedule::Activity*>& addedActivities) const;
  void pasteCalendars(schedule::ActivityManager& schedule);
  // The schedule's own copy of a pasted resource, under `name`; with a uuid
  // of its own unless it keeps its name and no resource of `library` holds
  // its uuid.
  std::shared_ptr<schedule::Resource> copyForSchedule(const schedule::ResourceLibrary& library,
                                                      const schedule::Resource& pasted, const std::string& name);

  // Blocked: a large paste builds its copies again for every command.
  base::BlockedVector<schedule::Activity> activities_;
  std::vector<Replaced> replaced_;
  std::vector<RelationshipSpec> relationships_;
  // Per relationships_ entry, the positions of its ends in activities_; past
  // the end for an end named by ID only.
  std::vector<std::pair<std::size_t, std::size_t>> relationshipEnds_;
  std::vector<RelationshipSpec> savedRelationships_;
  std::vector<AssignmentSpec> savedAssignments_;
  // (code, value) pairs; per entry of activities_, its range in them, in
  // code order.
  std::vector<std::pair<schedule::Uuid, schedule::Uuid>> codeValues_;
  std::vector<std::pair<std::size_t, std::size_t>> codeRanges_;
  std::vector<schedule::ActivityCode> codes_;
  schedule::UserDefinedFieldLibrary userDefinedFields_;
  // By name; the bundle's default calendar among them.
  std::vector<std::shared_ptr<schedule::Calendar>> calendars_;
  // Pasted activity uuid -> one of calendars_.
  std::vector<std::pair<schedule::Uuid, std::shared_ptr<schedule::Calendar>>> activityCalendars_;
  // Kept so the pasted resources stay as the bundle had them.
  std::shared_ptr<schedule::ResourceLibrary> resources_;
  std::vector<AssignmentSpec> assignments_;
  // Per assignments_ entry, the position of its activity in activities_.
  std::vector<std::size_t> assignmentAt_;
  // Flat: perform hands them all to the layout at once, undo names them.
  std::vector<std::pair<schedule::Uuid, std::int32_t>> networkLines_;
  PasteOptions options_;
  std::unique_ptr<CommandProgress> progress_;
  EditPanes* view_;

  // What the last perform added, for undo.
  std::vector<schedule::Uuid> added_;
  std::optional<schedule::UserDefinedFieldLibrary> savedUserDefinedFields_;
  std::vector<schedule::Uuid> addedCodes_;
  std::vector<std::pair<schedule::Uuid, schedule::Uuid>> addedCodeValues_;
  std::vector<std::shared_ptr<schedule::Calendar>> addedCalendars_;
  std::map<const schedule::Calendar*, std::shared_ptr<schedule::Calendar>> calendarMapping_;
  // Only those on activities perform did not add: the others go with their
  // activities.
  std::vector<std::pair<schedule::Uuid, std::shared_ptr<schedule::Resource>>> addedAssignments_;
  std::map<const schedule::Resource*, std::shared_ptr<schedule::Resource>> resourceMapping_;
  // Per pasted resource, the uuid of its copy that needed one of its own;
  // kept for the command's life.
  std::map<const schedule::Resource*, schedule::Uuid> copyUuids_;
};

}  // namespace editing
