#pragma once
// The model side of one open project document: the project itself, the file
// it came from, whether it changed since that file was written, and the
// activities selected in it. The toolkit's document adapts it to the
// document/view framework and adds the messages and windows; everything here
// runs, and is tested, without a display.
//
//   EditedProject edited;                             // a new, empty project
//   if (OpenResult result = edited.open("plan.ovx"); !result) show(result.refusal);
//   edited.doCommand(command);                        // modified
//   edited.undoCommand(command);                      // back where the file was: not modified
//
// The project is never null. Whatever replaces it (open, takeOver) starts
// unmodified, with nothing selected and no command done. GUI thread only.
//
// The selection belongs to the schedule on show: when the project is
// replaced, or its active layout comes to show another schedule (a layout
// switch, a storepoint switched or replaced), a new, empty selection on
// the new active schedule takes the old one's place, and the
// selection-replaced signal tells those who connected to the old one.

#include "activityselection.h"
#include "command.h"
#include "native/projectfile.h"
#include "progress.h"
#include "projectmanager.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace editing {

// What opening a file answers.
struct OpenResult {
  bool opened = false;
  // When not opened: the sentence the user is shown, the reader's own when
  // the reader refused the file.
  std::string refusal;

  explicit operator bool() const { return opened; }
};

class EditedProject {
 public:
  // A new, empty project (prj_convert::makeEmptyProject) from no file.
  EditedProject();
  EditedProject(const EditedProject&) = delete;
  EditedProject& operator=(const EditedProject&) = delete;
  ~EditedProject();

  // Never null; valid until open or takeOver replaces it.
  schedule::ProjectManager& getProjectManager() const { return *project_; }
  // The native file the project was read from; empty for a new or a taken
  // over project.
  const std::filesystem::path& getFile() const { return file_; }

  // Reads the native file through the conversion library, reporting each of
  // the reader's steps to `progress`, and makes its project this
  // one's. A file that cannot be read leaves everything as it was and answers
  // the sentence for the user: the reader's for a file it refused, "The file
  // '<path>' could not be opened." for one it could not open, and the text of
  // any other failure (logged).
  OpenResult open(const std::filesystem::path& file, const base::Progress& progress = base::silentProgress());
  // Makes an imported or a new project this one's, from no file, or one the
  // caller read from `file`. Null is refused (logged, false) and changes
  // nothing.
  bool takeOver(std::unique_ptr<schedule::ProjectManager> project, const std::filesystem::path& file = {});

  // ---- The modified flag ----
  //
  // Modified when marked so, or when the commands done since the last save
  // leave the project in another state than the saved one: doing a command
  // and undoing it again is no change.

  bool isModified() const;
  // A change no command made (an import, a layout change): modified until the
  // next save.
  void markModified();
  // The file holds the project as it is now.
  void markSaved();
  // As markSaved, for a save under `file`, which is the project's file from
  // now on.
  void markSavedAs(const std::filesystem::path& file);

  // ---- The selection, in the active schedule ----

  using SelectionReplacedSignal = boost::signals2::signal<void(ActivitySelection& selection)>;

  // Valid until the selection is replaced (see above).
  ActivitySelection& getSelection() { return *selection_; }
  const ActivitySelection& getSelection() const { return *selection_; }
  // Called with the new selection, after the old one is gone.
  boost::signals2::connection connectSelectionReplaced(const SelectionReplacedSignal::slot_type& slot) {
    return selectionReplaced_.connect(slot);
  }

  // ---- Commands ----
  //
  // The only road by which a command changes the project. A command that
  // succeeds counts for the modified flag; a failed one does not.

  // Performs the command. Refused (logged, failed) while the command is done
  // and not undone.
  CommandResult doCommand(Command& command);
  // Undoes the command. Refused (logged, failed) unless it is the last
  // command done: changes are taken back in the reverse order.
  CommandResult undoCommand(Command& command);

  // ---- Telling the views ----
  //
  // Every update a command asks for reaches the views through here, in the
  // order asked: those a command sends while it runs (one that opens a
  // message box shows its change first), then those of its result. The
  // result of doCommand and undoCommand lists them all.

  using UpdateSignal = boost::signals2::signal<void(const ProjectViewUpdateHints& hints)>;

  // Sends the hints to the views at once.
  void updateAllViews(const ProjectViewUpdateHints& hints);
  boost::signals2::connection connectUpdate(const UpdateSignal::slot_type& slot) { return update_.connect(slot); }

 private:
  void replaceProject(std::unique_ptr<schedule::ProjectManager> project);
  // A new, empty selection on the active schedule, when the selection is on
  // another (or `always`).
  void followActiveSchedule(bool always);
  // The command whose perform made the present state; 0 for none.
  std::uint64_t currentState() const { return done_.empty() ? 0 : done_.back(); }
  // Runs perform or undo, collecting in `sent` the updates it sends itself.
  CommandResult run(Command& command, CommandResult (Command::*step)(EditedProject&),
                    std::vector<ProjectViewUpdateHints>& sent);
  // Sends the updates of the result, once the modified flag follows it, and
  // answers them after those the command sent.
  CommandResult announce(CommandResult result, const std::vector<ProjectViewUpdateHints>& sent);

  std::unique_ptr<schedule::ProjectManager> project_;
  std::filesystem::path file_;
  // Declared after the project, so that it goes before the schedule it
  // listens to.
  std::unique_ptr<ActivitySelection> selection_;
  SelectionReplacedSignal selectionReplaced_;
  UpdateSignal update_;
  // The updates sent by the command running now; null between commands.
  std::vector<ProjectViewUpdateHints>* sentByCommand_ = nullptr;
  // The commands done and not undone, oldest first, by serial.
  std::vector<std::uint64_t> done_;
  std::uint64_t savedState_ = 0;
  bool markedModified_ = false;
  boost::signals2::scoped_connection storepointConnection_;
  boost::signals2::scoped_connection layoutConnection_;
};

}  // namespace editing
