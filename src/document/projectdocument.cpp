#include "document/projectdocument.h"

#include "app/mainorvantoframe.h"
#include "app/orvantoapp.h"
#include "app/programversion.h"
#include "deserializationerror.h"
#include "native/projectfile.h"
#include "view/projectview.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

namespace orvanto {

namespace {

void tellUser(const std::string& sentence) {
  wxMessageBox(wxString::FromUTF8(sentence), wxString::FromUTF8(std::string(kApplicationName)), wxOK | wxICON_ERROR,
               wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

}  // namespace

std::filesystem::path nativeFileExtension() { return ".ovx"; }

wxIMPLEMENT_DYNAMIC_CLASS(ProjectDocument, wxDocument);

ProjectDocument::ProjectDocument() : project_(prj_convert::makeEmptyProject()) {}

ProjectDocument::~ProjectDocument() = default;

void ProjectDocument::setProjectManager(std::unique_ptr<schedule::ProjectManager> project) {
  project_ = std::move(project);
}

bool ProjectDocument::OnCreate(const wxString& path, long flags) {
  if ((flags & wxDOC_NEW) && (flags & wxDOC_SILENT)) return true;
  if (!(flags & wxDOC_NEW)) return true;
  if (!wxDocument::OnCreate(path, flags)) return false;
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(dynamic_cast<ProjectView*>(GetFirstView()));
  return true;
}

bool ProjectDocument::OnOpenDocument(const wxString& file) {
  const std::string path = file.utf8_string();
  std::unique_ptr<schedule::ProjectManager> project;
  try {
    project = prj_convert::loadProjectFromPath(path, base::silentProgress());
    if (!project) tellUser("The file '" + path + "' could not be opened.");
  } catch (const prj_convert::deserialization_user_error& error) {
    tellUser(error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not read '" << path << "': " << error.what();
    tellUser(error.what());
  }
  if (!project) return false;
  project_ = std::move(project);
  LOG(INFO) << "Opened '" << path << "': project '" << project_->title << "'";
  SetFilename(file, true);
  Modify(false);
  SetDocumentSaved(true);
  // The view comes now that the project's title is known.
  if (!GetDocumentTemplate()->CreateView(this)) return false;
  UpdateAllViews();
  return true;
}

bool ProjectDocument::OnCloseDocument() {
  if (MainOrvantoFrame* main = topMainFrame()) {
    // The view that stays active once this document is gone, if any.
    auto* next = dynamic_cast<ProjectView*>(GetDocumentManager()->GetCurrentView());
    if (next && next->GetDocument() == this) next = nullptr;
    main->syncWithView(next);
  }
  if (auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame)) {
    if (wxStatusBar* bar = frame->GetStatusBar()) {
      for (int field = 0; field < bar->GetFieldsCount(); ++field) bar->SetStatusText(wxString(), field);
    }
  }
  if (OrvantoApp* app = orvantoApp()) app->showDashboard(true);
  return wxDocument::OnCloseDocument();
}

}  // namespace orvanto
