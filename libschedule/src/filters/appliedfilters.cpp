/*
 * Turns a list of activities into the ones a layout shows, and edits, saves and loads the chain of
 * filters that decides it. apply first drops repeats and nulls, then keeps the chain's state as
 * one flag per remaining activity, at the same position. Each further entry's matches are merged
 * into those flags by combineAppliedFilter, which the single-activity path behind applyToManager
 * uses too, so both follow the same rules. The flags must stay exactly 0 or 1, since members are
 * counted by comparing with 1.
 */
#include "filters/appliedfilters.h"

#include "activity.h"
#include "datetimetext.h"
#include "filters/appliedfiltersevaluator.h"
#include "filters/filterevaluator.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace schedule {

namespace {

// Membership of the distinct input activities, by their position among them:
// every set the chain forms is a subset of the input, so unions, removals and
// membership tests are flag operations, and the result keeps the input order.
using Membership = std::vector<char>;

// A null sample means every activity is tested. The result has one flag per activity either way,
// and one outside the sample stays 0 as if its filter had not matched.
template <class ActivityPointer>
Membership matchesAmong(const FilterEvaluator& filter, const std::vector<ActivityPointer>& activities,
                        const Membership* sample) {
  Membership matches(activities.size(), 0);
  const auto sampled = [sample](std::size_t i) { return sample == nullptr || (*sample)[i]; };
  if (const IdList* ids = filter.idList()) {
    // A look-up changes nothing: those outside the sample are looked up all
    // the same, which keeps the fetches ahead in step.
    ids->containsEach(
        activities.size(), [&activities](std::size_t i) { __builtin_prefetch(&activities[i]->getId()); },
        [&activities](std::size_t i) -> std::string_view { return activities[i]->getId(); },
        [&matches, &sampled](std::size_t i, bool listed) { matches[i] = listed && sampled(i); });
    return matches;
  }
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (sampled(i)) matches[i] = filter.passes(*activities[i]);
  }
  return matches;
}

// The chain's result over distinct, non-null activities.
template <class ActivityPointer>
Membership runChain(const std::vector<AppliedFilter>& entries, std::int32_t mode, const ActivityManager& schedule,
                    const std::vector<ActivityPointer>& activities) {
  const std::size_t count = activities.size();
  // Needs at least one entry, as front() of an empty vector is undefined; apply returns early for
  // an empty chain. The null sample makes the first entry test everything, whatever its flags.
  Membership result = matchesAmong(FilterEvaluator(entries.front().filter, schedule, count), activities, nullptr);
  // With result 1,1,0,0 and a filter matching the second and third activities, sampling all gives
  // 1,1,1,0 for include, 1,0,0,0 for exclude and 1,0,1,0 for invert. Sampling the working result,
  // the third is not a match: include gives 0,1,0,0, exclude and invert both 1,0,0,0.
  for (std::size_t e = 1; e < entries.size(); ++e) {
    const AppliedFilter& entry = entries[e];
    const std::size_t sampled =
        entry.sampleAll ? count : static_cast<std::size_t>(std::count(result.begin(), result.end(), 1));
    const Membership matches =
        matchesAmong(FilterEvaluator(entry.filter, schedule, sampled), activities, entry.sampleAll ? nullptr : &result);
    // Working matches lie inside the result already: including them narrows it.
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = combineAppliedFilter(entry, result[i], matches[i]);
  }
  if (mode == AppliedFilters::Hide) {
    // Hiding flips membership among the distinct activities, so nulls dropped earlier do not come
    // back.
    for (char& member : result) member = !member;
  }
  return result;
}

// The input's activities without repeats or nulls, in input order. The
// pointers go into one open-addressed table sized for the input: a node-based
// hash set costs an allocation per activity, which dominated the chain on
// large schedules.
std::vector<Activity*> distinctActivities(const std::vector<Activity*>& input) {
  // A power of two, so that & mask can stand for a modulo, and at least twice the input, so that a
  // free slot always ends the probing below. For 100 activities it grows 16, 32, 64, 128, 256.
  std::size_t capacity = 16;
  while (capacity < 2 * input.size()) capacity *= 2;
  std::vector<const Activity*> table(capacity, nullptr);
  const std::size_t mask = capacity - 1;
  std::vector<Activity*> distinct;
  distinct.reserve(input.size());
  // Fibonacci hashing spreads the aligned addresses over the table.
  const auto placeOf = [mask](const Activity* activity) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(activity) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
  };
  // A large input's table lies past the caches, and each activity's place
  // in it is anywhere: fetched ahead, the waits overlap.
  constexpr std::size_t ahead = 16;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (i + ahead < input.size()) __builtin_prefetch(&table[placeOf(input[i + ahead])], 1);
    Activity* activity = input[i];
    if (activity == nullptr) continue;
    // Different activities can get the same place; the search then steps to the next slot,
    // wrapping from the last to the first, until it finds the activity or a free slot.
    std::size_t slot = placeOf(activity);
    while (table[slot] != nullptr && table[slot] != activity) slot = (slot + 1) & mask;
    // A free slot means a first sighting: A, null, B, A gives A, B.
    if (table[slot] == nullptr) {
      table[slot] = activity;
      distinct.push_back(activity);
    }
  }
  return distinct;
}

// Shared by serialize and deserialize, so the names written are the ones recognised. The empty
// text for other values tells serialize to leave the attribute out.
constexpr std::string_view modeText(std::int32_t mode) {
  switch (mode) {
    case AppliedFilters::Show:
      return "show";
    case AppliedFilters::Hide:
      return "hide";
    case AppliedFilters::Highlight:
      return "highlight";
    case AppliedFilters::Select:
      return "select";
    default:
      return {};
  }
}

// Tests the flags in combineAppliedFilter's order, so a value of 3 is written as include, which is
// also how it acts.
constexpr std::string_view ifsText(std::int32_t ifs) {
  if (ifs & AppliedFilter::Include) return "include";
  if (ifs & AppliedFilter::Exclude) return "exclude";
  return "invert";
}

}  // namespace

AppliedFilter::AppliedFilter(ActivityFilter filterToApply, bool samplesAll, std::int32_t ifsMode)
    : filter(std::move(filterToApply)), sampleAll(samplesAll), ifs(ifsMode) {}

bool AppliedFilters::apply(const ActivityManager& schedule, const std::vector<Activity*>& input,
                           std::vector<Activity*>& output) const {
  if (filters_.empty()) {
    output = input;
    return true;
  }
  const std::vector<Activity*> distinct = distinctActivities(input);
  const Membership shown = runChain(filters_, displayMode_, schedule, distinct);
  std::vector<Activity*> result;
  result.reserve(static_cast<std::size_t>(std::count(shown.begin(), shown.end(), 1)));
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    if (shown[i]) result.push_back(distinct[i]);
  }
  // Assigned last, so output is untouched if a filter throws while running.
  output = std::move(result);
  return true;
}

bool AppliedFilters::applyToManager(const ActivityManager& schedule, const Activity* activity) const {
  if (activity == nullptr) {
    LOG(ERROR) << "Cannot filter a null activity";
    return false;
  }
  return AppliedFiltersEvaluator(*this, schedule).shows(*activity);
}

bool AppliedFilters::addFilter(const AppliedFilter& filter) {
  filters_.push_back(filter);
  return true;
}

bool AppliedFilters::addFilter(AppliedFilter&& filter) {
  filters_.push_back(std::move(filter));
  return true;
}

bool AppliedFilters::removeFilter(std::size_t index) {
  if (index >= filters_.size()) {
    LOG(ERROR) << "Attempt to remove filter " << index << " of " << filters_.size();
    return false;
  }
  filters_.erase(filters_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool AppliedFilters::getFilters(std::vector<AppliedFilter>& out) const {
  out = filters_;
  return true;
}

bool AppliedFilters::setFilters(const std::vector<AppliedFilter>& filters) {
  filters_ = filters;
  return true;
}

bool AppliedFilters::clearFilters() {
  filters_.clear();
  return true;
}

bool AppliedFilters::moveUp(std::size_t index) {
  // Checked first, because index - 1 would wrap around for 0.
  if (index == 0) {
    LOG(ERROR) << "Attempt to move the top filter up";
    return false;
  }
  if (index >= filters_.size()) {
    LOG(ERROR) << "Attempt to move filter " << index << " of " << filters_.size() << " up";
    return false;
  }
  std::swap(filters_[index], filters_[index - 1]);
  return true;
}

bool AppliedFilters::moveDown(std::size_t index) {
  // Adding to the index rather than taking 1 from the size lets an empty chain be refused as well:
  // for index 0, 1 >= 0 holds, while size() - 1 would wrap.
  if (index + 1 >= filters_.size()) {
    LOG(ERROR) << "Attempt to move the bottom filter down";
    return false;
  }
  std::swap(filters_[index], filters_[index + 1]);
  return true;
}

bool AppliedFilters::serialize(tinyxml2::XMLNode* parent) const {
  if (parent == nullptr) {
    LOG(ERROR) << "Cannot write applied filters into a null node";
    return false;
  }
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("applied_filters");
  parent->InsertEndChild(element);
  for (const AppliedFilter& entry : filters_) {
    tinyxml2::XMLElement* child = element->InsertNewChildElement("applied_filter");
    child->SetAttribute("sample_set", entry.sampleAll ? "all" : "working");
    // The string gives the attribute call a null-terminated text, which a string_view does not
    // promise; tinyxml2 copies it before the temporary ends.
    child->SetAttribute("ifs", std::string(ifsText(entry.ifs)).c_str());
    entry.filter.serialize(child);
  }
  if (const std::string_view mode = modeText(displayMode_); !mode.empty()) {
    element->SetAttribute("settings", std::string(mode).c_str());
  }
  return true;
}

bool AppliedFilters::deserialize(const tinyxml2::XMLElement* element) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read applied filters from a null element";
    return false;
  }
  for (const tinyxml2::XMLElement* child = firstChildElementOr(element, "applied_filter", "appliedfilter");
       child != nullptr; child = nextSiblingElementOr(child, "applied_filter", "appliedfilter")) {
    const tinyxml2::XMLElement* filterElement = firstChildElementOr(child, "filter", "activityfilter");
    if (filterElement == nullptr) {
      LOG(ERROR) << "Applied filter without a filter skipped";
      continue;
    }
    AppliedFilter entry;
    if (const char* sampleSet = attributeOr(child, "sample_set", "sampleset")) {
      entry.sampleAll = std::string_view(sampleSet) == "all";
    }
    if (const char* ifs = child->Attribute("ifs")) {
      const std::string_view text(ifs);
      entry.ifs = text == "include"   ? AppliedFilter::Include
                  : text == "exclude" ? AppliedFilter::Exclude
                                      : AppliedFilter::Invert;
    }
    entry.filter.deserialize(filterElement);
    // Appended only once its filter is read, so a criterion that throws leaves no half-read entry
    // in the chain.
    filters_.push_back(std::move(entry));
  }
  // Read after the entries, so the mode stays as it was when one of them throws.
  if (const char* settings = element->Attribute("settings")) {
    const std::string_view text(settings);
    for (const std::int32_t mode : {Show, Hide, Highlight, Select}) {
      if (text == modeText(mode)) displayMode_ = mode;
    }
  }
  return true;
}

}  // namespace schedule
