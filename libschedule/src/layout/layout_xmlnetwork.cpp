// The layout's XML parts that describe the network diagram and the grouping
// by activity codes: the network's fonts and colours, the code options, the
// network line of each activity, the dates beside the nodes and the rolled-up
// groups.
//
// Absent attributes that a file of this program always writes keep the
// current value and are logged at WARNING; values that do not convert throw
// base::file_error naming the attribute (failAttributeConversion).

#include "activitycode.h"
#include "activitymanager.h"
#include "datetimetext.h"
#include "layout/layout.h"
#include "layout/layoutxmlvalues.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace schedule {

using namespace layoutxml;

namespace {

using CodesByName = std::map<std::string, const ActivityCode*>;

// Makes one "node_date" per shown date in the map's order, so the file is sorted by ID. A hidden
// date leaves no trace in the file, neither its position nor its font or colour. The list element
// is made even when no date is shown; readNodeDates then finds no entries in it and stores
// nothing.
void writeNodeDates(tinyxml2::XMLElement* element, const char* name,
                    const std::map<std::string, NodeDateOptions>& dates) {
  tinyxml2::XMLElement* list = element->InsertNewChildElement(name);
  for (const auto& [id, options] : dates) {
    if (!options.shown) continue;
    tinyxml2::XMLElement* date = list->InsertNewChildElement("node_date");
    date->SetAttribute("id", id.c_str());
    date->SetAttribute("alignment", nodeDatePositionName(options).c_str());
    font_t::writeLegacy(date, options.font);
    setColour(date, "foreground_color", options.foreground);
  }
}

// Finds the position by turning each of the four into its name and comparing, so the spelling is
// kept in nodeDatePositionName alone and writing and reading cannot drift apart. The match is
// exact, case included; a missing or unknown alignment gives Top without a log entry.
std::int32_t nodeDatePosition(const char* alignment) {
  if (alignment == nullptr) return NodeDateOptions::Top;
  for (const std::int32_t position :
       {NodeDateOptions::Top, NodeDateOptions::Right, NodeDateOptions::Bottom, NodeDateOptions::Left}) {
    // nodeDatePositionName takes whole options, so a throwaway set carries the position; its other
    // fields are fillers.
    if (nodeDatePositionName(NodeDateOptions{false, position, {}, {}}) == alignment) return position;
  }
  return NodeDateOptions::Top;
}

// Each shown date of the element `name`, as `store` (id, options) takes it.
template <class Store>
void readNodeDates(const tinyxml2::XMLElement* element, const char* name, const std::string& owner, Store store) {
  const tinyxml2::XMLElement* list = element->FirstChildElement(name);
  // Without the list `store` is not called, so the layout's dates stay as they are.
  if (list == nullptr) return;
  for (const auto* date = list->FirstChildElement("node_date"); date; date = date->NextSiblingElement("node_date")) {
    const char* id = expectedAttribute(date, "id", nullptr, owner);
    if (id == nullptr) continue;
    // Fresh options for each date: an absent colour gives the default of NodeDateOptions, not the
    // colour of the entry before or the one the layout has now.
    NodeDateOptions options;
    options.shown = true;
    options.position = nodeDatePosition(date->Attribute("alignment"));
    options.font = font_t::readLegacy(date);
    if (const char* color = expectedAttribute(date, "foreground_color", nullptr, owner)) {
      options.foreground = toColour(date, "foreground_color", color);
    }
    // Nothing is cleared beforehand, so this function leaves alone the dates that the file does
    // not list. An ID listed twice is stored twice, in file order.
    store(id, options);
  }
}

// The code and value that an older file named; logged and nothing when either
// is unknown.
std::optional<std::pair<Uuid, Uuid>> codeValueByName(const char* codeName, const char* valueName,
                                                     const CodesByName& codesByName) {
  const auto code = codesByName.find(codeName);
  if (code == codesByName.end() || code->second == nullptr) {
    LOG(ERROR) << "Could not lookup code \"" << codeName << "\" during rolled up deserialization";
    return std::nullopt;
  }
  const ActivityCode& activityCode = *code->second;
  const ActivityCode::Value* value = activityCode.findValueByName(valueName);
  // The none value is tried after findValueByName has failed, so an ordinary value found under the
  // same name wins over it.
  if (value == nullptr && activityCode.getNoneValue().name == valueName) value = &activityCode.getNoneValue();
  if (value == nullptr) {
    LOG(ERROR) << "Could not lookup code value \"" << valueName << "\" within code \"" << codeName
               << "\" during rolled up deserialization";
    return std::nullopt;
  }
  return std::make_pair(activityCode.getUuid(), value->uuid);
}

// The node of one "rolledup" element with its subtree; nothing when its code
// or value cannot be found, which drops the subtree too.
std::optional<RolledUpStates> readRolledUpNode(const tinyxml2::XMLElement* element, const CodesByName& codesByName) {
  RolledUpStates node;
  const char* codeUuid = element->Attribute("code_uuid");
  const char* valueUuid = element->Attribute("value_uuid");
  const char* codeName = element->Attribute("code");
  const char* valueName = element->Attribute("value");
  // Uuids win when both forms are there, and are taken as they stand: no lookup checks that such a
  // code or value exists. A pair must be complete, so a code_uuid with just a value name fits
  // neither branch and the group is dropped.
  if (codeUuid && valueUuid) {
    node.codeUuid = toUuid(element, "code_uuid", codeUuid);
    node.valueUuid = toUuid(element, "value_uuid", valueUuid);
  } else if (codeName && valueName) {
    const auto pair = codeValueByName(codeName, valueName, codesByName);
    // Leaving before the loop over the children is what drops the subtree; codeValueByName has
    // already logged the reason.
    if (!pair) return std::nullopt;
    std::tie(node.codeUuid, node.valueUuid) = *pair;
  } else {
    LOG(WARNING) << "A rolled up group names neither code and value uuids nor code and value; it is dropped";
    return std::nullopt;
  }
  node.rolledUp = isTrueIgnoringCase(element->Attribute("rolledup"));
  for (const auto* child = element->FirstChildElement("rolledup"); child;
       child = child->NextSiblingElement("rolledup")) {
    // A child that cannot be resolved is left out by itself; its siblings are still read and keep
    // their order. The recursion goes as deep as the elements are nested.
    if (auto read = readRolledUpNode(child, codesByName)) node.children.push_back(std::move(*read));
  }
  return node;
}

}  // namespace

// ---- Network settings ----

bool Layout::writeNetworkSettings(tinyxml2::XMLElement* element) const {
  font_t::write(element, "network_description_font", networkDescriptionFont_);
  setFlag(element, "network_nodes_visible", networkNodesVisible_);
  font_t::write(element, "network_node_font", networkNodeFont_);
  setColour(element, "network_completed_duration_color", networkCompletedDurationColor_);
  setColour(element, "network_noncritical_duration_color", networkNoncriticalDurationColor_);
  element->SetAttribute("network_line_height", decimalText(networkLineHeight_).c_str());
  return true;
}

// An absent attribute keeps its member's value, here without a warning. Members are set as they
// are read, so a value that throws leaves the earlier ones changed: a bad network_line_height is
// met after the fonts and colours have been taken over.
bool Layout::readNetworkSettings(const tinyxml2::XMLElement* element) {
  if (element->Attribute("network_description_font")) {
    networkDescriptionFont_ = font_t::parse(element, "network_description_font");
  }
  if (element->Attribute("network_node_font")) networkNodeFont_ = font_t::parse(element, "network_node_font");
  if (const char* visible = element->Attribute("network_nodes_visible")) networkNodesVisible_ = isNotFalse(visible);
  if (const char* color = element->Attribute("network_completed_duration_color")) {
    networkCompletedDurationColor_ = toColour(element, "network_completed_duration_color", color);
  }
  if (const char* color = element->Attribute("network_noncritical_duration_color")) {
    networkNoncriticalDurationColor_ = toColour(element, "network_noncritical_duration_color", color);
  }
  if (const char* height = element->Attribute("network_line_height"))
    networkLineHeight_ = toInt32(element, "network_line_height", height);
  return true;
}

// ---- Code options ----

bool Layout::writeCodeOptions(tinyxml2::XMLElement* element) const {
  // The three flags stand on the list element and hold for all options; each option then gets an
  // entry in the order of codeOptions_, which readCodeOptions restores by appending.
  tinyxml2::XMLElement* options = element->InsertNewChildElement("code_options");
  setFlag(options, "network_labels_visible", codeLabelsVisible_);
  setFlag(options, "network_outlines_visible", codeOutlinesVisible_);
  setFlag(options, "network_backgrounds_visible", codeBackgroundsVisible_);
  for (const CodeOption& option : codeOptions_) {
    tinyxml2::XMLElement* entry = options->InsertNewChildElement("code_option");
    setFlag(entry, "shown", option.shown);
    setColour(entry, "color", option.color);
    setUuid(entry, "code_uuid", option.codeUuid);
    setColour(entry, "font_color", option.fontColor);
    font_t::write(entry, "font", option.font);
  }
  return true;
}

// Without the element nothing changes; with it, the whole list and the three flags are replaced.
// Element and attribute names are accepted in the current and the older spelling.
bool Layout::readCodeOptions(const tinyxml2::XMLElement* element, const CodesByName& codesByName) {
  const tinyxml2::XMLElement* options = firstChildElementOr(element, "code_options", "codeoptions");
  if (options == nullptr) return true;
  // An absent flag counts as true here instead of keeping the current value, and is not logged by
  // this lambda. So an element without any of the three shows labels, outlines and backgrounds.
  const auto readFlag = [options](const char* name, const char* olderName) {
    const char* text = attributeOr(options, name, olderName);
    return text == nullptr || isTrueIgnoringCase(text);
  };
  codeLabelsVisible_ = readFlag("network_labels_visible", "net_labels_visible");
  codeOutlinesVisible_ = readFlag("network_outlines_visible", "net_outlines_visible");
  codeBackgroundsVisible_ = readFlag("network_backgrounds_visible", "net_backgrounds_visible");

  const std::string owner = "Code option of layout '" + name_ + "'";
  // Cleared before the entries are read: an element without usable entries leaves the list empty,
  // and a value that throws leaves just the options read before it.
  codeOptions_.clear();
  for (const auto* entry = firstChildElementOr(options, "code_option", "option"); entry;
       entry = nextSiblingElementOr(entry, "code_option", "option")) {
    CodeOption option;
    // A uuid is kept without asking whether the code exists; a name has to be resolved through
    // codesByName, since an option stores the uuid alone. If both are present the name is ignored.
    if (const char* uuid = entry->Attribute("code_uuid")) {
      option.codeUuid = toUuid(entry, "code_uuid", uuid);
    } else if (const char* codeName = entry->Attribute("code")) {
      const auto code = codesByName.find(codeName);
      if (code == codesByName.end() || code->second == nullptr) {
        LOG(WARNING) << owner << " names the unknown code \"" << codeName << "\"; it is dropped";
        continue;
      }
      option.codeUuid = code->second->getUuid();
    } else {
      LOG(WARNING) << owner << " names no code; it is dropped";
      continue;
    }
    option.shown = isTrueIgnoringCase(entry->Attribute("shown"));
    if (const char* color = expectedAttribute(entry, "color", nullptr, owner))
      option.color = toColour(entry, "color", color);
    // The conversion is given the current name even when the text came from "fontcolor", so an
    // error in an older file speaks of font_color.
    if (const char* color = expectedAttribute(entry, "font_color", "fontcolor", owner)) {
      option.fontColor = toColour(entry, "font_color", color);
    }
    // Newer files hold the font in one attribute, older ones spread it over the entry. The font is
    // set either way, so it does not depend on the layout's previous options.
    option.font = entry->Attribute("font") ? font_t::parse(entry, "font") : font_t::readLegacy(entry);
    codeOptions_.push_back(option);
  }
  return true;
}

// ---- Network lines ----

// Sorted by line, then ID: the file does not depend on the map's order.
bool Layout::writeNetworkLines(tinyxml2::XMLElement* element, const Storepoint* storepoint) const {
  tinyxml2::XMLElement* lines = element->InsertNewChildElement("network_lines");
  // The layout keys its lines by activity uuid while the file names activity IDs, so writing needs
  // the schedule to translate. Without a storepoint every line above 0 counts as unknown and the
  // list element stays empty.
  const ActivityManager* schedule = storepoint ? storepoint->activityManager.get() : nullptr;
  std::vector<std::pair<std::int32_t, std::string>> entries;
  std::size_t unknown = 0;
  for (const auto& [activity, line] : networkLines_) {
    // Lines of 0 or less are passed over before the lookup, so they are not counted among the
    // unknown activities either.
    if (line <= 0) continue;
    if (schedule == nullptr || !schedule->hasActivityUuid(activity)) {
      ++unknown;
      continue;
    }
    // The double dereference relies on the hasActivityUuid check just above; keep the two
    // together.
    entries.emplace_back(line, (*schedule->getActivityByUuid(activity))->getId());
  }
  if (unknown > 0) {
    LOG(WARNING) << "Layout '" << name_ << "' keeps the network lines of " << unknown
                 << " activities that its storepoint does not have; they are not written";
  }
  // Pairs compare by line first, then by ID as text: (2, "B"), (1, "Z"), (2, "A") become (1, "Z"),
  // (2, "A"), (2, "B"). On the same line "A10" comes before "A9", because '1' sorts before '9'.
  std::sort(entries.begin(), entries.end());
  for (const auto& [line, id] : entries) {
    tinyxml2::XMLElement* entry = lines->InsertNewChildElement("network_activity");
    entry->SetAttribute("id", id.c_str());
    entry->SetAttribute("line", decimalText(line).c_str());
  }
  return true;
}

// Reverses writeNetworkLines: activity IDs from the file are turned back into uuids through the
// storepoint's schedule, so that storepoint must already have its activities. Without the list
// element the current lines stay.
bool Layout::readNetworkLines(const tinyxml2::XMLElement* element, const Storepoint* storepoint) {
  const tinyxml2::XMLElement* lines = element->FirstChildElement("network_lines");
  if (lines == nullptr) return true;
  const ActivityManager* schedule = storepoint ? storepoint->activityManager.get() : nullptr;
  const std::string owner = "Network line of layout '" + name_ + "'";
  // The lines and their maximum are reset together; a maximum left from the old lines could exceed
  // all that are read now. Without a storepoint both stay reset, since no ID can be resolved.
  networkLines_.clear();
  maxNetworkLine_ = 0;
  std::size_t unknown = 0;
  for (const auto* entry = lines->FirstChildElement("network_activity"); entry;
       entry = entry->NextSiblingElement("network_activity")) {
    const char* id = expectedAttribute(entry, "id", nullptr, owner);
    const char* line = expectedAttribute(entry, "line", nullptr, owner);
    // Both attributes are fetched before this test, so an entry lacking both gets both of them
    // reported.
    if (id == nullptr || line == nullptr) continue;
    // Converted before the activity is looked up, so a malformed line throws even when its
    // activity is unknown and would have been dropped.
    const std::int32_t number = toInt32(entry, "line", line);
    // As setNetworkLine: a negative line means none.
    if (number < 0) continue;
    if (schedule == nullptr || !schedule->hasActivity(id)) {
      ++unknown;
      continue;
    }
    storeNetworkLine((*schedule->getActivity(id))->getUuid(), number);
  }
  // One warning with the count replaces one per activity, which would flood the log when a layout
  // is read against another schedule.
  if (unknown > 0) {
    LOG(WARNING) << "Layout '" << name_ << "' has network lines for " << unknown
                 << " activity IDs that its storepoint does not have; they are dropped";
  }
  return true;
}

// ---- Node dates ----

bool Layout::writeStartNodeDates(tinyxml2::XMLElement* element) const {
  writeNodeDates(element, "network_start_node_dates", startNodeDates_);
  return true;
}

bool Layout::readStartNodeDates(const tinyxml2::XMLElement* element) {
  // Dates go through setStartNodeDate instead of straight into the map, so reading obeys the same
  // rules as any other change.
  readNodeDates(element, "network_start_node_dates", "Start node date of layout '" + name_ + "'",
                [this](const std::string& id, const NodeDateOptions& options) { setStartNodeDate(id, options); });
  return true;
}

bool Layout::writeFinishNodeDates(tinyxml2::XMLElement* element) const {
  writeNodeDates(element, "network_finish_node_dates", finishNodeDates_);
  return true;
}

bool Layout::readFinishNodeDates(const tinyxml2::XMLElement* element) {
  readNodeDates(element, "network_finish_node_dates", "Finish node date of layout '" + name_ + "'",
                [this](const std::string& id, const NodeDateOptions& options) { setFinishNodeDate(id, options); });
  return true;
}

// ---- Rolled-up groups ----

bool Layout::writeRolledUpStates(tinyxml2::XMLElement* element) const {
  return rolledUpStates_.serialize(element->InsertNewChildElement("rolledup_states"));
}

// The first "rolledup" element stands for the root, whose own attributes say
// nothing; the groups inside it are appended below the layout's root.
bool Layout::readRolledUpStates(const tinyxml2::XMLElement* element, const CodesByName& codesByName) {
  const tinyxml2::XMLElement* states = element->FirstChildElement("rolledup_states");
  // A missing wrapper and a wrapper without a root both end as null here, and the current groups
  // then stay.
  const tinyxml2::XMLElement* root = states ? states->FirstChildElement("rolledup") : nullptr;
  if (root == nullptr) return true;
  for (const auto* child = root->FirstChildElement("rolledup"); child; child = child->NextSiblingElement("rolledup")) {
    // The root's children are read one by one instead of the root itself, because readRolledUpNode
    // would drop a root that names no code, and all groups with it.
    if (auto node = readRolledUpNode(child, codesByName)) rolledUpStates_.children.push_back(std::move(*node));
  }
  return true;
}

}  // namespace schedule
