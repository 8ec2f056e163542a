#pragma once
// The columns of the XER tables that describe the project as a whole: OBS,
// PROJECT, CALENDAR, SCHEDOPTIONS and PROJWBS, each list in the order of its
// table's field line.
//
//   Table table("PROJWBS");
//   for (const Column* column : projectWbsColumns()) table.addColumn(*column);
//
// The definitions are made once and shared by every export and every table
// that lists them; a cell depends only on its row.

#include "xer/xertable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert::xer {

using Columns = std::vector<const Column*>;

const Columns& obsColumns();
const Columns& projectColumns();
const Columns& calendarColumns();
const Columns& scheduleOptionsColumns();
const Columns& projectWbsColumns();

// Definitions other tables list too.
const Column& projectIdColumn();
const Column& calendarIdColumn();

// A column whose cell is the identifier of the row's object of that kind.
Column identifierColumn(std::string name, std::uint32_t kindBit);
// A column that writes the same text on every row.
Column fixedColumn(std::string name, std::string text);

// A WBS short name read as a node's seq_num: an optional sign and decimal
// digits, nothing else, within 32 bits; 0 for any other text.
std::int32_t xerSequenceNumberOf(std::string_view shortName);

}  // namespace prj_convert::xer
