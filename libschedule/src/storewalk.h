#pragma once
// A walk of the activity store that asks for what each visit reads a few
// activities ahead: beyond the cache a large schedule's store is walked
// faster than the memory answers one activity at a time.
//
//   visitAsking(store, [](const Activity& a) { __builtin_prefetch(&a); }, [](Activity& a) { ... });

#include <cstddef>

namespace schedule {

// How far ahead of a walk of the store the activities themselves are asked for.
constexpr std::size_t storeLookAhead = 16;

// Visits each activity of `range` (of activity pointers), after asking for
// what the visit reads of the activity `storeLookAhead` visits before.
template <typename Range, typename Ask, typename Visit>
void visitAsking(const Range& range, Ask&& ask, Visit&& visit) {
  auto ahead = range.begin();
  const auto end = range.end();
  for (std::size_t i = 0; i < storeLookAhead && ahead != end; ++i) ask(**ahead++);
  for (auto* activity : range) {
    if (ahead != end) ask(**ahead++);
    visit(*activity);
  }
}

// The same, asking in two steps: `ask` for the activity's own lines
// `storeLookAhead` visits before, then `askAfter`, half as far ahead, for
// what those lines point to (a relationship list kept apart from its
// activity), read once they are at hand.
template <typename Range, typename Ask, typename AskAfter, typename Visit>
void visitAskingTwice(const Range& range, Ask&& ask, AskAfter&& askAfter, Visit&& visit) {
  constexpr std::size_t halfWay = storeLookAhead / 2;
  auto ahead = range.begin();
  auto halfAhead = range.begin();
  const auto end = range.end();
  for (std::size_t i = 0; i < storeLookAhead && ahead != end; ++i) {
    ask(**ahead++);
    if (i < halfWay) askAfter(**halfAhead++);
  }
  for (auto* activity : range) {
    if (ahead != end) ask(**ahead++);
    if (halfAhead != end) askAfter(**halfAhead++);
    visit(*activity);
  }
}

}  // namespace schedule
