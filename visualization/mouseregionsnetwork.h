#pragma once
// Regions of the network diagram beside its activity boxes: activity-code
// headings, loose texts, loose images and the resize handles of a selected image.
// All are rectangles with a payload.
//
//   // A loose text registers its own box in front and a frame 4 units larger behind it.
//   list.add(std::make_unique<MR_NetworkLooseText>(id, false, x, y, w, h, 190.0));
//   list.add(std::make_unique<MR_NetworkLooseText>(id, true, x - 4, y - 4, w + 8, h + 8, 191.0));

#include "mouseregionshapes.h"
#include "mouseregionstable.h"
#include "visualizerview.h"

#include <cstdint>
#include <string>

namespace visualization {

// An activity-code heading; the active schedule of the view's project names its
// codes and values when the tooltip is made.
class MR_NetworkCodeHeading : public MR_Rectangle {
 public:
  MR_NetworkCodeHeading(VisualizerView* view, ActivityCodePath path, double left, double top, double width,
                        double height, double depth);

  // The value names of the path joined by " > ", "<unassigned>" for a nil value.
  // A code or value the schedule does not know is logged at ERROR and ends the
  // text there.
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  VisualizerView* getView() const { return view; }
  const ActivityCodePath& getPath() const { return path; }

 private:
  VisualizerView* view;
  ActivityCodePath path;
};

// A loose text: its own box, or (frame true) the frame around it.
class MR_NetworkLooseText : public MR_Rectangle {
 public:
  MR_NetworkLooseText(std::int32_t textId, bool frame, double left, double top, double width, double height,
                      double depth);

  std::unique_ptr<MouseRegion> clone() const override;

  std::int32_t getId() const { return id; }
  bool isFrame() const { return frame; }

 private:
  std::int32_t id;
  bool frame;
};

// A loose image of the active layout of the view's project.
class MR_NetworkLooseImage : public MR_Rectangle {
 public:
  MR_NetworkLooseImage(VisualizerView* view, std::int32_t imageId, double left, double top, double width, double height,
                       double depth);

  // "Image: " and the image's file name; empty without a project, an active
  // layout or an image of that id.
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  VisualizerView* getView() const { return view; }
  std::int32_t getId() const { return id; }
  // Always true: every registered image is selectable.
  bool getFlag() const { return flag; }

 private:
  VisualizerView* view;
  std::int32_t id;
  bool flag = true;
};

// One of the four resize handles of the selected loose image.
class MR_NetworkLooseImageSizer : public MR_Rectangle {
 public:
  enum Corner : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  MR_NetworkLooseImageSizer(Corner corner, std::int32_t imageId, double left, double top, double width, double height,
                            double depth);

  std::unique_ptr<MouseRegion> clone() const override;

  Corner getCorner() const { return corner; }
  std::int32_t getImageId() const { return imageId; }

 private:
  Corner corner;
  std::int32_t imageId;
};

}  // namespace visualization
