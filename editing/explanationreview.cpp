/*
 * Copies a checker's explanations into a sorted list and lets a caller page through it, editing
 * texts and marking entries. Marks are kept as copies beside the list, so nothing is removed while
 * paging and positions stay valid. What remains is worked out anew on request by leaving out the
 * entries that equal a mark, and comparing that with the untouched starting list tells whether
 * anything changed.
 */
#include "explanationreview.h"

#include "activity.h"
#include "activitymanager.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace editing {

namespace {

// The checker's own order of types, so the review pages as the checker lists.
int typeRank(schedule::ExplanationType type) {
  using schedule::ExplanationType;
  static constexpr std::array kOrder = {
      ExplanationType::NonExemptConstraint, ExplanationType::OpenStart,          ExplanationType::OpenFinish,
      ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveFreeFloat, ExplanationType::ExcessiveTotalFloat,
      ExplanationType::ExcessiveLag,
  };
  // A type that is not listed gets the end position, 7, and so sorts after the listed ones, which
  // rank 0 to 6.
  const auto* found = std::find(kOrder.begin(), kOrder.end(), type);
  return static_cast<int>(found - kOrder.begin());
}

std::vector<ReviewedExplanation> collectOrdered(const schedule::ActivityManager& schedule) {
  struct Keyed {
    int rank;
    bool missing;
    std::string id;
    ReviewedExplanation entry;
  };
  std::vector<Keyed> keyed;
  const schedule::CollectedExplanations collected = schedule.getCpmChecker().collectExplanations();
  keyed.reserve(collected.size());
  for (const auto& [uuid, explanation] : collected) {
    const schedule::Activity* activity = schedule.findActivityByUuid(uuid);
    keyed.push_back({typeRank(explanation.type),
                     activity == nullptr,
                     activity != nullptr ? activity->getId() : std::string(),
                     {uuid, explanation}});
  }
  // The store is hashed: the review's order must not follow it.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& left, const Keyed& right) {
    // False sorts before true, so explanations without an activity come last within their type,
    // not in the whole list. IDs compare as text, which puts "A10" before "A2". The uuid settles
    // equal IDs, and orders the missing activities, whose ID is empty here.
    return std::tie(left.rank, left.missing, left.id, left.entry.activity) <
           std::tie(right.rank, right.missing, right.id, right.entry.activity);
  });
  std::vector<ReviewedExplanation> entries;
  entries.reserve(keyed.size());
  for (Keyed& each : keyed) entries.push_back(std::move(each.entry));
  return entries;
}

}  // namespace

ExplanationReview::ExplanationReview(const schedule::ActivityManager& schedule)
    : ExplanationReview(collectOrdered(schedule)) {}

// The second copy is taken from entries_, as the parameter has been moved from by then; this
// relies on entries_ being declared before original_.
ExplanationReview::ExplanationReview(std::vector<ReviewedExplanation> entries)
    : entries_(std::move(entries)), original_(entries_) {}

bool ExplanationReview::isCurrentMarked() const {
  if (entries_.empty()) return false;
  return std::find(marked_.begin(), marked_.end(), current()) != marked_.end();
}

void ExplanationReview::storeCurrent(const std::string& text, bool marked) {
  if (entries_.empty()) return;
  ReviewedExplanation& entry = entries_[current_];
  entry.explanation.text = text;
  // The lookup uses the entry with its new text. If a marked entry "a" becomes "b" and stays
  // ticked, a mark for "b" is added, while the one for "a" stays and matches "b" no longer.
  const auto mark = std::find(marked_.begin(), marked_.end(), entry);
  if (mark != marked_.end() && !marked) {
    marked_.erase(mark);
  } else if (mark == marked_.end() && marked) {
    marked_.push_back(entry);
  }
}

bool ExplanationReview::movePrevious() {
  if (!hasPrevious()) return false;
  --current_;
  return true;
}

bool ExplanationReview::moveNext() {
  if (!hasNext()) return false;
  ++current_;
  return true;
}

std::vector<ReviewedExplanation> ExplanationReview::remainingEntries() const {
  // Grouping the marks by activity means an entry is compared just with the marks of its own
  // activity. The pointers lead into marked_, which must not change while this map is in use.
  std::unordered_multimap<schedule::Uuid, const ReviewedExplanation*, schedule::UuidHash> marks;
  marks.reserve(marked_.size());
  for (const ReviewedExplanation& mark : marked_) marks.emplace(mark.activity, &mark);
  std::vector<ReviewedExplanation> left;
  left.reserve(entries_.size());
  for (const ReviewedExplanation& entry : entries_) {
    const auto [first, last] = marks.equal_range(entry.activity);
    const bool isMarked = std::any_of(first, last, [&entry](const auto& mark) { return *mark.second == entry; });
    if (!isMarked) left.push_back(entry);
  }
  return left;
}

schedule::CollectedExplanations ExplanationReview::remaining() const {
  schedule::CollectedExplanations collected;
  for (const ReviewedExplanation& entry : remainingEntries()) collected.emplace(entry.activity, entry.explanation);
  return collected;
}

// Compares values, not actions: a text edited and then put back, with nothing marked, counts as no
// change.
bool ExplanationReview::changedAnything() const { return remainingEntries() != original_; }

}  // namespace editing
