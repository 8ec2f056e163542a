#pragma once
// Mouse regions: the clickable shadows of drawn things.
//
// While a drawing pass queues the operation that draws a bar, a header, a
// relationship line or a network box, it registers a region covering the same
// area in the window's MouseRegionList. The window asks the list for the region
// under the pointer, copies it with `clone` (the list is rebuilt at the next
// paint, the copy survives it) and decides what to do from its type, part and
// tooltip.
//
//   list.add(std::make_unique<MR_Rectangle>(10.0, 20.0, 8.0, 8.0, 150.0));
//   list.sort();
//   if (MouseRegion* hit = list.findFirstAt(px, py)) { auto copy = hit->clone(); ... }
//
// Coordinates are canvas units; every bound is inclusive unless a class says
// otherwise. The layer is the depth of the operation drawn there: a smaller layer
// lies in front. Regions refer to model objects (activities, notes, projects) by
// plain pointers and never own them: the window clears its list whenever the
// model removes something, so a pointer never outlives the paint that stored it.

#include <cstdint>
#include <memory>
#include <string>

namespace visualization {

// The class of a region; 0 never names a region and means "any type" where a
// finder takes a type filter.
enum MouseRegionType : std::int32_t {
  MR_ANY = 0,
  MR_RECTANGLE = 1,
  MR_ROUNDEDRECTANGLE = 2,
  MR_CIRCLE = 3,
  MR_TRIANGLE = 4,
  MR_LINE = 5,
  MR_NETWORKACTIVITY = 6,
  MR_BARCHARTACTIVITY = 7,
  MR_RELATIONSHIP = 8,
  MR_COLUMNHEADER = 9,
  MR_COLUMNCELL = 10,
  MR_COLUMNACTIVITYCODE = 11,
  MR_BALLOONNOTE = 12,
  MR_NOTEBUTTON = 13,
  MR_DATADATE = 14,
  MR_NETWORKCODEHEADING = 15,
  MR_NETWORKLOOSETEXT = 16,
  MR_NETWORKLOOSEIMAGE = 17,
  MR_NETWORKLOOSEIMAGESIZER = 18,
};

class MouseRegion {
 public:
  virtual ~MouseRegion() = default;

  // The three hit tests. Composite regions record which of their parts answered
  // as a side effect, so a caller reads the part right after the test that
  // found the region; that is why the tests are not const.
  //
  // The region and the rectangle overlap.
  virtual bool intersects(double x, double y, double width, double height) = 0;
  // The point lies in the region.
  virtual bool contains(double x, double y) = 0;
  // The region lies wholly inside the rectangle.
  virtual bool isInside(double x, double y, double width, double height) = 0;

  // UTF-8; empty unless the class has something to say.
  virtual std::string getTooltip() const { return {}; }

  // A new region of the class whose clone ran, with every field copied and fresh
  // copies of owned sub-regions. A class that forgot its own clone is caught by
  // the type check: the failure is logged at ERROR and the copy still returned.
  virtual std::unique_ptr<MouseRegion> clone() const = 0;

  MouseRegionType getType() const { return m_type; }
  double getLayer() const { return layer; }
  void setLayer(double depth) { layer = depth; }

 protected:
  MouseRegion(MouseRegionType type, double depth) : m_type(type), layer(depth) {}
  MouseRegion(const MouseRegion&) = default;
  MouseRegion& operator=(const MouseRegion&) = default;

  // Each class's clone compares this with its own type; set by the constructor
  // of the most derived class.
  MouseRegionType m_type;

 private:
  double layer;
};

// The message of the clone type check: most classes log the first; the column
// activity-code band and the loose image and its sizers the second, with its
// question mark; the triangle spells it its own way.
inline constexpr const char* kWrongCloneMessage =
    "Attempting to clone using the wrong clone function.  Did you forget to write a new version of clone in a subclass";
inline constexpr const char* kWrongCloneQuestion =
    "Attempting to clone using the wrong clone function.  Did you forget to write a new version of clone in a "
    "subclass?";

// The clone type check: true when `actual` is `expected`; otherwise logs ERROR
// with the function, the condition text and the message, and answers false. The
// caller returns its copy either way.
bool checkCloneType(MouseRegionType actual, MouseRegionType expected, const char* function, const char* condition,
                    const char* message);

// A sub-region owned by a composite region; composites copy it deeply.
using OwnedRegion = std::unique_ptr<MouseRegion>;

// The region's own clone, or null for null.
OwnedRegion cloneRegion(const OwnedRegion& region);

}  // namespace visualization
