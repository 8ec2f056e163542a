/*
 * Keeps the ordered column entries of the activity table, sums their widths, edits them, and
 * converts them to and from a layout's XML. Inserting, moving and removing find an entry by
 * equality and answer false when it is absent, while overwriting goes by index. Reading takes the
 * table's settings first, where an absent attribute leaves the present value, and then hands the
 * column elements one by one to a resolver, which uses the column catalogue or the legacy names
 * depending on the file version. Small helpers convert single attributes and decide whether bad
 * text throws or gives a fallback.
 */
#include "layout/tablemanager.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "columns/columncatalogue.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "datetimetext.h"
#include "failures.h"
#include "layout/availablecolumns.h"
#include "layout/layoutxmlvalues.h"
#include "numbertext.h"
#include "resourcelibrary.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace schedule {

namespace {

constexpr const char* kElement = "columns";
constexpr const char* kOlderElement = "tablemanager";

// File format versions (major × 100 + minor) at which older content stops.
constexpr std::int64_t kLastVersionWithoutPointSizes = 30;
// Version 30 itself falls on both sides: its font sizes are still rescaled, but a "~" in its
// labels already stays as it is.
constexpr std::int64_t kFirstVersionWithLineBreakLabels = 30;
constexpr std::int64_t kFirstVersionWithCurrentDateNames = 53;
constexpr std::int64_t kFirstVersionWithCatalogueNames = 307;

// What an unreadable width becomes.
constexpr std::int32_t kFallbackWidth = 75;

// Older files stored font sizes in pixels at 96 dpi.
constexpr double kPixelsPerPoint = 1.3333333333333333;

struct PrefixWidth {
  std::int64_t sum = 0;
  std::size_t count = 0;
};

// Adds entries from the left and stops before the next one once the sum has reached `width`. The
// count test lets the first entry in even for a width of 0 or less, so a caller that splits by the
// result always advances on a table with entries. With widths 50, 200 and 65, a `width` of 250
// gives sum 250 and count 2, while 251 takes the third entry too and gives 315 and 3.
PrefixWidth widthUpTo(const std::vector<TableColumn>& columns, int width) {
  PrefixWidth prefix;
  for (const TableColumn& entry : columns) {
    if (prefix.count > 0 && prefix.sum >= width) break;
    prefix.sum += entry.width;
    ++prefix.count;
  }
  return prefix;
}

// The first entry equal to `entry`. The callers refuse an entry that is not in
// the table rather than guess a place for it.
std::vector<TableColumn>::iterator findOrLog(std::vector<TableColumn>& columns, const TableColumn& entry,
                                             const char* attempt) {
  // Equality covers label, width and flag as well as the column object, so a copy taken before a
  // resize no longer matches.
  const auto at = std::find(columns.begin(), columns.end(), entry);
  if (at == columns.end())
    LOG(ERROR) << "Attempt to " << attempt << " '" << entry.label << "', which is not in the table";
  return at;
}

// The file reader's caller reports the conversion error; the line says where.
[[noreturn]] void failConversion(const tinyxml2::XMLElement* element, const char* name, const char* text) {
  LOG(ERROR) << "The table's " << name << " '" << text << "' cannot be read";
  // This call has to throw: readColour and readPadding have no value to go on with afterwards.
  failAttributeConversion(element, name, text);
}

// The attribute as a colour. The alpha is not stored, so the current one stays.
void readColour(const tinyxml2::XMLElement* element, const char* name, const char* olderName, rgb_t& colour) {
  const char* text = attributeOr(element, name, olderName);
  if (!text) return;
  // Converted into a local first, so text that cannot be read leaves `colour` untouched.
  rgb_t read;
  try {
    read = boost::lexical_cast<rgb_t>(text);
  } catch (const boost::bad_lexical_cast&) {
    failConversion(element, name, text);
  }
  read.alpha = colour.alpha;
  colour = read;
}

// Decimal digits with an optional "-" in the classic form: the lexical
// conversion would take the user's digit grouping.
std::int32_t readPadding(const tinyxml2::XMLElement* element, const char* text) {
  try {
    return layoutxml::toInt32(element, "nest_padding", text);
  } catch (const base::file_error&) {
    // Goes through failConversion so that a bad padding is logged in the same way as a bad colour.
    failConversion(element, "nest_padding", text);
  }
}

// The alignment reader logs what it rejects.
template <class Align>
void readAlignment(const tinyxml2::XMLElement* element, const char* name, const char* olderName, Align rejected,
                   Align& align) {
  const char* text = attributeOr(element, name, olderName);
  if (!text) return;
  try {
    align = boost::lexical_cast<Align>(text);
  } catch (const boost::bad_lexical_cast&) {
    // Bad text is replaced here instead of thrown, so a wrong alignment does not stop the table
    // from being read, whereas a wrong colour does.
    align = rejected;
  }
}

// Like strtod: leading blanks, then the longest number; the fraction is
// dropped. Whatever cannot be a width gives the fallback.
std::int32_t readWidth(const char* text) {
  if (!text) return kFallbackWidth;
  std::string_view rest(text);
  while (!rest.empty() && detail::isBlank(rest.front())) rest.remove_prefix(1);
  // from_chars, unlike strtod, takes no leading "+", so it is dropped beforehand.
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  double value = 0.0;
  // Text behind the number is ignored, so "80px" reads as 80. The conversion does not depend on
  // the locale: the decimal separator is a point.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // 2147483648, the first value that int32 cannot hold. Comparing against it still lets
  // 2147483647.9 through, which truncates to 2147483647.
  constexpr double kBeyond = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
  // These tests must come before the cast, which is undefined for a value out of range. from_chars
  // also accepts "inf" and "nan", which the finite test stops. "64.9" gives 64, while "-0.5" gives
  // 75.
  if (error != std::errc() || !std::isfinite(value) || value < 0.0 || value >= kBeyond) return kFallbackWidth;
  return static_cast<std::int32_t>(value);
}

// The search resumes behind the inserted text, so the loop ends even when `to` contains `from`.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

const ResourceLibrary& resourcesOf(const Storepoint* storepoint) {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const ResourceLibrary noResources;
  if (storepoint == nullptr || !storepoint->activityManager) return noResources;
  return storepoint->activityManager->getResourceLibrary();
}

// What a column element of a file is resolved against; the catalogue is built
// on first use only, once per read.
class ColumnResolver {
 public:
  ColumnResolver(std::int64_t fileVersion, Storepoint* storepoint, ProjectManager* project)
      : version(fileVersion), storepoint_(storepoint), project_(project) {}

  // Turns one column element into a table entry, or into nothing when no column is found. From 3.7
  // on the catalogue is tried first and the legacy names only when it has no match; older files go
  // straight to the legacy names. In a version 29 file, data "Early Start" with the name
  // "Early~Start" is looked up as "Current Start" and gets the label "Early\nStart".
  std::optional<TableColumn> resolve(const tinyxml2::XMLElement* element) {
    const char* data = attributeOr(element, "data", "listitemtype");
    if (!data) {
      LOG(ERROR) << "Table column element on line " << element->GetLineNum()
                 << " names no column: it has neither 'data' nor 'listitemtype'; skipped";
      return std::nullopt;
    }
    std::string text = data;
    // A file this old is also older than 3.7, so the renamed text goes to legacyColumn.
    // readColumn, which is given the element itself, would not see the new name.
    if (version < kFirstVersionWithCurrentDateNames) {
      if (text == "Early Start") text = "Current Start";
      if (text == "Early Finish") text = "Current Finish";
    }

    std::shared_ptr<Column> column;
    const char* label = nullptr;
    if (version >= kFirstVersionWithCatalogueNames) {
      column = readColumn(element, catalogue());
      label = element->Attribute("label");
      if (!column) {
        column = legacyColumn(text, element);
        // A legacy column inside a newer file may still carry its header as "name", which is
        // accepted here when "label" is absent.
        label = attributeOr(element, "label", "name");
      }
    } else {
      column = legacyColumn(text, element);
      label = element->Attribute("name");
    }
    if (!column) return std::nullopt;

    std::string header = label ? label : "";
    if (version < kFirstVersionWithLineBreakLabels) replaceAll(header, "~", "\n");
    return TableColumn(std::move(column), std::move(header), readWidth(element->Attribute("width")));
  }

 private:
  const std::vector<std::shared_ptr<Column>>& catalogue() {
    // Resolving a file older than 3.7 does not come here and so does not build the list. The
    // optional records that it was built, so even an empty list is not built twice.
    if (!available) available = makeAvailableColumns(project_, storepoint_, true, false);
    return *available;
  }

  std::shared_ptr<Column> legacyColumn(const std::string& text, const tinyxml2::XMLElement* element) const {
    return makeLegacyColumn(text, project_, namedCode(element), resourcesOf(storepoint_));
  }

  // The legacy "Activity Code" column names its code; a code deleted since is none.
  std::shared_ptr<ActivityCode> namedCode(const tinyxml2::XMLElement* element) const {
    const char* name = attributeOr(element, "activitycode", "subdata");
    if (!name) name = element->Attribute("extra");
    if (!name || *name == '\0' || storepoint_ == nullptr || !storepoint_->activityManager) return nullptr;
    const ActivityCode* code = storepoint_->activityManager->findActivityCodeByName(name);
    // The column gets its own ActivityCode object rather than a pointer to the manager's, so it
    // does not depend on how long that one lives.
    return code ? std::make_shared<ActivityCode>(*code) : nullptr;
  }

  std::int64_t version;
  Storepoint* storepoint_;
  ProjectManager* project_;
  std::optional<std::vector<std::shared_ptr<Column>>> available;
};

}  // namespace

TableManager::TableManager() {
  columns.reserve(5);
  columns.emplace_back(std::make_shared<IdColumn>(), "ID", 50);
  columns.emplace_back(std::make_shared<DescriptionColumn>(), "Description", 200);
  columns.emplace_back(std::make_shared<OriginalDurationColumn>(), "Original\nDuration", 65);
  columns.emplace_back(std::make_shared<CurrentStartColumn>(), "Start", 65);
  columns.emplace_back(std::make_shared<CurrentFinishColumn>(), "Finish", 65);
}

// The cast comes before the multiplication so that the product is formed in 64 bits. The default
// table at depth 2 gives 2 × 5 + 1 + 445 = 456.
std::int64_t TableManager::getTableWidth(int depth) const {
  std::int64_t width = static_cast<std::int64_t>(depth) * nestPadding + 1;
  for (const TableColumn& entry : columns) width += entry.width;
  return width;
}

std::int64_t TableManager::getColumnsWidthUpTo(int width) const { return widthUpTo(columns, width).sum; }

std::size_t TableManager::getColumnCountUpTo(int width) const { return widthUpTo(columns, width).count; }

bool TableManager::addColumn(const TableColumn& entry) {
  columns.push_back(entry);
  return true;
}

bool TableManager::insertColumnBefore(const TableColumn& entry, const TableColumn& reference) {
  const auto at = findOrLog(columns, reference, "insert a column before column");
  if (at == columns.end()) return false;
  columns.insert(at, entry);
  return true;
}

bool TableManager::insertColumnAfter(const TableColumn& entry, const TableColumn& reference) {
  const auto at = findOrLog(columns, reference, "insert a column after column");
  if (at == columns.end()) return false;
  // `at` is a real entry here, so `at + 1` is at most the end, where insert appends.
  columns.insert(at + 1, entry);
  return true;
}

// Works by index because a resized or relabelled entry no longer equals the one it replaces and
// could not be found by value.
bool TableManager::setColumnAt(const TableColumn& entry, std::size_t index) {
  if (index >= columns.size()) return false;
  columns[index] = entry;
  return true;
}

bool TableManager::moveColumnUp(const TableColumn& entry) {
  const auto at = findOrLog(columns, entry, "move up column");
  if (at == columns.end() || at == columns.begin()) return false;
  // The entries trade places by value. If `entry` refers into the table itself, it names the
  // neighbour after this line, so a caller repeating the move needs a copy.
  std::iter_swap(at, at - 1);
  return true;
}

bool TableManager::moveColumnDown(const TableColumn& entry) {
  const auto at = findOrLog(columns, entry, "move down column");
  // The end test has to come first, since stepping past the end iterator is undefined.
  if (at == columns.end() || at + 1 == columns.end()) return false;
  std::iter_swap(at, at + 1);
  return true;
}

bool TableManager::removeColumn(const TableColumn& entry) {
  // Searches without findOrLog, so a missing entry is answered with false but not logged.
  const auto at = std::find(columns.begin(), columns.end(), entry);
  if (at == columns.end()) return false;
  columns.erase(at);
  return true;
}

bool TableManager::serialize(tinyxml2::XMLNode* parent) const {
  if (parent == nullptr || parent->GetDocument() == nullptr) {
    LOG(ERROR) << "Cannot write the table without a parent element";
    return false;
  }
  // Created by the parent's own document, because tinyxml2 links a node only into the document
  // that allocated it. It stays unlinked until InsertEndChild below.
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement(kElement);
  element->SetAttribute("background_color", boost::lexical_cast<std::string>(backgroundColor).c_str());
  element->SetAttribute("font_color", boost::lexical_cast<std::string>(fontColor).c_str());
  font_t::write(element, "font", font);
  element->SetAttribute("vertical_align", boost::lexical_cast<std::string>(verticalAlign).c_str());
  element->SetAttribute("horizontal_align", boost::lexical_cast<std::string>(horizontalAlign).c_str());
  for (const TableColumn& entry : columns) {
    // Flagged entries count in the table width but are left out of the file, so they do not
    // survive saving and loading.
    if (!entry.flag) entry.serialize(element);
  }
  parent->InsertEndChild(element);
  return true;
}

bool TableManager::deserialize(const tinyxml2::XMLElement* element, std::int64_t fileVersion, Storepoint* storepoint,
                               ProjectManager* project) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read the table from a missing element";
    return false;
  }
  const tinyxml2::XMLElement* table = firstChildElementOr(element, kElement, kOlderElement);
  // Lets a caller pass either the layout element or the table element itself.
  if (!table) table = element;

  if (const char* padding = table->Attribute("nest_padding")) {
    nestPadding = readPadding(table, padding);
  }
  readColour(table, "background_color", "bgcolor", backgroundColor);
  readColour(table, "font_color", "fontcolor", fontColor);

  std::optional<font_t> readFont;
  if (table->Attribute("font")) {
    readFont = font_t::parse(table, "font");
  } else if (const tinyxml2::XMLElement* legacyFont = table->FirstChildElement("clcfont")) {
    readFont = font_t::readLegacy(legacyFont);
  }
  if (readFont) {
    // Only a font that came from the file is converted, since the table's present one is already
    // in points. Adding 0.5 before truncating rounds to the nearest: 16 pixels give 12 points, and
    // 15 pixels give 11.25 and so 11.
    if (fileVersion <= kLastVersionWithoutPointSizes && !table->Attribute("use_point_sizing"))
      readFont->points = static_cast<int>(readFont->points / kPixelsPerPoint + 0.5);
    font = *readFont;
  }

  readAlignment(table, "vertical_align", "valign", VAlign::Top, verticalAlign);
  readAlignment(table, "horizontal_align", "halign", HAlign::Center, horizontalAlign);

  // The column elements may sit in a "viewablecolumns" wrapper or directly under the table
  // element; both forms are read by the same loop.
  const tinyxml2::XMLElement* container = table->FirstChildElement("viewablecolumns");
  if (!container) container = table;
  const tinyxml2::XMLElement* first = firstChildElementOr(container, "column", "viewablecol");
  // Without column elements the present entries stay, although the settings read above have
  // already been applied.
  if (!first) return true;

  // Cleared only after the settings that can throw, so a bad colour or padding leaves the old
  // entries in place. From here on nothing restores them: if no element resolves, the table ends
  // up empty and the result is still true.
  columns.clear();
  ColumnResolver resolver(fileVersion, storepoint, project);
  for (const tinyxml2::XMLElement* column = first; column;
       column = nextSiblingElementOr(column, "column", "viewablecol")) {
    if (std::optional<TableColumn> entry = resolver.resolve(column)) columns.push_back(std::move(*entry));
  }
  return true;
}

}  // namespace schedule
