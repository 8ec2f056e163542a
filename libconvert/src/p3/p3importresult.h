#pragma once
// The choices and the outcome of converting one Primavera P3 or SureTrak
// project, the same whether the local database engine converts it or the
// conversion service does:
//
//   P3ImportOptions options;
//   options.defaultOrganization = P3DefaultOrganization::WorkBreakdownStructure;
//   P3ImportResult result = convert("ABCD", folder, options, progress);
//   if (result.project && result.status == P3ImportStatus::Success) keep(std::move(result.project));
//
// Code that destroys a result must see the full ProjectManager type.

#include <cstdint>
#include <memory>
#include <string>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

enum class P3DefaultOrganization : std::int32_t {
  ActivityCodes = 0,
  WorkBreakdownStructure = 1,
};

enum class P3CodeNaming : std::int32_t {
  // Codes and values by their short names; their descriptions are dropped.
  ShortCodes = 0,
  DescriptionsWhenAvailable = 1,
};

struct P3ImportOptions {
  P3DefaultOrganization defaultOrganization = P3DefaultOrganization::ActivityCodes;
  P3CodeNaming codeNaming = P3CodeNaming::ShortCodes;
};

enum class P3ImportStatus : std::int32_t {
  Success = 0,
  EngineNotLoaded = 1,
  FilesNotFound = 2,
  EngineError = 3,  // the message holds the engine's text
  NotDailyCalendars = 4,
  DatabaseNotFound = 5,
  TableNotFound = 6,
  UnexpectedError = 7,  // the message holds what went wrong
};

struct P3ImportResult {
  std::unique_ptr<schedule::ProjectManager> project;  // null unless converted
  P3ImportStatus status = P3ImportStatus::UnexpectedError;
  std::string message;  // UTF-8; for EngineError and UnexpectedError only
  std::int32_t reserved = 0;
};

}  // namespace prj_convert
