/*
 * Draws the boxes, labels and backgrounds that surround groups of activities sharing a code value
 * on the network diagram. One paint starts in drawNetworkCodeHeadings, which gathers its inputs
 * into a HeadingPass and walks the group tree from the root. Each group's box is the union of its
 * children's boxes and of its own activities, so the walk finishes the children before their
 * parent. The extent of a group's own activities is kept between paints in NetworkHeadingSpans,
 * which must be told the current inputs through follow before it is asked for anything.
 */
#include "networkcodeheadings.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "chartpasscaches.h"
#include "datelines.h"
#include "filters/appliedfiltersevaluator.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsnetwork.h"
#include "networklineheight.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace visualization {
namespace {

using schedule::CodeOption;
using schedule::OrganizedActivityCodeValue;

}  // namespace

// Where a group's own activities stand: from `left` to `right` across, from
// `topLine` to `bottomLine` down in lines (their centres less and plus half a
// line). `any` is false when none of them has a box.
struct NetworkHeadingSpans::Span {
  double left = 0.0;
  double right = 0.0;
  double topLine = 0.0;
  double bottomLine = 0.0;
  bool any = false;
};

// The inputs a kept span was worked out from. Spans are dropped only when one of these differs, so
// anything new that addActivity or lineOf comes to read has to be added here as well, or old
// extents would still be drawn.
struct NetworkHeadingSpans::Key {
  const void* bars = nullptr;
  std::uint64_t barsStamp = 0;
  const void* network = nullptr;
  std::uint64_t networkStamp = 0;
  const schedule::ActivityManager* schedule = nullptr;
  schedule::Instant origin;
  std::int32_t buffer = 0;
  double unitsPerBaseUnit = 0.0;
  schedule::BaseUnit unit = schedule::BaseUnit::Days;
  bool remainingOnly = false;
  // Held by value, so that the next paint's filters are compared with those the spans were made
  // with.
  schedule::AppliedFilters filters;
  friend bool operator==(const Key&, const Key&) = default;
};

// The spans are keyed by group address, which means something only for the tree that `key` names;
// the two are therefore replaced together in follow.
struct NetworkHeadingSpans::State {
  std::optional<Key> key;
  std::unordered_map<const OrganizedActivityCodeValue*, Span> spans;
};

NetworkHeadingSpans::NetworkHeadingSpans() : state_(std::make_unique<State>()) {}
// Defined here, where State is a complete type, because unique_ptr needs the full type to delete
// it.
NetworkHeadingSpans::~NetworkHeadingSpans() = default;

// Equal inputs keep every span. Different ones, or the first call, empty the map, which also ends
// the life of any Span pointer or reference handed out before.
void NetworkHeadingSpans::follow(const Key& key) {
  if (state_->key && *state_->key == key) return;
  state_->key = key;
  state_->spans.clear();
}

// Null means the group has not been worked out yet. A group found to have no boxes returns a span
// whose `any` is false, so the two cases must be told apart.
const NetworkHeadingSpans::Span* NetworkHeadingSpans::find(const OrganizedActivityCodeValue* group) const {
  const auto found = state_->spans.find(group);
  return found == state_->spans.end() ? nullptr : &found->second;
}

// The returned reference survives later insertions, since an unordered_map does not move its
// elements when it rehashes; it ends when follow clears the map.
const NetworkHeadingSpans::Span& NetworkHeadingSpans::keep(const OrganizedActivityCodeValue* group, const Span& span) {
  return state_->spans.insert_or_assign(group, span).first->second;
}

std::size_t NetworkHeadingSpans::size() const { return state_->spans.size(); }

namespace {

// What one paint of the headings reads once.
struct HeadingPass {
  ScheduleVisualizer& visualizer;
  const RenderContext& context;
  MouseRegionList& regions;
  const schedule::NetworkOrganization& network;
  const schedule::ActivityManager& schedule;
  const schedule::Layout& layout;
  // The layout's filters, bound once for every activity of the tree.
  const schedule::AppliedFiltersEvaluator& filters;
  // ownActivitiesBox can store new spans through a const HeadingPass, because constness does not
  // reach through a reference member.
  NetworkHeadingSpans& spans;
  // The first level is the tree's root, in the default font; then one per
  // shown code.
  std::vector<CodeOption> levels;
  double lineHeight;
  bool remainingOnly;
  bool labels;
  bool outlines;
  bool backgrounds;
};

schedule::rgb_t lightened(const schedule::rgb_t& colour, double factor, double offset, double alpha) {
  return schedule::rgb_t(colour.red * factor + offset, colour.green * factor + offset, colour.blue * factor + offset,
                         alpha);
}

// The line a box stands on, as the network draws it: below the last line for
// a box without one. Zero for an activity the network does not show.
double lineOf(const schedule::NetworkOrganization& network, const schedule::Activity* activity) {
  const schedule::OrganizedItem* item = network.findItem(activity);
  if (!item || item->kind() != schedule::OrganizedItem::NetworkActivity) return 0.0;
  const auto& box = static_cast<const schedule::OrganizedNetworkActivity&>(*item);
  if (box.line >= 1) return box.line;
  return network.getMaxLine() + box.unassignedIndex + 2.0;
}

// Adds the activity's box, when it has one, to the span: its dates across
// (an empty box, one unit wide or less, adds nothing) and its line down.
void addActivity(const HeadingPass& pass, const schedule::Activity& activity, NetworkHeadingSpans::Span& span) {
  if (pass.remainingOnly && activity.isComplete()) return;
  // A special date, such as an unset one, has no position across the chart.
  if (activity.getCurrentStart().is_special() || activity.getCurrentFinish().is_special()) return;
  if (!pass.filters.shows(activity)) return;
  const double line = lineOf(pass.network, &activity);
  if (line <= 0.0) return;
  const double left = pass.visualizer.getDevUnitsForDate(activity.getCurrentStart());
  // A start at 100 and a finish at 150 give a width of 49; a finish at 101 gives 0, and the
  // activity is left out.
  const double width = pass.visualizer.getDevUnitsForDate(activity.getCurrentFinish()) - 1.0 - left;
  if (width <= 0.0) return;
  if (!span.any) {
    span = NetworkHeadingSpans::Span{left, left + width, line - 0.5, line + 0.5, true};
    return;
  }
  span.left = std::min(span.left, left);
  span.right = std::max(span.right, left + width);
  span.topLine = std::min(span.topLine, line - 0.5);
  span.bottomLine = std::max(span.bottomLine, line + 0.5);
}

// The box around the group's own activities, worked out once per organize.
HeadingBox ownActivitiesBox(const HeadingPass& pass, const OrganizedActivityCodeValue& group) {
  const NetworkHeadingSpans::Span* span = pass.spans.find(&group);
  if (span == nullptr) {
    NetworkHeadingSpans::Span made;
    for (const auto& row : group.getActivities()) {
      if (const schedule::Activity* activity = row->getActivity()) addActivity(pass, *activity, made);
    }
    // Kept even when no activity added anything, so an empty group is not searched again on the
    // next paint.
    span = &pass.spans.keep(&group, made);
  }
  if (!span->any) return {};
  const double top = span->topLine * pass.lineHeight;
  return HeadingBox{span->left, top, span->right - span->left, span->bottomLine * pass.lineHeight - top};
}

// A nil value, an unknown code and a value the code does not hold all end in the same fallback
// text.
std::string headingText(const HeadingPass& pass, const OrganizedActivityCodeValue& group) {
  const schedule::ActivityCode* code = pass.schedule.getActivityCode(group.code);
  const schedule::ActivityCode::Value* value = code && !group.value.is_nil() ? code->findValue(group.value) : nullptr;
  return value ? value->name : "No value assigned";
}

// Grows `box` upwards by the label strip and hands it back that way, so that the parent's box also
// encloses this heading.
void drawHeading(const HeadingPass& pass, const OrganizedActivityCodeValue& group, std::size_t level, HeadingBox& box) {
  const CodeOption& option = pass.levels[level];
  if (pass.labels) {
    // Measured on fixed letters, one tall and one with a descender, so the strip's height depends
    // on the font and not on the group's name.
    const double headingHeight = measureTextSize(pass.context.cairo, option.font, "Mg").height + 6.0;
    box.y -= headingHeight;
    box.height += headingHeight;
    const double stripTop = box.y;
    // The text starts 3 inside the box, unless both that point and the box's right edge lie left
    // of 5. A box from -50 to -10 gets its text at 10; one from 0 to 200 keeps 3.
    const double x = box.x + 3.0 < 5.0 && box.right() < 5.0 ? 10.0 : box.x + 3.0;
    schedule::rgb_t colour = option.fontColor;
    colour.alpha = 1.0;
    const std::string text = headingText(pass, group);
    // With neither outlines nor backgrounds shown there is no visible edge to respect, so the text
    // may run past the box; otherwise it is clipped at the right edge.
    if (!pass.outlines && !pass.backgrounds) {
      pass.visualizer.queue<RO_Text>(pass.context.cairo, text, kCodeHeadingLabelLayer, colour, option.font, x,
                                     stripTop);
    } else {
      pass.visualizer.queue<RO_ClippedText>(pass.context.cairo, x, stripTop + 3.0, box.right() - x, headingHeight + 3.0,
                                            text, kCodeHeadingLabelLayer, 0, colour, option.font);
    }
    // Registered only along with a label, and over the whole box including the strip, which is why
    // it comes after the box has grown.
    pass.regions.add(std::make_unique<MR_NetworkCodeHeading>(pass.visualizer.getView(), group.collectGroups(), box.x,
                                                             box.y, box.width, box.height, kCodeHeadingRegionLayer));
  }
  if (pass.outlines) {
    pass.visualizer.queue<RO_Rectangle>(
        pass.context.cairo, box.x, box.y, box.width, box.height, kCodeHeadingOutlineLayer,
        schedule::LineStyle(lightened(option.color, 0.49, 0.392, 1.0), 1.0, schedule::LineStyle::Solid),
        schedule::FillStyle());
  }
  if (pass.backgrounds) {
    // The layer number falls with depth. With the root and two codes there are three levels, so
    // level 1 is drawn at the base layer plus 2 and level 2 at the base plus 1.
    const int layer = kCodeHeadingBackgroundLayer + static_cast<int>(pass.levels.size() - level);
    pass.visualizer.queue<RO_Rectangle>(
        pass.context.cairo, box.x, box.y, box.width, box.height, layer, schedule::LineStyle(),
        schedule::FillStyle(lightened(option.color, 0.157, 0.843, option.color.alpha), schedule::FillStyle::Solid));
  }
}

// Returns the group's box including its heading. A group that gets no heading still returns its
// box, so its ancestors enclose what lies below it.
HeadingBox drawGroup(const HeadingPass& pass, const OrganizedActivityCodeValue& group, std::size_t level) {
  HeadingBox box;
  for (const auto& [position, child] : group.getChildren()) box = box.united(drawGroup(pass, *child, level + 1));
  box = box.united(ownActivitiesBox(pass, group));
  // The root stands for every activity and has no heading; a tree deeper than
  // the shown codes has none for its extra levels.
  if (group.parent == nullptr || level >= pass.levels.size() || box.isEmpty()) return box;
  drawHeading(pass, group, level, box);
  return box;
}

}  // namespace

// An empty box leaves the other unchanged; its coordinates must not enter the minimum and maximum,
// or they would pull the result towards them.
HeadingBox HeadingBox::united(const HeadingBox& other) const {
  if (other.isEmpty()) return *this;
  if (isEmpty()) return other;
  const double left = std::min(x, other.x);
  const double top = std::min(y, other.y);
  return HeadingBox{left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

bool drawNetworkCodeHeadings(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                             const schedule::ActivityCodeBarOrganization& bars) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout || !inputs.schedule || !bars.getRoot()) return false;
  const schedule::Layout& layout = *inputs.layout;
  if (!layout.getCodeLabelsVisible() && !layout.getCodeOutlinesVisible() && !layout.getCodeBackgroundsVisible())
    return false;
  // The cast gives null both without an active organization and when it is of another kind, so
  // headings are drawn only while the view shows a network.
  const auto* network = dynamic_cast<const schedule::NetworkOrganization*>(
      visualizer.getView() ? visualizer.getView()->getActiveOrganization() : nullptr);
  if (!network) return false;

  const bool remainingOnly = inputs.project->getWorkRemaining();
  NetworkHeadingSpans& spans = visualizer.getPassCaches().networkHeadingSpans();
  // Has to come before the filters are bound below, because it may clear the spans whose count is
  // read there.
  spans.follow(NetworkHeadingSpans::Key{&bars, bars.getOrganizeStamp(), network, network->getOrganizeStamp(),
                                        inputs.schedule, visualizer.getOrigin(), visualizer.getBuffer(),
                                        visualizer.getDevUnitsPerBaseUnit(), inputs.project->getBaseUnit(),
                                        remainingOnly, layout.getAppliedFilters()});
  // Asked only while the spans are worked out, about every activity then.
  const schedule::AppliedFiltersEvaluator filters(layout.getAppliedFilters(), *inputs.schedule,
                                                  spans.size() == 0 ? inputs.schedule->getActivityCount() : 1);
  HeadingPass pass{visualizer,
                   context,
                   regions,
                   *network,
                   *inputs.schedule,
                   layout,
                   filters,
                   spans,
                   {},
                   networkLineHeight(layout, visualizer),
                   remainingOnly,
                   layout.getCodeLabelsVisible(),
                   layout.getCodeOutlinesVisible(),
                   layout.getCodeBackgroundsVisible()};
  CodeOption root;
  root.font.points = 8;
  root.fontColor = schedule::rgb_t(0, 0, 0, 1);
  root.color = schedule::rgb_t(0, 0, 0, 1);
  // The root takes index 0 so that a group's depth in the tree is also its index here: the first
  // shown code is at 1.
  pass.levels.push_back(root);
  for (const CodeOption& option : layout.getShownCodeOptions()) pass.levels.push_back(option);
  drawGroup(pass, *bars.getRoot(), 0);
  // True means the tree was walked, even if no group had a box to draw.
  return true;
}

}  // namespace visualization
