/*
 * Answers mouse questions for schedule items by handing the point or rectangle to the simpler
 * shapes they are built from. A bar or a network box tries its shapes in a fixed order and writes
 * the one that answered into part; the tooltip reads part, so its text depends on the hit test
 * that ran last. A relationship line keeps no such state and asks its segments directly. Shapes
 * are cloned along with their region, while views and activities are plain pointers that copies
 * share.
 */
#include "mouseregionsactivity.h"

#include "activity.h"
#include "projectmanager.h"

#include <algorithm>
#include <utility>

namespace visualization {

namespace {

bool accepts(const OwnedRegion& shape, double px, double py) { return shape && shape->contains(px, py); }

bool meets(const OwnedRegion& shape, double rx, double ry, double rw, double rh) {
  return shape && shape->intersects(rx, ry, rw, rh);
}

// "A100 Start: <date>" or "A100 Finish: <date of the last instant>": what a drag
// of that end would change.
std::string endTooltip(VisualizerView* view, const schedule::Activity& activity, bool finish) {
  // Without a view or a project nothing can format the date, so the text stops after the label, as
  // in "A100 Start: ".
  const schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  std::string text = activity.getId();
  text += finish ? " Finish: " : " Start: ";
  if (project) text += project->formatDate(finish ? activity.getCurrentLast() : activity.getCurrentStart());
  return text;
}

std::string describedId(const schedule::Activity& activity) {
  if (activity.getDescription().empty()) return activity.getId();
  return activity.getId() + " - " + activity.getDescription();
}

}  // namespace

// ---- MR_BarchartActivity ----

MR_BarchartActivity::MR_BarchartActivity(VisualizerView* drawnFor, const schedule::Activity* shown, OwnedRegion left,
                                         OwnedRegion right, OwnedRegion bar, RegionPoint anchorPoint, double depth)
    : MouseRegion(MR_BARCHARTACTIVITY, depth),
      view(drawnFor),
      activity(shown),
      leftEnd(std::move(left)),
      rightEnd(std::move(right)),
      body(std::move(bar)),
      anchor(anchorPoint) {}

// The shapes have a single owner, so the copy needs clones of them. The part is copied too: a
// clone taken after a hit keeps its tooltip.
MR_BarchartActivity::MR_BarchartActivity(const MR_BarchartActivity& other)
    : MouseRegion(other),
      view(other.view),
      activity(other.activity),
      leftEnd(cloneRegion(other.leftEnd)),
      rightEnd(cloneRegion(other.rightEnd)),
      body(cloneRegion(other.body)),
      anchor(other.anchor),
      part(other.part) {}

bool MR_BarchartActivity::contains(double px, double py) {
  // A null activity does not count as start-only. On a start milestone a point on the right handle
  // goes on to the other shapes and can still come back as LeftEnd or Body.
  const bool startOnly = activity && (activity->getType() == schedule::Activity::StartMilestone ||
                                      activity->getType() == schedule::Activity::StartFlag);
  // Where shapes overlap the earlier test wins: if both handles of a short bar cover the point,
  // the answer is RightEnd. A miss writes None, which wipes the part of an earlier hit.
  if (!startOnly && accepts(rightEnd, px, py))
    part = RightEnd;
  else if (accepts(leftEnd, px, py))
    part = LeftEnd;
  else if (accepts(body, px, py))
    part = Body;
  else
    part = None;
  return part != None;
}

bool MR_BarchartActivity::intersects(double rx, double ry, double rw, double rh) {
  if (meets(rightEnd, rx, ry, rw, rh))
    part = RightEnd;
  else if (meets(leftEnd, rx, ry, rw, rh))
    part = LeftEnd;
  else if (meets(body, rx, ry, rw, rh))
    part = Body;
  else
    part = None;
  return part != None;
}

// The handles are left out: a bar whose handles stick out of the rectangle is still inside when
// its body fits.
bool MR_BarchartActivity::isInside(double rx, double ry, double rw, double rh) {
  part = body && body->isInside(rx, ry, rw, rh) ? BodyInside : None;
  return part != None;
}

std::string MR_BarchartActivity::getTooltip() const {
  if (!activity) return {};
  if (part == LeftEnd) return endTooltip(view, *activity, false);
  if (part == RightEnd) return endTooltip(view, *activity, true);
  return describedId(*activity);
}

std::unique_ptr<MouseRegion> MR_BarchartActivity::clone() const {
  // The type check comes first because make_unique builds exactly this class: a subclass that
  // inherited this clone would lose its own fields.
  checkCloneType(m_type, MR_BARCHARTACTIVITY, "MR_BarchartActivity::clone", "m_type == MR_BARCHARTACTIVITY",
                 kWrongCloneMessage);
  return std::make_unique<MR_BarchartActivity>(*this);
}

// ---- MR_NetworkActivity ----

MR_NetworkActivity::MR_NetworkActivity(VisualizerView* drawnFor, const schedule::Activity* shown,
                                       RegionPoint anchorPoint, double depth)
    : MouseRegion(MR_NETWORKACTIVITY, depth), view(drawnFor), activity(shown), anchor(anchorPoint) {}

MR_NetworkActivity::MR_NetworkActivity(const MR_NetworkActivity& other)
    : MouseRegion(other), view(other.view), activity(other.activity), anchor(other.anchor), part(other.part) {
  // A map of owning pointers cannot be copied as a whole, so it starts empty and is filled with
  // clones under the same numbers.
  for (const auto& [number, shape] : other.parts) parts.emplace(number, cloneRegion(shape));
}

// The former shape of that number is destroyed. A null shape leaves an entry that the hit tests
// pass over.
void MR_NetworkActivity::setPart(std::int32_t number, OwnedRegion shape) { parts[number] = std::move(shape); }

bool MR_NetworkActivity::skips(std::int32_t number) const {
  return number == StartTie && activity && activity->getType() == schedule::Activity::FinishMilestone;
}

// Shared by contains and intersects, which differ in the test they pass in. The map iterates by
// ascending number, so a point accepted by parts 1 and 3 gives part 1.
template <class Test>
bool MR_NetworkActivity::firstAccepting(Test test) {
  part = None;
  for (const auto& [number, shape] : parts) {
    if (skips(number) || !shape || !test(*shape)) continue;
    part = number;
    return true;
  }
  return false;
}

bool MR_NetworkActivity::contains(double px, double py) {
  return firstAccepting([&](MouseRegion& shape) { return shape.contains(px, py); });
}

bool MR_NetworkActivity::intersects(double rx, double ry, double rw, double rh) {
  return firstAccepting([&](MouseRegion& shape) { return shape.intersects(rx, ry, rw, rh); });
}

bool MR_NetworkActivity::isInside(double rx, double ry, double rw, double rh) {
  // allInside starts true, so on its own it would report a box with no testable part as inside;
  // anyVisited rules that out. A Finish Milestone with parts 1 and 2 needs just part 1 to fit.
  bool anyVisited = false;
  bool allInside = true;
  for (const auto& [number, shape] : parts) {
    if (skips(number) || !shape) continue;
    anyVisited = true;
    if (!shape->isInside(rx, ry, rw, rh)) {
      allInside = false;
      break;
    }
  }
  part = anyVisited && allInside ? Inside : None;
  return part == Inside;
}

std::string MR_NetworkActivity::getTooltip() const {
  if (!activity) return {};
  if (part == StartTie) return endTooltip(view, *activity, false);
  if (part == FinishTie) return endTooltip(view, *activity, true);
  return "Activity " + describedId(*activity);
}

std::unique_ptr<MouseRegion> MR_NetworkActivity::clone() const {
  checkCloneType(m_type, MR_NETWORKACTIVITY, "MR_NetworkActivity::clone", "m_type == MR_NETWORKACTIVITY",
                 kWrongCloneMessage);
  return std::make_unique<MR_NetworkActivity>(*this);
}

// ---- MR_Relationship ----

MR_Relationship::MR_Relationship(const schedule::Activity* from, const schedule::Activity* to, std::int32_t type,
                                 bool retains, bool ignored, std::vector<MR_Line> lines, double depth)
    : MouseRegion(MR_RELATIONSHIP, depth),
      predecessor(from),
      successor(to),
      relationshipType(type),
      retainsLogic(retains),
      ignoredByRetainedLogic(ignored),
      segments(std::move(lines)) {}

// Call it before adding the new line's segments: it empties the old ones and sets the layer that
// addSegment copies.
void MR_Relationship::reset(const schedule::Activity* from, const schedule::Activity* to, std::int32_t type,
                            bool retains, bool ignored, double depth) {
  predecessor = from;
  successor = to;
  relationshipType = type;
  retainsLogic = retains;
  ignoredByRetainedLogic = ignored;
  segments.clear();
  setLayer(depth);
}

void MR_Relationship::addSegment(RegionPoint first, RegionPoint second, double tolerance) {
  segments.emplace_back(first, second, tolerance, getLayer());
}

bool MR_Relationship::contains(double px, double py) {
  return std::any_of(segments.begin(), segments.end(), [&](MR_Line& line) { return line.contains(px, py); });
}

// A segment meets the rectangle by crossing one of its sides, so a line lying wholly within it
// gives false here and true from isInside.
bool MR_Relationship::intersects(double rx, double ry, double rw, double rh) {
  return std::any_of(segments.begin(), segments.end(), [&](MR_Line& line) { return line.intersects(rx, ry, rw, rh); });
}

bool MR_Relationship::isInside(double rx, double ry, double rw, double rh) {
  // all_of is true for an empty range, hence the test for segments.
  return !segments.empty() &&
         std::all_of(segments.begin(), segments.end(), [&](MR_Line& line) { return line.isInside(rx, ry, rw, rh); });
}

std::string MR_Relationship::getTooltip() const {
  static constexpr const char* kTypeNames[] = {"Start to Start", "Start to Finish", "Finish to Start",
                                               "Finish to Finish"};
  // The type indexes kTypeNames, whose order must follow Kind. The range check keeps other values
  // out of the array: type 4 reads "Unknown".
  const bool known = relationshipType >= StartToStart && relationshipType <= FinishToFinish;
  std::string text = predecessor ? predecessor->getId() : std::string();
  text += " to ";
  if (successor) text += successor->getId();
  text += " (";
  text += known ? kTypeNames[relationshipType] : "Unknown";
  // When both flags are set, retainsLogic wins.
  if (retainsLogic)
    text += ", retains logic";
  else if (ignoredByRetainedLogic)
    text += ", ignored by retained logic";
  text += ")";
  return text;
}

std::unique_ptr<MouseRegion> MR_Relationship::clone() const {
  checkCloneType(m_type, MR_RELATIONSHIP, "MR_Relationship::clone", "m_type == MR_RELATIONSHIP", kWrongCloneMessage);
  return std::make_unique<MR_Relationship>(*this);
}

}  // namespace visualization
