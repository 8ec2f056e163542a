// The free texts and images that a layout places on the network diagram, in
// its XML:
//
//   <loose_texts>
//     <loose_text text="Crane arrives" date="Mon, 04 Mar 2024 00:00:00" line="3" fontface="Arial" ... color=".."/>
//   </loose_texts>
//   <loose_images>
//     <loose_image filename="site.png" date="..." line="4">iVBORw0KGgo...&#13;
//   ...</loose_image>
//   </loose_images>
//
// Ids are not stored: items read are numbered on from the highest id in use,
// in file order. The position's kind, text and number and an image's scale
// are not stored either; items come back at a date on a line, at scale 1.

#include "base64.h"
#include "datetimetext.h"
#include "layout/layout.h"
#include "layout/layoutxmlvalues.h"
#include "timestamp.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace schedule {

using namespace layoutxml;

namespace {

// MIME's line length, after which the images' text breaks.
constexpr std::size_t kBase64LineLength = 76;

// The id after the highest in use; 0 for none.
template <class Map>
std::int32_t nextId(const Map& items) {
  return items.empty() ? 0 : items.rbegin()->first + 1;
}

// The image's text breaks after every full line, the last one included.
std::string imageText(const std::vector<unsigned char>& bytes) {
  std::string text = base::encodeBase64(bytes);
  const std::size_t characters = (bytes.size() + 2) / 3 * 4;
  if (characters > 0 && characters % kBase64LineLength == 0) text += "\r\n";
  return text;
}

// `fraction` of `whole`, truncated toward zero; 0 when it is no number and
// the nearest end when it lies beyond the range of an int32.
std::int32_t truncatedShare(double fraction, double whole) {
  const double share = std::trunc(fraction * whole);
  if (std::isnan(share)) return 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(share, lowest, highest));
}

// Older files placed an image by fractions: x of the period's days, y of the
// highest network line.
void placeByFractions(double x, double y, const Instant& periodStart, const Instant& periodFinish,
                      std::int32_t highestLine, LoosePosition& position) {
  double days = 0.0;
  if (!periodStart.is_special() && !periodFinish.is_special()) {
    days = static_cast<double>((periodFinish - periodStart).total_microseconds()) /
           static_cast<double>(boost::posix_time::hours(24).total_microseconds());
  }
  position.date = periodStart + boost::gregorian::days(truncatedShare(x, days));
  position.line = truncatedShare(y, highestLine);
}

}  // namespace

bool Layout::writeLooseTexts(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* texts = element->InsertNewChildElement("loose_texts");
  for (const auto& [id, item] : looseTexts_) {
    tinyxml2::XMLElement* text = texts->InsertNewChildElement("loose_text");
    text->SetAttribute("text", item.text.c_str());
    text->SetAttribute("date", base::timestampText(item.position.date).c_str());
    text->SetAttribute("line", decimalText(item.position.line).c_str());
    font_t::writeLegacy(text, item.font);
    setColour(text, "color", item.color);
  }
  return true;
}

// A text without "line" stays on line 0 and one without "color" black (both
// logged); one without a date is kept with an unset date.
bool Layout::readLooseTexts(const tinyxml2::XMLElement* element) {
  const tinyxml2::XMLElement* texts = element->FirstChildElement("loose_texts");
  if (texts == nullptr) return true;
  const std::string owner = "Loose text of layout '" + name_ + "'";
  for (const auto* text = texts->FirstChildElement("loose_text"); text; text = text->NextSiblingElement("loose_text")) {
    std::int32_t line = 0;
    if (const char* lineText = expectedAttribute(text, "line", nullptr, owner)) line = toInt32(text, "line", lineText);
    const char* itemText = text->Attribute("text");
    LooseText item(stringToTimestamp(text->Attribute("date")), itemText ? itemText : "", line,
                   font_t::readLegacy(text));
    if (const char* color = expectedAttribute(text, "color", nullptr, owner))
      item.color = toColour(text, "color", color);
    looseTexts_.emplace(nextId(looseTexts_), std::move(item));
  }
  return true;
}

bool Layout::writeLooseImages(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* images = element->InsertNewChildElement("loose_images");
  for (const auto& [id, item] : looseImages_) {
    tinyxml2::XMLElement* image = images->InsertNewChildElement("loose_image");
    image->SetAttribute("filename", item.fileName.c_str());
    image->SetAttribute("date", base::timestampText(item.position.date).c_str());
    image->SetAttribute("line", decimalText(item.position.line).c_str());
    if (!item.image.empty()) image->SetText(imageText(item.image).c_str());
  }
  return true;
}

// An image without text, or with text that is no base64, is kept without
// bytes; one without a position ("date" and "line", or the older "x" and "y")
// keeps what it has of it and is logged.
bool Layout::readLooseImages(const tinyxml2::XMLElement* element, const Instant& periodStart,
                             const Instant& periodFinish) {
  const tinyxml2::XMLElement* images = element->FirstChildElement("loose_images");
  if (images == nullptr) return true;
  const std::string owner = "Loose image of layout '" + name_ + "'";
  for (const auto* image = images->FirstChildElement("loose_image"); image; image = image->NextSiblingElement()) {
    std::vector<unsigned char> bytes;
    if (const char* text = image->GetText()) {
      if (auto decoded = base::decodeBase64(text)) {
        bytes = std::move(*decoded);
      } else {
        LOG(WARNING) << owner << " holds text that is no image; it is kept without one";
      }
    } else {
      LOG(WARNING) << owner << " has no image text; it is kept without one";
    }

    LoosePosition position;
    const char* date = image->Attribute("date");
    const char* line = image->Attribute("line");
    const char* x = image->Attribute("x");
    const char* y = image->Attribute("y");
    if (!(date && line) && x && y) {
      placeByFractions(toDouble(image, "x", x), toDouble(image, "y", y), periodStart, periodFinish, getMaxNetworkLine(),
                       position);
    } else {
      if (!(date && line)) LOG(WARNING) << owner << " lacks its date or line";
      position.date = stringToTimestamp(date);
      if (line) position.line = toInt32(image, "line", line);
    }
    const char* fileName = image->Attribute("filename");
    looseImages_.emplace(nextId(looseImages_),
                         LooseImage(fileName ? fileName : "", bytes, position.date, position.line));
  }
  return true;
}

}  // namespace schedule
