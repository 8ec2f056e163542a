// The project view's command table: which id reaches which handler, for the
// menus, the toolbar, the accelerators and the context menus alike. A command
// of the project window reaches the view first, then the child frame, the
// main frame and the document manager; ids without a row here (the main
// frame's developer commands, the toolkit's file and undo commands) go on to
// them.

#include "ground/commandids.h"
#include "view/balloonnoteevent.h"
#include "view/projectview.h"

#include <wx/event.h>

#include <algorithm>
#include <iterator>

namespace orvanto {

std::span<const ProjectView::CommandRow> ProjectView::commandTable() {
  using V = ProjectView;
  static constexpr CommandRow kRows[] = {
      // ---- File ----
      {command::ProjectInfo, command::ProjectInfo, &V::onFileProjectInfo},
      {command::PageSetup, command::PageSetup, &V::onFilePageSetup},
      {command::PrintPreview, command::PrintPreview, &V::onFilePrintPreview},
      {command::PageLayout, command::PageLayout, &V::onFilePageLayout},
      {command::FilePrint, command::FilePrint, &V::onFilePrint},

      // ---- Edit ----
      {command::Cut, command::Cut, &V::onEditCut},
      {command::Copy, command::Copy, &V::onEditCopy},
      {command::Paste, command::Paste, &V::onEditPaste},
      {command::Delete, command::Delete, &V::onEditDelete},
      {command::SelectAll, command::SelectAll, &V::onEditSelectAll},
      {command::InvertSelection, command::InvertSelection, &V::onEditInvertSelection},
      {command::FillCell, command::FillCell, &V::onEditFillCell},
      {command::CopyCellsToFirst, command::CopyCellsToLast, &V::onEditCopyCellTo},
      {command::LinkFS, command::LinkFS, &V::onEditLinkFS},
      {command::LinkSF, command::LinkSF, &V::onEditLinkSF},
      {command::LinkFF, command::LinkFF, &V::onEditLinkFF},
      {command::LinkSS, command::LinkSS, &V::onEditLinkSS},
      {command::UnlinkAll, command::UnlinkAll, &V::onEditUnlinkAll},
      {command::UnlinkFS, command::UnlinkFS, &V::onEditUnlinkFS},
      {command::UnlinkSF, command::UnlinkSF, &V::onEditUnlinkSF},
      {command::UnlinkFF, command::UnlinkFF, &V::onEditUnlinkFF},
      {command::UnlinkSS, command::UnlinkSS, &V::onEditUnlinkSS},
      {command::CollapseNetworkLines, command::CollapseNetworkLines, &V::onEditCollapseNetworkLines},
      {command::FindReplace, command::FindReplace, &V::onEditFindReplace},

      // ---- View ----
      {command::ManageLayouts, command::ManageLayouts, &V::onViewManageLayouts},
      {command::ViewBarChart, command::ViewBarChart, &V::onViewBarchart},
      {command::ViewNetwork, command::ViewNetwork, &V::onViewNetwork},
      {command::ViewActivityEditor, command::ViewActivityEditor, &V::onViewActivityEditor},
      {command::ViewPredecessors, command::ViewPredecessors, &V::onViewPredecessors},
      {command::ViewSuccessors, command::ViewSuccessors, &V::onViewSuccessors},
      {command::ViewResourceAssignments, command::ViewResourceAssignments, &V::onViewResources},
      {command::ViewTimescaledGraphs, command::ViewTimescaledGraphs, &V::onViewTimescaledGraphs},
      {command::ViewShowRelationships, command::ViewShowRelationships, &V::onViewToggleRelationships},
      {command::ViewShowNonDrivingRelationships, command::ViewShowNonDrivingRelationships, &V::onViewToggleNonDriving},
      {command::ViewShowRetainedLogicRelationships, command::ViewShowRetainedLogicRelationships,
       &V::onViewToggleRetainedLogic},
      {command::ViewHideCompleted, command::ViewHideCompleted, &V::onViewHideCompleted},
      {command::ViewHideNonCritical, command::ViewHideNonCritical, &V::onViewHideNonCritical},
      {command::ViewHideOtherPaths, command::ViewHideOtherPaths, &V::onViewHideOtherPaths},
      {command::ViewTaskNotes, command::ViewTaskNotes, &V::onViewTaskNotes},
      {command::ViewUserDefinedFields, command::ViewUserDefinedFields, &V::onViewUserDefinedFields},
      {command::ViewStartNodeDate, command::ViewStartNodeDate, &V::onViewShowStartNodeDate},
      {command::ViewFinishNodeDate, command::ViewFinishNodeDate, &V::onViewShowFinishNodeDate},
      {command::ViewActivityCodes, command::ViewActivityCodes, &V::onViewActivityCodes},

      // ---- Insert ----
      {command::InsertActivity, command::InsertActivity, &V::onInsertActivity},
      {command::InsertUnrelated, command::InsertUnrelated, &V::onInsertActivityUnrelated},
      {command::InsertRelated, command::InsertRelated, &V::onInsertActivityRelated},
      {command::InsertActivityNumbering, command::InsertActivityNumbering, &V::onInsertActivityNumbering},
      {command::InsertNet, command::InsertNet, &V::onInsertNet},
      {command::InsertText, command::InsertText, &V::onInsertText},
      {command::InsertImage, command::InsertImage, &V::onInsertImage},

      // ---- Format ----
      {command::FormatTimescale, command::FormatTimescale, &V::onFormatTimescale},
      {command::FormatColumns, command::FormatColumns, &V::onFormatColumns},
      {command::FormatBars, command::FormatBars, &V::onFormatBars},
      {command::FormatNetwork, command::FormatNetwork, &V::onFormatNetworkDiagram},
      {command::FormatSightlines, command::FormatSightlines, &V::onFormatSightlines},
      {command::FormatOrganization, command::FormatOrganization, &V::onFormatOrganization},
      {command::FormatDates, command::FormatDates, &V::onFormatDates},
      {command::FormatCritical, command::FormatCritical, &V::onFormatCritical},

      // ---- Tools ----
      {command::SpellCheck, command::SpellCheck, &V::onToolsSpellChecker},
      {command::Filters, command::Filters, &V::onToolsFilters},
      {command::FiltersDeveloper, command::FiltersDeveloper, &V::onToolsFiltersDev},
      {command::ToolsImportXer, command::ToolsImportXer, &V::onToolsImportXer},
      {command::ToolsImportMsProjectXml, command::ToolsImportMsProjectXml, &V::onToolsImportMsXml},
      {command::ToolsImportMpx, command::ToolsImportMpx, &V::onToolsImportMpx},
      {command::ToolsImportP3, command::ToolsImportP3, &V::onToolsImportP3},
      {command::ToolsImportSureTrak, command::ToolsImportSureTrak, &V::onToolsImportSureTrak},
      {command::Reports, command::Reports, &V::onToolsReports},
      {command::CpmChecker, command::CpmChecker, &V::onToolsCpmChecker},
      {command::ExportMpx, command::ExportMpx, &V::onToolsExportMpx},
      {command::ExportMsProjectXml, command::ExportMsProjectXml, &V::onToolsExportXml},
      {command::ExportXer, command::ExportXer, &V::onToolsExportXer},
      {command::ExportExcel, command::ExportExcel, &V::onToolsExportExcel},
      {command::ExportSdef, command::ExportSdef, &V::onToolsExportSdef},
      {command::ToolsImportCsv, command::ToolsImportCsv, &V::onToolsImportCsv},
      {command::ExportCsv, command::ExportCsv, &V::onToolsExportCsv},
      {command::ExportRelationships, command::ExportRelationships, &V::onToolsExportRelationships},

      // ---- Schedule ----
      {command::Sort, command::Sort, &V::onScheduleSort},
      {command::Calculations, command::Calculations, &V::onScheduleCalculations},
      {command::BeginUpdate, command::BeginUpdate, &V::onScheduleBeginUpdate},
      {command::EndUpdate, command::EndUpdate, &V::onScheduleEndUpdate},
      {command::CancelUpdate, command::CancelUpdate, &V::onScheduleCancelUpdate},
      {command::UpdateOnSchedule, command::UpdateOnSchedule, &V::onScheduleUpdateOnSchedule},
      {command::ScheduleNow, command::ScheduleNow, &V::onScheduleNow},
      {command::ScheduleNowExperimental, command::ScheduleNowExperimental, &V::onScheduleNowExperimental},
      {command::AutoScheduling, command::AutoScheduling, &V::onScheduleAutoScheduling},
      {command::SchedulingOptions, command::SchedulingOptions, &V::onScheduleSchedulingOptions},
      {command::CreateStorepoint, command::CreateStorepoint, &V::onScheduleCreateStorepoint},
      {command::ManageStorepoints, command::ManageStorepoints, &V::onScheduleManageStorepoints},
      {command::CompareStorepoints, command::CompareStorepoints, &V::onScheduleCompareStorepoints},

      // ---- Info ----
      {command::CodeLibrary, command::CodeLibrary, &V::onInfoCodeLibrary},
      {command::Calendars, command::Calendars, &V::onInfoCalendars},
      {command::CostAccounts, command::CostAccounts, &V::onInfoCostAccounts},
      {command::ResourceLibrary, command::ResourceLibrary, &V::onInfoResourceLibrary},
      {command::UserDefinedFields, command::UserDefinedFields, &V::onInfoUserDefinedFields},
      {command::Wbs, command::Wbs, &V::onInfoWbs},

      // ---- Developer ----
      {command::ToggleFps, command::ToggleFps, &V::onToggleFps},
      {command::DeveloperAutoSave, command::DeveloperAutoSave, &V::onToggleAutoSave},
      {command::ClearFileHistory, command::ClearFileHistory, &V::onClearFileHistory},
      {command::ExportDot, command::ExportDot, &V::onExportDot},
      {command::HighlightXerDifferences, command::HighlightXerDifferences, &V::onHighlightXerDifferences},

      // ---- Help ----
      {command::HelpManual, command::HelpManual, &V::onHelpManual},
      {command::CheckForUpdates, command::CheckForUpdates, &V::onHelpCheckForUpdates},
      {command::SendFeedback, command::SendFeedback, &V::onHelpSendFeedback},
      {command::ShowAutoSaves, command::ShowAutoSaves, &V::onHelpShowAutoSaves},
      {command::Website, command::Website, &V::onHelpWebsite},
      {command::About, command::About, &V::onHelpAbout},

      // ---- Toolbar and context menus ----
      {command::MouseModeEdit, command::MouseModeEdit, &V::onPointerMode},
      {command::MouseModeDrawActivity, command::MouseModeDrawActivity, &V::onDrawActivityMode},
      {command::MouseModeDrawText, command::MouseModeDrawText, &V::onDrawTextMode},
      {command::MouseModeDrawImage, command::MouseModeDrawImage, &V::onDrawImageMode},
      {command::ZoomIn, command::ZoomIn, &V::onZoomIn},
      {command::ZoomActual, command::ZoomActual, &V::onZoomActual},
      {command::ZoomOut, command::ZoomOut, &V::onZoomOut},
      {command::DeleteRelationship, command::DeleteRelationship, &V::onDeleteRelationship},
      {command::LagTo, command::LagTo, &V::onLagTo},
      {command::Print, command::Print, &V::onFilePrint},
      {command::ToggleActivityEditor, command::ToggleActivityEditor, &V::onTogglePaneTool},
      {command::TogglePredecessors, command::TogglePredecessors, &V::onTogglePaneTool},
      {command::ToggleSuccessors, command::ToggleSuccessors, &V::onTogglePaneTool},
      {command::ToggleResourceAssignments, command::ToggleResourceAssignments, &V::onTogglePaneTool},
      {command::ToggleActivityCodes, command::ToggleActivityCodes, &V::onTogglePaneTool},
      {command::ToggleUserDefinedFields, command::ToggleUserDefinedFields, &V::onTogglePaneTool},
      {command::ToggleTimescaledGraphs, command::ToggleTimescaledGraphs, &V::onTogglePaneTool},
  };
  return kRows;
}

bool ProjectView::servesCommand(wxWindowID id) {
  const std::span<const CommandRow> rows = commandTable();
  return std::any_of(rows.begin(), rows.end(),
                     [id](const CommandRow& row) { return id >= row.first && id <= row.last; });
}

void ProjectView::bindCommandTable() {
  for (const CommandRow& row : commandTable()) Bind(wxEVT_MENU, row.handler, this, row.first, row.last);
  Bind(EVT_BALLOON_NOTE, &ProjectView::onBalloonNoteEvent, this);
}

}  // namespace orvanto
