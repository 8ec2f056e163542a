/*
 * Saves the explanations held by a schedule's CPM checker as XML and loads them back. Writing goes
 * type by type through kWritingOrder and matches the checker's map, keyed by activity uuid,
 * against the schedule's activities to turn each uuid into an ID. Reading goes the other way: it
 * resolves each ID through the schedule to a uuid and hands the explanation to the checker. The
 * activities must therefore be in the schedule before reading starts, or their explanations are
 * skipped.
 */
#include "checker/explanationsxml.h"

#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "datetimetext.h"
#include "uuid.h"

#include <glog/logging.h>

#include <array>
#include <string>
#include <string_view>

namespace schedule {

namespace {

// A type left out of this list is never written, since writeExplanations asks the checker for
// these types alone.
constexpr std::array<ExplanationType, 7> kWritingOrder = {
    ExplanationType::ExcessiveDuration,  ExplanationType::ExcessiveLag,        ExplanationType::ExcessiveTotalFloat,
    ExplanationType::ExcessiveFreeFloat, ExplanationType::NonExemptConstraint, ExplanationType::OpenStart,
    ExplanationType::OpenFinish};

// The last version whose files hold no explanations.
constexpr std::int64_t kLastVersionWithoutExplanations = 22;

// The type names of older files come first; the current names follow.
ExplanationType typeFromStoredName(std::string_view name) {
  if (name == "No Type") return ExplanationType::NoExplanation;
  if (name == "Constraint") return ExplanationType::NonExemptConstraint;
  return explanationTypeFromName(name);
}

// Only logs. The loop in writeExplanations passes over these entries by itself, because it visits
// only activities the schedule still has.
void warnAboutDeletedActivities(const ExplanationMap& explanations, ExplanationType type,
                                const ActivityManager& schedule) {
  for (const auto& [uuid, explanation] : explanations) {
    if (schedule.hasActivityUuid(uuid)) continue;
    LOG(WARNING) << "Not writing the " << explanationTypeName(type) << " explanation of deleted activity "
                 << uuidToString(uuid);
  }
}

}  // namespace

bool writeExplanations(tinyxml2::XMLNode* storepointElement, const ActivityManager& schedule) {
  if (!storepointElement) {
    LOG(ERROR) << "Cannot write checker explanations without a storepoint element";
    return false;
  }
  tinyxml2::XMLDocument* document = storepointElement->GetDocument();
  tinyxml2::XMLElement* list = document->NewElement("cpm_checker_explanations");
  // The document owns the list and its elements once they are linked in, so nothing is freed here.
  storepointElement->InsertEndChild(list);
  const CpmChecker& checker = schedule.getCpmChecker();
  for (ExplanationType type : kWritingOrder) {
    const ExplanationMap& explanations = checker.getExplanations(type);
    if (explanations.empty()) continue;
    warnAboutDeletedActivities(explanations, type, schedule);
    // Walking the activities rather than the hash map keeps the file the same
    // from one save to the next and finds each activity's ID on the way.
    for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
      // An activity is looked up once for each type that has explanations, so one explained under
      // two types gets two elements with the same ID.
      const auto found = explanations.find((*it)->getUuid());
      if (found == explanations.end()) continue;
      tinyxml2::XMLElement* element = document->NewElement("explanation");
      element->SetAttribute("type", explanationTypeName(type).c_str());
      element->SetAttribute("id", (*it)->getId().c_str());
      element->SetAttribute("text", found->second.text.c_str());
      list->InsertEndChild(element);
    }
  }
  return true;
}

std::size_t readExplanations(const tinyxml2::XMLElement* storepointElement, std::int64_t fileVersion,
                             ActivityManager& schedule) {
  if (fileVersion <= kLastVersionWithoutExplanations) return 0;
  const tinyxml2::XMLElement* list =
      firstChildElementOr(storepointElement, "cpm_checker_explanations", "explainations");
  std::size_t stored = 0;
  for (const tinyxml2::XMLElement* element = firstChildElementOr(list, "explanation", "explaination"); element;
       element = nextSiblingElementOr(element, "explanation", "explaination")) {
    const char* id = element->Attribute("id");
    if (!id) {
      LOG(WARNING) << "Skipping a checker explanation without an activity ID";
      continue;
    }
    if (!schedule.hasActivity(id)) {
      LOG(WARNING) << "Skipping the checker explanation of unknown activity \"" << id << "\"";
      continue;
    }
    const char* typeName = element->Attribute("type");
    const char* text = element->Attribute("text");
    // Attribute gives null when the attribute is missing, and a string_view must not be made from
    // null, so a missing type is looked up as the empty name.
    const Explanation explanation(text ? text : "", typeFromStoredName(typeName ? typeName : ""));
    const std::optional<Activity*> activity = schedule.getActivity(id);
    // Counts only what the checker accepted: of three elements, one without an ID and one naming
    // an unknown activity, at most 1 is answered.
    if (activity && schedule.getCpmChecker().setExplanation(explanation, (*activity)->getUuid())) ++stored;
  }
  return stored;
}

}  // namespace schedule
