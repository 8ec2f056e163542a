/*
 * Labels the bars of a chart row: for one slot around the bar, each storepoint comparison of the
 * active layout gets its own horizontal band and its own text. The slot functions at the end pair
 * a slot with an x rule and a y rule and hand them to the shared drawing loop. That loop finds the
 * row's entry for each comparison, turns the slot's type into text, measures it, lets the two
 * rules place it, and queues the text with a white patch. Text that needs the project for
 * formatting or lookup is built in a second step, reached only when the activity alone is not
 * enough.
 */
#include "bartexts.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "costaccount.h"
#include "currency.h"
#include "organization/organizedactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "textoperations.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace visualization {

namespace {

using schedule::BarDrawingInfo;
using schedule::TextInfo;

// Written with to_chars: the GUI may set a locale whose digits are grouped.
std::string decimalCount(std::int32_t count) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room
  // and its error code needs no check. No terminator is written, hence the string built from two
  // pointers.
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), count);
  return std::string(digits.data(), result.ptr);
}

// Rounds to a whole percent: a fraction of 0.456 becomes 45.6 and then "46%". An infinite or NaN
// fraction gives empty text, which leaves the bar without this label.
std::string percentText(schedule::percent_t complete) {
  const double percent = complete.fraction * 100.0;
  if (!std::isfinite(percent)) return {};
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), percent, std::chars_format::fixed, 0);
  // Fixed notation writes out every digit, so a finite but huge percentage such as 1e40 does not
  // fit in 32 characters; it gives empty text instead of a cut-off number.
  if (result.ec != std::errc()) return {};
  std::string text(digits.data(), result.ptr);
  // A rounding error just below zero is no progress, not "-0%".
  if (text == "-0") text = "0";
  return text + "%";
}

// Empty when there is no active schedule or the activity has no calendar in it.
std::string calendarName(const schedule::Activity& activity, const schedule::ProjectManager& project) {
  const schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return {};
  const std::shared_ptr<schedule::Calendar>& calendar = manager->getCalendar(&activity);
  return calendar ? calendar->getName() : std::string();
}

// An account that is not in the tree (deleted, or named by an imported
// activity only) shows nothing rather than failing the whole row.
std::string costAccountName(const schedule::Activity& activity, const schedule::ProjectManager& project) {
  const schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return {};
  const std::shared_ptr<schedule::CostAccount>& root = manager->getRootCostAccount();
  if (!root) return {};
  const std::shared_ptr<schedule::CostAccount> account = root->findCostAccount(activity.getCostAccount());
  return account ? account->getName() : std::string();
}

// The fields read through the project: dates in its date format, costs by its
// cost-to-date method, names from its active schedule.
std::string projectBarText(int type, const schedule::Activity& activity, const schedule::ProjectManager& project) {
  // Reached from the default case of getBarText. A type listed in neither switch ends as empty
  // text without a log line, so a new type needs a case in one of them.
  switch (type) {
    case TextInfo::EarlyStart:
      return project.formatDate(activity.getCurrentStart());
    case TextInfo::LateStart:
      return project.formatDate(activity.getLateStart());
    case TextInfo::EarlyFinish:
      return project.formatDate(activity.getCurrentLast());
    case TextInfo::LateFinish:
      return project.formatDate(activity.getLateFinish());
    case TextInfo::CostToDate:
      return schedule::formatCurrency(activity.getCostToDate(project.costToDateCalculation));
    case TextInfo::Calendar:
      return calendarName(activity, project);
    case TextInfo::CostAccount:
      return costAccountName(activity, project);
    default:
      return {};
  }
}

// A row height or top from a file or a drag may be anything a double holds;
// converting one outside the int range would be undefined.
int clampedToInt(double value) {
  // Written as a negated comparison so that NaN, for which every ordering is false, lands here too
  // and becomes the lowest int instead of reaching the cast.
  if (!(value > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  if (!(value < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Splits a row evenly among the comparisons, rounding down: a row 50 high with 3 comparisons gives
// bands of 16, and the last 2 units belong to none. A NaN, infinite or negative height counts as
// 0. The count must not be zero, which drawBarText ensures before calling.
unsigned bandHeightOf(double rowHeight, std::size_t comparisonCount) {
  const double height = std::isfinite(rowHeight) && rowHeight > 0.0 ? rowHeight : 0.0;
  // The cap at the int maximum keeps this conversion defined and lets drawBarText cast the result
  // back to int without loss.
  const auto whole = static_cast<unsigned>(std::min(height, static_cast<double>(std::numeric_limits<int>::max())));
  return whole / static_cast<unsigned>(comparisonCount);
}

// Returns a pointer into the row's own entries, or null when the row holds none for this
// storepoint; it must not outlive a change to them.
const schedule::OrganizedActivity::StorepointEntry* findEntry(const schedule::OrganizedActivity& row,
                                                              const schedule::Uuid& storepoint) {
  for (const auto& [uuid, entry] : row.getStorepoints())
    if (uuid == storepoint) return &entry;
  return nullptr;
}

}  // namespace

std::string getBarText(int type, const schedule::Activity* activity, std::string_view storepointText,
                       VisualizerView& view) {
  // Relies on None and Storepoint being the lowest and highest types; one numbered outside them
  // would be refused here. The test precedes the null check, so a bad type is logged even without
  // an activity.
  if (type < TextInfo::None || type > TextInfo::Storepoint) {
    LOG(ERROR) << "Unknown bar text type";
    return {};
  }
  if (activity == nullptr) return {};
  switch (type) {
    case TextInfo::None:
      return {};
    case TextInfo::Id:
      return activity->getId();
    case TextInfo::Description:
      return activity->getDescription();
    case TextInfo::ActivityType:
      return activity->getTypeName();
    case TextInfo::BudgetedCost:
      return schedule::formatCurrency(activity->getTotalCost());
    case TextInfo::FreeFloat:
      return decimalCount(activity->getFreeFloat().count);
    case TextInfo::TotalFloat:
      return decimalCount(activity->getTotalFloat().count);
    case TextInfo::OriginalDuration:
      return decimalCount(activity->getOriginalDuration().count);
    case TextInfo::RemainingDuration:
      return decimalCount(activity->getRemainingDuration().count);
    case TextInfo::PercentComplete:
      return percentText(activity->getAtCompletionPercentComplete());
    case TextInfo::Storepoint:
      return std::string(storepointText);
    // The remaining types need the project, which is fetched only for them; without one they are
    // empty.
    default: {
      const schedule::ProjectManager* project = view.getVisualizedProject();
      return project != nullptr ? projectBarText(type, *activity, *project) : std::string();
    }
  }
}

bool addBarText(ScheduleVisualizer& visualizer, const RenderContext& context, double x, double y,
                const schedule::TextInfo& slot, std::string_view text) {
  // Nothing is queued for empty text, not even the patch, and the false result travels up through
  // drawBarText.
  if (text.empty()) return false;
  const RO_Text& queued =
      visualizer.queue<RO_Text>(context.cairo, text, kBarTextLayer, slot.getColor(), slot.getFont(), x, y);
  // The patch fits the text as drawn: repaired and capped.
  const TextSize size = measureTextSize(context.cairo, slot.getFont(), queued.getText());
  const schedule::LineStyle noOutline;
  const schedule::FillStyle white(schedule::rgb_t(1.0, 1.0, 1.0, 1.0), schedule::FillStyle::Solid);
  // Queued after the text because its size comes from the queued text; the separate layer, not the
  // queue order, has to keep it beneath.
  visualizer.queue<RO_Rectangle>(context.cairo, x - 1.0, y - 1.0, size.width, size.height, kBarTextPatchLayer,
                                 noOutline, white);
  return true;
}

// Places the text so that it ends 5 units before the bar's left endpoint, or before the start
// itself if there is none. With the start at 200, an endpoint 8 wide and text 40 wide, x is 200 -
// 8 - 5 - 40 = 147, and the text ends at 187.
double barTextLeftX(const ScheduleVisualizer& visualizer, const BarDrawingInfo& style,
                    const schedule::Activity& activity, int textWidth) {
  double x = visualizer.getDevUnitsForDate(activity.getCurrentStart());
  const schedule::EndpointInfo& endpoint = style.getLeftEndpoint();
  if (endpoint.isPresent()) x -= endpoint.getWidth();
  return x - 5.0 - textWidth;
}

// Starts the text 6 units right of the bar's start, whatever the width of bar or text. The unused
// parameters keep the signature shared by the x rules, which drawBarText calls through the
// placement.
double barTextCenterX(const ScheduleVisualizer& visualizer, const BarDrawingInfo& /*style*/,
                      const schedule::Activity& activity, int /*textWidth*/) {
  return visualizer.getDevUnitsForDate(activity.getCurrentStart()) + 6.0;
}

// Mirrors the left rule, but the text grows away from the bar, so its width does not matter: a
// finish at 300 with an endpoint 8 wide gives 313.
double barTextRightX(const ScheduleVisualizer& visualizer, const BarDrawingInfo& style,
                     const schedule::Activity& activity, int /*textWidth*/) {
  double x = visualizer.getDevUnitsForDate(activity.getCurrentFinish());
  const schedule::EndpointInfo& endpoint = style.getRightEndpoint();
  if (endpoint.isPresent()) x += endpoint.getWidth();
  return x + 5.0;
}

// The integer rules compute in 64 bits: a clamped row top plus a band offset
// must not overflow.
double barTextTopY(int rowTop, int bandHeight, int band, int /*textHeight*/) {
  // Bands count from 0: a row top of 100 with bands 20 high puts band 2 at 140.
  return static_cast<double>(std::int64_t{rowTop} + std::int64_t{bandHeight} * band);
}

// Centres the text in its band, in doubles throughout, so the result may be fractional. With row
// top 100, band height 20, band 2 and text 12 high: 120 - 10 - 6 + 40 = 144, which is 6 above the
// band's middle at 150.
double barTextMiddleY(int rowTop, int bandHeight, int band, int textHeight) {
  return (static_cast<double>(rowTop) + bandHeight) - 0.5 * bandHeight - 0.5 * textHeight +
         static_cast<double>(bandHeight) * band;
}

// Rests the text on the band's lower edge: with the same numbers, 100 + 20 * 3 - 12 = 148, ending
// at 160. Text taller than the band reaches up out of it.
double barTextBottomY(int rowTop, int bandHeight, int band, int textHeight) {
  return static_cast<double>(std::int64_t{rowTop} + std::int64_t{bandHeight} * (std::int64_t{band} + 1) - textHeight);
}

// Returns false only when a slot that is present came out with empty text in some band. Having
// nothing to label, be it no project, no layout or no matching entry, counts as success.
bool drawBarText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                 const schedule::OrganizedBarActivity& row, const BarTextPlacement& placement) {
  const schedule::ProjectManager* project = view.getVisualizedProject();
  if (project == nullptr) return true;
  const schedule::Layout* layout = project->getActiveLayout();
  // The check for zero comparisons also protects the division in bandHeightOf.
  if (layout == nullptr || layout->getComparisonCount() == 0) return true;

  const int bandHeight = static_cast<int>(bandHeightOf(row.height, layout->getComparisonCount()));
  const int rowTop = clampedToInt(row.top);
  bool allShown = true;
  int band = 0;
  for (const schedule::StorepointComparison& comparison : layout->getComparisons()) {
    // Counted before any of the skips below, so a comparison without a label still uses up its
    // band and later ones stay in place.
    const int k = band++;
    // Looked up among the row's own entries: a comparison the row does not
    // hold is a band with nothing to label, not a fault worth a log line.
    const schedule::OrganizedActivity::StorepointEntry* entry = findEntry(row, comparison.uuid);
    if (entry == nullptr || entry->activity == nullptr || !entry->drawingInfo) continue;
    const TextInfo& slot = entry->drawingInfo->getText(placement.slot);
    if (!slot.isPresent()) continue;
    // A storepoint the project does not know gives an empty name, so a slot of type Storepoint
    // then draws nothing and the result turns false.
    const schedule::Storepoint* storepoint = project->getStorepoint(comparison.uuid);
    const std::string text =
        getBarText(slot.getType(), entry->activity, storepoint ? storepoint->getName() : std::string(), view);
    // Needed before placing, since the left rule subtracts the width and the middle and bottom
    // rules use the height; both are cut to whole units for them.
    const TextSize size = measureTextSize(context.cairo, slot.getFont(), text);
    const double x = placement.x(visualizer, *entry->drawingInfo, *entry->activity, static_cast<int>(size.width));
    const double y = placement.y(rowTop, bandHeight, k, static_cast<int>(size.height));
    // The call stands left of the && so that an empty label in one band does not stop the later
    // bands from being drawn.
    allShown = addBarText(visualizer, context, x, y, slot, text) && allShown;
  }
  return allShown;
}

// The slot selects which text and font are read from the drawing info, while the two rules alone
// decide the position, so all three must name the same corner in each of these functions.
bool drawTopLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                     const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row, {BarDrawingInfo::TextSlot::TopLeft, barTextLeftX, barTextTopY});
}

// Neither rule here uses the text's size, so a longer text only extends further right.
bool drawTopCenterText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                       const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::TopCenter, barTextCenterX, barTextTopY});
}

bool drawTopRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                      const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row, {BarDrawingInfo::TextSlot::TopRight, barTextRightX, barTextTopY});
}

bool drawMiddleLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                        const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::MiddleLeft, barTextLeftX, barTextMiddleY});
}

bool drawMiddleRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                         const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::MiddleRight, barTextRightX, barTextMiddleY});
}

// Both rules subtract the text's size here, so the label's lower right corner stays fixed as the
// text changes.
bool drawBottomLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                        const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::BottomLeft, barTextLeftX, barTextBottomY});
}

bool drawBottomCenterText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                          const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::BottomCenter, barTextCenterX, barTextBottomY});
}

// For example, with a finish at 300, a right endpoint 8 wide, row top 100, bands 20 high and text
// 12 high, the label of band 0 goes to x 313, y 108.
bool drawBottomRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                         const schedule::OrganizedBarActivity& row) {
  return drawBarText(visualizer, context, view, row,
                     {BarDrawingInfo::TextSlot::BottomRight, barTextRightX, barTextBottomY});
}

}  // namespace visualization
