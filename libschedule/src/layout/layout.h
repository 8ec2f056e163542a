#pragma once
// A layout: a named, saved view configuration of a project. This part covers
// which storepoint the views show, the storepoints compared with it, the
// scheduling options, the date format, the activity code options, the
// work-remaining flag, the criticality rule and the chain of applied filters.
//
//   schedule::Layout layout("Default Layout", schedule::newUuid());
//   auto connection = layout.connectStorepointChanged([](const schedule::Uuid& id) { ... });
//   layout.setActiveStorepoint(current, "Current");   // signal, then comparison "Current"
//   layout.addComparison("Baseline", baseline);
//   layout.getKeyComparison().getListName();          // "Current"
//   layout.setCriticalityMethod(schedule::Layout::PathFloatCriticality);
//   layout.isCritical(&activity);                      // path float valid and <= threshold
//   layout.syncCodeOptions(schedule.getActivityCodes());  // one option per code, new ones hidden
//   layout.getDateFormat().setFullYear(true);
//
// Every setter of saved state marks the layout modified; code that writes a
// member through a reference (getScheduleOptions, getDateFormat) sets the flag
// itself.
// GUI thread only.

#include "appliedfilters.h"
#include "layout/colour.h"
#include "layout/dateformat.h"
#include "layout/font.h"
#include "layout/storepointcomparison.h"
#include "scheduleoptions.h"
#include "uuid.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace schedule {

class Activity;
class ActivityCode;
class Column;

// How one activity code groups and colours the views: the group's font, its text
// colour and fill, and whether the code groups the views at all. A plain value.
struct CodeOption {
  Uuid codeUuid{};
  font_t font;
  rgb_t fontColor;
  rgb_t color;
  bool shown = false;

  friend bool operator==(const CodeOption&, const CodeOption&) = default;
};

// One entry of a layout's sort list.
struct SortColumn {
  std::shared_ptr<Column> column;
  bool ascending = true;

  friend bool operator==(const SortColumn&, const SortColumn&) = default;
};

class Layout {
 public:
  using StorepointChangedSignal = boost::signals2::signal<void(const Uuid&)>;

  // Values of the criticality method. Any other value is kept as set; isCritical
  // then logs and answers false.
  static constexpr std::int32_t TotalFloatCriticality = 0;
  static constexpr std::int32_t PathFloatCriticality = 1;

  // No storepoint (nil), no comparisons, tracking the newest storepoint, default
  // scheduling options, total-float criticality with threshold 0; modified.
  Layout(const std::string& name, const Uuid& uuid);
  // Copies every member and the modified flag. The copy's storepoint-changed
  // signal has no slots; an assignment keeps the target's own slots.
  Layout(const Layout&) = default;
  Layout& operator=(const Layout&) = default;

  const Uuid& getUuid() const { return uuid_; }
  const std::string& getName() const { return name_; }
  // Modified.
  void setName(const std::string& name);

  // The storepoint the views show (the key storepoint); nil until one is set.
  const Uuid& getStorepointUuid() const { return storepointUuid_; }
  bool isTrackingNewest() const { return trackNewest_; }

  // Makes the storepoint active; false, with no change and no signal, when it
  // already is. Otherwise emits the storepoint-changed signal with the uuid, then
  // fits the comparisons: an empty list gains the storepoint's comparison; when
  // the storepoint is not compared yet, the old key comparison takes its uuid and
  // name (keeping its colour); when it is, the list stays as it is. Modified.
  bool setActiveStorepoint(const Uuid& storepoint, const std::string& name);
  // Follows a newly added storepoint: makes it active without touching the
  // comparisons, turns tracking on and always emits the signal. Modified only
  // when tracking was off.
  void trackNewestStorepoint(const Uuid& storepoint);
  // Modified only when tracking was on.
  void stopTrackingNewest();

  // In display order; each storepoint at most once.
  const std::vector<StorepointComparison>& getComparisons() const { return comparisons_; }
  // The comparison of the active storepoint. Without one: logs "Key comparison
  // not found" and throws std::runtime_error("no key storepoint").
  const StorepointComparison& getKeyComparison() const;
  // Appends a comparison in the default bar fill colour. A storepoint already
  // compared is logged and refused (false, list unchanged). Modified.
  bool addComparison(const std::string& name, const Uuid& storepoint);
  // Keeps only the key comparison (nothing when there is none). Modified.
  void clearComparisons();
  // Overwrites the comparison of `storepoint` with `comparison` (uuid, colour and
  // name). Refused, logged, when `storepoint` is not compared or when the new
  // uuid belongs to another entry. Does not mark the layout modified.
  bool replaceComparison(const Uuid& storepoint, const StorepointComparison& comparison);

  // Slots run synchronously inside setActiveStorepoint and
  // trackNewestStorepoint, after the active storepoint changed and before the
  // comparisons are fitted. Keep the returned connection.
  boost::signals2::connection connectStorepointChanged(const StorepointChangedSignal::slot_type& slot);

  // Hide completed activities.
  bool getWorkRemaining() const { return workRemaining_; }
  // Modified.
  void setWorkRemaining(bool workRemaining);

  ScheduleOptions& getScheduleOptions() { return scheduleOptions_; }
  const ScheduleOptions& getScheduleOptions() const { return scheduleOptions_; }

  // Writing through the reference does not mark the layout modified.
  DateFormat& getDateFormat() { return dateFormat_; }
  const DateFormat& getDateFormat() const { return dateFormat_; }

  // Copies, in list order.
  std::vector<CodeOption> getCodeOptions() const { return codeOptions_; }
  // The options whose shown flag is set: the codes that group the views.
  std::vector<CodeOption> getShownCodeOptions() const;
  // Replaces the list as given. Modified; always true.
  bool setCodeOptions(const std::vector<CodeOption>& options);
  // Fits the options to a code library: drops the options of codes not in
  // `codes` (the others keep their order), then appends a hidden option for each
  // code without one, in the codes' order, in bold 10-point Arial and the
  // colours of the code-option palette entry (options before the append) modulo
  // 20, so that neighbouring groups differ. Not modified: the options follow the
  // schedule rather than the user.
  void syncCodeOptions(const std::vector<ActivityCode>& codes);

  std::int32_t getCriticalityMethod() const { return criticalityMethod_; }
  // Modified.
  void setCriticalityMethod(std::int32_t method);
  // Compared with float counts as a plain number, whatever their unit.
  std::int32_t getCriticalThreshold() const { return criticalThreshold_; }
  // Modified.
  void setCriticalThreshold(std::int32_t threshold);
  // Total-float method: total float count <= threshold. Path-float method: path
  // float valid and its count <= threshold. A hammock is never critical. Another
  // method logs "Unknown criticality method" and answers false, as does a null
  // activity (logged).
  bool isCritical(const Activity* activity) const;

  // The order of the rows: the last entry decides first, each earlier entry
  // breaks the remaining ties (each column sorts stably). One entry, the ID
  // column ascending, after construction.
  const std::vector<SortColumn>& getSortColumns() const { return sortColumns_; }
  // Entries without a column are dropped (logged). Modified.
  void setSortColumns(std::vector<SortColumn> sortColumns);

  // The column by which comparisons find an activity's counterpart in another
  // storepoint: the UUID column after construction, or the ID column.
  const std::shared_ptr<Column>& getComparisonMatchColumn() const { return matchColumn_; }
  // A null column is logged and refused. Modified.
  bool setComparisonMatchColumn(std::shared_ptr<Column> column);

  // The filter chain that decides which activities the views show. Writing
  // through the reference does not mark the layout modified.
  AppliedFilters& getAppliedFilters() { return appliedFilters_; }
  const AppliedFilters& getAppliedFilters() const { return appliedFilters_; }
  // Replaces the entries and the display mode together. Modified; always true.
  bool setAppliedFilters(const AppliedFilters& filters);

  // Whether the layout differs from what was last saved.
  bool isModified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

 private:
  // Slots belong to one layout object, never to its copies.
  class UncopiedSignal {
   public:
    UncopiedSignal() = default;
    UncopiedSignal(const UncopiedSignal&) {}
    UncopiedSignal& operator=(const UncopiedSignal&) { return *this; }
    StorepointChangedSignal signal;
  };

  std::vector<StorepointComparison>::iterator findComparison(const Uuid& storepoint);
  std::vector<StorepointComparison>::const_iterator findComparison(const Uuid& storepoint) const;
  void emitStorepointChanged(Uuid storepoint);

  UncopiedSignal storepointChanged_;
  Uuid uuid_;
  std::string name_;
  Uuid storepointUuid_ = nilUuid();
  std::vector<StorepointComparison> comparisons_;
  bool trackNewest_ = true;
  DateFormat dateFormat_;
  ScheduleOptions scheduleOptions_;
  bool workRemaining_ = false;
  std::vector<CodeOption> codeOptions_;
  std::int32_t criticalityMethod_ = TotalFloatCriticality;
  std::int32_t criticalThreshold_ = 0;
  std::vector<SortColumn> sortColumns_;
  std::shared_ptr<Column> matchColumn_;
  AppliedFilters appliedFilters_;
  bool modified_ = true;
};

}  // namespace schedule
