#include "view/projectview.h"

#include "activechain.h"
#include "app/mainorvantoframe.h"
#include "app/orvantoapp.h"
#include "app/orvantostatusbar.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "view/custommdichildframe.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/mousehandler.h"
#include "view/projectmenus.h"
#include "view/projectviewupdatehintsobject.h"
#include "view/timescalewindow.h"

#include <cairo.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/debug.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace orvanto {

namespace {

// The network's line gutter is this wide, in logical pixels.
constexpr int kGutterWidth = 40;

wxPanel* placeholder(wxWindow* parent, const wxString& name) {
  return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
}

}  // namespace

MainOrvantoFrame* topMainFrame() {
  return wxTheApp ? dynamic_cast<MainOrvantoFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

ProjectView::ProjectView()
    : measuringSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      measuring_(cairo_create(measuringSurface_)) {}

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
  ProjectDocument* project = projectDocument();
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxMDIParentFrame);
  if (!project || !parent) {
    LOG(ERROR) << "Fatal Error: Could not create ProjectView frame.";
    return false;
  }
  wxFrame* frame = createChildFrame(document, this, parent);
  SetFrame(frame);
  const bool developerTools =
      orvantoApp() && orvantoApp()->settings().getBoolSetting("developer.tools.enable").value_or(false);
  ProjectMenus menus = createProjectMenus(*frame, developerTools);
  if (wxCommandProcessor* commands = document->GetCommandProcessor()) {
    commands->SetEditMenu(menus.edit);
    commands->Initialize();
  }
  frame->SetMenuBar(menus.bar);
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
  // Building the view is no change of the layout.
  if (schedule::Layout* layout = project->getProjectManager().getActiveLayout()) layout->setModified(false);
  frame->Show();
  Activate(true);
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(this);
  pipeline_->update(editing::ProjectViewUpdateHints(0x180C, "update layout"));
  return true;
}

bool ProjectView::createChildren(wxWindow* frame) {
  splitter_ = new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
  splitter_->SetMinimumPaneSize(62);
  splitter_->SetSashGravity(0.5);
  barSplitter_ = new wxSplitterWindow(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitterWindow");
  graphs_ = placeholder(splitter_, "graphssuperwindow");
  graphs_->Hide();
  splitter_->Initialize(barSplitter_);

  wxPanel* chartSide = placeholder(barSplitter_, "panel");
  gutter_ = placeholder(chartSide, "NetworkLineWindow");
  gutter_->SetMinSize(wxSize(frame->FromDIP(kGutterWidth), 1));
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  timescale_ =
      new TimescaleWindow(chartSide, visualizer_.get(), layout ? &layout->getTimescaleTiers() : nullptr, 0, "panel");
  chart_ = placeholder(chartSide, "ProjectViewVisualWindow");
  auto* chartColumn = new wxBoxSizer(wxVERTICAL);
  chartColumn->Add(timescale_, 0, wxEXPAND);
  chartColumn->Add(chart_, 1, wxEXPAND);
  auto* chartRow = new wxBoxSizer(wxHORIZONTAL);
  chartRow->Add(gutter_, 0, wxEXPAND);
  chartRow->Add(chartColumn, 1, wxEXPAND);
  chartSide->SetSizer(chartRow);

  wxPanel* columnSide = placeholder(barSplitter_, "panel");
  header_ = placeholder(columnSide, "ListHeaderWindow");
  table_ = placeholder(columnSide, "ListControlView");
  auto* columns = new wxBoxSizer(wxVERTICAL);
  columns->Add(header_, 0, wxEXPAND);
  columns->Add(table_, 1, wxEXPAND);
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

bool ProjectView::setupDockManager(wxWindow* frame) {
  using namespace dockpane;
  dockManager_ = std::make_unique<DockManager>(frame);
  dockManager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onDockPaneClose, this);
  dockManager_->AddPane(splitter_, wxAuiPaneInfo().Name("view").CentrePane().PaneBorder(true).Resizable(true));
  const wxSize any = wxDefaultSize;
  const DockPaneRow rows[] = {
      {ActivityCodes, "Activity Code Editor", wxAUI_DOCK_TOP, 1, 0, any, {9999, 50}, {1000, 30}, false},
      {ActivityEditor, "Activity Editor", wxAUI_DOCK_BOTTOM, 0, 0, {200, 60}, {9999, 125}, {1000, 125}, true},
      {TaskNotes, "Task Notes Editor", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {UserDefinedFields, "User Defined Fields", wxAUI_DOCK_RIGHT, 0, 0, {120, 120}, {9999, 9999}, {250, 160}, false},
      {LooseText, "Text Editor", 0, 0, 0, {140, 120}, {9999, 9999}, {250, 160}, false},
      {Predecessors, "Predecessors", wxAUI_DOCK_TOP, 0, 0, {200, 100}, {9999, 9999}, {488, 160}, false},
      {Successors, "Successors", wxAUI_DOCK_TOP, 0, 1, {200, 100}, {9999, 9999}, {488, 160}, false},
      {ResourceAssignments, "Resources", wxAUI_DOCK_TOP, 0, 3, {200, 100}, {9999, 9999}, {488, 160}, false},
  };
  for (const DockPaneRow& row : rows) {
    wxPanel* pane = placeholder(frame, "panel");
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
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(this);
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
  const int height = splitter_->GetClientSize().GetHeight();
  if (on && !splitter_->IsSplit()) {
    graphs_->Show();
    splitter_->SplitHorizontally(barSplitter_, graphs_, static_cast<int>(height * graphsShare_));
  } else if (!on && splitter_->IsSplit()) {
    if (height > 0) graphsShare_ = static_cast<double>(splitter_->GetSashPosition()) / height;
    splitter_->Unsplit(graphs_);
  }
}

void ProjectView::OnDraw(wxDC*) {}

void ProjectView::OnUpdate(wxView*, wxObject* hint) {
  if (!pipeline_) return;
  pipeline_->update(hintsOf(hint));
}

void ProjectView::holdUpdates() { pipeline_->holdUpdates(); }

void ProjectView::releaseUpdates() { pipeline_->releaseUpdates(); }

bool ProjectView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  // A gesture begun here must not outlive the view it works on.
  MouseHandler& mouse = MouseHandler::instance();
  if (const auto action = mouse.getCurrentAction(); action && action->getView() == this) mouse.cancelAction();
  Activate(false);
  // The frame, and the timescale in it, go later than the view and the
  // visualizer the timescale paints with: nothing may reach it from now on.
  activeLayoutConnection_.disconnect();
  if (timescale_) timescale_->setClosing();
  // No update may reach the windows that go now.
  pipeline_.reset();
  // The manager lets go of the frame before the frame goes.
  if (dockManager_) dockManager_->UnInit();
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
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(this);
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
  for (wxWindow* window :
       {windowBit == Hints::NetworkLineGutter ? gutter_ : nullptr, windowBit == Hints::Chart ? chart_ : nullptr,
        windowBit == Hints::Timescale ? static_cast<wxWindow*>(timescale_) : nullptr,
        windowBit == Hints::ActivityTable ? header_ : nullptr, windowBit == Hints::ActivityTable ? table_ : nullptr}) {
    if (window == nullptr) continue;
    window->Refresh(true);
    window->Update();
  }
}

void ProjectView::followActiveLayout() {
  visualizer_->updateCaches();
  const schedule::Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (timescale_) timescale_->setTierFormats(layout ? &layout->getTimescaleTiers() : nullptr);
}

schedule::ProjectManager* ProjectView::getVisualizedProject() {
  ProjectDocument* document = projectDocument();
  return document ? &document->getProjectManager() : nullptr;
}

const schedule::Organization* ProjectView::getActiveOrganization() const {
  return pipeline_ ? &pipeline_->getActiveOrganization() : nullptr;
}

bool ProjectView::isActivitySelected(const schedule::Activity* activity) const {
  const ProjectDocument* document = projectDocument();
  return document && document->getEditedProject().getSelection().contains(activity);
}

bool ProjectView::isUpdateInProgress() const {
  const schedule::ProjectManager* project = getProjectManager();
  return project != nullptr && project->isUpdateMode();
}

schedule::rgb_t ProjectView::getHighlightColour() const {
  const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  return schedule::rgb_t(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0);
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
}

void ProjectView::showStatusText(editing::StatusField field, const std::string& text) {
  wxStatusBar* bar = statusBar();
  if (bar && field < bar->GetFieldsCount()) bar->SetStatusText(wxString::FromUTF8(text), field);
}

bool ProjectView::isExperimentalSchedulerOn() {
  OrvantoApp* app = orvantoApp();
  return app && app->settings().getBoolSetting("scheduler.experimental").value_or(false);
}

schedule::size_g<double> ProjectView::measureText(const std::string& text, const schedule::font_t& font) {
  const visualization::TextSize size = visualization::measureTextSize(measuring_, font, text);
  return {size.width, size.height};
}

}  // namespace orvanto
