/*
 * Turns zoom and screen density into whole pixel sizes, and keeps running sums of row heights for
 * scrolling. Each row is rounded before it is added, so a height read back as the difference of
 * two tops equals rowPixels for that row. Lookups answer from the last refresh, which must run
 * again after an organize or a change of zoom or scale.
 */
#include "chartunits.h"

#include "organization/organization.h"
#include "schedulevisualizer.h"

#include <algorithm>
#include <cmath>

namespace visualization {

// Truncates before testing, so 0.5 becomes 0 and falls back to 96 just as a negative density does.
int wholePpi(double ppi) {
  const double whole = std::isfinite(ppi) ? std::trunc(ppi) : 0.0;
  return whole > 0.0 ? static_cast<int>(whole) : 96;
}

double screenScale(double ppi) { return wholePpi(ppi) / 96.0; }

int columnPixels(double zoom, double ppi) {
  return static_cast<int>(std::round(zoom * ScheduleVisualizer::getScrollUnitWidth() * screenScale(ppi)));
}

int rowPixels(double zoom, double height, double scale) { return static_cast<int>(std::round(zoom * height * scale)); }

std::size_t chartColumnCount(int clientWidth, double finishX) {
  const int unit = ScheduleVisualizer::getScrollUnitWidth();
  const auto filling = static_cast<std::size_t>(std::max(clientWidth, 0) / unit + 1);
  if (!std::isfinite(finishX) || finishX <= 0.0) return filling;
  // A finish at 900 with 15-unit columns gives 60 columns and, with the extra third, 80.
  const auto reaching = static_cast<std::size_t>(finishX / unit * 4.0 / 3.0);
  return std::max(filling, reaching);
}

bool RowOffsets::refresh(const schedule::Organization& organization, schedule::ProjectManager& project, double zoom,
                         double scale) {
  if (organization_ == &organization && stamp_ == organization.getOrganizeStamp() && zoom_ == zoom && scale_ == scale &&
      !tops_.empty()) {
    return false;
  }
  organization_ = &organization;
  stamp_ = organization.getOrganizeStamp();
  zoom_ = zoom;
  scale_ = scale;
  const std::uint32_t rows = organization.getRowCount();
  // One entry more than there are rows: heights 20 and 30 give 0, 20, 50, the last being the
  // total. Without rows the single 0 remains, so an empty vector means nothing is cached.
  tops_.assign(std::size_t{rows} + 1, 0);
  for (std::uint32_t row = 0; row < rows; ++row) {
    tops_[row + 1] = tops_[row] + rowPixels(zoom, organization.getRowHeight(static_cast<int>(row), project), scale);
  }
  spareHeight_ = rowPixels(zoom, organization.getRowHeight(-1, project), scale);
  return true;
}

void RowOffsets::clear() {
  tops_.clear();
  organization_ = nullptr;
}

int RowOffsets::heightOf(std::size_t row) const {
  if (row + 1 < tops_.size()) return static_cast<int>(tops_[row + 1] - tops_[row]);
  return spareHeight_;
}

std::int64_t RowOffsets::topOf(std::size_t row) const {
  const std::size_t rows = rowCount();
  if (row <= rows) return tops_.empty() ? 0 : tops_[row];
  return totalHeight() + static_cast<std::int64_t>(row - rows) * spareHeight_;
}

}  // namespace visualization
