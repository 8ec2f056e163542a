#pragma once
// What an SDEF export writes besides the schedule: the project record's
// texts (UTF-8), the compatibility switches, and which activity code fills
// which code field of the activity records.

#include "uuid.h"

#include <cstdint>
#include <map>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

struct SdefExportOptions {
  std::string projectIdentifier;
  std::string projectName;
  std::string contractorName;
  std::string contractNumber;
  bool yearlessHolidays = false;
  bool alphanumericCalendarCodes = false;
  bool alphanumericActivityIds = false;
  // Lags are written with their sign whatever it holds.
  bool negativeLag = false;
  bool extendedConstraintTypes = false;
  // SDEF code field number (1 to 8) to an activity code's uuid.
  std::map<std::int32_t, schedule::Uuid> codeMapping;

  friend bool operator==(const SdefExportOptions&, const SdefExportOptions&) = default;
};

// The options the project's SDEF settings hold.
SdefExportOptions sdefOptionsOf(const schedule::ProjectManager& project);

// Makes `options` the project's SDEF settings, which the project file keeps.
// True when that changed them: a project whose settings already were these
// is left untouched, the order its code mapping was read in included.
bool storeSdefOptions(schedule::ProjectManager& project, const SdefExportOptions& options);

}  // namespace prj_convert
