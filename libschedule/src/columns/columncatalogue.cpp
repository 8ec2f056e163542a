/*
 * Turns text into column objects along two routes. Type ids and fixed legacy names are looked up
 * in constant tables that pair each name with a function constructing the column; legacy names
 * that depend on an activity code or a resource are worked out only after the table search has
 * failed. Names read from XML are instead compared with the display names of a list the caller
 * supplies, and the match is cloned. Failure is a null pointer on both routes, so callers must
 * check the result; makeColumn and findAvailableColumn stay silent about it, while the others log
 * an error.
 */
#include "columns/columncatalogue.h"

#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/activitytypecolumn.h"
#include "columns/blankcolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/ordinalcolumns.h"
#include "columns/pathcolumns.h"
#include "columns/percentcolumns.h"
#include "columns/relationshipcolumns.h"
#include "columns/resourcecolumns.h"
#include "columns/tasknotescolumn.h"
#include "projectmanager.h"
#include "resourcelibrary.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <regex>
#include <string_view>

namespace schedule {

namespace {

using Factory = std::shared_ptr<Column> (*)(ProjectManager*);

// The project parameter is unnamed and ignored. It is there so that each instantiation has the
// Factory signature and can sit in the same table as those of makeWithProject.
template <class C>
std::shared_ptr<Column> make(ProjectManager*) {
  return std::make_shared<C>();
}

// For columns whose constructor takes the project. The raw pointer is passed on without a null
// check and without taking ownership. CostToDateColumn, for one, has no default constructor, so
// plain make would not compile for it.
template <class C>
std::shared_ptr<Column> makeWithProject(ProjectManager* project) {
  return std::make_shared<C>(project);
}

// One row of a lookup table. The view points at a string literal, which lives as long as the
// program, so rows can be constexpr and own nothing. A new row must keep to that: a view of a
// temporary string would dangle.
struct NamedFactory {
  std::string_view name;
  Factory make;
};

// Report templates name these; the order is the order they are tried in.
constexpr NamedFactory kTypeIds[] = {
    {"constraint", make<ConstraintTypeColumn>},
    {"id", make<IdColumn>},
    {"storepoint", make<StorepointColumn>},
    {"description", make<DescriptionColumn>},
    {"original-duration", make<OriginalDurationColumn>},
    {"duration-at-completion", make<DurationAtCompletionColumn>},
    {"actual-duration", make<ActualDurationColumn>},
    {"current-start", make<CurrentStartColumn>},
    {"current-finish", make<CurrentFinishColumn>},
    {"actual-start", make<ActualStartColumn>},
    {"actual-finish", make<ActualFinishColumn>},
    {"early-start", make<EarlyStartColumn>},
    {"early-finish", make<EarlyFinishColumn>},
    {"late-start", make<LateStartColumn>},
    {"late-finish", make<LateFinishColumn>},
    {"current-start-calendar-ordinal", make<CurrentStartCalendarOrdinalColumn>},
    {"current-finish-calendar-ordinal", make<CurrentFinishCalendarOrdinalColumn>},
    {"actual-start-calendar-ordinal", make<ActualStartCalendarOrdinalColumn>},
    {"actual-finish-calendar-ordinal", make<ActualFinishCalendarOrdinalColumn>},
    {"early-start-calendar-ordinal", make<EarlyStartCalendarOrdinalColumn>},
    {"early-finish-calendar-ordinal", make<EarlyFinishCalendarOrdinalColumn>},
    {"late-start-calendar-ordinal", make<LateStartCalendarOrdinalColumn>},
    {"late-finish-calendar-ordinal", make<LateFinishCalendarOrdinalColumn>},
    {"current-start-working-ordinal", make<CurrentStartWorkingOrdinalColumn>},
    {"current-finish-working-ordinal", make<CurrentFinishWorkingOrdinalColumn>},
    {"actual-start-working-ordinal", make<ActualStartWorkingOrdinalColumn>},
    {"actual-finish-working-ordinal", make<ActualFinishWorkingOrdinalColumn>},
    {"early-start-working-ordinal", make<EarlyStartWorkingOrdinalColumn>},
    {"early-finish-working-ordinal", make<EarlyFinishWorkingOrdinalColumn>},
    {"late-start-working-ordinal", make<LateStartWorkingOrdinalColumn>},
    {"late-finish-working-ordinal", make<LateFinishWorkingOrdinalColumn>},
    {"activity-type", make<ActivityTypeColumn>},
    {"budgeted-cost", make<BudgetedCostColumn>},
    {"cost-to-date", makeWithProject<CostToDateColumn>},
    {"calendar", make<CalendarColumn>},
    {"cost-account", make<CostAccountColumn>},
    {"free-float", make<FreeFloatColumn>},
    {"total-float", make<TotalFloatColumn>},
    {"path-float", make<PathFloatColumn>},
    {"remaining-duration", make<RemainingDurationColumn>},
    {"at-completion-percent-complete", make<AtCompletionPercentCompleteColumn>},
    {"original-duration-percent-complete", make<OriginalPercentCompleteColumn>},
    {"predecessors", make<PredecessorsColumn>},
    {"successors", make<SuccessorsColumn>},
    {"task-notes", make<TaskNotesColumn>},
    {"longest-path", make<LongestPathColumn>},
    {"critical-path", makeWithProject<CriticalPathColumn>},
    {"blank", make<BlankColumn>},
};

// Older layout files; "Activity Code" and the resource patterns need more than
// the project and are handled apart.
constexpr NamedFactory kLegacyNames[] = {
    {"Constraint", make<ConstraintTypeColumn>},
    {"ID", make<IdColumn>},
    {"Storepoint", make<StorepointColumn>},
    {"Description", make<DescriptionColumn>},
    {"Original Duration", make<OriginalDurationColumn>},
    {"Duration At Completion", make<DurationAtCompletionColumn>},
    {"Actual Duration", make<ActualDurationColumn>},
    {"Current Start", make<CurrentStartColumn>},
    {"Current Finish", make<CurrentFinishColumn>},
    {"Actual Start", make<ActualStartColumn>},
    {"Actual Finish", make<ActualFinishColumn>},
    {"Early Start", make<EarlyStartColumn>},
    {"Early Finish", make<EarlyFinishColumn>},
    {"Late Start", make<LateStartColumn>},
    {"Late Finish", make<LateFinishColumn>},
    {"Activity Type", make<ActivityTypeColumn>},
    {"Budgeted Cost", make<BudgetedCostColumn>},
    {"Cost To Date", makeWithProject<CostToDateColumn>},
    {"Calendar", make<CalendarColumn>},
    {"Cost Account", make<CostAccountColumn>},
    {"Free Float", make<FreeFloatColumn>},
    {"Total Float", make<TotalFloatColumn>},
    {"Path Float", make<PathFloatColumn>},
    {"Remaining Duration", make<RemainingDurationColumn>},
    {"Percent Complete", make<AtCompletionPercentCompleteColumn>},
    {"Original Percent Complete", make<OriginalPercentCompleteColumn>},
    {"Predecessors", make<PredecessorsColumn>},
    {"Successors", make<SuccessorsColumn>},
    {"Task Notes", make<TaskNotesColumn>},
    {"Longest Path", make<LongestPathColumn>},
    {"Critical Path", makeWithProject<CriticalPathColumn>},
    {"Blank", make<BlankColumn>},
};

constexpr std::string_view kLegacyActivityCode = "Activity Code";

// Scans from the top, so the first of two rows with the same name would win. The comparison covers
// length and bytes: "Early-Start" does not find "early-start". Taking the table as a deduced
// reference keeps its array type, which lets the range loop work for both tables although their
// lengths differ.
Factory findFactory(const auto& table, std::string_view name) {
  for (const NamedFactory& entry : table) {
    if (entry.name == name) return entry.make;
  }
  // No row holds a null factory, so null can only mean that the name is not in the table.
  return nullptr;
}

// Logs and supplies the null result in one step, so that each failing branch of makeLegacyColumn
// is a single return and gives the same message. It is passed the full recorded name, not just the
// resource part.
std::shared_ptr<Column> notALegacyColumn(const std::string& name) {
  LOG(ERROR) << "Column '" << name << "' is not a valid legacy column type.";
  return nullptr;
}

}  // namespace

std::shared_ptr<Column> makeColumn(ProjectManager* project, const std::string& typeId) {
  // The result has to be tested before the call below, because calling through a null function
  // pointer is undefined.
  const Factory factory = findFactory(kTypeIds, typeId);
  return factory != nullptr ? factory(project) : nullptr;
}

std::shared_ptr<Column> makeLegacyColumn(const std::string& name, ProjectManager* project,
                                         std::shared_ptr<ActivityCode> code, const ResourceLibrary& resources) {
  // The fixed names come first, which spares them the pattern matching below. None of them starts
  // with "Resource ", so trying them first cannot hide a resource column. "Percent Complete", for
  // instance, ends here as an AtCompletionPercentCompleteColumn.
  if (const Factory factory = findFactory(kLegacyNames, name)) return factory(project);

  if (name == kLegacyActivityCode) {
    // The code the layout named may have been deleted since.
    if (!code) return notALegacyColumn(name);
    return std::make_shared<ActivityCodeColumn>(*code);
  }

  // Function-local statics, so the patterns are compiled on the first call that gets this far and
  // reused afterwards. The group needs at least one character and may contain spaces: "Resource
  // Tower Crane Total Allocation" captures "Tower Crane".
  static const std::regex totalAllocation("Resource (.+) Total Allocation");
  static const std::regex dailyAllocation("Resource (.+) Daily Allocation");
  std::smatch match;
  // regex_match must cover the whole string, so text before or after the pattern makes it fail.
  // The groups are iterators into `name`, which therefore has to stay unchanged until
  // match[1].str() has copied the text out.
  if (std::regex_match(name, match, totalAllocation)) {
    // A name of this shape is never read as a daily allocation, even when the
    // resource is gone.
    const std::shared_ptr<Resource> resource = resources.findResourceByName(match[1].str());
    if (!resource) return notALegacyColumn(name);
    return std::make_shared<ResourceAtCompletionUnitsColumn>(resource);
  }
  // Reuses `match`, which the failed attempt above left without groups; this call fills it afresh.
  if (std::regex_match(name, match, dailyAllocation)) {
    const std::shared_ptr<Resource> resource = resources.findResourceByName(match[1].str());
    if (!resource) return notALegacyColumn(name);
    // Unlike the total allocation column, this one is also given the project, so the pointer
    // passed in matters on this path.
    return std::make_shared<ResourceDailyUnitsColumn>(resource, project);
  }
  // Reached by names that fit neither the table nor a pattern, including "" and a fixed name in
  // the wrong case such as "constraint".
  return notALegacyColumn(name);
}

std::shared_ptr<Column> readColumn(const tinyxml2::XMLElement* element,
                                   const std::vector<std::shared_ptr<Column>>& available) {
  // Has to come first, since the element is dereferenced both for its attribute and for the error
  // message.
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read a column from a missing element";
    return nullptr;
  }
  // Null only when the attribute is absent. An empty data="" gives a non-null empty string and
  // goes on to the name lookup. The text belongs to the XML document and is used only during this
  // call.
  const char* name = element->Attribute("data");
  if (name == nullptr) {
    LOG(ERROR) << "Column element '" << element->Name() << "' on line " << element->GetLineNum()
               << " names no column: it has no 'data' attribute";
    return nullptr;
  }
  return findColumnByName(name, available);
}

std::shared_ptr<Column> findColumnByName(const char* name, const std::vector<std::shared_ptr<Column>>& available) {
  // Checked before the name becomes a string_view, as building one from a null pointer is
  // undefined.
  if (name == nullptr) {
    LOG(ERROR) << "Cannot find a column without a name";
    return nullptr;
  }
  // The match is still the list's own object, shared with whoever else uses the list. Cloning
  // gives the caller a separate column.
  if (const std::shared_ptr<Column> column = findAvailableColumn(name, available)) return column->clone();
  LOG(ERROR) << "Column '" << name << "' is not a valid column type.";
  return nullptr;
}

std::shared_ptr<Column> findAvailableColumn(std::string_view name,
                                            const std::vector<std::shared_ptr<Column>>& available) {
  for (const std::shared_ptr<Column>& column : available) {
    // Null entries in the list are skipped. Comparing with a string_view compares the characters
    // of the name, not the address of the text.
    if (column && column->name() == name) return column;
  }
  return nullptr;
}

}  // namespace schedule
