/*
 * Walks the candidate rows for a description that matches and hands each hit or change to the
 * window. The place reached is kept as the activity's uuid with its row as a hint, and both
 * searching and replacing begin by turning that pair back into a row. Replacing builds a command
 * around an edited copy, after which the search goes on below the changed row. Running past the
 * last row clears the remembered activity, and that is also what ends a Replace All.
 */
#include "descriptionfindreplace.h"

#include "activity.h"
#include "activitymanipcommand.h"
#include "descriptionpattern.h"

#include <algorithm>

namespace editing {

namespace {

DescriptionPattern patternOf(const FindRequest& request) {
  return DescriptionPattern(request.findText, request.wholeWord, request.matchCase);
}

// Replace All's state lasts exactly as long as the run, however it ends.
class ReplacingAll {
 public:
  explicit ReplacingAll(bool& flag) : flag_(flag) { flag_ = true; }
  ReplacingAll(const ReplacingAll&) = delete;
  ReplacingAll& operator=(const ReplacingAll&) = delete;
  ~ReplacingAll() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

std::optional<std::size_t> DescriptionFindReplace::rowOfLastFound(
    const std::vector<schedule::Activity*>& candidates) const {
  if (!lastFound_) return std::nullopt;
  // The size is tested first because the list may have become shorter since the row was stored.
  // While the hint holds, a Replace All need not scan from the top after each match; otherwise the
  // uuid is looked for from the first row on.
  if (lastFoundRow_ < candidates.size() && candidates[lastFoundRow_]->getUuid() == *lastFound_) return lastFoundRow_;
  const auto row = std::find_if(candidates.begin(), candidates.end(),
                                [this](const schedule::Activity* each) { return each->getUuid() == *lastFound_; });
  if (row == candidates.end()) return std::nullopt;
  return static_cast<std::size_t>(row - candidates.begin());
}

void DescriptionFindReplace::findNext(const FindRequest& request, FindReplaceWindow& window) {
  const DescriptionPattern pattern = patternOf(request);
  findNext(pattern, window.getCandidates(), window);
}

void DescriptionFindReplace::findNext(const DescriptionPattern& pattern,
                                      const std::vector<schedule::Activity*>& candidates, FindReplaceWindow& window) {
  const std::optional<std::size_t> last = rowOfLastFound(candidates);
  // Going on one row below the last find keeps a replacement that contains the find text from
  // being found again: with "a" replaced by "aa", row 4 is changed once and the search resumes at
  // row 5.
  for (std::size_t row = last ? *last + 1 : 0; row < candidates.size(); ++row) {
    const schedule::Activity& candidate = *candidates[row];
    const auto match = pattern.find(candidate.getDescription());
    if (!match) continue;
    if (!replacingAll_) window.showMatch(candidate, match->start, match->end);
    lastFound_ = candidate.getUuid();
    lastFoundRow_ = row;
    return;
  }
  window.tellSearchFinished();
  lastFound_.reset();
}

const schedule::Activity* DescriptionFindReplace::replaceFound(const DescriptionPattern& pattern,
                                                               const std::string& format,
                                                               const std::vector<schedule::Activity*>& candidates,
                                                               FindReplaceWindow& window) {
  const std::optional<std::size_t> row = rowOfLastFound(candidates);
  if (!row) return nullptr;
  const schedule::Activity& found = *candidates[*row];
  std::string changed = pattern.replaceAll(found.getDescription(), format);
  // Equal text, as when the replacement is "$&", submits no command and so adds no undo step.
  if (changed == found.getDescription()) return nullptr;
  auto change = std::make_unique<ActivityManipCommand>(found, window.getCommandMessages());
  schedule::Activity edited(found);
  edited.setDescription(std::move(changed));
  change->setNewValues(edited);
  window.submitChange(std::move(change));
  // The schedule changes its activities in place: the found one stays.
  return &found;
}

void DescriptionFindReplace::replace(const FindRequest& request, FindReplaceWindow& window) {
  if (!lastFound_ || request.findText.empty()) return;
  const DescriptionPattern pattern = patternOf(request);
  if (const schedule::Activity* changed = replaceFound(pattern, request.replaceText, window.getCandidates(), window)) {
    window.showReplacement(*changed);
  }
  // The change may have ordered the rows anew: the next match is looked for
  // in the rows as they are now.
  findNext(pattern, window.getCandidates(), window);
}

void DescriptionFindReplace::replaceAll(const FindRequest& request, FindReplaceWindow& window) {
  if (request.findText.empty()) return;
  const DescriptionPattern pattern = patternOf(request);
  // This runs before the flag is set, so a first match found here is still shown. When there is
  // none, the loop below does nothing, yet the updates are held and released all the same.
  if (!lastFound_) findNext(pattern, window.getCandidates(), window);
  {
    const ReplacingAll running(replacingAll_);
    window.holdUpdates();
    // Held updates lay no rows out again: the rows stay those of the start.
    const std::vector<schedule::Activity*> candidates = window.getCandidates();
    while (lastFound_) {
      replaceFound(pattern, request.replaceText, candidates, window);
      findNext(pattern, candidates, window);
    }
  }
  // The inner block has ended, so isReplacingAll() already answers false when the window releases
  // its updates.
  window.endReplaceAll();
}

}  // namespace editing
