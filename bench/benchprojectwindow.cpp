/*
 * Generates a project and opens it in a real document, view and frame, so that benchmarks can
 * drive the view's panes. The constructor goes from document manager and template to frame,
 * document, project and at last the view; if the document or the view cannot be made it stops
 * there and `view` stays null. The accessors and selection helpers use `document` unchecked, so
 * callers ask isOpen() first. The destructor closes the documents before the frame and copes with
 * a construction that stopped early.
 */
#include "benchprojectwindow.h"

#include "activityselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "storepoint.h"
#include "uuid.h"
#include "view/projecttemplate.h"
#include "view/projectview.h"
#include "view/schedulemenu.h"
#include "view/viewmenuhandlers.h"

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <filesystem>

std::unique_ptr<schedule::ProjectManager> generatedViewedProject(std::int32_t activities,
                                                                 const std::string& layoutName) {
  auto project = std::make_unique<schedule::ProjectManager>();
  std::unique_ptr<schedule::Storepoint> storepoint = generateScheduledStorepoint(activities, "Current");
  // Kept now, because the move below leaves `storepoint` null while the layout still needs the
  // UUID.
  const schedule::Uuid storepointUuid = storepoint->uuid;
  project->addStorepoint(std::move(storepoint));
  auto layout = std::make_unique<schedule::Layout>(layoutName, schedule::newUuid());
  const schedule::Uuid layoutUuid = layout->getUuid();
  layout->setActiveStorepoint(storepointUuid, "Current");
  project->addLayout(std::move(layout));
  project->setActiveLayout(layoutUuid);
  return project;
}

void pumpEvents() {
  wxYield();
  wxTheApp->ProcessIdle();
}

BenchProjectWindow::BenchProjectWindow(std::unique_ptr<schedule::ProjectManager> project, const std::string& fileName) {
  // wxImage's handler list is global to the process, so a second window must not add the handler
  // again. The list takes ownership of it.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  manager_ = std::make_unique<wxDocManager>();
  // The manager owns it.
  new orvanto::ProjectTemplate(manager_.get(), wxCLASSINFO(orvanto::ProjectDocument),
                               wxCLASSINFO(orvanto::ProjectView));
  parent_ = new wxDocMDIParentFrame(manager_.get(), nullptr, wxID_ANY, "Orvanto", wxDefaultPosition, wxSize(1200, 900));
  parent_->CreateStatusBar(5);
  wxTheApp->SetTopWindow(parent_);
  parent_->Show();
  // The view comes once the project is handed over, as when a file is read.
  const std::filesystem::path path = std::filesystem::temp_directory_path() / fileName;
  document = dynamic_cast<orvanto::ProjectDocument*>(
      manager_->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_NEW | wxDOC_SILENT));
  if (document == nullptr) return;
  document->setProjectManager(std::move(project));
  view = dynamic_cast<orvanto::ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
  if (view == nullptr) return;
  view->getMenuHandlers().get<orvanto::ScheduleMenu>().setAutoScheduling(false);
  view->postHint(editing::ProjectViewUpdateHints::ReorganizedAll, "document opened");
  pumpEvents();
}

schedule::ActivityManager& BenchProjectWindow::plan() const {
  return *document->getProjectManager().getActiveActivityManager();
}

editing::ActivitySelection& BenchProjectWindow::selection() const {
  return document->getEditedProject().getSelection();
}

std::vector<schedule::Activity*> BenchProjectWindow::activities() const {
  std::vector<schedule::Activity*> all;
  plan().getActivities(all);
  return all;
}

void BenchProjectWindow::selectAll() const {
  const std::vector<schedule::Activity*> all = activities();
  // A vector of Activity* does not convert to a vector of const Activity*, so the pointers are
  // copied.
  const std::vector<const schedule::Activity*> selected(all.begin(), all.end());
  selection().clear();
  selection().reserve(selected.size());
  selection().addActivities(selected);
}

void BenchProjectWindow::selectOne(const schedule::Activity* activity) const {
  selection().clear();
  selection().addActivity(activity);
  selection().setFocusedActivity(activity);
}

BenchProjectWindow::~BenchProjectWindow() {
  if (document != nullptr) {
    // Closing should find neither a layout nor the document modified, or it could stop to ask
    // about saving.
    for (const auto& layout : document->getProjectManager().getLayouts()) layout->setModified(false);
    document->Modify(false);
  }
  manager_->CloseDocuments(true);
  wxTheApp->SetTopWindow(nullptr);
  // wxWidgets deletes a destroyed frame at idle time, hence the pumpEvents() after it. Members are
  // destroyed only after this body, so manager_, which the frame was given, outlives the frame.
  parent_->Destroy();
  pumpEvents();
}
