/*
 * Sorts activities into a tree of headings, one tree level per shown code that the schedule knows.
 * The constructor fixes the levels once, and headingFor then walks one activity's held values down
 * them from a root the caller owns, adding headings only where a value first turns up. Each
 * heading also carries the code that orders its own children, so the root has to be built with
 * firstChildCode.
 */
#include "organization/codelevels.h"

#include "activitycode.h"
#include "layout/layout.h"
#include "organization/organizedactivitycodevalue.h"

#include <glog/logging.h>

#include <memory>

namespace schedule {

CodeLevels::CodeLevels(const std::vector<CodeOption>& shown, const ActivityManager& schedule,
                       const TextHeights& textHeights) {
  for (const CodeOption& option : shown) {
    const Uuid& code = option.codeUuid;
    // Asked before the lookup, so an unknown code makes no level and the levels after it close up.
    if (!schedule.hasActivityCode(code)) {
      unknown_.push_back(code);
      continue;
    }
    const ActivityCode* activityCode = schedule.getActivityCode(code);
    const auto height = textHeights.find(code);
    levels_.push_back(
        {activityCode, ValuePositions(*activityCode), height == textHeights.end() ? 0.0 : height->second});
  }
}

const ActivityCode* CodeLevels::firstChildCode() const {
  return levels_.empty() ? &placeholder() : levels_.front().code;
}

void CodeLevels::logUnknownCodes() const {
  for (const Uuid& code : unknown_)
    LOG(ERROR) << "Could not look up " << uuidToString(code) << " found in displayed code";
}

OrganizedActivityCodeValue& CodeLevels::headingFor(OrganizedActivityCodeValue& root, HeldCodes assignments) const {
  OrganizedActivityCodeValue* current = &root;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const Level& level = levels_[i];
    const Uuid& codeUuid = level.code->getUuid();
    const Uuid* assigned = heldValueOf(assignments, codeUuid);
    const Uuid value = assigned != nullptr ? *assigned : Uuid{};
    if (value == level.code->getNoneValue().uuid) break;
    const std::size_t position = level.positions.of(value);
    OrganizedActivityCodeValue* child = current->findChild(position);
    if (child == nullptr) {
      // The heading shared by "no value" and unlisted values carries the nil
      // value, so that it shows the same whichever activity made it.
      const Uuid& headingValue = position == level.positions.noValue() ? Uuid{} : value;
      // With two levels, a first-level heading gets the second code and a second-level heading the
      // placeholder, so this pointer is never null.
      const ActivityCode* childCode = i + 1 < levels_.size() ? levels_[i + 1].code : &placeholder();
      child = current->addChild(
          std::make_unique<OrganizedActivityCodeValue>(codeUuid, headingValue, level.textHeight, childCode, current),
          position);
    }
    current = child;
  }
  return *current;
}

HeldCodes CodeLevels::assignmentsOf(const ActivityManager& schedule, const Activity& activity) {
  return schedule.codesOf(activity);
}

const ActivityCode& CodeLevels::placeholder() {
  // Built on first use and kept until the program ends, so headings can hold its address.
  static const ActivityCode code("", Uuid{});
  return code;
}

}  // namespace schedule
