#include "view/projectview.h"

#include "activechain.h"
#include "bitmapmanager.h"
#include "document/messageboxes.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/framesizes.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "networklineheight.h"
#include "projectmanager.h"
#include "scheduleupdatestate.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "view/activityenddrags.h"
#include "view/barsplitter.h"
#include "view/chartscrolling.h"
#include "view/custommdichildframe.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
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
#include "view/timeaxisgestures.h"
#include "view/timescalewindow.h"
#include "view/viewmenuhandlers.h"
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
  const auto depth = static_cast<int>(layout.getShownCodeOptions().size());
  return static_cast<int>(layout.getTableManager().getTableWidth(depth));
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

ProjectView::ProjectView()
    : menuContext_(std::make_unique<ProjectViewMenuContext>(*this)),
      menuHandlers_(std::make_unique<ViewMenuHandlers>(*menuContext_)),
      measuringSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      imageCache_(std::make_unique<ImageCache>(questionMarkPicture)),
      measuring_(cairo_create(measuringSurface_)) {
  bindCommandTable();
}

ProjectView::~ProjectView() {
  // The pipeline calls back into the windows: it goes before them.
  pipeline_.reset();
  if (dockManager_ && dockManager_->GetManagedWindow()) dockManager_->UnInit();
  cairo_destroy(measuring_);
  cairo_surface_destroy(measuringSurface_);
}

ProjectDocument* ProjectView::projectDocument() const { return dynamic_cast<ProjectDocument*>(GetDocument()); }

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
  pipeline_ = std::make_unique<editing::UpdatePipeline>(project->getEditedProject(), *this);
  activeLayoutConnection_ =
      project->getProjectManager().connectActiveLayoutChanged([this](const schedule::Uuid&) { followActiveLayout(); });
  activeStorepointConnection_ =
      project->getProjectManager().connectActiveStorepointChanged([this](const schedule::Uuid&) {
        forgetChartRegions();
        watchActiveSchedule();
      });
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

bool ProjectView::createFrame(wxDocument* document) {
  auto* parent = dynamic_cast<wxMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (!parent) return false;
  CustomMDIChildFrame* frame = createChildFrame(document, this, parent);
  frame->Bind(wxEVT_SIZE, &ProjectView::fitDockPanes, this);
  frame->SetIcons(BitmapManager::instance().getIcons(kDocumentIcon));
  statusBarAtCreation_ = parent->GetStatusBar();
  SetFrame(frame);
  return true;
}

bool ProjectView::createMenus(wxDocument* document) {
  auto* frame = dynamic_cast<wxFrame*>(GetFrame());
  if (!frame) return false;
  const SettingsStore* settings = getSettings();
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
  createProjectMenus(*frame, developerTools, menus_);
  if (wxCommandProcessor* commands = document->GetCommandProcessor()) {
    commands->SetEditMenu(menus_.edit);
    commands->Initialize();
  }
  frame->SetMenuBar(menus_.bar);
  return true;
}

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
  const std::int32_t shownKind = layout.getViewKind();
  const std::pair<std::int32_t, const std::optional<schedule::ViewState>*> states[] = {
      {schedule::Layout::BarChart, &layout.getBarChartViewState()},
      {schedule::Layout::Network, &layout.getNetworkViewState()}};
  for (const auto& [kind, state] : states) {
    if (!state->has_value()) continue;
    // A scale of 0 is a state stored without one.
    if ((*state)->devicePerBaseUnit > 0.0) visualizer_->setDevUnitsPerBaseUnit(kind, (*state)->devicePerBaseUnit, true);
    layout.setViewKind(kind);
    layout.setZoom((*state)->zoom);
  }
  layout.setViewKind(shownKind);
  layout.setModified(modified);
}

void ProjectView::arrangeNetwork() {
  if (!barSplitter_->IsSplit()) barSplitter_->SplitVertically(columnSide_, chartSide_, keptSash_);
  if (keptSash_ != 0) keptSash_ = barSplitter_->GetSashPosition();
  // The network shows no table.
  barSplitter_->Unsplit(columnSide_);
  barSplitter_->Refresh();
  gutter_->Show();
  chartSide_->Layout();
  enableLooseItemInsertion(true);
}

void ProjectView::arrangeBarChart(const schedule::Layout& layout) {
  const int tableWidth = tableWidthOf(layout) + 1;
  if (keptSash_ == 0 || keptSash_ > tableWidth) keptSash_ = tableWidth;
  if (!barSplitter_->IsSplit()) {
    columnSide_->Show();
    barSplitter_->SplitVertically(columnSide_, chartSide_, keptSash_);
    barSplitter_->Refresh();
  }
  gutter_->Hide();
  chartSide_->Layout();
  enableLooseItemInsertion(false);
}

// Texts and images stand only in the network.
void ProjectView::enableLooseItemInsertion(bool enable) {
  if (menus_.insert == nullptr) return;
  menus_.insert->Enable(command::InsertText, enable);
  menus_.insert->Enable(command::InsertImage, enable);
}

bool ProjectView::createChildren(wxWindow* frame) {
  splitter_ = new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
  splitter_->SetMinimumPaneSize(62);
  splitter_->SetSashGravity(0.5);
  barSplitter_ = new BarSplitter(this, splitter_, "splitterWindow");
  graphs_ = placeholder(splitter_, "graphssuperwindow");
  graphs_->Hide();
  bindSplitterSync();
  splitter_->Initialize(barSplitter_);

  wxPanel* chartSide = placeholder(barSplitter_, "panel");
  chartSide_ = chartSide;
  gutter_ = new NetworkLineWindow(visualizer_.get(), this, chartSide);
  gutter_->SetMinSize(wxSize(frame->FromDIP(kGutterWidth), 1));
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  timescale_ =
      new TimescaleWindow(chartSide, visualizer_.get(), layout ? &layout->getTimescaleTiers() : nullptr, 0, "panel");
  chart_ = new ProjectViewVisualWindow(visualizer_.get(), this, chartSide);
  bindTimescale();
  auto* chartColumn = new wxBoxSizer(wxVERTICAL);
  chartColumn->Add(timescale_, 0, wxEXPAND);
  chartColumn->Add(chart_, 1, wxEXPAND);
  auto* chartRow = new wxBoxSizer(wxHORIZONTAL);
  chartRow->Add(gutter_, 0, wxEXPAND);
  chartRow->Add(chartColumn, 1, wxEXPAND);
  chartSide->SetSizer(chartRow);

  wxScrolledWindow* columnSide = createColumnPanel();
  table_ = new ListControlView(visualizer_.get(), this, columnSide);
  header_ = new ListHeaderWindow(visualizer_.get(), columnSide, this);
  header_->SetMinSize(wxSize(1, timescale_->GetSize().GetHeight()));
  auto* columns = new wxBoxSizer(wxVERTICAL);
  columns->Add(header_, 0, wxEXPAND);
  columns->Add(table_, 1, wxEXPAND);
  // The panel scrolls across the whole table: its virtual width is the
  // sizer's minimum, which this strut of no height sets.
  if (layout) columns->Add(tableWidthOf(*layout), 0);
  columnSide->SetSizer(columns);

  barSplitter_->SetMinimumPaneSize(20);
  barSplitter_->SplitVertically(columnSide, chartSide);
  return true;
}

namespace {

// One row of the dock panes' table, sizes in logical pixels.
struct DockPaneRow {
  const char* name;
  const char* caption;
  int direction;  // 0: floating
  int layer;
  int position;
  wxSize minimum;
  wxSize maximum;
  wxSize best;
  bool shown;
};

}  // namespace

wxWindow* ProjectView::createEditorPanel(wxWindow* frame) {
  editorPanel_ = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "panel");
  editorPanel_->SetScrollRate(7, 0);
  editActivity_ = placeholder(editorPanel_, "EditActivity");
  // As wide and tall as the editor's rows will be.
  editActivity_->SetMinSize(frame->FromDIP(wxSize(1000, 125)));
  auto* rows = new wxBoxSizer(wxHORIZONTAL);
  rows->Add(editActivity_, 1, wxEXPAND);
  editorPanel_->SetSizer(rows);
  return editorPanel_;
}

bool ProjectView::setupDockManager(wxWindow* frame) {
  using namespace dockpane;
  dockManager_ = std::make_unique<DockManager>(frame);
  dockManager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onDockPaneClose, this);
  dockManager_->setCodesPaneMoved([this] { refreshEditPanes(true); });
  dockManager_->AddPane(splitter_, wxAuiPaneInfo().Name("view").CentrePane().PaneBorder(true).Resizable(true));
  const wxSize any = wxDefaultSize;
  const DockPaneRow rows[] = {
      {ActivityCodes, "Activity Code Editor", wxAUI_DOCK_TOP, 1, 0, any, {9999, 50}, {1000, 30}, false},
      {ActivityEditor, "Activity Editor", wxAUI_DOCK_BOTTOM, 0, 0, kEditorMinimum, {9999, 125}, {1000, 125}, true},
      {TaskNotes, "Task Notes Editor", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {UserDefinedFields, "User Defined Fields", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {LooseText, "Text Editor", 0, 0, 0, {140, 120}, {9999, 9999}, {250, 160}, false},
      {Predecessors, "Predecessors", wxAUI_DOCK_TOP, 0, 0, {200, 100}, {9999, 9999}, {488, 160}, false},
      {Successors, "Successors", wxAUI_DOCK_TOP, 0, 1, {200, 100}, {9999, 9999}, {488, 160}, false},
      {ResourceAssignments, "Resources", wxAUI_DOCK_TOP, 0, 3, {200, 100}, {9999, 9999}, {488, 160}, false},
  };
  for (const DockPaneRow& row : rows) {
    wxWindow* pane =
        row.name == std::string_view(ActivityEditor) ? createEditorPanel(frame) : placeholder(frame, "panel");
    if (row.name == std::string_view(ActivityCodes)) codesPane_ = pane;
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
    if (row.name == std::string_view(ActivityEditor)) info.LeftDockable(false).RightDockable(false);
    dockManager_->AddPane(pane, info);
  }
  dockManager_->Update();
  return true;
}

void ProjectView::syncMainFrame() {
  if (ShellFrame* main = topMainFrame()) main->syncWithView(this);
}

void ProjectView::toggleDockPane(std::string_view name) {
  if (!dockManager_) return;
  wxAuiPaneInfo& pane = dockManager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  dockManager_->Update();
  syncMainFrame();
}

void ProjectView::onDockPaneClose(wxAuiManagerEvent& event) {
  if (wxAuiPaneInfo* pane = event.GetPane()) pane->Hide();
  syncMainFrame();
  event.Skip();
}

void ProjectView::setGraphsShown(bool on) {
  if (schedule::Layout* layout = projectDocument()->getProjectManager().getActiveLayout()) {
    layout->setGraphsShown(on);
  }
  const int height = splitter_->GetClientSize().GetHeight();
  if (on && !splitter_->IsSplit()) {
    graphs_->Show();
    splitter_->SplitHorizontally(barSplitter_, graphs_, static_cast<int>(height * graphsShare_));
    menus_.view->Check(command::ViewTimescaledGraphs, true);
  } else if (!on && splitter_->IsSplit()) {
    if (height > 0) graphsShare_ = static_cast<double>(splitter_->GetSashPosition()) / height;
    splitter_->Unsplit(graphs_);
    menus_.view->Check(command::ViewTimescaledGraphs, false);
  }
}

bool ProjectView::isTimescaledGraphShown() const { return splitter_ && splitter_->IsSplit(); }

namespace {

// The sizer's minimum size, each side at least `minimum`.
wxSize fittedSize(wxSizer* sizer, const wxSize& minimum) {
  const wxSize content = sizer ? sizer->GetMinSize() : wxSize();
  return {std::max(content.GetWidth(), minimum.GetWidth()), std::max(content.GetHeight(), minimum.GetHeight())};
}

}  // namespace

void ProjectView::fitDockPanes(wxSizeEvent& event) {
  event.Skip();
  if (!dockManager_ || !dockManager_->GetManagedWindow()) return;
  wxAuiPaneInfo& editor = dockManager_->GetPane(dockpane::ActivityEditor);
  wxAuiPaneInfo& codes = dockManager_->GetPane(dockpane::ActivityCodes);
  if (editor.IsOk()) {
    wxSize size = fittedSize(editorPanel_->GetSizer(), editorPanel_->FromDIP(kEditorMinimum));
    // The rows scroll sideways in a narrower pane, below them the scroll bar.
    if (editorPanel_->GetSize().GetWidth() < size.GetWidth()) {
      size.IncBy(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, editorPanel_));
    }
    editor.MinSize(size).BestSize(size).MaxSize(size).FloatingSize(editorPanel_->GetSize());
  }
  // The placeholder of the code pane has no rows to fit yet.
  if (codes.IsOk() && codesPane_->GetSizer()) codes.BestSize(fittedSize(codesPane_->GetSizer(), wxSize()));
  if (editor.IsOk() || codes.IsOk()) dockManager_->Update();
}

void ProjectView::refreshEditPanes(bool rebuildCodes) {
  if (editActivity_) editActivity_->Enable();
  if (rebuildCodes) clearCodeRows();
  rebuildCodeRows();
  refreshSelectionPanes();
}

bool ProjectView::isUpdateInProgress() const {
  const ProjectDocument* document = projectDocument();
  return document && editing::isUpdateInProgress(document->getProjectManager());
}

void ProjectView::setUpdateMode(bool shown) { editing::setUpdateMode(projectDocument()->getProjectManager(), shown); }

bool ProjectView::getUpdateMode() const { return editing::getUpdateMode(projectDocument()->getProjectManager()); }

void ProjectView::setAutoSchedulingCheck(bool checked) {
  menuHandlers_->get<ScheduleMenu>().setAutoSchedulingCheck(checked);
}

SettingsStore* ProjectView::getSettings() const {
  ShellApplication* app = shellApplication();
  return app != nullptr ? &app->settings() : nullptr;
}

void ProjectView::focusActivityEditorField(const std::shared_ptr<schedule::Column>&, wxKeyEvent*) {}

void ProjectView::OnDraw(wxDC*) {}

void ProjectView::OnUpdate(wxView*, wxObject* hint) {
  if (!pipeline_) return;
  pipeline_->update(hintsOf(hint));
  menuHandlers_->get<ScheduleMenu>().syncScheduleMenu();
}

void ProjectView::holdUpdates() { pipeline_->holdUpdates(); }

void ProjectView::releaseUpdates() { pipeline_->releaseUpdates(); }

void ProjectView::postHint(unsigned flags, const std::string& reason) {
  ProjectViewUpdateHints hints(flags, reason);
  if (wxDocument* document = GetDocument()) document->UpdateAllViews(nullptr, &hints);
}

void ProjectView::refreshSelectionPanes() { menuHandlers_->get<EditMenu>().refreshSelectionPanes(); }

void ProjectView::updateCollapseMenu() { menuHandlers_->get<EditMenu>().updateCollapseMenu(); }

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
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  toggleMainToolbarTool(command::MouseModeEdit);
  // The frame, and the timescale in it, go later than the view and the
  // visualizer the timescale paints with: nothing may reach it from now on.
  activeLayoutConnection_.disconnect();
  activeStorepointConnection_.disconnect();
  activityRemovedConnection_.disconnect();
  activitiesRemovedConnection_.disconnect();
  if (timescale_) timescale_->setClosing();
  if (header_) header_->setClosing();
  if (gutter_) gutter_->setClosing();
  if (table_) table_->setClosing();
  if (chart_) chart_->setClosing();
  // No update may reach the windows that go now.
  pipeline_.reset();
  // The manager lets go of the frame before the frame goes.
  if (dockManager_) dockManager_->UnInit();
  if (GetFrame()) GetFrame()->Unbind(wxEVT_SIZE, &ProjectView::fitDockPanes, this);
  if (deleteWindow && GetFrame()) {
    wxWindow* frame = GetFrame();
    SetFrame(nullptr);
    frame->Destroy();
  }
  return true;
}

void ProjectView::OnChangeFilename() {
  wxView::OnChangeFilename();
  const ProjectDocument* document = projectDocument();
  if (wxWindow* frame = GetFrame(); frame && document && document->isReadOnly()) {
    frame->SetLabel(frame->GetLabel() + " Read-Only");
  }
}

void ProjectView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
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

bool ProjectView::isDockPaneShown(std::string_view name) const {
  if (dockManager_) {
    const wxAuiPaneInfo& pane = dockManager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
    if (pane.IsOk()) return pane.IsShown();
  }
  wxFAIL_MSG("Invalid dock window pane specified.");
  return false;
}

void ProjectView::refreshWindow(unsigned windowBit) {
  using Hints = editing::ProjectViewUpdateHints;
  for (wxWindow* window : {windowBit == Hints::NetworkLineGutter ? static_cast<wxWindow*>(gutter_) : nullptr,
                           windowBit == Hints::Chart ? static_cast<wxWindow*>(chart_) : nullptr,
                           windowBit == Hints::Timescale ? static_cast<wxWindow*>(timescale_) : nullptr,
                           windowBit == Hints::ActivityTable ? static_cast<wxWindow*>(header_) : nullptr,
                           windowBit == Hints::ActivityTable ? static_cast<wxWindow*>(table_) : nullptr}) {
    if (window == nullptr) continue;
    window->Refresh(true);
    window->Update();
  }
}

void ProjectView::followActiveLayout() {
  forgetChartRegions();
  visualizer_->updateCaches();
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (timescale_) timescale_->setTierFormats(layout ? &layout->getTimescaleTiers() : nullptr);
}

schedule::ProjectManager* ProjectView::getVisualizedProject() {
  ProjectDocument* document = projectDocument();
  return document ? &document->getProjectManager() : nullptr;
}

visualization::GestureRecord ProjectView::getGesture() const {
  visualization::GestureRecord record;
  const MouseHandler& mouse = MouseHandler::instance();
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  if (!action || action->getView() != static_cast<const wxView*>(this)) return record;
  record.type = action->getType();
  record.source = static_cast<std::int32_t>(mouse.getSource());
  action->describe(record);
  return record;
}

const schedule::Organization* ProjectView::getActiveOrganization() const {
  if (!pipeline_ || rowsPointAtRemovedActivity()) return nullptr;
  return &pipeline_->getActiveOrganization();
}

bool ProjectView::isActivitySelected(const schedule::Activity* activity) const {
  const ProjectDocument* document = projectDocument();
  return document && document->getEditedProject().getSelection().contains(activity);
}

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
  if (!textBox_ || !activity || activity->getUuid() != textBoxActivity_) return visualization::InPlaceTextField::None;
  return textBoxForDescription_ ? visualization::InPlaceTextField::Description
                                : visualization::InPlaceTextField::Duration;
}

cairo_surface_t* ProjectView::getLooseImageSurface(const schedule::LooseImage& image) {
  return imageCache_->getScaledCache(image.scale, image.fileName, image.image)->surface;
}

wxStatusBar* ProjectView::statusBar() const {
  auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
  return frame ? frame->GetStatusBar() : nullptr;
}

void ProjectView::showProgressPanel() {
  if (auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar())) bar->showProgress();
}

void ProjectView::hideProgressPanel() {
  if (auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar())) bar->hideProgress();
}

void ProjectView::setProgress(const std::string& step, std::int32_t range, std::int32_t value) {
  auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar());
  if (!bar) return;
  bar->setProgressText(wxString::FromUTF8(step));
  bar->setProgressRange(range);
  bar->setProgressValue(value);
}

bool ProjectView::isCancelRequested() {
  auto* bar = dynamic_cast<OrvantoStatusBar*>(statusBar());
  return bar && bar->isCancelRequested();
}

void ProjectView::syncScrollBars() {
  if (GetFrame()) GetFrame()->Layout();
  if (chart_) chart_->syncScrollbars(true);
}

void ProjectView::refreshRowWindows() {
  for (wxWindow* window : {static_cast<wxWindow*>(table_), static_cast<wxWindow*>(gutter_)}) {
    if (window) window->Refresh();
  }
}

void ProjectView::showStatusText(editing::StatusField field, const std::string& text) {
  wxStatusBar* bar = statusBar();
  if (bar && field < bar->GetFieldsCount()) bar->SetStatusText(wxString::FromUTF8(text), field);
}

bool ProjectView::isExperimentalSchedulerOn() {
  const SettingsStore* settings = getSettings();
  return settings && settings->getBoolSetting("scheduler.experimental").value_or(false);
}

schedule::size_g<double> ProjectView::measureText(const std::string& text, const schedule::font_t& font) {
  const visualization::TextSize size = visualization::measureTextSize(measuring_, font, text);
  return {size.width, size.height};
}

// ---- The windows beside the chart ----

wxScrolledWindow* ProjectView::createColumnPanel() {
  columnSide_ = new wxScrolledWindow(barSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "panel");
  columnSide_->SetBackgroundColour(*wxWHITE);
  columnSide_->SetScrollRate(20, 0);
  for (const auto& scroll :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    columnSide_->Bind(scroll, &ProjectView::onColumnPanelScroll, this);
  }
  return columnSide_;
}

void ProjectView::bindTimescale() {
  timescale_->Bind(wxEVT_SIZE, &ProjectView::onTimescaleSize, this);
  timescale_->Bind(wxEVT_LEFT_DCLICK, &ProjectView::onTimescaleDoubleClick, this);
  timescale_->Bind(wxEVT_RIGHT_UP, &ProjectView::onTimescaleRightUp, this);
  timescale_->Bind(wxEVT_MENU, &FormatMenu::onFormatTimescale, &menuHandlers_->get<FormatMenu>(),
                   command::FormatTimescale);
}

void ProjectView::bindSplitterSync() {
  barSplitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ProjectView::onSashPositionChanged, this);
  graphs_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ProjectView::onSashPositionChanged, this);
}

void ProjectView::onColumnPanelScroll(wxScrollWinEvent& event) {
  for (wxWindow* window : {static_cast<wxWindow*>(header_), static_cast<wxWindow*>(table_)}) {
    if (window == nullptr) continue;
    window->Refresh(true);
    window->Update();
  }
  event.Skip();
}

void ProjectView::onTimescaleSize(wxSizeEvent& event) {
  if (header_) {
    header_->SetSizeHints(1, timescale_->GetSize().GetHeight());
    if (wxSizer* sizer = header_->GetContainingSizer()) sizer->Layout();
  }
  event.Skip();
}

void ProjectView::onTimescaleDoubleClick(wxMouseEvent& event) {
  showFormatOptions(TimescalePage);
  if (wxWindow* frame = GetFrame()) frame->Refresh();
  event.Skip();
}

void ProjectView::onTimescaleRightUp(wxMouseEvent& event) {
  wxMenu menu;
  menu.Append(command::FormatTimescale, "Format Timescale...");
  timescale_->PopupMenu(&menu, event.GetPosition());
  event.Skip();
}

void ProjectView::onSashPositionChanged(wxSplitterEvent& event) {
  auto* graphs = dynamic_cast<wxSplitterWindow*>(graphs_);
  if (event.GetEventObject() == graphs_) {
    barSplitter_->SetSashPosition(event.GetSashPosition(), true);
    barSplitter_->doOnSashPosChanged();
  } else if (event.GetEventObject() == barSplitter_) {
    if (graphs) graphs->SetSashPosition(event.GetSashPosition(), true);
    barSplitter_->SetSashPosition(event.GetSashPosition(), true);
  }
  event.Skip();
}

bool ProjectView::hasShownGraphs() const { return splitter_ && splitter_->IsSplit() && shownGraphCount() > 0; }

void toggleMainToolbarTool(int toolId) {
  ShellFrame* main = topMainFrame();
  wxToolBar* tools = main ? main->asFrame().GetToolBar() : nullptr;
  if (tools) tools->ToggleTool(toolId, true);
}

// ---- Zoom and scrolling ----

double ProjectView::getZoomUnit() const {
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return 0.0;
  if (layout->getViewKind() == schedule::Layout::BarChart) {
    return pipeline_ ? pipeline_->getBarOrganization().activityRowHeight() : 0.0;
  }
  return visualization::networkLineHeight(*layout);
}

void ProjectView::onZoomIn(wxCommandEvent&) {
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout) applyZoom(zoomStepped(layout->getZoom(), getZoomUnit(), +1), "zoom in");
}

void ProjectView::onZoomOut(wxCommandEvent&) {
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout) applyZoom(zoomStepped(layout->getZoom(), getZoomUnit(), -1), "zoom out");
}

void ProjectView::onZoomActual(wxCommandEvent&) { applyZoom(1.0, "zoom actual"); }

void ProjectView::applyZoom(double zoom, const std::string& reason) {
  schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  // The box lies over the box's old place: the typing goes with it.
  closeDirectVisualTextBox();
  layout->setZoom(zoom);
  if (timescale_) {
    // The timescale takes its scale from the zoom only when it measures, so
    // every zoom step measures it (else its dates would drift from the bars
    // below), and the header takes the timescale's height again.
    wxSizeEvent size(timescale_->GetSize(), timescale_->GetId());
    size.SetEventObject(timescale_);
    timescale_->ProcessWindowEvent(size);
  }
  if (pipeline_)
    pipeline_->update(editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::DefaultFlags, reason));
  layout->setModified(true);
  if (gutter_) {
    gutter_->Refresh();
    gutter_->Update();
  }
}

void ProjectView::scrollToActivity(const schedule::Activity& activity, bool centre) {
  if (!chart_ || !visualizer_) return;
  const visualization::ScrollPosition position = visualizer_->getActivityScrollPosition(activity);
  const ScrollSpan rows{static_cast<int>(chart_->GetVisibleRowsBegin()),
                        static_cast<int>(chart_->GetVisibleRowsEnd() - chart_->GetVisibleRowsBegin())};
  const ScrollSpan columns{static_cast<int>(chart_->GetVisibleColumnsBegin()),
                           static_cast<int>(chart_->GetVisibleColumnsEnd() - chart_->GetVisibleColumnsBegin())};
  const ChartScrollTarget target = scrollTargetFor({position.line, position.column}, rows, columns, centre);
  if (!target.moves) return;
  chart_->ScrollToRowColumn(static_cast<size_t>(target.row), static_cast<size_t>(target.column));
  chart_->setFirstColumn(static_cast<unsigned>(target.column));
  chart_->setFirstRow(static_cast<unsigned>(target.row));
  chart_->syncScrollbars(false);
}

void ProjectView::resetColumnScroll() {
  if (columnSide_) columnSide_->SetScrollRate(1, 0);
}

void ProjectView::releaseMouseCaptures() {
  for (wxWindow* window : {static_cast<wxWindow*>(header_), static_cast<wxWindow*>(table_),
                           static_cast<wxWindow*>(timescale_), static_cast<wxWindow*>(chart_)}) {
    if (window && window->HasCapture()) window->ReleaseMouse();
  }
}

const SpellCheckHandOver* ProjectView::getSpellCheck() const {
  const ShellFrame* main = topMainFrame();
  return main != nullptr ? &main->getSpellCheck() : nullptr;
}

void ProjectView::showMisspelledWord() {
  if (spellCheckActivity_ == nullptr) return;
  scrollToActivity(*spellCheckActivity_, false);
  editing::ActivitySelection& selection = projectDocument()->getEditedProject().getSelection();
  selection.clear();
  selection.addActivity(spellCheckActivity_);
  refreshSelectionPanes();
  if (pipeline_)
    pipeline_->update(
        editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::DefaultFlags, "misspelled word"));
}

int ProjectView::getChartVerticalScrollOffset() const { return chart_ ? chart_->getVerticalScrollOffset() : 0; }

int ProjectView::getTablePaneWidth() const { return barSplitter_ ? barSplitter_->GetSashPosition() : 0; }

void ProjectView::forgetChartRegions() {
  if (chart_) chart_->forgetRegions();
  if (table_) table_->forgetRegions();
  MouseHandler& mouse = MouseHandler::instance();
  if (const auto action = mouse.getAction(); action && action->getView() == this) mouse.cancelAction();
}

void ProjectView::watchActiveSchedule() {
  activityRemovedConnection_.disconnect();
  activitiesRemovedConnection_.disconnect();
  schedule::ActivityManager* schedule = editing::activeScheduleOrNull(projectDocument()->getProjectManager());
  if (schedule == nullptr) return;
  activityRemovedConnection_ =
      schedule->connectActivityRemoved([this](const schedule::Activity* removed) { followRemovals({removed}); });
  activitiesRemovedConnection_ = schedule->connectActivitiesRemoved(
      [this](const std::vector<const schedule::Activity*>& removed) { followRemovals(removed); });
}

void ProjectView::followRemovals(const std::vector<const schedule::Activity*>& removed) {
  forgetChartRegions();
  if (!balloonNotes_.empty()) {
    for (const schedule::Activity* activity : removed) {
      if (activity != nullptr) visualization::removeCpmBalloonNotesOf(balloonNotes_, activity->getUuid());
    }
  }
  organizeAfterRemoval();
}

void ProjectView::organizeAfterRemoval() {
  if (!pipeline_ || stampsAtRemoval_) return;
  stampsAtRemoval_.emplace(pipeline_->getBarOrganization().getOrganizeStamp(),
                           pipeline_->getNetworkOrganization().getOrganizeStamp());
  CallAfter([this] {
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

void ProjectView::showFormatOptions(int page) { menuHandlers_->get<FormatMenu>().showFormatOptions(page); }

ProjectDocument* projectDocumentOf(const wxView* view) {
  return view ? dynamic_cast<ProjectDocument*>(view->GetDocument()) : nullptr;
}

}  // namespace orvanto
