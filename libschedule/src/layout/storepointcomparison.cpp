/*
 * Both getters return a fresh copy of the same stored list name.
 */
#include "layout/storepointcomparison.h"

namespace schedule {

std::string StorepointComparison::getListName() const { return listName; }

std::string StorepointComparison::getName() const { return listName; }

}  // namespace schedule
