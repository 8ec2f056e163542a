/*
 * Converts network lines between a map keyed by uuid and XML entries keyed by ID text, with a
 * function from the caller translating each key. The reader logs and skips an entry it cannot use
 * and goes on to the next, so one bad entry does not cost the others.
 */
#include "layout/networklinesxml.h"

#include "decimaltext.h"
#include "layout/layoutxmlvalues.h"

#include <glog/logging.h>

namespace schedule {

void serializeNetworkLines(const NetworkLineMap& lines, tinyxml2::XMLElement* parent,
                           const std::function<std::string(const Uuid&)>& idOf) {
  // The element is added even when no entry follows, as for an empty map.
  tinyxml2::XMLElement* element = parent->InsertNewChildElement(kNetworkLinesElement);
  for (const auto& [activity, line] : lines) {
    if (line <= 0) continue;
    tinyxml2::XMLElement* entry = element->InsertNewChildElement(kNetworkActivityElement);
    entry->SetAttribute("id", idOf(activity).c_str());
    entry->SetAttribute("line", layoutxml::decimalText(line).c_str());
  }
}

void deserializeNetworkLines(const std::function<Uuid(const std::string&)>& uuidOf, const tinyxml2::XMLElement* parent,
                             NetworkLineMap& lines) {
  // Clearing comes before the lookup, so a null parent or a missing element leaves an empty map,
  // not the previous lines.
  lines.clear();
  const tinyxml2::XMLElement* element = parent ? parent->FirstChildElement(kNetworkLinesElement) : nullptr;
  if (element == nullptr) return;
  for (const auto* entry = element->FirstChildElement(kNetworkActivityElement); entry;
       entry = entry->NextSiblingElement(kNetworkActivityElement)) {
    const char* id = entry->Attribute("id");
    const char* lineText = entry->Attribute("line");
    if (id == nullptr || lineText == nullptr) {
      LOG(WARNING) << "A network line without \"id\" or \"line\" is left out";
      continue;
    }
    const std::optional<std::int32_t> line = base::readInteger<std::int32_t>(lineText);
    if (!line) {
      LOG(WARNING) << "The network line '" << lineText << "' of activity '" << id
                   << "' is not an integer; it is left out";
      continue;
    }
    const Uuid activity = uuidOf(id);
    if (activity.is_nil()) {
      LOG(WARNING) << "The network line of activity '" << id << "' names no copied activity; it is left out";
      continue;
    }
    // When two entries translate to the same uuid, the later one wins. A line of 0 or less is
    // stored here, although serializeNetworkLines would not write it.
    lines[activity] = *line;
  }
}

}  // namespace schedule
