#pragma once
// A font description of a layout: table rows, timescale tiers, network texts,
// bar texts, code groups, the page footer. Only the description is kept here;
// the views turn it into a toolkit font.
//
//   schedule::font_t rows;                                                    // Arial, 8 points, swiss
//   schedule::font_t heading{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false};
//   font_t::write(element, "font", heading);
//       // font="face: Arial; points: 10; family: swiss; style: normal; weight: bold; underline: false;"
//   font_t read = font_t::parse(element, "font");                            // == heading
//
// The numbers of family, weight and style are the ones the layout files store,
// so the fields are plain ints: a value outside the enumerations is kept as read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

struct font_t {
  enum Family : std::int32_t { Roman = 0, Swiss = 1, Modern = 2, Script = 3, Decorative = 4 };
  // 2 has no name of its own.
  enum Weight : std::int32_t { NormalWeight = 0, Bold = 1, Light = 3 };
  enum Style : std::int32_t { NormalStyle = 0, Italic = 1, Slant = 2 };

  std::string face = "Arial";
  int points = 8;
  int family = Swiss;
  int weight = NormalWeight;
  int style = NormalStyle;
  bool underline = false;

  // All six fields; the face compares case-sensitively.
  friend bool operator==(const font_t&, const font_t&) = default;

  // The current form: one attribute holding
  //   "face: Arial; points: 8; family: swiss; style: normal; weight: normal; underline: false;"
  static void write(tinyxml2::XMLElement* element, const char* attribute, const font_t& font);
  static std::string toText(const font_t& font);

  // Reads the current form. Starts from an empty face, 8 points, swiss, normal,
  // normal, no underline; every "key: value;" pair found replaces one field (a
  // pair without its ";" is not found; see FontFieldReader), in any order, the
  // last of a repeated key winning. An absent attribute is logged at ERROR
  // ("Attribute '<name>' not found while trying to deserialize font") and gives
  // the start values; an unknown key is logged at WARNING with the whole text
  // and passed over. Family, style and weight words compare exactly ("Roman"
  // is no family and reads as swiss, "default" is swiss); underline is on
  // unless the value is exactly "false". A "points" value that is not a whole
  // number throws boost::bad_lexical_cast out of fromText, and base::file_error
  // naming the attribute out of parse. A face holding ";" does not survive the
  // text form.
  static font_t parse(const tinyxml2::XMLElement* element, const char* attribute);
  static font_t fromText(std::string_view text);

  // The older form: six attributes "fontface", "fontpoint", "fontfamily",
  // "fontstyle", "fontweight", "fontunderline" on the element itself. A family
  // or style outside the enumerations is written as an empty text, a weight
  // other than bold or light as "normal".
  static void writeLegacy(tinyxml2::XMLElement* element, const font_t& font);
  // Starts from the same values as parse. Files of that form carry all six
  // attributes; one that is absent keeps its start value (so a missing
  // "fontface" gives an empty face), and so does a null element. A "fontpoint"
  // that is not a whole number reads as 8; "fontunderline" is true only for
  // exactly "true". Never throws.
  static font_t readLegacy(const tinyxml2::XMLElement* element);
};

// The drawing code keys its caches by font: face, points, family, weight, style
// and underline combined in that order from seed 0.
std::size_t hash_value(const font_t& font);

}  // namespace schedule

template <>
struct std::hash<schedule::font_t> {
  std::size_t operator()(const schedule::font_t& font) const { return schedule::hash_value(font); }
};
