/*
 * Stores a line style as three prefixed attributes and reads it back, with one table of style
 * words serving both directions. The style word is the key to the group: reading looks at it first
 * and turns to the width and the colour only when it is there.
 */
#include "layout/linestyle.h"

#include "layout/layoutxmlvalues.h"
#include "layout/namednumbers.h"

#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <array>
#include <string>
#include <string_view>
#include <typeinfo>

namespace schedule {

namespace {

constexpr std::array<NamedNumber, 6> kStyles{{{"solid", LineStyle::Solid},
                                              {"dot", LineStyle::Dot},
                                              {"longdash", LineStyle::LongDash},
                                              {"shortdash", LineStyle::ShortDash},
                                              {"dotdash", LineStyle::DotDash},
                                              {"transparent", LineStyle::Transparent}}};

// What the XML library writes for a double ("%.17g"), whatever the locale.

}  // namespace

void LineStyle::serialize(tinyxml2::XMLElement* element, const LineStyle& line, const std::string& prefix) {
  // A style outside the table, such as 9, is written as style="". That attribute is present but
  // matches no word, so deserialize gives Solid for it, not 9. The view is copied into a string
  // because SetAttribute needs a terminating zero.
  element->SetAttribute((prefix + "style").c_str(), std::string(nameOf(kStyles, line.style, "")).c_str());
  element->SetAttribute((prefix + "color").c_str(), boost::lexical_cast<std::string>(line.color).c_str());
  element->SetAttribute((prefix + "width").c_str(), layoutxml::doubleText(line.width).c_str());
}

LineStyle LineStyle::deserialize(const tinyxml2::XMLElement* element, const std::string& prefix) {
  LineStyle line;
  const char* style = element ? element->Attribute((prefix + "style").c_str()) : nullptr;
  // A null element takes this way out too, so the lines below can use the element without a test.
  if (!style) return line;
  line.style = numberNamed(kStyles, style, Solid);
  if (const char* width = element->Attribute((prefix + "width").c_str()))
    line.width = layoutxml::toDouble(element, prefix + "width", width);
  if (const char* color = element->Attribute((prefix + "color").c_str())) {
    line.color = layoutxml::toColour(element, prefix + "color", color);
  }
  return line;
}

}  // namespace schedule
