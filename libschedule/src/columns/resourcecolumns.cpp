/*
 * Works out what one resource means for each activity: units, costs, accrual kind and accrual
 * dates. Each getValue goes through figureOfResource, which finds the resource by uuid in the
 * given storepoint and then asks the matching function in fields. Cells, comparisons and sort keys
 * are built on getValue, except that the accrual kind sorts by its number. The actual, remaining
 * and daily figures also hand on the project given to their constructor.
 * ResourceAccrueAtColumn::setValue alone writes to the library, replacing the stored assignment by
 * an edited copy.
 */
#include "columns/resourcecolumns.h"

#include "activitymanager.h"
#include "decimaltext.h"
#include "fields/costresourcefields.h"
#include "resourcelibrary.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <boost/lexical_cast.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace schedule {

namespace fields = data::activity;

namespace {

// Logged by readAccrual when lexical_cast itself refuses the text, since that failure writes
// nothing to the log.
constexpr char kUnknownAccrual[] = "cannot convert unknown string to ResourceAssignment::AccrueAt type";

// The resource's figure for the activity, empty when the storepoint's schedule
// no longer has the resource (the activity then counts as unassigned).
template <class Figure>
auto figureOfResource(const ResourceColumnKey& key, const Storepoint* storepoint, Figure figure)
    -> decltype(figure(std::shared_ptr<Resource>())) {
  // The return type is the one `figure` gives, which must be an optional, so units, costs, kinds
  // and dates all share this lookup. The local shared pointer keeps the resource alive until
  // `figure` has returned.
  const std::shared_ptr<Resource> resource = key.find(storepoint);
  if (!resource) return std::nullopt;
  return figure(resource);
}

// The library stays owned by the schedule. The pointer is not const even for a const storepoint,
// and setValue needs that to edit the assignment.
ResourceLibrary* resourceLibraryOf(const Storepoint* storepoint) {
  if (storepoint == nullptr || !storepoint->activityManager) return nullptr;
  return &storepoint->activityManager->getResourceLibrary();
}

// These words are both the cell text and the column's string value, and setValue takes them back
// as input.
std::string accrualText(ResourceAssignment::AccrueAt accrual) {
  switch (accrual) {
    case ResourceAssignment::Start:
      return "Start";
    case ResourceAssignment::End:
      return "End";
    case ResourceAssignment::Prorated:
      return "Prorated";
  }
  // Only a corrupt value gets here; the writer logs and throws for it.
  std::ostringstream out;
  out << accrual;
  return out.str();
}

// The kind named by the whole text, case-insensitively; empty (logged) for any
// other text.
std::optional<ResourceAssignment::AccrueAt> readAccrual(const std::string& text) {
  // lexical_cast must use up the whole text, so "End " with its trailing blank fails. Its
  // bad_lexical_cast derives from std::bad_cast and not from std::runtime_error, so the two
  // handlers never compete and each failure is logged once.
  try {
    return boost::lexical_cast<ResourceAssignment::AccrueAt>(text);
  } catch (const std::runtime_error&) {
    // The reader has logged the sentence already.
  } catch (const boost::bad_lexical_cast&) {
    // A kind followed by more text, or no word at all.
    LOG(ERROR) << kUnknownAccrual;
  }
  return std::nullopt;
}

}  // namespace

// ---- Texts ----

std::string figureText(double value, FigureText style) {
  // Any other style, Currency included, gets the whole-number text below when the amount is a
  // double.
  if (style == FigureText::SignificantDigits) return base::realText(value, base::RealDigits::Seventeen);
  // Wide enough for every double in fixed notation.
  std::array<char, 400> text;
  // Adding zero turns the -0 of a small negative value into 0.
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), std::round(value) + 0.0, std::chars_format::fixed, 0);
  // For example, 12.5 rounds to 13 and reads "13", while -0.4 rounds to -0, becomes 0 by the
  // addition and reads "0". The largest double has 309 digits before the point, so the buffer
  // leaves room to spare.
  return std::string(text.data(), result.ptr);
}

// Same signature as the overload for double, so the column templates can call figureText without
// knowing which amount type they hold.
std::string figureText(currency_t value, FigureText) { return formatCurrency(value); }

// ---- The resource of a column ----

ResourceColumnKey::ResourceColumnKey(const std::shared_ptr<Resource>& resource, const char* suffix)
    : uuid(resource ? resource->getUuid() : nilUuid()),
      displayName("Resource " + (resource ? resource->getName() : std::string()) + suffix) {
  // The column stays usable: its nil uuid is looked up like any other. With no name to insert, the
  // display name has two spaces in a row, as in "Resource  Actual Cost".
  if (!resource) LOG(ERROR) << "Resource column '" << displayName << "' made without a resource";
}

// Searching by uuid in the storepoint passed in lets one column serve both sides of a comparison,
// where each side brings its own storepoint.
std::shared_ptr<Resource> ResourceColumnKey::find(const Storepoint* storepoint) const {
  const ResourceLibrary* library = resourceLibraryOf(storepoint);
  return library != nullptr ? library->findResource(uuid) : nullptr;
}

// ---- Units ----

ResourceOriginalUnitsColumn::ResourceOriginalUnitsColumn(const std::shared_ptr<Resource>& resource)
    : ResourceFigureColumn(Variance | Sortable, resource, " Original Units", nullptr) {}

// The lambda captures by reference, which holds because figureOfResource calls it before returning
// and does not store it.
std::optional<double> ResourceOriginalUnitsColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceOriginalUnits(activity, storepoint, resource);
  });
}

ResourceAtCompletionUnitsColumn::ResourceAtCompletionUnitsColumn(const std::shared_ptr<Resource>& resource)
    : ResourceFigureColumn(Variance | Sortable, resource, " At Completion Units", nullptr) {}

// The same storepoint finds the resource and goes into the calculation, so both steps work on one
// schedule.
std::optional<double> ResourceAtCompletionUnitsColumn::getValue(const Activity& activity,
                                                                Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceAtCompletionUnits(activity, storepoint, resource);
  });
}

ResourceActualUnitsColumn::ResourceActualUnitsColumn(const std::shared_ptr<Resource>& resource,
                                                     ProjectManager* owningProject)
    : ResourceFigureColumn(Variance | Sortable, resource, " Actual Units", owningProject) {}

// A comparison calls this for both sides with the same project, even though the two activities
// come from different storepoints.
std::optional<double> ResourceActualUnitsColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceActualUnits(activity, project, storepoint, resource);
  });
}

ResourceRemainingUnitsColumn::ResourceRemainingUnitsColumn(const std::shared_ptr<Resource>& resource,
                                                           ProjectManager* owningProject)
    : ResourceFigureColumn(Variance | Sortable, resource, " Remaining Units", owningProject) {}

// Comparison cells subtract two of these values with a missing one as 0, so 30 against an activity
// without the resource reads "30".
std::optional<double> ResourceRemainingUnitsColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceRemainingUnits(activity, project, storepoint, resource);
  });
}

ResourceDailyUnitsColumn::ResourceDailyUnitsColumn(const std::shared_ptr<Resource>& resource,
                                                   ProjectManager* owningProject)
    : ResourceFigureColumn(Editable | Variance | Sortable, resource, " Daily Units", owningProject) {}

// The class picks SignificantDigits for this figure, so a rate of 0.25 reads "0.25", where the
// whole-number style of the other units columns would show "0".
std::optional<double> ResourceDailyUnitsColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceDailyUnits(activity, project, storepoint, resource);
  });
}

// ---- Costs ----

ResourceOriginalCostColumn::ResourceOriginalCostColumn(const std::shared_ptr<Resource>& resource)
    : ResourceFigureColumn(Variance | Sortable, resource, " Original Cost", nullptr) {}

// Returning currency_t makes the shared cell code choose the currency overload of figureText.
std::optional<currency_t> ResourceOriginalCostColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceOriginalCost(activity, storepoint, resource);
  });
}

ResourceAtCompletionCostColumn::ResourceAtCompletionCostColumn(const std::shared_ptr<Resource>& resource)
    : ResourceFigureColumn(Variance | Sortable, resource, " At Completion Cost", nullptr) {}

std::optional<currency_t> ResourceAtCompletionCostColumn::getValue(const Activity& activity,
                                                                   Storepoint* storepoint) const {
  // An empty result can come from either stage: the resource is not in the storepoint's schedule,
  // or the fields function has no figure for the activity.
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceAtCompletionCost(activity, storepoint, resource);
  });
}

ResourceActualCostColumn::ResourceActualCostColumn(const std::shared_ptr<Resource>& resource,
                                                   ProjectManager* owningProject)
    : ResourceFigureColumn(Variance | Sortable, resource, " Actual Cost", owningProject) {}

// In a comparison the counterpart's cost is taken away from this one, so $100 against $105 reads
// "($5.00)".
std::optional<currency_t> ResourceActualCostColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceActualCost(activity, project, storepoint, resource);
  });
}

ResourceRemainingCostColumn::ResourceRemainingCostColumn(const std::shared_ptr<Resource>& resource,
                                                         ProjectManager* owningProject)
    : ResourceFigureColumn(Variance | Sortable, resource, " Remaining Cost", owningProject) {}

// An activity without a value has an empty cell but sorts as zero, so it lands among activities
// whose remaining cost really is zero. The sort is stable, so these keep their earlier order.
std::optional<currency_t> ResourceRemainingCostColumn::getValue(const Activity& activity,
                                                                Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceRemainingCost(activity, project, storepoint, resource);
  });
}

ResourceDailyCostColumn::ResourceDailyCostColumn(const std::shared_ptr<Resource>& resource,
                                                 ProjectManager* owningProject)
    : ResourceFigureColumn(Variance | Sortable, resource, " Daily Cost", owningProject) {}

// Shown as currency, unlike the daily units, so fractions follow formatCurrency and not the
// 17-digit style.
std::optional<currency_t> ResourceDailyCostColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceDailyCost(activity, project, storepoint, resource);
  });
}

// ---- Accrue At ----

ResourceAccrueAtColumn::ResourceAccrueAtColumn(const std::shared_ptr<Resource>& resource)
    : EasyDeserializedColumn(Editable | Variance | Sortable), key(resource, " Accrue At") {}

ColumnCell ResourceAccrueAtColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  // The dereference relies on getValue returning a string in every case, even when the activity
  // has no assignment.
  std::string text = *getValue(activity, context.storepoint);
  // The value takes its copy before the text is moved into the cell; in the other order it would
  // be built from a moved-from string.
  ColumnValue value(text);
  return makeCell(std::move(text), std::move(value), HAlign::Left);
}

ColumnCell ResourceAccrueAtColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell ResourceAccrueAtColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                     const Layout&) const {
  return ColumnCell::empty();
}

// Everything that can refuse the edit is checked before the library is touched, so a refusal by
// these checks leaves the assignment as it was.
bool ResourceAccrueAtColumn::setValue(Activity& activity, const ColumnContext& context,
                                      const std::optional<ColumnValue>& value) const {
  const std::string* text = columnValueAs<std::string>(value);
  if (text == nullptr) return false;
  ResourceLibrary* library = resourceLibraryOf(context.storepoint);
  if (library == nullptr) return false;
  // Stays valid only while the assignment is in the library, so whatever is needed from it must be
  // read before the erase below.
  const ResourceLibrary::PairIterator stored = library->findAssignment(&activity, key.getUuid());
  if (stored == library->endOfPairs()) return false;
  // Read only once an assignment is known to exist, so a bad text for an unassigned activity is
  // refused without an entry in the log.
  const std::optional<ResourceAssignment::AccrueAt> accrual = readAccrual(*text);
  // Stopping on an unchanged kind spares the library an erase and an add, and its listeners a
  // signal, for an edit that alters nothing.
  if (!accrual || *accrual == stored->getAccrueAt()) return false;
  // Built in full before the erase, because `stored` refers to the element about to go. Activity,
  // resource, fixed type and allocation carry over, and only the kind is new.
  const ResourceAssignment edited(stored->getActivity(), stored->getResource(), stored->getFixedType(),
                                  stored->getAllocation(), *accrual);
  // Replaced rather than changed in place: the library's indexes hold the
  // stored value, and listeners learn of the edit through the added assignment.
  library->eraseAssignment(&activity, key.getUuid());
  // The new assignment has the same activity and resource as the erased one, so it goes in second
  // and the pair is not held twice.
  return library->addAssignment(edited);
}

void ResourceAccrueAtColumn::sort(std::vector<Activity*>& activities, bool ascending,
                                  const ColumnContext& context) const {
  // Found once for the whole sort. Without the resource each activity gets the same key, and the
  // stable sort then leaves the order alone.
  const std::shared_ptr<Resource> resource = key.find(context.storepoint);
  stableSortActivitiesByKey(activities, ascending, [&](const Activity& activity) {
    const auto accrual = resource ? fields::getResourceAccrueAt(activity, context.storepoint, resource) : std::nullopt;
    // The number is the key because the texts would sort differently: alphabetically End,
    // Prorated, Start, but by number Start, End, Prorated.
    return static_cast<std::int32_t>(accrual.value_or(ResourceAssignment::Start));
  });
}

std::optional<std::string> ResourceAccrueAtColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  const auto accrual = figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceAccrueAt(activity, storepoint, resource);
  });
  // No resource and no assignment both become the empty string here, so callers see a single form
  // of "unassigned".
  return accrual ? accrualText(*accrual) : std::string();
}

// ---- Accrue Start and Accrue Finish ----

template <class Self>
ColumnCell ResourceAccrualDateColumn<Self>::getCell(const Activity& activity, const ColumnContext& context) const {
  // The base class depends on Self, so getValue is reached through this->. The call is virtual and
  // ends in the concrete start or finish column.
  const std::optional<Instant> date = this->getValue(activity, context.storepoint);
  if (!date) return ColumnCell::empty();
  return makeCell(dateText(context.layout, *date, activity.getBaseUnit()), toColumnValue(*date), HAlign::Right);
}

template <class Self>
ColumnCell ResourceAccrualDateColumn<Self>::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

template <class Self>
ColumnCell ResourceAccrualDateColumn<Self>::getComparisonCell(const Activity& activity, Storepoint* storepoint,
                                                              const Activity& counterpart,
                                                              Storepoint* comparedStorepoint, const Layout&) const {
  // Each date is looked up in its own storepoint, so the resource must be present in both
  // schedules for a span to show.
  const std::optional<Instant> date = this->getValue(activity, storepoint);
  const std::optional<Instant> counterpartDate = this->getValue(counterpart, comparedStorepoint);
  // Presence is tested first, so is_special is asked only of dates that exist. Unset and infinite
  // dates are turned away because no finite working span can be counted to them.
  if (!date || !counterpartDate || date->is_special() || counterpartDate->is_special()) return ColumnCell::empty();
  // Without a calendar there is no working time to count; a zero would read as "same date".
  const std::shared_ptr<Calendar> calendar = calendarOf(activity, storepoint);
  if (!calendar) return ColumnCell::empty();
  // Runs from this activity to the counterpart, the opposite direction to the figure columns,
  // which subtract the counterpart. With both days worked in full, Monday 08:00 against Wednesday
  // 08:00 gives a span of plus two working days. Calendar and base unit both come from this
  // activity, never from the counterpart.
  const BaseSpan span = workingSpanBetween(calendar, *date, *counterpartDate, activity.getBaseUnit());
  return makeCell(spanText(span), toColumnValue(span), HAlign::Right);
}

template <class Self>
bool ResourceAccrualDateColumn<Self>::setValue(Activity&, const ColumnContext&,
                                               const std::optional<ColumnValue>&) const {
  return false;
}

template <class Self>
void ResourceAccrualDateColumn<Self>::sort(std::vector<Activity*>& activities, bool ascending,
                                           const ColumnContext& context) const {
  stableSortActivitiesByKey(activities, ascending, [this, &context](const Activity& activity) {
    // A missing date becomes a default Instant, which is the unset one, so unassigned activities
    // share a key with assigned ones whose date is unset.
    return engine::tickKey(this->getValue(activity, context.storepoint).value_or(Instant()));
  });
}

// The template's members are defined in this source file and not in the header, so other files can
// link only to the instantiations made here. Another column class derived from the template needs
// its own line.
template class ResourceAccrualDateColumn<ResourceAccrueStartColumn>;
template class ResourceAccrualDateColumn<ResourceAccrueFinishColumn>;

ResourceAccrueStartColumn::ResourceAccrueStartColumn(const std::shared_ptr<Resource>& resource)
    : ResourceAccrualDateColumn(resource, " Accrue Start") {}

// Cell text and sort key both come from this call, so the order of the rows matches the dates they
// show.
std::optional<Instant> ResourceAccrueStartColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceAccrueStart(activity, storepoint, resource);
  });
}

ResourceAccrueFinishColumn::ResourceAccrueFinishColumn(const std::shared_ptr<Resource>& resource)
    : ResourceAccrualDateColumn(resource, " Accrue Finish") {}

// Only the fields function sets this apart from the start column; the shared base supplies cell,
// comparison and sort.
std::optional<Instant> ResourceAccrueFinishColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  return figureOfResource(key, storepoint, [&](const std::shared_ptr<Resource>& resource) {
    return fields::getResourceAccrueFinish(activity, storepoint, resource);
  });
}

}  // namespace schedule
