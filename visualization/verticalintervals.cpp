/*
 * Finds intervals meeting a range with a sorted list and a tree of maxima. build orders the
 * intervals by top and fills the tree from the leaves up; collectMeeting cuts the list by binary
 * search and descends only where some bottom reaches far enough. Places in the sorted list are
 * mapped back to the caller's indices when a hit is recorded.
 */
#include "verticalintervals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace visualization {

void VerticalIntervals::build(const std::vector<VerticalReach>& reaches) {
  const std::size_t count = reaches.size();
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  // A NaN top sorts last and is never found: upper_bound stops before it.
  const auto sortKey = [&reaches](std::uint32_t i) {
    const double top = reaches[i].top;
    return std::isnan(top) ? std::numeric_limits<double>::infinity() : top;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return sortKey(a) < sortKey(b); });
  sortedOrder_ = std::move(order);
  sortedTops_.resize(count);
  leafCount_ = 1;
  while (leafCount_ < count) leafCount_ *= 2;
  // Nodes are numbered from 1, with the children of n at 2n and 2n + 1. Three intervals make four
  // leaves, nodes 4 to 7, and the spare leaf keeps minus infinity.
  greatestBottoms_.assign(2 * leafCount_, -std::numeric_limits<double>::infinity());
  for (std::size_t j = 0; j < count; ++j) {
    const VerticalReach& reach = reaches[sortedOrder_[j]];
    const bool valid = !std::isnan(reach.top) && !std::isnan(reach.bottom);
    sortedTops_[j] = sortKey(sortedOrder_[j]);
    greatestBottoms_[leafCount_ + j] = valid ? reach.bottom : -std::numeric_limits<double>::infinity();
  }
  // Runs downwards so both children are final before their parent. With a single leaf the root is
  // that leaf and nothing runs.
  for (std::size_t node = leafCount_ - 1; node >= 1; --node)
    greatestBottoms_[node] = std::max(greatestBottoms_[2 * node], greatestBottoms_[2 * node + 1]);
}

void VerticalIntervals::collectMeeting(double top, double bottom, std::vector<std::uint32_t>& hits) const {
  const std::size_t end =
      static_cast<std::size_t>(std::upper_bound(sortedTops_.begin(), sortedTops_.end(), bottom) - sortedTops_.begin());
  // The guard also covers a search before any build, when the tree has no root to read.
  if (end > 0) collect(1, 0, leafCount_, end, top, hits);
}

void VerticalIntervals::collect(std::size_t node, std::size_t low, std::size_t high, std::size_t end, double top,
                                std::vector<std::uint32_t>& hits) const {
  // The node covers sorted places low up to but excluding high. Negating the comparison makes a
  // NaN top match nothing.
  if (low >= end || !(greatestBottoms_[node] >= top)) return;
  if (node >= leafCount_) {
    hits.push_back(sortedOrder_[node - leafCount_]);
    return;
  }
  const std::size_t middle = low + (high - low) / 2;
  collect(2 * node, low, middle, end, top, hits);
  collect(2 * node + 1, middle, high, end, top, hits);
}

}  // namespace visualization
