/*
 * Stores the page settings as one XML element, reads them back from newer and older forms, and
 * works out the dates between which the schedule is printed. Each end of the range is an option
 * with a custom date beside it, and the getters resolve the pair against a Storepoint. Reading
 * fills a copy that replaces the object only at the end, so the helpers are free to throw at any
 * attribute. A logo is a path with image bytes; the built-in logo is recognised by its path, and
 * its bytes are not written to the file.
 */
#include "layout/pagelayoutsettings.h"

#include "asciicase.h"
#include "base64.h"
#include "clock.h"
#include "datetimetext.h"
#include "decimaltext.h"
#include "layout/builtinlogo.h"
#include "layout/layoutxmlvalues.h"
#include "storepoint.h"
#include "timestamp.h"

#include <glog/logging.h>
#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <array>
#include <cstddef>
#include <locale>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace schedule {

namespace {

constexpr const char* kElement = "page_layout";
constexpr const char* kOlderElement = "pagelayout";
constexpr const char* kLogoElement = "logo";

// The index of a name is the option's number, so the order has to match the PageLayoutSettings
// constants, with Custom last because parseRangeOption stops before it.
constexpr std::array<std::string_view, 5> kRangeOptionNames{"Project Start", "Project Finish", "Data Date", "Today",
                                                            "Custom"};
// In both footer tables the index is the stored number, so reordering the words would change the
// meaning of files that hold numbers.
constexpr std::array<std::string_view, 2> kFooterLocationNames{"bottom", "right"};
constexpr std::array<std::string_view, 4> kFooterPagesNames{"all pages", "first page", "last page", "no pages"};

template <std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, std::int32_t value) {
  // A number outside the table gives an empty text: with kFooterPagesNames 3 gives "no pages",
  // while 4 and -1 give "".
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : "";
}

// Only the date is kept, so calls made on the same day give equal values.
Instant todayAtMidnight() { return Instant(base::currentTime().date()); }

std::vector<std::uint8_t> builtInLogoImage() {
  const std::span<const std::uint8_t> png = builtInLogo();
  return {png.begin(), png.end()};
}

// The attribute's number through the common conversion; a text that is not
// one fails the whole read (failAttributeConversion).
std::int32_t convertNumber(const tinyxml2::XMLElement* element, const char* text, const char* attribute) {
  try {
    // lexical_cast takes the text only as a whole, so "12 " and "1.5" fail as "abc" does.
    return boost::lexical_cast<std::int32_t>(text);
  } catch (const boost::bad_lexical_cast&) {
    LOG(ERROR) << "Page layout attribute \"" << attribute << "\" is not a whole number: \"" << text << "\"";
    failAttributeConversion(element, attribute, text);
  }
}

void readNumber(const tinyxml2::XMLElement* element, const char* name, const char* olderName, std::int32_t& value) {
  // An absent attribute leaves the value alone. A failure reports the newer name even when the
  // text came from the older attribute.
  if (const char* text = attributeOr(element, name, olderName)) value = convertNumber(element, text, name);
}

// Older files stored the footer settings as numbers, newer ones as words.
template <std::size_t N>
void readFooterSetting(const tinyxml2::XMLElement* element, const char* name, const char* olderName,
                       const std::array<std::string_view, N>& names, std::int32_t& value) {
  const char* text = attributeOr(element, name, olderName);
  if (!text) return;
  // Words are tried before numbers. With kFooterPagesNames, "Last Page" matches index 2, and an
  // older "2" matches no word and is converted below to the same 2.
  for (std::size_t i = 0; i < N; ++i) {
    if (base::equalsIgnoringAsciiCase(text, names[i])) {
      value = static_cast<std::int32_t>(i);
      return;
    }
  }
  // The number is not checked against the table: "7" is kept as 7, for which nameOf later gives an
  // empty text. A text that is neither word nor number throws.
  value = convertNumber(element, text, name);
}

// Older files stored only a date ("start"), which is a custom range; newer ones
// store the option, and the date only for Custom.
void readRange(const tinyxml2::XMLElement* element, const char* optionName, const char* dateName,
               const char* olderDateName, std::int32_t& option, Instant& customDate) {
  // The option wins when both forms are present; the older date is looked at only without it.
  if (const char* name = element->Attribute(optionName)) {
    option = parseRangeOption(name);
  } else if (const char* olderDate = element->Attribute(olderDateName)) {
    option = PageLayoutSettings::Custom;
    customDate = stringToTimestamp(olderDate);
    return;
  }
  // For the other options the custom date keeps its earlier value, even if the file carries one.
  if (option != PageLayoutSettings::Custom) return;
  if (const char* date = element->Attribute(dateName)) customDate = stringToTimestamp(date);
}

// The colour keeps its alpha, which the text form does not carry.
void readColour(const tinyxml2::XMLElement* element, const char* name, rgb_t& colour) {
  const char* text = element->Attribute(name);
  if (!text) return;
  std::istringstream in(text);
  // The classic locale keeps number parsing independent of the process locale, as in the writer.
  in.imbue(std::locale::classic());
  if (!(in >> colour)) {
    LOG(ERROR) << "Page layout attribute \"" << name << "\" is not a colour: \"" << text << "\"";
    failAttributeConversion(element, name, text);
  }
}

template <class Align>
void readAlignment(const tinyxml2::XMLElement* element, const char* name, Align& align) {
  if (const char* text = element->Attribute(name)) align = layoutxml::toWord<Align>(element, name, text);
}

// Gives the word that the type's operator<< writes; readAlignment takes it back through
// operator>>.
template <class Align>
std::string alignmentText(Align align) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << align;
  return out.str();
}

// An absent attribute keeps the flag, while a present text that isTrueText does not accept
// switches it off.
void readFlag(const tinyxml2::XMLElement* element, const char* name, bool& flag) {
  if (const char* text = element->Attribute(name)) flag = isTrueText(text);
}

void writeLogo(tinyxml2::XMLElement* element, int id, const std::string& path, const std::vector<std::uint8_t>& image) {
  // The path decides whether there is a logo: without one nothing is written, even if the image
  // holds bytes.
  if (path.empty()) return;
  tinyxml2::XMLElement* logo = element->GetDocument()->NewElement(kLogoElement);
  logo->SetAttribute("id", layoutxml::decimalText(id).c_str());
  logo->SetAttribute("original_path", path.c_str());
  // The built-in logo needs only its path, since readLogo supplies the bytes again. A logo with an
  // empty image is likewise written as a path alone.
  if (path != PageLayoutSettings::kDefaultLogoPath && !image.empty()) {
    // This counts the image's bytes, not the characters of the text: an image of 3 bytes gives "3"
    // beside 4 characters of base64.
    logo->SetAttribute("content-length", layoutxml::decimalText(static_cast<std::int64_t>(image.size())).c_str());
    logo->SetText(base::encodeBase64(image).c_str());
  }
  element->InsertEndChild(logo);
}

// The stored length is only a mark that an image follows; the image is what
// the text decodes to.
void readLogo(const tinyxml2::XMLElement* logo, std::string& path, std::vector<std::uint8_t>& image) {
  if (const char* text = logo->Attribute("original_path")) path = text;
  // The built-in path overrides whatever length or text the element carries.
  if (path == PageLayoutSettings::kDefaultLogoPath) {
    image = builtInLogoImage();
    return;
  }
  const char* length = logo->Attribute("content-length");
  // Without a whole number here the image stays as the caller passed it, though the path may
  // already have changed.
  if (!length || !base::readInteger<std::int64_t>(length)) return;
  const char* text = logo->GetText();
  // GetText returns null for an element without text, so the decoder is given an empty text
  // instead.
  std::optional<std::vector<std::uint8_t>> bytes = base::decodeBase64(text ? text : "");
  if (!bytes) {
    LOG(WARNING) << "The page layout logo from \"" << path << "\" does not decode; it is left without an image";
    image.clear();
    return;
  }
  image = std::move(*bytes);
}

// The start and the finish differ only in the date the schedule gives: its
// project start for the one, its latest finish for the other.
Instant rangeDate(std::int32_t option, std::int32_t scheduleOption, const Storepoint& storepoint,
                  const Instant& customDate) {
  // The data date and today mean the same for both ends, so they are settled before scheduleOption
  // matters.
  if (option == PageLayoutSettings::DataDate) return storepoint.dataDate;
  if (option == PageLayoutSettings::Today) return todayAtMidnight();
  // scheduleOption is the one schedule-based option that this end supports. For the start it is
  // ProjectStart, so Custom gives the custom date, and so does ProjectFinish.
  if (option != scheduleOption) return customDate;
  const ActivityManager* manager = storepoint.activityManager.get();
  if (!manager) {
    LOG(ERROR) << "Storepoint \"" << storepoint.name << "\" has no schedule to take the printed range from";
    // Callers must be ready for not_a_date_time, which marks a range that could not be resolved.
    return Instant(boost::posix_time::not_a_date_time);
  }
  // Here option equals scheduleOption, so anything but ProjectStart is the finish.
  return option == PageLayoutSettings::ProjectStart ? manager->getProjectStart() : manager->getLatestFinish();
}

}  // namespace

std::string rangeOptionName(std::int32_t option) { return std::string(nameOf(kRangeOptionNames, option)); }

// The comparison is exact: "Today" is found, while "today", an empty text and "Custom" itself fall
// through to Custom.
std::int32_t parseRangeOption(std::string_view name) {
  for (std::int32_t option = PageLayoutSettings::ProjectStart; option < PageLayoutSettings::Custom; ++option)
    if (name == kRangeOptionNames[static_cast<std::size_t>(option)]) return option;
  return PageLayoutSettings::Custom;
}

// The finish copies the start instead of asking the clock again, so the two agree even when
// midnight passes between them. Members are initialised in the order of their declaration, so
// customStartDate must stay declared before customFinishDate.
PageLayoutSettings::PageLayoutSettings()
    : customStartDate(todayAtMidnight()), customFinishDate(customStartDate), secondLogoImage(builtInLogoImage()) {}

Instant PageLayoutSettings::getRangeStart(const Storepoint& storepoint) const {
  return rangeDate(rangeStart, ProjectStart, storepoint, customStartDate);
}

Instant PageLayoutSettings::getRangeFinish(const Storepoint& storepoint) const {
  return rangeDate(rangeFinish, ProjectFinish, storepoint, customFinishDate);
}

bool PageLayoutSettings::serialize(tinyxml2::XMLNode* parent) const {
  tinyxml2::XMLDocument* document = parent ? parent->GetDocument() : nullptr;
  if (!document) {
    LOG(ERROR) << "Cannot serialize the page layout without a parent node in a document";
    return false;
  }
  // The document owns the new element from the start; it becomes part of the tree only when it is
  // inserted into the parent at the end.
  tinyxml2::XMLElement* element = document->NewElement(kElement);
  element->SetAttribute("range_start", rangeOptionName(rangeStart).c_str());
  element->SetAttribute("range_finish", rangeOptionName(rangeFinish).c_str());
  // The dates are written for Custom alone, because the other options are resolved anew at each
  // call of the getters.
  if (rangeStart == Custom) element->SetAttribute("custom_start_date", base::timestampText(customStartDate).c_str());
  if (rangeFinish == Custom) element->SetAttribute("custom_finish_date", base::timestampText(customFinishDate).c_str());
  element->SetAttribute("fit_pages", layoutxml::decimalText(fitPages).c_str());
  element->SetAttribute("user_scale", layoutxml::decimalText(userScale).c_str());
  element->SetAttribute("buffer", layoutxml::decimalText(buffer).c_str());
  element->SetAttribute("cpm_cover_sheet", "false");
  element->SetAttribute("footer_location", std::string(nameOf(kFooterLocationNames, footerLocation)).c_str());
  element->SetAttribute("footer_pages", std::string(nameOf(kFooterPagesNames, footerPages)).c_str());
  element->SetAttribute("description", description.c_str());
  font_t::write(element, "description_font", descriptionFont);
  element->SetAttribute("description_foreground", formatRgb(descriptionForeground).value_or("").c_str());
  element->SetAttribute("description_horizontal_align", alignmentText(descriptionHorizontalAlign).c_str());
  element->SetAttribute("description_vertical_align", alignmentText(descriptionVerticalAlign).c_str());
  element->SetAttribute("show_start_date", showStartDate ? "true" : "false");
  element->SetAttribute("show_finish_date", showFinishDate ? "true" : "false");
  element->SetAttribute("show_data_date", showDataDate ? "true" : "false");
  element->SetAttribute("show_run_date", showRunDate ? "true" : "false");
  element->SetAttribute("show_filename", showFilename ? "true" : "false");
  // The ids 1 and 2 tell deserialize which logo an element belongs to.
  writeLogo(element, 1, firstLogoPath, firstLogoImage);
  writeLogo(element, 2, secondLogoPath, secondLogoImage);
  parent->InsertEndChild(element);
  return true;
}

bool PageLayoutSettings::deserialize(const tinyxml2::XMLElement* parent) {
  // A missing element is reported by returning false, with nothing changed; a value that does not
  // convert throws instead.
  const tinyxml2::XMLElement* element = firstChildElementOr(parent, kElement, kOlderElement);
  if (!element) {
    LOG(ERROR) << "The layout has no \"" << kElement << "\" element; the page layout keeps its settings";
    return false;
  }
  // Read into a copy, so that a value that fails to convert leaves this object as it was.
  PageLayoutSettings read(*this);
  readRange(element, "range_start", "custom_start_date", "start", read.rangeStart, read.customStartDate);
  readRange(element, "range_finish", "custom_finish_date", "finish", read.rangeFinish, read.customFinishDate);
  if (const char* fit = attributeOr(element, "fit_pages", "fitpages")) {
    read.fitPages = convertNumber(element, fit, "fit_pages");
  } else {
    LOG(WARNING) << "The page layout has no \"fit_pages\"; keeping " << read.fitPages;
  }
  readNumber(element, "user_scale", "userscale", read.userScale);
  readNumber(element, "buffer", nullptr, read.buffer);
  readFooterSetting(element, "footer_location", "footerlocation", kFooterLocationNames, read.footerLocation);
  readFooterSetting(element, "footer_pages", "footerpages", kFooterPagesNames, read.footerPages);

  // The second logo exists only where the file names it.
  read.secondLogoPath.clear();
  // The first logo is not cleared, so it keeps its path and image when the file has no logo with
  // id 1.
  read.secondLogoImage.clear();
  if (const char* text = element->Attribute("description")) read.description = text;
  // The font is parsed only when its attribute is there; otherwise the present font stays.
  if (element->Attribute("description_font")) read.descriptionFont = font_t::parse(element, "description_font");
  readColour(element, "description_foreground", read.descriptionForeground);
  readAlignment(element, "description_horizontal_align", read.descriptionHorizontalAlign);
  readAlignment(element, "description_vertical_align", read.descriptionVerticalAlign);

  for (const tinyxml2::XMLElement* logo = element->FirstChildElement(kLogoElement); logo;
       logo = logo->NextSiblingElement(kLogoElement)) {
    const char* idText = logo->Attribute("id");
    const std::optional<std::int64_t> id = idText ? base::readInteger<std::int64_t>(idText) : std::nullopt;
    // A logo whose id is missing, not a whole number or 0 is passed over without a message.
    if (!id || *id == 0) continue;
    // Any id other than 1, such as 2, 7 or -1, goes to the second logo. When several elements
    // share a target, each is read over the one before.
    if (*id == 1)
      readLogo(logo, read.firstLogoPath, read.firstLogoImage);
    else
      readLogo(logo, read.secondLogoPath, read.secondLogoImage);
  }

  readFlag(element, "show_start_date", read.showStartDate);
  readFlag(element, "show_finish_date", read.showFinishDate);
  readFlag(element, "show_data_date", read.showDataDate);
  readFlag(element, "show_run_date", read.showRunDate);
  readFlag(element, "show_filename", read.showFilename);
  *this = std::move(read);
  return true;
}

}  // namespace schedule
