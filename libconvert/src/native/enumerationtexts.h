#pragma once
// The texts the file uses for enumerations it stores by name, in value order:
// the writers take the text at the value's position, the readers match a text
// exactly against the list (readertext.h), so both sides share one list.
//
//   settings->SetAttribute("resource_statusing", kResourceStatusingNames[1].data());   // "original"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace prj_convert {

inline constexpr std::array<std::string_view, 3> kCostToDateNames = {
    "at_completion_percent_complete", "original_percent_complete", "physical_percent_complete"};
inline constexpr std::array<std::string_view, 3> kResourceStatusingNames = {"at_completion", "original", "physical"};
inline constexpr std::array<std::string_view, 2> kRemainingDurationLinkNames = {"unstarted_original_duration_linked",
                                                                                "unlinked"};
inline constexpr std::array<std::string_view, 3> kCurvesShownNames = {"individual", "combined",
                                                                      "individual_and_combined"};
inline constexpr std::array<std::string_view, 2> kHistogramsStyleNames = {"stacked", "side_by_side"};
inline constexpr std::array<std::string_view, 8> kConstraintTypeNames = {
    "AsSoonAsPossible", "AsLateAsPossible", "FinishNoEarlier", "FinishNoLater",
    "MustStartOn",      "MustFinishOn",     "StartNoEarlier",  "StartNoLater"};
inline constexpr std::array<std::string_view, 6> kActivityTypeNames = {"Task",      "StartMilestone", "FinishMilestone",
                                                                       "StartFlag", "FinishFlag",     "Hammock"};
// Relationship::SS = 0 ... Relationship::FF = 3.
inline constexpr std::array<std::string_view, 4> kRelationshipTypeNames = {"StartToStart", "StartToFinish",
                                                                           "FinishToStart", "FinishToFinish"};

// The text at the value's position; none for a value outside the list.
template <typename Integer>
std::optional<std::string_view> enumerationText(std::span<const std::string_view> names, Integer value) {
  const auto position = static_cast<long long>(value);
  if (position < 0 || position >= static_cast<long long>(names.size())) return std::nullopt;
  return names[static_cast<std::size_t>(position)];
}

}  // namespace prj_convert
