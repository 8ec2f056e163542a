#pragma once
// The bar styles of a layout inside the native project file: one "bar_group"
// per style in the layout's "bars" element, with a child for each part that is
// present, in drawing order from top left to bottom right:
//
//   <bars>
//     <bar_group name="Critical" description="Critical activities" comparison="false">
//       <text name="top left" type="Id" color="rgb(0, 0, 0)"
//             font="face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;"/>
//       <endpoint name="left" type="Vector" width="12" height="12" shape="Triangle"
//                 outline_style="solid" outline_color="rgb(0, 0, 0)" outline_width="1"
//                 body_style="solid" body_color="rgb(255, 0, 0)"/>
//       <bar name="center" type="Rectangle" non_works="neck" height="8" outline_style=".." .. body_color=".."/>
//       <text name="bottom left" type="Early Start" color=".." font=".."/>
//     </bar_group>
//   </bars>
//
//   for (const auto& style : layout.getBarStyles()) writeBarStyle(bars, *style);
//   auto styles = readBarStyles(bars, fileVersion);      // in document order
//
// Text slots are named "top left", "top center", "top right", "middle left",
// "middle right", "bottom left", "bottom center", "bottom right"; endpoints
// "left" and "right"; the bar "center". Older files name the elements
// "bar" (the style), "textinfo", "endpointinfo" and "barinfo", and the
// comparison flag "temporary"; the current names win when both are present.

#include "layout/bardrawinginfo.h"

#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace schedule {

// Appends the style's "bar_group" as the last child of bars, with "name",
// "description" and "comparison" ("true"/"false") and a child per present part:
// texts with their field name, colour text form and current font form;
// endpoints with type, "width" and "height" (as "%.17g" in the classic form),
// shape, and outline and fill under the prefixes "outline_" and "body_"; the
// bar with type, "non_works", a whole-number "height" and its outline and
// fill. A number outside a name table is written as an empty text. A null
// parent is logged and refused.
bool writeBarStyle(tinyxml2::XMLNode* bars, const BarDrawingInfo& style);

// The styles of bars' children "bar_group" (or "bar" in files that have no
// "bar_group"), in document order, each newly made. A null element gives none.
//
// Version switches: texts carry a font only in files above version 28 (the
// "font" attribute, else the older six font attributes on the text); older
// files keep the default font. A comparison style in a file below version 52
// is left out unread.
//
// Reading rules:
//   - "comparison" (or "temporary") is true when it says "true" in any case.
//   - The "name" of a text or endpoint picks its slot, exactly; an unknown name
//     is passed over. Only the first bar element counts, and only when its
//     name is exactly "center".
//   - Field and endpoint type names are compared exactly, unknown ones give
//     None; endpoint shapes unknown or "Rounded Rectangle" give Rectangle; the
//     bar type "Rectangle" in any case is a rectangle, anything else None.
//   - Endpoint width and height, and the bar height, must be whole decimal
//     numbers: "7.5" throws base::file_error naming the attribute, as does a colour that does
//     not convert, a font "points" that is no whole number, or a "non_works"
//     word other than ignored, neck, lighten or darken (in any case).
//     Both endpoint dimensions negative are refused by EndpointInfo::setSize
//     (logged) and leave 12 × 12.
//
// Absent attributes never fail the read; each is logged at WARNING and:
//   - a style without "name" or "description" keeps "Unnamed" or no description;
//   - a style without "comparison" and "temporary" is not a comparison;
//   - a text or endpoint without "name", and a bar without "name", are passed
//     over as an unknown name would be;
//   - a text without "color" keeps opaque black;
//   - an endpoint without "width" or "height" keeps 12 for that dimension;
//   - a bar without "height" keeps 0;
//   - a text, endpoint or bar without "type", or an endpoint without "shape",
//     reads as an unknown name.
// A bar without "non_works" (files older than the behaviours) ignores
// non-working time, unlogged.
std::vector<std::shared_ptr<BarDrawingInfo>> readBarStyles(const tinyxml2::XMLElement* bars, std::int64_t fileVersion);

}  // namespace schedule
