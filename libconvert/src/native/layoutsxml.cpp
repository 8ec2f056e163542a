/*
 * Writes the project's layouts as XML and rebuilds them from it, each element being shared between
 * this code and the layout itself. On writing, the attributes handled here are set first and the
 * layout then adds its own part. On reading, a fresh layout is filled from the same attributes,
 * then reads the rest of the element itself, and joins the project once that has succeeded. An
 * absent attribute mostly leaves what the new layout was constructed with. Writing uses one
 * spelling for each value, while reading also takes older words and an older form of sorting.
 */
#include "native/layoutsxml.h"

#include "asciicase.h"
#include "columns/activitytypecolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/percentcolumns.h"
#include "datetimetext.h"
#include "layout/colour.h"
#include "layout/font.h"
#include "layout/layout.h"
#include "native/conversionerror.h"
#include "native/elementlocation.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"

#include <glog/logging.h>
#include <boost/lexical_cast.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prj_convert {

using schedule::Layout;
using schedule::ScheduleOptions;
using tinyxml2::XMLElement;

namespace {

// "false" is written out as well, because for most flags the readers take an absent attribute as
// "keep the default" and not as false.
const char* boolText(bool value) { return value ? "true" : "false"; }

// "true", or the older word the attribute was once written with.
bool isTrueOr(const char* text, std::string_view olderWord) {
  // A null text counts as false, so the result of Attribute() can be passed in directly. The match
  // is exact, including case: "True" is not accepted.
  return text != nullptr && (std::strcmp(text, "true") == 0 || text == olderWord);
}

// ---- Writing ----

void writeScheduleOptions(XMLElement* element, const ScheduleOptions& options) {
  // Each mode is spread over a pair of flags of which at most one is true: StatusOnMaster gives
  // status_on_master="true" and status_on_current="false".
  element->SetAttribute("status_on_master", boolText(options.statusMode == ScheduleOptions::StatusOnMaster));
  // This flag and the next are stored inverted: useActuals true becomes ignore_actuals="false".
  // readScheduleOptions turns them back, so both sides must change together.
  element->SetAttribute("ignore_actuals", boolText(!options.useActuals));
  element->SetAttribute("ignore_data_date", boolText(!options.useDataDate));
  element->SetAttribute("status_on_current", boolText(options.statusMode == ScheduleOptions::StatusOnCurrent));
  element->SetAttribute("retained_logic", boolText(options.outOfSequenceLogic == ScheduleOptions::RetainedLogic));
  element->SetAttribute("progress_override", boolText(options.outOfSequenceLogic == ScheduleOptions::ProgressOverride));
  element->SetAttribute("contiguous", boolText(options.durationMode == ScheduleOptions::Contiguous));
  element->SetAttribute("interruptible", boolText(options.durationMode == ScheduleOptions::Interruptible));
}

void writeLayout(XMLElement* layouts, Layout& layout, const schedule::ProjectManager& project) {
  XMLElement* element = layouts->InsertNewChildElement("layout");
  element->SetAttribute("name", layout.getName().c_str());
  element->SetAttribute("uuid", schedule::uuidToString(layout.getUuid()).c_str());
  // Which layout is active is the project's knowledge, not the layout's, so the flag comes from
  // comparing uuids.
  element->SetAttribute("active", boolText(layout.getUuid() == project.getActiveLayoutUuid()));
  writeScheduleOptions(element, layout.getScheduleOptions());
  element->SetAttribute("work_remaining", boolText(layout.getWorkRemaining()));
  element->SetAttribute("auto_row_sizing", boolText(layout.getAutoRowSizing()));
  // Written even when rows size themselves, since readTableRows reads the size whenever
  // auto_row_sizing is present, whatever its value.
  element->SetAttribute("custom_row_size", layout.getCustomRowSize());
  schedule::font_t::write(element, "row_font", layout.getRowFont());
  element->SetAttribute("row_foreground", schedule::rgbText(layout.getRowForeground()).c_str());
  element->SetAttribute("row_background", schedule::rgbText(layout.getRowBackground()).c_str());
  element->SetAttribute("row_grid_lines_color", schedule::rgbText(layout.getRowGridLinesColor()).c_str());
  element->SetAttribute("show_relationships", boolText(layout.getShowRelationships()));
  element->SetAttribute("show_nondriving_relationships", boolText(layout.getShowNonDrivingRelationships()));
  element->SetAttribute("show_retained_logic_relationships", boolText(layout.getShowRetainedLogicRelationships()));
  element->SetAttribute("layout_style", layout.getViewKind() == Layout::BarChart ? "bar" : "network");
  // Comes after the file's own attributes and works on the same element, so a name used on both
  // sides would collide.
  layout.serialize(element, project);
}

// ---- Reading ----

// Each exclusive pair is read member after member, so when a file sets both,
// the later one wins: status on current over status on master, progress
// override over retained logic.
void readScheduleOptions(const XMLElement* element, ScheduleOptions& options) {
  // A flag can select its mode but not deselect it: with both flags of a pair absent or "false",
  // the mode the options already had stays.
  if (isTrueOr(element->Attribute("status_on_master"), "yes")) options.statusMode = ScheduleOptions::StatusOnMaster;
  // Compared with "false", unlike the flags around it: any other text turns the option off, and a
  // missing attribute leaves it unchanged.
  if (const char* text = element->Attribute("ignore_actuals")) options.useActuals = std::strcmp(text, "false") == 0;
  if (const char* text = element->Attribute("ignore_data_date")) options.useDataDate = std::strcmp(text, "false") == 0;
  if (isTrueOr(element->Attribute("status_on_current"), "yes")) options.statusMode = ScheduleOptions::StatusOnCurrent;
  if (isTrueOr(element->Attribute("retained_logic"), "yes"))
    options.outOfSequenceLogic = ScheduleOptions::RetainedLogic;
  if (isTrueOr(element->Attribute("progress_override"), "yes"))
    options.outOfSequenceLogic = ScheduleOptions::ProgressOverride;
  // This attribute settles the duration mode alone. Its counterpart "interruptible" is written for
  // the pair's sake but not consulted here.
  if (const char* text = element->Attribute("contiguous")) {
    options.durationMode =
        std::strcmp(text, "false") == 0 ? ScheduleOptions::Interruptible : ScheduleOptions::Contiguous;
  }
}

// A colour in the layouts' lenient form: components above 255 are kept as
// they are. Text of another form throws conversion_error.
schedule::rgb_t requireColour(const XMLElement& element, const char* attribute, const char* text) {
  // lexical_cast also fails when characters are left over after the colour. Its exception carries
  // neither the text nor the place, so both are added here.
  try {
    return boost::lexical_cast<schedule::rgb_t>(text);
  } catch (const boost::bad_lexical_cast&) {
    throw conversion_error(std::string("Could not convert colour '") + text + "'", elementLocation(element, attribute));
  }
}

void readTableRows(const XMLElement* element, Layout& layout) {
  // The two row settings are read as a unit: without auto_row_sizing, a custom_row_size in the
  // file is ignored and both defaults stay.
  if (const char* autoSizing = element->Attribute("auto_row_sizing")) {
    layout.setAutoRowSizing(isTrueOr(autoSizing, "on"));
    layout.setCustomRowSize(readingAttribute(
        *element, "custom_row_size", [element] { return requireWrappedInt32(element->Attribute("custom_row_size")); }));
  }
  // Without this check, a layout lacking the attribute would have its default font replaced by
  // whatever parse makes of nothing.
  if (element->Attribute("row_font") != nullptr) layout.setRowFont(schedule::font_t::parse(element, "row_font"));
  if (const char* text = element->Attribute("row_foreground"))
    layout.setRowForeground(requireColour(*element, "row_foreground", text));
  if (const char* text = element->Attribute("row_background"))
    layout.setRowBackground(requireColour(*element, "row_background", text));
  if (const char* text = element->Attribute("row_grid_lines_color"))
    layout.setRowGridLinesColor(requireColour(*element, "row_grid_lines_color", text));
}

void readDisplay(const XMLElement* element, Layout& layout) {
  // The older word for the display switches is "on", where the scheduling flags take "yes". The
  // words are not interchangeable: "yes" here switches the relationships off.
  if (const char* text = element->Attribute("show_relationships")) layout.setShowRelationships(isTrueOr(text, "on"));
  if (const char* text = element->Attribute("show_nondriving_relationships"))
    layout.setShowNonDrivingRelationships(isTrueOr(text, "on"));
  if (const char* text = element->Attribute("show_retained_logic_relationships"))
    layout.setShowRetainedLogicRelationships(isTrueOr(text, "on"));
  // Any word but "bar" selects the network view, mirroring writeLayout, which writes "network" for
  // every kind other than BarChart.
  if (const char* text = element->Attribute("layout_style"))
    layout.setViewKind(std::strcmp(text, "bar") == 0 ? Layout::BarChart : Layout::Network);
}

// The column an older file sorted by; null for a name it never wrote.
std::shared_ptr<schedule::Column> olderSortColumn(std::string_view name, const schedule::ProjectManager& project) {
  using namespace schedule;
  // These names belong to the file format and match exactly, so they must stay as they are even if
  // a column class is renamed.
  if (name == "id") return std::make_shared<IdColumn>();
  if (name == "description") return std::make_shared<DescriptionColumn>();
  if (name == "original_duration") return std::make_shared<OriginalDurationColumn>();
  // A bare "start" or "finish" means the current dates; the late dates have names of their own
  // below.
  if (name == "start") return std::make_shared<CurrentStartColumn>();
  if (name == "finish") return std::make_shared<CurrentFinishColumn>();
  if (name == "actual_duration") return std::make_shared<ActualDurationColumn>();
  if (name == "late_start") return std::make_shared<LateStartColumn>();
  if (name == "late_finish") return std::make_shared<LateFinishColumn>();
  if (name == "activity_type") return std::make_shared<ActivityTypeColumn>();
  if (name == "budgeted_cost") return std::make_shared<BudgetedCostColumn>();
  if (name == "cost_to_date") return std::make_shared<CostToDateColumn>(&project);
  if (name == "cost_account") return std::make_shared<CostAccountColumn>();
  if (name == "free_float") return std::make_shared<FreeFloatColumn>();
  if (name == "total_float") return std::make_shared<TotalFloatColumn>();
  if (name == "path_float") return std::make_shared<PathFloatColumn>();
  if (name == "remaining_duration") return std::make_shared<RemainingDurationColumn>();
  // The unqualified name stands for the percentage at completion.
  if (name == "percent_complete") return std::make_shared<AtCompletionPercentCompleteColumn>();
  if (name == "calendar") return std::make_shared<CalendarColumn>();
  return nullptr;
}

// Older files sorted by one column. A name of no column is logged and leaves
// the sort as it was; a missing direction is descending.
void readOlderSort(const XMLElement* element, Layout& layout, const schedule::ProjectManager& project) {
  // Without sort_by there is nothing to convert. Leaving here also keeps a null name from reaching
  // the string_view parameter of olderSortColumn.
  const char* name = element->Attribute("sort_by");
  if (name == nullptr) return;
  std::shared_ptr<schedule::Column> column = olderSortColumn(name, project);
  if (!column) {
    LOG(ERROR) << "Unknown sort column '" << name << "' in layout '" << layout.getName() << "'";
    return;
  }
  // The direction ignores case, unlike the other flags: "True" sorts ascending here, though
  // isTrueOr would reject it.
  const char* ascending = element->Attribute("sort_by_ascending");
  layout.setSortColumns(
      {{std::move(column), ascending != nullptr && base::equalsIgnoringAsciiCase(ascending, "true")}});
}

// The layout an element describes, or null when the layout could not read
// itself (logged).
std::unique_ptr<Layout> readLayout(const XMLElement* element, schedule::ProjectManager& project,
                                   FormatVersion version) {
  // A missing uuid is replaced by a new one, so such a layout has another identity after each
  // load. A malformed uuid is an error instead and ends the load.
  const char* uuidText = element->Attribute("uuid");
  const schedule::Uuid uuid = uuidText != nullptr
                                  ? readingAttribute(*element, "uuid", [uuidText] { return requireUuid(uuidText); })
                                  : schedule::newUuid();
  const char* name = element->Attribute("name");
  auto layout = std::make_unique<Layout>(name != nullptr ? name : "", uuid);
  readScheduleOptions(element, layout->getScheduleOptions());
  // Set unconditionally, so here a missing attribute means false and not the layout's default.
  layout->setWorkRemaining(isTrueOr(element->Attribute("work_remaining"), "yes"));
  readTableRows(element, *layout);
  readDisplay(element, *layout);
  readOlderSort(element, *layout, project);
  // Runs after the file's attributes are applied, so the layout's own reading has the last word on
  // anything both of them set. The version goes in as a single number, 0.53 as 53.
  if (!layout->deserialize(element, project, version.fileVersion())) {
    LOG(ERROR) << "<layout> not self loaded";
    return nullptr;
  }
  // Cleared after the last step that fills the layout, so that loading it does not count as a
  // change to it.
  layout->setModified(false);
  return layout;
}

}  // namespace

void serializeLayouts(XMLElement* root, const schedule::ProjectManager& project) {
  // The section element is created even for a project without layouts; reading it back then adds
  // none and succeeds.
  XMLElement* layouts = root->InsertNewChildElement("layouts");
  for (const auto& layout : project.getLayouts()) writeLayout(layouts, *layout, project);
}

bool deserializeLayouts(const XMLElement* root, schedule::ProjectManager& project, FormatVersion version) {
  // Tested before the root is touched: 0.24 is refused, 0.25 is read.
  if (version < kSectionsVersion) {
    LOG(ERROR) << "<layouts> not loaded";
    return false;
  }
  const XMLElement* layouts = root->FirstChildElement("layouts");
  // An absent section is a success, unlike a version that is too old, so the caller cannot tell it
  // from an empty one.
  if (layouts == nullptr) return true;
  for (const XMLElement* element = layouts->FirstChildElement("layout"); element != nullptr;
       element = element->NextSiblingElement("layout")) {
    // The layout reads most of its element itself and names what it cannot
    // convert as the model does; the file's readers name it conversion_error.
    std::unique_ptr<Layout> layout = readingElement(
        *element, [&] { return readingModelPart([&] { return readLayout(element, project, version); }); });
    if (!layout) return false;
    // Copied before the move below, which leaves the pointer empty while the uuid is still needed
    // to activate the layout. Activation has to follow addLayout, because the project looks the
    // uuid up among its layouts.
    const schedule::Uuid uuid = layout->getUuid();
    project.addLayout(std::move(layout));
    // A refused layout's flag names no layout: the project logs that and
    // keeps its active layout.
    if (isTrueOr(element->Attribute("active"), "yes")) project.setActiveLayout(uuid);
  }
  return true;
}

}  // namespace prj_convert
