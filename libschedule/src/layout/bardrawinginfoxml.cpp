/*
 * Writes a bar style as an element under the layout's bars and reads such elements back into new
 * styles. Writing goes part by part in drawing order and skips absent parts, which therefore come
 * back as the defaults of a fresh BarDrawingInfo. Reading descends from the list to a style and on
 * to its texts, endpoints and bar, and the file version decides whether comparison styles and text
 * fonts are read. Missing attributes fall back to defaults, while a number or colour that does not
 * convert throws and ends the whole read.
 */
#include "layout/bardrawinginfoxml.h"

#include "datetimetext.h"
#include "failures.h"
#include "layout/enumwords.h"
#include "layout/layoutxmlvalues.h"

#include <glog/logging.h>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <typeinfo>

namespace schedule {

namespace {

using TextSlot = BarDrawingInfo::TextSlot;
using NonWorkBehavior = BarDrawingInfo::BarInfo::NonWorkBehavior;

// By TextSlot.
constexpr std::array<std::string_view, BarDrawingInfo::kTextSlotCount> kTextSlotNames{
    "top left",     "top center",  "top right",     "middle left",
    "middle right", "bottom left", "bottom center", "bottom right",
};
// Written before the endpoints and the bar; the rest after them.
constexpr std::array<TextSlot, 4> kTextSlotsAboveAndLeft{TextSlot::TopLeft, TextSlot::TopCenter, TextSlot::TopRight,
                                                         TextSlot::MiddleLeft};
// Together with the list above this names each of the eight slots once. A slot in neither list
// would not be written, and one in both would be written twice.
constexpr std::array<TextSlot, 4> kTextSlotsRightAndBelow{TextSlot::MiddleRight, TextSlot::BottomLeft,
                                                          TextSlot::BottomCenter, TextSlot::BottomRight};

// Files from this version on carry a font on each text.
constexpr std::int64_t kFirstVersionWithTextFonts = 29;
// Comparison styles of older files described comparisons that no longer exist.
constexpr std::int64_t kFirstVersionWithComparisonStyles = 52;

// The outline and the body put their attributes on the same element, and the prefixes keep them
// apart, as in "outline_color" and "body_color". Writer and reader share these constants, so
// changing one makes the attributes of existing files unfindable.
constexpr const char* kOutlinePrefix = "outline_";
constexpr const char* kBodyPrefix = "body_";

// A string_view need not end in a null character, which SetAttribute relies on, hence the copy
// into a string. The temporary may die at the end of the statement because tinyxml2 keeps its own
// copy of the value.
void setText(tinyxml2::XMLElement* element, const char* attribute, std::string_view text) {
  element->SetAttribute(attribute, std::string(text).c_str());
}

void writeText(tinyxml2::XMLElement* group, TextSlot slot, const TextInfo& text) {
  // Nothing of an absent slot reaches the file, so a colour and font kept by clearTexts last only
  // in memory; after a reload the slot has the default ones.
  if (!text.isPresent()) return;
  tinyxml2::XMLElement* element = group->InsertNewChildElement("text");
  setText(element, "name", kTextSlotNames[static_cast<std::size_t>(slot)]);
  setText(element, "type", textFieldToName(text.getType()));
  setText(element, "color", boost::lexical_cast<std::string>(text.getColor()));
  font_t::write(element, "font", text.getFont());
}

void writeEndpoint(tinyxml2::XMLElement* group, const char* name, const EndpointInfo& endpoint) {
  if (!endpoint.isPresent()) return;
  tinyxml2::XMLElement* element = group->InsertNewChildElement("endpoint");
  element->SetAttribute("name", name);
  setText(element, "type", endpointTypeToName(endpoint.getType()));
  setText(element, "width", layoutxml::doubleText(endpoint.getWidth()));
  setText(element, "height", layoutxml::doubleText(endpoint.getHeight()));
  setText(element, "shape", endpointShapeToName(endpoint.getShape()));
  LineStyle::serialize(element, endpoint.getOutline(), kOutlinePrefix);
  FillStyle::serialize(element, endpoint.getBody(), kBodyPrefix);
}

void writeBar(tinyxml2::XMLElement* group, const BarDrawingInfo::BarInfo& bar) {
  if (!bar.isPresent()) return;
  tinyxml2::XMLElement* element = group->InsertNewChildElement("bar");
  element->SetAttribute("name", "center");
  setText(element, "type", barTypeToName(bar.getType()));
  setText(element, "non_works", boost::lexical_cast<std::string>(bar.getNonWorkBehavior()));
  element->SetAttribute("height", bar.getHeight());
  LineStyle::serialize(element, bar.getOutline(), kOutlinePrefix);
  FillStyle::serialize(element, bar.getBody(), kBodyPrefix);
}

// The attribute under name (else olderName); when there is neither, null after
// a warning that ends with what the reader does instead.
const char* attributeOrWarn(const tinyxml2::XMLElement* element, const char* name, const char* olderName,
                            std::string_view outcome) {
  // The outcome is only logged. Each caller has to do what its message promises when it gets null,
  // so the two must be changed together.
  const char* text = attributeOr(element, name, olderName);
  if (!text) LOG(WARNING) << "Bar style element \"" << element->Name() << "\" has no \"" << name << "\"; " << outcome;
  return text;
}

// Whole decimal numbers only, as the files have always held them: "7.5", " 7"
// and "" fail the read.
int wholeNumber(const tinyxml2::XMLElement* element, const char* attribute, const char* text) {
  try {
    return layoutxml::toInt32(element, attribute, text);
  } catch (const base::file_error&) {
    LOG(ERROR) << "Bar style element \"" << element->Name() << "\" has \"" << attribute << "\" \"" << text
               << "\", which is not a whole number";
    // Passes on the same exception after logging. The catch only adds the element, attribute and
    // text to the log; it does not let the read continue.
    throw;
  }
}

rgb_t colourOf(const tinyxml2::XMLElement* element, const char* attribute, const char* text) {
  try {
    return layoutxml::toColour(element, attribute, text);
  } catch (const base::file_error&) {
    LOG(ERROR) << "Bar style element \"" << element->Name() << "\" has \"" << text << "\", which is not a colour";
    throw;
  }
}

// The children called name; in documents that have none, those called olderName.
template <class Read>
void forEachChild(const tinyxml2::XMLElement* parent, const char* name, const char* olderName, Read read) {
  // The tag is chosen once per parent, not per child: a parent with one "bar_group" and two "bar"
  // children yields only the "bar_group". This also keeps the two uses of "bar" apart, since
  // directly under the bars element it is an older style, while inside a style it is the current
  // name of the body.
  const char* tag = parent->FirstChildElement(name) ? name : olderName;
  for (const auto* child = parent->FirstChildElement(tag); child; child = child->NextSiblingElement(tag)) read(child);
}

void readText(const tinyxml2::XMLElement* element, std::int64_t fileVersion, BarDrawingInfo& style) {
  const char* name = attributeOrWarn(element, "name", nullptr, "passing it over");
  if (!name) return;
  const auto slot = std::find(kTextSlotNames.begin(), kTextSlotNames.end(), name);
  // An unknown name ends here without a log entry and before the other attributes are looked at,
  // so a bad colour on such a text cannot fail the read.
  if (slot == kTextSlotNames.end()) return;

  // Filled from the defaults and stored whole at the end, so when two texts name the same slot the
  // later one replaces the earlier completely.
  TextInfo text;
  const char* type = attributeOrWarn(element, "type", nullptr, "showing nothing");
  // A type that gives None does not stop the reading: colour and font are still converted and
  // stored, and a bad colour still throws.
  text.setType(type ? textFieldFromName(type) : TextInfo::None);
  if (const char* colour = attributeOrWarn(element, "color", nullptr, "keeping black")) {
    text.setColor(colourOf(element, "color", colour));
  }
  // A version 28 file keeps the default font even if the text has a "font" attribute; version 29
  // is the first where it is read.
  if (fileVersion >= kFirstVersionWithTextFonts) {
    text.setFont(element->Attribute("font") ? font_t::parse(element, "font") : font_t::readLegacy(element));
  }
  // The position in kTextSlotNames is the TextSlot value: "middle left" is found at index 3, which
  // is TextSlot::MiddleLeft. The names must therefore stay in enumeration order.
  style.setText(static_cast<TextSlot>(slot - kTextSlotNames.begin()), text);
}

// An absent dimension keeps the default.
double dimension(const tinyxml2::XMLElement* element, const char* attribute, double fallback) {
  const char* text = attributeOrWarn(element, attribute, nullptr, "keeping " + layoutxml::doubleText(fallback));
  return text ? wholeNumber(element, attribute, text) : fallback;
}

void readEndpoint(const tinyxml2::XMLElement* element, BarDrawingInfo& style) {
  const char* name = attributeOrWarn(element, "name", nullptr, "passing it over");
  if (!name) return;
  const std::string_view side(name);
  // Checked before any value is converted, so an endpoint with another name cannot fail the read
  // through a bad width or colour.
  if (side != "left" && side != "right") return;

  EndpointInfo endpoint;
  const char* type = attributeOrWarn(element, "type", nullptr, "drawing no endpoint");
  endpoint.setType(type ? endpointTypeFromName(type) : EndpointInfo::None);
  // The fallbacks come from the fresh endpoint, so a missing width with a height of "20" gives 12
  // × 20. Both are read before setSize because it takes and checks the two together.
  const double width = dimension(element, "width", endpoint.getWidth());
  const double height = dimension(element, "height", endpoint.getHeight());
  endpoint.setSize(width, height);
  const char* shape = attributeOrWarn(element, "shape", nullptr, "drawing a rectangle");
  endpoint.setShape(shape ? endpointShapeFromName(shape) : EndpointInfo::Rectangle);
  endpoint.setOutline(LineStyle::deserialize(element, kOutlinePrefix));
  endpoint.setBody(FillStyle::deserialize(element, kBodyPrefix));
  if (side == "left") {
    style.setLeftEndpoint(endpoint);
  } else {
    style.setRightEndpoint(endpoint);
  }
}

void readBar(const tinyxml2::XMLElement* element, BarDrawingInfo& style) {
  const char* name = attributeOrWarn(element, "name", nullptr, "passing it over");
  // Returning here leaves the style with its default BarInfo, whose type None means that no bar is
  // drawn.
  if (!name || std::string_view(name) != "center") return;

  BarDrawingInfo::BarInfo bar;
  const char* type = attributeOrWarn(element, "type", nullptr, "drawing no bar");
  bar.setType(type ? barTypeFromName(type) : BarDrawingInfo::BarInfo::None);
  // Files older than the behaviours draw non-working time like working time.
  if (const char* behavior = element->Attribute("non_works")) {
    bar.setNonWorkBehavior(layoutxml::toWord<NonWorkBehavior>(element, "non_works", behavior));
  }
  if (const char* height = attributeOrWarn(element, "height", nullptr, "keeping 0")) {
    bar.setHeight(wholeNumber(element, "height", height));
  }
  bar.setOutline(LineStyle::deserialize(element, kOutlinePrefix));
  bar.setBody(FillStyle::deserialize(element, kBodyPrefix));
  // The style receives the bar only once all its attributes have been read, so a conversion that
  // throws leaves the style's bar untouched.
  style.setBarInfo(bar);
}

bool isComparisonGroup(const tinyxml2::XMLElement* group) {
  const char* comparison = attributeOrWarn(group, "comparison", "temporary", "taking it for no comparison");
  return layoutxml::isTrueIgnoringCase(comparison);
}

BarDrawingInfo readStyle(const tinyxml2::XMLElement* group, bool comparison, std::int64_t fileVersion) {
  BarDrawingInfo style;
  // The setter is skipped when the attribute is missing, which leaves the "Unnamed" of the default
  // constructor. An attribute that is present but empty is stored as an empty name.
  if (const char* name = attributeOrWarn(group, "name", nullptr, "calling it \"Unnamed\"")) style.setName(name);
  if (const char* text = attributeOrWarn(group, "description", nullptr, "leaving it undescribed")) {
    style.setDescription(text);
  }
  style.setComparison(comparison);

  forEachChild(group, "text", "textinfo",
               [&](const tinyxml2::XMLElement* text) { readText(text, fileVersion, style); });
  forEachChild(group, "endpoint", "endpointinfo",
               [&](const tinyxml2::XMLElement* endpoint) { readEndpoint(endpoint, style); });
  // Needs no loop, because a style has one body and readBar is given only the first match.
  if (const tinyxml2::XMLElement* bar = firstChildElementOr(group, "bar", "barinfo")) readBar(bar, style);
  return style;
}

}  // namespace

bool writeBarStyle(tinyxml2::XMLNode* bars, const BarDrawingInfo& style) {
  if (!bars) {
    LOG(ERROR) << "Cannot write a bar style without a bars element";
    return false;
  }
  // In tinyxml2 a new element belongs to a document and can only be inserted into that same
  // document, so it is made by the one that owns bars. The document also frees it.
  tinyxml2::XMLElement* group = bars->InsertEndChild(bars->GetDocument()->NewElement("bar_group"))->ToElement();
  group->SetAttribute("name", style.getName().c_str());
  group->SetAttribute("description", style.getDescription().c_str());
  group->SetAttribute("comparison", style.isComparison() ? "true" : "false");
  for (TextSlot slot : kTextSlotsAboveAndLeft) writeText(group, slot, style.getText(slot));
  writeEndpoint(group, "left", style.getLeftEndpoint());
  writeBar(group, style.getBarInfo());
  writeEndpoint(group, "right", style.getRightEndpoint());
  for (TextSlot slot : kTextSlotsRightAndBelow) writeText(group, slot, style.getText(slot));
  return true;
}

// An exception from any group leaves through this function, so the caller gets either the complete
// list or none of it, not the styles read so far.
std::vector<std::shared_ptr<BarDrawingInfo>> readBarStyles(const tinyxml2::XMLElement* bars, std::int64_t fileVersion) {
  std::vector<std::shared_ptr<BarDrawingInfo>> styles;
  if (!bars) return styles;
  forEachChild(bars, "bar_group", "bar", [&](const tinyxml2::XMLElement* group) {
    const bool comparison = isComparisonGroup(group);
    // Decided before readStyle runs, so a bad value inside a style that is dropped cannot fail the
    // read. A comparison style is dropped in a version 51 file and kept in a version 52 one.
    if (comparison && fileVersion < kFirstVersionWithComparisonStyles) return;
    styles.push_back(std::make_shared<BarDrawingInfo>(readStyle(group, comparison, fileVersion)));
  });
  return styles;
}

}  // namespace schedule
