#pragma once
// The outline of a bar body or a bar endpoint, and how layout XML stores it:
// three attributes whose names share a prefix the caller gives ("outline_"), so
// that one element can carry an outline and a fill.
//
//   LineStyle edge{rgb_t(0.0, 0.0, 1.0, 1.0), 2.0, LineStyle::Dot};
//   LineStyle::serialize(element, edge, "outline_");
//       // outline_style="dot" outline_color="rgb(0, 0, 255)" outline_width="2"
//   LineStyle read = LineStyle::deserialize(element, "outline_");          // == edge

#include "layout/colour.h"

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

struct LineStyle {
  enum Style : std::int32_t { Solid = 0, Dot = 1, LongDash = 2, ShortDash = 3, DotDash = 4, Transparent = 5 };

  rgb_t color;
  double width = 1.0;
  // A Style; a number outside it is kept as read and written as an empty text.
  int style = Transparent;

  // The missing outline: black, width 1, transparent.
  LineStyle() = default;
  LineStyle(const rgb_t& lineColor, double lineWidth, int lineStyle)
      : color(lineColor), width(lineWidth), style(lineStyle) {}

  friend bool operator==(const LineStyle&, const LineStyle&) = default;

  // prefix + "style" ("solid", "dot", "longdash", "shortdash", "dotdash",
  // "transparent"), prefix + "color" (the colour's text form), prefix + "width"
  // (as the XML library writes doubles, "%.17g" in the classic form: 1 is "1").
  static void serialize(tinyxml2::XMLElement* element, const LineStyle& line, const std::string& prefix);

  // Without prefix + "style" the missing outline, whatever the other two say.
  // Otherwise an unknown style word reads as solid, and a colour or width that
  // does not convert throws base::file_error naming the attribute. Files always carry all
  // three; a colour or width that is absent beside a style keeps the missing
  // outline's (opaque black, width 1). A read colour is opaque.
  static LineStyle deserialize(const tinyxml2::XMLElement* element, const std::string& prefix);
};

}  // namespace schedule
