#pragma once
// Exchange records built in code for the tests of the Microsoft Project
// import, and the project they import to with the progress it reported:
//
//   MsRecord record(MsProjectSource::Mpx);
//   record.addTask(1, "Design", workDays(3));
//   record.addTask(2, "Build", workDays(5));
//   record.link(1, 2);                                  // finish-to-start, no lag
//   MsImported imported = importRecord(record);
//   imported.activity("2").getPredecessors().size();   // 1

#include "msproject/mpxmlimport.h"
#include "msproject/mpxmlproject.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "mpxcivildate.h"
#include "mpxprojectdata.h"
#include "projectmanager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace prj_convert::testing {

// A record date: seconds since 1970 of the civil date and time.
inline std::int64_t recordDate(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0) {
  return mpp::secondsFromCivil({year, month, day, hour, 0, 0});
}

inline schedule::Instant midnight(int year, int month, int day) {
  return schedule::Instant(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                                  static_cast<unsigned short>(day)));
}

inline mpp::MpxDuration hoursSpan(std::int64_t hours, bool elapsed = false) { return {elapsed, hours * 3600, false}; }
// Days of the readers' default 8-hour day.
inline mpp::MpxDuration workDays(std::int64_t days) { return hoursSpan(8 * days); }

inline schedule::BaseSpan days(std::int32_t count) { return schedule::BaseSpan(count, schedule::BaseUnit::Days); }

struct MsRecord {
  explicit MsRecord(MsProjectSource recordSource = MsProjectSource::Mpx) : source(recordSource) {
    if (source == MsProjectSource::Mpx) {
      data.setMpxReadingDefaults();
    } else {
      data.setProjectXmlReadingDefaults();
    }
  }

  // A task with ID and unique ID `uid`, its remaining duration its duration.
  mpp::MpxTask& addTask(std::int32_t uid, const std::string& name, mpp::MpxDuration duration = workDays(1)) {
    std::shared_ptr<mpp::MpxTask> task = data.newTask();
    task->uid = uid;
    task->id = uid;
    task->name = name;
    task->duration = duration;
    task->remainingDuration = duration;
    EXPECT_TRUE(data.addTask(task));
    return *task;
  }

  mpp::MpxTask& task(std::int32_t uid) { return *data.tasks.at(uid); }

  mpp::MpxCalendar& addCalendar(std::int32_t uid, const std::string& name) {
    auto calendar = std::make_shared<mpp::MpxCalendar>();
    calendar->uid = uid;
    calendar->name = name;
    calendar->isBaseCalendar = true;
    EXPECT_TRUE(data.addCalendar(calendar));
    return *calendar;
  }

  void link(std::int32_t predecessorUid, std::int32_t successorUid, std::int32_t type = mpp::kMpxFinishToStart,
            mpp::MpxDuration lag = {}) {
    mpp::MpxRelation relation;
    relation.predecessorUid = predecessorUid;
    relation.type = type;
    relation.lag = lag;
    task(successorUid).predecessors.push_back(relation);
  }

  MsProjectSource source;
  mpp::MpxProjectData data;
};

struct MsProgressReport {
  std::int32_t step;
  std::int32_t total;
  std::string text;

  friend bool operator==(const MsProgressReport&, const MsProgressReport&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const MsProgressReport& report) {
  return out << "(" << report.step << ", " << report.total << ", \"" << report.text << "\")";
}

struct MsImported {
  std::unique_ptr<schedule::ProjectManager> project;
  std::vector<MsProgressReport> reports;
  bool allStepsSucceeded = false;

  schedule::ActivityManager& schedule() const { return *project->getActiveActivityManager(); }
  const schedule::Activity& activity(const std::string& id) const {
    const schedule::Activity* found = schedule().findActivityById(id);
    if (found == nullptr) throw std::out_of_range("no activity " + id);
    return *found;
  }
};

// The name of the value activity `id` holds of the code named `code`:
// "<unassigned>" when it holds none, "<no code>" without such a code.
inline std::string codeValueOf(const MsImported& imported, const std::string& id, const std::string& code) {
  schedule::ActivityManager& schedule = imported.schedule();
  const schedule::ActivityCode* found = schedule.findActivityCodeByName(code);
  if (found == nullptr) return "<no code>";
  const schedule::CodeAssignmentMap assigned = schedule.getCodeAssignments(imported.activity(id).getUuid());
  const auto value = assigned.find(found->getUuid());
  if (value == assigned.end()) return "<unassigned>";
  const schedule::ActivityCode::Value* named = found->findValue(value->second);
  return named != nullptr ? named->name : "<unknown>";
}

inline MsImported importRecord(const MsRecord& record) {
  MsImported imported;
  imported.project = makeMsImportProject();
  imported.allStepsSucceeded =
      importMsProjectData(*imported.project, record.data, record.source,
                          MsImportProgress([&imported](std::int32_t step, std::int32_t total, const std::string& text) {
                            imported.reports.push_back({step, total, text});
                          }));
  return imported;
}

}  // namespace prj_convert::testing
