#pragma once
// Command identifiers shared by the main frame, the project windows, their
// toolbar, accelerators and context menus. A project window's menu item that
// carries one of the frame's identifiers propagates to the frame's handler,
// so the two must never drift apart. New, Open, Close, Save, Save As, Exit,
// Undo, Redo and About use the toolkit's own identifiers (wxID_NEW and so
// on), which the document manager understands. Submenus carry identifiers of
// their own that no handler serves.

#include <wx/defs.h>

namespace orvanto::command {

// ---- Edit > Copy Cells To: the submenu, then one item per offered column,
// numbered from the first on ----
inline constexpr wxWindowID CopyCellsToMenu = 1;
inline constexpr wxWindowID CopyCellsToFirst = 2;
inline constexpr wxWindowID CopyCellsToLast = 1000;

// ---- Main frame: File, Tools > Import and the developer menu ----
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

// ---- The chart's context menus: the relationships under the mouse ----
inline constexpr wxWindowID EditRelationships = 1025;
inline constexpr wxWindowID DeleteRelationship = 1026;
inline constexpr wxWindowID LagTo = 1027;

// ---- Toolbar: the pane tools and Print ----
inline constexpr wxWindowID ToggleActivityEditor = 1028;
inline constexpr wxWindowID ToggleActivityCodes = 1029;
inline constexpr wxWindowID TogglePredecessors = 1030;
inline constexpr wxWindowID ToggleSuccessors = 1031;
inline constexpr wxWindowID ToggleResourceAssignments = 1032;
inline constexpr wxWindowID ToggleTimescaledGraphs = 1033;
inline constexpr wxWindowID ToggleUserDefinedFields = 1034;
inline constexpr wxWindowID Print = 1041;

// ---- File ----
inline constexpr wxWindowID ProjectInfo = 1036;
inline constexpr wxWindowID PageSetup = 1037;
inline constexpr wxWindowID PrintPreview = 1038;
inline constexpr wxWindowID PageLayout = 1039;
inline constexpr wxWindowID FilePrint = 1040;

// ---- Edit (Cut, Copy and Paste are also toolbar tools) ----
inline constexpr wxWindowID Cut = 1043;
inline constexpr wxWindowID Copy = 1044;
inline constexpr wxWindowID Paste = 1045;
inline constexpr wxWindowID FillCell = 1046;
inline constexpr wxWindowID Delete = 1047;
inline constexpr wxWindowID FindActivity = 1048;
inline constexpr wxWindowID FindReplace = 1049;
inline constexpr wxWindowID SelectAll = 1051;
inline constexpr wxWindowID InvertSelection = 1052;
inline constexpr wxWindowID LinkMenu = 1055;
inline constexpr wxWindowID LinkFS = 1056;
inline constexpr wxWindowID LinkSF = 1057;
inline constexpr wxWindowID LinkFF = 1058;
inline constexpr wxWindowID LinkSS = 1059;
inline constexpr wxWindowID UnlinkMenu = 1060;
inline constexpr wxWindowID UnlinkFS = 1061;
inline constexpr wxWindowID UnlinkSF = 1062;
inline constexpr wxWindowID UnlinkFF = 1063;
inline constexpr wxWindowID UnlinkSS = 1064;
inline constexpr wxWindowID UnlinkAll = 1065;
inline constexpr wxWindowID RenumberAll = 1066;
inline constexpr wxWindowID RenumberSelected = 1067;
inline constexpr wxWindowID CollapseNetworkLines = 1068;

// ---- View, kept in step by the main frame; the node dates and Hide Other
// Paths come from the context menus only ----
inline constexpr wxWindowID ManageLayouts = 1070;
inline constexpr wxWindowID ViewBarChart = 1072;
inline constexpr wxWindowID ViewNetwork = 1073;
inline constexpr wxWindowID ViewPredecessors = 1074;
inline constexpr wxWindowID ViewSuccessors = 1075;
inline constexpr wxWindowID ViewResourceAssignments = 1076;
inline constexpr wxWindowID ViewTimescaledGraphs = 1077;
inline constexpr wxWindowID ViewActivityEditor = 1078;
// Also the toolbar's Task Notes tool.
inline constexpr wxWindowID ToggleTaskNotes = 1079;
inline constexpr wxWindowID ViewTaskNotes = ToggleTaskNotes;
inline constexpr wxWindowID ViewUserDefinedFields = 1080;
inline constexpr wxWindowID ViewStartNodeDate = 1081;
inline constexpr wxWindowID ViewFinishNodeDate = 1082;
inline constexpr wxWindowID ViewShowRelationships = 1083;
inline constexpr wxWindowID ViewShowNonDrivingRelationships = 1084;
inline constexpr wxWindowID ViewShowRetainedLogicRelationships = 1085;
inline constexpr wxWindowID ViewHideCompleted = 1086;
inline constexpr wxWindowID ViewHideNonCritical = 1087;
inline constexpr wxWindowID ViewHideOtherPaths = 1088;
inline constexpr wxWindowID ViewActivityCodes = 1089;

// ---- Insert (Insert Activity comes from the Insert key; numbering and net
// have no item) ----
inline constexpr wxWindowID InsertActivity = 1090;
inline constexpr wxWindowID InsertUnrelated = 1091;
inline constexpr wxWindowID InsertRelated = 1092;
inline constexpr wxWindowID InsertActivityNumbering = 1093;
inline constexpr wxWindowID InsertNet = 1094;
inline constexpr wxWindowID InsertText = 1095;
inline constexpr wxWindowID InsertImage = 1096;

// ---- Format (each a page of the format window; not in menu order) ----
inline constexpr wxWindowID FormatColumns = 1097;
inline constexpr wxWindowID FormatBars = 1098;
inline constexpr wxWindowID FormatNetwork = 1099;
inline constexpr wxWindowID FormatSightlines = 1100;
inline constexpr wxWindowID FormatOrganization = 1101;
inline constexpr wxWindowID FormatDates = 1102;
inline constexpr wxWindowID FormatCritical = 1103;
inline constexpr wxWindowID FormatTimescale = 1104;

// ---- Tools (Spell Check and Filters are also toolbar tools), with its
// Import and Export submenus ----
inline constexpr wxWindowID SpellCheck = 1105;
inline constexpr wxWindowID Filters = 1106;
inline constexpr wxWindowID FiltersDeveloper = 1107;
inline constexpr wxWindowID ToolsImportMenu = 1108;
inline constexpr wxWindowID ToolsImportP3 = 1109;
inline constexpr wxWindowID ToolsImportSureTrak = 1110;
inline constexpr wxWindowID ToolsImportMpx = 1111;
inline constexpr wxWindowID ToolsImportMsProjectXml = 1112;
inline constexpr wxWindowID ToolsImportCsv = 1113;
inline constexpr wxWindowID ToolsImportXer = 1114;
inline constexpr wxWindowID ToolsExportMenu = 1115;
inline constexpr wxWindowID ExportMpx = 1116;
inline constexpr wxWindowID ExportMsProjectXml = 1117;
inline constexpr wxWindowID ExportCsv = 1118;
inline constexpr wxWindowID ExportExcel = 1119;
inline constexpr wxWindowID ExportXer = 1120;
inline constexpr wxWindowID ExportSdef = 1121;
inline constexpr wxWindowID ExportRelationships = 1122;
inline constexpr wxWindowID Reports = 1123;
// Starts the CPM checker walk.
inline constexpr wxWindowID CpmChecker = 1168;
// The checker's limits and the review of its explanations.
inline constexpr wxWindowID CpmCheckerSettings = 1170;
inline constexpr wxWindowID ReviewExplanations = 1171;

// ---- Schedule (Schedule Now is also a toolbar tool and the F9 key) ----
inline constexpr wxWindowID Sort = 1132;
inline constexpr wxWindowID Calculations = 1133;
inline constexpr wxWindowID BeginUpdate = 1134;
inline constexpr wxWindowID EndUpdate = 1135;
inline constexpr wxWindowID CancelUpdate = 1136;
inline constexpr wxWindowID UpdateOnSchedule = 1137;
inline constexpr wxWindowID AutoScheduling = 1138;
inline constexpr wxWindowID ScheduleNow = 1139;
inline constexpr wxWindowID ScheduleNowExperimental = 1140;
inline constexpr wxWindowID SchedulingOptions = 1141;
inline constexpr wxWindowID CreateStorepoint = 1142;
inline constexpr wxWindowID ManageStorepoints = 1143;
inline constexpr wxWindowID CompareStorepoints = 1144;

// ---- Info ----
inline constexpr wxWindowID CodeLibrary = 1145;
inline constexpr wxWindowID Calendars = 1146;
inline constexpr wxWindowID CostAccounts = 1147;
inline constexpr wxWindowID ResourceLibrary = 1148;
inline constexpr wxWindowID UserDefinedFields = 1149;
inline constexpr wxWindowID Wbs = 1150;

// ---- Toolbar: zoom and the network's mouse modes (consecutive, in the
// order of the modes) ----
inline constexpr wxWindowID ZoomIn = 1151;
inline constexpr wxWindowID ZoomActual = 1152;
inline constexpr wxWindowID ZoomOut = 1153;
inline constexpr wxWindowID MouseModeEdit = 1154;
inline constexpr wxWindowID MouseModeDrawActivity = 1155;
inline constexpr wxWindowID MouseModeDrawText = 1156;
inline constexpr wxWindowID MouseModeDrawImage = 1157;

// ---- The project window's developer menu (the main frame serves its
// 1013 to 1019) ----
inline constexpr wxWindowID ToggleFps = 1158;
inline constexpr wxWindowID DeveloperAutoSave = 1159;
inline constexpr wxWindowID ClearFileHistory = 1160;
inline constexpr wxWindowID ExportDot = 1161;
inline constexpr wxWindowID HighlightXerDifferences = 1162;

// ---- Help, of the main frame and of the project window alike ----
inline constexpr wxWindowID HelpManual = 1163;
inline constexpr wxWindowID CheckForUpdates = 1164;
inline constexpr wxWindowID SendFeedback = 1165;
inline constexpr wxWindowID ShowAutoSaves = 1166;
inline constexpr wxWindowID Website = 1167;
inline constexpr wxWindowID About = wxID_ABOUT;

// ---- The network's context menu, served by the chart window ----
inline constexpr wxWindowID CollapseSelectedLines = 1169;
inline constexpr wxWindowID GroupByActivityCodes = 1172;

}  // namespace orvanto::command
