#include "filters/activityfilter.h"

#include "datetimetext.h"
#include "filters/filterevaluator.h"

#include <glog/logging.h>

#include <string_view>
#include <utility>

namespace schedule {

namespace {

// "true" in any case of its letters, whatever the process locale.
bool isTrueIgnoringCase(std::string_view text) {
  constexpr std::string_view kTrue = "true";
  if (text.size() != kTrue.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != kTrue[i]) return false;
  }
  return true;
}

}  // namespace

ActivityFilter::ActivityFilter(std::string name, bool matchesAll) : name_(std::move(name)), matchesAll_(matchesAll) {}

void ActivityFilter::addCriterion(const FilterCriterion& criterion) { criteria_.push_back(criterion); }

void ActivityFilter::apply(const ActivityManager& schedule, const ActivitySet& input, ActivitySet& output) const {
  const FilterEvaluator evaluator(*this, schedule, input.size());
  for (Activity* activity : input) {
    if (activity != nullptr && evaluator.passes(*activity)) output.insert(activity);
  }
}

bool ActivityFilter::serialize(tinyxml2::XMLNode* parent) const {
  if (parent == nullptr) {
    LOG(ERROR) << "Cannot write filter '" << name_ << "' into a null node";
    return false;
  }
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("filter");
  parent->InsertEndChild(element);
  element->SetAttribute("name", name_.c_str());
  element->SetAttribute("matches_all", matchesAll_ ? "true" : "false");
  for (const FilterCriterion& criterion : criteria_) {
    tinyxml2::XMLElement* child = element->InsertNewChildElement("criteria");
    if (!criterion.serialize(child)) element->DeleteChild(child);
  }
  return true;
}

bool ActivityFilter::deserialize(const tinyxml2::XMLElement* element) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read a filter from a null element";
    return false;
  }
  if (const char* name = element->Attribute("name")) name_ = name;
  if (const char* matchesAll = attributeOr(element, "matches_all", "matchesall")) {
    matchesAll_ = isTrueIgnoringCase(matchesAll);
  }
  criteria_.clear();
  for (const tinyxml2::XMLElement* child = element->FirstChildElement("criteria"); child != nullptr;
       child = child->NextSiblingElement("criteria")) {
    if (auto criterion = readCriterion(child)) criteria_.push_back(std::move(*criterion));
  }
  return true;
}

}  // namespace schedule
