// The project itself: its construction, settings, filters, checker results and
// timescaled graph definitions. Its storepoints, layouts and active chain, and
// the schedule update, are in projectmanager_storepoints.cpp,
// projectmanager_layouts.cpp and projectmanager_update.cpp.

#include "projectmanager.h"

#include "clock.h"
#include "layout/dateformat.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace schedule {

namespace {

// Keeps a project's own settings and small collections: the base unit, the saved filters, the
// checker results and the timescaled graph definitions, beside a fixed table of SDEF code fields.
// The constructor ties the layout and storepoint signals to changed, while the setters emit
// nothing themselves. Date formatting, the work-remaining flag and the lookahead filter reach
// through the active layout, so a layout has to be active before they give a useful answer.
// Filters added one at a time are told apart by name, graphs by uuid, and a refused request leaves
// the lists as they were.
struct SdefCodeField {
  std::string_view name;
  std::int32_t length;
};

// Indexed by field number minus one.
constexpr std::array<SdefCodeField, 8> kSdefCodeFields = {{
    {"Workers Per Day", 3},
    {"Responsibility Code", 4},
    {"Work Area Code", 4},
    {"Mod/Claim Code", 6},
    {"Bid Item Code", 6},
    {"Phase of Work Code", 2},
    {"Category of Work Code", 1},
    {"Feature of Work", 30},
}};

// Field 8 reads index 7. The range test has to come before the cast, because field 0 would turn
// into a huge unsigned index. The pointer refers to the constant table, so callers never release
// it.
const SdefCodeField* sdefCodeField(std::int32_t field) {
  if (field < 1 || field > static_cast<std::int32_t>(kSdefCodeFields.size())) return nullptr;
  return &kSdefCodeFields[static_cast<std::size_t>(field - 1)];
}

// getBaseUnitName uses the numeric value of BaseUnit as the index, so the order here must follow
// the enumeration.
constexpr std::array<std::string_view, 7> kBaseUnitNames = {"Seconds", "Minutes", "Hours", "Days",
                                                            "Weeks",   "Months",  "Years"};

}  // namespace

// Both relays are connected before anyone else can connect, so changed runs ahead of the other
// slots of the same signal. The lambdas hold this, which ties them to this object's address.
ProjectManager::ProjectManager() : creationTime(base::currentTime()) {
  activeLayoutRelay = activeLayoutChanged.connect([this](const Uuid&) { changed(); });
  activeStorepointRelay = activeStorepointChanged.connect([this](const Uuid&) { changed(); });
}

ProjectManager::~ProjectManager() = default;

// ---- Settings ----

// The kept update copy keeps its unit: it is the schedule as it was.
void ProjectManager::setBaseUnit(BaseUnit unit) {
  baseUnit = unit;
  // Only the list is walked; updateStorepoint is held outside it and is not reached. Storepoints
  // without a schedule are skipped.
  for (const auto& storepoint : storepoints) {
    if (storepoint && storepoint->activityManager) storepoint->activityManager->setBaseUnit(unit);
  }
}

std::string ProjectManager::getBaseUnitName() const {
  // setBaseUnit stores its argument unchecked, so this test is what keeps the index below inside
  // the name table.
  if (!isValidBaseUnit(baseUnit)) return {};
  return std::string(kBaseUnitNames[static_cast<std::size_t>(baseUnit)]);
}

// Without an active layout each call logs errors through getActiveLayout before it answers false.
bool ProjectManager::getWorkRemaining() const {
  const Layout* layout = getActiveLayout();
  return layout != nullptr && layout->getWorkRemaining();
}

std::string ProjectManager::formatDate(const Instant& t) const {
  const Layout* layout = getActiveLayout();
  if (layout == nullptr) return {};
  return formatDateForUnit(baseUnit, layout->getDateFormat(), t);
}

std::string ProjectManager::sdefCodeFieldName(std::int32_t field) {
  const SdefCodeField* entry = sdefCodeField(field);
  return entry ? std::string(entry->name) : std::string();
}

std::int32_t ProjectManager::sdefCodeFieldFromName(const std::string& name) {
  for (std::size_t i = 0; i < kSdefCodeFields.size(); ++i) {
    // "Work Area Code" sits at index 2 and gives 3. Since numbering starts at 1, the 0 returned
    // below cannot be mistaken for a field.
    if (kSdefCodeFields[i].name == name) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

std::int32_t ProjectManager::sdefCodeFieldLength(std::int32_t field) {
  const SdefCodeField* entry = sdefCodeField(field);
  return entry ? entry->length : 0;
}

// ---- Filters and CPM checker ----

void ProjectManager::getFilters(std::vector<ActivityFilter>& out) const { out = filters; }

void ProjectManager::setFilters(std::vector<ActivityFilter>& in) {
  filters = std::move(in);
  // A moved-from vector holds unspecified content, so clearing it is what guarantees the caller an
  // empty list. Names are not compared here, unlike in addFilter.
  in.clear();
}

bool ProjectManager::addFilter(const ActivityFilter& filter) {
  // Only names are compared: a filter with other criteria under a saved name is refused too, and
  // the saved one stays unchanged.
  const bool nameTaken = std::any_of(filters.begin(), filters.end(),
                                     [&filter](const ActivityFilter& f) { return f.getName() == filter.getName(); });
  if (nameTaken) {
    LOG(WARNING) << "Attempting to add filter with name that already exists: " << filter.getName();
    return false;
  }
  filters.push_back(filter);
  return true;
}

bool ProjectManager::addDefaultFilters() {
  const auto makeFilter = [](const std::string& name, const FilterCriterion& criterion) {
    ActivityFilter filter(name, true);
    filter.addCriterion(criterion);
    return filter;
  };
  bool added = false;
  // The |= operator does not short-circuit, so each filter is tried even after an earlier one was
  // added. When all the names are taken, the result is false.
  added |= addFilter(makeFilter("Critical", {"Total Float", CriteriaComparison::LessThanOrEqualTo, 0.0}));
  // The test is only an upper bound, so a total float of 0 meets both this filter and "Critical".
  added |= addFilter(makeFilter("Near Critical", {"Total Float", CriteriaComparison::LessThan, 6.0}));
  added |= addFilter(makeFilter("Remaining Work", {"Percent Complete", CriteriaComparison::LessThan, 100.0}));
  added |=
      addFilter(makeFilter("Work In-Progress", {"Percent Complete", CriteriaComparison::WithinRange, 0.01, 99.99}));
  added |= addFilter(makeFilter("Unstarted Work", {"Percent Complete", CriteriaComparison::IsEqualTo, 0.0}));

  const Storepoint* active = getActiveStorepoint();
  // The filters added so far stay, and the result still reports them.
  if (active == nullptr) {
    LOG(ERROR) << "Cannot add the Lookahead filter without an active storepoint";
    return added;
  }
  // The range is worked out once, from the data date at this moment. A later data date does not
  // move it, and calling again does not refresh it because the name is then taken.
  const Instant from = active->dataDate;
  const Instant to = from + BaseSpan(1, BaseUnit::Months);
  added |= addFilter(makeFilter("Lookahead", {"Current Dates", CriteriaComparison::WithinRange, from, to}));
  return added;
}

void ProjectManager::setCheckerResults(const CheckerResults& results) {
  checkerResults = results;
  // The flag, not the content, tells that results were stored, so an empty set of results counts
  // as well.
  checkerResultsPresent = true;
}

// ---- Timescaled graph definitions ----

bool ProjectManager::addTimescaledGraph(std::unique_ptr<TimescaledGraph> graph) {
  if (!graph) {
    LOG(ERROR) << "Attempting to add null timescaled graph";
    return false;
  }
  // Only the uuid has to be new. Two definitions may share a name, and findTimescaledGraphByName
  // then returns the earlier one.
  if (getTimescaledGraph(graph->getUuid()) != nullptr) {
    LOG(ERROR) << "Attempting to add timescaled graph (" << uuidToString(graph->getUuid())
               << ") with uuid that already exists";
    return false;
  }
  timescaledGraphs.push_back(std::move(graph));
  return true;
}

TimescaledGraph* ProjectManager::getTimescaledGraph(const Uuid& uuid) {
  // Entries are dereferenced without a null test; this relies on the add and replace methods
  // turning null away.
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  return found == timescaledGraphs.end() ? nullptr : found->get();
}

TimescaledGraph* ProjectManager::findTimescaledGraphByName(const std::string& name) {
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&name](const auto& graph) { return graph->getName() == name; });
  return found == timescaledGraphs.end() ? nullptr : found->get();
}

bool ProjectManager::replaceTimescaledGraph(std::unique_ptr<TimescaledGraph> graph) {
  if (!graph) {
    LOG(ERROR) << "Attempting to replace a timescaled graph with a null one";
    return false;
  }
  // The incoming definition selects its own target, so it must carry the uuid of the one it
  // replaces. The new one takes over the same place in the list.
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&graph](const auto& present) { return present->getUuid() == graph->getUuid(); });
  if (found == timescaledGraphs.end()) return false;
  *found = std::move(graph);
  return true;
}

bool ProjectManager::removeTimescaledGraph(const Uuid& uuid) {
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  if (found == timescaledGraphs.end()) return false;
  // Pointers to the removed definition end here. Those to the others stay valid, because the
  // vector moves only the owning pointers and not the graphs.
  timescaledGraphs.erase(found);
  return true;
}

}  // namespace schedule
