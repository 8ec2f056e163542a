#pragma once
// The choices and the outcome of converting one Primavera P3 or SureTrak
// project, the same whether the local record manager converts it or the
// conversion service does:
//
//   P3ImportOptions options;
//   options.organizeByWbs = 1;
//   P3ImportResult result = importP3Project(folder, options, "ABCD", progress);
//   if (result.status == P3ImportStatus::Ok) keep(std::move(result.project));
//
// Code that destroys a result must see the full ProjectManager type.

#include <cstdint>
#include <memory>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// Plain integers, as the dialog and the conversion service pass them on.
struct P3ImportOptions {
  // 1: the layout groups by the WBS level codes; 0: by the activity codes;
  // any other value shows no code.
  std::int32_t organizeByWbs = 0;
  // 1: codes and values are named by their descriptions where they have one;
  // 0: by their short names.
  std::int32_t useDescriptions = 0;
};

enum class P3ImportStatus : std::int32_t {
  Ok = 0,
  EngineNotLoaded = 1,
  FilesNotFound = 2,
  EngineError = 3,  // the message holds the record manager's status name
  UnsupportedCalendar = 4,
  DatabaseNotFound = 5,  // the conversion service's; the local import never gives it
  TableNotFound = 6,
  UnexpectedError = 7,  // the message holds what went wrong
};

struct P3ImportResult {
  std::unique_ptr<schedule::ProjectManager> project;  // null unless the status is Ok
  P3ImportStatus status = P3ImportStatus::UnexpectedError;
  std::string message;            // UTF-8; for EngineError and UnexpectedError only
  std::int32_t engineStatus = 0;  // the record manager's status for EngineError
};

}  // namespace prj_convert
