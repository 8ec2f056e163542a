#include "networkcodeheadings.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "datelines.h"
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
#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::CodeOption;
using schedule::OrganizedActivityCodeValue;

// What one paint of the headings reads once.
struct HeadingPass {
  ScheduleVisualizer& visualizer;
  const RenderContext& context;
  MouseRegionList& regions;
  const schedule::NetworkOrganization& network;
  const schedule::ActivityManager& schedule;
  const schedule::Layout& layout;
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

HeadingBox activityBox(const HeadingPass& pass, const schedule::Activity& activity) {
  if (pass.remainingOnly && activity.isComplete()) return {};
  if (activity.getCurrentStart().is_special() || activity.getCurrentFinish().is_special()) return {};
  if (!pass.layout.getAppliedFilters().applyToManager(pass.schedule, &activity)) return {};
  const double line = lineOf(pass.network, &activity);
  if (line <= 0.0) return {};
  const double left = pass.visualizer.getDevUnitsForDate(activity.getCurrentStart());
  const double right = pass.visualizer.getDevUnitsForDate(activity.getCurrentFinish()) - 1.0;
  return HeadingBox{left, (line - 0.5) * pass.lineHeight, right - left, pass.lineHeight};
}

std::string headingText(const HeadingPass& pass, const OrganizedActivityCodeValue& group) {
  const schedule::ActivityCode* code = pass.schedule.getActivityCode(group.code);
  const schedule::ActivityCode::Value* value = code && !group.value.is_nil() ? code->findValue(group.value) : nullptr;
  return value ? value->name : "No value assigned";
}

void drawHeading(const HeadingPass& pass, const OrganizedActivityCodeValue& group, std::size_t level, HeadingBox& box) {
  const CodeOption& option = pass.levels[level];
  if (pass.labels) {
    const double headingHeight = measureTextSize(pass.context.cairo, option.font, "Mg").height + 6.0;
    box.y -= headingHeight;
    box.height += headingHeight;
    const double stripTop = box.y;
    const double x = box.x + 3.0 < 5.0 && box.right() < 5.0 ? 10.0 : box.x + 3.0;
    schedule::rgb_t colour = option.fontColor;
    colour.alpha = 1.0;
    const std::string text = headingText(pass, group);
    if (!pass.outlines && !pass.backgrounds) {
      pass.visualizer.queue<RO_Text>(pass.context.cairo, text, kCodeHeadingLabelLayer, colour, option.font, x,
                                     stripTop);
    } else {
      pass.visualizer.queue<RO_ClippedText>(pass.context.cairo, x, stripTop + 3.0, box.right() - x, headingHeight + 3.0,
                                            text, kCodeHeadingLabelLayer, 0, colour, option.font);
    }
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
    const int layer = kCodeHeadingBackgroundLayer + static_cast<int>(pass.levels.size() - level);
    pass.visualizer.queue<RO_Rectangle>(
        pass.context.cairo, box.x, box.y, box.width, box.height, layer, schedule::LineStyle(),
        schedule::FillStyle(lightened(option.color, 0.157, 0.843, option.color.alpha), schedule::FillStyle::Solid));
  }
}

HeadingBox drawGroup(const HeadingPass& pass, const OrganizedActivityCodeValue& group, std::size_t level) {
  HeadingBox box;
  for (const auto& [position, child] : group.getChildren()) box = box.united(drawGroup(pass, *child, level + 1));
  for (const auto& row : group.getActivities()) {
    if (const schedule::Activity* activity = row->getActivity()) box = box.united(activityBox(pass, *activity));
  }
  // The root stands for every activity and has no heading; a tree deeper than
  // the shown codes has none for its extra levels.
  if (group.parent == nullptr || level >= pass.levels.size() || box.isEmpty()) return box;
  drawHeading(pass, group, level, box);
  return box;
}

}  // namespace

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
  const auto* network = dynamic_cast<const schedule::NetworkOrganization*>(
      visualizer.getView() ? visualizer.getView()->getActiveOrganization() : nullptr);
  if (!network) return false;

  HeadingPass pass{visualizer,
                   context,
                   regions,
                   *network,
                   *inputs.schedule,
                   layout,
                   {},
                   networkLineHeight(layout, visualizer),
                   inputs.project->getWorkRemaining(),
                   layout.getCodeLabelsVisible(),
                   layout.getCodeOutlinesVisible(),
                   layout.getCodeBackgroundsVisible()};
  CodeOption root;
  root.font.points = 8;
  root.fontColor = schedule::rgb_t(0, 0, 0, 1);
  root.color = schedule::rgb_t(0, 0, 0, 1);
  pass.levels.push_back(root);
  for (const CodeOption& option : layout.getShownCodeOptions()) pass.levels.push_back(option);
  drawGroup(pass, *bars.getRoot(), 0);
  return true;
}

}  // namespace visualization
