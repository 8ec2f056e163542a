#include "pasteactivitycommand.h"

#include "activechain.h"
#include "decimaltext.h"
#include "largepages.h"
#include "pastenaming.h"
#include "progressgauge.h"
#include "stopwatch.h"

#include <glog/logging.h>

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace editing {

using schedule::Activity;
using schedule::ActivityCode;
using schedule::ActivityManager;
using schedule::Calendar;
using schedule::Resource;
using schedule::Uuid;

namespace {

const char kPastingActivities[] = "Pasting (activities)";
const char kPastingRelationships[] = "Pasting (relationships)";

// A relationship end that is no pasted activity by address.
constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// Room for `count` in one allocation: a large paste's lists are fresh memory,
// written front to back once, where growing would copy them into more.
template <class T>
void reserveOnce(std::vector<T>& list, std::size_t count) {
  list.reserve(count);
  base::adviseLargePages(list.data(), list.capacity() * sizeof(T));
}

// A name's trailing number and what stands before it; none without trailing
// digits or with a number beyond 32 bits, which counts as no number.
std::optional<std::pair<std::string, std::int32_t>> trailingNumber(const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size()) return std::nullopt;
  const std::optional<std::int32_t> number = base::readInteger<std::int32_t>(std::string_view(name).substr(digits));
  if (!number) return std::nullopt;
  return std::make_pair(name.substr(0, digits), *number);
}

std::string trimmed(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// "Crane 2" for a second "Crane 1"; "Crane 1" for a second "Crane".
std::string freeResourceName(const schedule::ResourceLibrary& library, const std::string& name) {
  std::string base = name;
  std::int64_t number = 1;
  if (auto split = trailingNumber(name)) {
    base = split->first;
    number = split->second;
  } else if (base.empty() || base.back() != ' ') {
    base += ' ';
  }
  while (library.findResourceByName(base + std::to_string(number))) ++number;
  return base + std::to_string(number);
}

// "Site 3" for a second "Site 2"; "Site 1" for a second "Site".
std::string freeCalendarName(const ActivityManager& schedule, const std::string& name) {
  std::string base = name;
  std::int64_t number = 1;
  if (auto split = trailingNumber(name)) {
    base = split->first;
    number = std::int64_t{split->second} + 1;
  }
  base = trimmed(base);
  while (schedule.getCalendarByName(base + " " + std::to_string(number))) ++number;
  return base + " " + std::to_string(number);
}

}  // namespace

PasteActivityCommand::PasteActivityCommand(const prj_convert::ActivityBundle& bundle, const PasteOptions& options,
                                           EditedProject& project, std::unique_ptr<CommandProgress> progress,
                                           EditPanes* view)
    : ScheduleCommand(CommandClass::PasteActivity, bundle.activities.size() == 1
                                                       ? commandFacts(CommandClass::PasteActivity).label
                                                       : commandFacts(CommandClass::PasteActivity).otherLabel),
      codes_(bundle.codes),
      userDefinedFields_(bundle.userDefinedFields),
      resources_(bundle.resources),
      options_(options),
      progress_(std::move(progress)),
      view_(view) {
  const base::Stopwatch watch;
  schedule::ProjectManager& manager = project.getProjectManager();
  const ActivityManager* schedule = activeScheduleOrNull(manager);
  const schedule::Storepoint* storepoint = activeStorepointOrNull(manager);
  if (schedule == nullptr || storepoint == nullptr) {
    LOG(ERROR) << "PasteActivityCommand: the project has no active schedule";
    return;
  }

  // Naming.
  std::vector<std::string> bundleIds;
  bundleIds.reserve(bundle.activities.size());
  for (const Activity& activity : bundle.activities) bundleIds.push_back(activity.getId());
  const std::vector<std::string> newIds = namePastedActivities(*schedule, bundleIds, options, storepoint->idIncrement);

  // Relationships and assignments point into the bundle: its activities are
  // told apart by address, everything else goes by position.
  const std::size_t count = bundle.activities.size();
  const auto positionOf = [&bundle](const Activity* activity) { return bundle.activities.positionOf(activity); };
  activities_.reserve(count);
  // Bundle position -> position in activities_.
  std::vector<std::size_t> keptAt(count, kNoPosition);
  // Only a merging paste names IDs the schedule holds: every other mode takes free ones.
  const bool mayReplace = options.mode == PasteMode::MergeActivities;
  for (std::size_t at = 0; at < count; ++at) {
    const Activity& original = bundle.activities[at];
    if (newIds[at].empty()) continue;  // left out, logged
    keptAt[at] = activities_.size();
    if (mayReplace && schedule->hasActivity(newIds[at])) {
      saveReplaced(*schedule, *schedule->findActivityById(newIds[at]));
    }
    activities_.push_back(original);
    activities_.back().setId(newIds[at]);
  }
  takeCodeAssignments(bundle, keptAt);
  // A relationship end outside the bundle, or one left out, goes to the
  // pasted activity of its ID; asked for rarely, so made when first needed.
  std::optional<std::unordered_map<std::string, std::string>> idMap;
  const auto mappedId = [&](const std::string& id) -> std::string {
    if (!idMap) {
      idMap.emplace();
      for (std::size_t at = 0; at < count; ++at) {
        if (!newIds[at].empty()) idMap->try_emplace(bundle.activities[at].getId(), newIds[at]);
      }
    }
    const auto mapped = idMap->find(id);
    return mapped != idMap->end() ? mapped->second : std::string();
  };
  // The new ID of a relationship's end, and its position in activities_
  // when it is a pasted activity by address.
  const auto newEndOf = [&](const Activity* original) -> std::pair<std::string, std::size_t> {
    if (original == nullptr) return {std::string(), kNoPosition};
    const std::optional<std::size_t> at = positionOf(original);
    if (at && !newIds[*at].empty()) return {newIds[*at], keptAt[*at]};
    return {mappedId(original->getId()), kNoPosition};
  };

  // Re-linking.
  reserveOnce(relationships_, bundle.relationships.size());
  reserveOnce(relationshipEnds_, bundle.relationships.size());
  for (const schedule::Relationship& relationship : bundle.relationships) {
    auto [predecessor, predecessorAt] = newEndOf(relationship.getPredecessor());
    if (predecessor.empty()) continue;
    auto [successor, successorAt] = newEndOf(relationship.getSuccessor());
    if (successor.empty()) continue;
    relationships_.emplace_back(relationship.getType(), std::move(predecessor), std::move(successor),
                                relationship.getLag());
    relationshipEnds_.emplace_back(predecessorAt, successorAt);
  }

  // Calendars: the bundle's default one comes along unless one of its name does.
  for (const auto& entry : bundle.calendars) calendars_.push_back(entry.second);
  if (bundle.defaultCalendar && !bundle.calendars.contains(bundle.defaultCalendar->getName())) {
    calendars_.push_back(bundle.defaultCalendar);
  }
  for (std::size_t at = 0; at < bundle.activities.size(); ++at) {
    if (newIds[at].empty()) continue;
    const auto calendar = bundle.activityCalendars.find(bundle.activities[at].getId());
    if (calendar != bundle.activityCalendars.end() && calendar->second) {
      activityCalendars_.emplace_back(bundle.activities[at].getUuid(), calendar->second);
    }
  }

  if (resources_) {
    reserveOnce(assignments_, resources_->getAssignmentCount());
    reserveOnce(assignmentAt_, resources_->getAssignmentCount());
    for (const schedule::ResourceAssignment& assignment : *resources_) {
      const Activity* activity = assignment.getActivity();
      const std::optional<std::size_t> at = positionOf(activity);
      if (!at || newIds[*at].empty()) continue;
      assignments_.emplace_back(assignment);
      assignmentAt_.push_back(keptAt[*at]);
    }
  }

  // Network lines, below the selection or below everything.
  if (const schedule::Layout* layout = activeLayoutOrNull(manager)) {
    std::vector<std::pair<Uuid, std::int32_t>> lines;
    reserveOnce(lines, std::min(count, bundle.networkLines.size()));
    for (std::size_t at = 0; at < count; ++at) {
      if (keptAt[at] == kNoPosition) continue;
      if (const std::optional<std::int32_t> line = bundle.networkLineAt(at)) {
        lines.emplace_back(activities_[keptAt[at]].getUuid(), *line);
      }
    }
    // Of two copies of one uuid the first one's line counts.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lines.erase(
        std::unique(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        lines.end());
    networkLines_ =
        rebaseNetworkLines(std::move(lines), networkLineBase(*layout, project.getSelection().getActivities()));
  }

  // Relationships between two replaced activities were saved from both ends.
  std::sort(
      savedRelationships_.begin(), savedRelationships_.end(), [](const RelationshipSpec& a, const RelationshipSpec& b) {
        return std::tie(a.predecessorId, a.successorId, a.type) < std::tie(b.predecessorId, b.successorId, b.type);
      });
  savedRelationships_.erase(std::unique(savedRelationships_.begin(), savedRelationships_.end()),
                            savedRelationships_.end());
  LOG(INFO) << "Time to remap " << activities_.size() << " pasted activities: " << watch.milliseconds() << "ms";
}

PasteActivityCommand::~PasteActivityCommand() = default;

void PasteActivityCommand::takeCodeAssignments(const prj_convert::ActivityBundle& bundle,
                                               const std::vector<std::size_t>& keptAt) {
  // Both lists in bundle order: the bundle's values are read front to back
  // and each kept row's are copied once, into a list of at most their room.
  reserveOnce(codeValues_, bundle.codeValues.size());
  reserveOnce(codeRanges_, activities_.size());
  codeRanges_.assign(activities_.size(), {0, 0});
  for (std::size_t at = 0; at < keptAt.size(); ++at) {
    if (keptAt[at] == kNoPosition) continue;
    const std::size_t begin = codeValues_.size();
    for (const schedule::CodeAssignment& held : bundle.codeValuesAt(at))
      codeValues_.emplace_back(held.code, held.value);
    codeRanges_[keptAt[at]] = {begin, codeValues_.size()};
  }
}

std::vector<std::string> PasteActivityCommand::getReplacedIds() const {
  std::vector<std::string> ids;
  for (const Replaced& replaced : replaced_) ids.push_back(replaced.activity.getId());
  return ids;
}

void PasteActivityCommand::saveReplaced(const ActivityManager& schedule, const Activity& activity) {
  Replaced saved{activity, nullptr, schedule.getCodeAssignments(activity.getUuid())};
  if (!schedule.usesDefaultCalendar(&activity)) saved.calendar = schedule.getCalendar(&activity);
  replaced_.push_back(std::move(saved));
  for (const RelationshipSpec& spec : specsOf(schedule.getRelationshipsOf(&activity))) {
    savedRelationships_.push_back(spec);
  }
  for (const schedule::ResourceAssignment& assignment : schedule.getResourceLibrary().getAssignments(&activity)) {
    savedAssignments_.emplace_back(assignment);
  }
}

CommandResult PasteActivityCommand::perform(EditedProject& project) {
  ActivityManager* schedule = scheduleForPerform(project);
  if (schedule == nullptr) return CommandResult::failed();
  ActivitySelection& selection = project.getSelection();
  // Taken now: a merging paste may delete the focused activity below.
  schedule::CodeAssignmentMap focusedCodes;
  if (!selection.empty() && selection.getFocusedActivity() != nullptr) {
    focusedCodes = schedule->getCodeAssignments(selection.getFocusedActivity()->getUuid());
  }

  const std::int32_t count = static_cast<std::int32_t>(activities_.size());
  const std::int32_t relationshipCount = static_cast<std::int32_t>(relationships_.size());
  ProgressGauge gauge(progress_.get());
  gauge.start(kPastingActivities, options_.copyRelationships ? count + relationshipCount : count);

  added_.clear();
  addedCodes_.clear();
  addedCodeValues_.clear();
  addedCalendars_.clear();
  calendarMapping_.clear();
  addedAssignments_.clear();
  resourceMapping_.clear();

  savedUserDefinedFields_.reset();
  for (const schedule::UserDefinedField& field : userDefinedFields_) {
    if (schedule->hasUserDefinedField(field.uuid)) continue;
    if (!savedUserDefinedFields_) savedUserDefinedFields_ = schedule->getUserDefinedFields();
    schedule->addUserDefinedField(field);
  }

  std::vector<const Activity*> replacedNow;
  replacedNow.reserve(replaced_.size());
  for (const Replaced& replaced : replaced_) {
    if (const Activity* old = schedule->findActivityByUuid(replaced.activity.getUuid())) replacedNow.push_back(old);
  }
  schedule->deleteActivities(replacedNow);

  selection.clear();
  schedule->reserveActivities(activities_.size());
  added_.reserve(activities_.size());
  std::vector<Activity*> addedActivities(activities_.size(), nullptr);
  constexpr std::size_t kAhead = 8;
  for (std::size_t at = 0; at < activities_.size(); ++at) {
    if (at + kAhead < activities_.size()) schedule->prefetchForAdding(activities_[at + kAhead]);
    const Activity& activity = activities_[at];
    if (Activity* added = schedule->addActivity(activity)) {
      added_.push_back(added->getUuid());
      addedActivities[at] = added;
    } else {
      LOG(WARNING) << "Pasted activity " << activity.getId() << " was refused by the schedule";
    }
    gauge.advance();
  }
  // Selected once all are in: the selection's table is then filled a few
  // activities ahead of each addition.
  selection.addActivities(addedActivities);

  if (options_.copyRelationships) {
    gauge.setStep(kPastingRelationships);
    const std::vector<schedule::Relationship> relationships = relationshipsToAdd(*schedule, addedActivities);
    // Relationships only between activities this perform added, which held
    // none before, can close a loop only among themselves.
    const auto added = [&addedActivities](std::size_t at) {
      return at < addedActivities.size() && addedActivities[at] != nullptr;
    };
    const bool amongAdded = std::all_of(relationshipEnds_.begin(), relationshipEnds_.end(),
                                        [&added](const auto& ends) { return added(ends.first) && added(ends.second); });
    if (amongAdded) {
      addRelationshipsAmongNew(*schedule, relationships, relationshipEnds_, activities_.size());
    } else {
      addRelationships(*schedule, relationships);
    }
    gauge.advance(relationshipCount);
  }

  pasteCodes(*schedule, addedActivities, focusedCodes);
  if (options_.copyResourceAssignments) pasteResourceAssignments(*schedule, addedActivities);
  if (options_.copyCalendars) pasteCalendars(*schedule);

  if (schedule::Layout* layout = activeLayoutOrNull(project.getProjectManager())) {
    // The lines are keyed by pasted activities only: when the schedule took
    // every one, all of them apply, without a second list of the same size.
    if (added_.size() == activities_.size()) {
      layout->setNetworkLines(networkLines_);
    } else {
      std::vector<Uuid> added(added_);
      std::sort(added.begin(), added.end());
      std::vector<std::pair<Uuid, std::int32_t>> lines;
      for (const auto& entry : networkLines_) {
        if (std::binary_search(added.begin(), added.end(), entry.first)) lines.push_back(entry);
      }
      layout->setNetworkLines(lines);
    }
  }
  gauge.finish();
  if (view_ != nullptr) view_->rebuildUserDefinedFieldRows();
  return CommandResult::done(performHints(ProjectViewUpdateHints::ReorganizedAllToSelection));
}

std::vector<schedule::Relationship> PasteActivityCommand::relationshipsToAdd(
    const ActivityManager& schedule, const std::vector<Activity*>& addedActivities) const {
  // An end this perform added is the schedule's activity of its ID: the
  // schedule holds an ID once. Any other end is looked up by its ID.
  const auto endOf = [&](std::size_t at) { return at < addedActivities.size() ? addedActivities[at] : nullptr; };
  std::vector<schedule::Relationship> built;
  built.reserve(relationships_.size());
  for (std::size_t k = 0; k < relationships_.size(); ++k) {
    const RelationshipSpec& spec = relationships_[k];
    Activity* predecessor = endOf(relationshipEnds_[k].first);
    Activity* successor = endOf(relationshipEnds_[k].second);
    if (predecessor == nullptr || successor == nullptr) {
      built.push_back(spec.toRelationship(schedule));
      continue;
    }
    schedule::Relationship& relationship = built.emplace_back(predecessor, successor);
    relationship.setType(spec.type);
    relationship.setLag(spec.lag);
  }
  return built;
}

void PasteActivityCommand::pasteCodes(ActivityManager& schedule, const std::vector<Activity*>& addedActivities,
                                      const schedule::CodeAssignmentMap& focusedCodes) {
  if (!options_.applyActivityCodes) {
    // Every pasted activity takes the same values: one pass per value.
    for (const auto& [code, value] : focusedCodes) schedule.assignActivityCodeToEach(code, value, added_);
    return;
  }
  std::unordered_map<Uuid, const ActivityCode*, schedule::UuidHash> pastedCodes;
  for (const ActivityCode& code : codes_) pastedCodes.emplace(code.getUuid(), &code);
  const auto missingValue = [](const Uuid& value) {
    LOG(ERROR) << "Could not lookup missing value (" << schedule::uuidToString(value)
               << ") during pasting of code assignments";
  };
  // What each pasted (code, value) pair assigns in the schedule follows from
  // the schedule's code library alone, so it is worked out once per pair and
  // forgotten whenever this perform adds a code or a value. Pairs that assign
  // nothing are worked out, and logged, each time.
  std::map<std::pair<Uuid, Uuid>, schedule::CodeAssignment> resolved;
  // The assignments are gathered row by row and made afterwards, each
  // activity's all at once: found by its address, its list is written once.
  std::vector<schedule::CodeAssignment> toMake;
  reserveOnce(toMake, codeValues_.size());
  // Per row of toMake: the pasted activity and where its values begin.
  std::vector<std::pair<const Activity*, std::size_t>> rowsToMake;
  reserveOnce(rowsToMake, activities_.size());
  const auto assign = [&](const std::pair<Uuid, Uuid>& pair, const Uuid& code, const Uuid& value) {
    resolved.emplace(pair, schedule::CodeAssignment{code, value});
    toMake.push_back({code, value});
  };
  for (std::size_t at = 0; at < activities_.size(); ++at) {
    if (addedActivities[at] == nullptr) continue;
    rowsToMake.emplace_back(addedActivities[at], toMake.size());
    for (std::size_t k = codeRanges_[at].first; k < codeRanges_[at].second; ++k) {
      const std::pair<Uuid, Uuid>& pair = codeValues_[k];
      if (const auto known = resolved.find(pair); known != resolved.end()) {
        toMake.push_back(known->second);
        continue;
      }
      const auto& [codeUuid, valueUuid] = pair;
      const auto found = pastedCodes.find(codeUuid);
      if (found == pastedCodes.end()) {
        LOG(ERROR) << "Could not lookup missing code (" << schedule::uuidToString(codeUuid)
                   << ") during pasting of code assignments";
        continue;
      }
      const ActivityCode& pasted = *found->second;
      ActivityCode* target = schedule.hasActivityCode(codeUuid) ? schedule.getActivityCode(codeUuid) : nullptr;
      if (target == nullptr) target = schedule.findActivityCodeByName(pasted.getName());
      if (target == nullptr) {
        const ActivityCode::Value* value = pasted.findValue(valueUuid);
        if (value == nullptr) {
          missingValue(valueUuid);
          continue;
        }
        ActivityCode copy = pasted;
        copy.clearValues();
        copy.addValue(ActivityCode::Value{value->name, value->uuid});
        resolved.clear();
        const bool codeAdded = schedule.addActivityCode(copy);
        addedCodes_.push_back(codeUuid);
        addedCodeValues_.emplace_back(codeUuid, valueUuid);
        if (codeAdded) {
          assign(pair, codeUuid, valueUuid);
        } else {
          schedule.assignActivityCode(activities_[at].getUuid(), codeUuid, valueUuid);
        }
        continue;
      }
      const Uuid targetUuid = target->getUuid();
      if (target->hasValue(valueUuid)) {
        assign(pair, targetUuid, valueUuid);
        continue;
      }
      const ActivityCode::Value* value = pasted.findValue(valueUuid);
      if (value == nullptr) {
        missingValue(valueUuid);
        continue;
      }
      if (value->name == "<none>") {
        assign(pair, targetUuid, target->getNoneValue().uuid);
        continue;
      }
      resolved.clear();
      const bool valueAdded = schedule.addActivityCodeValue(targetUuid, ActivityCode::Value{value->name, value->uuid});
      addedCodeValues_.emplace_back(targetUuid, valueUuid);
      if (valueAdded) {
        assign(pair, targetUuid, valueUuid);
      } else {
        // Refused now, as it would be later: the code lacks the value.
        schedule.assignActivityCode(activities_[at].getUuid(), targetUuid, valueUuid);
      }
    }
  }
  // A row's values in code order; a code given twice keeps its values'
  // order, the last standing as it would.
  std::vector<ActivityManager::ActivityCodeRow> rows;
  reserveOnce(rows, rowsToMake.size());
  for (std::size_t r = 0; r < rowsToMake.size(); ++r) {
    const auto first = toMake.begin() + static_cast<std::ptrdiff_t>(rowsToMake[r].second);
    const auto last = r + 1 < rowsToMake.size() ? toMake.begin() + static_cast<std::ptrdiff_t>(rowsToMake[r + 1].second)
                                                : toMake.end();
    const auto byCode = [](const auto& a, const auto& b) { return a.code < b.code; };
    // Rows come in code order from the copy: sorting those anyway would
    // allocate a buffer per row.
    if (!std::is_sorted(first, last, byCode)) std::stable_sort(first, last, byCode);
    rows.push_back({rowsToMake[r].first, schedule::HeldCodes(first, last)});
  }
  schedule.assignActivityCodeRows(rows);
}

void PasteActivityCommand::pasteResourceAssignments(ActivityManager& schedule,
                                                    const std::vector<Activity*>& addedActivities) {
  schedule::ResourceLibrary& library = schedule.getResourceLibrary();
  // The schedule's resources a pasted one merged into; they stay the same
  // for the whole perform, since a resource this paste adds never takes the
  // name of one that stands.
  std::unordered_map<const Resource*, std::shared_ptr<Resource>> merged;
  library.reserveAssignments(library.getAssignmentCount() + assignments_.size());
  for (std::size_t k = 0; k < assignments_.size(); ++k) {
    const AssignmentSpec& pasted = assignments_[k];
    Activity* const pastedActivity =
        assignmentAt_[k] < addedActivities.size() ? addedActivities[assignmentAt_[k]] : nullptr;
    Activity* activity = pastedActivity != nullptr ? pastedActivity : schedule.findActivityByUuid(pasted.activity);
    if (activity == nullptr || !pasted.resource) continue;
    std::shared_ptr<Resource> resource;
    if (const auto mapped = resourceMapping_.find(pasted.resource.get()); mapped != resourceMapping_.end()) {
      resource = mapped->second;
    } else if (const auto kept = merged.find(pasted.resource.get()); kept != merged.end()) {
      resource = kept->second;
    } else if (auto named = library.findResourceByName(pasted.resource->getName()); !named) {
      resource = copyForSchedule(library, *pasted.resource, pasted.resource->getName());
      library.addResource(resource);
      resourceMapping_.emplace(pasted.resource.get(), resource);
    } else if (options_.mergeIdenticalResources && *named == *pasted.resource) {
      resource = named;
      merged.emplace(pasted.resource.get(), named);
    } else {
      resource = copyForSchedule(library, *pasted.resource, freeResourceName(library, pasted.resource->getName()));
      library.addResource(resource);
      resourceMapping_.emplace(pasted.resource.get(), resource);
    }
    // An assignment to an activity this perform added goes when undo deletes
    // the activity; only one the schedule's own activity took is kept.
    if (library.addAssignment(
            schedule::ResourceAssignment(activity, resource, pasted.fixedType, pasted.allocation, pasted.accrueAt)) &&
        activity != pastedActivity) {
      addedAssignments_.emplace_back(pasted.activity, resource);
    }
  }
}

std::shared_ptr<Resource> PasteActivityCommand::copyForSchedule(const schedule::ResourceLibrary& library,
                                                                const Resource& pasted, const std::string& name) {
  // Assignments are filed by the resource's uuid, in the library and in the
  // file: a copy sharing the uuid of a resource of the schedule would have
  // its assignments saved as that one's, and taken along when undo removes
  // it. A renamed copy is another resource, whatever its uuid.
  if (name == pasted.getName() && library.findResource(pasted.getUuid()) == nullptr) {
    return std::make_shared<Resource>(pasted);
  }
  auto [given, first] = copyUuids_.try_emplace(&pasted);
  // The same uuid on every redo, so that what found the copy by it finds it again.
  if (first || library.findResource(given->second) != nullptr) given->second = schedule::newUuid();
  auto copy = std::make_shared<Resource>(pasted, given->second);
  copy->setName(name);
  return copy;
}

void PasteActivityCommand::pasteCalendars(ActivityManager& schedule) {
  for (const std::shared_ptr<Calendar>& pasted : calendars_) {
    std::shared_ptr<Calendar> standing;
    bool sameName = false;
    for (const std::shared_ptr<Calendar>& own : schedule.getCalendars()) {
      if (options_.mergeIdenticalCalendars && *own == *pasted) {
        standing = own;
        break;
      }
      if (own->getName() == pasted->getName()) {
        sameName = true;
        break;
      }
    }
    if (!standing) {
      standing = std::make_shared<Calendar>(*pasted);
      if (sameName) standing->setName(freeCalendarName(schedule, pasted->getName()));
      schedule.addCalendar(standing);
      addedCalendars_.push_back(standing);
    }
    calendarMapping_[pasted.get()] = standing;
  }
  for (const auto& [activityUuid, pasted] : activityCalendars_) {
    const auto mapped = calendarMapping_.find(pasted.get());
    const Activity* activity = schedule.findActivityByUuid(activityUuid);
    if (mapped != calendarMapping_.end() && activity != nullptr) schedule.assignCalendar(activity, mapped->second);
  }
}

CommandResult PasteActivityCommand::undo(EditedProject& project) {
  ActivityManager* schedule = scheduleForUndo(project);
  if (schedule == nullptr) return CommandResult::failed();
  schedule::ResourceLibrary& library = schedule->getResourceLibrary();

  for (const std::shared_ptr<Calendar>& calendar : addedCalendars_) schedule->removeCalendar(calendar);
  std::set<const Resource*> removed;
  for (const auto& entry : resourceMapping_) {
    library.removeResource(entry.second);
    removed.insert(entry.second.get());
  }
  // Only what this paste added: an activity refused then, or one of another
  // paste holding the ID since, stays. The pasted activities' assignments go
  // with them.
  std::vector<const Activity*> stillThere;
  stillThere.reserve(added_.size());
  schedule->findEachActivityByUuid(
      added_.size(), [&](std::size_t at) -> const Uuid& { return added_[at]; },
      [&](std::size_t, const Activity* activity) {
        if (activity != nullptr) stillThere.push_back(activity);
      });
  schedule->deleteActivities(stillThere);
  for (const auto& [activityUuid, resource] : addedAssignments_) {
    if (removed.contains(resource.get())) continue;  // went with its resource
    if (const Activity* activity = schedule->findActivityByUuid(activityUuid)) {
      library.eraseAssignment(activity, resource->getUuid());
    }
  }
  for (const Replaced& replaced : replaced_) {
    const Activity* restored = schedule->addActivity(replaced.activity);
    if (restored == nullptr || !replaced.calendar) continue;
    // The calendar assignment lives in the schedule, not in the activity.
    std::shared_ptr<Calendar> calendar = replaced.calendar;
    const auto& calendars = schedule->getCalendars();
    if (std::find(calendars.begin(), calendars.end(), calendar) == calendars.end()) {
      calendar = schedule->getCalendarByName(replaced.calendar->getName());
    }
    if (calendar) schedule->assignCalendar(restored, calendar);
  }
  addRelationships(*schedule, savedRelationships_);
  if (savedUserDefinedFields_) {
    schedule->setUserDefinedFields(*savedUserDefinedFields_);
    if (view_ != nullptr) view_->rebuildUserDefinedFieldRows();
  }
  for (const Uuid& code : addedCodes_) schedule->deleteActivityCode(code);
  const std::set<Uuid> deletedCodes(addedCodes_.begin(), addedCodes_.end());
  for (const auto& [code, value] : addedCodeValues_) {
    if (!deletedCodes.contains(code)) schedule->deleteActivityCodeValue(code, value);
  }
  for (const Replaced& replaced : replaced_) {
    if (!replaced.codes.empty()) schedule->assignActivityCodes(replaced.activity.getUuid(), replaced.codes);
  }
  for (const AssignmentSpec& saved : savedAssignments_) {
    if (auto assignment = saved.resolve(*schedule, "paste activity command Undo")) library.addAssignment(*assignment);
  }
  if (schedule::Layout* layout = activeLayoutOrNull(project.getProjectManager())) {
    std::vector<Uuid> pasted;
    pasted.reserve(networkLines_.size());
    for (const auto& entry : networkLines_) pasted.push_back(entry.first);
    if (!pasted.empty()) layout->removeNetworkLines(pasted);
  }
  return CommandResult::done(undoHints(ProjectViewUpdateHints::ReorganizedAll));
}

}  // namespace editing
