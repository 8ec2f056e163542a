/*
 * Writes activities as comma-separated text, a header row of column names followed by one row per
 * activity, either to a stream or into a string. Each column produces its own cell from the
 * activity and a shared context, and the text is quoted with inner quotes doubled.
 */
#include "clipboard/activitiescsv.h"

#include "uuid.h"

#include <sstream>

namespace prj_convert {

std::string activitiesToCsvText(const std::vector<const schedule::Activity*>& activities,
                                const std::vector<std::shared_ptr<schedule::Column>>& columns,
                                schedule::Storepoint& storepoint) {
  // The column context needs a layout, so a temporary one is made for this call and pointed at the
  // storepoint.
  schedule::Layout layout("dummy", schedule::newUuid());
  layout.setActiveStorepoint(storepoint.uuid, storepoint.name);
  std::ostringstream out;
  writeActivitiesCsv(activities, storepoint, columns, layout, out);
  return std::move(out).str();
}

bool writeActivitiesCsv(const std::vector<const schedule::Activity*>& activities, schedule::Storepoint& storepoint,
                        const std::vector<std::shared_ptr<schedule::Column>>& columns, const schedule::Layout& layout,
                        std::ostream& out) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out << ',';
    writeQuotedCsvField(columns[i]->name(), out);
  }
  out << '\n';
  schedule::ColumnContext context{&storepoint, &layout, {}};
  context.storepoints.push_back(&storepoint);
  for (const schedule::Activity* activity : activities) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out << ',';
      schedule::ColumnCell cell = columns[i]->getCell(*activity, context);
      // A cell without a value leaves nothing between the commas, while a value with empty text is
      // written as a pair of quotes.
      if (cell.value) writeQuotedCsvField(std::move(cell.text), out);
    }
    out << '\n';
  }
  return true;
}

void writeQuotedCsvField(std::string text, std::ostream& out) {
  escapeCsvQuotes(text);
  out << '"' << text << '"';
}

// Doubles each quote in place, so say "hi" becomes say ""hi"". Commas and line breaks stay as they
// are, since the caller's surrounding quotes cover them.
void escapeCsvQuotes(std::string& text) {
  if (text.find('"') == std::string::npos) return;
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (const char c : text) {
    escaped.push_back(c);
    if (c == '"') escaped.push_back('"');
  }
  text = std::move(escaped);
}

}  // namespace prj_convert
