// The layout's own parts of its XML that describe the views: sort order,
// comparisons, timescale, currency, bar styles, criticality and the view
// states of older files. The network's parts are in layout_xmlnetwork.cpp,
// the free texts and images in layout_xmllooseitems.cpp.
//
// Absent attributes that a file of this program always writes keep the
// current value and are logged at WARNING (layoutxml::expectedAttribute): a
// hand-edited or truncated file then loses one setting, not the whole project.
// Values that are present but do not convert throw base::file_error naming
// the attribute (failAttributeConversion),
// except inside a "comparison" entry, where every failure is logged and the
// entry read on.

#include "asciicase.h"
#include "columns/columncatalogue.h"
#include "columns/identitycolumns.h"
#include "datetimetext.h"
#include "layout/availablecolumns.h"
#include "layout/bardrawinginfoxml.h"
#include "layout/layout.h"
#include "layout/layoutxmlvalues.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <tuple>

namespace schedule {

using namespace layoutxml;

namespace {

// Taken from the array's type, so the loops follow its size. The level check in readTimescale
// holds a literal 3 and has to change along with the array.
constexpr std::size_t kTierCount = std::tuple_size_v<decltype(TimescaleTiers::tiers)>;

// One step of reading a "comparison" entry: a failure is logged and the entry
// read on, as the comparisons have always been read.
template <class Step>
void readComparisonStep(const char* what, Step step) {
  // The steps assign the converted value to a field, so when the conversion throws the assignment
  // does not happen and the field keeps its default. Exceptions not derived from std::exception
  // still pass through.
  try {
    step();
  } catch (const std::exception& error) {
    LOG(WARNING) << "Could not read the " << what << " of a storepoint comparison: " << error.what();
  }
}

// Builds the attribute names from the view's name: for "barchart" it looks for
// "barchart_vertical", then the older "barchart_vert". Either element may be null; the fields it
// would have filled keep what `state` came with.
void readViewState(const tinyxml2::XMLElement* scroll, const tinyxml2::XMLElement* devicePerBase, const char* view,
                   ViewState& state) {
  const std::string owner = std::string("View settings of the ") + view;
  const std::string prefix(view);
  if (scroll) {
    if (const char* text =
            expectedAttribute(scroll, (prefix + "_vertical").c_str(), (prefix + "_vert").c_str(), owner)) {
      state.verticalScroll = toInt32(scroll, prefix + "_vertical", text);
    }
    if (const char* text =
            expectedAttribute(scroll, (prefix + "_horizontal").c_str(), (prefix + "_horz").c_str(), owner)) {
      state.horizontalScroll = toInt32(scroll, prefix + "_horizontal", text);
    }
  }
  if (devicePerBase) {
    // Here the attribute is the bare view name, with no suffix, since the element holds one number
    // per view.
    if (const char* text = expectedAttribute(devicePerBase, view, nullptr, owner)) {
      state.devicePerBaseUnit = toDouble(devicePerBase, view, text);
    }
  }
}

}  // namespace

// ---- Sort ----

bool Layout::writeSort(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* sort = element->InsertNewChildElement("sort");
  for (const SortColumn& entry : sortColumns_) {
    // An entry without a column has nothing to serialize and would come back as an unreadable one.
    if (!entry.column) continue;
    tinyxml2::XMLElement* column = sort->InsertNewChildElement("sort_column");
    entry.column->serialize(column);
    setFlag(column, "ascending", entry.ascending);
  }
  return true;
}

// Replaces the sort order with the file's, matching each entry against `available`. Entries keep
// their file order, and one whose column cannot be read is skipped. Without the "sort" element the
// current order stays.
bool Layout::readSort(const tinyxml2::XMLElement* element, const std::vector<std::shared_ptr<Column>>& available) {
  const tinyxml2::XMLElement* sort = element->FirstChildElement("sort");
  if (sort == nullptr) return true;
  const std::string owner = "Sort column of layout '" + name_ + "'";
  sortColumns_.clear();
  for (const auto* entry = sort->FirstChildElement("sort_column"); entry;
       entry = entry->NextSiblingElement("sort_column")) {
    std::shared_ptr<Column> column = readColumn(entry, available);
    if (!column) continue;
    // Ascending is the default, so an entry without the attribute still sorts, and the absence is
    // logged.
    SortColumn read{std::move(column), true};
    if (const char* ascending = expectedAttribute(entry, "ascending", nullptr, owner)) {
      read.ascending = isNotFalse(ascending);
    }
    sortColumns_.push_back(std::move(read));
  }
  // A layout read from a file keeps at least one sort column: if the element is empty or none of
  // its columns could be read, it sorts by ID, ascending.
  if (sortColumns_.empty()) sortColumns_.push_back({std::make_shared<IdColumn>(), true});
  return true;
}

// ---- Comparisons ----

bool Layout::writeComparisons(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* comparisons = element->InsertNewChildElement("comparisons");
  // Without a match column the attribute is left out, and readComparisons then leaves the match
  // column as it is.
  if (matchColumn_) comparisons->SetAttribute("match_by", matchColumn_->name());
  for (const StorepointComparison& comparison : comparisons_) {
    tinyxml2::XMLElement* entry = comparisons->InsertNewChildElement("comparison");
    setUuid(entry, "uuid", comparison.uuid);
    setColour(entry, "color", comparison.colour);
    // Being active is not stored in the comparison but worked out from the layout's storepoint. If
    // that storepoint is not among the comparisons, no entry is marked active.
    setFlag(entry, "active", comparison.uuid == storepointUuid_);
    entry->SetAttribute("list_name", comparison.listName.c_str());
  }
  return true;
}

// Collects the entries in local variables and hands them to the layout after the loop, so the
// early return for the oldest form leaves the layout untouched. `trackNewest` matters just when an
// active entry was found.
bool Layout::readComparisons(const tinyxml2::XMLElement* element, bool trackNewest) {
  const tinyxml2::XMLElement* comparisons = element->FirstChildElement("comparisons");
  if (comparisons == nullptr) {
    LOG(WARNING) << "Layout '" << name_ << "' has no comparisons; the current ones stay";
    return true;
  }
  std::vector<StorepointComparison> read;
  std::optional<StorepointComparison> active;
  for (const auto* entry = comparisons->FirstChildElement("comparison"); entry;
       entry = entry->NextSiblingElement("comparison")) {
    // Comparisons of a form too old to carry over: the layout keeps its own.
    if (entry->Attribute("version") && entry->Attribute("revision")) return true;

    StorepointComparison comparison;
    const std::string owner = "Storepoint comparison of layout '" + name_ + "'";
    if (const char* uuid = expectedAttribute(entry, "uuid", nullptr, owner)) {
      readComparisonStep("uuid", [&] { comparison.uuid = toUuid(entry, "uuid", uuid); });
    }
    // The uuid is the comparison's identity, so without one the entry is skipped. A bad colour is
    // milder: the entry stays, with the default colour.
    if (comparison.uuid.is_nil()) continue;
    if (const char* color = expectedAttribute(entry, "color", nullptr, owner)) {
      readComparisonStep("colour", [&] { comparison.colour = toColour(entry, "color", color); });
    }
    if (const char* listName = attributeOr(entry, "list_name", "listname")) comparison.listName = listName;
    const bool isActive = isTrueIgnoringCase(entry->Attribute("active"));
    // A storepoint is compared once: the first entry for it counts.
    const auto known = std::find_if(read.begin(), read.end(), [&comparison](const StorepointComparison& other) {
      return other.uuid == comparison.uuid;
    });
    if (known != read.end()) {
      LOG(WARNING) << "Layout '" << name_ << "' compares storepoint (" << uuidToString(comparison.uuid)
                   << ") twice; the later entry is dropped";
      // The active mark of a dropped duplicate still counts, but points to the first entry. With
      // A, B and then A marked active, `read` holds A and B, and the active comparison is the
      // first A with its own list name.
      if (isActive) active = *known;
      continue;
    }
    read.push_back(comparison);
    // If several entries are marked active, the last one wins.
    if (isActive) active = comparison;
  }
  // The list is taken over together with an active entry or not at all. When no entry is marked,
  // the storepoint and the comparisons both stay as they were, however many entries were read.
  if (active) {
    setActiveStorepoint(active->uuid, active->listName);
    setComparisons(read);
    if (trackNewest) trackNewestStorepoint(active->uuid);
  }
  // Independent of the active entry: the match column is read even when the comparisons themselves
  // were not taken over.
  if (const char* matchBy = comparisons->Attribute("match_by")) {
    // An unknown name leaves the current column (both calls log).
    setMatchBy(findColumnByName(matchBy, makeAvailableColumns(nullptr, nullptr, false, false)));
  }
  return true;
}

// ---- Timescale ----

bool Layout::writeTimescale(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* timescale = element->InsertNewChildElement("timescale");
  for (std::size_t i = 0; i < kTierCount; ++i) {
    const TimescaleTierSpec& spec = timescaleTiers_.tiers[i];
    tinyxml2::XMLElement* tier = timescale->InsertNewChildElement("tier");
    // Levels count from 1 in the file while the array counts from 0, so tiers[0] is written as
    // level 1.
    tier->SetAttribute("level", decimalText(static_cast<std::int64_t>(i) + 1).c_str());
    tier->SetAttribute("unit", baseUnitText(spec.unit).c_str());
    setFlag(tier, "show", spec.shown);
    setColour(tier, "background_color", spec.backgroundColor);
    font_t::write(tier, "font", spec.font);
    setColour(tier, "font_color", spec.fontColor);
  }
  return true;
}

// Tiers beyond the third are passed over; with fewer than three in the file,
// the lower tiers keep their current settings.
bool Layout::readTimescale(const tinyxml2::XMLElement* element) {
  const tinyxml2::XMLElement* timescale = element->FirstChildElement("timescale");
  if (timescale == nullptr) return true;
  const std::string owner = "Timescale tier of layout '" + name_ + "'";
  // Counts the tiers accepted so far and picks the slot; the level merely filters. Levels 4, 1, 2
  // in the file: 4 is skipped, 1 goes to tiers[0], 2 to tiers[1], and tiers[2] keeps its settings.
  std::size_t next = 0;
  for (const auto* tier = timescale->FirstChildElement("tier"); tier && next < kTierCount;
       tier = tier->NextSiblingElement("tier")) {
    // A tier without a level is accepted after the warning and takes the next slot.
    if (const char* level = expectedAttribute(tier, "level", nullptr, owner);
        level && toInt32(tier, "level", level) > 3)
      continue;
    // Works on a copy of the current tier: absent attributes keep their present values, and a
    // value that throws leaves this tier unchanged, though the tiers before it are already
    // replaced.
    TimescaleTierSpec spec = timescaleTiers_.tiers[next];
    // The font is the exception: it is replaced even when the attribute is absent, by what the
    // older font attributes give.
    spec.font = tier->Attribute("font") ? font_t::parse(tier, "font") : font_t::readLegacy(tier);
    if (const char* show = expectedAttribute(tier, "show", nullptr, owner)) spec.shown = isTrueIgnoringCase(show);
    if (const char* color = attributeOr(tier, "font_color", "fontcolor"))
      spec.fontColor = toColour(tier, "font_color", color);
    if (const char* color = attributeOr(tier, "background_color", "backgroundcolor")) {
      spec.backgroundColor = toColour(tier, "background_color", color);
    }
    if (const char* unit = attributeOr(tier, "unit", nullptr)) spec.unit = toBaseUnit(tier, "unit", unit);
    timescaleTiers_.tiers[next++] = spec;
  }
  return true;
}

// ---- Currency ----

bool Layout::writeCurrency(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* currency = element->InsertNewChildElement("currency");
  currency->SetAttribute("symbol", currency_.symbol.c_str());
  currency->SetAttribute("position", decimalText(currency_.position).c_str());
  currency->SetAttribute("digits", decimalText(currency_.digits).c_str());
  currency->SetAttribute("thousands", currency_.thousandsSeparator.c_str());
  currency->SetAttribute("decimal", currency_.decimalSeparator.c_str());
  return true;
}

// Symbol and digits are reported when absent; position and the two separators are skipped
// silently. Fields are set directly, so digits that do not convert throw after the symbol has
// changed. An empty separator is taken over as it is, since it differs from an absent one.
bool Layout::readCurrency(const tinyxml2::XMLElement* element) {
  const tinyxml2::XMLElement* currency = firstChildElementOr(element, "currency", "currencyoptions");
  if (currency == nullptr) return true;
  const std::string owner = "Currency of layout '" + name_ + "'";
  if (const char* symbol = expectedAttribute(currency, "symbol", nullptr, owner)) currency_.symbol = symbol;
  if (const char* digits = expectedAttribute(currency, "digits", nullptr, owner))
    currency_.digits = toInt32(currency, "digits", digits);
  if (const char* position = currency->Attribute("position"))
    currency_.position = toInt32(currency, "position", position);
  if (const char* thousands = currency->Attribute("thousands")) currency_.thousandsSeparator = thousands;
  if (const char* decimal = currency->Attribute("decimal")) currency_.decimalSeparator = decimal;
  return true;
}

// ---- Bar styles ----

bool Layout::writeBars(tinyxml2::XMLElement* element) const {
  tinyxml2::XMLElement* bars = element->InsertNewChildElement("bars");
  for (const auto& style : bars_) {
    // Slots without a style are passed over, so they do not come back when the file is read.
    if (style) writeBarStyle(bars, *style);
  }
  return true;
}

bool Layout::readBars(const tinyxml2::XMLElement* element, std::int64_t fileVersion) {
  const tinyxml2::XMLElement* bars = element->FirstChildElement("bars");
  if (bars == nullptr) return true;
  // All styles are read before the current ones are cleared. If one of them throws, the layout
  // still has its old bars; swapping the two steps would lose them.
  auto styles = readBarStyles(bars, fileVersion);
  clearBars();
  for (auto& style : styles) addBar(std::move(style));
  return true;
}

// ---- Criticality ----

bool Layout::writeCriticality(tinyxml2::XMLElement* element) const {
  // Another method has no name in the file and reads back as total float.
  if (criticalityMethod_ == TotalFloatCriticality) element->SetAttribute("criticality_method", "total_float");
  if (criticalityMethod_ == PathFloatCriticality) element->SetAttribute("criticality_method", "path_float");
  setColour(element, "critical_color", criticalColor_);
  setFlag(element, "critical_tasks", criticalTasks_);
  setFlag(element, "critical_endpoints", criticalEndpoints_);
  setFlag(element, "critical_milestones", criticalMilestones_);
  setFlag(element, "critical_relationships", criticalRelationships_);
  element->SetAttribute("critical_threshold", decimalText(criticalThreshold_).c_str());
  return true;
}

// The method has three outcomes: a known name sets it, an absent attribute sets total float, and
// an unknown name leaves the current method. "longest_path" is read as path float but written back
// as "path_float".
bool Layout::readCriticality(const tinyxml2::XMLElement* element) {
  if (const char* method = element->Attribute("criticality_method")) {
    if (base::equalsIgnoringAsciiCase(method, "total_float")) {
      criticalityMethod_ = TotalFloatCriticality;
    } else if (base::equalsIgnoringAsciiCase(method, "path_float") ||
               base::equalsIgnoringAsciiCase(method, "longest_path")) {
      criticalityMethod_ = PathFloatCriticality;
    }
  } else {
    criticalityMethod_ = TotalFloatCriticality;
  }
  const char* color = element->Attribute("critical_color");
  // The colour decides whether the rest is read. Without it the layout goes through
  // resetCriticality, and the flags and threshold are not looked at, even if the file has them.
  if (color == nullptr) {
    resetCriticality();
    return true;
  }
  criticalColor_ = toColour(element, "critical_color", color);
  const std::string owner = "Criticality of layout '" + name_ + "'";
  // Takes the member by reference so that an absent flag keeps its current value; the flags of the
  // code options, in contrast, turn true when absent.
  const auto readFlag = [&](const char* name, bool& flag) {
    if (const char* text = expectedAttribute(element, name, nullptr, owner)) flag = isTrueIgnoringCase(text);
  };
  readFlag("critical_tasks", criticalTasks_);
  readFlag("critical_endpoints", criticalEndpoints_);
  readFlag("critical_milestones", criticalMilestones_);
  readFlag("critical_relationships", criticalRelationships_);
  if (const char* threshold = expectedAttribute(element, "critical_threshold", nullptr, owner)) {
    criticalThreshold_ = toInt32(element, "critical_threshold", threshold);
  }
  return true;
}

// ---- View states of older files ----

// Each missing part leaves the states' defaults (no scroll, zoom 1, no device
// units per base unit), logged.
bool Layout::readViewSettings(const tinyxml2::XMLElement* element) {
  const tinyxml2::XMLElement* settings = element->FirstChildElement("view_settings");
  if (settings == nullptr) return true;
  const auto* scroll = settings->FirstChildElement("scroll_position");
  const auto* devicePerBase = firstChildElementOr(settings, "device_per_base", "dev_per_base");
  const auto* zoom = settings->FirstChildElement("zoom");
  // One warning covers the missing elements, and reading goes on with those that are there.
  if (!scroll || !devicePerBase || !zoom) {
    LOG(WARNING) << "View settings of layout '" << name_ << "' lack scroll_position, device_per_base or zoom";
  }
  // Both states start from their defaults and not from the layout's current ones, so old and new
  // view settings are not mixed.
  ViewState barChart;
  ViewState network;
  readViewState(scroll, devicePerBase, "barchart", barChart);
  readViewState(scroll, devicePerBase, "network", network);
  if (zoom) {
    // The zoom element calls the bar chart "gantt" while the other two use "barchart". An absent
    // "gantt" passes silently; an absent "network" is logged.
    if (const char* gantt = zoom->Attribute("gantt")) barChart.zoom = toDouble(zoom, "gantt", gantt);
    const std::string owner = "View settings of layout '" + name_ + "'";
    if (const char* text = expectedAttribute(zoom, "network", nullptr, owner))
      network.zoom = toDouble(zoom, "network", text);
  }
  // Assigned after everything has converted, so a number that throws leaves both current view
  // states whole.
  barChartViewState_ = barChart;
  networkViewState_ = network;
  return true;
}

}  // namespace schedule
