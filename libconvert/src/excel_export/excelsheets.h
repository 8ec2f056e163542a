#pragma once
// The two sheets of the schedule workbook.
//
//   writeActivitiesSheet(book, sorted, formats, "Current activities", storepoint, columns, layout);
//   writeRelationshipsSheet(book, sorted, formats, "Current activities", storepoint);
//
// Both answer false, and add nothing, when the book refuses the sheet's name.

#include "excel_export/excelexport.h"

#include <memory>
#include <string>
#include <vector>

namespace schedule {
class Activity;
class Layout;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

// Row 0 the columns' names, then one row per activity in the given order, and
// the name "Activities" over rows 1 to N+1 and columns 0 to C+1: one row below
// the data and two columns to its right, which the lookups rely on.
bool writeActivitiesSheet(spreadsheet::Book& book, const std::vector<schedule::Activity*>& activities,
                          const ExcelFormats& formats, const std::string& sheetName, schedule::Storepoint& storepoint,
                          const std::vector<std::shared_ptr<schedule::Column>>& columns,
                          const schedule::Layout& layout);

// Named after the storepoint's base name + " relationships": one row per
// relationship, by predecessor in the given order then by its successor list,
// whose description cells look the IDs up in the activities sheet. The name
// "Relationships" covers rows 1 to R+1 and columns 0 to 6.
bool writeRelationshipsSheet(spreadsheet::Book& book, const std::vector<schedule::Activity*>& activities,
                             const ExcelFormats& formats, const std::string& activitiesSheetName,
                             schedule::Storepoint& storepoint);

}  // namespace prj_convert
