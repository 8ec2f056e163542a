#pragma once
// The texts the section readers turn into enumeration values, units and spans.
// None logs or throws: the calling section decides what no value means.
//
//   parseResourceStatusing("original");   // 1
//   parseSpanText("-2 weeks");             // BaseSpan(-2, Weeks)
//   activityTypeFromName("hammock");       // 0: an unknown name is a task

#include "timebase.h"
#include "uuid.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace prj_convert {

std::optional<std::int32_t> parseCostToDateCalculation(std::string_view text);
std::optional<std::int32_t> parseResourceStatusing(std::string_view text);
std::optional<std::int32_t> parseRemainingDurationLink(std::string_view text);
std::optional<std::int32_t> parseCurvesShown(std::string_view text);
std::optional<std::int32_t> parseHistogramsStyle(std::string_view text);
// At most 7 characters, starting with "second" ... "year" in any case.
std::optional<schedule::BaseUnit> parseUnitText(std::string_view text);
// "<whole number> <unit text>".
std::optional<schedule::BaseSpan> parseSpanText(std::string_view text);
std::optional<schedule::Uuid> parseOptionalUuid(std::string_view text);
// Any other text gives 0.
std::int32_t constraintTypeFromName(std::string_view text);
std::int32_t activityTypeFromName(std::string_view text);
// "StartToStart" ... "FinishToFinish", case and all; none for any other text.
std::optional<std::int32_t> parseRelationshipTypeName(std::string_view text);

}  // namespace prj_convert
