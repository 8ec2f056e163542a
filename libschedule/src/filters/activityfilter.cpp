/*
 * Tests activities against a filter's criteria and saves or loads them as XML. Between calls at
 * most one of two shared holders is set: criteria_ for a plain vector, listed_ for a list of IDs
 * whose criteria are built on the first getCriteria call. Readers take whichever is set, while
 * addCriterion and deserialize go through ownCriteria, so copies of a filter never see each
 * other's changes.
 */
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

namespace {

FilterCriterion idCriterion(std::string_view id) {
  return FilterCriterion("ID", CriteriaComparison::IsEqualTo, std::string(id));
}

}  // namespace

ActivityFilter::ActivityFilter(std::string name, IdList ids) : name_(std::move(name)), matchesAll_(false) {
  // An empty list leaves both holders null, so idList() returns null and the filter, being
  // match-any, passes nothing.
  if (ids.empty()) return;
  listed_ = std::make_shared<ListedIds>();
  listed_->ids = std::make_shared<const IdList>(std::move(ids));
}

const std::vector<FilterCriterion>& ActivityFilter::getCriteria() const {
  static const std::vector<FilterCriterion> none;
  if (listed_) {
    ListedIds& listed = *listed_;
    // Copies share this ListedIds, so several filters, perhaps on different threads, can ask at
    // once: one call fills the vector, the others wait. It is not changed afterwards, so the
    // returned reference holds while some copy keeps the list.
    std::call_once(listed.made, [&listed] {
      const IdList& ids = *listed.ids;
      listed.criteria.reserve(ids.size());
      for (std::size_t i = 0; i < ids.size(); ++i) listed.criteria.push_back(idCriterion(ids[i]));
    });
    return listed.criteria;
  }
  return criteria_ ? *criteria_ : none;
}

std::size_t ActivityFilter::criterionCount() const {
  if (listed_) return listed_->ids->size();
  return criteria_ ? criteria_->size() : 0;
}

std::shared_ptr<const IdList> ActivityFilter::idList() const { return listed_ ? listed_->ids : nullptr; }

std::vector<FilterCriterion>& ActivityFilter::ownCriteria() {
  if (listed_) {
    // The copy is taken before listed_ is released, because getCriteria returns a reference into
    // it. From here on idList() is null.
    criteria_ = std::make_shared<std::vector<FilterCriterion>>(getCriteria());
    listed_.reset();
  } else if (!criteria_) {
    criteria_ = std::make_shared<std::vector<FilterCriterion>>();
  } else if (criteria_.use_count() > 1) {
    // The other holders keep the old vector; only this filter moves to the new one.
    criteria_ = std::make_shared<std::vector<FilterCriterion>>(*criteria_);
  }
  return *criteria_;
}

void ActivityFilter::addCriterion(const FilterCriterion& criterion) { ownCriteria().push_back(criterion); }

bool operator==(const ActivityFilter& a, const ActivityFilter& b) {
  if (a.name_ != b.name_ || a.matchesAll_ != b.matchesAll_) return false;
  // Two lists compare without building criteria; a list against plain criteria has to build them
  // below.
  if (a.listed_ && b.listed_) return *a.listed_->ids == *b.listed_->ids;
  if (!a.listed_ && !b.listed_ && a.criteria_ == b.criteria_) return true;
  return a.getCriteria() == b.getCriteria();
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
  const auto write = [element](const FilterCriterion& criterion) {
    // The child is attached first and deleted on failure, so no empty or half-written criterion
    // stays in the document.
    tinyxml2::XMLElement* child = element->InsertNewChildElement("criteria");
    if (!criterion.serialize(child)) element->DeleteChild(child);
  };
  // A list of IDs is written a criterion at a time: saving must not keep
  // the criteria of every ID it lists.
  if (listed_) {
    const IdList& ids = *listed_->ids;
    for (std::size_t i = 0; i < ids.size(); ++i) write(idCriterion(ids[i]));
    return true;
  }
  for (const FilterCriterion& criterion : getCriteria()) write(criterion);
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
  // Were the old list kept, ownCriteria would turn its IDs into criteria and the ones read here
  // would land behind them.
  listed_.reset();
  for (const tinyxml2::XMLElement* child = element->FirstChildElement("criteria"); child != nullptr;
       child = child->NextSiblingElement("criteria")) {
    if (auto criterion = readCriterion(child)) ownCriteria().push_back(std::move(*criterion));
  }
  return true;
}

}  // namespace schedule
