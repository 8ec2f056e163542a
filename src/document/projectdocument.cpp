#include "document/projectdocument.h"

#include "app/mainorvantoframe.h"
#include "app/orvantoapp.h"
#include "app/programversion.h"
#include "document/projectcommand.h"
#include "editedproject.h"
#include "view/projectview.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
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

ProjectDocument::ProjectDocument() : edited_(std::make_unique<editing::EditedProject>()) {}

ProjectDocument::~ProjectDocument() = default;

schedule::ProjectManager& ProjectDocument::getProjectManager() const { return edited_->getProjectManager(); }

void ProjectDocument::setProjectManager(std::unique_ptr<schedule::ProjectManager> project) {
  if (!edited_->takeOver(std::move(project))) return;
  forgetCommands();
  showModifiedMark();
}

bool ProjectDocument::submit(std::unique_ptr<editing::Command> command) {
  wxCommandProcessor* processor = GetCommandProcessor();
  if (processor == nullptr) {
    LOG(ERROR) << "Refused to run '" << command->getLabel() << "': the document has no command processor.";
    return false;
  }
  return processor->Submit(new ProjectCommand(*this, std::move(command)));
}

bool ProjectDocument::IsModified() const { return edited_->isModified(); }

void ProjectDocument::Modify(bool modified) {
  if (modified) {
    edited_->markModified();
  } else {
    edited_->markSaved();
  }
  wxDocument::Modify(modified);
}

void ProjectDocument::showModifiedMark() {
  const bool modified = edited_->isModified();
  if (modified == m_documentModified) return;
  m_documentModified = modified;
  // As the toolkit's own Modify does: the views may show the mark in the title.
  if (wxView* view = GetFirstView()) view->OnChangeFilename();
}

void ProjectDocument::forgetCommands() {
  // Commands of the project that was replaced must not run on this one.
  if (wxCommandProcessor* processor = GetCommandProcessor()) processor->ClearCommands();
}

bool ProjectDocument::OnCreate(const wxString& path, long flags) {
  if ((flags & wxDOC_NEW) && (flags & wxDOC_SILENT)) return true;
  if (!(flags & wxDOC_NEW)) return true;
  if (!wxDocument::OnCreate(path, flags)) return false;
  if (MainOrvantoFrame* main = topMainFrame()) main->syncWithView(dynamic_cast<ProjectView*>(GetFirstView()));
  return true;
}

bool ProjectDocument::OnOpenDocument(const wxString& file) {
  if (const editing::OpenResult result = edited_->open(file.utf8_string()); !result) {
    tellUser(result.refusal);
    return false;
  }
  forgetCommands();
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
