/*
 * Takes a schedule back to the start of its update in one of two ways: by stepping through the
 * undo history to the newest Begin Update, or by discarding the update's work directly when the
 * history holds no such command. The first reports how far it got, and its NoBeginUpdate answer is
 * what calls for the second.
 */
#include "cancelupdate.h"

#include "activechain.h"
#include "commandfacts.h"
#include "layout/layout.h"
#include "scheduleupdatestate.h"

#include <glog/logging.h>

#include <algorithm>

namespace editing {

CancelUpdateWalk undoBackToBeginUpdate(UndoHistory& history) {
  const std::vector<std::string> done = history.doneCommandNames();
  const auto begin = std::find(done.rbegin(), done.rend(), kBeginUpdateLabel);
  if (begin == done.rend()) return CancelUpdateWalk::NoBeginUpdate;
  // The Begin Update itself and every command done after it.
  const auto count = std::distance(done.rbegin(), begin) + 1;
  // The count is fixed before the first undo, since each one changes the history. With A, Begin
  // Update, B and C done, the distance is 2 and the count 3: C, B and Begin Update are undone and
  // A stays.
  for (std::ptrdiff_t undone = 0; undone < count; ++undone) {
    if (!history.canUndo()) {
      LOG(ERROR) << "Cancel Update stopped with " << count - undone
                 << " command(s) left to undo: the history cannot undo any further";
      return CancelUpdateWalk::Stopped;
    }
    if (!history.undo()) {
      LOG(ERROR) << "Cancel Update stopped with " << count - undone << " command(s) left to undo: an undo failed";
      return CancelUpdateWalk::Stopped;
    }
  }
  return CancelUpdateWalk::Undone;
}

bool discardUpdateBeforeHistory(EditedProject& project) {
  schedule::ProjectManager& manager = project.getProjectManager();
  if (!isUpdateInProgress(manager) || activeLayoutOrNull(manager) == nullptr) return false;
  discardUpdateWork(manager);
  // The discard may have replaced or removed the storepoint on show: ask again.
  schedule::Layout* layout = activeLayoutOrNull(manager);
  if (const schedule::Storepoint* newest = manager.getNewestStorepoint()) layout->trackNewestStorepoint(newest->uuid);
  layout->clearComparisons();
  project.getSelection().clear();
  return true;
}

}  // namespace editing
