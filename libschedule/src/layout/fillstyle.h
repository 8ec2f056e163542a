#pragma once
// The fill of a bar body or a bar endpoint, and how layout XML stores it: two
// attributes whose names share a prefix the caller gives ("body_").
//
//   FillStyle body{rgb_t(0.682, 0.98, 0.0, 1.0), FillStyle::Solid};
//   FillStyle::serialize(element, body, "body_");           // body_style="solid" body_color="rgb(174, 250, 0)"
//   FillStyle read = FillStyle::deserialize(element, "body_");

#include "layout/colour.h"

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

struct FillStyle {
  enum Style : std::int32_t { Solid = 0, Transparent = 1 };

  rgb_t color;
  // A Style; a number outside it is kept as read and written as an empty text.
  int style = Transparent;

  // The missing fill: black, transparent.
  FillStyle() = default;
  FillStyle(const rgb_t& fillColor, int fillStyle) : color(fillColor), style(fillStyle) {}

  friend bool operator==(const FillStyle&, const FillStyle&) = default;

  // prefix + "style" ("solid" or "transparent") and prefix + "color".
  static void serialize(tinyxml2::XMLElement* element, const FillStyle& fill, const std::string& prefix);

  // Without prefix + "style" the missing fill. Otherwise exactly "transparent"
  // is transparent and any other word solid; a colour that does not convert
  // throws base::file_error naming the attribute. Files always carry both; a colour that is
  // absent beside a style keeps the missing fill's opaque black. A read colour
  // is opaque.
  static FillStyle deserialize(const tinyxml2::XMLElement* element, const std::string& prefix);
};

}  // namespace schedule
