#pragma once
// What the XER export dialog asks before a schedule is written for P6.
//
//   XerExportOptions options;
//   options.projectName = "Demo";
//   options.shortName = "DEMO";
//   options.wbsSource = XerExportOptions::kNoWbs;

#include <cstdint>
#include <string>

namespace prj_convert {

struct XerExportOptions {
  // Where the WBS comes from.
  static constexpr std::int32_t kWbsFromLevelCodes = 0;  // codes named "WBS Level <digit>"
  static constexpr std::int32_t kWbsFromShownCodes = 1;  // the codes the active layout shows
  static constexpr std::int32_t kNoWbs = 2;

  // The name and short name of the project, also those of the WBS root (UTF-8).
  std::string projectName;
  std::string shortName;
  std::int32_t wbsSource = kWbsFromLevelCodes;
  // True leaves the cost accounts' lump-sum resource and its assignments out of the file.
  bool skipLumpSum = true;
  // 0 duration percent complete, 1 physical.
  std::int32_t percentCompleteType = 0;
  // True tells P6 not to keep remaining and original durations of unstarted activities linked.
  bool unlinkDurations = false;
};

}  // namespace prj_convert
