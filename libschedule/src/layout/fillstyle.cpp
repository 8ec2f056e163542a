/*
 * Stores a fill as two prefixed attributes and reads it back, with one name table serving both
 * directions. The style attribute decides whether a fill is present at all, so a colour without a
 * style is ignored.
 */
#include "layout/fillstyle.h"

#include "layout/layoutxmlvalues.h"
#include "layout/namednumbers.h"

#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <array>
#include <string>

namespace schedule {

namespace {

constexpr std::array<NamedNumber, 2> kStyles{{{"solid", FillStyle::Solid}, {"transparent", FillStyle::Transparent}}};

}  // namespace

void FillStyle::serialize(tinyxml2::XMLElement* element, const FillStyle& fill, const std::string& prefix) {
  element->SetAttribute((prefix + "style").c_str(), std::string(nameOf(kStyles, fill.style, "")).c_str());
  element->SetAttribute((prefix + "color").c_str(), boost::lexical_cast<std::string>(fill.color).c_str());
}

FillStyle FillStyle::deserialize(const tinyxml2::XMLElement* element, const std::string& prefix) {
  FillStyle fill;
  const char* style = element ? element->Attribute((prefix + "style").c_str()) : nullptr;
  if (!style) return fill;
  fill.style = numberNamed(kStyles, style, Solid);
  // The element cannot be null here, because a null one leaves the style null and has already
  // returned the default fill.
  if (const char* color = element->Attribute((prefix + "color").c_str())) {
    fill.color = layoutxml::toColour(element, prefix + "color", color);
  }
  return fill;
}

}  // namespace schedule
