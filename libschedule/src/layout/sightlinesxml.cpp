// The "sightlines" element of a layout:
//
//   <sightlines project_start="true" project_start_color="rgb(110, 170, 110)" project_start_line_type="Dotted"
//               ... major="true" major_spread="1" major_line_type="Short Dash" major_unit="Years"
//               major_color="rgb(255, 128, 0)" ... nonwork_visibility="PerActivity"
//               nonwork_background="rgb(250, 250, 250)" nonwork_border="rgb(242, 242, 242)"/>
//
// Files up to version 19 stored other line settings under these names; only
// their non-work settings are read. Older files spell the names without
// underscores ("projectstartcolor").
//
// Attributes that every file of their version carries (the flags, colours,
// spreads, units and the grid's line types) keep the current value when
// missing, logged at WARNING. The line types of the start and data date fall
// back to "Dotted" and "Solid"; the finish and today lines need all three of
// their attributes, or they are hidden with their default colour and "Dotted".

#include "datetimetext.h"
#include "layout/layoutxmlvalues.h"
#include "layout/sightlines.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <array>
#include <string_view>

namespace schedule {

namespace {

using namespace layoutxml;

// Before this version the attributes of the lines meant something else.
constexpr std::int64_t kLastVersionWithOlderLines = 19;

constexpr std::array<std::string_view, 2> kNonWorkVisibilityNames{"PerActivity", "Shared"};

constexpr std::string_view kOwner = "Sightlines";

struct Names {
  const char* name;
  const char* olderName;
};

// A line that is shown or not, in a colour and a line type.
struct LineNames {
  Names shown;
  Names color;
  Names lineType;
};

constexpr LineNames kProjectStart{{"project_start", "projectstart"},
                                  {"project_start_color", "projectstartcolor"},
                                  {"project_start_line_type", "projectstartlinetype"}};
constexpr LineNames kProjectFinish{{"project_finish", "projectfinish"},
                                   {"project_finish_color", "projectfinishcolor"},
                                   {"project_finish_line_type", "projectfinishlinetype"}};
constexpr LineNames kDataDate{
    {"data_date", "datadate"}, {"data_date_color", "datadatecolor"}, {"data_date_line_type", "datadatelinetype"}};
constexpr LineNames kToday{{"today", nullptr}, {"today_color", "todaycolor"}, {"today_line_type", "todaylinetype"}};

// A grid: shown, a line every so many units, its line type, unit and colour.
struct GridNames {
  const char* shown;
  Names spread;
  Names lineType;
  Names unit;
  Names color;
};

constexpr GridNames kMajor{"major",
                           {"major_spread", "majorspread"},
                           {"major_line_type", "majorlinetype"},
                           {"major_unit", "majorunit"},
                           {"major_color", "majorcolor"}};
constexpr GridNames kMinor{"minor",
                           {"minor_spread", "minorspread"},
                           {"minor_line_type", "minorlinetype"},
                           {"minor_unit", "minorunit"},
                           {"minor_color", "minorcolor"}};

const char* expected(const tinyxml2::XMLElement* element, const Names& names) {
  return expectedAttribute(element, names.name, names.olderName, kOwner);
}

void writeLine(tinyxml2::XMLElement* element, const LineNames& names, bool shown, const rgb_t& color,
               const std::string& lineType) {
  setFlag(element, names.shown.name, shown);
  setColour(element, names.color.name, color);
  element->SetAttribute(names.lineType.name, lineType.c_str());
}

void writeGrid(tinyxml2::XMLElement* element, const GridNames& names, bool shown, std::int32_t spread,
               const std::string& lineType, BaseUnit unit, const rgb_t& color) {
  setFlag(element, names.shown, shown);
  element->SetAttribute(names.spread.name, decimalText(spread).c_str());
  element->SetAttribute(names.lineType.name, lineType.c_str());
  element->SetAttribute(names.unit.name, baseUnitText(unit).c_str());
  setColour(element, names.color.name, color);
}

// The start and the data date line: each attribute on its own.
void readLine(const tinyxml2::XMLElement* element, const LineNames& names, const char* absentLineType, bool& shown,
              rgb_t& color, std::string& lineType) {
  if (const char* text = expected(element, names.shown)) shown = isTrueText(text);
  if (const char* text = expected(element, names.color)) color = toColour(element, names.color.name, text);
  const char* type = attributeOr(element, names.lineType.name, names.lineType.olderName);
  lineType = type ? type : absentLineType;
}

// The finish and today lines: all three attributes, or the line is hidden.
void readOptionalLine(const tinyxml2::XMLElement* element, const LineNames& names, const rgb_t& absentColor,
                      bool& shown, rgb_t& color, std::string& lineType) {
  const char* shownText = attributeOr(element, names.shown.name, names.shown.olderName);
  const char* colorText = attributeOr(element, names.color.name, names.color.olderName);
  const char* typeText = attributeOr(element, names.lineType.name, names.lineType.olderName);
  if (shownText && colorText && typeText) {
    shown = isTrueText(shownText);
    color = toColour(element, names.color.name, colorText);
    lineType = typeText;
  } else {
    shown = false;
    color = absentColor;
    lineType = "Dotted";
  }
}

void readGrid(const tinyxml2::XMLElement* element, const GridNames& names, bool& shown, std::int32_t& spread,
              std::string& lineType, BaseUnit& unit, rgb_t& color) {
  if (const char* text = expected(element, {names.shown, nullptr})) shown = isTrueText(text);
  if (const char* text = expected(element, names.spread)) spread = toInt32(element, names.spread.name, text);
  if (const char* text = expected(element, names.lineType)) lineType = text;
  if (const char* text = expected(element, names.unit)) unit = toBaseUnit(element, names.unit.name, text);
  if (const char* text = expected(element, names.color)) color = toColour(element, names.color.name, text);
}

}  // namespace

bool Sightlines::serialize(tinyxml2::XMLElement* layoutElement) const {
  if (layoutElement == nullptr) {
    LOG(ERROR) << "Cannot write sightlines without a layout element";
    return false;
  }
  tinyxml2::XMLElement* element = layoutElement->InsertNewChildElement("sightlines");
  writeLine(element, kProjectStart, projectStartShown, projectStartColor, projectStartLineType);
  writeLine(element, kProjectFinish, projectFinishShown, projectFinishColor, projectFinishLineType);
  writeLine(element, kDataDate, dataDateShown, dataDateColor, dataDateLineType);
  writeLine(element, kToday, todayShown, todayColor, todayLineType);
  writeGrid(element, kMajor, majorShown, majorSpread, majorLineType, majorUnit, majorColor);
  writeGrid(element, kMinor, minorShown, minorSpread, minorLineType, minorUnit, minorColor);
  if (nonWorkVisibility == PerActivity || nonWorkVisibility == Shared) {
    element->SetAttribute("nonwork_visibility",
                          std::string(kNonWorkVisibilityNames[static_cast<std::size_t>(nonWorkVisibility)]).c_str());
  }
  setColour(element, "nonwork_background", nonWorkBackground);
  setColour(element, "nonwork_border", nonWorkBorder);
  return true;
}

bool Sightlines::deserialize(const tinyxml2::XMLElement* layoutElement, std::int64_t fileVersion) {
  const tinyxml2::XMLElement* element = layoutElement ? layoutElement->FirstChildElement("sightlines") : nullptr;
  if (element == nullptr) {
    LOG(WARNING) << "Layout has no sightlines; the current ones stay";
    return true;
  }
  // Read into a copy: a value that does not convert leaves this one as it was.
  Sightlines read = *this;
  if (fileVersion > kLastVersionWithOlderLines) {
    readLine(element, kProjectStart, "Dotted", read.projectStartShown, read.projectStartColor,
             read.projectStartLineType);
    readOptionalLine(element, kProjectFinish, Sightlines{}.projectFinishColor, read.projectFinishShown,
                     read.projectFinishColor, read.projectFinishLineType);
    readLine(element, kDataDate, "Solid", read.dataDateShown, read.dataDateColor, read.dataDateLineType);
    readOptionalLine(element, kToday, Sightlines{}.todayColor, read.todayShown, read.todayColor, read.todayLineType);
    readGrid(element, kMajor, read.majorShown, read.majorSpread, read.majorLineType, read.majorUnit, read.majorColor);
    readGrid(element, kMinor, read.minorShown, read.minorSpread, read.minorLineType, read.minorUnit, read.minorColor);
  }
  if (const char* text = element->Attribute("nonwork_visibility")) {
    if (text == kNonWorkVisibilityNames[PerActivity]) {
      read.nonWorkVisibility = PerActivity;
    } else if (text == kNonWorkVisibilityNames[Shared]) {
      read.nonWorkVisibility = Shared;
    }
  } else {
    read.nonWorkVisibility = Shared;
  }
  if (const char* text = expected(element, {"nonwork_background", "nonworkbackground"})) {
    read.nonWorkBackground = toColour(element, "nonwork_background", text);
  }
  if (const char* text = expected(element, {"nonwork_border", "nonworkborder"}))
    read.nonWorkBorder = toColour(element, "nonwork_border", text);
  *this = read;
  return true;
}

}  // namespace schedule
