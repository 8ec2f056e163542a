#pragma once
// The scheduling library's values as the toolkit wants them and back: colours,
// dates, fonts and text alignment, plus the default extension of a file name.
// Dialogs, panes, chart windows and printing share these so that a value looks
// the same wherever it is shown.
//
//   wxColour orange = toWxColour(rgb_t(1, 0.5, 0, 1));            // (255, 128, 0, 255)
//   wxDateTime start = toWxDateTime(activity.start());            // same wall-clock time, local zone
//   sizer->Add(label, 0, toWxHorizontalAlign(HAlign::Right));     // wxALIGN_RIGHT
//   ensureExtension("/w/Plan", ".ovx");                           // "/w/Plan.ovx"
//
// Colours, dates, alignments and extensions need no display; fonts need a
// running toolkit.

#include "layout/alignment.h"
#include "layout/colour.h"
#include "layout/font.h"
#include "timebase.h"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>

#include <string>
#include <string_view>

namespace orvanto {

// Each component times 255, rounded half away from zero and held to 0..255 (a
// NaN gives 0), alpha alike: 1.2 gives 255, not a dark wrapped-around value, so
// a dialog shows the colour cairo paints.
wxColour toWxColour(const schedule::rgb_t& colour);
// Each channel divided by 255. An invalid colour reads as (0, 0, 0, 0), what
// the toolkit reports for it with its checks off.
schedule::rgb_t fromWxColour(const wxColour& colour);

// Instants are wall-clock times without a zone; the toolkit's values are moments.
// Both directions place the moment in the local zone, daylight saving included,
// by the toolkit's own rules (which leave daylight saving out before 1970 and
// after 2037), so a date control shows the instant's fields unchanged. A
// wall-clock time comes back to the second; one that the clocks skip (the hour
// that daylight saving jumps over) comes back an hour later.
//
// The invalid date gives not-a-date-time. Milliseconds are dropped. A moment
// whose local year lies outside 1400..9999 throws std::out_of_range.
schedule::Instant fromWxDateTime(const wxDateTime& dateTime);
// Not-a-date-time gives the invalid date; fractions of a second are dropped.
// An infinity throws std::out_of_range ("tm unable to handle +infinity date
// value", "-infinity" alike).
wxDateTime toWxDateTime(const schedule::Instant& instant);

// The toolkit's shared font for the description, owned by the toolkit's font
// list and alive until it shuts down. Family, weight and style numbers outside
// the layout's enumerations give swiss, normal and normal. The face is read as
// UTF-8 (a face that is not UTF-8 gives the family's own face); points below 1
// give the toolkit's normal size, since a font of no size cannot be shown.
wxFont* toWxFont(const schedule::font_t& font);
// The description of a toolkit font: teletype and modern give modern (2);
// families the layout does not name, the default family included, give roman
// (0); weights other than normal, bold and light give normal; styles other
// than normal, italic and slant give normal. An invalid font gives font_t().
schedule::font_t fromWxFont(const wxFont& font);

// The toolkit flag of an alignment: top 0, center wxALIGN_CENTER_VERTICAL,
// bottom wxALIGN_BOTTOM; left 0, center wxALIGN_CENTER_HORIZONTAL, right
// wxALIGN_RIGHT. A value outside the enumeration gives 0.
int toWxVerticalAlign(schedule::VAlign align);
int toWxHorizontalAlign(schedule::HAlign align);

// The path with `extension` appended when its file name (what follows the last
// "/"; a backslash is an ordinary character) holds no ".", or is "." or "..";
// a "." goes in front of an extension that does not start with one. Otherwise
// the path comes back unchanged, byte for byte.
//
//   ensureExtension("/w/Plan", ".ovx");       // "/w/Plan.ovx"
//   ensureExtension("/w/Plan.xml", ".ovx");   // "/w/Plan.xml"
//   ensureExtension("", "ovx");               // ".ovx"
std::string ensureExtension(std::string_view path, std::string_view extension);

}  // namespace orvanto
