// The project view's command table: which id reaches which handler, for the
// menus, the toolbar, the accelerators and the context menus alike. A command
// of the project window reaches the view first, then the child frame, the
// main frame and the document manager; ids without a row here (the main
// frame's developer commands, the toolkit's file and undo commands) go on to
// them.

#include "ground/commandids.h"
#include "relationship.h"
#include "view/balloonnoteevent.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"

#include <wx/event.h>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace orvanto {

namespace {

// Has no body, so only the specialization below can supply a type. Giving serve or serveWith
// something other than a pointer to member, such as a free function, therefore fails to compile.
template <class Member>
struct MemberOwner;
// Takes the class out of a pointer to member by matching its type: for &EditMenu::onEditLink,
// Owner is EditMenu, and serve and serveWith use it to pick the object from getMenuHandlers(). The
// language gives such a pointer the class that declares the member, so for an inherited handler
// &Derived::handler yields the base class, and get must then be able to find an object for that
// base.
template <class Owner, class Function>
struct MemberOwner<Function Owner::*> {
  using type = Owner;
};

// The row's handler: `member` of the view itself, or of the menu handler
// whose class it belongs to.
template <auto member>
void serve(ProjectView& view, wxCommandEvent& event, std::int32_t) {
  using Owner = typename MemberOwner<decltype(member)>::type;
  // The choice has to be made at compile time. A plain if would compile both branches for each
  // handler, and view.*member is ill-formed when the member belongs to a menu handler class that
  // ProjectView does not derive from. With if constexpr the branch not taken is never
  // instantiated. The unnamed last parameter is the row's data, which is dropped here; it is
  // present so that serve and serveWith have the same signature and fit the same field of a row.
  if constexpr (std::is_same_v<Owner, ProjectView>) {
    (view.*member)(event);
  } else {
    (view.getMenuHandlers().get<Owner>().*member)(event);
  }
}

// The row's handler when it serves several rows alike: `member` of the menu
// handler whose class it belongs to, given the row's data.
template <auto member>
void serveWith(ProjectView& view, wxCommandEvent& event, std::int32_t data) {
  using Owner = typename MemberOwner<decltype(member)>::type;
  (view.getMenuHandlers().get<Owner>().*member)(event, data);
}

}  // namespace

// The one list that both servesCommand and bindCommandTable read, so a row added here is bound and
// reported as served without a change elsewhere. The span points at an array with static storage:
// it stays valid for the rest of the program, and the address of a row may be kept, which
// bindCommandTable relies on.
std::span<const ProjectView::CommandRow> ProjectView::commandTable() {
  // A row holds the first and last id it serves, both included, then the handler and, for
  // serveWith, the data. Only the Copy Cells To row spans a range; the others repeat one id.
  // Choosing LinkSF, for example, calls EditMenu::onEditLink with Relationship::SF, so the four
  // link commands share one method. The pane tools share onTogglePaneTool through serve instead,
  // which passes no data, so that method has only the event to tell them apart. Two ids may share
  // a handler, as FilePrint and Print do, but an id must not appear in two rows.
  static constexpr CommandRow kRows[] = {
      // ---- File ----
      {command::ProjectInfo, command::ProjectInfo, &serve<&FileMenu::onFileProjectInfo>},
      {command::PageSetup, command::PageSetup, &serve<&FileMenu::onFilePageSetup>},
      {command::PrintPreview, command::PrintPreview, &serve<&FileMenu::onFilePrintPreview>},
      {command::PageLayout, command::PageLayout, &serve<&FileMenu::onFilePageLayout>},
      {command::FilePrint, command::FilePrint, &serve<&FileMenu::onFilePrint>},

      // ---- Edit ----
      {command::Cut, command::Cut, &serve<&ClipboardCommands::onEditCut>},
      {command::Copy, command::Copy, &serve<&ClipboardCommands::onEditCopy>},
      {command::Paste, command::Paste, &serve<&ClipboardCommands::onEditPaste>},
      {command::Delete, command::Delete, &serve<&EditMenu::onEditDelete>},
      {command::SelectAll, command::SelectAll, &serve<&EditMenu::onEditSelectAll>},
      {command::InvertSelection, command::InvertSelection, &serve<&EditMenu::onEditInvertSelection>},
      {command::FillCell, command::FillCell, &serve<&EditMenu::onEditFillCell>},
      {command::CopyCellsToFirst, command::CopyCellsToLast, &serve<&EditMenu::onEditCopyCellTo>},
      {command::LinkFS, command::LinkFS, &serveWith<&EditMenu::onEditLink>, schedule::Relationship::FS},
      {command::LinkSF, command::LinkSF, &serveWith<&EditMenu::onEditLink>, schedule::Relationship::SF},
      {command::LinkFF, command::LinkFF, &serveWith<&EditMenu::onEditLink>, schedule::Relationship::FF},
      {command::LinkSS, command::LinkSS, &serveWith<&EditMenu::onEditLink>, schedule::Relationship::SS},
      {command::UnlinkAll, command::UnlinkAll, &serveWith<&EditMenu::onEditUnlink>, EditMenu::kUnlinkAll},
      {command::UnlinkFS, command::UnlinkFS, &serveWith<&EditMenu::onEditUnlink>, schedule::Relationship::FS},
      {command::UnlinkSF, command::UnlinkSF, &serveWith<&EditMenu::onEditUnlink>, schedule::Relationship::SF},
      {command::UnlinkFF, command::UnlinkFF, &serveWith<&EditMenu::onEditUnlink>, schedule::Relationship::FF},
      {command::UnlinkSS, command::UnlinkSS, &serveWith<&EditMenu::onEditUnlink>, schedule::Relationship::SS},
      {command::RenumberAll, command::RenumberAll, &serve<&EditMenu::onEditRenumberAll>},
      {command::RenumberSelected, command::RenumberSelected, &serve<&EditMenu::onEditRenumberSelected>},
      {command::CollapseNetworkLines, command::CollapseNetworkLines, &serve<&EditMenu::onEditCollapseNetworkLines>},
      {command::FindReplace, command::FindReplace, &serve<&FindReplaceCommand::onEditFindReplace>},

      // ---- View ----
      {command::ManageLayouts, command::ManageLayouts, &serve<&ViewMenu::onViewManageLayouts>},
      {command::ViewBarChart, command::ViewBarChart, &serve<&ViewMenu::onViewBarchart>},
      {command::ViewNetwork, command::ViewNetwork, &serve<&ViewMenu::onViewNetwork>},
      {command::ViewActivityEditor, command::ViewActivityEditor, &serve<&ViewMenu::onViewActivityEditor>},
      {command::ViewPredecessors, command::ViewPredecessors, &serve<&ViewMenu::onViewPredecessors>},
      {command::ViewSuccessors, command::ViewSuccessors, &serve<&ViewMenu::onViewSuccessors>},
      {command::ViewResourceAssignments, command::ViewResourceAssignments, &serve<&ViewMenu::onViewResources>},
      {command::ViewTimescaledGraphs, command::ViewTimescaledGraphs, &serve<&ViewMenu::onViewTimescaledGraphs>},
      {command::ViewShowRelationships, command::ViewShowRelationships, &serve<&ViewMenu::onViewToggleRelationships>},
      {command::ViewShowNonDrivingRelationships, command::ViewShowNonDrivingRelationships,
       &serve<&ViewMenu::onViewToggleNonDriving>},
      {command::ViewShowRetainedLogicRelationships, command::ViewShowRetainedLogicRelationships,
       &serve<&ViewMenu::onViewToggleRetainedLogic>},
      {command::ViewHideCompleted, command::ViewHideCompleted, &serve<&ViewMenu::onViewHideCompleted>},
      {command::ViewHideNonCritical, command::ViewHideNonCritical, &serve<&ViewMenu::onViewHideNonCritical>},
      {command::ViewHideOtherPaths, command::ViewHideOtherPaths, &serve<&ViewMenu::onViewHideOtherPaths>},
      {command::ViewTaskNotes, command::ViewTaskNotes, &serve<&ViewMenu::onViewTaskNotes>},
      {command::ViewUserDefinedFields, command::ViewUserDefinedFields, &serve<&ViewMenu::onViewUserDefinedFields>},
      {command::ViewStartNodeDate, command::ViewStartNodeDate, &serve<&ViewMenu::onViewShowStartNodeDate>},
      {command::ViewFinishNodeDate, command::ViewFinishNodeDate, &serve<&ViewMenu::onViewShowFinishNodeDate>},
      {command::ViewActivityCodes, command::ViewActivityCodes, &serve<&ViewMenu::onViewActivityCodes>},

      // ---- Insert ----
      {command::InsertActivity, command::InsertActivity, &serve<&InsertMenu::onInsertActivity>},
      {command::InsertUnrelated, command::InsertUnrelated, &serve<&InsertMenu::onInsertActivityUnrelated>},
      {command::InsertRelated, command::InsertRelated, &serve<&InsertMenu::onInsertActivityRelated>},
      {command::InsertActivityNumbering, command::InsertActivityNumbering,
       &serve<&InsertMenu::onInsertActivityNumbering>},
      {command::InsertNet, command::InsertNet, &serve<&InsertMenu::onInsertNet>},
      {command::InsertText, command::InsertText, &serve<&InsertMenu::onInsertText>},
      {command::InsertImage, command::InsertImage, &serve<&InsertMenu::onInsertImage>},

      // ---- Format ----
      {command::FormatTimescale, command::FormatTimescale, &serve<&FormatMenu::onFormatTimescale>},
      {command::FormatColumns, command::FormatColumns, &serve<&FormatMenu::onFormatColumns>},
      {command::FormatBars, command::FormatBars, &serve<&FormatMenu::onFormatBars>},
      {command::FormatNetwork, command::FormatNetwork, &serve<&FormatMenu::onFormatNetworkDiagram>},
      {command::FormatSightlines, command::FormatSightlines, &serve<&FormatMenu::onFormatSightlines>},
      {command::FormatOrganization, command::FormatOrganization, &serve<&FormatMenu::onFormatOrganization>},
      {command::FormatDates, command::FormatDates, &serve<&FormatMenu::onFormatDates>},
      {command::FormatCritical, command::FormatCritical, &serve<&FormatMenu::onFormatCritical>},

      // ---- Tools ----
      {command::SpellCheck, command::SpellCheck, &serve<&ToolsMenu::onToolsSpellChecker>},
      {command::Filters, command::Filters, &serve<&ToolsMenu::onToolsFilters>},
      {command::FiltersDeveloper, command::FiltersDeveloper, &serve<&ToolsMenu::onToolsFiltersDev>},
      {command::ToolsImportXer, command::ToolsImportXer, &serve<&ToolsMenu::onToolsImportXer>},
      {command::ToolsImportMsProjectXml, command::ToolsImportMsProjectXml, &serve<&ToolsMenu::onToolsImportMsXml>},
      {command::ToolsImportMpx, command::ToolsImportMpx, &serve<&ToolsMenu::onToolsImportMpx>},
      {command::ToolsImportP3, command::ToolsImportP3, &serve<&ToolsMenu::onToolsImportP3>},
      {command::ToolsImportSureTrak, command::ToolsImportSureTrak, &serve<&ToolsMenu::onToolsImportSureTrak>},
      {command::Reports, command::Reports, &serve<&ToolsMenu::onToolsReports>},
      {command::CpmChecker, command::CpmChecker, &serve<&CpmCheckerWalk::onToolsCpmChecker>},
      {command::CpmCheckerSettings, command::CpmCheckerSettings, &serve<&ToolsMenu::onToolsCpmCheckerSettings>},
      {command::ReviewExplanations, command::ReviewExplanations, &serve<&ToolsMenu::onToolsReviewExplanations>},
      {command::ExportMpx, command::ExportMpx, &serve<&ToolsMenu::onToolsExportMpx>},
      {command::ExportMsProjectXml, command::ExportMsProjectXml, &serve<&ToolsMenu::onToolsExportXml>},
      {command::ExportXer, command::ExportXer, &serve<&ToolsMenu::onToolsExportXer>},
      {command::ExportExcel, command::ExportExcel, &serve<&ToolsMenu::onToolsExportExcel>},
      {command::ExportSdef, command::ExportSdef, &serve<&ToolsMenu::onToolsExportSdef>},
      {command::ToolsImportCsv, command::ToolsImportCsv, &serve<&ToolsMenu::onToolsImportCsv>},
      {command::ExportCsv, command::ExportCsv, &serve<&ToolsMenu::onToolsExportCsv>},
      {command::ExportRelationships, command::ExportRelationships, &serve<&ToolsMenu::onToolsExportRelationships>},

      // ---- Schedule ----
      {command::Sort, command::Sort, &serve<&ScheduleMenu::onScheduleSort>},
      {command::Calculations, command::Calculations, &serve<&ScheduleMenu::onScheduleCalculations>},
      {command::BeginUpdate, command::BeginUpdate, &serve<&ScheduleMenu::onScheduleBeginUpdate>},
      {command::EndUpdate, command::EndUpdate, &serve<&ScheduleMenu::onScheduleEndUpdate>},
      {command::CancelUpdate, command::CancelUpdate, &serve<&ScheduleMenu::onScheduleCancelUpdate>},
      {command::UpdateOnSchedule, command::UpdateOnSchedule, &serve<&ScheduleMenu::onScheduleUpdateOnSchedule>},
      {command::ScheduleNow, command::ScheduleNow, &serve<&ScheduleMenu::onScheduleNow>},
      {command::ScheduleNowExperimental, command::ScheduleNowExperimental,
       &serve<&ScheduleMenu::onScheduleNowExperimental>},
      {command::AutoScheduling, command::AutoScheduling, &serve<&ScheduleMenu::onScheduleAutoScheduling>},
      {command::SchedulingOptions, command::SchedulingOptions, &serve<&ScheduleMenu::onScheduleSchedulingOptions>},
      {command::CreateStorepoint, command::CreateStorepoint, &serve<&ScheduleMenu::onScheduleCreateStorepoint>},
      {command::ManageStorepoints, command::ManageStorepoints, &serve<&ScheduleMenu::onScheduleManageStorepoints>},
      {command::CompareStorepoints, command::CompareStorepoints, &serve<&ScheduleMenu::onScheduleCompareStorepoints>},

      // ---- Info ----
      {command::CodeLibrary, command::CodeLibrary, &serve<&InfoMenu::onInfoCodeLibrary>},
      {command::Calendars, command::Calendars, &serve<&InfoMenu::onInfoCalendars>},
      {command::CostAccounts, command::CostAccounts, &serve<&InfoMenu::onInfoCostAccounts>},
      {command::ResourceLibrary, command::ResourceLibrary, &serve<&InfoMenu::onInfoResourceLibrary>},
      {command::UserDefinedFields, command::UserDefinedFields, &serve<&InfoMenu::onInfoUserDefinedFields>},
      {command::Wbs, command::Wbs, &serve<&InfoMenu::onInfoWbs>},

      // ---- Developer ----
      {command::ToggleFps, command::ToggleFps, &serve<&DeveloperMenu::onToggleFps>},
      {command::DeveloperAutoSave, command::DeveloperAutoSave, &serve<&DeveloperMenu::onToggleAutoSave>},
      {command::ClearFileHistory, command::ClearFileHistory, &serve<&DeveloperMenu::onClearFileHistory>},
      {command::ExportDot, command::ExportDot, &serve<&DeveloperMenu::onExportDot>},
      {command::HighlightXerDifferences, command::HighlightXerDifferences,
       &serve<&DeveloperMenu::onHighlightXerDifferences>},

      // ---- Help ----
      {command::HelpManual, command::HelpManual, &serve<&HelpMenu::onHelpManual>},
      {command::CheckForUpdates, command::CheckForUpdates, &serve<&HelpMenu::onHelpCheckForUpdates>},
      {command::SendFeedback, command::SendFeedback, &serve<&HelpMenu::onHelpSendFeedback>},
      {command::ShowAutoSaves, command::ShowAutoSaves, &serve<&HelpMenu::onHelpShowAutoSaves>},
      {command::Website, command::Website, &serve<&HelpMenu::onHelpWebsite>},
      {command::About, command::About, &serve<&HelpMenu::onHelpAbout>},

      // ---- Toolbar and context menus ----
      {command::MouseModeEdit, command::MouseModeEdit, &serve<&ChartCommands::onPointerMode>},
      {command::MouseModeDrawActivity, command::MouseModeDrawActivity, &serve<&ChartCommands::onDrawActivityMode>},
      {command::MouseModeDrawText, command::MouseModeDrawText, &serve<&ChartCommands::onDrawTextMode>},
      {command::MouseModeDrawImage, command::MouseModeDrawImage, &serve<&ChartCommands::onDrawImageMode>},
      {command::ZoomIn, command::ZoomIn, &serve<&ZoomCommands::onZoomIn>},
      {command::ZoomActual, command::ZoomActual, &serve<&ZoomCommands::onZoomActual>},
      {command::ZoomOut, command::ZoomOut, &serve<&ZoomCommands::onZoomOut>},
      {command::DeleteRelationship, command::DeleteRelationship, &serve<&ChartCommands::onDeleteRelationship>},
      {command::LagTo, command::LagTo, &serve<&ChartCommands::onLagTo>},
      {command::EditRelationships, command::EditRelationships, &serve<&ChartCommands::onEditRelationships>},
      {command::Print, command::Print, &serve<&FileMenu::onFilePrint>},
      {command::ToggleActivityEditor, command::ToggleActivityEditor, &serve<&ChartCommands::onTogglePaneTool>},
      {command::TogglePredecessors, command::TogglePredecessors, &serve<&ChartCommands::onTogglePaneTool>},
      {command::ToggleSuccessors, command::ToggleSuccessors, &serve<&ChartCommands::onTogglePaneTool>},
      {command::ToggleResourceAssignments, command::ToggleResourceAssignments,
       &serve<&ChartCommands::onTogglePaneTool>},
      {command::ToggleActivityCodes, command::ToggleActivityCodes, &serve<&ChartCommands::onTogglePaneTool>},
      {command::ToggleUserDefinedFields, command::ToggleUserDefinedFields, &serve<&ChartCommands::onTogglePaneTool>},
      {command::ToggleTimescaledGraphs, command::ToggleTimescaledGraphs, &serve<&ChartCommands::onTogglePaneTool>},
  };
  // The array converts to a span that takes its length from the array's type, so no separate count
  // has to be kept in step when rows are added or removed.
  return kRows;
}

// Answers from the table alone and looks at neither the menus nor their state. A disabled command
// still counts as served, and so does an id in the Copy Cells To range for which the submenu has
// no item at the moment. Events bound outside the table, such as the balloon note event, are not
// covered.
bool ProjectView::servesCommand(wxWindowID id) {
  // Held in a variable so that begin and end come from the same span; this copies a pointer and a
  // length, not the rows.
  const std::span<const CommandRow> rows = commandTable();
  // Both ends are included. A row for a single command has first equal to last and matches just
  // that id, while the Copy Cells To row matches CopyCellsToFirst, CopyCellsToLast and the ids
  // between. The search goes row by row and stops at the first match, so the order of the rows
  // does not affect the answer.
  return std::any_of(rows.begin(), rows.end(),
                     [id](const CommandRow& row) { return id >= row.first && id <= row.last; });
}

// Binds on the view itself, which can take events because wxView is a wxEvtHandler. menuHandlers_
// must be set before the call, since the last line dereferences it. Call it once per view:
// wxWidgets does not merge equal bindings, so after a second call a handler that skips its event
// would be run again for the same command.
void ProjectView::bindCommandTable() {
  // The row must be taken by reference, because the lambda below keeps a reference to it long
  // after the loop has ended. That reference leads to the static array behind commandTable(). With
  // a copy as the loop variable, it would refer to an object that is gone after each pass, and the
  // first menu command would read dead memory.
  for (const CommandRow& row : commandTable()) {
    // One binding covers the row's whole id range, and the handler can read the actual id from the
    // event. wxWidgets uses the same event type for a toolbar click as for a menu choice, and
    // accelerators send it too, so wxEVT_MENU is enough for all of them. An event counts as
    // handled once the row's handler returns, unless that handler calls Skip, which lets it travel
    // on. Capturing this is sound because the binding belongs to the view and goes away with it.
    Bind(
        wxEVT_MENU, [this, &row](wxCommandEvent& event) { row.handler(*this, event, row.data); }, row.first, row.last);
  }
  // Balloon notes arrive as an event type of their own and not as a menu command, so they need a
  // binding apart from the table. No id is given, so it takes the event whatever id it carries.
  // The method is called directly on the CpmCheckerWalk object inside menuHandlers_, the same
  // object that serves the CpmChecker row, so both entry points work on the same state. The
  // binding stores that object's address, so the object must stay in place while the view can
  // receive events.
  Bind(EVT_BALLOON_NOTE, &CpmCheckerWalk::onBalloonNoteEvent, &menuHandlers_->get<CpmCheckerWalk>());
}

}  // namespace orvanto
