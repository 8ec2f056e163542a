#pragma once
// The chart window's units in screen pixels: the chart is drawn for 96 pixels
// per inch, so a screen of another density scales it by (int) ppi / 96 (not
// snapped: 1.25 at 120), on top of the layout's zoom.
//
//   const int column = columnPixels(zoom, 144.0);            // 23 at zoom 1
//   RowOffsets offsets;
//   offsets.rebuild(organization, project, zoom, screenScale(ppi));
//   int top = offsets.topOf(99'000);                          // O(1)
//
// A density that is not positive (or not finite) counts as 96, so nothing
// divides by zero.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schedule {
class Organization;
class ProjectManager;
}  // namespace schedule

namespace visualization {

// The density truncated to whole pixels per inch (143.7 gives 143).
int wholePpi(double ppi);
// Screen pixels per chart unit: wholePpi / 96, not snapped.
double screenScale(double ppi);
// One horizontal scroll step: round(zoom × 15 × screenScale(ppi)).
int columnPixels(double zoom, double ppi);
// A row `height` chart units high: round(zoom × height × scale).
int rowPixels(double zoom, double height, double scale);

// The chart window's column count: enough 15-unit columns to fill the client
// width (clientWidth / 15 + 1), or, when larger, the chart up to the latest
// finish `finishX` and a third of that again. A finish that is not a number
// (an unset latest finish) adds nothing.
std::size_t chartColumnCount(int clientWidth, double finishX);

// The pixel top of every row of an organization, as prefix sums, so that the
// scroll offset of any row costs the same; rebuilt after an organize or a
// change of zoom or scale.
class RowOffsets {
 public:
  // Rebuilds when the organization was organized again since, or the zoom or
  // scale differ; answers whether it did.
  bool refresh(const schedule::Organization& organization, schedule::ProjectManager& project, double zoom,
               double scale);
  void clear();

  std::size_t rowCount() const { return tops_.empty() ? 0 : tops_.size() - 1; }
  // The pixel height of the row; rows past the last have the height of the
  // organization's row -1 (what it answers for a row it does not have).
  int heightOf(std::size_t row) const;
  // The pixels above the row; past the last row, the rows beyond count at the
  // spare height.
  std::int64_t topOf(std::size_t row) const;
  std::int64_t totalHeight() const { return tops_.empty() ? 0 : tops_.back(); }

 private:
  std::vector<std::int64_t> tops_;
  int spareHeight_ = 0;
  std::uint64_t stamp_ = 0;
  const schedule::Organization* organization_ = nullptr;
  double zoom_ = 0.0;
  double scale_ = 0.0;
};

}  // namespace visualization
