#pragma once
// The calendars section of a storepoint: each calendar with its non-work rules.
// The readers take the file's version as (minor, major), in that order.

#include "calendar.h"
#include "storepoint.h"

#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

namespace prj_convert {

// Marks "default" on the calendar named defaultName (none when empty).
void serializeCalendars(tinyxml2::XMLElement* parent, const std::vector<std::shared_ptr<schedule::Calendar>>& calendars,
                        const std::string& defaultName);
void serializeStorepointCalendars(tinyxml2::XMLElement* parent, const schedule::Storepoint& storepoint);
// Appends every calendar found, in file order; `defaultCalendar` becomes the
// last one marked default. False when the version is too old for any form.
bool deserializeCalendars(const tinyxml2::XMLElement* parent,
                          std::vector<std::shared_ptr<schedule::Calendar>>& calendars,
                          std::shared_ptr<schedule::Calendar>& defaultCalendar, int minorVersion, int majorVersion);
bool deserializeStorepointCalendars(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                    int minorVersion, int majorVersion);

}  // namespace prj_convert
