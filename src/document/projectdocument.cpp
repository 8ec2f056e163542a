#include "document/projectdocument.h"

#include "deserializationerror.h"
#include "document/documentshell.h"
#include "document/loadingprogress.h"
#include "document/projectcommand.h"
#include "document/projectcommandprocessor.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "files.h"
#include "native/projectfile.h"
#include "newprojectdefaults.h"
#include "projectfileopening.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/translation.h>

#include <string>

namespace orvanto {

namespace {

void warn(const wxString& message, const wxString& title, wxWindow* parent) {
  wxMessageBox(message, title, wxOK | wxICON_WARNING, parent);
}

wxWindow* topWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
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

editing::CommandHistory* ProjectDocument::getCommandHistory() {
  return dynamic_cast<ProjectCommandProcessor*>(GetCommandProcessor());
}

wxCommandProcessor* ProjectDocument::OnCreateCommandProcessor() { return new ProjectCommandProcessor; }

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

bool ProjectDocument::OnCreate(const wxString&, long flags) {
  documentShellOf(*this).showStartWindow(false);
  // An opened file gets its view once it has been read, an imported project
  // once it has been handed over.
  if (!(flags & wxDOC_NEW) || (flags & wxDOC_SILENT)) return true;
  return createNewProject();
}

bool ProjectDocument::createNewProject() {
  DocumentShell& shell = documentShellOf(*this);
  // Answering false makes the document manager delete this document at once.
  const auto abandon = [this, &shell] {
    if (GetDocumentManager()->GetDocuments().size() <= 1) shell.showStartWindow(true);
    return false;
  };
  const std::optional<editing::NewProjectChoices> choices = shell.askNewProject(topWindow());
  if (!choices) return abandon();
  if (!editing::fillNewProject(getProjectManager(), *choices)) return abandon();
  // The view brings the main frame's menus and toolbar in step with itself.
  // A view that fails goes at once, and must not take this document with it.
  opening_ = true;
  const bool viewMade = GetDocumentTemplate()->CreateView(this) != nullptr;
  opening_ = false;
  if (!viewMade) {
    LOG(ERROR) << "CreateView returned null view";
    return abandon();
  }
  ProjectViewUpdateHints created(editing::ProjectViewUpdateHints::Rescheduled, "document created");
  UpdateAllViews(nullptr, &created);
  return true;
}

platform::FileDescriptor ProjectDocument::createLockFile(const std::filesystem::path& projectPath) {
  return editing::createLockFile(projectPath);
}

std::optional<editing::LockInfo> ProjectDocument::readLockFile(const std::filesystem::path& projectPath) {
  return editing::readLockFile(projectPath);
}

bool ProjectDocument::deleteLockFile(const std::filesystem::path& projectPath) {
  return editing::deleteLockFile(projectPath);
}

bool ProjectDocument::OnOpenDocument(const wxString& file) {
  opening_ = true;
  const bool opened = openFile(file);
  opening_ = false;
  // Creating the document hid the start window; a planner left with no
  // project must not be left with an empty frame.
  if (!opened && GetDocumentManager()->GetDocuments().size() <= 1) documentShellOf(*this).showStartWindow(true);
  return opened;
}

void ProjectDocument::OnChangedViewList() {
  // A view that could not be made goes again at once; the document stays
  // for the document manager, which drops it when the open fails.
  if (opening_) return;
  wxDocument::OnChangedViewList();
}

bool ProjectDocument::openFile(const wxString& file) {
  const wxStopWatch stopwatch;
  if (!OnSaveModified()) return false;
  LoadingProgress progress(topWindow());
  const std::filesystem::path path = file.utf8_string();
  bool readOnlyChosen = false;
  bool lockRemoved = false;
  if (const std::optional<editing::LockInfo> lock = readLockFile(path)) {
    if (!askAboutLock(*lock, path, readOnlyChosen, lockRemoved, progress)) return false;
  }
  LOG(INFO) << "Opening file '" << path.string() << "'";
  editing::ProjectFileOpening opening = editing::openProjectFile(path, readOnlyChosen, lockRemoved, fileSteps_.open);
  if (!opening.file) {
    LOG(ERROR) << "File handle is not ok while deserializing";
    warn("File could not be opened.", "Open Error", topWindow());
    return false;
  }
  if (!opening.notice.empty()) warn(opening.notice, "Project Opened Read-Only", GetDocumentWindow());
  releaseFile();
  readOnly_ = opening.readOnly;
  projectFile_ = std::move(opening.file);
  heldPath_ = path;
  if (!readOnly_) lockFile_ = createLockFile(path);
  std::vector<std::string> dropped;
  std::unique_ptr<schedule::ProjectManager> project = readProject(projectFile_.get(), progress, dropped);
  if (!project) {
    releaseFile();
    return false;
  }
  edited_->takeOver(std::move(project), path);
  forgetCommands();
  progress.step("Reading Storepoints");
  if (!GetDocumentTemplate()->CreateView(this)) {
    LOG(ERROR) << "Could not create view";
    releaseFile();
    return false;
  }
  SetFilename(file, true);
  Modify(false);
  SetDocumentSaved(true);
  progress.step("Updating view ...");
  // Nothing has touched the project since the view's first layout laid its
  // rows out: laying them out again here only doubles the wait.
  documentShellOf(*this).viewsLaidOutUnchanged(*this);
  ProjectViewUpdateHints opened(editing::ProjectViewUpdateHints::ReorganizedAll, "document opened");
  UpdateAllViews(nullptr, &opened);
  LOG(INFO) << wxString::Format("Time to load project: %ldms", stopwatch.Time()).utf8_string();
  progress.close();
  if (!dropped.empty()) {
    warn(wxString::FromUTF8("These storepoints could not be read and are not part of the project: " + joined(dropped)),
         "Project Opened With Errors", GetDocumentWindow());
  }
  return true;
}

bool ProjectDocument::askAboutLock(const editing::LockInfo& lock, const std::filesystem::path& file,
                                   bool& readOnlyChosen, bool& lockRemoved, const LoadingProgress& progress) {
  progress.lower();
  switch (documentShellOf(*this).askAboutLockedFile(GetDocumentWindow(), lock)) {
    case LockedFileChoice::OpenReadOnly:
      readOnlyChosen = true;
      break;
    case LockedFileChoice::RemoveLock:
      lockRemoved = fileSteps_.deleteLock ? fileSteps_.deleteLock(file) : deleteLockFile(file);
      if (!lockRemoved) {
        warn("Could not remove file lock. Project will be opened Read-Only.", "Lock removal failed",
             GetDocumentWindow());
        readOnlyChosen = true;
      }
      break;
    case LockedFileChoice::Cancel:
      return false;
    case LockedFileChoice::None:
      break;
  }
  progress.raise();
  return true;
}

void ProjectDocument::releaseFile() {
  projectFile_.close();
  if (!readOnly_) editing::releaseLockFile(heldPath_, lockFile_);
  lockFile_.close();
  heldPath_.clear();
}

std::unique_ptr<schedule::ProjectManager> ProjectDocument::readProject(int descriptor, const base::Progress& progress,
                                                                       std::vector<std::string>& droppedStorepoints) {
  prj_convert::LoadReport report;
  try {
    auto project = prj_convert::loadProjectFromHandle(descriptor, progress, {}, &report);
    droppedStorepoints = std::move(report.droppedStorepoints);
    return project;
  } catch (const prj_convert::deserialization_user_error& failure) {
    LOG(ERROR) << "User visible error deserializing project: " << failure.what();
    warn(wxString::FromUTF8(failure.what()), "Could not open project", topWindow());
  } catch (const std::exception& failure) {
    LOG(ERROR) << "Unknown error deserializing project: " << failure.what();
    warn(wxString::FromUTF8(std::string("Encountered an error trying to load project.\n\nError Details: ") +
                            failure.what()),
         "Could not open project", topWindow());
  }
  return nullptr;
}

bool ProjectDocument::OnSaveDocument(const wxString& file) {
  if (file.empty()) {
    LOG(ERROR) << "Empty file while trying to save document";
    return false;
  }
  const bool sameName = !GetFilename().empty() && file == GetFilename();
  if (readOnly_ && sameName) {
    warn(
        "Document was opened read-only and cannot be saved to its original filename. Use Save As to write to a new "
        "file.",
        "Read-Only project", GetDocumentWindow());
    return false;
  }
  const std::filesystem::path path = file.utf8_string();
  // Another file is replaced only when nobody else holds it.
  platform::HeldFile target;
  if (!sameName && platform::nameIsTaken(path)) {
    target = platform::holdForWriting(path);
    if (target.outcome != platform::HoldOutcome::Held && target.outcome != platform::HoldOutcome::HeldWithoutLocking) {
      LOG(ERROR) << "File handle is not ok while deserializing";
      warn("File could not be opened for saving.", "Could not save", GetDocumentWindow());
      return false;
    }
  }
  platform::FileDescriptor saved;
  if (!saveProject(path, saved)) return false;
  // The saved file is a new one under the name: the hold goes with it. A new
  // name gets a lock of its own, and the old name's goes.
  if (!sameName || readOnly_) {
    releaseFile();
    readOnly_ = false;
    heldPath_ = path;
    lockFile_ = createLockFile(path);
  }
  projectFile_ = std::move(saved);
  edited_->markSavedAs(path);
  Modify(false);
  markLayoutsSaved();
  // The toolkit's Save As tells the views of the new name afterwards.
  SetFilename(file, false);
  SetDocumentSaved(true);
  return true;
}

bool ProjectDocument::saveProject(const std::filesystem::path& file, platform::FileDescriptor& held) {
  const wxEventBlocker blocker(GetDocumentWindow());
  const schedule::ProjectManager& project = getProjectManager();
  const BackupResult backup = makeBackup(file);
  std::string failure;
  if (!saveProjectOver(project, file, project.compressFile, saveSteps_, &held, &failure)) {
    warn(wxString::Format(_("The project could not be saved: %s."), wxString::FromUTF8(failure)), "Save Error",
         GetDocumentWindow());
    LOG(ERROR) << "Could not save document";
    return false;
  }
  if (backup.made) removeBackup(backup);
  return true;
}

void ProjectDocument::markLayoutsSaved() {
  for (const auto& layout : getProjectManager().getLayouts()) layout->setModified(false);
}

bool ProjectDocument::OnSaveModified() {
  if (!IsModified()) return true;
  const wxString question = wxString::Format(_("Do you want to save changes to document %s?"), GetUserReadableName());
  switch (wxMessageBox(question, "Save Changes?", wxYES_NO | wxCANCEL | wxICON_QUESTION, GetDocumentWindow())) {
    case wxYES:
      return Save();
    case wxNO:
      Modify(false);
      return true;
    case wxCANCEL:
      closing_ = false;
      return false;
    default:
      return true;
  }
}

bool ProjectDocument::Close() {
  // The document manager closes the document and then its views, and each
  // view's closing asks the document again: it is closed already.
  if (closed_) return true;
  if (!closing_) {
    if (!cpmWarningGiven_) {
      cpmWarningGiven_ = true;
      if (documentShellOf(*this).isInCpmCheckingMode(GetFirstView()) &&
          wxMessageBox("You are currently in CPM Checking mode. Changes made will be saved,\n"
                       "but you won't be able to continue where you left off here if you close.\n"
                       "Are you sure you want to close?",
                       "CPM Checker", wxYES_NO | wxICON_NONE, nullptr) == wxNO) {
        cpmWarningGiven_ = false;
        return false;
      }
    }
    // Layout changes are no commands: they reach the save question only here.
    if (const schedule::Layout* layout = getProjectManager().getActiveLayout(); layout && layout->isModified()) {
      Modify(true);
    }
    closing_ = true;
  }
  const bool closed = wxDocument::Close();
  // A close that did not happen must ask everything again next time.
  if (!closed) closing_ = false;
  return closed;
}

bool ProjectDocument::OnCloseDocument() {
  DocumentShell& shell = documentShellOf(*this);
  shell.followActiveViewAfter(*this);
  if (auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame)) {
    if (wxStatusBar* bar = frame->GetStatusBar()) {
      for (int field = 0; field < bar->GetFieldsCount(); ++field) bar->SetStatusText(wxString(), field);
    }
  }
  // This document is still among the manager's until it is gone.
  if (GetDocumentManager()->GetDocuments().size() <= 1) shell.offerStartWindow();
  const bool closed = wxDocument::OnCloseDocument();
  releaseFile();
  closed_ = true;
  LOG(INFO) << "Document closing successful";
  return closed;
}

}  // namespace orvanto
