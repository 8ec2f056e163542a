#pragma once
// What the command tests share: an edited project whose active schedule the
// test fills, the message boxes and view updates its commands send, written
// down, and the schedule in a canonical text to compare before and after.
// For test programs that link the editing layer.

#include "calendar.h"
#include "commandmessages.h"
#include "editedproject.h"
#include "projectfiletesting.h"
#include "relationshiprules.h"
#include "relationshipspec.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace editing {

inline void PrintTo(const CommandMessage& message, std::ostream* out) {
  *out << "\"" << message.text << "\" / \"" << message.caption << "\" (" << static_cast<int>(message.presentation)
       << ")";
}

}  // namespace editing

namespace commandtest {

// The message boxes a command opened, in order.
class RecordingMessages : public editing::CommandMessages {
 public:
  void show(const editing::CommandMessage& message) override { shown.push_back(message); }
  std::vector<editing::CommandMessage> shown;
};

// "<flags in hexadecimal> <reason>", as the views were told.
inline std::string hintText(const editing::ProjectViewUpdateHints& hints) {
  std::ostringstream text;
  text << std::hex << hints.getFlags() << ' ' << hints.getReason();
  return text.str();
}

// Every field of the schedule that a command may touch, in a text that does
// not depend on the order activities are stored in: the activities by uuid
// with their values, calendar, code values and resource assignments, then
// the relationships as a sorted set.
inline std::string canonicalSchedule(const schedule::ActivityManager& schedule) {
  using boost::posix_time::to_simple_string;
  const auto span = [](const schedule::BaseSpan& s) {
    return std::to_string(s.count) + "/" + std::to_string(static_cast<int>(s.unit));
  };
  std::vector<const schedule::Activity*> activities(schedule.activitiesBegin(), schedule.activitiesEnd());
  std::sort(activities.begin(), activities.end(),
            [](const schedule::Activity* a, const schedule::Activity* b) { return a->getUuid() < b->getUuid(); });
  std::ostringstream text;
  std::set<std::string> relationships;
  for (const schedule::Activity* a : activities) {
    text << schedule::uuidToString(a->getUuid()) << " " << a->getId() << " '" << a->getDescription() << "' '"
         << a->getNotes() << "' type " << a->getType() << " unit " << static_cast<int>(a->getBaseUnit()) << " current "
         << to_simple_string(a->getCurrentPeriod()) << " actual " << to_simple_string(a->getActualPeriod()) << " early "
         << to_simple_string(a->getEarlyPeriod()) << " late " << to_simple_string(a->getLatePeriod()) << " od "
         << span(a->getOriginalDuration()) << " rd " << span(a->getRemainingDuration()) << " dac "
         << span(a->getDurationAtCompletion()) << " ad " << span(a->getActualDuration()) << " pp "
         << a->getPhysicalPercentComplete() << " ff " << span(a->getFreeFloat()) << " tf " << span(a->getTotalFloat())
         << " constraint " << static_cast<int>(a->getConstraintType()) << " "
         << to_simple_string(a->getConstraintDate()) << " cost " << a->getTotalCost() << " billed " << a->getBilled()
         << (a->isBilledExplicit() ? "!" : "") << " account " << schedule::uuidToString(a->getCostAccount())
         << " created " << to_simple_string(a->getCreationTime()) << " udf " << a->getAllUserDefinedData().size()
         << " calendar "
         << (schedule.usesDefaultCalendar(a) ? std::string("default") : schedule.getCalendar(a)->getName());
    for (const auto& [code, value] : schedule.getCodeAssignments(a->getUuid())) {
      text << " code " << schedule::uuidToString(code) << "=" << schedule::uuidToString(value);
    }
    std::set<std::string> assignments;
    for (const schedule::ResourceAssignment& r : schedule.getResourceLibrary().getAssignments(a)) {
      assignments.insert(r.getResource()->getName() + " " + std::to_string(r.getFixedType()) + " " +
                         std::to_string(r.getAllocation()) + " " + std::to_string(r.getAccrueAt()));
    }
    for (const std::string& assignment : assignments) text << " resource " << assignment;
    text << "\n";
    for (const schedule::Relationship& r : a->getSuccessors()) {
      relationships.insert(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " +
                           r.getSuccessor()->getId() + " " + span(r.getLag()));
    }
  }
  for (const std::string& relationship : relationships) text << relationship << "\n";
  return text.str();
}

// An edited project with the small project's empty "Current" storepoint (the
// standard calendars, "5 Day" the default) on show, and what its commands
// showed and sent.
class CommandTestProject {
 public:
  CommandTestProject() {
    EXPECT_TRUE(edited.takeOver(projectfiletest::smallProject("Harbour")));
    schedule().setDefaultCalendar(schedule().getCalendars().front());
    updateConnection = edited.connectUpdate(
        [this](const editing::ProjectViewUpdateHints& hints) { updates.push_back(hintText(hints)); });
  }

  schedule::ActivityManager& schedule() const { return *edited.getProjectManager().getActiveActivityManager(); }
  schedule::Activity* find(const std::string& id) const { return schedule().findActivityById(id); }
  schedule::Activity* add(const std::string& id, schedule::Activity::Type type = schedule::Activity::Task) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setType(type);
    schedule::Activity* added = schedule().addActivity(activity);
    EXPECT_NE(added, nullptr) << id;
    return added;
  }
  void link(const std::string& predecessor, const std::string& successor,
            std::int32_t type = schedule::Relationship::FS, schedule::BaseSpan lag = {0, schedule::BaseUnit::Days}) {
    schedule::Relationship r(find(predecessor), find(successor));
    r.setType(type);
    r.setLag(lag);
    EXPECT_EQ(schedule().addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded)
        << predecessor << " -> " << successor;
  }
  // Joins the two by every relationship type their activity types allow.
  void linkEveryAllowedType(const std::string& predecessor, const std::string& successor) {
    const schedule::RelationshipTypeSet allowed =
        schedule::allowedRelationshipTypes(find(predecessor)->getType(), find(successor)->getType());
    for (std::int32_t type = schedule::Relationship::SS; type <= schedule::Relationship::FF; ++type) {
      if (allowed.test(static_cast<std::size_t>(type))) link(predecessor, successor, type);
    }
  }
  // "10 FS 20" for each relationship of the schedule, sorted.
  std::set<std::string> relationships() const {
    std::set<std::string> texts;
    for (auto a = schedule().activitiesBegin(); a != schedule().activitiesEnd(); ++a) {
      for (const schedule::Relationship& r : (*a)->getSuccessors()) {
        texts.insert(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId());
      }
    }
    return texts;
  }
  std::string canonical() const { return canonicalSchedule(schedule()); }

  editing::EditedProject edited;
  RecordingMessages messages;
  std::vector<std::string> updates;

 private:
  boost::signals2::scoped_connection updateConnection;
};

}  // namespace commandtest
