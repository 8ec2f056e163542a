#pragma once
// The activity table as comma-separated text: a header line of the columns'
// display names, then one line per activity with the text each column shows
// for it. Every field with a value is quoted; a cell without a value leaves
// its field empty. Lines end with "\n".
//
//   std::string csv = activitiesToCsvText(copied, tableColumns, storepoint);
//   // "ID","Description"\n"A100","Pour \"A\" slab"\n

#include "activity.h"
#include "columns/column.h"
#include "layout/layout.h"
#include "storepoint.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace prj_convert {

// Cells are formatted with a new layout's defaults, not with the formats of
// the layout the user looks at, so that every copy reads alike.
std::string activitiesToCsvText(const std::vector<const schedule::Activity*>& activities,
                                const std::vector<std::shared_ptr<schedule::Column>>& columns,
                                schedule::Storepoint& storepoint);
// Always true.
bool writeActivitiesCsv(const std::vector<const schedule::Activity*>& activities, schedule::Storepoint& storepoint,
                        const std::vector<std::shared_ptr<schedule::Column>>& columns, const schedule::Layout& layout,
                        std::ostream& out);
void writeQuotedCsvField(std::string text, std::ostream& out);
// Doubles every double quote.
void escapeCsvQuotes(std::string& text);

}  // namespace prj_convert
