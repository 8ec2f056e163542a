// The project view's Schedule menu: the schedule update, sorting, the
// calculation and scheduling options, scheduling on demand and automatically,
// and the storepoint dialogs.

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
#include "view/menutrace.h"
#include "view/projectview.h"
#include "view/shell.h"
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

// The size most plain dialogs here are asked to open at; Calculations asks for its own 400 by 300.
const wxSize kDialogSize(267, 185);

// Key of the setting that onScheduleNowExperimental() switches on for the length of one call.
constexpr const char* kExperimentalScheduler = "scheduler.experimental";

// The items that open a dialog, which the dialog seam may not have.
struct DialogItem {
  int id;
  DialogKind kind;
};

// syncScheduleMenu() enables these by dialog availability alone. Begin Update and Update on
// Schedule open dialogs too but are kept out, since theirs also depends on whether an update is in
// progress; applyUpdateMenus() joins the two conditions.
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
  // Only refers to the processor, which must outlive this object.
  explicit ProcessorHistory(wxCommandProcessor& processor) : processor_(processor) {}

  // Lists the commands from the oldest up to and including the current one. Those behind the
  // current one have been undone and wait for a redo, so they do not count as done. With A, B and
  // C submitted and C undone, the current command is B and the answer is A, B. With everything
  // undone there is no current command and the list is empty.
  std::vector<std::string> doneCommandNames() const override {
    std::vector<std::string> names;
    const wxCommand* current = processor_.GetCurrentCommand();
    if (current == nullptr) return names;
    for (const wxObject* command : processor_.GetCommands()) {
      // The processor keeps its commands in a list of plain wxObject pointers, hence the cast.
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
  // The members are initialized in the order they are declared, so key has already been moved into
  // key_ when kept_ is read. That is why the lookup uses key_, and why kept_ must stay declared
  // last. A setting without a value counts as false.
  BoolSettingRestorer(SettingsStore* settings, std::string key)
      : settings_(settings),
        key_(std::move(key)),
        kept_(settings_ != nullptr && settings_->getBoolSetting(key_).value_or(false)) {}
  // Writes the kept value on every way out of the scope, an early return or an exception included.
  // Where the setting had no value before, false is written.
  ~BoolSettingRestorer() {
    if (settings_ != nullptr) settings_->setBoolSetting(key_, kept_);
  }
  // A copy would write the setting back a second time, at the end of its own scope.
  BoolSettingRestorer(const BoolSettingRestorer&) = delete;
  BoolSettingRestorer& operator=(const BoolSettingRestorer&) = delete;

 private:
  SettingsStore* settings_;
  std::string key_;
  bool kept_;
};

}  // namespace

// Builds the menu in up to three runs, so that the experimental item, when it is wanted, lands
// right below Schedule Now. Without a frame it answers false and menus_.schedule is left as it
// was.
bool ProjectView::createScheduleMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  const SettingsStore* settings = getSettings();
  // Read once, while the menu is built: a later change of the setting does not add or remove the
  // item. Without settings the item is left out.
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
  // Must be set before syncScheduleMenu(), which returns at once while there is no schedule menu
  // and would leave the items' states untouched.
  menus_.schedule = menu;
  syncScheduleMenu();
  // Check() works only on a check item, which the row above makes it. The mark comes from the
  // pipeline, and without a pipeline it is off.
  menu->Check(command::AutoScheduling, autoScheduling());

  return true;
}

// Brings the whole menu in line with the dialogs on hand and with the update state as it is now.
// It can be called at any time, also before the menu exists.
void ProjectView::syncScheduleMenu() {
  if (menus_.schedule == nullptr) return;
  const DialogSeam& seam = dialogSeam();
  for (const DialogItem& item : kDialogItems) menus_.schedule->Enable(item.id, seam.isAvailable(item.kind));
  applyUpdateMenus(isUpdateInProgress());
}

// Sets the items as for an update in progress, without asking whether there is one: the caller
// vouches for it. enableEndUpdateMenus() does the same for no update.
void ProjectView::enableBeginUpdateMenus() { applyUpdateMenus(true); }

void ProjectView::enableEndUpdateMenus() { applyUpdateMenus(false); }

// An item that opens a dialog needs both a state that allows it and the dialog itself: if Begin
// Update is allowed but its dialog is not available, true && false leaves it grey. End Update and
// Cancel Update open no dialog, so the state alone decides.
void ProjectView::applyUpdateMenus(bool updateInProgress) {
  if (menus_.schedule == nullptr) return;
  const editing::UpdateMenuStates states = editing::updateMenuStates(updateInProgress);
  const DialogSeam& seam = dialogSeam();
  menus_.schedule->Enable(command::BeginUpdate, states.beginUpdate && seam.isAvailable(DialogKind::BeginUpdate));
  menus_.schedule->Enable(command::EndUpdate, states.endUpdate);
  menus_.schedule->Enable(command::CancelUpdate, states.cancelUpdate);
  menus_.schedule->Enable(command::UpdateOnSchedule,
                          states.updateOnSchedule && seam.isAvailable(DialogKind::UpdateOnSchedule));
}

bool ProjectView::autoScheduling() const { return pipeline_ && pipeline_->isAutoScheduling(); }

// Without a pipeline the request is dropped, and autoScheduling() goes on answering false.
void ProjectView::setAutoScheduling(bool on) {
  if (pipeline_) pipeline_->setAutoScheduling(on);
}

// Moves only the mark in the menu; the pipeline's own switch is left alone.
void ProjectView::setAutoSchedulingCheck(bool checked) {
  if (menus_.schedule != nullptr) menus_.schedule->Check(command::AutoScheduling, checked);
}

bool ProjectView::isReorganizePending() const { return pipeline_ && pipeline_->isReorganizePending(); }

// The flag is kept by the pipeline, so without one nothing is remembered and isReorganizePending()
// stays false.
void ProjectView::setReorganizePending() {
  if (pipeline_) pipeline_->setReorganizePending();
}

// Null when there is no shell application, so callers test the result before they use it.
SettingsStore* ProjectView::getSettings() const {
  ShellApplication* app = shellApplication();
  return app != nullptr ? &app->settings() : nullptr;
}

// The dialog works on an answer that starts from the current sort columns. The layout takes the
// new keys only on wxID_OK, so a cancelled dialog changes nothing.
void ProjectView::onScheduleSort(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Sort");
  ProjectDocument* document = projectDocument();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  if (layout == nullptr) return;
  SortAnswer answer{layout->getSortColumns()};
  if (dialogSeam().showSort({GetFrame(), "Sort Schedule", kDialogSize}, *this, answer) != wxID_OK) return;
  layout->setSortColumns(std::move(answer.keys));
  document->Modify(true);
  // The network is not sorted; the bar chart takes the keys when it shows.
  if (layout->getViewKind() == schedule::Layout::BarChart) {
    postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > sort");
  } else {
    setReorganizePending();
  }
}

void ProjectView::onScheduleCalculations(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Calculations");
  ProjectDocument* document = projectDocument();
  schedule::ProjectManager& project = document->getProjectManager();
  // The dialog speaks in numbers and a bool, so the project's enums are turned into those here and
  // back again after wxID_OK. A link value other than Linked shows as off and is then stored as
  // Unlinked.
  CalculationsAnswer answer{static_cast<std::int32_t>(project.costToDateCalculation),
                            static_cast<std::int32_t>(project.resourceStatusing),
                            project.remainingDurationLink == schedule::RemainingDurationLink::Linked};
  if (dialogSeam().showCalculations({GetFrame(), "Calculations", wxSize(400, 300)}, answer) != wxID_OK) return;
  // The casts check nothing: the dialog must answer with numbers that are values of
  // CostToDateMethod. Both settings share that enum.
  project.costToDateCalculation = static_cast<schedule::CostToDateMethod>(answer.costToDateMethod);
  project.resourceStatusing = static_cast<schedule::CostToDateMethod>(answer.resourceStatusingMethod);
  project.remainingDurationLink = answer.linkRemainingDuration ? schedule::RemainingDurationLink::Linked
                                                               : schedule::RemainingDurationLink::Unlinked;
  document->Modify(true);
  postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > calculations");
}

void ProjectView::onScheduleSchedulingOptions(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Scheduling Options");
  ProjectDocument* document = projectDocument();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  if (layout == nullptr) return;
  SchedulingOptionsAnswer answer{layout->getScheduleOptions()};
  // The parent is the application's top window here, not the view's frame as for the other
  // dialogs.
  if (dialogSeam().showSchedulingOptions({wxTheApp->GetTopWindow(), "Scheduling Options", kDialogSize}, answer) !=
      wxID_OK) {
    LOG(INFO) << "User cancelled scheduling options changes";
    return;
  }
  // The options are overwritten in place through getScheduleOptions(), so the layout is marked as
  // modified by hand, in addition to the document.
  layout->getScheduleOptions() = answer.options;
  layout->setModified(true);
  document->Modify(true);
  postHint(editing::ProjectViewUpdateHints::Reorganized, "schedule > scheduling options");
}

// Asks for the data date and, if wanted, a new storepoint, then leaves the work to a command.
// Cancel Update relies on that command: it walks the document's commands back to it.
void ProjectView::onScheduleBeginUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Begin Update");
  ProjectDocument* document = projectDocument();
  const schedule::Storepoint* storepoint = document->getProjectManager().getActiveStorepoint();
  if (storepoint == nullptr) return;
  BeginUpdateAnswer answer;
  // The dialog opens with the active storepoint's data date, which stands if the user leaves it
  // alone.
  answer.dataDate = storepoint->dataDate;
  if (dialogSeam().showBeginUpdate({GetFrame(), "Update", kDialogSize}, *this, answer) != wxID_OK) return;
  document->submit(std::make_unique<editing::BeginUpdateCommand>(getCommandMessages(), document->getCommandHistory(),
                                                                 answer.dataDate, answer.newStorepoint,
                                                                 answer.storepointName));
}

void ProjectView::onScheduleEndUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > End Update");
  projectDocument()->submit(std::make_unique<editing::EndUpdateCommand>(getCommandMessages()));
}

// Takes the update back by undoing commands until its beginning is undone. If the done commands
// hold no such beginning, the update is discarded directly on the edited project and the command
// history is dropped with it.
void ProjectView::onScheduleCancelUpdate(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Cancel Update");
  ProjectDocument* document = projectDocument();
  // Walking back outside an update would take back an update already ended.
  if (!isUpdateInProgress()) {
    LOG(WARNING) << "Cancel Update without an update in progress: nothing to cancel";
    return;
  }
  wxCommandProcessor* processor = document->GetCommandProcessor();
  if (processor == nullptr) return;
  // Lives only for this walk and refers to the document's own processor, so each undo made through
  // it is a real one.
  ProcessorHistory history(*processor);
  switch (editing::undoBackToBeginUpdate(history)) {
    case editing::CancelUpdateWalk::Undone:
      // Each undo told the views.
      break;
    case editing::CancelUpdateWalk::Stopped:
      // The walk ended early, so whether an update is still in progress is not known here. The
      // menu is set from the state as it is now instead of from an assumed one.
      syncScheduleMenu();
      break;
    case editing::CancelUpdateWalk::NoBeginUpdate:
      // When there was nothing to discard, the command history and the menus stay as they are.
      if (!editing::discardUpdateBeforeHistory(document->getEditedProject())) return;
      // The commands done since the update began act on the storepoint that
      // was put back: undoing or redoing them would touch what is gone.
      processor->ClearCommands();
      // Clearing the commands does not touch the Edit menu, whose Undo and Redo texts would go on
      // naming commands that no longer exist.
      processor->SetMenuStrings();
      // No command carried out this change, so the menu, the modified mark and the hint to the
      // views are all seen to here.
      enableEndUpdateMenus();
      document->Modify(true);
      postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "schedule > cancel update");
      break;
  }
}

// Opens with the active storepoint's data date and submits a command with the date answered.
// Without an active storepoint, or on any result but wxID_OK, nothing is submitted.
void ProjectView::onScheduleUpdateOnSchedule(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Update On Schedule");
  ProjectDocument* document = projectDocument();
  schedule::ProjectManager& project = document->getProjectManager();
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr) return;
  UpdateOnScheduleAnswer answer{storepoint->dataDate};
  if (dialogSeam().showUpdateOnSchedule({GetFrame(), "Update on Schedule", kDialogSize}, *this, answer) != wxID_OK) {
    return;
  }
  document->submit(std::make_unique<editing::UpdateOnSchedCommand>(project, answer.dataDate, getCommandMessages()));
}

// Auto scheduling chooses the hint: Rescheduled while it is on, ForceRescheduled while it is off
// or there is no pipeline.
void ProjectView::onScheduleNow(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Schedule Now");
  postHint(autoScheduling() ? editing::ProjectViewUpdateHints::Rescheduled
                            : editing::ProjectViewUpdateHints::ForceRescheduled,
           "schedule > schedule now");
  projectDocument()->Modify(true);
}

// Does what Schedule Now does with the experimental setting switched on. The setting is put back
// when the method returns, so it holds for what runs inside postHint() and not for work done
// later.
void ProjectView::onScheduleNowExperimental(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Schedule Now (Experimental)");
  SettingsStore* settings = getSettings();
  // Must stand before the setting is switched on: it keeps the value it finds, and created a line
  // later it would keep true and leave the setting on.
  const BoolSettingRestorer restorer(settings, kExperimentalScheduler);
  if (settings != nullptr) settings->setBoolSetting(kExperimentalScheduler, true);
  postHint(autoScheduling() ? editing::ProjectViewUpdateHints::Rescheduled
                            : editing::ProjectViewUpdateHints::ForceRescheduled,
           "schedule > schedule now (experimental)");
  projectDocument()->Modify(true);
}

// wxWidgets toggles a check item's mark itself when it is clicked, so only the pipeline's switch
// is turned here.
void ProjectView::onScheduleAutoScheduling(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Auto Scheduling");
  setAutoScheduling(!autoScheduling());
}

void ProjectView::onScheduleCreateStorepoint(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Create Storepoint");
  const schedule::Storepoint* storepoint = projectDocument()->getProjectManager().getActiveStorepoint();
  if (storepoint == nullptr) return;
  // The dialog is told which storepoint is active by its uuid. Its result is not used here, so no
  // hint follows from this method.
  dialogSeam().showCreateStorepoint({GetFrame(), "Create Storepoint", kDialogSize}, *this, storepoint->uuid);
}

void ProjectView::onScheduleManageStorepoints(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Manage Storepoints");
  dialogSeam().showManageStorepoints({GetFrame(), "Manage Storepoints", kDialogSize}, *this);
}

void ProjectView::onScheduleCompareStorepoints(wxCommandEvent&) {
  const MenuTrace trace("Schedule > Compare Storepoints");
  dialogSeam().showComparison({GetFrame(), "Comparisons", kDialogSize}, *this);
}

}  // namespace orvanto
