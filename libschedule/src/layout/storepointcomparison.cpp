#include "layout/storepointcomparison.h"

std::string StorepointComparison::getListName() const { return listName; }

std::string StorepointComparison::getName() const { return listName; }
