#include "filters/activityfilter.h"

#include "asciicase.h"
#include "datetimetext.h"
#include "filters/filterevaluator.h"

#include <glog/logging.h>

#include <string_view>
#include <utility>

namespace schedule {

ActivityFilter::ActivityFilter(std::string name, bool matchesAll) : name_(std::move(name)), matchesAll_(matchesAll) {}

ActivityFilter::ActivityFilter(std::string name, bool matchesAll, std::vector<FilterCriterion> criteria)
    : name_(std::move(name)), matchesAll_(matchesAll) {
  if (!criteria.empty()) criteria_ = std::make_shared<std::vector<FilterCriterion>>(std::move(criteria));
}

const std::vector<FilterCriterion>& ActivityFilter::getCriteria() const {
  static const std::vector<FilterCriterion> none;
  return criteria_ ? *criteria_ : none;
}

std::vector<FilterCriterion>& ActivityFilter::ownCriteria() {
  if (!criteria_) {
    criteria_ = std::make_shared<std::vector<FilterCriterion>>();
  } else if (criteria_.use_count() > 1) {
    criteria_ = std::make_shared<std::vector<FilterCriterion>>(*criteria_);
  }
  return *criteria_;
}

void ActivityFilter::addCriterion(const FilterCriterion& criterion) { ownCriteria().push_back(criterion); }

bool operator==(const ActivityFilter& a, const ActivityFilter& b) {
  if (a.name_ != b.name_ || a.matchesAll_ != b.matchesAll_) return false;
  return a.criteria_ == b.criteria_ || a.getCriteria() == b.getCriteria();
}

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
  for (const FilterCriterion& criterion : getCriteria()) {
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
    matchesAll_ = base::equalsIgnoringAsciiCase(matchesAll, "true");
  }
  // A copy sharing the criteria keeps them; the ones read so far stay when
  // a criterion throws.
  criteria_.reset();
  for (const tinyxml2::XMLElement* child = element->FirstChildElement("criteria"); child != nullptr;
       child = child->NextSiblingElement("criteria")) {
    if (auto criterion = readCriterion(child)) ownCriteria().push_back(std::move(*criterion));
  }
  return true;
}

}  // namespace schedule
