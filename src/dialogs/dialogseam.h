#pragma once
// The one way the menus' handlers, and the document's questions, reach their
// modal dialogs. There is one
// call per dialog kind: it shows the dialog modally with the parent, caption
// and size the handler gives, and answers the dialog's result (wxID_OK or
// another id) with the values the handler reads back. A kind whose dialog the
// program does not have yet answers false to isAvailable, and the menu
// builder disables its item; its call answers wxID_CANCEL and changes nothing.
//
//   DialogSeam& seam = dialogSeam();
//   if (seam.isAvailable(DialogKind::Sort)) ...
//   SortAnswer answer{current keys};
//   if (seam.showSort({frame, "Sort Schedule", {267, 185}}, view, answer) == wxID_OK) apply(answer);
//
// Tests put a seam of their own in place for a scope, answering OK or Cancel
// with the values they choose:
//
//   class SortOkSeam : public DialogSeam { ... override showSort and isAvailable ... };
//   ScopedDialogSeam seam(std::make_unique<SortOkSeam>());
//
// or with the program's own dialog, answered in place (dialoghold.h).
//
// GUI thread only.

#include "ground/spellcheckengine.h"
#include "layout/nodedateoptions.h"
#include "newprojectdefaults.h"
#include "projectinfoform.h"
#include "scheduleoptions.h"
#include "timebase.h"
#include "uuid.h"
#include "xer_export/xerexportoptions.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class wxView;
class wxWindow;

namespace editing {
struct PasteOptions;
struct RelationshipSpec;
}  // namespace editing

namespace schedule {
class Activity;
class ProjectManager;
class Storepoint;
struct SortColumn;
enum class ExplanationType : std::int32_t;
}  // namespace schedule

namespace orvanto {

class EditRelationshipsHost;
class FormatHost;
struct ColumnSettingsAnswer;
class SettingsStore;
struct UserDefinedFieldsAnswer;
struct FeedbackAnswer;
struct CrashAnswer;
struct CsvImportAnswer;
struct P3ImportProgressRun;
class ImportProgressUserInterface;
class XerImportUserInterface;

enum class DialogKind {
  ProjectInfo,
  PageLayout,
  Calculations,
  SchedulingOptions,
  BeginUpdate,
  UpdateOnSchedule,
  LayoutManager,
  Sort,
  CreateStorepoint,
  ManageStorepoints,
  Comparison,
  NodeDateOptions,
  P3Import,
  // The Format and Info menus'.
  OptionsWindow,
  CodeLibrary,
  CalendarCreator,
  CostAccountDialog,
  CostAccountAssign,
  ResourceLibraryDialog,
  UserDefinedFieldsDialog,
  // The Tools menu's.
  SpellCheck,
  Filters,
  FiltersDev,
  Reports,
  // The Help menu's.
  About,
  SendFeedback,
  // The CPM checker walk's, and the Tools menu's for its explanations.
  CreateExplanation,
  CpmCheckerSettings,
  ReviewExplanations,
  // The Edit menu's and the chart's.
  Paste,
  MultiRelate,
  EditRelationships,
  Renumber,
  FindCalendar,
  // The main frame's imports.
  CsvImport,
  P3ImportProgress,
  ImportProgress,
  XerImport,
  // At start-up.
  CrashReport,
  UpdateNotice,
  // The project document's questions.
  NewProject,
  FileLocked,
  ExportXer,
  ExportSdef,
};

// Where and how a dialog shows.
struct DialogPlacement {
  wxWindow* parent = nullptr;
  wxString caption;
  wxSize size;
  wxPoint position = wxDefaultPosition;
};

// ---- The cost account picker ----

// The prompt above the tree (empty: the picker's own) and, after OK, the
// account the planner picked.
struct CostAccountAssignAnswer {
  wxString prompt;
  schedule::Uuid pickedAccount{};
};

// ---- The P3 and SureTrak import dialog ----

enum class P3ImportKind {
  P3 = 0,
  SureTrak = 1,
};

struct P3ImportAnswer {
  // What the dialog is shown for.
  P3ImportKind kind = P3ImportKind::P3;
  bool btrieveAvailable = false;
  // Where the dialog remembers its folder (not owned; null: nothing is
  // remembered), the manual at a help context, and the local conversion server.
  SettingsStore* settings = nullptr;
  std::function<void(int context)> showHelp;
  std::function<void()> startServer;
  // What the user chose: the radio buttons "Activity Codes" and "Use code and
  // value descriptions when available", the projects (UTF-8 names) and their
  // folder, the check box "Bulk import ..." and "Save projects to folder:".
  bool organizeByActivityCodes = false;
  bool useDescriptions = false;
  std::vector<std::string> selectedProjects;
  std::filesystem::path projectsFolder;
  bool bulk = false;
  std::filesystem::path saveFolder;
};

// ---- What the File menu's dialogs answer ----

// Project Info writes the project itself on OK; `change` then says whether
// the project start or the data date moved.
struct ProjectInfoAnswer {
  editing::ProjectInfoChange change;
};

// ---- What the Schedule menu's dialogs answer ----
// Each holds the values the dialog starts from, and after OK those chosen.

struct SortAnswer {
  // The active layout's sort keys (layout/layout.h).
  std::vector<schedule::SortColumn> keys;
};

struct CalculationsAnswer {
  // Cost to date and resource statusing: 0 at completion percent complete,
  // 1 original, 2 physical (schedule::CostToDateMethod).
  std::int32_t costToDateMethod = 0;
  std::int32_t resourceStatusingMethod = 0;
  // "Link Remaining Duration and Original Duration for unstarted activities".
  bool linkRemainingDuration = true;
};

struct SchedulingOptionsAnswer {
  schedule::ScheduleOptions options;
};

struct BeginUpdateAnswer {
  schedule::Instant dataDate;
  bool newStorepoint = false;
  std::string storepointName;
};

struct UpdateOnScheduleAnswer {
  schedule::Instant dataDate;
};

// ---- The Info menu's dialogs ----

// After OK, whether the calendar editor took a calendar out of the schedule:
// older commands may still refer to it.
struct CalendarCreatorAnswer {
  bool removedCalendars = false;
};

// ---- The View menu's dialogs ----

// The node date options dialog edits `options`, which it starts from.
struct NodeDateOptionsAnswer {
  schedule::NodeDateOptions options;
};

// ---- The CPM checker walk's dialog ----

// Create Explanation asks for the explanation of one finding: of `type`, on
// the activity of `activity` (whose ID is `activityId`). After OK, `text`
// holds it (UTF-8).
struct CreateExplanationAnswer {
  schedule::ExplanationType type{};
  schedule::Uuid activity{};
  std::string activityId;
  std::string text;
};

// ---- The Edit menu's and the chart's dialogs ----

// Multi-Relate relates `activity` of the view's active schedule to others in
// one step: to successors, titled "Add Successor", or else to predecessors.
// `relationshipType` is the type the dialog starts on and after OK the type
// chosen, as schedule::Relationship numbers them; `checkedIds` holds after OK
// the IDs of the activities checked, in list order.
struct MultiRelateAnswer {
  const schedule::Activity* activity = nullptr;
  bool successors = true;
  std::int32_t relationshipType = 0;
  std::vector<std::string> checkedIds;
};

// Renumber proposes new IDs for `activities` (uuids of the view's active
// schedule, in view order) from `baseId` (UTF-8); after OK, `newIds` holds
// each one's new ID as editing::RenumberActivitiesCommand takes them.
struct RenumberAnswer {
  std::vector<schedule::Uuid> activities;
  std::string baseId;
  std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash> newIds;
};

// Find Calendar asks for one date beside `prompt`: `date` is the day it opens
// on (today when unset) and after OK the day chosen, at 00:00; unset when the
// planner emptied the picker.
struct FindCalendarAnswer {
  wxString prompt;
  schedule::Instant date;
};

// ---- At start-up ----

// What the update notice tells: the download's address and link text, and the
// release notes' address (empty: no "What's New"). Nothing comes back.
struct UpdateNoticeAnswer {
  wxString downloadUrl;
  wxString downloadLabel;
  wxString notesUrl;
};

// ---- The project document's questions ----

// After any answer but Cancel, the new project's title, description, calendar
// and start as the New Project dialog holds them.
struct NewProjectDialogAnswer {
  editing::NewProjectChoices choices;
};

// The file-in-use dialog shows who holds the file and since when
// (editing::lockOwnerLabel, lockDateLabel). It answers wxID_OK for "Open
// Read-Only", FileLockedDialog::kRemoveLockId for "Remove Lock" and
// wxID_CANCEL for Cancel.
struct FileLockedAnswer {
  std::string owner;
  std::string date;
};

// The XER export's options for `project`; after OK, those chosen.
struct ExportXerAnswer {
  const schedule::ProjectManager* project = nullptr;
  prj_convert::XerExportOptions options;
};

// The SDEF export's settings, which the dialog keeps in `project` itself on
// OK; `changedProject` then says whether that changed any of them.
struct ExportSdefAnswer {
  schedule::ProjectManager* project = nullptr;
  bool changedProject = false;
};

// The views' dialogs get the view (a ProjectView) as the toolkit's wxView:
// its document (document/projectdocument.h) holds the project and takes the
// commands, its frame parents what they show.
class DialogSeam {
 public:
  virtual ~DialogSeam();

  // The program's own seam has every dialog but Page Layout, the layout
  // manager, Sort, the storepoint dialogs, Comparison, the spell checker's,
  // Filters and Reports (isAvailable lists them).
  virtual bool isAvailable(DialogKind kind) const;

  // One call per dialog kind follows, each with its answer's values; the
  // base shows the program's own dialog (dialoghold.h), or answers
  // wxID_CANCEL after logging that the dialog is missing.

  virtual int showP3Import(const DialogPlacement& placement, P3ImportAnswer& answer);
  // ---- File menu ----
  // Project Info edits the project of `view`, Page Layout the page layout of
  // its active layout; each applies its own changes on OK. Project Info
  // answers what its OK changed.
  virtual int showProjectInfo(const DialogPlacement& placement, wxView& view, ProjectInfoAnswer& answer);
  virtual int showPageLayout(const DialogPlacement& placement, wxView& view);
  // ---- The Schedule menu's ----
  virtual int showSort(const DialogPlacement& placement, wxView& view, SortAnswer& answer);
  virtual int showCalculations(const DialogPlacement& placement, CalculationsAnswer& answer);
  virtual int showSchedulingOptions(const DialogPlacement& placement, SchedulingOptionsAnswer& answer);
  virtual int showBeginUpdate(const DialogPlacement& placement, wxView& view, BeginUpdateAnswer& answer);
  virtual int showUpdateOnSchedule(const DialogPlacement& placement, wxView& view, UpdateOnScheduleAnswer& answer);
  // These three make their changes themselves, to the view's project.
  virtual int showCreateStorepoint(const DialogPlacement& placement, wxView& view,
                                   const schedule::Uuid& activeStorepoint);
  virtual int showManageStorepoints(const DialogPlacement& placement, wxView& view);
  virtual int showComparison(const DialogPlacement& placement, wxView& view);
  // ---- The View menu's dialogs ----
  // The layout manager of `view`, which makes its own changes.
  virtual int showLayoutManager(const DialogPlacement& placement, wxView& view);
  // After OK the options chosen; after Cancel the default ones.
  virtual int showNodeDateOptions(const DialogPlacement& placement, NodeDateOptionsAnswer& answer);
  // ---- The Format and Info menus' dialogs ----
  // The Format options window of the view `host` stands for, showing page
  // `page` (0 Timescale to 7 Critical) first; it applies its pages itself on OK.
  virtual int showOptionsWindow(const DialogPlacement& placement, FormatHost& host, int page);
  // Whether the window has a page of its own at `page`; a tab the program
  // lacks shows empty and its openers stay disabled. The base answers from
  // the program's page table (formatpagetable.h).
  virtual bool isFormatPageAvailable(int page) const;
  // The label and width of one table column, for the Columns page
  // (columnsettings.h); after OK, answer.column holds those chosen.
  virtual int showColumnSettings(const DialogPlacement& placement, ColumnSettingsAnswer& answer);
  // The library editors of `view`'s project; each submits its own command on
  // OK.
  virtual int showCodeLibrary(const DialogPlacement& placement, wxView& view);
  virtual int showCostAccounts(const DialogPlacement& placement, wxView& view);
  // Picks one account of `view`'s project; changes nothing.
  virtual int showCostAccountAssign(const DialogPlacement& placement, wxView& view, CostAccountAssignAnswer& answer);
  virtual int showResourceLibrary(const DialogPlacement& placement, wxView& view);
  // Edits the storepoint's calendars in place.
  virtual int showCalendarCreator(const DialogPlacement& placement, schedule::Storepoint& storepoint,
                                  CalendarCreatorAnswer& answer);
  // Edits `answer`'s copy of the field library (userdefinedfieldsanswer.h);
  // the caller submits it after OK.
  virtual int showUserDefinedFields(const DialogPlacement& placement, wxView& view, UserDefinedFieldsAnswer& answer);
  // ---- The Tools menu's dialogs ----
  // The spell-check dialog of `view`, not shown: the engine shows it for each
  // misspelled word once attached, and the dialog tells the view when the
  // user closes it. The base gives none.
  virtual std::unique_ptr<SpellCheckUserInterface> createSpellCheckDialog(const DialogPlacement& placement,
                                                                          SpellCheckEngine& engine, wxView& view);
  // These apply their own changes to the project of `view`.
  virtual int showFilters(const DialogPlacement& placement, wxView& view);
  virtual int showFiltersDev(const DialogPlacement& placement, wxView& view);
  virtual int showReports(const DialogPlacement& placement, wxView& view);
  // ---- The Help menu's dialogs ----
  // The About box, showing the license text file of `installationFolder`
  // (aboutorvanto.h); changes nothing.
  virtual int showAbout(const DialogPlacement& placement, const std::filesystem::path& installationFolder);
  // The feedback dialog; after OK, `answer` holds the comments, the e-mail
  // address and the two check boxes (ground/feedbackreport.h).
  virtual int showSendFeedback(const DialogPlacement& placement, FeedbackAnswer& answer);
  // ---- The CPM checker walk's dialog ----
  virtual int showCreateExplanation(const DialogPlacement& placement, CreateExplanationAnswer& answer);
  // ---- The Tools menu's CPM checker dialogs ----
  // The checker's nine limits of `view`'s project, stored on Save (which
  // answers wxID_SAVE).
  virtual int showCpmCheckerSettings(const DialogPlacement& placement, wxView& view);
  // The explanations of `view`'s active schedule, written back on OK; the
  // caller shows it only when there is at least one.
  virtual int showReviewExplanations(const DialogPlacement& placement, wxView& view);
  // ---- The Edit menu's and the chart's dialogs ----
  // After OK, how the pasted activities are named and what comes along
  // (editing/pasteoptions.h).
  virtual int showPaste(const DialogPlacement& placement, editing::PasteOptions& answer);
  // Over the activities of `view`'s active schedule; the caption follows
  // answer.successors.
  virtual int showMultiRelate(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer);
  // The relationship editor (editrelationships.h) over `relationships` of the
  // active schedule of `host`'s project; it submits its own changes on OK.
  virtual int showEditRelationships(const DialogPlacement& placement, EditRelationshipsHost& host,
                                    const std::vector<editing::RelationshipSpec>& relationships);
  // Over the activities of `view`'s active schedule; changes nothing.
  virtual int showRenumber(const DialogPlacement& placement, wxView& view, RenumberAnswer& answer);
  // Fitted to its controls and centred on the parent, wherever
  // placement.position asks.
  virtual int showFindCalendar(const DialogPlacement& placement, FindCalendarAnswer& answer);
  // ---- The main frame's imports ----
  // The CSV import's options for the file of `answer` (csvimportanswer.h).
  virtual int showCsvImport(const DialogPlacement& placement, CsvImportAnswer& answer);
  // Runs run.work on a worker thread behind the P3 import's progress window
  // (p3importprogressrun.h), which has its own caption and size and ends once
  // the work has said it finished and the planner pressed OK; returns only
  // after the work has returned.
  virtual int runP3ImportProgress(const DialogPlacement& placement, P3ImportProgressRun& run);
  // The windows the Microsoft Project and XER imports keep up while they run
  // (importwindows.h), over placement.parent and not shown yet: the "Import"
  // window has its own caption and size, the XER import's window takes the
  // placement's.
  virtual std::unique_ptr<ImportProgressUserInterface> createImportProgressWindow(const DialogPlacement& placement);
  virtual std::unique_ptr<XerImportUserInterface> createXerImportWindow(const DialogPlacement& placement);
  // ---- At start-up ----
  // "Fatal Error" after a run that crashed; after OK, `answer` holds the
  // comments, the e-mail address and the check box (ground/feedbackreport.h).
  virtual int showCrashReport(const DialogPlacement& placement, CrashAnswer& answer);
  virtual int showUpdateNotice(const DialogPlacement& placement, const UpdateNoticeAnswer& answer);
  // ---- The project document's questions (dialogseamdocument.cpp) ----
  virtual int showNewProject(const DialogPlacement& placement, NewProjectDialogAnswer& answer);
  virtual int showFileLocked(const DialogPlacement& placement, FileLockedAnswer& answer);
  virtual int showExportXer(const DialogPlacement& placement, ExportXerAnswer& answer);
  virtual int showExportSdef(const DialogPlacement& placement, ExportSdefAnswer& answer);

 protected:
  // Logs, at ERROR, that a handler reached a dialog the program lacks.
  static int unavailable(DialogKind kind);
};

// The seam in place: the program's own unless a test installed another.
DialogSeam& dialogSeam();

// Puts a seam in place for its own lifetime and the previous one back after.
class ScopedDialogSeam {
 public:
  explicit ScopedDialogSeam(std::unique_ptr<DialogSeam> seam);
  ~ScopedDialogSeam();
  ScopedDialogSeam(const ScopedDialogSeam&) = delete;
  ScopedDialogSeam& operator=(const ScopedDialogSeam&) = delete;

  DialogSeam& get() const { return *seam_; }

 private:
  std::unique_ptr<DialogSeam> seam_;
  DialogSeam* previous_;
};

}  // namespace orvanto
