/*
 * Keeps the settings of one layout and marks it modified when they are set, so that the change can
 * be saved; setZoom and syncCodeOptions leave that mark alone. Most setters store what they are
 * given without a check, while sort columns, the match column and the zoom are checked first. The
 * constructor builds its defaults partly through the same setters. isCritical combines the stored
 * method and threshold with the float of an activity.
 */
#include "layout/layout.h"

#include "activity.h"
#include "activitycode.h"
#include "columns/identitycolumns.h"
#include "layout/codecolors.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>

namespace schedule {

namespace {

// Given only to options that syncCodeOptions creates; options already in the layout keep their own
// font.
const font_t kCodeOptionFont{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false};

// Light enough that bars drawn over non-working time stay readable.
constexpr rgb_t kNewLayoutNonWorkBackground(250 / 255.0, 250 / 255.0, 250 / 255.0, 1.0);
constexpr rgb_t kNewLayoutNonWorkBorder(242 / 255.0, 242 / 255.0, 242 / 255.0, 1.0);

constexpr rgb_t kDefaultCriticalColor(0.835, 0.373, 0.29, 1.0);

constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 4.0;

// Written so that a NaN fails both comparisons and ends at the lower bound.
double clampZoom(double zoom) {
  // For a NaN, zoom > kMinZoom is false, so the negated test holds and zoom becomes 0.2. Written
  // as zoom < kMinZoom, the test would let the NaN through.
  if (!(zoom > kMinZoom)) zoom = kMinZoom;
  if (!(zoom < kMaxZoom)) zoom = kMaxZoom;
  return zoom;
}

}  // namespace

Layout::Layout(const std::string& name, const Uuid& uuid)
    : uuid_(uuid), name_(name), matchColumn_(std::make_shared<UuidColumn>()) {
  createDefaultBars();
  currency_ = CurrencyOptions{"$", 1, 2, ",", "."};
  resetCriticality();
  Sightlines sightlines;
  sightlines.setNonWorkBackgroundColor(kNewLayoutNonWorkBackground);
  sightlines.setNonWorkBorderColor(kNewLayoutNonWorkBorder);
  setSightlines(sightlines);
  sortColumns_.push_back(SortColumn{std::make_shared<IdColumn>(), true});
  // Has to follow setSightlines, which replaces the whole object and would overwrite the flag with
  // the local one's value.
  sightlines_.dataDateShown = true;
  // The setters above have set this already; the assignment keeps a new layout modified even if
  // those calls change.
  modified_ = true;
}

std::unique_ptr<Layout> Layout::cloneAs(const std::string& name) const {
  auto clone = std::make_unique<Layout>(*this);
  // Until this line the copy carries the source's identity; without a new one, two layouts would
  // answer to the same uuid.
  clone->uuid_ = newUuid();
  // A renamed copy has never been saved under its own identity.
  clone->setName(name);
  return clone;
}

void Layout::setSortColumns(std::vector<SortColumn> sortColumns) {
  // The remaining entries keep their order, which matters because it ranks the sort keys: A, none,
  // B becomes A, B. If no entry has a column, the list ends up empty and is still accepted.
  const auto withoutColumn =
      std::remove_if(sortColumns.begin(), sortColumns.end(), [](const SortColumn& entry) { return !entry.column; });
  if (withoutColumn != sortColumns.end()) {
    LOG(ERROR) << "Sort entries without a column were dropped from layout '" << name_ << "'";
    sortColumns.erase(withoutColumn, sortColumns.end());
  }
  sortColumns_ = std::move(sortColumns);
  modified_ = true;
}

// A null column is refused: the previous one stays in use and the layout is not marked modified.
// The constructor supplies the first column, so there is one to fall back on.
bool Layout::setComparisonMatchColumn(std::shared_ptr<Column> column) {
  if (!column) {
    LOG(ERROR) << "Layout '" << name_ << "' needs a column to match compared activities by";
    return false;
  }
  matchColumn_ = std::move(column);
  modified_ = true;
  return true;
}

bool Layout::setAppliedFilters(const AppliedFilters& filters) {
  appliedFilters_ = filters;
  modified_ = true;
  return true;
}

// Takes over the caller's filters instead of copying them, so the caller should not rely on their
// content afterwards.
bool Layout::setAppliedFilters(AppliedFilters&& filters) {
  appliedFilters_ = std::move(filters);
  modified_ = true;
  return true;
}

void Layout::setName(const std::string& name) {
  name_ = name;
  modified_ = true;
}

void Layout::setWorkRemaining(bool workRemaining) {
  workRemaining_ = workRemaining;
  modified_ = true;
}

// Any number is stored. It also selects which zoom getZoom and setZoom work on, so changing the
// view brings back that view's own zoom.
void Layout::setViewKind(std::int32_t kind) {
  viewKind_ = kind;
  modified_ = true;
}

// Any kind other than BarChart reads the network zoom, whereas setZoom changes nothing for a kind
// that is neither BarChart nor Network.
double Layout::getZoom() const { return viewKind_ == BarChart ? barChartZoom_ : networkZoom_; }

// Zooming follows the user's scrolling and is not worth a save prompt.
void Layout::setZoom(double zoom) {
  if (viewKind_ == BarChart) {
    barChartZoom_ = clampZoom(zoom);
  } else if (viewKind_ == Network) {
    networkZoom_ = clampZoom(zoom);
  }
}

bool Layout::setSightlines(const Sightlines& sightlines) {
  sightlines_ = sightlines;
  modified_ = true;
  return true;
}

void Layout::setTimescaleTiers(const TimescaleTiers& tiers) {
  timescaleTiers_ = tiers;
  modified_ = true;
}

bool Layout::setDateFormat(const DateFormat& format) {
  dateFormat_ = format;
  modified_ = true;
  return true;
}

void Layout::setCurrencyOptions(const CurrencyOptions& currency) {
  currency_ = currency;
  modified_ = true;
}

void Layout::setHideNonCritical(bool hide) {
  hideNonCritical_ = hide;
  modified_ = true;
}

void Layout::setAutoRowSizing(bool autoSizing) {
  autoRowSizing_ = autoSizing;
  modified_ = true;
}

// Independent of the automatic sizing flag: setting either one leaves the other as it was.
void Layout::setCustomRowSize(std::int32_t size) {
  customRowSize_ = size;
  modified_ = true;
}

void Layout::setRowFont(const font_t& font) {
  rowFont_ = font;
  modified_ = true;
}

void Layout::setRowForeground(const rgb_t& color) {
  rowForeground_ = color;
  modified_ = true;
}

void Layout::setRowBackground(const rgb_t& color) {
  rowBackground_ = color;
  modified_ = true;
}

void Layout::setRowGridLinesColor(const rgb_t& color) {
  rowGridLinesColor_ = color;
  modified_ = true;
}

void Layout::setShowRelationships(bool show) {
  showRelationships_ = show;
  modified_ = true;
}

void Layout::setGraphsShown(bool shown) {
  graphsShown_ = shown;
  modified_ = true;
}

void Layout::setShowNonDrivingRelationships(bool show) {
  showNonDrivingRelationships_ = show;
  modified_ = true;
}

void Layout::setShowRetainedLogicRelationships(bool show) {
  showRetainedLogicRelationships_ = show;
  modified_ = true;
}

void Layout::setNetworkNodesVisible(bool visible) {
  networkNodesVisible_ = visible;
  modified_ = true;
}

void Layout::setCodeLabelsVisible(bool visible) {
  codeLabelsVisible_ = visible;
  modified_ = true;
}

void Layout::setCodeOutlinesVisible(bool visible) {
  codeOutlinesVisible_ = visible;
  modified_ = true;
}

void Layout::setCodeBackgroundsVisible(bool visible) {
  codeBackgroundsVisible_ = visible;
  modified_ = true;
}

// Gives copies in the stored order, so editing the result does not change the layout;
// setCodeOptions is the way back, and it replaces the whole list, hidden options included.
std::vector<CodeOption> Layout::getShownCodeOptions() const {
  std::vector<CodeOption> shown;
  std::copy_if(codeOptions_.begin(), codeOptions_.end(), std::back_inserter(shown),
               [](const CodeOption& option) { return option.shown; });
  return shown;
}

bool Layout::setCodeOptions(const std::vector<CodeOption>& options) {
  codeOptions_ = options;
  modified_ = true;
  return true;
}

// Brings the options in line with the given codes in two passes: options whose code is gone are
// dropped, then codes without an option get one at the end. Surviving options keep their order and
// settings. An empty list of codes removes every option.
void Layout::syncCodeOptions(const std::vector<ActivityCode>& codes) {
  const auto hasCode = [&codes](const Uuid& code) {
    return std::any_of(codes.begin(), codes.end(), [&code](const ActivityCode& c) { return c.getUuid() == code; });
  };
  std::erase_if(codeOptions_, [&hasCode](const CodeOption& option) { return !hasCode(option.codeUuid); });

  for (const ActivityCode& code : codes) {
    // Looks at the growing list, so a code that occurs twice in the input still gets a single
    // option.
    const bool hasOption = std::any_of(codeOptions_.begin(), codeOptions_.end(),
                                       [&code](const CodeOption& option) { return option.codeUuid == code.getUuid(); });
    if (hasOption) continue;
    const std::span<const CodeColorPair> palette = defaultCodeColors();
    // The number of options at this moment picks the colours, so additions walk through the
    // palette and start over at its end: with 4 options and a palette of 3, the next takes entry
    // 1. Dropped options lower the count, so a pair already in use can be given again. The palette
    // must not be empty, or the remainder would divide by zero.
    const CodeColorPair& colours = palette[codeOptions_.size() % palette.size()];
    codeOptions_.push_back({code.getUuid(), kCodeOptionFont, colours.fontColor, colours.color, false});
  }
}

// The number is not checked here; isCritical logs an unknown one and then calls no activity
// critical.
void Layout::setCriticalityMethod(std::int32_t method) {
  criticalityMethod_ = method;
  modified_ = true;
}

void Layout::setCriticalThreshold(std::int32_t threshold) {
  criticalThreshold_ = threshold;
  modified_ = true;
}

void Layout::setCriticalColor(const rgb_t& color) {
  criticalColor_ = color;
  modified_ = true;
}

void Layout::setCriticalTasks(bool on) {
  criticalTasks_ = on;
  modified_ = true;
}

void Layout::setCriticalEndpoints(bool on) {
  criticalEndpoints_ = on;
  modified_ = true;
}

void Layout::setCriticalMilestones(bool on) {
  criticalMilestones_ = on;
  modified_ = true;
}

void Layout::setCriticalRelationships(bool on) {
  criticalRelationships_ = on;
  modified_ = true;
}

// Leaves criticalityMethod_ as it is, so after a reset the same kind of float is compared, now
// against 0.
void Layout::resetCriticality() {
  criticalColor_ = kDefaultCriticalColor;
  criticalTasks_ = true;
  criticalEndpoints_ = true;
  criticalMilestones_ = true;
  criticalRelationships_ = true;
  criticalThreshold_ = 0;
  modified_ = true;
}

bool Layout::isCritical(const Activity* activity) const {
  if (activity == nullptr) {
    LOG(ERROR) << "Criticality asked of a null activity";
    return false;
  }
  bool withinThreshold = false;
  switch (criticalityMethod_) {
    case TotalFloatCriticality:
      // The threshold itself counts as critical: at 0, a float of 0 or -5 qualifies and 1 does
      // not.
      withinThreshold = activity->getTotalFloat().count <= criticalThreshold_;
      break;
    case PathFloatCriticality:
      // Validity is tested first, so an invalid path float is not compared and the activity is not
      // critical.
      withinThreshold = !activity->isPathFloatInvalid() && activity->getPathFloat().count <= criticalThreshold_;
      break;
    default:
      LOG(ERROR) << "Unknown criticality method";
      return false;
  }
  // A hammock is not critical whatever its float; the type is checked after the switch so that
  // this holds for both methods.
  return withinThreshold && activity->getType() != Activity::Hammock;
}

}  // namespace schedule
