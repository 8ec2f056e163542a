#pragma once
// The planner's review of a schedule's CPM checker explanations: the entries
// are paged one at a time, their texts edited and some marked for deletion;
// nothing reaches the checker until the caller hands over what remains.
//
//   ExplanationReview review(schedule);                  // its checker's entries
//   review.storeCurrent("Long lead item", false);        // before every move
//   review.moveNext();
//   review.storeCurrent(review.current().explanation.text, true);
//   if (review.changedAnything()) { checker.replaceExplanations(review.remaining()); ... }
//
// An entry is marked by value: a mark holds the entry as it was when marked,
// so editing a marked entry's text afterwards leaves it unmarked unless the
// planner ticks it again.

#include "checker/cpmchecker.h"
#include "uuid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace schedule {
class ActivityManager;
}

namespace editing {

struct ReviewedExplanation {
  schedule::Uuid activity{};
  schedule::Explanation explanation;

  friend bool operator==(const ReviewedExplanation&, const ReviewedExplanation&) = default;
};

class ExplanationReview {
 public:
  // Every explanation of `schedule`'s checker, ordered by type (constraints,
  // open starts, open finishes, durations, free floats, total floats, lags),
  // then by activity ID, explanations of activities no longer in the schedule
  // last; the first one current.
  explicit ExplanationReview(const schedule::ActivityManager& schedule);
  // `entries` in their given order.
  explicit ExplanationReview(std::vector<ReviewedExplanation> entries);

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // 0-based; meaningless when empty.
  std::size_t position() const { return current_; }
  const ReviewedExplanation& current() const { return entries_.at(current_); }
  bool hasPrevious() const { return current_ > 0; }
  bool hasNext() const { return current_ + 1 < entries_.size(); }
  // Whether a mark equals the current entry.
  bool isCurrentMarked() const;

  // Puts `text` (UTF-8) into the current entry, then marks or unmarks it.
  // Nothing when empty.
  void storeCurrent(const std::string& text, bool marked);
  // False, and no move, at either end.
  bool movePrevious();
  bool moveNext();

  // The entries left once every marked one is removed, in review order.
  std::vector<ReviewedExplanation> remainingEntries() const;
  // The same, as the checker takes them.
  schedule::CollectedExplanations remaining() const;
  // Whether a text was edited or an entry would be removed.
  bool changedAnything() const;

 private:
  std::vector<ReviewedExplanation> entries_;
  std::vector<ReviewedExplanation> original_;
  std::vector<ReviewedExplanation> marked_;
  std::size_t current_ = 0;
};

}  // namespace editing
