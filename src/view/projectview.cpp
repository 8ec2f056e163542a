/*
 * Builds, updates and takes down one project window. OnCreate makes the frame, menus, visualizer,
 * child windows and dock panes, and then the update pipeline, which needs the windows to be there.
 * Later changes arrive as hints in OnUpdate and go through that pipeline to the sink. Signals
 * about the active layout, the active storepoint and removed activities drop the chart regions and
 * the running gesture, which may refer to what has gone. OnClose undoes this in a fixed order:
 * gesture, signal connections, pipeline, dock manager, frame.
 */
#include "view/projectview.h"

#include "activechain.h"
#include "bitmapmanager.h"
#include "dialogs/assignresources.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/predsuccpanel.h"
#include "document/messageboxes.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/framesizes.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduleupdatestate.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "view/activitycodeselector.h"
#include "view/activityenddrags.h"
#include "view/barsplitter.h"
#include "view/chartcommands.h"
#include "view/chartscrolling.h"
#include "view/custommdichildframe.h"
#include "view/directvisualtextbox.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/editactivity.h"
#include "view/edituserdefinedfields.h"
#include "view/focusedtextbox.h"
#include "view/imagecache.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/mousehandler.h"
#include "view/networkactivitystroke.h"
#include "view/networkdragbar.h"
#include "view/networkimagegesture.h"
#include "view/networklinewindow.h"
#include "view/networktextgesture.h"
#include "view/projectmenus.h"
#include "view/projectviewmenucontext.h"
#include "view/projectviewvisualwindow.h"
#include "view/selectiongestures.h"
#include "view/shell.h"
#include "view/tasknotes.h"
#include "view/timeaxisgestures.h"
#include "view/timescalewindow.h"
#include "view/viewmenuhandlers.h"
#include "view/viewpredsucchost.h"
#include "view/viewupdatesink.h"
#include "view/viewwindowlinks.h"
#include "viewmenustates.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <cairo.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/debug.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace orvanto {

namespace {

// Format > Timescale, offered by the timescale's own menu.
// The network's line gutter is this wide, in logical pixels.
constexpr int kGutterWidth = 40;
// The activity editor pane is never smaller, in logical pixels.
const wxSize kEditorMinimum(200, 60);

// What a picture that does not decode shows: the question mark at the main
// frame's screen scale, 1x at least.
void questionMarkPicture(wxImage& picture) {
  // Also works without an application or a top window, then at scale 1. If the bitmap is not
  // valid, `picture` stays as it came.
  constexpr const char* kQuestionMark = "question-@x.png";
  const BitmapManager& pictures = BitmapManager::instance();
  wxWindow* frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  const wxBitmap& bitmap =
      frame ? pictures.getScaledBitmap(kQuestionMark, *frame, 1.0) : pictures.getBitmapForScale(kQuestionMark, 1.0);
  if (bitmap.IsOk()) picture = bitmap.ConvertToImage();
}

wxPanel* placeholder(wxWindow* parent, const wxString& name) {
  return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
}

// The table's width in chart units for the codes that group the view.
int tableWidthOf(const schedule::Layout& layout) {
  // The number of shown code options is the grouping depth, so the width has to be asked for again
  // whenever the grouping changes.
  const auto depth = static_cast<int>(layout.getShownCodeOptions().size());
  return static_cast<int>(layout.getTableManager().getTableWidth(depth));
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

// The menu context must be initialised before the handlers, the predecessor host and the loose
// items, which take a reference to it, and the handlers before the host, which takes their
// ChartCommands. C++ initialises members in the order the class declares them, not in the order of
// this list, so moving a declaration can break this.
ProjectView::ProjectView()
    : menuContext_(std::make_unique<ProjectViewMenuContext>(*this)),
      menuHandlers_(std::make_unique<ViewMenuHandlers>(*menuContext_)),
      predSuccHost_(std::make_unique<ViewPredSuccHost>(*menuContext_, menuHandlers_->get<ChartCommands>())),
      imageCache_(std::make_unique<ImageCache>(questionMarkPicture)),
      looseItems_(std::make_unique<LooseItemSelection>(*menuContext_)),
      windowLinks_(std::make_unique<ViewWindowLinks>(*this)) {
  bindCommandTable();
}

ProjectView::~ProjectView() {
  // The pipeline calls back into the windows: it goes before them.
  pipeline_.reset();
  // A view can be destroyed without OnClose having run, for instance when a late step of OnCreate
  // failed. The manager then has to let go of the frame here.
  if (dockManager_ && dockManager_->GetManagedWindow()) dockManager_->UnInit();
}

// Null without a document or with one of another class. OnCreate refuses such a document, which is
// why many methods below use the result without a check.
ProjectDocument* ProjectView::projectDocument() const { return dynamic_cast<ProjectDocument*>(GetDocument()); }

// Each step needs the ones before it: the menus hang on the frame, the children draw with the
// visualizer, the dock manager takes the splitter from createChildren as its centre, and
// createMiscItems reads the View menu and already updates through the pipeline. A step that fails
// is logged and ends the creation with false.
bool ProjectView::OnCreate(wxDocument* document, long flags) {
  if (!wxView::OnCreate(document, flags)) return false;
  // The gestures its windows start.
  registerSelectionGestures();
  registerTimeAxisGestures();
  ProjectDocument* project = projectDocument();
  if (!project || !createFrame(document)) {
    LOG(ERROR) << "Fatal Error: Could not create ProjectView frame.";
    return false;
  }
  if (!createMenus(document)) {
    LOG(ERROR) << "Fatal Error: Could not create ProjectView frame's menus.";
    return false;
  }
  wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame());
  // Must exist before createChildren, which hands its raw pointer to the gutter, timescale, chart,
  // table and header.
  visualizer_ = std::make_unique<visualization::ScheduleVisualizer>(nullptr);
  visualizer_->attachView(this);
  if (!createChildren(frame)) {
    LOG(ERROR) << "Fatal Error: Could not create ProjectView frame's children.";
    return false;
  }
  if (!setupDockManager(frame)) {
    LOG(ERROR) << "Fatal Error: Failed to setup the Dock Manager.";
    return false;
  }
  sink_ = makeUpdateSink();
  pipeline_ = std::make_unique<editing::UpdatePipeline>(project->getEditedProject(), *sink_);
  // The slots of both connections capture `this`, so OnClose disconnects them before the view
  // goes.
  activeLayoutConnection_ =
      project->getProjectManager().connectActiveLayoutChanged([this](const schedule::Uuid&) { followActiveLayout(); });
  activeStorepointConnection_ =
      project->getProjectManager().connectActiveStorepointChanged([this](const schedule::Uuid&) {
        // Regions and removal connections belong to the schedule that was active until now. The
        // regions are dropped and the connections move to the new schedule.
        forgetChartRegions();
        watchActiveSchedule();
        // Another schedule, another library: the rows go first, then the
        // values of the new selection.
        if (windows_.fieldsPane) {
          windows_.fieldsPane->rebuildProperties();
          windows_.fieldsPane->updateFromSelection();
        }
      });
  // The storepoint signal only reports later changes, so the schedule active at the start is
  // connected here.
  watchActiveSchedule();
  registerActivityEndDrags();
  registerNetworkDragBars();
  registerNetworkActivityStroke();
  registerNetworkTextGesture();
  registerNetworkImageGesture();
  if (!createMiscItems()) {
    LOG(ERROR) << "Fatal Error: Could not create ProjectView frame miscellaneous items.";
    return false;
  }
  schedule::ProjectManager& projectManager = project->getProjectManager();
  // An update saved in the file shows its data date line; the Schedule menu
  // took the update state when it was built.
  editing::showUpdateInProgress(projectManager);
  // Building the view is no change of the layout.
  if (schedule::Layout* layout = projectManager.getActiveLayout()) layout->setModified(false);
  frame->Show();
  Activate(true);
  syncMainFrame();
  frame->Refresh();
  frame->Layout();
  return true;
}

std::unique_ptr<ViewUpdateSink> ProjectView::makeUpdateSink() { return std::make_unique<ViewUpdateSink>(*this); }

bool ProjectView::createFrame(wxDocument* document) {
  // The view lives in an MDI child frame, so creation fails unless the application's top window is
  // the MDI parent.
  auto* parent = dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (!parent) return false;
  CustomMDIChildFrame* frame = createChildFrame(document, this, parent);
  // Size events can come before setupDockManager has run; fitDockPanes returns early as long as
  // there is no dock manager.
  frame->Bind(wxEVT_SIZE, &ProjectView::fitDockPanes, this);
  frame->SetIcons(BitmapManager::instance().getIcons(kDocumentIcon));
  // Remembered so that OnActivateView can put it back after another window has shown its own.
  statusBarAtCreation_ = parent->GetStatusBar();
  SetFrame(frame);
  return true;
}

bool ProjectView::createMenus(wxDocument* document) {
  auto* frame = dynamic_cast<wxFrame*>(GetFrame());
  if (!frame) return false;
  const SettingsStore* settings = getSettings();
  // Without an application there are no settings. That and a setting that was never stored both
  // mean no developer menu.
  const bool developerTools = settings && settings->getBoolSetting("developer.tools.enable").value_or(false);
  if (!menuHandlers_->get<EditMenu>().createEditMenu() || !menuHandlers_->get<InsertMenu>().createInsertMenu() ||
      !menuHandlers_->get<ScheduleMenu>().createScheduleMenu()) {
    return false;
  }
  if (!menuHandlers_->get<FileMenu>().createFileMenu()) return false;
  if (!menuHandlers_->get<ViewMenu>().createViewMenu()) return false;
  if (!menuHandlers_->get<FormatMenu>().createFormatMenu() || !menuHandlers_->get<ToolsMenu>().createToolsMenu() ||
      !menuHandlers_->get<InfoMenu>().createInfoMenu() || !menuHandlers_->get<HelpMenu>().createHelpMenu()) {
    return false;
  }
  // Puts the bar together from the menus made above, so it comes after all of them. Only the
  // developer menu may be missing.
  createProjectMenus(*frame, developerTools, menus_);
  if (wxCommandProcessor* commands = document->GetCommandProcessor()) {
    // The edit menu is set first because Initialize refreshes the Undo and Redo items of the menu
    // it has been given.
    commands->SetEditMenu(menus_.edit);
    commands->Initialize();
  }
  frame->SetMenuBar(menus_.bar);
  return true;
}

// The item checked in the View menu decides the layout's kind; with neither checked, the layout
// keeps its own. The first updateLayout then arranges the windows for that kind.
bool ProjectView::createMiscItems() {
  if (schedule::Layout* layout = projectDocument()->getProjectManager().getActiveLayout()) {
    if (menus_.view->IsChecked(command::ViewBarChart)) {
      layout->setViewKind(schedule::Layout::BarChart);
    } else if (menus_.view->IsChecked(command::ViewNetwork)) {
      layout->setViewKind(schedule::Layout::Network);
    }
  }
  return updateLayout();
}

// The first call restores the stored positions and organizes the rows before it arranges the
// windows. Later calls arrange first and then report a switched layout. Without an active layout
// the windows stay as they are, but the update still runs. It returns true in either case.
bool ProjectView::updateLayout() {
  schedule::Layout* layout = projectDocument()->getProjectManager().getActiveLayout();
  if (firstLayout_) {
    if (layout) restoreStoredViewStates(*layout);
    pipeline_->update(editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::Reorganized, "update layout"));
  }
  if (layout) {
    setGraphsShown(layout->getGraphsShown());
    if (layout->getViewKind() == schedule::Layout::Network) {
      arrangeNetwork();
    } else if (layout->getViewKind() == schedule::Layout::BarChart) {
      arrangeBarChart(*layout);
    }
  }
  if (!firstLayout_)
    pipeline_->update(
        editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::LayoutSwitched, "update layout no creation"));
  firstLayout_ = false;
  syncMainFrame();
  return true;
}

void ProjectView::restoreStoredViewStates(schedule::Layout& layout) {
  // Restoring a stored position is no change the user made.
  const bool modified = layout.isModified();
  // setZoom takes no kind, so the loop makes each kind current before setting its zoom, and the
  // kind shown before is put back afterwards. With the network shown and both states stored, the
  // kind goes to BarChart, to Network and ends at Network.
  const std::int32_t shownKind = layout.getViewKind();
  const std::pair<std::int32_t, const std::optional<schedule::ViewState>*> states[] = {
      {schedule::Layout::BarChart, &layout.getBarChartViewState()},
      {schedule::Layout::Network, &layout.getNetworkViewState()}};
  for (const auto& [kind, state] : states) {
    // A kind without a stored state keeps its current scale and zoom. A state with scale 0 and
    // zoom 2 sets only the zoom.
    if (!state->has_value()) continue;
    // A scale of 0 is a state stored without one.
    if ((*state)->devicePerBaseUnit > 0.0) visualizer_->setDevUnitsPerBaseUnit(kind, (*state)->devicePerBaseUnit, true);
    layout.setViewKind(kind);
    layout.setZoom((*state)->zoom);
  }
  layout.setViewKind(shownKind);
  // Comes last, because the setters above may mark the layout as modified. A layout that was
  // unmodified ends unmodified.
  layout.setModified(modified);
}

void ProjectView::arrangeNetwork() {
  if (!windows_.barSplitter->IsSplit())
    windows_.barSplitter->SplitVertically(windows_.columnSide, windows_.chartSide, keptSash_);
  // A kept sash of 0 means that no bar chart has been arranged yet. It stays 0, so the first bar
  // chart opens at the table's full width. Otherwise the position is read before the unsplit loses
  // it: a sash dragged to 220 is used again when the bar chart returns.
  if (keptSash_ != 0) keptSash_ = windows_.barSplitter->GetSashPosition();
  // The network shows no table.
  windows_.barSplitter->Unsplit(windows_.columnSide);
  windows_.barSplitter->Refresh();
  windows_.gutter->Show();
  windows_.chartSide->Layout();
  enableLooseItemInsertion(true);
}

void ProjectView::arrangeBarChart(const schedule::Layout& layout) {
  const int tableWidth = tableWidthOf(layout) + 1;
  // Limits the kept sash to the table's width. With a width of 313, a kept 0 or 500 becomes 313,
  // while 200 stays 200. The value is applied only when the splitter has to be split again; an
  // existing split keeps its sash.
  if (keptSash_ == 0 || keptSash_ > tableWidth) keptSash_ = tableWidth;
  if (!windows_.barSplitter->IsSplit()) {
    windows_.columnSide->Show();
    windows_.barSplitter->SplitVertically(windows_.columnSide, windows_.chartSide, keptSash_);
    windows_.barSplitter->Refresh();
  }
  windows_.gutter->Hide();
  windows_.chartSide->Layout();
  enableLooseItemInsertion(false);
}

// Texts and images stand only in the network.
void ProjectView::enableLooseItemInsertion(bool enable) {
  if (menus_.insert == nullptr) return;
  menus_.insert->Enable(command::InsertText, enable);
  menus_.insert->Enable(command::InsertImage, enable);
}

// The outer splitter holds the bar splitter above and the graphs below. The bar splitter holds the
// column side, with the header over the table, to the left of the chart side, where the gutter
// stands beside the timescale over the chart. The graphs stay out until setGraphsShown splits them
// in.
bool ProjectView::createChildren(wxWindow* frame) {
  windows_.splitter = new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
  // With a minimum above zero, dragging the sash cannot remove a pane altogether; the bar splitter
  // gets one below for the same reason.
  windows_.splitter->SetMinimumPaneSize(62);
  windows_.splitter->SetSashGravity(0.5);
  windows_.barSplitter = new BarSplitter(this, windows_.splitter, "splitterWindow");
  windows_.graphs = placeholder(windows_.splitter, "graphssuperwindow");
  // Hidden because the splitter starts with one window, through Initialize. A second visible child
  // would lie over it without being laid out.
  windows_.graphs->Hide();
  windowLinks_->bindSplitterSync();
  windows_.splitter->Initialize(windows_.barSplitter);

  wxPanel* chartSide = placeholder(windows_.barSplitter, "panel");
  windows_.chartSide = chartSide;
  windows_.gutter = new NetworkLineWindow(visualizer_.get(), this, chartSide);
  windows_.gutter->SetMinSize(wxSize(frame->FromDIP(kGutterWidth), 1));
  // May be null. The timescale then starts without tiers and the table without its strut;
  // followActiveLayout supplies tiers once a layout becomes active.
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  windows_.timescale =
      new TimescaleWindow(chartSide, visualizer_.get(), layout ? &layout->getTimescaleTiers() : nullptr, 0, "panel");
  windows_.chart = new ProjectViewVisualWindow(visualizer_.get(), this, chartSide);
  windowLinks_->bindTimescale(menuHandlers_->get<FormatMenu>());
  auto* chartColumn = new wxBoxSizer(wxVERTICAL);
  chartColumn->Add(windows_.timescale, 0, wxEXPAND);
  chartColumn->Add(windows_.chart, 1, wxEXPAND);
  auto* chartRow = new wxBoxSizer(wxHORIZONTAL);
  chartRow->Add(windows_.gutter, 0, wxEXPAND);
  chartRow->Add(chartColumn, 1, wxEXPAND);
  chartSide->SetSizer(chartRow);

  wxScrolledWindow* columnSide = windowLinks_->createColumnPanel();
  windows_.columnSide = columnSide;
  windows_.table = new ListControlView(visualizer_.get(), this, columnSide);
  windows_.header = new ListHeaderWindow(visualizer_.get(), columnSide, this);
  // The header takes the timescale's height so that the table and the chart start at the same
  // level. The timescale therefore has to be created first.
  windows_.header->SetMinSize(wxSize(1, windows_.timescale->GetSize().GetHeight()));
  auto* columns = new wxBoxSizer(wxVERTICAL);
  columns->Add(windows_.header, 0, wxEXPAND);
  columns->Add(windows_.table, 1, wxEXPAND);
  // The panel scrolls across the whole table: its virtual width is the
  // sizer's minimum, which this strut of no height sets.
  if (layout) columns->Add(tableWidthOf(*layout), 0);
  columnSide->SetSizer(columns);

  windows_.barSplitter->SetMinimumPaneSize(20);
  windows_.barSplitter->SplitVertically(columnSide, chartSide);
  return true;
}

namespace {

// One row of the dock panes' table, sizes in logical pixels.
struct DockPaneRow {
  // The key by which toggleDockPane, isDockPaneShown and fitDockPanes find the pane again;
  // `caption` is what the user reads.
  const char* name;
  const char* caption;
  int direction;  // 0: floating
  // Layers with higher numbers lie further out, towards the frame's edge.
  int layer;
  // Order among the panes that share a direction and layer; gaps in the numbers do no harm.
  int position;
  // wxDefaultSize sets no minimum, as for the code editor.
  wxSize minimum;
  wxSize maximum;
  // Also the size of the pane when it floats.
  wxSize best;
  bool shown;
};

}  // namespace

// One window is kept under two pointers: the edit calls go through `editActivity`, while
// fitDockPanes measures `editorPanel`.
wxWindow* ProjectView::createEditorPanel(wxWindow* frame) {
  windows_.editActivity = new EditActivity(frame, *this);
  windows_.editorPanel = windows_.editActivity;
  return windows_.editorPanel;
}

// Makes the window for a pane's name and keeps its pointer in `windows_`, where the methods below
// look for it. A name without a window of its own gets an empty panel instead of null, so
// setupDockManager can use the result without a check.
wxWindow* ProjectView::createDockPane(wxWindow* frame, std::string_view name) {
  using namespace dockpane;
  if (name == ActivityEditor) return createEditorPanel(frame);
  // The using directive makes a bare TaskNotes mean both the pane's name and the window class, so
  // each use has to be qualified.
  if (name == dockpane::TaskNotes) {
    windows_.taskNotes = new orvanto::TaskNotes(*this, frame, frame->FromDIP(wxSize(267, 185)));
    return windows_.taskNotes;
  }
  const bool predecessors = name == Predecessors;
  if (predecessors || name == Successors) {
    // One class serves both panes. The flag tells it which side it shows and also picks the
    // pointer that keeps it.
    auto* pane = new PredSuccPanel(predSuccHost_.get(), predecessors, frame, wxDefaultPosition,
                                   frame->FromDIP(wxSize(267, 185)));
    (predecessors ? windows_.predecessors : windows_.successors) = pane;
    return pane;
  }
  if (name == ActivityCodes) {
    windows_.codesPane = new ActivityCodeSelector(*this, frame, "panel");
    windows_.codesPane->rebuild();
    return windows_.codesPane;
  }
  if (name == UserDefinedFields) {
    windows_.fieldsPane = new EditUserDefinedFieldsDialog(this, frame, frame->FromDIP(wxSize(267, 185)));
    return windows_.fieldsPane;
  }
  if (name == ResourceAssignments) {
    windows_.resourcesPane = new AssignResources(this, frame, frame->FromDIP(wxSize(267, 185)));
    return windows_.resourcesPane;
  }
  if (name == dockpane::LooseText) {
    windows_.looseText = new LooseTextEdit(looseItems_->getLooseTextHost(), frame);
    return windows_.looseText;
  }
  return placeholder(frame, "panel");
}

// Needs the splitter from createChildren, which becomes the centre pane that the others dock
// around. Every row of the table is turned into a window and its pane settings, and the final
// Update lays them all out at once.
bool ProjectView::setupDockManager(wxWindow* frame) {
  using namespace dockpane;
  dockManager_ = std::make_unique<DockManager>(frame);
  dockManager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onDockPaneClose, this);
  dockManager_->setCodesPaneMoved([this] { refreshEditPanes(true); });
  dockManager_->AddPane(windows_.splitter, wxAuiPaneInfo().Name("view").CentrePane().PaneBorder(true).Resizable(true));
  const wxSize any = wxDefaultSize;
  // Only the activity editor starts shown. Predecessors, Successors and Resources share the top
  // dock in the order 0, 1, 3; the code editor docks at the top too, but on layer 1 outside them.
  // The text editor has direction 0 and floats.
  const DockPaneRow rows[] = {
      {ActivityCodes, "Activity Code Editor", wxAUI_DOCK_TOP, 1, 0, any, {9999, 50}, {1000, 30}, false},
      {ActivityEditor, "Activity Editor", wxAUI_DOCK_BOTTOM, 0, 0, kEditorMinimum, {9999, 125}, {1000, 125}, true},
      {dockpane::TaskNotes, "Task Notes Editor", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {UserDefinedFields, "User Defined Fields", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {LooseText, "Text Editor", 0, 0, 0, {140, 120}, {9999, 9999}, {250, 160}, false},
      {Predecessors, "Predecessors", wxAUI_DOCK_TOP, 0, 0, {200, 100}, {9999, 9999}, {488, 160}, false},
      {Successors, "Successors", wxAUI_DOCK_TOP, 0, 1, {200, 100}, {9999, 9999}, {488, 160}, false},
      {ResourceAssignments, "Resources", wxAUI_DOCK_TOP, 0, 3, {200, 100}, {9999, 9999}, {488, 160}, false},
  };
  for (const DockPaneRow& row : rows) {
    wxWindow* pane = createDockPane(frame, row.name);
    // A floating pane sits in a frame of its own, so the project window's shortcuts are set on the
    // pane itself.
    pane->SetAcceleratorTable(projectWindowAccelerators());
    wxAuiPaneInfo info;
    info.Name(row.name).Caption(row.caption).Show(row.shown);
    if (row.minimum != wxDefaultSize) info.MinSize(frame->FromDIP(row.minimum));
    info.MaxSize(frame->FromDIP(row.maximum)).BestSize(frame->FromDIP(row.best)).FloatingSize(frame->FromDIP(row.best));
    if (row.direction == 0) {
      info.Float();
    } else {
      info.Direction(row.direction).Layer(row.layer).Position(row.position);
    }
    // Compared as a string_view, so the text counts and not the pointers. The editor can dock at
    // the top or bottom or float, but not at the sides.
    if (row.name == std::string_view(ActivityEditor)) info.LeftDockable(false).RightDockable(false);
    dockManager_->AddPane(pane, info);
  }
  // The editor's row comes before the notes' row, so the two can only be joined once the loop has
  // made both windows.
  if (windows_.editActivity) windows_.editActivity->attachTaskNotes(windows_.taskNotes);
  dockManager_->Update();
  return true;
}

void ProjectView::syncMainFrame() {
  if (ShellFrame* main = topMainFrame()) main->syncWithView(this);
}

void ProjectView::toggleDockPane(std::string_view name) {
  if (!dockManager_) return;
  // The name need not end in a zero, so its length is passed along. For an unknown name GetPane
  // returns an entry whose IsOk is false, and the call does nothing.
  wxAuiPaneInfo& pane = dockManager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  dockManager_->Update();
  syncMainFrame();
}

void ProjectView::onDockPaneClose(wxAuiManagerEvent& event) {
  // The dock manager hides the pane only after this handler. Without hiding it here, syncMainFrame
  // would still find it shown. Skip then lets the normal closing go on.
  if (wxAuiPaneInfo* pane = event.GetPane()) pane->Hide();
  syncMainFrame();
  event.Skip();
}

// Stores the choice in the layout and splits or unsplits the window to match; when the window
// already matches, only the layout is written. `graphsShare_` is the upper pane's share of the
// height: a sash at 300 of 400 is kept as 0.75 and comes back at 450 when the height is 600.
void ProjectView::setGraphsShown(bool on) {
  if (schedule::Layout* layout = projectDocument()->getProjectManager().getActiveLayout()) {
    layout->setGraphsShown(on);
  }
  const int height = windows_.splitter->GetClientSize().GetHeight();
  if (on && !windows_.splitter->IsSplit()) {
    windows_.graphs->Show();
    windows_.splitter->SplitHorizontally(windows_.barSplitter, windows_.graphs,
                                         static_cast<int>(height * graphsShare_));
    menus_.view->Check(command::ViewTimescaledGraphs, true);
  } else if (!on && windows_.splitter->IsSplit()) {
    // A splitter with no height yet would divide by zero, so the earlier share is kept.
    if (height > 0) graphsShare_ = static_cast<double>(windows_.splitter->GetSashPosition()) / height;
    windows_.splitter->Unsplit(windows_.graphs);
    menus_.view->Check(command::ViewTimescaledGraphs, false);
  }
}

bool ProjectView::isTimescaledGraphShown() const { return windows_.splitter && windows_.splitter->IsSplit(); }

namespace {

// The sizer's minimum size, each side at least `minimum`.
wxSize fittedSize(wxSizer* sizer, const wxSize& minimum) {
  // Without a sizer the content counts as 0 by 0 and the minimum wins. Content of 500 by 40 with a
  // minimum of 200 by 60 gives 500 by 60.
  const wxSize content = sizer ? sizer->GetMinSize() : wxSize();
  return {std::max(content.GetWidth(), minimum.GetWidth()), std::max(content.GetHeight(), minimum.GetHeight())};
}

}  // namespace

// Runs on every resize of the frame, because the editor's height depends on whether its rows still
// fit the width. Skip comes first so that the frame's own size handling goes on even when this
// returns early.
void ProjectView::fitDockPanes(wxSizeEvent& event) {
  event.Skip();
  if (!dockManager_ || !dockManager_->GetManagedWindow()) return;
  wxAuiPaneInfo& editor = dockManager_->GetPane(dockpane::ActivityEditor);
  wxAuiPaneInfo& codes = dockManager_->GetPane(dockpane::ActivityCodes);
  if (editor.IsOk()) {
    wxSize size = fittedSize(windows_.editorPanel->GetSizer(), windows_.editorPanel->FromDIP(kEditorMinimum));
    // The rows scroll sideways in a narrower pane, below them the scroll bar.
    if (windows_.editorPanel->GetSize().GetWidth() < size.GetWidth()) {
      size.IncBy(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, windows_.editorPanel));
    }
    // Equal minimum, best and maximum sizes hold the docked editor at its content's size.
    // Floating, it keeps the size it has now.
    editor.MinSize(size).BestSize(size).MaxSize(size).FloatingSize(windows_.editorPanel->GetSize());
  }
  if (codes.IsOk() && windows_.codesPane) {
    const wxSize fitted = windows_.codesPane->fittedSize();
    // The dock is refitted only when the rows need another size than the pane already asks for.
    if (fitted != codes.best_size) {
      codes.BestSize(fitted);
      dockManager_->refitDockHeight(dockpane::ActivityCodes);
    }
  }
  if (editor.IsOk() || codes.IsOk()) dockManager_->Update();
}

// For callers that changed the panes' content without a resize; the empty event only satisfies the
// handler's signature.
void ProjectView::fitDockPanes() {
  wxSizeEvent none;
  fitDockPanes(none);
}

// Like the forwarders that follow, does nothing while its pane does not exist.
void ProjectView::clearCodeRows() {
  if (windows_.codesPane) windows_.codesPane->clearControls();
}

void ProjectView::rebuildCodeRows() {
  if (windows_.codesPane) windows_.codesPane->rebuild();
}

void ProjectView::rebuildUserDefinedFieldRows() {
  if (windows_.fieldsPane) windows_.fieldsPane->rebuildProperties();
}

void ProjectView::enterActivityEdits() {
  if (windows_.editActivity) windows_.editActivity->enter();
}

void ProjectView::cancelActivityEdits() {
  if (windows_.editActivity) windows_.editActivity->cancelAndFocusTable();
}

void ProjectView::focusActivityEditorField(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key) {
  if (windows_.editActivity) windows_.editActivity->startTypedEdit(column, key);
}

void ProjectView::selectDescriptionText(long start, long end) {
  if (windows_.editActivity) windows_.editActivity->selectDescriptionText(start, end);
}

// Reloads the panes that show the selection. With `rebuildCodes` the code rows are cleared first,
// so rebuild starts from none; the dock manager asks for this when the codes pane moves. The sink
// is still null while setupDockManager runs.
void ProjectView::refreshEditPanes(bool rebuildCodes) {
  // The selection's reload below disables it again when it shows nothing.
  if (windows_.editActivity) windows_.editActivity->Enable();
  if (rebuildCodes) clearCodeRows();
  rebuildCodeRows();
  if (sink_) sink_->refreshSelectionPanes();
}

bool ProjectView::isUpdateInProgress() const {
  const ProjectDocument* document = projectDocument();
  return document && editing::isUpdateInProgress(document->getProjectManager());
}

void ProjectView::setUpdateMode(bool shown) { editing::setUpdateMode(projectDocument()->getProjectManager(), shown); }

bool ProjectView::getUpdateMode() const { return editing::getUpdateMode(projectDocument()->getProjectManager()); }

SettingsStore* ProjectView::getSettings() const {
  ShellApplication* app = shellApplication();
  return app != nullptr ? &app->settings() : nullptr;
}

// wxView demands this method, but the child windows do the painting.
void ProjectView::OnDraw(wxDC*) {}

// While an editable text field has the focus, Cut, Copy, Paste and Select All go to its text.
// Returning true ends the handling, so the view's own commands do not act on the chart as well.
// Other commands take the normal path.
bool ProjectView::TryBefore(wxEvent& event) {
  if (event.GetEventType() == wxEVT_MENU) {
    if (wxTextCtrl* text = focusedEditableText()) {
      switch (event.GetId()) {
        case command::Cut:
          text->Cut();
          return true;
        case command::Copy:
          text->Copy();
          return true;
        case command::Paste:
          text->Paste();
          return true;
        case command::SelectAll:
          text->SelectAll();
          return true;
        default:
          break;
      }
    }
  }
  return wxView::TryBefore(event);
}

void ProjectView::OnUpdate(wxView*, wxObject* hint) {
  // There is no pipeline until OnCreate has built the windows, nor after OnClose; updates at those
  // times are dropped.
  if (!pipeline_) return;
  pipeline_->update(hintsOf(hint));
  menuHandlers_->get<ScheduleMenu>().syncScheduleMenu();
}

// The hints live on the stack, which works because UpdateAllViews calls the views before it
// returns. The null sender means no view is left out, so this one gets the hint back through
// OnUpdate.
void ProjectView::postHint(unsigned flags, const std::string& reason) {
  ProjectViewUpdateHints hints(flags, reason);
  if (wxDocument* document = GetDocument()) document->UpdateAllViews(nullptr, &hints);
}

std::vector<visualization::BalloonNote*> ProjectView::getBalloonNotes() const {
  return menuHandlers_->get<CpmCheckerWalk>().getBalloonNotes();
}

void ProjectView::insertActivity() { menuHandlers_->get<InsertMenu>().insertActivity(); }

bool ProjectView::OnClose(bool deleteWindow) {
  // A gesture begun here must not outlive the view it works on, and it ends
  // while the document is still whole: its destructor writes back what its
  // preview changed.
  MouseHandler& mouse = MouseHandler::instance();
  if (const auto action = mouse.getAction(); action && action->getView() == this) {
    releaseMouseCaptures();
    mouse.cancelAction();
  }
  // The base class asks the document whether it may close. On a refusal the view has to go on
  // working, so apart from the gesture nothing is taken down before this point.
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  toggleMainToolbarTool(command::MouseModeEdit);
  // The frame, and the timescale in it, go later than the view and the
  // visualizer the timescale paints with: nothing may reach it from now on.
  activeLayoutConnection_.disconnect();
  activeStorepointConnection_.disconnect();
  activityRemovedConnection_.disconnect();
  activitiesRemovedConnection_.disconnect();
  windows_.setClosing();
  // No update may reach the windows that go now.
  pipeline_.reset();
  // The manager lets go of the frame before the frame goes.
  if (dockManager_) dockManager_->UnInit();
  // The frame can still get size events after the view has gone, and the bound handler is a method
  // of the view.
  if (GetFrame()) GetFrame()->Unbind(wxEVT_SIZE, &ProjectView::fitDockPanes, this);
  // The view forgets the frame before destroying it, so GetFrame no longer leads to it. With
  // `deleteWindow` false the frame is left to the caller.
  if (deleteWindow && GetFrame()) {
    wxWindow* frame = GetFrame();
    SetFrame(nullptr);
    frame->Destroy();
  }
  return true;
}

void ProjectView::OnChangeFilename() {
  // The base class writes the label anew first, so the suffix does not pile up: "plan" becomes
  // "plan Read-Only" however often the name changes.
  wxView::OnChangeFilename();
  const ProjectDocument* document = projectDocument();
  if (wxWindow* frame = GetFrame(); frame && document && document->isReadOnly()) {
    frame->SetLabel(frame->GetLabel() + " Read-Only");
  }
}

void ProjectView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  // A view that loses activation leaves the main frame alone; the next one to be activated syncs
  // it.
  if (!activate) return;
  if (ShellFrame* shell = topMainFrame()) {
    shell->syncWithView(this);
    // Another window may have put its own status bar up meanwhile; ours only
    // comes back while the frame still owns it.
    wxFrame* main = &shell->asFrame();
    if (statusBarAtCreation_ && main->GetStatusBar() != statusBarAtCreation_ &&
        statusBarAtCreation_->GetParent() == main) {
      main->SetStatusBar(statusBarAtCreation_);
    }
  }
}

const schedule::ProjectManager* ProjectView::getProjectManager() const {
  const ProjectDocument* document = projectDocument();
  return document ? &document->getProjectManager() : nullptr;
}

// A name that no pane has, or a call before the dock manager exists, is a programming error: it
// asserts in debug builds and otherwise counts as not shown.
bool ProjectView::isDockPaneShown(std::string_view name) const {
  if (dockManager_) {
    const wxAuiPaneInfo& pane = dockManager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
    if (pane.IsOk()) return pane.IsShown();
  }
  wxFAIL_MSG("Invalid dock window pane specified.");
  return false;
}

// Runs when another layout becomes active. Regions found under the old layout go first, then the
// caches are renewed and the timescale gets the new layout's tiers, or null without a layout.
void ProjectView::followActiveLayout() {
  forgetChartRegions();
  visualizer_->updateCaches();
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (windows_.timescale) windows_.timescale->setTierFormats(layout ? &layout->getTimescaleTiers() : nullptr);
}

schedule::ProjectManager* ProjectView::getVisualizedProject() {
  ProjectDocument* document = projectDocument();
  return document ? &document->getProjectManager() : nullptr;
}

visualization::GestureRecord ProjectView::getGesture() const {
  visualization::GestureRecord record;
  const MouseHandler& mouse = MouseHandler::instance();
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  // The mouse handler is shared by all views, so a gesture running in another one gives the empty
  // record here.
  if (!action || action->getView() != static_cast<const wxView*>(this)) return record;
  record.type = action->getType();
  record.source = static_cast<std::int32_t>(mouse.getSource());
  action->describe(record);
  return record;
}

const schedule::Organization* ProjectView::getActiveOrganization() const {
  // After a removal the rows can still point at the activity that has gone. Null keeps callers
  // away from them until both organizations have been renewed.
  if (!pipeline_ || rowsPointAtRemovedActivity()) return nullptr;
  return &pipeline_->getActiveOrganization();
}

bool ProjectView::isActivitySelected(const schedule::Activity* activity) const {
  const ProjectDocument* document = projectDocument();
  return document && document->getEditedProject().getSelection().contains(activity);
}

// Turns channels of 0 to 255 into 0 to 1, so that 51 becomes 0.2; the colour is always opaque.
schedule::rgb_t ProjectView::getHighlightColour() const {
  const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  return schedule::rgb_t(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0);
}

schedule::rgb_t ProjectView::getHighlightTextColour() const {
  const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  return schedule::rgb_t(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0);
}

const schedule::Activity* ProjectView::getFocusedActivity() const {
  const ProjectDocument* document = projectDocument();
  return document ? document->getEditedProject().getSelection().getFocusedActivity() : nullptr;
}

const schedule::Column* ProjectView::getFocusedColumn() const {
  const ProjectDocument* document = projectDocument();
  return document ? document->getEditedProject().getSelection().getFocusedColumn().get() : nullptr;
}

visualization::InPlaceTextField ProjectView::getInPlaceTextField(const schedule::Activity* activity) const {
  return getTextBox().getInPlaceTextField(activity);
}

cairo_surface_t* ProjectView::getLooseImageSurface(const schedule::LooseImage& image) {
  return imageCache_->getScaledCache(image.scale, image.fileName, image.image)->surface;
}

// ---- The windows beside the chart ----

bool ProjectView::hasShownGraphs() const {
  // Stricter than isTimescaledGraphShown: the graphs' pane may be open with no graph in it.
  return windows_.splitter && windows_.splitter->IsSplit() && shownGraphCount() > 0;
}

// Switches the tool on and never off, whatever its state. Does nothing without a main frame or a
// toolbar.
void toggleMainToolbarTool(int toolId) {
  ShellFrame* main = topMainFrame();
  wxToolBar* tools = main ? main->asFrame().GetToolBar() : nullptr;
  if (tools) tools->ToggleTool(toolId, true);
}

editing::CommandMessages* ProjectView::getCommandMessages() {
  // Made on first use. The frame is asked for through the lambda and not stored, because OnClose
  // sets it to null.
  if (!messages_) messages_ = std::make_unique<MessageBoxes>([this] { return GetFrame(); });
  return messages_.get();
}

bool ProjectView::isPlainEdit() const { return menuHandlers_->get<ChartCommands>().isPlainEdit(); }

int ProjectView::getDrawingMode() const { return menuHandlers_->get<ChartCommands>().getDrawingMode(); }

const SpellCheckHandOver* ProjectView::getSpellCheck() const {
  const ShellFrame* main = topMainFrame();
  return main != nullptr ? &main->getSpellCheck() : nullptr;
}

// Makes the spell check's activity the only selected one, so the panes show its text. The
// selection has to change before the panes reload and the pipeline updates, since both show what
// it holds then.
void ProjectView::showMisspelledWord() {
  if (spellCheckActivity_ == nullptr || !sink_) return;
  sink_->scrollToActivity(*spellCheckActivity_, false);
  editing::ActivitySelection& selection = projectDocument()->getEditedProject().getSelection();
  selection.clear();
  selection.addActivity(spellCheckActivity_);
  sink_->refreshSelectionPanes();
  if (pipeline_)
    pipeline_->update(
        editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::DefaultFlags, "misspelled word"));
}

int ProjectView::getTablePaneWidth() const {
  return windows_.barSplitter ? windows_.barSplitter->GetSashPosition() : 0;
}

// Called when the layout, the storepoint or the set of activities changes. Regions from the last
// drawing, and a gesture begun on one of them, could refer to things no longer there, so this
// view's gesture is cancelled too.
void ProjectView::forgetChartRegions() {
  if (windows_.chart) windows_.chart->forgetRegions();
  if (windows_.table) windows_.table->forgetRegions();
  MouseHandler& mouse = MouseHandler::instance();
  if (const auto action = mouse.getAction(); action && action->getView() == this) mouse.cancelAction();
}

void ProjectView::watchActiveSchedule() {
  // The old connections go first, so removals in a schedule that is no longer active do not reach
  // this view. Without an active schedule both stay disconnected.
  activityRemovedConnection_.disconnect();
  activitiesRemovedConnection_.disconnect();
  schedule::ActivityManager* schedule = editing::activeScheduleOrNull(projectDocument()->getProjectManager());
  if (schedule == nullptr) return;
  // A single removal becomes a list of one, so both signals take the same path.
  activityRemovedConnection_ =
      schedule->connectActivityRemoved([this](const schedule::Activity* removed) { followRemovals({removed}); });
  activitiesRemovedConnection_ = schedule->connectActivitiesRemoved(
      [this](const std::vector<const schedule::Activity*>& removed) { followRemovals(removed); });
}

void ProjectView::followRemovals(const std::vector<const schedule::Activity*>& removed) {
  forgetChartRegions();
  menuHandlers_->get<CpmCheckerWalk>().forgetRemovedActivities(removed);
  organizeAfterRemoval();
}

// Notes the stamps of both organizations at the first removal and organizes later, once the
// running command is done. Further removals find the stamps set and return, so ten removals in a
// row lead to one update.
void ProjectView::organizeAfterRemoval() {
  if (!pipeline_ || stampsAtRemoval_) return;
  stampsAtRemoval_.emplace(pipeline_->getBarOrganization().getOrganizeStamp(),
                           pipeline_->getNetworkOrganization().getOrganizeStamp());
  CallAfter([this] {
    // Another update may have organized both meanwhile, or the view may have closed and dropped
    // its pipeline; there is nothing left to do in either case.
    if (!rowsPointAtRemovedActivity()) return;
    using Hints = editing::ProjectViewUpdateHints;
    const Hints hint(Hints::ReorganizeAll | Hints::SyncScrollBars | Hints::AllPanesOfCurrentView, "activity removed");
    pipeline_->update(hint);
  });
}

bool ProjectView::rowsPointAtRemovedActivity() const {
  if (!stampsAtRemoval_ || !pipeline_) return false;
  // Every organize gives its organization a new stamp.
  const bool stale = pipeline_->getBarOrganization().getOrganizeStamp() == stampsAtRemoval_->first ||
                     pipeline_->getNetworkOrganization().getOrganizeStamp() == stampsAtRemoval_->second;
  if (!stale) stampsAtRemoval_.reset();
  return stale;
}

MenuContext& ProjectView::getMenuContext() { return *menuContext_; }

void ProjectView::showFormatOptions(int page) { menuHandlers_->get<FormatMenu>().showFormatOptions(page); }

}  // namespace orvanto
