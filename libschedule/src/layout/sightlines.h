#pragma once
// The vertical reference lines of a bar chart (project start and finish, data
// date, today, the major and minor grid) and how non-working time is shaded.
// Line types are the texts the sightline format page offers and the renderer
// draws: "Solid", "Dotted", "Long Dash", "Short Dash", "Dot Dash".
//
//   Sightlines lines;                                   // the defaults below
//   lines.setDataDateColor(rgb_t(0.0, 0.0, 1.0, 1.0));
//   lines.getDataDateHighlightColor();                  // (0.39, 0.39, 1.0, 1.0)
//   lines.serialize(layoutElement);                     // appends "sightlines"
//
// A plain value, copied as a whole.

#include "layout/colour.h"
#include "timebase.h"

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

struct Sightlines {
  enum NonWorkVisibility : std::int32_t { PerActivity = 0, Shared = 1 };

  std::int32_t nonWorkVisibility = PerActivity;
  // Black in a bare value; a new layout sets (250, 250, 250)/255 and (242, 242, 242)/255.
  rgb_t nonWorkBackground;
  rgb_t nonWorkBorder;
  bool projectStartShown = true;
  rgb_t projectStartColor{110 / 255.0, 170 / 255.0, 110 / 255.0, 1.0};
  std::string projectStartLineType = "Dotted";
  bool projectFinishShown = true;
  rgb_t projectFinishColor{213 / 255.0, 95 / 255.0, 74 / 255.0, 1.0};
  std::string projectFinishLineType = "Dotted";
  bool dataDateShown = true;
  rgb_t dataDateColor{0.0, 174 / 255.0, 250 / 255.0, 1.0};
  std::string dataDateLineType = "Dotted";
  bool todayShown = false;
  rgb_t todayColor{164 / 255.0, 173 / 255.0, 147 / 255.0, 1.0};
  std::string todayLineType = "Dotted";
  bool majorShown = true;
  bool minorShown = true;
  std::string majorLineType = "Short Dash";
  std::string minorLineType = "Dotted";
  std::int32_t majorSpread = 1;
  std::int32_t minorSpread = 1;
  BaseUnit majorUnit = BaseUnit::Years;
  BaseUnit minorUnit = BaseUnit::Months;
  rgb_t majorColor{1.0, 128 / 255.0, 0.0, 1.0};
  rgb_t minorColor{1.0, 166 / 255.0, 77 / 255.0, 1.0};

  friend bool operator==(const Sightlines&, const Sightlines&) = default;

  void setNonWorkBackgroundColor(const rgb_t& color) { nonWorkBackground = color; }
  void setNonWorkBorderColor(const rgb_t& color) { nonWorkBorder = color; }
  void setProjectStartColor(const rgb_t& color) { projectStartColor = color; }
  void setProjectStartLineType(const std::string& type) { projectStartLineType = type; }
  void setProjectFinishColor(const rgb_t& color) { projectFinishColor = color; }
  void setProjectFinishLineType(const std::string& type) { projectFinishLineType = type; }
  void setDataDateColor(const rgb_t& color) { dataDateColor = color; }
  void setDataDateLineType(const std::string& type) { dataDateLineType = type; }
  void setTodayColor(const rgb_t& color) { todayColor = color; }
  void setTodayLineType(const std::string& type) { todayLineType = type; }
  void setMajorColor(const rgb_t& color) { majorColor = color; }
  void setMajorLineType(const std::string& type) { majorLineType = type; }
  void setMinorColor(const rgb_t& color) { minorColor = color; }
  void setMinorLineType(const std::string& type) { minorLineType = type; }

  // The data date colour with 0.39 added to red, green and blue, each capped
  // at 1, opaque: the shading beside the data date line.
  rgb_t getDataDateHighlightColor() const;

  // Appends "sightlines" to the layout element; always true.
  bool serialize(tinyxml2::XMLElement* layoutElement) const;
  // Reads the child "sightlines" of the layout element into this value. Files of
  // version 19 and below keep the line settings; the non-work settings are read
  // from every version. A colour, spread or unit that does not convert throws
  // base::file_error naming the attribute.
  bool deserialize(const tinyxml2::XMLElement* layoutElement, std::int64_t fileVersion);
};

}  // namespace schedule
