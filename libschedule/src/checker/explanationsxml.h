#pragma once
// A schedule's checker explanations inside its storepoint's element of the
// native project file. The activity is named by its ID text:
//
//   <cpm_checker_explanations>
//     <explanation type="Excessive Duration" id="A1010" text="Long lead item"/>
//     <explanation type="Open Start" id="A1000" text="Contract start"/>
//   </cpm_checker_explanations>
//
//   writeExplanations(storepointElement, *storepoint.activityManager);   // after the activities
//   readExplanations(storepointElement, fileVersion, *storepoint.activityManager);
//
// The applied flags are not stored: explanations read back unapplied.

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>

namespace schedule {

class ActivityManager;

// Appends "cpm_checker_explanations" as the last child of the storepoint's
// element, even when there is nothing to write: one "explanation" per stored
// explanation, type after type in the order Excessive Duration, Excessive Lag,
// Excessive Total Float, Excessive Free Float, Non-Exempt Constraint, Open
// Start, Open Finish, and within a type in the schedule's activity order.
// Explanations whose activity is no longer in the schedule have no ID to write:
// they are skipped with a WARNING (the store keeps them). A null element is
// logged and refused.
bool writeExplanations(tinyxml2::XMLNode* storepointElement, const ActivityManager& schedule);

// Reads the storepoint element's "cpm_checker_explanations" (older:
// "explainations") into the schedule's checker, one "explanation" (older:
// "explaination") at a time, after the schedule's activities are read. Files
// of version 22 and below hold none and are not searched. The type text "No
// Type" means no type, "Constraint" Non-Exempt Constraint, and otherwise the
// type of that name; an explanation of no type is dropped with setExplanation's
// ERROR line. An element without "id", or whose "id" names no activity of the
// schedule, is skipped with a WARNING; one without "text" keeps the empty text.
// Explanations already stored stay unless one read replaces them. Answers how
// many explanations were stored.
std::size_t readExplanations(const tinyxml2::XMLElement* storepointElement, std::int64_t fileVersion,
                             ActivityManager& schedule);

}  // namespace schedule
