#pragma once
// What the user chose in the XER import dialog, as the import's steps read it.
//
//   XerImportOptions options;              // all zero: one project, no comparison fields
//   options.createComparisonFields = 1;    // "Create UDFs for P6 scheduling data to compare against"
//
// A plain record of five 32-bit words: the chooser fills the two that mean
// something and leaves the others zero.

#include <cstdint>

namespace prj_convert {

struct XerImportOptions {
  std::int32_t firstWord = 0;   // never set, never read
  std::int32_t secondWord = 0;  // never set, never read
  // Non-zero: the activities step adds six "(XER)" fields holding P6's own
  // dates and floats, so that a schedule run can be compared against them.
  std::int32_t createComparisonFields = 0;
  // 0 no choice made (the dialog was not shown), 1 combine every project into
  // one storepoint, 2 one storepoint per project.
  std::int32_t multipleProjectAction = 0;
  std::int32_t lastWord = 0;  // never set, never read
};

}  // namespace prj_convert
