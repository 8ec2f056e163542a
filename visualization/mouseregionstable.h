#pragma once
// Regions of the activity table and its column header: a header with its resize
// grip, a cell, and the band row of an activity-code group.
//
//   MR_ColumnHeader header(tableColumn, 2, std::move(cellShape), std::move(gripShape), 0.0);
//   if (header.contains(px, py) && header.getPart() == MR_ColumnHeader::Grip) { ... stretch ... }

#include "columns/column.h"
#include "mouseregion.h"
#include "mouseregionshapes.h"
#include "uuid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace schedule {
class Activity;
}

namespace visualization {

// An activity-code group path: (code, value) pairs, outermost first; a nil value
// stands for the activities without a value of that code.
using ActivityCodePath = std::vector<std::pair<schedule::Uuid, schedule::Uuid>>;

// A column header: a copy of the layout's table-column entry and its index in
// the layout's column list, with the header cell (part 1) and the resize grip at
// its right edge (part 2).
class MR_ColumnHeader : public MouseRegion {
 public:
  enum Part : std::int32_t { None = 0, Cell = 1, Grip = 2, BothInside = 3 };

  MR_ColumnHeader(schedule::TableColumn column, std::int32_t index, OwnedRegion cell, OwnedRegion grip, double depth);
  MR_ColumnHeader(const MR_ColumnHeader& other);
  MR_ColumnHeader& operator=(const MR_ColumnHeader&) = delete;

  // The grip first, where it overlaps the cell, so that the edge stretches; then
  // the cell. Both set the part.
  bool contains(double px, double py) override;
  bool intersects(double rx, double ry, double rw, double rh) override;
  // Cell and grip inside give BothInside; sets the part.
  bool isInside(double rx, double ry, double rw, double rh) override;
  // "Double-click to sort by " and the column's name.
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  const schedule::TableColumn& getColumn() const { return column; }
  std::int32_t getIndex() const { return index; }
  Part getPart() const { return part; }

 private:
  schedule::TableColumn column;
  std::int32_t index;
  OwnedRegion cell;
  OwnedRegion grip;
  Part part = None;
};

// One cell of the activity table. The tooltip holds the full text of a
// truncated cell, empty otherwise.
class MR_ColumnCell : public MR_Rectangle {
 public:
  MR_ColumnCell(const schedule::Activity* activity, std::shared_ptr<schedule::Column> column, std::string tooltip,
                double left, double top, double width, double height, double depth);

  // The rectangle tests; each sets the hit flag to its answer.
  bool contains(double px, double py) override;
  bool intersects(double rx, double ry, double rw, double rh) override;
  bool isInside(double rx, double ry, double rw, double rh) override;
  std::string getTooltip() const override { return tooltip; }
  std::unique_ptr<MouseRegion> clone() const override;

  const schedule::Activity* getActivity() const { return activity; }
  const std::shared_ptr<schedule::Column>& getColumn() const { return column; }
  bool wasHit() const { return hit; }

 private:
  const schedule::Activity* activity;
  std::shared_ptr<schedule::Column> column;
  std::string tooltip;
  bool hit = false;
};

// The band row of an activity-code group in the table.
class MR_ColumnActivityCode : public MR_Rectangle {
 public:
  MR_ColumnActivityCode(ActivityCodePath path, double left, double top, double width, double height, double depth);

  std::unique_ptr<MouseRegion> clone() const override;

  const ActivityCodePath& getPath() const { return path; }

 private:
  ActivityCodePath path;
};

}  // namespace visualization
