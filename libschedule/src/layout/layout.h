#pragma once
// A layout: a named, saved view configuration of a project: which storepoint
// the views show and the storepoints compared with it, the table and its sort,
// the applied filters, the bar styles, grouping by activity codes and the
// rolled-up groups, sightlines and timescale, date and currency formats, the
// network diagram's lines, fonts, colours and node dates, the criticality rule,
// free texts and images, the page layout and the scheduling options.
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

#include "filters/appliedfilters.h"
#include "layout/bardrawinginfo.h"
#include "layout/cellcolorrule.h"
#include "layout/colour.h"
#include "layout/columngroup.h"
#include "layout/currencyoptions.h"
#include "layout/dateformat.h"
#include "layout/font.h"
#include "layout/looseitems.h"
#include "layout/nodedateoptions.h"
#include "layout/pagelayoutsettings.h"
#include "layout/rolledupstates.h"
#include "layout/sightlines.h"
#include "layout/storepointcomparison.h"
#include "layout/tablemanager.h"
#include "layout/timescaletiers.h"
#include "layout/viewstate.h"
#include "scheduleoptions.h"
#include "uuid.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

class Activity;
class ActivityCode;
class Column;
class ProjectManager;
class Storepoint;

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
  // name (keeping its colour); when it is, the list stays as it is. Then
  // rebuilds the comparison bar styles. Modified.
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
  // Appends a comparison in the body colour of the "Bar Activity" style: the
  // default bar fill when that body is transparent, and also (logged) when the
  // style is missing. A storepoint already compared is logged and refused
  // (false, list unchanged). Modified. The comparison bar styles are not
  // rebuilt.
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
  bool setAppliedFilters(AppliedFilters&& filters);

  // ---- Identity and copies ----

  // A copy (copy constructor) with a new random uuid and `name`; modified, as
  // it has never been saved.
  std::unique_ptr<Layout> cloneAs(const std::string& name) const;

  // ---- View ----

  enum ViewKind : std::int32_t { BarChart = 0, Network = 1 };
  std::int32_t getViewKind() const { return viewKind_; }
  // Modified.
  void setViewKind(std::int32_t kind);
  // The zoom of the current view kind: bar chart for 0, network otherwise.
  double getZoom() const;
  // Clamped to 0.2..4.0 (a NaN gives 0.2) and stored for the current view kind;
  // a kind other than 0 and 1 changes nothing. Not modified.
  void setZoom(double zoom);
  double getBarChartZoom() const { return barChartZoom_; }
  double getNetworkZoom() const { return networkZoom_; }

  const Sightlines& getSightlines() const { return sightlines_; }
  // Modified; always true.
  bool setSightlines(const Sightlines& sightlines);

  const TimescaleTiers& getTimescaleTiers() const { return timescaleTiers_; }
  // Modified.
  void setTimescaleTiers(const TimescaleTiers& tiers);

  // Whether the view shows the timescaled graphs below the chart; a choice
  // of the session, not written to the file. Modified.
  bool getGraphsShown() const { return graphsShown_; }
  void setGraphsShown(bool shown);

  // Modified; always true.
  bool setDateFormat(const DateFormat& format);

  const CurrencyOptions& getCurrencyOptions() const { return currency_; }
  // Modified.
  void setCurrencyOptions(const CurrencyOptions& currency);

  // The activity table. Writing through the reference does not mark the layout
  // modified.
  TableManager& getTableManager() { return table_; }
  const TableManager& getTableManager() const { return table_; }

  // Printing. Writing through the reference does not mark the layout modified.
  PageLayoutSettings& getPageLayout() { return pageLayout_; }
  const PageLayoutSettings& getPageLayout() const { return pageLayout_; }

  // The table's colour rules, in the order they apply. Kept in memory only:
  // never written to a file, so changing them leaves the layout unmodified.
  const std::vector<CellColorRule>& getCellColorRules() const { return cellColorRules_; }
  void addCellColorRule(CellColorRule rule) { cellColorRules_.push_back(std::move(rule)); }
  void setCellColorRules(std::vector<CellColorRule> rules) { cellColorRules_ = std::move(rules); }

  // ---- Rows ----
  // Each setter marks the layout modified.

  bool getHideNonCritical() const { return hideNonCritical_; }
  void setHideNonCritical(bool hide);
  bool getAutoRowSizing() const { return autoRowSizing_; }
  void setAutoRowSizing(bool autoSizing);
  std::int32_t getCustomRowSize() const { return customRowSize_; }
  void setCustomRowSize(std::int32_t size);
  const font_t& getRowFont() const { return rowFont_; }
  void setRowFont(const font_t& font);
  const rgb_t& getRowForeground() const { return rowForeground_; }
  void setRowForeground(const rgb_t& color);
  const rgb_t& getRowBackground() const { return rowBackground_; }
  void setRowBackground(const rgb_t& color);
  const rgb_t& getRowGridLinesColor() const { return rowGridLinesColor_; }
  void setRowGridLinesColor(const rgb_t& color);
  bool getShowRelationships() const { return showRelationships_; }
  void setShowRelationships(bool show);
  bool getShowNonDrivingRelationships() const { return showNonDrivingRelationships_; }
  void setShowNonDrivingRelationships(bool show);
  bool getShowRetainedLogicRelationships() const { return showRetainedLogicRelationships_; }
  void setShowRetainedLogicRelationships(bool show);

  // ---- Column groups (never saved) ----

  const std::vector<ColumnGroup>& getColumnGroups() const { return columnGroups_; }
  // Appends a group in match mode 0. Not modified.
  void addColumnGroup(const std::string& name, std::vector<GroupCondition> allConditions,
                      std::vector<GroupCondition> anyConditions, std::vector<TableColumn> columns);

  // ---- Network ----
  // The font, colour and line height setters do not mark the layout modified.

  const font_t& getNetworkDescriptionFont() const { return networkDescriptionFont_; }
  void setNetworkDescriptionFont(const font_t& font) { networkDescriptionFont_ = font; }
  const font_t& getNetworkNodeFont() const { return networkNodeFont_; }
  void setNetworkNodeFont(const font_t& font) { networkNodeFont_ = font; }
  const rgb_t& getNetworkCompletedDurationColor() const { return networkCompletedDurationColor_; }
  void setNetworkCompletedDurationColor(const rgb_t& color) { networkCompletedDurationColor_ = color; }
  const rgb_t& getNetworkNoncriticalDurationColor() const { return networkNoncriticalDurationColor_; }
  void setNetworkNoncriticalDurationColor(const rgb_t& color) { networkNoncriticalDurationColor_ = color; }
  std::int32_t getNetworkLineHeight() const { return networkLineHeight_; }
  void setNetworkLineHeight(std::int32_t height) { networkLineHeight_ = height; }
  // Modified.
  bool getNetworkNodesVisible() const { return networkNodesVisible_; }
  void setNetworkNodesVisible(bool visible);
  // Code groups on the network: labels, outlines, backgrounds. Modified.
  bool getCodeLabelsVisible() const { return codeLabelsVisible_; }
  void setCodeLabelsVisible(bool visible);
  bool getCodeOutlinesVisible() const { return codeOutlinesVisible_; }
  void setCodeOutlinesVisible(bool visible);
  bool getCodeBackgroundsVisible() const { return codeBackgroundsVisible_; }
  void setCodeBackgroundsVisible(bool visible);

  // Network lines: whole numbers, larger lie lower. A negative line is ignored
  // (nothing changes, not modified); otherwise stored, modified.
  void setNetworkLine(const Uuid& activity, std::int32_t line);
  // setNetworkLine of each entry, in the order given.
  void setNetworkLines(std::span<const std::pair<Uuid, std::int32_t>> lines);
  void setNetworkLines(const std::map<Uuid, std::int32_t>& lines);
  // The stored line; an activity without one is given getMaxNetworkLine() + 1,
  // which is stored (not modified) and returned.
  std::int32_t getNetworkLine(const Uuid& activity);
  std::map<Uuid, std::int32_t> getNetworkLines(const std::vector<const Activity*>& activities);
  // The highest stored line; 0 when none is above 0. Constant time.
  std::int32_t getMaxNetworkLine() const;
  // Grow: every line above `position` moves down by `count`. Shrink: every line
  // below `position` moves up by `count`; when one went above line 0, all are
  // then shifted so that the smallest is 1 (a line at 0 stays). Not modified.
  void insertNetworkLines(std::int32_t position, std::int32_t count, bool grow);
  // Forgets the lines of these activities. Not modified; true.
  bool removeNetworkLines(const std::vector<Uuid>& activities);
  const std::unordered_map<Uuid, std::int32_t, UuidHash>& getStoredNetworkLines() const { return networkLines_; }

  // Node dates, keyed by the date's id text. Setting replaces (also options
  // that are not shown); setting and removing mark the layout modified; getting
  // an id without options gives the default record (not shown, top, Arial 9).
  void setStartNodeDate(const std::string& id, const NodeDateOptions& options);
  void removeStartNodeDate(const std::string& id);
  NodeDateOptions getStartNodeDate(const std::string& id) const;
  void setFinishNodeDate(const std::string& id, const NodeDateOptions& options);
  void removeFinishNodeDate(const std::string& id);
  NodeDateOptions getFinishNodeDate(const std::string& id) const;
  const std::map<std::string, NodeDateOptions>& getStartNodeDates() const { return startNodeDates_; }
  const std::map<std::string, NodeDateOptions>& getFinishNodeDates() const { return finishNodeDates_; }

  // ---- Rolled-up code groups ----
  // The chain names one group, outermost pair first. Setting and clearing mark
  // the layout modified.
  bool isRolledUp(const RolledUpChain& chain) const;
  bool setRolledUp(const RolledUpChain& chain);
  bool clearRolledUp(const RolledUpChain& chain);
  const RolledUpStates& getRolledUpStates() const { return rolledUpStates_; }

  // ---- Criticality ----

  const rgb_t& getCriticalColor() const { return criticalColor_; }
  // Each setter marks the layout modified.
  void setCriticalColor(const rgb_t& color);
  bool getCriticalTasks() const { return criticalTasks_; }
  void setCriticalTasks(bool on);
  bool getCriticalEndpoints() const { return criticalEndpoints_; }
  void setCriticalEndpoints(bool on);
  bool getCriticalMilestones() const { return criticalMilestones_; }
  void setCriticalMilestones(bool on);
  bool getCriticalRelationships() const { return criticalRelationships_; }
  void setCriticalRelationships(bool on);
  // Critical colour (0.835, 0.373, 0.29), the four flags on, threshold 0; the
  // method stays. Modified.
  void resetCriticality();

  // ---- Loose texts and images ----
  // Ids are the highest id in use + 1 (0 when none); removed ids below the
  // highest are not reused.

  // -1, nothing stored, for a kind-0 text whose date is unset. Modified.
  std::int32_t addLooseText(const LooseText& text);
  bool hasLooseText(std::int32_t id) const;
  // An unknown id logs "Invalid loose text requested. Id: <id>" and throws
  // std::runtime_error("Invalid loose text requested").
  LooseText getLooseText(std::int32_t id) const;
  // Refuses (logged, false) a kind-0 value whose date is unset and an unknown
  // id; otherwise replaces the item. Modified.
  bool updateLooseText(std::int32_t id, const LooseText& text);
  // Refuses (logged, false) an unknown id. Modified.
  bool removeLooseText(std::int32_t id);
  const LooseTexts& getLooseTexts() const { return looseTexts_; }
  // Modified.
  std::int32_t addLooseImage(const LooseImage& image);
  // The item, or getLooseImages().end().
  LooseImages::const_iterator findLooseImage(std::int32_t id) const;
  LooseImages::iterator findLooseImage(std::int32_t id);
  // Refuses (logged, false) an unknown id. Modified.
  bool removeLooseImage(std::int32_t id);
  const LooseImages& getLooseImages() const { return looseImages_; }

  // ---- View states of older files ----

  const std::optional<ViewState>& getBarChartViewState() const { return barChartViewState_; }
  const std::optional<ViewState>& getNetworkViewState() const { return networkViewState_; }

  // ---- Comparisons (continued) ----

  // Replaces the list as given. Modified.
  void setComparisons(const std::vector<StorepointComparison>& comparisons);
  std::size_t getComparisonCount() const { return comparisons_.size(); }
  // 1-based position of the key comparison; 0 when there is none.
  int getKeyComparisonNumber() const;
  // Replaces match_by; a null column is logged and refused (the current column
  // stays). Not modified.
  bool setMatchBy(std::shared_ptr<Column> column);

  // ---- Bar styles ----
  // Found by exact name; the first match wins. Styles with the comparison flag
  // are derived from the user's and rebuilt by syncComparisonBars.

  const std::vector<std::shared_ptr<BarDrawingInfo>>& getBars() const { return bars_; }
  // Appends a copy of each default style whose name is missing, in the default
  // order; true when it appended any. Not modified.
  bool createDefaultBars();
  // Logs "Could not find specified bar: <name>" and throws
  // std::runtime_error("could not find specified bar") when missing.
  std::shared_ptr<BarDrawingInfo> getBar(const std::string& name);
  std::shared_ptr<const BarDrawingInfo> getBar(const std::string& name) const;
  // The style "<list name> (comparison) <base name>"; missing: logged and thrown
  // as getBar.
  std::shared_ptr<BarDrawingInfo> getComparisonBar(const StorepointComparison& comparison, const std::string& baseName);
  // Modified. A null style is logged and not added.
  void addBar(std::shared_ptr<BarDrawingInfo> bar);
  // Modified.
  void clearBars();
  // clearBars, createDefaultBars, syncComparisonBars. Always true.
  bool resetBars();
  // Removes the derived styles, keeping the order of the others. Not modified.
  void removeComparisonBars();
  // Rebuilds six derived styles per compared storepoint other than the active
  // one, in the comparisons' order, after the user's styles. A missing base
  // style logs "Couldn't retrieve original bars. syncComparisonBars() aborted."
  // and leaves no derived styles. Always true.
  bool syncComparisonBars();

  // ---- XML ----

  // Writes the layout's attributes and child elements into `element` (the
  // project file writer has written its own attributes there). Network lines are
  // written with the ID texts of the layout's own active storepoint, sorted by
  // line and ID. Clears the modified flag; true, or false (logged) for a null
  // element.
  bool serialize(tinyxml2::XMLElement* element, const ProjectManager& project);
  // Reads what serialize writes, and older files; `fileVersion` is major × 100 +
  // minor. An active storepoint the project lacks gives way to the storepoint
  // created last (logged); a layout tracking the newest storepoint moves to it
  // (logged when it showed another). False when the active storepoint is missing
  // and the project has no storepoint, and (logged) for a null element. A value
  // that does not convert throws base::file_error naming the attribute, its
  // element and line (a missing "date_format" throws std::runtime_error).
  // Clears the modified flag on success.
  bool deserialize(const tinyxml2::XMLElement* element, ProjectManager& project, std::int64_t fileVersion);

  // ---- Reading and writing, part by part ----
  // Each writer appends its element (or sets its attributes) and returns true;
  // each reader returns true or throws the conversion error of a bad value.
  // Both take the layout element (never null); readers look for their part in
  // it, and a part that is absent leaves the members as they are. An attribute
  // that this program always writes but the file lacks keeps the member's
  // current value and is logged at WARNING; an entry that cannot stand without
  // it (a comparison without uuid, a node date without id, a network line
  // without ID or line, a code option naming no code) is skipped.
  bool writeSort(tinyxml2::XMLElement* element) const;
  bool readSort(const tinyxml2::XMLElement* element, const std::vector<std::shared_ptr<Column>>& available);
  bool writeComparisons(tinyxml2::XMLElement* element) const;
  // The entries apply only when one is marked active (the last such one is
  // shown, tracked when `trackNewest`); failures inside an entry are logged and
  // the entry read on, a nil or unreadable uuid drops it. Entries of the oldest
  // form ("version" and "revision") stop the read. A "match_by" naming no column
  // keeps the current one (logged).
  bool readComparisons(const tinyxml2::XMLElement* element, bool trackNewest);
  bool writeTimescale(tinyxml2::XMLElement* element) const;
  // The first three tiers of level 3 or less become tiers 1 to 3; with fewer,
  // the remaining tiers stay as they are.
  bool readTimescale(const tinyxml2::XMLElement* element);
  bool writeCurrency(tinyxml2::XMLElement* element) const;
  bool readCurrency(const tinyxml2::XMLElement* element);
  bool writeLooseTexts(tinyxml2::XMLElement* element) const;
  // Items read are appended, numbered on from the highest id in use.
  bool readLooseTexts(const tinyxml2::XMLElement* element);
  bool writeLooseImages(tinyxml2::XMLElement* element) const;
  // Older files place images by fractions of `period` (start, finish).
  bool readLooseImages(const tinyxml2::XMLElement* element, const Instant& periodStart, const Instant& periodFinish);
  bool writeNetworkSettings(tinyxml2::XMLElement* element) const;
  bool readNetworkSettings(const tinyxml2::XMLElement* element);
  bool writeBars(tinyxml2::XMLElement* element) const;
  bool readBars(const tinyxml2::XMLElement* element, std::int64_t fileVersion);
  bool writeCodeOptions(tinyxml2::XMLElement* element) const;
  bool readCodeOptions(const tinyxml2::XMLElement* element,
                       const std::map<std::string, const ActivityCode*>& codesByName);
  // `storepoint` turns activity uuids into ID texts (writing) and back (reading);
  // entries whose activity it does not know are skipped (logged at WARNING), so
  // no line is stored under the nil uuid. Reading replaces the stored lines.
  bool writeNetworkLines(tinyxml2::XMLElement* element, const Storepoint* storepoint) const;
  bool readNetworkLines(const tinyxml2::XMLElement* element, const Storepoint* storepoint);
  bool writeStartNodeDates(tinyxml2::XMLElement* element) const;
  bool readStartNodeDates(const tinyxml2::XMLElement* element);
  bool writeFinishNodeDates(tinyxml2::XMLElement* element) const;
  bool readFinishNodeDates(const tinyxml2::XMLElement* element);
  bool writeRolledUpStates(tinyxml2::XMLElement* element) const;
  bool readRolledUpStates(const tinyxml2::XMLElement* element,
                          const std::map<std::string, const ActivityCode*>& codesByName);
  bool writeCriticality(tinyxml2::XMLElement* element) const;
  bool readCriticality(const tinyxml2::XMLElement* element);
  bool readViewSettings(const tinyxml2::XMLElement* element);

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
  // Stores `line` (not negative) for `activity`, keeping maxNetworkLine_; leaves
  // the modified flag to the caller.
  void storeNetworkLine(const Uuid& activity, std::int32_t line);
  // maxNetworkLine_ from a scan of every stored line.
  void recountMaxNetworkLine();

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
  CurrencyOptions currency_;
  std::int32_t viewKind_ = BarChart;
  double networkZoom_ = 1.0;
  double barChartZoom_ = 1.0;
  Sightlines sightlines_;
  std::vector<ColumnGroup> columnGroups_;
  TableManager table_;
  std::vector<CellColorRule> cellColorRules_;
  TimescaleTiers timescaleTiers_;
  bool hideNonCritical_ = false;
  bool autoRowSizing_ = false;
  font_t rowFont_;
  rgb_t rowForeground_{0.0, 0.0, 0.0, 1.0};
  rgb_t rowBackground_{1.0, 1.0, 1.0, 1.0};
  rgb_t rowGridLinesColor_{0.753, 0.753, 0.753, 1.0};
  std::int32_t customRowSize_ = 18;
  bool showRelationships_ = true;
  bool showNonDrivingRelationships_ = true;
  bool showRetainedLogicRelationships_ = true;
  bool graphsShown_ = false;
  std::vector<std::shared_ptr<BarDrawingInfo>> bars_;
  std::unordered_map<Uuid, std::int32_t, UuidHash> networkLines_;
  // getMaxNetworkLine() of networkLines_, kept up to date by every writer of the
  // map: each new activity is placed below the highest line, and scanning all
  // lines for it made placing a new network quadratic.
  std::int32_t maxNetworkLine_ = 0;
  std::map<std::string, NodeDateOptions> startNodeDates_;
  std::map<std::string, NodeDateOptions> finishNodeDates_;
  RolledUpStates rolledUpStates_;
  bool codeLabelsVisible_ = true;
  bool codeOutlinesVisible_ = false;
  bool codeBackgroundsVisible_ = false;
  bool networkNodesVisible_ = true;
  font_t networkDescriptionFont_{"Arial", 7, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};
  font_t networkNodeFont_{"Arial", 7, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};
  rgb_t networkCompletedDurationColor_{0.0, 0.682, 0.98, 1.0};
  rgb_t networkNoncriticalDurationColor_{0.682, 0.98, 0.0, 1.0};
  std::int32_t networkLineHeight_ = 40;
  rgb_t criticalColor_{0.835, 0.373, 0.29, 1.0};
  bool criticalTasks_ = true;
  bool criticalEndpoints_ = true;
  bool criticalMilestones_ = true;
  bool criticalRelationships_ = true;
  LooseTexts looseTexts_;
  LooseImages looseImages_;
  PageLayoutSettings pageLayout_;
  std::optional<ViewState> barChartViewState_;
  std::optional<ViewState> networkViewState_;
  bool modified_ = true;
};

// Orders layouts by name, byte by byte (upper case before lower case; a prefix
// first), as the layout lists show them.
bool layoutNameLess(const Layout& first, const Layout& second);

}  // namespace schedule
