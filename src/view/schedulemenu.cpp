// The project view's Schedule menu: the schedule update, sorting, the
// calculation and scheduling options, scheduling on demand and automatically,
// and the storepoint dialogs.

#include "view/schedulemenu.h"

#include "cancelupdate.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "scheduleupdatestate.h"
#include "storepoint.h"
#include "updatecommands.h"
#include "updatepipeline.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "viewmenustates.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <string>
#include <utility>
#include <vector>

namespace orvanto {

namespace {

const wxSize kDialogSize(267, 185);

// The key that Schedule Now (Experimental) sets to true and that BoolSettingRestorer writes back;
// both must use the same one.
constexpr const char* kExperimentalScheduler = "scheduler.experimental";

// The items that open a dialog, which the dialog seam may not have.
struct DialogItem {
  int id;
  DialogKind kind;
};

// syncScheduleMenu enables each of these ids by its dialog alone, so an id must also be a row of
// createScheduleMenu: wxMenu::Enable asserts on an id the menu lacks. Begin Update and Update on
// Schedule open dialogs too, but they also depend on the update state and are handled in
// applyUpdateMenus.
constexpr DialogItem kDialogItems[] = {
    {command::Sort, DialogKind::Sort},
    {command::Calculations, DialogKind::Calculations},
    {command::SchedulingOptions, DialogKind::SchedulingOptions},
    {command::CreateStorepoint, DialogKind::CreateStorepoint},
    {command::ManageStorepoints, DialogKind::ManageStorepoints},
    {command::CompareStorepoints, DialogKind::Comparison},
};

// The document's command processor as Cancel Update walks it.
class ProcessorHistory : public editing::UndoHistory {
 public:
  // Keeps a reference, so the processor must outlive this object; onScheduleCancelUpdate uses it
  // only as a local.
  explicit ProcessorHistory(wxCommandProcessor& processor) : processor_(processor) {}

  // Names the commands that are done, oldest first. The processor's list also holds undone
  // commands that could be redone, so the walk stops at the current one: with A, B, C in the list
  // and B current, the result is A, B.
  std::vector<std::string> doneCommandNames() const override {
    std::vector<std::string> names;
    const wxCommand* current = processor_.GetCurrentCommand();
    // A null current command means nothing is done, though undone commands may still be in the
    // list. Without this return the loop would never meet its stop and would report them all as
    // done.
    if (current == nullptr) return names;
    for (const wxObject* command : processor_.GetCommands()) {
      names.push_back(static_cast<const wxCommand*>(command)->GetName().utf8_string());
      if (command == current) break;
    }
    return names;
  }
  bool canUndo() const override { return processor_.CanUndo(); }
  bool undo() override { return processor_.Undo(); }

 private:
  wxCommandProcessor& processor_;
};

// Puts a bool setting back as it was, however the scope is left.
class BoolSettingRestorer {
 public:
  BoolSettingRestorer(SettingsStore* settings, std::string key)
      : settings_(settings),
        key_(std::move(key)),
        kept_(settings_ != nullptr && settings_->getBoolSetting(key_).value_or(false)) {}
  // Runs on a normal return and on an exception alike. A setting that had no stored value was kept
  // as false, so false is what gets written.
  ~BoolSettingRestorer() {
    if (settings_ != nullptr) settings_->setBoolSetting(key_, kept_);
  }
  // A copy would write the kept value a second time, at the end of its own scope.
  BoolSettingRestorer(const BoolSettingRestorer&) = delete;
  BoolSettingRestorer& operator=(const BoolSettingRestorer&) = delete;

 private:
  // Members are initialized in this order, and kept_ is read through settings_ and key_, so it has
  // to stay last. It reads key_ because the key parameter has been moved from by then.
  SettingsStore* settings_;
  std::string key_;
  bool kept_;
};

}  // namespace

bool ScheduleMenu::createScheduleMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  const SettingsStore* settings = context_.settings();
  // No settings store and no stored value both count as developer tools off.
  const bool developerTools = settings && settings->getBoolSetting("developer.tools.enable").value_or(false);

  auto* menu = new wxMenu;
  appendRows(*menu, *frame,
             {{command::Sort, "&Sort..."},
              kSeparator,
              {command::Calculations, "&Calculations..."},
              kSeparator,
              {command::BeginUpdate, "&Begin Update"},
              {command::EndUpdate, "&End Update"},
              {command::CancelUpdate, "C&ancel Update"},
              {command::UpdateOnSchedule, "Update on Schedule"},
              kSeparator,
              {command::ScheduleNow, "&Schedule Now\tF2", "Update schedule with all changes."}});
  // The Ctrl+F2 shortcut is part of the item's text, after the tab, so it comes and goes with the
  // item.
  if (developerTools) {
    appendRows(*menu, *frame,
               {{command::ScheduleNowExperimental, "&Schedule Now (Experimental)\tCtrl+F2",
                 "Update schedule with all changes."}});
  }
  appendRows(*menu, *frame,
             {{command::AutoScheduling, "&Auto Scheduling",
               "Enable/disable rescheduling as you make changes to the schedule", wxITEM_CHECK},
              {command::SchedulingOptions, "Scheduling &Options...",
               "Change the scheduling method in use or other scheduling options."},
              kSeparator,
              {command::CreateStorepoint, "Create &Storepoint..."},
              {command::ManageStorepoints, "&Manage Storepoints..."},
              {command::CompareStorepoints, "&Compare Storepoints..."}});
  // The menu has to be stored before the sync, which finds it through the context and returns at
  // once when it is null. All rows must be in place by then as well, because the sync enables them
  // by id.
  context_.menus().schedule = menu;
  syncScheduleMenu();
  // Sets the first check mark from the pipeline; later changes arrive through
  // setAutoSchedulingCheck.
  menu->Check(command::AutoScheduling, autoScheduling());

  return true;
}

void ScheduleMenu::syncScheduleMenu() {
  wxMenu* menu = context_.menus().schedule;
  if (menu == nullptr) return;
  const DialogSeam& seam = dialogSeam();
  for (const DialogItem& item : kDialogItems) menu->Enable(item.id, seam.isAvailable(item.kind));
  // Reads the state from the project, while enableBeginUpdateMenus and enableEndUpdateMenus pass
  // the state they are named for without asking it.
  applyUpdateMenus(isUpdateInProgress());
}

void ScheduleMenu::enableBeginUpdateMenus() { applyUpdateMenus(true); }

void ScheduleMenu::enableEndUpdateMenus() { applyUpdateMenus(false); }

void ScheduleMenu::applyUpdateMenus(bool updateInProgress) {
  wxMenu* menu = context_.menus().schedule;
  if (menu == nullptr) return;
  const editing::UpdateMenuStates states = editing::updateMenuStates(updateInProgress);
  const DialogSeam& seam = dialogSeam();
  // Two conditions must hold here: the update state allows the item and the seam has its dialog.
  // End Update and Cancel Update open no dialog, so the state alone decides for them. Outside an
  // update but without the Begin Update dialog, for example, the item stays disabled.
  menu->Enable(command::BeginUpdate, states.beginUpdate && seam.isAvailable(DialogKind::BeginUpdate));
  menu->Enable(command::EndUpdate, states.endUpdate);
  menu->Enable(command::CancelUpdate, states.cancelUpdate);
  menu->Enable(command::UpdateOnSchedule, states.updateOnSchedule && seam.isAvailable(DialogKind::UpdateOnSchedule));
}

bool ScheduleMenu::autoScheduling() const {
  const editing::UpdatePipeline* pipeline = context_.updatePipeline();
  // No pipeline counts as automatic scheduling off, which makes scheduleNow choose the forced
  // hint.
  return pipeline != nullptr && pipeline->isAutoScheduling();
}

void ScheduleMenu::setAutoScheduling(bool on) {
  // Tells only the pipeline and leaves the check mark alone. Without a pipeline the call does
  // nothing.
  if (editing::UpdatePipeline* pipeline = context_.updatePipeline()) pipeline->setAutoScheduling(on);
}

void ScheduleMenu::setAutoSchedulingCheck(bool checked) {
  // wxMenu::Check sends no menu event, so setting the mark does not lead back into
  // onScheduleAutoScheduling.
  if (wxMenu* menu = context_.menus().schedule) menu->Check(command::AutoScheduling, checked);
}

bool ScheduleMenu::isUpdateInProgress() const {
  const ProjectDocument* document = context_.document();
  // The editing:: qualifier is needed: the plain name would find this member function instead of
  // the free one. Without a document no update is in progress.
  return document != nullptr && editing::isUpdateInProgress(document->getProjectManager());
}

// The pipeline reschedules on the plain Reschedule bit only while automatic
// scheduling is on; otherwise the reschedule must be forced.
void ScheduleMenu::scheduleNow(const std::string& reason) {
  context_.postHint(autoScheduling() ? editing::ProjectViewUpdateHints::Rescheduled
                                     : editing::ProjectViewUpdateHints::ForceRescheduled,
                    reason);
  context_.document()->Modify(true);
}

void ScheduleMenu::onScheduleSort(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Sort");
  ProjectDocument* document = context_.document();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  if (layout == nullptr) return;
  // The dialog starts from the layout's current keys, and nothing is written to the layout unless
  // it ends with wxID_OK.
  SortAnswer answer{layout->getSortColumns()};
  if (dialogSeam().showSort({context_.frame(), "Sort Schedule", kDialogSize}, context_.view(), answer) != wxID_OK)
    return;
  // The keys are stored before the hint is posted or the pipeline flagged, so whatever reorganizes
  // in response finds the new order.
  layout->setSortColumns(std::move(answer.keys));
  document->Modify(true);
  // The network is not sorted; the bar chart takes the keys when it shows.
  if (layout->getViewKind() == schedule::Layout::BarChart) {
    context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > sort");
  } else if (editing::UpdatePipeline* pipeline = context_.updatePipeline()) {
    // Only flags the reorganization for later and posts no hint. Without a pipeline the keys are
    // still stored in the layout.
    pipeline->setReorganizePending();
  }
}

void ScheduleMenu::onScheduleCalculations(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Calculations");
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  // The dialog works on plain values: both methods travel as integers and the link as a bool. Any
  // link value other than Linked shows as not linked, and OK then stores it as Unlinked.
  CalculationsAnswer answer{static_cast<std::int32_t>(project.costToDateCalculation),
                            static_cast<std::int32_t>(project.resourceStatusing),
                            project.remainingDurationLink == schedule::RemainingDurationLink::Linked};
  if (dialogSeam().showCalculations({context_.frame(), "Calculations", wxSize(400, 300)}, answer) != wxID_OK) return;
  // Both fields take the same enum, CostToDateMethod, so the casts would still compile if the two
  // answers were swapped.
  project.costToDateCalculation = static_cast<schedule::CostToDateMethod>(answer.costToDateMethod);
  project.resourceStatusing = static_cast<schedule::CostToDateMethod>(answer.resourceStatusingMethod);
  project.remainingDurationLink = answer.linkRemainingDuration ? schedule::RemainingDurationLink::Linked
                                                               : schedule::RemainingDurationLink::Unlinked;
  document->Modify(true);
  context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > calculations");
}

void ScheduleMenu::onScheduleSchedulingOptions(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Scheduling Options");
  ProjectDocument* document = context_.document();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  if (layout == nullptr) return;
  SchedulingOptionsAnswer answer{layout->getScheduleOptions()};
  // The parent is the application's top window here, while the other dialogs of this menu take the
  // context's frame.
  if (dialogSeam().showSchedulingOptions({wxTheApp->GetTopWindow(), "Scheduling Options", kDialogSize}, answer) !=
      wxID_OK) {
    LOG(INFO) << "User cancelled scheduling options changes";
    return;
  }
  layout->getScheduleOptions() = answer.options;
  // The options belong to the layout, so it is marked modified as well as the document.
  layout->setModified(true);
  document->Modify(true);
  context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > scheduling options");
}

void ScheduleMenu::onScheduleBeginUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Begin Update");
  ProjectDocument* document = context_.document();
  const schedule::Storepoint* storepoint = document->getProjectManager().getActiveStorepoint();
  // The active storepoint supplies the data date the dialog starts with, so without one there is
  // nothing to offer.
  if (storepoint == nullptr) return;
  BeginUpdateAnswer answer;
  answer.dataDate = storepoint->dataDate;
  if (dialogSeam().showBeginUpdate({context_.frame(), "Update", kDialogSize}, context_.view(), answer) != wxID_OK)
    return;
  // The update begins through a submitted command, not by changing the project here. Cancel Update
  // relies on this, as it looks for the begin command among the done ones. The dialog may have
  // changed the date, so the command takes it from the answer and not from the storepoint.
  document->submit(std::make_unique<editing::BeginUpdateCommand>(context_.commandMessages(),
                                                                 document->getCommandHistory(), answer.dataDate,
                                                                 answer.newStorepoint, answer.storepointName));
}

void ScheduleMenu::onScheduleEndUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > End Update");
  context_.document()->submit(std::make_unique<editing::EndUpdateCommand>(context_.commandMessages()));
}

void ScheduleMenu::onScheduleCancelUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Cancel Update");
  ProjectDocument* document = context_.document();
  // Walking back outside an update would take back an update already ended.
  if (!isUpdateInProgress()) {
    LOG(WARNING) << "Cancel Update without an update in progress: nothing to cancel";
    return;
  }
  wxCommandProcessor* processor = document->GetCommandProcessor();
  if (processor == nullptr) return;
  ProcessorHistory history(*processor);
  // The walk undoes commands through the history adapter, and its result tells how much is left to
  // do here: nothing, only the menu, or the whole discard.
  switch (editing::undoBackToBeginUpdate(history)) {
    case editing::CancelUpdateWalk::Undone:
      // Each undo told the views.
      break;
    case editing::CancelUpdateWalk::Stopped:
      // The walk did not reach the begin command, so the update may still be running; the items
      // are set from the project's actual state, not from an assumed one.
      syncScheduleMenu();
      break;
    case editing::CancelUpdateWalk::NoBeginUpdate:
      // The history is cleared only after the project has discarded the update. If it could not,
      // the return leaves the commands, the menu and the document's modified state as they were.
      if (!editing::discardUpdateBeforeHistory(document->getEditedProject())) return;
      // The commands done since the update began act on the storepoint that
      // was put back: undoing or redoing them would touch what is gone.
      processor->ClearCommands();
      // Clearing the commands does not refresh the Edit menu, so the Undo and Redo labels would go
      // on naming deleted commands.
      processor->SetMenuStrings();
      enableEndUpdateMenus();
      document->Modify(true);
      // Forced whether automatic scheduling is on or off, unlike in scheduleNow, since the discard
      // replaced the storepoint without any command having told the views.
      context_.postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "schedule > cancel update");
      break;
  }
}

void ScheduleMenu::onScheduleUpdateOnSchedule(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Update On Schedule");
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr) return;
  // As in Begin Update, the storepoint's data date is only the starting value; the command
  // receives the date from the answer.
  UpdateOnScheduleAnswer answer{storepoint->dataDate};
  if (dialogSeam().showUpdateOnSchedule({context_.frame(), "Update on Schedule", kDialogSize}, context_.view(),
                                        answer) != wxID_OK) {
    return;
  }
  document->submit(
      std::make_unique<editing::UpdateOnSchedCommand>(project, answer.dataDate, context_.commandMessages()));
}

void ScheduleMenu::onScheduleNow(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Schedule Now");
  scheduleNow("schedule > schedule now");
}

void ScheduleMenu::onScheduleNowExperimental(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Schedule Now (Experimental)");
  SettingsStore* settings = context_.settings();
  // Must be built before the setting is changed, because its constructor reads the value to keep.
  // It is destroyed after scheduleNow returns, so with the setting at false the sequence is false,
  // true, false.
  const BoolSettingRestorer restorer(settings, kExperimentalScheduler);
  if (settings != nullptr) settings->setBoolSetting(kExperimentalScheduler, true);
  scheduleNow("schedule > schedule now (experimental)");
}

void ScheduleMenu::onScheduleAutoScheduling(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Auto Scheduling");
  // The new state is the opposite of what the pipeline reports, not what the event or the check
  // mark says. Without a pipeline it reads as off and the click changes nothing there.
  setAutoScheduling(!autoScheduling());
}

void ScheduleMenu::onScheduleCreateStorepoint(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Create Storepoint");
  const schedule::Storepoint* storepoint = context_.document()->getProjectManager().getActiveStorepoint();
  // The dialog is given the uuid of the active storepoint, so it needs one to exist.
  if (storepoint == nullptr) return;
  dialogSeam().showCreateStorepoint({context_.frame(), "Create Storepoint", kDialogSize}, context_.view(),
                                    storepoint->uuid);
}

void ScheduleMenu::onScheduleManageStorepoints(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Manage Storepoints");
  // Needs no active storepoint, unlike Create Storepoint, and reads no answer back: this handler
  // neither posts a hint nor marks the document modified.
  dialogSeam().showManageStorepoints({context_.frame(), "Manage Storepoints", kDialogSize}, context_.view());
}

void ScheduleMenu::onScheduleCompareStorepoints(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Compare Storepoints");
  dialogSeam().showComparison({context_.frame(), "Comparisons", kDialogSize}, context_.view());
}

}  // namespace orvanto
