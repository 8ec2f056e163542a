#pragma once
// The print set-up a layout carries: the stretch of time a printout covers, how
// it is scaled onto pages, and the footer (where it goes, on which pages, and
// what it shows: a description with its font, colour and alignment, two logos,
// the dates and the file name). The page layout dialog edits it, printing reads
// it, and the layout's XML stores it as the element "page_layout".
//
//   PageLayoutSettings settings;                       // project start to project finish, built-in logo
//   settings.rangeStart = PageLayoutSettings::Custom;
//   settings.customStartDate = Instant(date(2016, 3, 7));
//   settings.serialize(layoutElement);
//   // <page_layout range_start="Custom" custom_start_date="Mon, 07 Mar 2016 00:00:00" .../>
//   Instant from = settings.getRangeStart(storepoint);   // 7 March 2016
//
// A plain value: every field is public and any value is kept as given; the
// writer and the printout decide what an out-of-range number means. The logos
// are kept as the bytes of their image files (PNG, JPEG, ...), never decoded
// here; their paths are labels of where the image once came from, never opened.

#include "layout/alignment.h"
#include "layout/colour.h"
#include "layout/font.h"
#include "timebase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

namespace schedule {

class Storepoint;

class PageLayoutSettings {
 public:
  // Where the printed range starts or finishes; the numbers are the stored ones.
  enum RangeOption : std::int32_t { ProjectStart = 0, ProjectFinish = 1, DataDate = 2, Today = 3, Custom = 4 };
  enum FooterLocation : std::int32_t { Bottom = 0, Right = 1 };
  enum FooterPages : std::int32_t { AllPages = 0, FirstPage = 1, LastPage = 2, NoPages = 3 };

  // The path of a logo that stands for the built-in logo (builtinlogo.h).
  static constexpr std::string_view kDefaultLogoPath = "default";

  // Project start to project finish, custom dates today at 00:00 (the library
  // clock's date), one page wide at 100 %, a buffer of 7 base units, the footer
  // at the bottom of all pages with an empty description in Arial 8 points,
  // black, centred at the top, every date and the file name shown; no first
  // logo, the built-in logo second.
  PageLayoutSettings();
  PageLayoutSettings(const PageLayoutSettings&) = default;
  PageLayoutSettings(PageLayoutSettings&&) noexcept = default;
  PageLayoutSettings& operator=(const PageLayoutSettings&) = default;
  PageLayoutSettings& operator=(PageLayoutSettings&&) noexcept = default;
  ~PageLayoutSettings() = default;

  // Every field compared.
  friend bool operator==(const PageLayoutSettings&, const PageLayoutSettings&) = default;

  // The first instant the printout covers, by rangeStart: the project start of
  // the storepoint's schedule, its data date, or today at 00:00; any other
  // value (ProjectFinish and Custom included) the custom start date. The
  // storepoint must own a schedule; one without is logged at ERROR and gives
  // not-a-date-time.
  Instant getRangeStart(const Storepoint& storepoint) const;

  // The last instant the printout covers, by rangeFinish: the latest finish of
  // the storepoint's activities (its project start when it has none), its data
  // date, or today at 00:00; any other value (ProjectStart and Custom included)
  // the custom finish date. A storepoint without a schedule as above.
  Instant getRangeFinish(const Storepoint& storepoint) const;

  // Appends <page_layout .../> as the last child of parent: the range options
  // by name ("Project Start", ...), a custom date only where its option is
  // Custom, the numbers in decimal, "cpm_cover_sheet" always "false", the
  // footer location and pages by name ("bottom", "all pages"; empty for a
  // number without one), the description and its font, colour and alignments,
  // the show flags, and one child <logo id="1|2" original_path=".."/> for each
  // logo with a path. A logo that is not the built-in one and has an image
  // also gets "content-length" and its bytes in base64 as the element's text.
  // Written the same whatever the process locale. A null parent, or one
  // outside a document, is logged at ERROR and refused with false.
  bool serialize(tinyxml2::XMLNode* parent) const;

  // Reads the child "page_layout" of parent (older files: "pagelayout") over
  // the current values; current attribute names first, the older ones
  // ("start", "finish", "fitpages", "userscale", "footerlocation",
  // "footerpages") when they are absent. Absent attributes keep their current
  // values, with two exceptions: "fit_pages", which every writer stores, is
  // logged at WARNING when missing; and the second logo, which is always
  // cleared first, so that it comes back only from a "logo" element (a
  // missing one leaves no second logo). An older "start" ("finish") is a
  // custom date and makes the option Custom. A date that does not read gives
  // not-a-date-time. The footer words compare without regard to case; other
  // footer texts are read as the number. A logo element whose "id" is absent,
  // 0 or not a number is passed over; 1 is the first logo, any other the
  // second. A logo whose path is "default" gets the built-in image; another
  // gets its text decoded from base64 when "content-length" is a whole number
  // (the number itself is not used), and no image when the text does not
  // decode (logged at WARNING). The show flags are true for "true" and "on"
  // only. Returns true; false, after logging at ERROR and changing nothing,
  // when parent is null or has neither element. A number (fit pages, user
  // scale, buffer, footer location or pages), colour or alignment that does
  // not convert throws base::file_error naming the attribute and leaves the
  // object as it was.
  bool deserialize(const tinyxml2::XMLElement* parent);

  std::int32_t rangeStart = ProjectStart;
  std::int32_t rangeFinish = ProjectFinish;
  Instant customStartDate;
  Instant customFinishDate;
  // How many pages wide the chart is fitted to.
  std::int32_t fitPages = 1;
  // Percent of the drawn size.
  std::int32_t userScale = 100;
  // Base units of the project printed before the range start and after its finish.
  std::int32_t buffer = 7;
  std::string firstLogoPath;
  std::string secondLogoPath{kDefaultLogoPath};
  std::vector<std::uint8_t> firstLogoImage;
  std::vector<std::uint8_t> secondLogoImage;
  std::int32_t footerLocation = Bottom;
  std::int32_t footerPages = AllPages;
  std::string description;
  font_t descriptionFont;
  rgb_t descriptionForeground;
  HAlign descriptionHorizontalAlign = HAlign::Center;
  VAlign descriptionVerticalAlign = VAlign::Top;
  bool showStartDate = true;
  bool showFinishDate = true;
  bool showDataDate = true;
  bool showRunDate = true;
  bool showFilename = true;
};

// "Project Start", "Project Finish", "Data Date", "Today", "Custom" for 0..4;
// an empty text for any other number.
std::string rangeOptionName(std::int32_t option);

// The option the name stands for: the four names of the dated options give 0..3
// (the exact texts); any other text, "Custom" included, gives Custom (4).
std::int32_t parseRangeOption(std::string_view name);

}  // namespace schedule
