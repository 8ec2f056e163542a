/*
 * Answers hit tests for column headers, table cells and activity-code band rows. For headers and
 * cells a test also records its result, the part met or a hit flag, which is why these tests are
 * not const. The caller reads that record straight after the test, because the next test
 * overwrites it. Cloning carries the record along.
 */
#include "mouseregionstable.h"

#include <utility>

namespace visualization {

// ---- MR_ColumnHeader ----

MR_ColumnHeader::MR_ColumnHeader(schedule::TableColumn entry, std::int32_t position, OwnedRegion cellShape,
                                 OwnedRegion gripShape, double depth)
    : MouseRegion(MR_COLUMNHEADER, depth),
      column(std::move(entry)),
      index(position),
      cell(std::move(cellShape)),
      grip(std::move(gripShape)) {}

// Written by hand because the cell and grip shapes are owned: each is cloned so that the copy has
// its own. A member added to the class must be added here too, or copies will not carry it.
MR_ColumnHeader::MR_ColumnHeader(const MR_ColumnHeader& other)
    : MouseRegion(other),
      column(other.column),
      index(other.index),
      cell(cloneRegion(other.cell)),
      grip(cloneRegion(other.grip)),
      part(other.part) {}

bool MR_ColumnHeader::contains(double px, double py) {
  // A missing shape is skipped, and a miss resets the part to None so that no earlier hit lingers.
  if (grip && grip->contains(px, py))
    part = Grip;
  else if (cell && cell->contains(px, py))
    part = Cell;
  else
    part = None;
  return part != None;
}

bool MR_ColumnHeader::intersects(double rx, double ry, double rw, double rh) {
  if (grip && grip->intersects(rx, ry, rw, rh))
    part = Grip;
  else if (cell && cell->intersects(rx, ry, rw, rh))
    part = Cell;
  else
    part = None;
  return part != None;
}

bool MR_ColumnHeader::isInside(double rx, double ry, double rw, double rh) {
  // Both shapes must exist and fit. A header without a grip is therefore never inside, although
  // contains can still report its cell.
  const bool inside = cell && grip && cell->isInside(rx, ry, rw, rh) && grip->isInside(rx, ry, rw, rh);
  part = inside ? BothInside : None;
  return inside;
}

std::string MR_ColumnHeader::getTooltip() const {
  std::string text = "Double-click to sort by ";
  // An entry without a column leaves the text ending after "by ".
  if (column.column) text += column.column->name();
  return text;
}

std::unique_ptr<MouseRegion> MR_ColumnHeader::clone() const {
  checkCloneType(m_type, MR_COLUMNHEADER, "MR_ColumnHeader::clone", "m_type == MR_COLUMNHEADER", kWrongCloneMessage);
  return std::make_unique<MR_ColumnHeader>(*this);
}

// ---- MR_ColumnCell ----

MR_ColumnCell::MR_ColumnCell(const schedule::Activity* row, std::shared_ptr<schedule::Column> shown,
                             std::string fullText, double left, double top, double width, double height, double depth)
    : MR_Rectangle(MR_COLUMNCELL, left, top, width, height, depth),
      activity(row),
      column(std::move(shown)),
      tooltip(std::move(fullText)) {}

// This is an assignment, not a comparison: the answer is stored in the hit flag and returned in
// one step.
bool MR_ColumnCell::contains(double px, double py) { return hit = MR_Rectangle::contains(px, py); }

bool MR_ColumnCell::intersects(double rx, double ry, double rw, double rh) {
  return hit = MR_Rectangle::intersects(rx, ry, rw, rh);
}

bool MR_ColumnCell::isInside(double rx, double ry, double rw, double rh) {
  return hit = MR_Rectangle::isInside(rx, ry, rw, rh);
}

std::unique_ptr<MouseRegion> MR_ColumnCell::clone() const {
  checkCloneType(m_type, MR_COLUMNCELL, "MR_ColumnCell::clone", "m_type == MR_COLUMNCELL", kWrongCloneMessage);
  return std::make_unique<MR_ColumnCell>(*this);
}

// ---- MR_ColumnActivityCode ----

MR_ColumnActivityCode::MR_ColumnActivityCode(ActivityCodePath codePath, double left, double top, double width,
                                             double height, double depth)
    : MR_Rectangle(MR_COLUMNACTIVITYCODE, left, top, width, height, depth), path(std::move(codePath)) {}

std::unique_ptr<MouseRegion> MR_ColumnActivityCode::clone() const {
  checkCloneType(m_type, MR_COLUMNACTIVITYCODE, "MR_ColumnActivityCode::clone", "m_type == MR_COLUMNACTIVITYCODE",
                 kWrongCloneQuestion);
  return std::make_unique<MR_ColumnActivityCode>(*this);
}

}  // namespace visualization
