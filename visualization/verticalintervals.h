#pragma once
// Vertical intervals searchable by the heights they meet, for the chart passes
// that must find, among many rows or lines, the few a paint can reach.
//
//   VerticalIntervals intervals;
//   intervals.build(reaches);                          // interval i is reaches[i]
//   std::vector<std::uint32_t> hits;
//   intervals.collectMeeting(top, bottom, hits);       // appends, in no order

#include <cstddef>
#include <cstdint>
#include <vector>

namespace visualization {

// From top down to bottom, both included.
struct VerticalReach {
  double top = 0.0;
  double bottom = 0.0;
};

class VerticalIntervals {
 public:
  void build(const std::vector<VerticalReach>& reaches);

  std::size_t size() const { return sortedTops_.size(); }
  // Appends the place in `reaches` of every interval with top <= bottom and
  // bottom >= top; in no particular order. An interval with a NaN end meets
  // nothing.
  void collectMeeting(double top, double bottom, std::vector<std::uint32_t>& hits) const;

 private:
  void collect(std::size_t node, std::size_t low, std::size_t high, std::size_t end, double top,
               std::vector<std::uint32_t>& hits) const;

  // The intervals by their top: the top and their place in the build's list.
  std::vector<double> sortedTops_;
  std::vector<std::uint32_t> sortedOrder_;
  // A binary tree over the sorted intervals: each node holds the greatest
  // bottom below it, so a search skips the subtrees ending above its top.
  // Leaves from leafCount_ on.
  std::vector<double> greatestBottoms_;
  std::size_t leafCount_ = 0;
};

}  // namespace visualization
