#pragma once
// The relationships section of a storepoint: every dependency of the schedule,
// naming its two activities by activity ID. The activity clipboard writes and
// reads single relationships with the element functions.
//
//   <relationships>
//     <relationship predecessor="A1000" successor="A1010" lag="2 days" type="FinishToStart"/>
//   </relationships>
//
// Files before 0.53 keep the lag in the legacy span form ("d2").

#include "native/formatversion.h"
#include "native/resourcesxml.h"
#include "relationship.h"

#include <tinyxml2.h>

namespace schedule {
class ActivityManager;
}

namespace prj_convert {

class CarvedSections;
class XmlOut;

// Appends "relationships", even for a schedule without any: each relationship
// once, from its predecessor, in the schedule's activity order and each
// activity's successor order. In a document printed by a SectionPrinter they
// are written as it prints, so the schedule must last until then.
void serializeRelationships(tinyxml2::XMLElement* storepointElement, const schedule::ActivityManager& schedule);
// Appends one "relationship". A relationship that cannot be written (a missing
// end, a type outside the four, an empty ID, a lag without a text form) is
// logged at ERROR and left out.
void serializeRelationship(tinyxml2::XMLElement* parent, const schedule::Relationship& relationship);
// The same, into any output.
void writeRelationship(XmlOut& out, const schedule::Relationship& relationship);

// Adds the relationships of the element's "relationships" child to the
// schedule, whose activities must already be there. Every child element is
// read as a relationship, whatever its name. One that does not convert (an
// activity ID the schedule does not hold, an unknown type, a lag that does not
// convert) is skipped and the reading goes on; one whose type the two activity
// types do not allow is repaired to an allowed type and logged at INFO, unless
// no type is allowed, when it keeps its own and the schedule logs it. Loops are
// not checked: every relationship of a loop is added. False only for a file
// older than 0.25 (logged at ERROR); a storepoint without the section is true.
// `carved`, when given, streams the section's children when it was carved out.
bool deserializeRelationships(const tinyxml2::XMLElement* storepointElement, schedule::ActivityManager& schedule,
                              FormatVersion version, const CarvedSections* carved = nullptr);
// The relationship an element describes, its ends found through `activities`;
// an empty or missing ID is looked up as "ID_MISSING_01". Throws
// conversion_error when an end is not found, the type is not one of the four
// names, or the lag does not convert. The type is not checked against the
// activity types.
schedule::Relationship deserializeRelationship(const tinyxml2::XMLElement* element, const ActivityExtractor& activities,
                                               FormatVersion version);

}  // namespace prj_convert
