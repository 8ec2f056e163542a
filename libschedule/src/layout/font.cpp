/*
 * Converts fonts to and from two attribute forms: one packed text and six separate attributes.
 * Both readers start from the same values and overwrite only the fields they find, so a partial
 * description still gives a complete font. They share the word lookups but treat a bad size
 * differently: the packed form throws, the separate attributes fall back to the start size.
 */
#include "layout/font.h"

#include "decimaltext.h"
#include "layout/fontfields.h"
#include "layout/layoutxmlvalues.h"
#include "layout/namednumbers.h"

#include <glog/logging.h>
#include <tinyxml2.h>
#include <boost/container_hash/hash.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <array>
#include <optional>
#include <string>
#include <typeinfo>

namespace schedule {

namespace {

// Used for writing, with one word for each number, so swiss goes out as "swiss" and not as its
// second name.
constexpr std::array<NamedNumber, 5> kFamilies{{{"roman", font_t::Roman},
                                                {"swiss", font_t::Swiss},
                                                {"modern", font_t::Modern},
                                                {"script", font_t::Script},
                                                {"decorative", font_t::Decorative}}};
// The readers also know "default", which stands for swiss.
constexpr std::array<NamedNumber, 6> kFamilyWords{{{"default", font_t::Swiss},
                                                   {"decorative", font_t::Decorative},
                                                   {"roman", font_t::Roman},
                                                   {"script", font_t::Script},
                                                   {"swiss", font_t::Swiss},
                                                   {"modern", font_t::Modern}}};
constexpr std::array<NamedNumber, 3> kStyles{
    {{"normal", font_t::NormalStyle}, {"italic", font_t::Italic}, {"slant", font_t::Slant}}};
// Number 2 has no entry, so a weight of 2 is written as "normal" and comes back as 0.
constexpr std::array<NamedNumber, 3> kWeights{
    {{"normal", font_t::NormalWeight}, {"bold", font_t::Bold}, {"light", font_t::Light}}};

constexpr int kStartPoints = 8;

// What both readers start from; the default face of a new layout is not a
// reader's business.
font_t startValues() {
  // The order is that of the fields, weight before style. Both are ints, so swapping them would
  // compile and go unnoticed.
  return font_t{"", kStartPoints, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};
}

int familyNamed(std::string_view word) { return numberNamed(kFamilyWords, word, font_t::Swiss); }
int styleNamed(std::string_view word) { return numberNamed(kStyles, word, font_t::NormalStyle); }
int weightNamed(std::string_view word) { return numberNamed(kWeights, word, font_t::NormalWeight); }

// An optional sign and decimal digits, nothing else, in the classic form.
constexpr base::IntegerRule kPoints{.signs = base::Signs::PlusOrMinus};

const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

void font_t::write(tinyxml2::XMLElement* element, const char* attribute, const font_t& font) {
  element->SetAttribute(attribute, toText(font).c_str());
}

std::string font_t::toText(const font_t& font) {
  std::string text = "face: " + font.face;
  text += "; points: " + layoutxml::decimalText(font.points);
  text += "; family: ";
  // A family outside the table, such as 9, is written as "decorative" and therefore reads back as
  // 4.
  text += nameOf(kFamilies, font.family, "decorative");
  text += "; style: ";
  text += nameOf(kStyles, font.style, "normal");
  text += "; weight: ";
  text += nameOf(kWeights, font.weight, "normal");
  text += "; underline: ";
  text += boolText(font.underline);
  // The last field needs its ";" too, because FontFieldReader gives no pair without one and the
  // underline would be lost.
  text += ";";
  return text;
}

font_t font_t::parse(const tinyxml2::XMLElement* element, const char* attribute) {
  const char* text = element && attribute ? element->Attribute(attribute) : nullptr;
  if (!text) {
    LOG(ERROR) << "Attribute '" << (attribute ? attribute : "") << "' not found while trying to deserialize font";
    return fromText("");
  }
  try {
    return fromText(text);
  } catch (const boost::bad_lexical_cast&) {
    // Reached when fromText rejects the points. The helper throws in turn and does not come back,
    // which is why no return follows.
    failAttributeConversion(element, attribute, text);
  }
}

font_t font_t::fromText(std::string_view text) {
  font_t font = startValues();
  FontFieldReader fields(text);
  while (const std::optional<FontField> field = fields.next()) {
    // Key and value are views into the text and own nothing; assigning the value to the face
    // copies its characters.
    const std::string_view key = field->key;
    const std::string_view value = field->value;
    if (key == "face") {
      font.face = value;
    } else if (key == "points") {
      const std::optional<int> points = base::readInteger<int>(value, kPoints);
      // readInteger reports failure by an empty result, so the exception is raised by hand. "+12"
      // is accepted, while "8.5" and "12pt" end here.
      if (!points) throw boost::bad_lexical_cast(typeid(std::string), typeid(int));
      font.points = *points;
    } else if (key == "family") {
      font.family = familyNamed(value);
    } else if (key == "style") {
      font.style = styleNamed(value);
    } else if (key == "weight") {
      font.weight = weightNamed(value);
    } else if (key == "underline") {
      // The test is the reverse of the one in readLegacy: a value such as "yes" turns underline on
      // here and leaves it off there.
      font.underline = value != "false";
    } else {
      LOG(WARNING) << "Unknown font field while deserializing font attribute: " << text;
    }
  }
  return font;
}

void font_t::writeLegacy(tinyxml2::XMLElement* element, const font_t& font) {
  element->SetAttribute("fontface", font.face.c_str());
  element->SetAttribute("fontpoint", layoutxml::decimalText(font.points).c_str());
  element->SetAttribute("fontfamily", std::string(nameOf(kFamilies, font.family, "")).c_str());
  element->SetAttribute("fontstyle", std::string(nameOf(kStyles, font.style, "")).c_str());
  element->SetAttribute("fontweight", std::string(nameOf(kWeights, font.weight, "normal")).c_str());
  element->SetAttribute("fontunderline", boolText(font.underline));
}

font_t font_t::readLegacy(const tinyxml2::XMLElement* element) {
  font_t font = startValues();
  if (!element) return font;
  if (const char* face = element->Attribute("fontface")) font.face = face;
  if (const char* points = element->Attribute("fontpoint"))
    font.points = base::readInteger<int>(points, kPoints).value_or(kStartPoints);
  if (const char* family = element->Attribute("fontfamily")) font.family = familyNamed(family);
  if (const char* style = element->Attribute("fontstyle")) font.style = styleNamed(style);
  if (const char* weight = element->Attribute("fontweight")) font.weight = weightNamed(weight);
  if (const char* underline = element->Attribute("fontunderline"))
    font.underline = std::string_view(underline) == "true";
  return font;
}

// Covers the same six fields as operator==, so equal fonts have equal hashes. A field added to the
// hash must also take part in the comparison, or equal fonts could land in different buckets. The
// std::hash specialization forwards here, so both kinds of container agree.
std::size_t hash_value(const font_t& font) {
  std::size_t seed = 0;
  boost::hash_combine(seed, font.face);
  boost::hash_combine(seed, font.points);
  boost::hash_combine(seed, font.family);
  boost::hash_combine(seed, font.weight);
  boost::hash_combine(seed, font.style);
  boost::hash_combine(seed, font.underline);
  return seed;
}

}  // namespace schedule
