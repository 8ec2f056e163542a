#pragma once
// Find and replace over the descriptions of the activities a view shows, one
// match at a time, apart from the dialog and the windows: the view's side
// comes in through FindReplaceWindow, so the search is driven and measured
// without a display.
//
//   DescriptionFindReplace search;
//   search.restart();                       // the dialog opens
//   search.findNext(request, window);       // Find and Find Next alike
//   search.replace(request, window);        // the found description, then the next match
//   search.replaceAll(request, window);     // from the found activity on, as one update
//
// The search starts after the activity found last when it is still shown,
// otherwise at the first row; past the last match the window tells the
// planner and the next search starts at the first row again. Every changed
// description is one undoable ActivityManipCommand. Replace and Replace All
// change nothing when the find text is empty: an empty text would match
// between every two characters.

#include "uuid.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {
class Activity;
}

namespace editing {

class ActivityManipCommand;
class CommandMessages;
class DescriptionPattern;

// What one event of the dialog carries.
struct FindRequest {
  std::string findText;
  // A Perl format string: "$&" and "$1" are the found text.
  std::string replaceText;
  bool wholeWord = false;
  bool matchCase = false;
};

// What the search needs of the view it searches.
class FindReplaceWindow {
 public:
  virtual ~FindReplaceWindow() = default;
  // The activities searched, in row order: the rows the view shows now.
  virtual std::vector<schedule::Activity*> getCandidates() = 0;
  // A match while no Replace All runs: the activity comes into sight,
  // becomes the only one selected and shows the found characters, counted
  // in characters from the description's start.
  virtual void showMatch(const schedule::Activity& activity, std::size_t start, std::size_t end) = 0;
  // Runs one description's change as one undoable step.
  virtual void submitChange(std::unique_ptr<ActivityManipCommand> change) = 0;
  // After a change while no Replace All runs.
  virtual void showReplacement(const schedule::Activity& activity) = 0;
  // No further match.
  virtual void tellSearchFinished() = 0;
  // Replace All's changes come to the views as one update: held from the
  // start, released at the end, when the views are also told that Replace
  // All ended.
  virtual void holdUpdates() = 0;
  virtual void endReplaceAll() = 0;
  // Where the changes open their message boxes.
  virtual CommandMessages* getCommandMessages() = 0;
};

class DescriptionFindReplace {
 public:
  // The next search starts at the first row.
  void restart() { lastFound_.reset(); }
  void findNext(const FindRequest& request, FindReplaceWindow& window);
  // Changes every match in the found activity's description, when that
  // activity is still shown, then finds the next match.
  void replace(const FindRequest& request, FindReplaceWindow& window);
  // Finds first when nothing is found yet, then replaces match after match
  // until the search is finished.
  void replaceAll(const FindRequest& request, FindReplaceWindow& window);

  const std::optional<schedule::Uuid>& getLastFound() const { return lastFound_; }
  bool isReplacingAll() const { return replacingAll_; }

 private:
  void findNext(const DescriptionPattern& pattern, const std::vector<schedule::Activity*>& candidates,
                FindReplaceWindow& window);
  // Changes the found description; the changed activity, null when nothing
  // was submitted.
  const schedule::Activity* replaceFound(const DescriptionPattern& pattern, const std::string& format,
                                         const std::vector<schedule::Activity*>& candidates, FindReplaceWindow& window);
  // Where the activity found last is among the candidates.
  std::optional<std::size_t> rowOfLastFound(const std::vector<schedule::Activity*>& candidates) const;

  std::optional<schedule::Uuid> lastFound_;
  // Where it was found: looked at first, so that passing the rows one match
  // after another costs no search for the place to go on from.
  std::size_t lastFoundRow_ = 0;
  bool replacingAll_ = false;
};

}  // namespace editing
