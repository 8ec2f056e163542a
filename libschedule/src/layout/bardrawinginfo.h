#pragma once
// One bar style of a layout: how the bar chart draws an activity's bar, or, for
// a comparison style, the bar of the same activity in a compared storepoint. A
// style is a body (BarDrawingInfo::BarInfo), a shape at each end
// (EndpointInfo) and eight text slots around the bar (TextInfo), each showing
// one activity field:
//
//      top left      top center      top right
//   middle left  [left]====bar====[right]  middle right
//    bottom left    bottom center   bottom right
//
//   auto style = std::make_shared<schedule::BarDrawingInfo>("Critical", "Critical activities");
//   schedule::TextInfo start;
//   start.setType(schedule::TextInfo::EarlyStart);
//   style->setBottomLeftText(start);
//   schedule::BarDrawingInfo::BarInfo body;
//   body.setType(schedule::BarDrawingInfo::BarInfo::Rectangle);
//   body.setNonWorkBehavior(schedule::BarDrawingInfo::BarInfo::NonWorkBehavior::Neck);
//   style->setBarInfo(body);
//
// A text slot whose field is None, an endpoint whose type is None and a bar
// whose type is None are absent: neither drawn nor written. Every part is a
// plain value, so copies are deep; a layout shares its styles through
// shared pointers. The XML form is in layout/bardrawinginfoxml.h.

#include "layout/colour.h"
#include "layout/fillstyle.h"
#include "layout/font.h"
#include "layout/linestyle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace schedule {

// One text slot: which activity field it shows, in which colour and font.
class TextInfo {
 public:
  // The field codes that layout files store by name (textFieldToName).
  enum Field : std::int32_t {
    None = 0,
    Id = 1,
    Description = 2,
    EarlyStart = 3,
    LateStart = 4,
    EarlyFinish = 5,
    LateFinish = 6,
    ActivityType = 7,
    BudgetedCost = 8,
    CostToDate = 9,
    Calendar = 10,
    CostAccount = 11,
    FreeFloat = 12,
    TotalFloat = 13,
    OriginalDuration = 14,
    RemainingDuration = 15,
    PercentComplete = 16,
    Storepoint = 17,
  };

  // Shows nothing, in opaque black and the default font (Arial, 8 points).
  TextInfo() = default;

  // A Field; any other number is kept as set.
  int getType() const { return type_; }
  const rgb_t& getColor() const { return color_; }
  const font_t& getFont() const { return font_; }
  // False only for None: the slot is neither drawn nor written.
  bool isPresent() const { return type_ != None; }

  void setType(int type) { type_ = type; }
  void setColor(const rgb_t& color) { color_ = color; }
  void setFont(const font_t& font) { font_ = font; }

  friend bool operator==(const TextInfo&, const TextInfo&) = default;

 private:
  int type_ = None;
  rgb_t color_;
  font_t font_;
};

// The shape drawn at one end of a bar.
class EndpointInfo {
 public:
  enum Type : std::int32_t { None = 0, Vector = 1, Bitmap = 2, Text = 3 };
  enum Shape : std::int32_t { Rectangle = 0, Circle = 1, Triangle = 2, InvertedTriangle = 3 };

  // No endpoint: type None, 12 × 12, a rectangle with the missing outline and
  // fill.
  EndpointInfo() = default;

  // A Type or a Shape; any other number is kept as set.
  int getType() const { return type_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  int getShape() const { return shape_; }
  const LineStyle& getOutline() const { return outline_; }
  const FillStyle& getBody() const { return body_; }
  // False only for type None: the endpoint is neither drawn nor written.
  bool isPresent() const { return type_ != None; }

  bool setType(int type);
  // Refuses only when both dimensions are negative: logs "Invalid size in
  // EndpointInfo::setSize" at ERROR, keeps the size and answers false. A single
  // negative dimension is stored like any other.
  bool setSize(double width, double height);
  // Each stores its value and answers true.
  bool setShape(int shape);
  bool setOutline(const LineStyle& outline);
  bool setBody(const FillStyle& body);

  friend bool operator==(const EndpointInfo&, const EndpointInfo&) = default;

 private:
  int type_ = None;
  double width_ = 12.0;
  double height_ = 12.0;
  int shape_ = Rectangle;
  LineStyle outline_;
  FillStyle body_;
};

class BarDrawingInfo {
 public:
  // The body of the bar between its endpoints.
  class BarInfo {
   public:
    enum Type : std::int32_t { None = 0, Rectangle = 1 };
    // How the stretches of the bar that fall in non-working time are drawn:
    // like working time, as a narrowed neck, or in a lighter or darker shade of
    // the body colour.
    enum class NonWorkBehavior : std::int32_t { Ignored = 0, Neck = 1, Lighten = 2, Darken = 3 };

    // No bar: type None, the missing outline and fill, height 0, non-working
    // time ignored.
    BarInfo() = default;

    // A Type; any other number is kept as set.
    int getType() const { return type_; }
    const LineStyle& getOutline() const { return outline_; }
    const FillStyle& getBody() const { return body_; }
    // In the renderer's unit; only stored here.
    int getHeight() const { return height_; }
    NonWorkBehavior getNonWorkBehavior() const { return nonWorkBehavior_; }
    // False only for type None: the bar is neither drawn nor written.
    bool isPresent() const { return type_ != None; }

    // Each stores its value and answers true.
    bool setType(int type);
    bool setOutline(const LineStyle& outline);
    bool setBody(const FillStyle& body);
    bool setHeight(int height);
    bool setNonWorkBehavior(NonWorkBehavior behavior);

    friend bool operator==(const BarInfo&, const BarInfo&) = default;

   private:
    int type_ = None;
    LineStyle outline_;
    FillStyle body_;
    int height_ = 0;
    NonWorkBehavior nonWorkBehavior_ = NonWorkBehavior::Ignored;
  };

  // The eight text slots, in the order a style is written.
  enum class TextSlot : std::int32_t {
    TopLeft = 0,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
  };
  static constexpr std::size_t kTextSlotCount = 8;

  // "Unnamed", no description, not a comparison, every slot absent.
  BarDrawingInfo();
  BarDrawingInfo(const std::string& name, const std::string& description);

  const std::string& getName() const { return name_; }
  const std::string& getDescription() const { return description_; }
  // True for the style of a compared storepoint's bar.
  bool isComparison() const { return comparison_; }
  void setName(const std::string& name) { name_ = name; }
  void setDescription(const std::string& description) { description_ = description; }
  void setComparison(bool comparison) { comparison_ = comparison; }

  const TextInfo& getText(TextSlot slot) const { return texts_[static_cast<std::size_t>(slot)]; }
  void setText(TextSlot slot, const TextInfo& text) { texts_[static_cast<std::size_t>(slot)] = text; }

  const TextInfo& getTopLeftText() const { return getText(TextSlot::TopLeft); }
  const TextInfo& getTopCenterText() const { return getText(TextSlot::TopCenter); }
  const TextInfo& getTopRightText() const { return getText(TextSlot::TopRight); }
  const TextInfo& getMiddleLeftText() const { return getText(TextSlot::MiddleLeft); }
  const TextInfo& getMiddleRightText() const { return getText(TextSlot::MiddleRight); }
  const TextInfo& getBottomLeftText() const { return getText(TextSlot::BottomLeft); }
  const TextInfo& getBottomCenterText() const { return getText(TextSlot::BottomCenter); }
  const TextInfo& getBottomRightText() const { return getText(TextSlot::BottomRight); }
  void setTopLeftText(const TextInfo& text) { setText(TextSlot::TopLeft, text); }
  void setTopCenterText(const TextInfo& text) { setText(TextSlot::TopCenter, text); }
  void setTopRightText(const TextInfo& text) { setText(TextSlot::TopRight, text); }
  void setMiddleLeftText(const TextInfo& text) { setText(TextSlot::MiddleLeft, text); }
  void setMiddleRightText(const TextInfo& text) { setText(TextSlot::MiddleRight, text); }
  void setBottomLeftText(const TextInfo& text) { setText(TextSlot::BottomLeft, text); }
  void setBottomCenterText(const TextInfo& text) { setText(TextSlot::BottomCenter, text); }
  void setBottomRightText(const TextInfo& text) { setText(TextSlot::BottomRight, text); }
  // Every slot shows nothing (field None) but keeps its colour and font, so
  // that a field chosen later appears as the slot was styled.
  void clearTexts();

  const EndpointInfo& getLeftEndpoint() const { return leftEndpoint_; }
  const BarInfo& getBarInfo() const { return bar_; }
  const EndpointInfo& getRightEndpoint() const { return rightEndpoint_; }
  void setLeftEndpoint(const EndpointInfo& endpoint) { leftEndpoint_ = endpoint; }
  void setBarInfo(const BarInfo& bar) { bar_ = bar; }
  void setRightEndpoint(const EndpointInfo& endpoint) { rightEndpoint_ = endpoint; }

  // Every field, slots included.
  friend bool operator==(const BarDrawingInfo&, const BarDrawingInfo&) = default;

 private:
  std::string name_;
  std::string description_;
  bool comparison_ = false;
  std::array<TextInfo, kTextSlotCount> texts_{};
  EndpointInfo leftEndpoint_;
  BarInfo bar_;
  EndpointInfo rightEndpoint_;
};

// The names layout files store. Writing a number outside a table gives an empty
// text; reading compares exactly (case matters) unless said otherwise.

// "None", "Id", "Description", "Early Start", ... "Storepoint" (TextInfo::Field).
std::string_view textFieldToName(int field);
// 0 for a name outside the table.
int textFieldFromName(std::string_view name);

// "None", "Vector", "Bitmap", "Text".
std::string_view endpointTypeToName(int type);
// 0 for any other text.
int endpointTypeFromName(std::string_view name);

// "Rectangle", "Circle", "Triangle", "Inverted Triangle".
std::string_view endpointShapeToName(int shape);
// Older files also name "None" and "Rounded Rectangle", both Rectangle; any
// other text is Rectangle too.
int endpointShapeFromName(std::string_view name);

// "None", "Rectangle".
std::string_view barTypeToName(int type);
// "Rectangle" in any letter case is Rectangle; any other text None.
int barTypeFromName(std::string_view name);

// "ignored", "neck", "lighten", "darken"; nothing for a number outside the
// enumeration.
std::ostream& operator<<(std::ostream& out, BarDrawingInfo::BarInfo::NonWorkBehavior behavior);
// One word in any letter case. Any other word sets the fail state (so
// boost::lexical_cast throws bad_lexical_cast) and is logged at ERROR as
//   cannot convert '<word in lower case>' to NonWorkBehavior type
// leaving the value unchanged.
std::istream& operator>>(std::istream& in, BarDrawingInfo::BarInfo::NonWorkBehavior& behavior);

}  // namespace schedule
