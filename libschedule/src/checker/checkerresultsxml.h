#pragma once
// The CPM checker's limits and last results inside the native project file:
//
//   <cpm_checker>
//     <parameters open_starts="1" open_finishes="1" excess_duration="45" excess_lag="30" excess_free_float="45"
//                 excess_total_float="45" constraints="1" minimum_percent_critical="10" maximum_percent_critical="25"/>
//     <results date="20240506T070809" open_starts="Passed" open_finishes="Explained" excess_duration="Passed"
//              excess_lag="Passed" excess_free_float="Passed" excess_total_float="Failed" constraints="Passed"
//              percent_critical="Failed">
//       <parameters .../>            <!-- the limits that run used -->
//     </results>
//   </cpm_checker>
//
//   writeCpmChecker(root, project);                    // after the graphs, before the update mode
//   readCpmChecker(root, fileVersion, project);        // older names too: cpmparams, cpmresults, dateran, ...
//
// Limits are written as signed decimals, so that whatever a settings dialog
// stored reads back. The run date is local time in the ISO 8601 basic form
// (yyyymmddThhmmss). Whether every check passed is not written: reading
// recomputes it from the statuses.

#include "checker/cpmchecker.h"
#include "timebase.h"

#include <tinyxml2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

class ProjectManager;

// "20240506T070809": the instant to the second (fractions dropped). Special
// instants have no such form: empty text.
std::string checkerDateToString(const Instant& t);
// Reads that form, or the extended one "2024-05-06T07:08:09" (a fraction of a
// second after either, ".123", is ignored). Text
// whose parts are not numbers, or whose numbers form no date or time (a month
// of 13, an hour of 24), gives an empty optional.
std::optional<Instant> checkerDateFromString(std::string_view text);

// Appends "parameters" with the nine limits as the last child of parent. A null
// parent is logged and refused.
bool writeCheckerSettings(tinyxml2::XMLNode* parent, const CheckerSettings& settings);
// Appends "results" with the run date, the eight statuses and the run's own
// "parameters" as the last child of parent. Results without a proper date hold
// no run and are refused (logged), as is a null parent.
bool writeCheckerResults(tinyxml2::XMLNode* parent, const CheckerResults& results);
// Appends "cpm_checker" to root: the settings, then the results when they hold
// a run (a proper date). A null root is logged and refused.
bool writeCpmChecker(tinyxml2::XMLNode* root, const CheckerSettings& settings, const CheckerResults& results);
// The project's settings and, when a run was stored, its results.
bool writeCpmChecker(tinyxml2::XMLNode* root, const ProjectManager& project);

// The limits of parent's child "parameters", else "cpmparams"; empty when it
// has neither (or parent is null). Each limit is read under its name or its
// older one ("openstart", "openfin", "excessdur", "excesslag", "excessfloat",
// "excesstotalfloat", "perclow", "perchigh"); an absent limit keeps its default
// (logged at WARNING). A limit that is not a signed 32-bit decimal ("12a", "",
// "4294967295") is logged at ERROR and throws base::file_error naming the
// limit (failAttributeConversion), which ends the loading of the file.
std::optional<CheckerSettings> readCheckerSettings(const tinyxml2::XMLElement* parent);
// The run of parent's child "results", else "cpmresults"; empty when it has
// neither. Statuses under their names or older ones ("openstart", "openfinish",
// "duration", "lag", "freefloat", "totalfloat", "percentcritical"); a text that
// is none of the three names, or an absent one (logged at WARNING), is Failed.
// The date is read from "date", else "dateran"; files below version 53 carry
// none, and they, an absent date and an unreadable one all get today's local
// date at midnight. checkerPassed is true exactly for the text "true" when the
// attribute is present, else recomputed from the statuses. The run's limits
// come from the results' own parameters (defaults without them). Limits
// that do not convert throw as in readCheckerSettings.
std::optional<CheckerResults> readCheckerResults(const tinyxml2::XMLElement* parent, std::int64_t fileVersion);

// Reads root's child "cpm_checker" (or, in files without one, root's own
// children): replaces the project's settings when parameters are present and
// stores the results, marking them present, when a results element is; a
// project whose file has no results keeps none. True when both were read.
// Conversion errors of limits propagate as above.
bool readCpmChecker(const tinyxml2::XMLElement* root, std::int64_t fileVersion, ProjectManager& project);

}  // namespace schedule
