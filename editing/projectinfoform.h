#pragma once
// The project's identity and basic dates as File > Project Info edits them:
// loaded from the project into a form, changed by the planner, written back
// on OK, which answers whether a date moved (the schedule then needs a
// reschedule, a title alone does not).
//
//   const ProjectInfoForm loaded = loadProjectInfo(project, startOfToday());
//   ProjectInfoForm edited = loaded;
//   edited.dataDate = Instant(date(2024, 3, 11));
//   const ProjectInfoChange change = applyProjectInfo(project, loaded, edited);   // change.dataDateChanged
//
// The dates are days at 00:00, as a date picker holds them. A date the
// project does not have (unset, infinite) loads as today, so that a picker
// can show it; it is written back only when the planner picked another day.

#include "timebase.h"

#include <cstdint>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace editing {

struct ProjectInfoForm {
  std::string title;
  std::string description;
  // The active schedule's project start, and the active storepoint's data date.
  schedule::Instant projectStart;
  schedule::Instant dataDate;
  std::int32_t idIncrement = 10;
  bool compressFile = false;
  // Whether the project has no proper date there, and the form shows today.
  bool projectStartUnset = false;
  bool dataDateUnset = false;

  friend bool operator==(const ProjectInfoForm&, const ProjectInfoForm&) = default;
};

// The project as the form shows it; `today` stands for a date it lacks. The
// ID increment is kept within 1 to 100,000, what the form can hold.
ProjectInfoForm loadProjectInfo(const schedule::ProjectManager& project, const schedule::Instant& today);

// The last instant inside the project, which "Project Finish:" shows: the
// active schedule's latest finish less a microsecond, so that a finish at
// 00:00 shows the day before. Not-a-date-time without an active schedule.
schedule::Instant projectFinishShown(const schedule::ProjectManager& project);

struct ProjectInfoChange {
  bool startChanged = false;
  bool dataDateChanged = false;

  bool datesChanged() const { return startChanged || dataDateChanged; }
  friend bool operator==(const ProjectInfoChange&, const ProjectInfoChange&) = default;
};

// Writes `edited` into the project: title, description, ID increment and the
// compressed-file flag always; the project start, and the data date with the
// proposed data date, only when their day differs from `loaded`'s. Nothing
// without an active storepoint.
ProjectInfoChange applyProjectInfo(schedule::ProjectManager& project, const ProjectInfoForm& loaded,
                                   const ProjectInfoForm& edited);

}  // namespace editing
