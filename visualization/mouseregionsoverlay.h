#pragma once
// Regions of things drawn over the chart: balloon notes with their buttons, and
// the data-date line while a schedule update proposes a new data date.
//
//   list.add(std::make_unique<MR_BalloonNote>(note, MR_RoundedRectangle(x, y, w, h, 5.0), 100.0));
//   list.add(std::make_unique<MR_BalloonNoteButton>(note, MR_RoundedRectangle(bx, by, bw, bh, 3.0), 0x400, 99.0));

#include "mouseregion.h"
#include "mouseregionshapes.h"

#include <cstdint>
#include <utility>

namespace visualization {

// Defined by the note panes; a region only points at it.
class BalloonNote;

// What a note and its buttons share: the note they belong to and the rounded
// shape whose hit tests they answer with.
class BalloonNoteShapedRegion : public MouseRegion {
 public:
  bool intersects(double rx, double ry, double rw, double rh) override { return shape.intersects(rx, ry, rw, rh); }
  bool contains(double px, double py) override { return shape.contains(px, py); }
  bool isInside(double rx, double ry, double rw, double rh) override { return shape.isInside(rx, ry, rw, rh); }

  const BalloonNote* getNote() const { return note; }
  const MR_RoundedRectangle& getShape() const { return shape; }

 protected:
  BalloonNoteShapedRegion(MouseRegionType type, const BalloonNote* shown, MR_RoundedRectangle outline, double depth)
      : MouseRegion(type, depth), note(shown), shape(std::move(outline)) {}

 private:
  const BalloonNote* note;
  MR_RoundedRectangle shape;
};

// A balloon note.
class MR_BalloonNote : public BalloonNoteShapedRegion {
 public:
  MR_BalloonNote(const BalloonNote* note, MR_RoundedRectangle shape, double depth);

  std::unique_ptr<MouseRegion> clone() const override;
};

// A button of a balloon note, with the number the note gave it (its style bit).
class MR_BalloonNoteButton : public BalloonNoteShapedRegion {
 public:
  MR_BalloonNoteButton(const BalloonNote* note, MR_RoundedRectangle shape, std::int32_t button, double depth);

  std::unique_ptr<MouseRegion> clone() const override;

  std::int32_t getButton() const { return button; }

 private:
  std::int32_t button;
};

// The data-date line, draggable while a schedule update runs.
class MR_DataDate : public MR_Rectangle {
 public:
  MR_DataDate(double left, double top, double width, double height, double depth);

  // "Proposed Data Date".
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;
};

}  // namespace visualization
