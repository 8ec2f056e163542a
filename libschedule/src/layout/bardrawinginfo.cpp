/*
 * Stores the parts of a bar style and converts their codes to and from the words kept in layout
 * files. A setter replaces one part by value, and a size is the one value that can be refused.
 * Most conversions go through constant tables that pair names with numbers, with a fallback for a
 * name or number outside them. The non-working-time behaviour uses stream operators instead, which
 * is what lets boost::lexical_cast convert it.
 */
#include "layout/bardrawinginfo.h"

#include "asciicase.h"
#include "layout/enumwords.h"
#include "layout/namednumbers.h"

#include <glog/logging.h>

#include <istream>
#include <ostream>

namespace schedule {

namespace {

using Bar = BarDrawingInfo::BarInfo;

// Files hold these texts, so renaming one makes fields saved under the old name read back as None.
// An old spelling stays readable if its row is kept behind the new one, as kEndpointShapes does.
constexpr std::array<NamedNumber, 18> kTextFields{{
    {"None", TextInfo::None},
    {"Id", TextInfo::Id},
    {"Description", TextInfo::Description},
    {"Early Start", TextInfo::EarlyStart},
    {"Late Start", TextInfo::LateStart},
    {"Early Finish", TextInfo::EarlyFinish},
    {"Late Finish", TextInfo::LateFinish},
    {"Activity Type", TextInfo::ActivityType},
    {"Budgeted Cost", TextInfo::BudgetedCost},
    {"Cost To Date", TextInfo::CostToDate},
    {"Calendar", TextInfo::Calendar},
    {"Cost Account", TextInfo::CostAccount},
    {"Free Float", TextInfo::FreeFloat},
    {"Total Float", TextInfo::TotalFloat},
    {"Original Duration", TextInfo::OriginalDuration},
    {"Remaining Duration", TextInfo::RemainingDuration},
    {"Percent Complete", TextInfo::PercentComplete},
    {"Storepoint", TextInfo::Storepoint},
}};
constexpr std::array<NamedNumber, 4> kEndpointTypes{{
    {"None", EndpointInfo::None},
    {"Vector", EndpointInfo::Vector},
    {"Bitmap", EndpointInfo::Bitmap},
    {"Text", EndpointInfo::Text},
}};
// The first name of a number is the one written; older files also name the
// plain rectangle "None" and had a rounded one that is drawn plain now.
constexpr std::array<NamedNumber, 6> kEndpointShapes{{
    {"Rectangle", EndpointInfo::Rectangle},
    {"Circle", EndpointInfo::Circle},
    {"Triangle", EndpointInfo::Triangle},
    {"Inverted Triangle", EndpointInfo::InvertedTriangle},
    {"None", EndpointInfo::Rectangle},
    {"Rounded Rectangle", EndpointInfo::Rectangle},
}};
// A row added here gives a new type a name to write, but barTypeFromName tests for the rectangle
// alone and would still read that name as None.
constexpr std::array<NamedNumber, 2> kBarTypes{{{"None", Bar::None}, {"Rectangle", Bar::Rectangle}}};
// A word's position is its enumerator's value, since both stream operators cast between the two:
// Lighten is 2 and the word at index 2 is "lighten". Reordering one without the other would change
// what stored files mean.
constexpr std::array<std::string_view, 4> kNonWorkBehaviorNames{"ignored", "neck", "lighten", "darken"};

}  // namespace

bool EndpointInfo::setType(int type) {
  type_ = type;
  return true;
}

bool EndpointInfo::setSize(double width, double height) {
  if (width < 0.0 && height < 0.0) {
    LOG(ERROR) << "Invalid size in EndpointInfo::setSize";
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool EndpointInfo::setShape(int shape) {
  shape_ = shape;
  return true;
}

bool EndpointInfo::setOutline(const LineStyle& outline) {
  outline_ = outline;
  return true;
}

bool EndpointInfo::setBody(const FillStyle& body) {
  body_ = body;
  return true;
}

bool BarDrawingInfo::BarInfo::setType(int type) {
  type_ = type;
  return true;
}

bool BarDrawingInfo::BarInfo::setOutline(const LineStyle& outline) {
  outline_ = outline;
  return true;
}

bool BarDrawingInfo::BarInfo::setBody(const FillStyle& body) {
  body_ = body;
  return true;
}

bool BarDrawingInfo::BarInfo::setHeight(int height) {
  height_ = height;
  return true;
}

bool BarDrawingInfo::BarInfo::setNonWorkBehavior(NonWorkBehavior behavior) {
  nonWorkBehavior_ = behavior;
  return true;
}

BarDrawingInfo::BarDrawingInfo() : name_("Unnamed") {}

BarDrawingInfo::BarDrawingInfo(const std::string& name, const std::string& description)
    : name_(name), description_(description) {}

void BarDrawingInfo::clearTexts() {
  // Changes the type alone; assigning a fresh TextInfo would also reset the colour and font.
  for (TextInfo& text : texts_) text.setType(TextInfo::None);
}

std::string_view textFieldToName(int field) { return nameOf(kTextFields, field, ""); }
int textFieldFromName(std::string_view name) { return numberNamed(kTextFields, name, TextInfo::None); }

std::string_view endpointTypeToName(int type) { return nameOf(kEndpointTypes, type, ""); }
int endpointTypeFromName(std::string_view name) { return numberNamed(kEndpointTypes, name, EndpointInfo::None); }

std::string_view endpointShapeToName(int shape) { return nameOf(kEndpointShapes, shape, ""); }
// The fallback here is a shape that can be drawn, whereas the field and type lookups fall back to
// None, which makes the part absent.
int endpointShapeFromName(std::string_view name) { return numberNamed(kEndpointShapes, name, EndpointInfo::Rectangle); }

std::string_view barTypeToName(int type) { return nameOf(kBarTypes, type, ""); }
// Ignores letter case, unlike the table lookups above: "RECTANGLE" gives Rectangle here, while
// "VECTOR" gives no endpoint type. The name compared with is the one barTypeToName writes, so both
// directions share one spelling.
int barTypeFromName(std::string_view name) {
  return base::equalsIgnoringAsciiCase(name, barTypeToName(Bar::Rectangle)) ? Bar::Rectangle : Bar::None;
}

std::ostream& operator<<(std::ostream& out, BarDrawingInfo::BarInfo::NonWorkBehavior behavior) {
  // A negative number becomes a very large index in this cast, so it lies past the end of the
  // names just like a number that is too high.
  return detail::writeEnumWord(out, static_cast<std::size_t>(behavior), kNonWorkBehaviorNames);
}

std::istream& operator>>(std::istream& in, BarDrawingInfo::BarInfo::NonWorkBehavior& behavior) {
  if (const auto index = detail::readEnumWord(in, kNonWorkBehaviorNames, "NonWorkBehavior")) {
    behavior = static_cast<BarDrawingInfo::BarInfo::NonWorkBehavior>(*index);
  }
  return in;
}

}  // namespace schedule
