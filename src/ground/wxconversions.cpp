#include "ground/wxconversions.h"

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <boost/date_time/posix_time/conversion.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <string>
#include <utility>

namespace orvanto {

namespace {

unsigned char toChannel(double component) {
  if (std::isnan(component)) return 0;
  return static_cast<unsigned char>(std::lround(std::clamp(component * 255.0, 0.0, 255.0)));
}

// The layout's numbers and the toolkit's values, one row each; whatever a table
// lacks takes the fallback its caller names.
template <typename Key, typename Value, std::size_t Size>
Value lookUp(const std::pair<Key, Value> (&table)[Size], Key key, Value fallback) {
  for (const auto& [from, to] : table)
    if (from == key) return to;
  return fallback;
}

using Font = schedule::font_t;

constexpr std::pair<int, wxFontFamily> kToolkitFamilies[] = {
    {Font::Roman, wxFONTFAMILY_ROMAN},           {Font::Swiss, wxFONTFAMILY_SWISS},
    {Font::Modern, wxFONTFAMILY_MODERN},         {Font::Script, wxFONTFAMILY_SCRIPT},
    {Font::Decorative, wxFONTFAMILY_DECORATIVE},
};
// The layout files know two numbers for bold.
constexpr std::pair<int, wxFontWeight> kToolkitWeights[] = {
    {Font::NormalWeight, wxFONTWEIGHT_NORMAL},
    {Font::Bold, wxFONTWEIGHT_BOLD},
    {2, wxFONTWEIGHT_BOLD},
    {Font::Light, wxFONTWEIGHT_LIGHT},
};
constexpr std::pair<int, wxFontStyle> kToolkitStyles[] = {
    {Font::NormalStyle, wxFONTSTYLE_NORMAL}, {Font::Italic, wxFONTSTYLE_ITALIC}, {Font::Slant, wxFONTSTYLE_SLANT}};

constexpr std::pair<wxFontFamily, int> kLayoutFamilies[] = {
    {wxFONTFAMILY_ROMAN, Font::Roman},   {wxFONTFAMILY_SWISS, Font::Swiss},
    {wxFONTFAMILY_MODERN, Font::Modern}, {wxFONTFAMILY_TELETYPE, Font::Modern},
    {wxFONTFAMILY_SCRIPT, Font::Script}, {wxFONTFAMILY_DECORATIVE, Font::Decorative},
};
constexpr std::pair<wxFontWeight, int> kLayoutWeights[] = {
    {wxFONTWEIGHT_NORMAL, Font::NormalWeight}, {wxFONTWEIGHT_BOLD, Font::Bold}, {wxFONTWEIGHT_LIGHT, Font::Light}};
constexpr std::pair<wxFontStyle, int> kLayoutStyles[] = {
    {wxFONTSTYLE_NORMAL, Font::NormalStyle}, {wxFONTSTYLE_ITALIC, Font::Italic}, {wxFONTSTYLE_SLANT, Font::Slant}};

constexpr std::pair<schedule::VAlign, int> kVerticalFlags[] = {{schedule::VAlign::Center, wxALIGN_CENTER_VERTICAL},
                                                               {schedule::VAlign::Bottom, wxALIGN_BOTTOM}};
constexpr std::pair<schedule::HAlign, int> kHorizontalFlags[] = {{schedule::HAlign::Center, wxALIGN_CENTER_HORIZONTAL},
                                                                 {schedule::HAlign::Right, wxALIGN_RIGHT}};

}  // namespace

wxColour toWxColour(const schedule::rgb_t& colour) {
  return wxColour(toChannel(colour.red), toChannel(colour.green), toChannel(colour.blue), toChannel(colour.alpha));
}

schedule::rgb_t fromWxColour(const wxColour& colour) {
  if (!colour.IsOk()) return schedule::rgb_t(0, 0, 0, 0);
  return schedule::rgb_t(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, colour.Alpha() / 255.0);
}

// The toolkit turns fields into a moment and back by rules of its own: the
// platform's local time within the years 1970..2037, the zone's standard offset
// without daylight saving outside them. Its date controls go by the same rules,
// so converting through its fields both ways shows an instant's date and time
// unchanged in every control, where the platform's conversion would shift
// summer dates after 2037 by an hour.
schedule::Instant fromWxDateTime(const wxDateTime& dateTime) {
  if (!dateTime.IsValid()) return schedule::Instant(boost::posix_time::not_a_date_time);
  const wxDateTime::Tm fields = dateTime.GetTm(wxDateTime::Local);
  const boost::gregorian::date day(fields.year, fields.mon + 1, fields.mday);
  return schedule::Instant(day, boost::posix_time::time_duration(fields.hour, fields.min, fields.sec));
}

wxDateTime toWxDateTime(const schedule::Instant& instant) {
  if (instant.is_not_a_date_time()) return wxDateTime();
  const std::tm fields = boost::posix_time::to_tm(instant);
  return wxDateTime(
      static_cast<wxDateTime::wxDateTime_t>(fields.tm_mday), static_cast<wxDateTime::Month>(fields.tm_mon),
      fields.tm_year + 1900, static_cast<wxDateTime::wxDateTime_t>(fields.tm_hour),
      static_cast<wxDateTime::wxDateTime_t>(fields.tm_min), static_cast<wxDateTime::wxDateTime_t>(fields.tm_sec));
}

wxFont* toWxFont(const schedule::font_t& font) {
  const int points = font.points >= 1 ? font.points : wxNORMAL_FONT->GetPointSize();
  return wxTheFontList->FindOrCreateFont(points, lookUp(kToolkitFamilies, font.family, wxFONTFAMILY_SWISS),
                                         lookUp(kToolkitStyles, font.style, wxFONTSTYLE_NORMAL),
                                         lookUp(kToolkitWeights, font.weight, wxFONTWEIGHT_NORMAL), font.underline,
                                         wxString::FromUTF8(font.face));
}

schedule::font_t fromWxFont(const wxFont& font) {
  if (!font.IsOk()) return schedule::font_t();
  schedule::font_t description;
  description.face = font.GetFaceName().utf8_string();
  description.points = font.GetPointSize();
  description.family = lookUp(kLayoutFamilies, font.GetFamily(), int{Font::Roman});
  description.weight = lookUp(kLayoutWeights, font.GetWeight(), int{Font::NormalWeight});
  description.style = lookUp(kLayoutStyles, font.GetStyle(), int{Font::NormalStyle});
  description.underline = font.GetUnderlined();
  return description;
}

int toWxVerticalAlign(schedule::VAlign align) { return lookUp(kVerticalFlags, align, 0); }

int toWxHorizontalAlign(schedule::HAlign align) { return lookUp(kHorizontalFlags, align, 0); }

std::string ensureExtension(std::string_view path, std::string_view extension) {
  // rfind gives npos when there is no "/", and npos + 1 is 0: the whole path.
  const std::string_view fileName = path.substr(path.rfind('/') + 1);
  const bool hasExtension = fileName != "." && fileName != ".." && fileName.find('.') != std::string_view::npos;
  std::string result(path);
  if (hasExtension) return result;
  if (!extension.starts_with('.')) result += '.';
  result += extension;
  return result;
}

}  // namespace orvanto
