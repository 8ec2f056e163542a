/*
 * Converts in both directions through one test, so each accepts the same two method values
 * unchanged and turns everything else, negative numbers included, into 0.
 */
#include "calculationchoices.h"

#include "activity.h"

namespace editing {

namespace {

bool isMethod(std::int32_t value) {
  return value == static_cast<std::int32_t>(schedule::CostToDateMethod::OriginalDurationPercentComplete) ||
         value == static_cast<std::int32_t>(schedule::CostToDateMethod::PhysicalPercentComplete);
}

}  // namespace

int calculationChoiceOf(std::int32_t method) { return isMethod(method) ? method : 0; }

std::int32_t calculationMethodOfChoice(int choice) { return isMethod(choice) ? choice : 0; }

}  // namespace editing
