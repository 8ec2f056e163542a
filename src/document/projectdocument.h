#pragma once
// The document of the program's document/view framework: one open project.
// The document manager makes one for every file it opens through the single
// template "*.ovx", in its least form for now. The project, the file it came
// from, the modified flag and the selection are its editing::EditedProject's;
// the document adds the toolkit's side: the message boxes, the views, the
// command processor and, on closing, the main frame back in the state without
// a project.
//
//   docManager->CreateDocument("plan.ovx", wxDOC_SILENT);   // reads, then makes the ProjectView
//   document->submit(std::make_unique<SomeCommand>(...));   // undoable, marks the document modified
//
// A file that cannot be read shows why in a message box and leaves no
// document behind. A save makes a backup copy of the file it replaces, writes
// the whole new file beside it and renames it into place, and removes the
// copy only once the new file is there: a failed save leaves the old file and
// the copy as they were.
//
// A file open for writing is held by this document alone, with a lock file
// beside it that says who holds it (editing/lockfile.h); a second document or
// program opening it is asked through the file-in-use dialog, and opens it
// read-only, or removes the lock, or gives up. A read-only document takes no
// hold and makes no lock file, and may be saved under another name only.
// GUI thread only.

#include "filelocks.h"
#include "files.h"
#include "ground/projectserializer.h"
#include "lockfile.h"

#include <wx/docview.h>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editing {
class Command;
class CommandHistory;
class EditedProject;
}  // namespace editing

namespace base {
class Progress;
}

namespace orvanto {

class LoadingProgress;
struct ExportFileType;

// ".ovx", the native project file's extension.
std::filesystem::path nativeFileExtension();

class ProjectDocument : public wxDocument {
 public:
  // Holds an empty project until a file is read or a project is handed over.
  ProjectDocument();
  ~ProjectDocument() override;

  // The document's project; never null.
  schedule::ProjectManager& getProjectManager() const;
  // Makes `project` (not null) the document's, deleting the one it held, from
  // no file, unmodified, with nothing selected and an empty Undo history.
  void setProjectManager(std::unique_ptr<schedule::ProjectManager> project);
  // Everything about the project that needs no toolkit.
  editing::EditedProject& getEditedProject() const { return *edited_; }

  // Runs the command through the document's command processor, which keeps it
  // for Undo when it succeeds; false when it failed or the document has no
  // command processor yet (logged).
  bool submit(std::unique_ptr<editing::Command> command);
  // What the command processor runs now. The views are told of a change
  // while its command runs: a view that would submit a command of its own
  // then must wait until a Do is over, and must not submit during an Undo or
  // Redo (the history would go out of step).
  enum class RunningCommand { None, Do, UndoOrRedo };
  RunningCommand runningCommand() const { return runningCommand_; }
  void setRunningCommand(RunningCommand running) { runningCommand_ = running; }
  // The command processor, as the commands that drop the Redo history see it;
  // null while the document has no processor of its own.
  editing::CommandHistory* getCommandHistory();
  // The processor that can drop the Redo history (projectcommandprocessor.h).
  wxCommandProcessor* OnCreateCommandProcessor() override;

  // The edited project's flag: a command undone back to the state last saved
  // leaves the document unmodified.
  bool IsModified() const override;
  // True marks a change no command made; false marks the project saved as it
  // is now (and the command processor's save point with it).
  void Modify(bool modified) override;
  // Brings the toolkit's modified mark, and the frame title that shows it, in
  // step with the edited project's flag after a command ran.
  void showModifiedMark();

  // Asks, once unless answered No, whether to leave the CPM checking mode of
  // the first view; brings a changed layout into the save question; then the
  // toolkit's close (the save question, OnCloseDocument).
  bool Close() override;
  // Writes the project to `file` with a backup (see above), with every event
  // to the document's window blocked. Success clears the modified flag and
  // makes `file` the document's file, held with its lock file; a failure says
  // "The project could not be saved: " and why in a box, and leaves the file
  // as it was and the document modified, holding what it held. A
  // read-only document refuses its own file's name, and every document
  // refuses a file somebody else holds, before anything is written.
  bool OnSaveDocument(const wxString& file) override;
  // Asks "Do you want to save changes to document <name>?" when the document
  // is modified: Yes saves, No drops the changes, Cancel (false) keeps it.
  bool OnSaveModified() override;

  // Where the document's saves meet the system; tests make them fail.
  void setSaveSteps(SaveSteps steps) { saveSteps_ = std::move(steps); }

  // The lock file of a project: made for a read-write open, read before every
  // open, removed by the file-in-use dialog's "Remove Lock".
  static platform::FileDescriptor createLockFile(const std::filesystem::path& projectPath);
  static std::optional<editing::LockInfo> readLockFile(const std::filesystem::path& projectPath);
  static bool deleteLockFile(const std::filesystem::path& projectPath);

  // True when the project was opened read-only: then the document holds no
  // lock file and refuses to save under the file's own name.
  bool isReadOnly() const { return readOnly_; }

  // Where opens meet the system: the open(2) of the project file and the
  // removal of another's lock file; tests make them fail.
  struct FileSteps {
    platform::OpenCall open;                                       // empty: the system's
    std::function<bool(const std::filesystem::path&)> deleteLock;  // empty: deleteLockFile
  };
  void setFileSteps(FileSteps steps) { fileSteps_ = std::move(steps); }

  // Hides the start window. New and silent together (an import hands its
  // project over afterwards): success at once, without a view. Opening a
  // file: success, the view is made once the file has been read. Otherwise
  // File > New: asks the New Project dialog; OK fills the project as a new
  // one is filled (editing::fillNewProject), makes the view and sends it
  // "document created", leaving the document unmodified. Cancel answers
  // false, which makes the document manager delete the document, and shows
  // the start window again when no other document is open.
  bool OnCreate(const wxString& path, long flags) override;
  // Reads the file behind the "Loading Project" window, makes the view and
  // sends it "document opened". On failure logs, shows why and answers false,
  // and the document manager drops the document. Storepoints the reader
  // dropped are named in one box once the view is up.
  bool OnOpenDocument(const wxString& file) override;
  // The last view gone takes the document with it, except while a file is
  // being opened.
  void OnChangedViewList() override;
  // Brings the main frame's toolbar in step with what stays open, empties
  // every field of the main frame's status bar, and offers the start window
  // when no other document stays open.
  bool OnCloseDocument() override;

  // ---- Exports ----
  // Each asks for the target file over the main frame (some first show their
  // options dialog), writes the project there and answers true; false when
  // the planner cancelled or the file could not be written, which the
  // planner was told. None changes the file name or the lock, nor the
  // modified flag but as exportSdef says. Virtual so that tests can see
  // which one a menu reached.
  // Microsoft Project XML when `xml`, else MPX.
  virtual bool exportMpx(bool xml);
  virtual bool exportXer();
  // An Excel workbook, whatever the chosen name's extension.
  virtual bool exportExcel();
  // The SDEF dialog stores its settings in the project before the file is
  // asked for: cancelling the file dialog keeps them, and settings that its
  // OK changed mark the document modified.
  virtual bool exportSdef();
  // Every available column of the active schedule, and its relationships
  // (projectdocumentcsvexports.cpp).
  virtual bool exportCsv();
  virtual bool exportRelationshipsCsv();
  // Where exports meet the disk; tests make the writes fail.
  void setExportWrite(platform::WriteCall write) { exportWrite_ = std::move(write); }

 private:
  void forgetCommands();
  bool createNewProject();
  bool openFile(const wxString& file);
  // Asks whoever opens a file with a lock file what to do; false for Cancel.
  bool askAboutLock(const editing::LockInfo& lock, const std::filesystem::path& file, bool& readOnlyChosen,
                    bool& lockRemoved, const LoadingProgress& progress);
  // Lets go of the project file and, unless read-only, the lock file.
  void releaseFile();
  // The project read from the open file, or null once the user was told why not.
  std::unique_ptr<schedule::ProjectManager> readProject(int descriptor, const base::Progress& progress,
                                                        std::vector<std::string>& droppedStorepoints);
  // The whole save: backup, write and backup removal, under one event
  // blocker. A write whose bytes did not all reach the disk replaces nothing
  // (projectserializer.h). The saved file comes back in `held`, open and held.
  bool saveProject(const std::filesystem::path& file, platform::FileDescriptor& held);
  void markLayoutsSaved();
  // The shared steps of an export: the file dialog over the main frame,
  // the busy cursor while `writer` runs, the error message.
  bool exportThroughStream(const ExportFileType& type, const std::function<bool(std::ostream&)>& writer);
  // `writer` gets the chosen file, which it may name in its log, and the
  // temporary file beside it that it writes.
  bool exportToPath(
      const ExportFileType& type,
      const std::function<bool(const std::filesystem::path& chosen, const std::filesystem::path& temporary)>& writer);

  std::unique_ptr<editing::EditedProject> edited_;
  SaveSteps saveSteps_;
  platform::WriteCall exportWrite_;
  FileSteps fileSteps_;
  // The file open, held unless read-only, and the lock file made beside it,
  // both for heldPath_.
  platform::FileDescriptor projectFile_;
  platform::FileDescriptor lockFile_;
  std::filesystem::path heldPath_;
  bool readOnly_ = false;
  RunningCommand runningCommand_ = RunningCommand::None;
  bool cpmWarningGiven_ = false;
  // Set from a Close that went on to the save question until it ends.
  bool closing_ = false;
  // Set once the document has closed; it is destroyed soon after.
  bool closed_ = false;
  bool opening_ = false;

  wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};

}  // namespace orvanto
