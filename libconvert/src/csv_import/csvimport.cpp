/*
 * Turns the lines of a delimited file into activities of a new project and then links them. Each
 * line is split into fields by column number, built into a complete activity, and only then added
 * to the manager, so a line that fails leaves nothing behind. Its relationship text is put aside
 * until all lines are read, and is then parsed and linked entry by entry. The project's calendars
 * must be in place before the first line, because date edits work on the default calendar. The
 * project start and data dates come last, from the activities' earliest start.
 */
#include "csv_import/csvimport.h"

#include "activity.h"
#include "activitydateeditor.h"
#include "activitymanager.h"
#include "clock.h"
#include "csv_import/csvlinereader.h"
#include "csv_import/csvvalues.h"
#include "msproject/mpxmlproject.h"
#include "projectmanager.h"
#include "relationship.h"
#include "schedulingyears.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <boost/format.hpp>

#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::ActivityDateEditor;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

schedule::Instant todayAtMidnight() { return schedule::Instant(base::currentTime().date()); }

// A date of the line's activity; one outside the years the schedule works in
// drops the line.
Instant scheduledDate(const Activity& activity, const Instant& date) {
  if (!schedule::isWithinSchedulingYears(date))
    throw std::runtime_error(schedule::activityDateOutsideSchedulingYears(activity.getId(), date));
  return date;
}

// The field's text when its column is assigned and the line has it non-empty.
const std::string* presentField(const CsvFields& fields, const CsvImportOptions& options, CsvImportField field) {
  // The pointer leads into `fields` and is good only as long as that map. An empty cell gives null
  // just as an unassigned column does, so neither overwrites a value already set.
  const std::int32_t column = options.columnOf(field);
  if (column == 0) return nullptr;
  const auto found = fields.find(column);
  if (found == fields.end() || found->second.empty()) return nullptr;
  return &found->second;
}

// The entry parser passes on only the four codes, so the last return is reached for "FS".
schedule::Relationship::Type relationshipTypeOf(const std::string& code) {
  if (code == "FF") return schedule::Relationship::FF;
  if (code == "SS") return schedule::Relationship::SS;
  if (code == "SF") return schedule::Relationship::SF;
  return schedule::Relationship::FS;
}

void logInvalidRelationship(const std::string& entry) {
  LOG(ERROR) << "CSV Import: Invalid relationship: \"" << entry << "\"";
}

// The relationship lists of the lines, run after the last line so that a list
// may name a later line's activity: in file order of the lines that added
// their activity. A later line with an ID already taken replaces that
// activity's list; such lines are rare, so only they go through a map.
class PendingRelationships {
 public:
  void set(const std::string& id, std::string list, bool addedActivity) {
    if (addedActivity) {
      lists_.emplace_back(id, std::move(list));
    } else {
      replaced_[id] = std::move(list);
    }
  }
  template <typename Link>
  void linkInFileOrder(Link link) const {
    // The replacing list runs at the place of the line that added the activity, not at that of the
    // later line.
    for (const auto& [id, list] : lists_) {
      const auto replacement = replaced_.find(id);
      link(id, replacement != replaced_.end() ? replacement->second : list);
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> lists_;
  std::unordered_map<std::string, std::string> replaced_;
};

// The default calendar is set here because buildCsvActivity hands it to the date editor of each
// activity.
std::unique_ptr<schedule::ProjectManager> makeCsvImportProject() {
  std::unique_ptr<schedule::ProjectManager> project = makeMsImportProject();
  schedule::ActivityManager* manager = project->getActiveActivityManager();
  for (const auto& calendar : schedule::makeDefaultCalendars()) manager->addCalendar(calendar);
  manager->setDefaultCalendar(manager->getCalendars().front());
  return project;
}

}  // namespace

// The order of the steps is part of the result: each edit works on the dates and durations left by
// the ones before it. The activity is built apart from the manager, and a value that cannot be
// read leaves by exception before the caller adds it.
Activity buildCsvActivity(const CsvFields& fields, const CsvImportOptions& options, schedule::ProjectManager& project) {
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  const auto present = [&](CsvImportField field) { return presentField(fields, options, field); };

  // Proposing an ID walks every activity, so it is asked only for lines that bring none.
  const std::string* id = present(CsvImportField::ActivityId);
  const auto proposedId = [&] {
    return suggestActivityId(manager, "0", static_cast<std::uint32_t>(project.getActiveStorepoint()->idIncrement));
  };
  // The ID is offered twice: the constructor takes it as it is, and setId then tells whether it is
  // acceptable. A refused ID gives way to a proposed one, so the line is still imported.
  Activity activity(id != nullptr ? *id : proposedId(), project.getBaseUnit());
  if (id != nullptr && !activity.setId(*id)) activity.setId(proposedId());
  ActivityDateEditor editor(&activity, manager.getDefaultCalendar());
  // A start is set before any field is read, so a line without dates still has a place in time.
  editor.setCurrentStart(todayAtMidnight(), ActivityDateEditor::KeepDuration);

  if (const std::string* text = present(CsvImportField::Milestone)) activity.setType(parseCsvMilestoneType(*text));
  if (const std::string* text = present(CsvImportField::Description)) activity.setDescription(*text);
  if (const std::string* text = present(CsvImportField::StartDate))
    editor.setCurrentStart(scheduledDate(activity, parseCsvDate(*text)), ActivityDateEditor::KeepDuration);
  if (const std::string* text = present(CsvImportField::FinishDate)) {
    // The file names the last day of work: the activity finishes as the next day begins.
    editor.setCurrentFinish(scheduledDate(activity, parseCsvDate(*text)) + BaseSpan(1, BaseUnit::Days),
                            ActivityDateEditor::DurationThenOtherDate);
  }
  // The kinds are read after both dates are set, because marking an activity started or finished
  // takes its current date as the actual one. The kind is ignored when no column feeds the
  // matching date.
  if (const std::string* text = present(CsvImportField::StartType);
      text != nullptr && options.isAssigned(CsvImportField::StartDate)) {
    if (isActualDateKind(*text)) {
      activity.markStarted(activity.getCurrentStart());
    } else {
      activity.clearActualStart();
    }
  }
  if (const std::string* text = present(CsvImportField::FinishType);
      text != nullptr && options.isAssigned(CsvImportField::FinishDate)) {
    if (isActualDateKind(*text)) {
      activity.markFinished(activity.getCurrentFinish());
    } else {
      activity.clearActualFinish();
    }
  }
  // Durations follow the dates, and the original duration is set with the start held, so where it
  // disagrees with the finish read above, the finish gives way.
  if (const std::string* text = present(CsvImportField::OriginalDuration))
    editor.setOriginalDuration(parseCsvDuration(*text, options), ActivityDateEditor::KeepStart);
  if (const std::string* text = present(CsvImportField::RemainingDuration))
    editor.setRemainingDuration(parseCsvDuration(*text, options));
  if (const std::string* text = present(CsvImportField::PercentComplete))
    editor.setAtCompletionPercentComplete(parseCsvPercent(*text));
  const std::string* constraintType = present(CsvImportField::ConstraintType);
  const std::string* constraintDate = present(CsvImportField::ConstraintDate);
  // Both cells must be filled; either one alone leaves the activity's constraint as it was.
  if (constraintType != nullptr && constraintDate != nullptr) {
    const auto [type, date] = parseCsvConstraint(*constraintType, *constraintDate);
    activity.setConstraint(type, scheduledDate(activity, date));
  }
  if (present(CsvImportField::CostAccount) != nullptr)
    LOG(INFO) << "Importing cost accounts from CSV files is not supported";
  if (const std::string* text = present(CsvImportField::BudgetedCost)) activity.setTotalCost(parseCsvCurrency(*text));
  if (present(CsvImportField::CostToDate) != nullptr)
    LOG(INFO) << "Cost to date is a calculated value and is not imported";

  // This applies only when no column feeds the original duration. A last day of 8 March was stored
  // as 9 March 00:00; taking off one microsecond brings it back into the 8th, so the day added
  // above is not counted.
  if (!options.isAssigned(CsvImportField::OriginalDuration) && options.isAssigned(CsvImportField::StartDate) &&
      options.isAssigned(CsvImportField::FinishDate)) {
    // Whole calendar days between the dates as written: the same day gives 0.
    const Instant last = activity.getCurrentFinish() - boost::posix_time::microseconds(1);
    const std::int32_t days = schedule::unitsBetween(activity.getCurrentStart(), last, BaseUnit::Days);
    editor.setOriginalDuration(BaseSpan(days, BaseUnit::Days), ActivityDateEditor::KeepStart);
  }

  // A date that is special holds no point in time. With one date missing, setting the same
  // duration again while holding the other date makes the editor work out the missing one; with
  // both missing, today's midnight stands in for the start.
  const bool startUnset = activity.getCurrentStart().is_special();
  const bool finishUnset = activity.getCurrentFinish().is_special();
  if (startUnset && finishUnset) {
    editor.setCurrentStart(todayAtMidnight(), ActivityDateEditor::KeepDuration);
  } else if (startUnset) {
    editor.setOriginalDuration(activity.getOriginalDuration(), ActivityDateEditor::KeepFinish);
  } else if (finishUnset) {
    editor.setOriginalDuration(activity.getOriginalDuration(), ActivityDateEditor::KeepStart);
  }
  return activity;
}

// Without an ID column the activities carry IDs proposed during the import, not ones the file
// states, so its lists are not used.
std::string csvRelationshipText(const CsvFields& fields, const CsvImportOptions& options) {
  if (!options.isAssigned(CsvImportField::ActivityId)) return {};
  const CsvImportField listField =
      options.isAssigned(CsvImportField::Predecessors) ? CsvImportField::Predecessors : CsvImportField::Successors;
  const std::string* text = presentField(fields, options, listField);
  return text != nullptr ? *text : std::string();
}

// For line A20 with "A10FS2" in the Predecessors column, the entry gives other ID A10, type FS and
// lag text "2". A10 becomes the predecessor, A20 the successor, and the lag is 2 days. With the
// same text in the Successors column the two IDs change places.
void linkCsvRelationships(const std::string& id, const std::string& list, const CsvImportOptions& options,
                          schedule::ProjectManager& project) {
  if (list.empty()) return;
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  const bool entriesArePredecessors = options.isAssigned(CsvImportField::Predecessors);
  for (const std::string& text : splitCsvRelationshipList(list)) {
    const std::optional<CsvRelationshipEntry> entry = parseCsvRelationshipEntry(text);
    if (!entry) {
      logInvalidRelationship(text);
      continue;
    }
    BaseSpan lag(0, BaseUnit::Days);
    // An entry without lag text keeps the zero lag, since parseCsvDuration refuses an empty text.
    if (!entry->lagText.empty()) {
      try {
        lag = parseCsvDuration(entry->lagText, options);
      } catch (const std::runtime_error&) {
        logInvalidRelationship(text);
        continue;
      }
    }
    const std::string& predecessorId = entriesArePredecessors ? entry->otherId : id;
    const std::string& successorId = entriesArePredecessors ? id : entry->otherId;
    if (!manager.hasActivity(predecessorId)) {
      LOG(ERROR) << "Could not find relationship predecessor '" << predecessorId << "'";
      return;
    }
    if (!manager.hasActivity(successorId)) {
      LOG(ERROR) << "Could not find relationship successor '" << successorId << "'";
      return;
    }
    // Both lookups are dereferenced, which the two hasActivity tests above make possible.
    schedule::Relationship relationship(*manager.getActivity(predecessorId), *manager.getActivity(successorId));
    relationship.setType(relationshipTypeOf(entry->typeCode));
    relationship.setLag(lag);
    manager.addRelationship(relationship, true);
  }
}

std::unique_ptr<schedule::ProjectManager> importActivitiesCsv(std::istream& in, const CsvImportOptions& options) {
  std::unique_ptr<schedule::ProjectManager> project = makeCsvImportProject();
  schedule::ActivityManager& manager = *project->getActiveActivityManager();
  PendingRelationships pending;

  CsvLineReader reader(in);
  std::string line;
  std::int64_t index = 0;
  // The index advances for skipped, empty and overlong lines as well, so the logged number, index
  // + 1, is the line's place in the file.
  for (CsvLineReader::Result result; (result = reader.next(line)) != CsvLineReader::End; ++index) {
    if (result == CsvLineReader::TooLong) {
      LOG(ERROR) << "CSV Import: line " << index + 1 << " is longer than " << CsvLineReader::kMaxLineBytes
                 << " bytes and was skipped";
      continue;
    }
    // With firstLine 1 the line at index 0 is passed over. Only a line of no characters counts as
    // empty: one of bare delimiters still becomes an activity with a proposed ID and today's
    // start.
    if (index < options.firstLine || line.empty()) continue;
    // The try covers one line, so an error costs that line alone and the loop goes on with the
    // next.
    try {
      const CsvFields fields = splitCsvLine(line, options.delimiter);
      const Activity activity = buildCsvActivity(fields, options, *project);
      const bool added = manager.addActivity(activity) != nullptr;
      // The list is filed under the activity's own ID, which may be a proposed one, not under the
      // text of the ID cell.
      pending.set(activity.getId(), csvRelationshipText(fields, options), added);
    } catch (const std::exception& error) {
      LOG(ERROR) << boost::format("Import Error: %s on line %d") % error.what() % (index + 1);
    }
  }

  pending.linkInFileOrder(
      [&](const std::string& id, const std::string& list) { linkCsvRelationships(id, list, options, *project); });

  // A special earliest start is passed on unchanged. Any other loses its time of day: 4 March
  // 08:30 gives 4 March 00:00.
  const Instant earliest = manager.getEarliestStart();
  const Instant start = earliest.is_special() ? earliest : Instant(earliest.date());
  manager.setProjectStart(start);
  schedule::Storepoint* storepoint = project->getActiveStorepoint();
  storepoint->setDataDate(start);
  storepoint->setProposedDataDate(start);
  return project;
}

}  // namespace prj_convert
