/*
 * Builds filter criteria and appends them to named filters, without evaluating any of them against
 * an activity.
 */
#include "activityfilter.h"

#include <utility>

// Leaves value2 empty, whatever the comparison is.
FilterCriterion::FilterCriterion(std::string field, CriteriaComparison comparison, FilterValue value)
    : field(std::move(field)), comparison(comparison), value1(std::move(value)) {}

// Inside the initialisers the moved names are the parameters, which hide the members of the same
// name.
FilterCriterion::FilterCriterion(std::string field, CriteriaComparison comparison, FilterValue value1,
                                 FilterValue value2)
    : field(std::move(field)), comparison(comparison), value1(std::move(value1)), value2(std::move(value2)) {}

ActivityFilter::ActivityFilter(std::string name, bool matchesAll) : name_(std::move(name)), matchesAll_(matchesAll) {}

void ActivityFilter::addCriterion(const FilterCriterion& criterion) { criteria_.push_back(criterion); }
