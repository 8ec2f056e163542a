// The chart's own commands: the network's mouse modes, the toolbar's pane
// tools, the chart's relationship commands, network lines and drawn
// activities.

#include "view/chartcommands.h"

#include "activechain.h"
#include "activity.h"
#include "activitycommands.h"
#include "activityidcomponents.h"
#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "networklinecommands.h"
#include "organization/networklinesbycodes.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "relationship.h"
#include "relationshipcommands.h"
#include "relationshiprules.h"
#include "storepoint.h"
#include "view/dockpanes.h"
#include "view/menucontext.h"
#include "view/relationshipeditorhost.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <glog/logging.h>
#include <wx/event.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace orvanto {

namespace {

// The toolbar's pane tools and the dock panes they show and hide.
struct PaneTool {
  // The command id that the toolbar's event carries.
  wxWindowID tool;
  std::string_view pane;
};

// A new pane tool needs only a row here, as onTogglePaneTool searches this table.
constexpr PaneTool kPaneTools[] = {
    {command::ToggleActivityEditor, dockpane::ActivityEditor},
    {command::ToggleActivityCodes, dockpane::ActivityCodes},
    {command::TogglePredecessors, dockpane::Predecessors},
    {command::ToggleSuccessors, dockpane::Successors},
    {command::ToggleResourceAssignments, dockpane::ResourceAssignments},
    {command::ToggleUserDefinedFields, dockpane::UserDefinedFields},
};

// The id is split into its components and written out again through a stream, so the stepping
// follows the rules of ActivityIdComponents.
std::string idAfter(const std::string& id, std::uint32_t step) {
  std::ostringstream text;
  text << schedule::ActivityIdComponents(id).incremented(step);
  return text.str();
}

// The first ID from `id` on, stepping by `step`, that no activity holds: rows
// sorted or filtered otherwise than by ID put taken IDs after the last row.
std::string freeIdFrom(const schedule::ActivityManager& schedule, std::string id, std::uint32_t step) {
  while (schedule.findActivityById(id) != nullptr) id = idAfter(id, std::max<std::uint32_t>(step, 1));
  return id;
}

// Null without a document or an active layout; the callers take that as nothing to do.
const schedule::Layout* shownLayout(const MenuContext& context) {
  const ProjectDocument* document = context.document();
  return document ? document->getProjectManager().getActiveLayout() : nullptr;
}

}  // namespace

// ---- Mouse modes ----

void ChartCommands::setMouseMode(bool pointer, int tool) {
  pointerMode_ = pointer;
  drawingTool_ = tool;
  // The selection is dropped on a change of mode, and the main frame is synchronized last, when
  // the new mode is already set.
  context_.clearSelectedObjects();
  context_.syncMainFrame();
}

// The pointer keeps the last drawing tool in drawingTool_ instead of resetting it.
void ChartCommands::onPointerMode(wxCommandEvent&) { setMouseMode(true, drawingTool_); }
void ChartCommands::onDrawActivityMode(wxCommandEvent&) { setMouseMode(false, ViewFacts::DrawActivity); }
void ChartCommands::onDrawTextMode(wxCommandEvent&) { setMouseMode(false, ViewFacts::DrawText); }
void ChartCommands::onDrawImageMode(wxCommandEvent&) { setMouseMode(false, ViewFacts::DrawImage); }

bool ChartCommands::isNetworkDrawing() const {
  const schedule::Layout* layout = shownLayout(context_);
  // The mode is kept whatever layout is shown, so it counts as drawing only while that layout is a
  // network.
  return layout && layout->getViewKind() == schedule::Layout::Network && !pointerMode_;
}

// ---- Pane tools ----

void ChartCommands::onTogglePaneTool(wxCommandEvent& event) {
  // The graphs are a setting of the layout and not a dock pane, so this tool is handled apart from
  // the table and never reaches the loop.
  if (event.GetId() == command::ToggleTimescaledGraphs) {
    const schedule::Layout* layout = shownLayout(context_);
    if (layout) context_.setGraphsShown(!layout->getGraphsShown());
    return;
  }
  for (const PaneTool& tool : kPaneTools) {
    // An id that is not in the table toggles nothing.
    if (tool.tool == event.GetId()) context_.toggleDockPane(tool.pane);
  }
}

// ---- Relationships under the mouse ----

void ChartCommands::setContextRelationship(const schedule::Relationship& relationship) {
  // A copy by ids and type is kept, not a reference, so the relationship may change or vanish
  // before the command runs.
  contextRelationship_ = editing::RelationshipSpec(relationship);
}

void ChartCommands::addContextRelationship(const schedule::Relationship& relationship) {
  // This adds to the list for editing only; the single relationship that Delete and Lag To use
  // stays as it is.
  contextRelationships_.emplace_back(relationship);
}

void ChartCommands::setRelationshipsUnderPointer(const std::vector<schedule::Relationship>& relationships) {
  contextRelationships_ = editing::specsOf(relationships);
  contextRelationship_.reset();
  // Delete and Lag To need one clear target, so it is set only when a single relationship lies
  // under the pointer. With none or with several it stays empty.
  if (contextRelationships_.size() == 1) contextRelationship_ = contextRelationships_.front();
}

void ChartCommands::onEditRelationships(wxCommandEvent&) {
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  if (!schedule) return;
  std::vector<editing::RelationshipSpec> relationships;
  // The specs were taken when the pointer was over the lines, so each is looked up again. Those no
  // longer in the schedule are left out, and the others get their present values.
  for (const editing::RelationshipSpec& spec : contextRelationships_) {
    const auto stored = schedule->findRelationship(schedule->findActivityById(spec.predecessorId),
                                                   schedule->findActivityById(spec.successorId), spec.type);
    if (stored) relationships.emplace_back(*stored);
  }
  // If none is left, the dialog is not opened.
  if (relationships.empty()) return;
  RelationshipEditorHost host(context_, *this);
  dialogSeam().showEditRelationships({context_.frame(), _("Edit Relationships"), wxSize(267, 185)}, host,
                                     relationships);
}

void ChartCommands::onDeleteRelationship(wxCommandEvent&) {
  if (!contextRelationship_) return;
  context_.document()->submit(std::make_unique<editing::RelationshipDeleteCommand>(std::vector{*contextRelationship_},
                                                                                   context_.commandMessages()));
}

void ChartCommands::onLagTo(wxCommandEvent&) { lagToContextRelationship(); }

std::optional<editing::RelationshipSpec> ChartCommands::lagTo(const editing::RelationshipSpec& relationship) {
  // The given relationship becomes the context one and stays so afterwards. After a cancelled
  // dialog the result is the relationship as passed in, after a change it is the stored one.
  contextRelationship_ = relationship;
  lagToContextRelationship();
  return contextRelationship_;
}

void ChartCommands::lagToContextRelationship() {
  ProjectDocument* document = context_.document();
  if (!contextRelationship_ || document == nullptr) return;
  schedule::ActivityManager* schedule = document->getProjectManager().getActiveActivityManager();
  if (!schedule) return;
  // This is a copy, because contextRelationship_ is replaced at the end and the command needs the
  // old values beside the new.
  const editing::RelationshipSpec old = *contextRelationship_;
  const schedule::Activity* predecessor = schedule->findActivityById(old.predecessorId);
  const schedule::Activity* successor = schedule->findActivityById(old.successorId);
  if (!predecessor || !successor) {
    LOG(ERROR) << "Lag To: the relationship " << old.predecessorId << " - " << old.successorId << " no longer exists";
    return;
  }
  using schedule::Relationship;
  // The type's first letter names the predecessor's end the lag starts from, the second the
  // successor's end it runs to. For SF that is the predecessor's start and the successor's finish.
  const bool fromFinish = old.type == Relationship::FS || old.type == Relationship::FF;
  const bool toFinish = old.type == Relationship::FF || old.type == Relationship::SF;
  const schedule::Instant from = fromFinish ? predecessor->getCurrentFinish() : predecessor->getCurrentStart();
  schedule::Instant until = toFinish ? successor->getCurrentFinish() : successor->getCurrentStart();

  wxPoint at = wxGetMousePosition();
  // wxDefaultPosition stands for an unknown position here, and the mouse state is asked instead.
  if (at == wxDefaultPosition) at = wxGetMouseState().GetPosition();
  FindCalendarAnswer answer{"Lag successor until", until};
  // An OK without a valid date is treated like a cancel.
  if (dialogSeam().showFindCalendar({context_.frame(), "Lag To...", wxSize(267, 185), at}, answer) != wxID_OK ||
      answer.date.is_not_a_date_time())
    return;
  until = answer.date;
  // A finish is the instant at the end of its day.
  if (toFinish) until += boost::gregorian::days(1);

  editing::RelationshipSpec changed = old;
  const std::shared_ptr<schedule::Calendar>& calendar = schedule->getCalendar(successor);
  // The lag is the working time between the two instants in the successor's calendar. For FS with
  // a predecessor finish instant on the 4th and the 8th chosen, that is 4 days if all of them are
  // working days, and less by each day off.
  changed.lag = calendar->getWorkingSpan(schedule::RealBasePeriod(from, until, successor->getBaseUnit()));
  // An unchanged lag submits nothing, so no empty step lands in the history.
  if (changed == old) return;
  if (!document->submit(std::make_unique<editing::RelationshipManipCommand>(old, changed, context_.commandMessages())))
    return;
  // The schedule is fetched again after the command instead of trusting the pointer from before
  // it.
  schedule = document->getProjectManager().getActiveActivityManager();
  const auto stored = schedule->findRelationship(schedule->findActivityById(changed.predecessorId),
                                                 schedule->findActivityById(changed.successorId), changed.type);
  // The stored relationship is read back, so that a further Lag To starts from what the schedule
  // now holds.
  if (stored) contextRelationship_ = editing::RelationshipSpec(*stored);
}

// ---- Network lines ----

void ChartCommands::groupNetworkLinesByActivityCodes(int contextY) {
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  const schedule::Layout* layout = project.getActiveLayout();
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (!layout || !storepoint) return;
  const std::vector<const schedule::Activity*> selected = document->getEditedProject().getSelection().getActivities();
  schedule::NetworkLines lines;
  // Fewer than two selected activities give nothing to group among themselves, so the whole
  // storepoint is assigned.
  if (selected.size() < 2) {
    lines = schedule::assignAllNetworkLinesByActivityCodes(*layout, *storepoint);
  } else {
    // A height of at least 1 keeps the division below from dividing by zero, and a negative y
    // counts as 0 before it becomes unsigned.
    const unsigned height = static_cast<unsigned>(std::max(layout->getNetworkLineHeight(), 1));
    const unsigned y = static_cast<unsigned>(std::max(contextY, 0));
    // This rounds to the nearest line without floating point. With a height of 40, y = 59 gives
    // 158 / 80 = 1, and y = 60 gives 160 / 80 = 2.
    const int firstLine = static_cast<int>((2 * y + height) / (2 * height));
    std::vector<schedule::Activity*> activities;
    for (const schedule::Activity* activity : selected) {
      // The assignment needs the storepoint's own, changeable activities; a selected one that is
      // not in it is skipped.
      if (schedule::Activity* own = storepoint->activityManager->findActivityByUuid(activity->getUuid())) {
        activities.push_back(own);
      }
    }
    lines = schedule::assignNetworkLinesByActivityCodes(*layout, *storepoint, activities, firstLine);
  }
  std::vector<std::pair<schedule::Uuid, std::int32_t>> moves(lines.begin(), lines.end());
  // Sorting by uuid gives the command a fixed order that does not depend on the container's.
  std::sort(moves.begin(), moves.end());
  document->submit(std::make_unique<editing::ChangeNetworkLineCommand>(moves, &document->getEditedProject()));
}

// ---- Drawn and inserted activities ----

void ChartCommands::createDrawnNetworkActivity(int relate, bool insertLine, int line, const schedule::Activity* related,
                                               bool asSuccessor, bool secondRelation, bool secondAsPredecessor,
                                               const schedule::Activity* second, std::optional<schedule::Instant> start,
                                               schedule::BaseSpan duration) {
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  schedule::Layout* layout = project.getActiveLayout();
  if (!storepoint || !layout) return;
  schedule::ActivityManager& schedule = *storepoint->activityManager;
  editing::EditedProject& edited = document->getEditedProject();
  // Updates are held until the end of the method, so the views do not redraw between the new
  // activity and its network line. There must be no return before releaseUpdates.
  context_.holdUpdates();

  // Without a given activity the focused one takes its place, as a source for the id, the codes
  // and the line even when no relationship is wanted.
  const schedule::Activity* r = related ? related : edited.getSelection().getFocusedActivity();
  // A negative increment counts as 0; freeIdFrom then still steps by 1, so its search goes on.
  const auto step = static_cast<std::uint32_t>(std::max(storepoint->idIncrement, 0));
  std::string id;
  if (r) {
    id = schedule::suggestActivityId(schedule, r->getId(), step);
  } else {
    const schedule::Organization* organization = context_.activeOrganization();
    const std::vector<schedule::Activity*> shown =
        organization ? organization->getActivities() : std::vector<schedule::Activity*>{};
    // With nothing to relate to, the id continues after the last row shown, or starts fresh when
    // no row is shown.
    id = shown.empty() ? schedule::suggestActivityId(schedule, "", step) : idAfter(shown.back()->getId(), step);
  }
  // The suggestion may be taken: with a step of 10 and 1030 and 1040 in use, a suggested 1030
  // becomes 1050.
  id = freeIdFrom(schedule, id, step);

  const schedule::BaseUnit unit = project.getBaseUnit();
  schedule::Instant begin;
  if (start) {
    // A drawn start comes first, then the related activity, then the data date.
    begin = *start;
  } else if (r && relate == 1) {
    // A successor begins at the related activity's finish, a predecessor at its start.
    begin = asSuccessor ? r->getCurrentFinish() : r->getCurrentStart();
  } else {
    begin = storepoint->dataDate;
  }
  // A special value such as not_a_date_time cannot be moved to working time, and the activity then
  // gets no start from here.
  if (!begin.is_special() && schedule.getDefaultCalendar()) {
    begin = schedule.getDefaultCalendar()->nextWorkingStart(begin, unit);
  }

  schedule::Activity activity(id, unit);
  if (!begin.is_special() && !activity.isStarted() && !activity.isFinished()) activity.setCurrentStart(begin);
  // The editor's "one day" is one unit of whatever the project counts in.
  schedule::BaseSpan length = duration;
  if (duration == schedule::BaseSpan(1, schedule::BaseUnit::Days)) length = schedule::BaseSpan(1, unit);
  // The milestone type must be set before the links are made, because they read the activity's
  // type to choose theirs.
  if (length.count == 0) activity.setType(schedule::Activity::StartMilestone);
  activity.setOriginalDuration(length);
  activity.setRemainingDuration(length);

  std::vector<editing::RelationshipSpec> relationships;
  const auto link = [&](const std::string& from, std::int32_t fromType, const std::string& to, std::int32_t toType) {
    // Finish to start is asked for, and the types of the two ends may turn it into another type. A
    // negative result means that no relationship fits, and none is added.
    const std::int32_t type = schedule::coerceRelationshipType(fromType, toType, schedule::Relationship::FS);
    if (type >= 0) relationships.emplace_back(type, from, to);
  };
  if (relate == 1 && r) {
    if (asSuccessor) {
      link(r->getId(), r->getType(), id, activity.getType());
    } else {
      link(id, activity.getType(), r->getId(), r->getType());
    }
  }
  // The second relationship is independent of the first and has its own direction, so one drawn
  // activity can be tied in between two others.
  if (secondRelation && second) {
    if (secondAsPredecessor) {
      link(second->getId(), second->getType(), id, activity.getType());
    } else {
      link(id, activity.getType(), second->getId(), second->getType());
    }
  }
  // The new activity takes over the codes of the related one, or none without it.
  const schedule::CodeAssignmentMap codes =
      r ? schedule.getCodeAssignments(r->getUuid()) : schedule::CodeAssignmentMap{};
  // Read before the command: the new activity's own line would count.
  const std::int32_t relatedLine = r ? layout->getNetworkLine(r->getUuid()) : -1;
  const std::int32_t lastLine = layout->getMaxNetworkLine();

  const bool added = document->submit(std::make_unique<editing::CreateRelatedActivityCommand>(
      activity, std::move(relationships), codes, context_.commandMessages()));
  // The activity is looked up by its id, since the local one is only the copy handed to the
  // command.
  const schedule::Activity* stored = added ? schedule.findActivityById(id) : nullptr;
  if (stored) {
    // Beside the related activity, or on a line of its own below it; only an
    // activity with nothing to stand beside goes below the last line.
    std::int32_t target = lastLine + 1;
    if (r) {
      target = relatedLine;
      if (insertLine) {
        layout->insertNetworkLines(relatedLine, 1, true);
        target = relatedLine + 1;
      }
    }
    // A line given by the caller overrides the choice above; -1 means that none was given.
    if (line != -1) target = line;
    layout->setNetworkLine(stored->getUuid(), target);
    edited.getSelection().clear();
    edited.getSelection().setFocusedActivity(stored);
    // The line is written straight to the layout after the command, so the document is marked as
    // modified here.
    document->Modify(true);
  }
  // This is also reached when the command was refused, as the hold must end either way.
  context_.releaseUpdates();
}

}  // namespace orvanto
