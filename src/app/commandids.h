#pragma once
// Command identifiers shared by the main frame and the project windows. A
// project window's menu item that carries one of the frame's identifiers
// propagates to the frame's handler, so the two must never drift apart.
// New, Open, Save, Exit, Undo, Redo and About use the toolkit's own
// identifiers (wxID_NEW and so on), which the document manager understands.

#include <wx/defs.h>

namespace orvanto::command {

// ---- Main frame menus ----
inline constexpr wxWindowID RecentProjects = 1001;
inline constexpr wxWindowID ImportMenu = 1006;
inline constexpr wxWindowID ImportP3 = 1007;
inline constexpr wxWindowID ImportSureTrak = 1008;
inline constexpr wxWindowID ImportMpx = 1009;
inline constexpr wxWindowID ImportMsProjectXml = 1010;
inline constexpr wxWindowID ImportCsv = 1011;
inline constexpr wxWindowID ImportXer = 1012;
inline constexpr wxWindowID ForceCrash = 1013;
inline constexpr wxWindowID ShowLog = 1014;
inline constexpr wxWindowID StartConversionServer = 1015;
inline constexpr wxWindowID BtrieveAvailable = 1016;
inline constexpr wxWindowID ExperimentalScheduler = 1017;
inline constexpr wxWindowID DecompressProject = 1018;
inline constexpr wxWindowID XerToSqlite = 1019;
inline constexpr wxWindowID HelpManual = 1163;
inline constexpr wxWindowID CheckForUpdates = 1164;
inline constexpr wxWindowID SendFeedback = 1165;
inline constexpr wxWindowID ShowAutoSaves = 1166;
inline constexpr wxWindowID Website = 1167;

// ---- Toolbar ----
inline constexpr wxWindowID ToggleActivityEditor = 1028;
inline constexpr wxWindowID ToggleActivityCodes = 1029;
inline constexpr wxWindowID TogglePredecessors = 1030;
inline constexpr wxWindowID ToggleSuccessors = 1031;
inline constexpr wxWindowID ToggleResourceAssignments = 1032;
inline constexpr wxWindowID ToggleTimescaledGraphs = 1033;
inline constexpr wxWindowID ToggleUserDefinedFields = 1034;
inline constexpr wxWindowID Print = 1041;
inline constexpr wxWindowID Cut = 1043;
inline constexpr wxWindowID Copy = 1044;
inline constexpr wxWindowID Paste = 1045;
// The toolbar's Task Notes toggle and the project window's View > Task Notes.
inline constexpr wxWindowID ToggleTaskNotes = 1079;
inline constexpr wxWindowID SpellCheck = 1105;
inline constexpr wxWindowID Filters = 1106;
inline constexpr wxWindowID ScheduleNow = 1139;
inline constexpr wxWindowID ZoomIn = 1151;
inline constexpr wxWindowID ZoomActual = 1152;
inline constexpr wxWindowID ZoomOut = 1153;
inline constexpr wxWindowID MouseModeEdit = 1154;
inline constexpr wxWindowID MouseModeDrawActivity = 1155;
inline constexpr wxWindowID MouseModeDrawText = 1156;
inline constexpr wxWindowID MouseModeDrawImage = 1157;

// ---- The project window's menus, kept in step by the main frame ----
inline constexpr wxWindowID ViewBarChart = 1072;
inline constexpr wxWindowID ViewNetwork = 1073;
inline constexpr wxWindowID ViewPredecessors = 1074;
inline constexpr wxWindowID ViewSuccessors = 1075;
inline constexpr wxWindowID ViewResourceAssignments = 1076;
inline constexpr wxWindowID ViewActivityEditor = 1078;
inline constexpr wxWindowID ViewTaskNotes = ToggleTaskNotes;
inline constexpr wxWindowID ViewUserDefinedFields = 1080;
inline constexpr wxWindowID ViewShowRelationships = 1083;
inline constexpr wxWindowID ViewShowNonDrivingRelationships = 1084;
inline constexpr wxWindowID ViewShowRetainedLogicRelationships = 1085;
inline constexpr wxWindowID ViewHideCompleted = 1086;
inline constexpr wxWindowID ViewHideNonCritical = 1087;
inline constexpr wxWindowID ViewActivityCodes = 1089;
inline constexpr wxWindowID DeveloperAutoSave = 1159;

}  // namespace orvanto::command
