#pragma once
// The calendars section: each calendar of a schedule with its non-work rules.
// A storepoint writes it as its first section and reads it first, because
// activities name their calendars; the activity clipboard uses the same two
// operations for the calendars it carries.
//
//   serializeStorepointCalendars(storepointElement, storepoint);
//   deserializeStorepointCalendars(storepointElement, storepoint, version.minor, version.major);
//
// Files from 0.53 on hold "calendars" / "calendar" / "non_work" (the form
// written); files from 0.25 to 0.52 hold "allcalendars" / "calendar" /
// "nonwork", which is read into the same rule kinds. The readers take the
// file's version as (minor, major), in that order.

#include "calendar.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

namespace prj_convert {

// Appends one "calendars" element to parent, the calendars in list order and
// each calendar's rules in its own order. Every calendar whose name equals
// defaultName exactly carries "default" = "true" (none when defaultName is
// empty). An unset start or until is left out, as reading takes its absence.
// A rule the file cannot express (a kind other than the five, a weekday
// outside 0 to 6, a start at an infinity) is left out with an ERROR line;
// nothing else fails.
void serializeCalendars(tinyxml2::XMLElement* parent, const std::vector<std::shared_ptr<schedule::Calendar>>& calendars,
                        const std::string& defaultName);
// The storepoint's calendars without a "default" mark: the storepoint names its
// default calendar in an attribute of its own.
void serializeStorepointCalendars(tinyxml2::XMLElement* parent, const schedule::Storepoint& storepoint);

// Appends every calendar found under parent, in file order, with its rules
// (equal rules collapse into one); `defaultCalendar` becomes the last one
// marked "default" and is left as it is when none is. True when the version
// has a form, also when the section is missing or empty; false, with
// "<calendars> not loaded" at ERROR, for versions before 0.25.
// A rule without a type, or of a type other than the five, is skipped with an
// ERROR line; a legacy rule that does not convert is skipped without one. A
// malformed number, truth value or date-time of a current rule throws
// conversion_error, and then neither output changes.
bool deserializeCalendars(const tinyxml2::XMLElement* parent,
                          std::vector<std::shared_ptr<schedule::Calendar>>& calendars,
                          std::shared_ptr<schedule::Calendar>& defaultCalendar, int minorVersion, int majorVersion);
// Adds the calendars found to the storepoint's schedule in file order (calendars
// of equal name are all kept) and ignores any "default" mark; the storepoint
// reader sets the default afterwards. Answers as deserializeCalendars.
bool deserializeStorepointCalendars(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                    int minorVersion, int majorVersion);

}  // namespace prj_convert
