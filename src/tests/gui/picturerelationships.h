#pragma once
// The relationships a picture's plan starts with, written as a table:
//
//   picturetest::addRelationships(plan, {{"A", "B"}, {"A", "C", schedule::Relationship::SS, 2}});

#include "relationship.h"

#include <cstdint>
#include <initializer_list>

namespace schedule {
class ActivityManager;
}

namespace picturetest {

// A relationship between two activities named by their IDs, its lag in days.
struct Link {
  const char* from;
  const char* to;
  std::int32_t type = schedule::Relationship::FS;
  std::int32_t lagDays = 0;
};

// Adds each of `links` to `plan`, which holds the activities they name.
void addRelationships(schedule::ActivityManager& plan, std::initializer_list<Link> links);

}  // namespace picturetest
