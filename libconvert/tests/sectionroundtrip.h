#pragma once
// The round trip every section test makes: write the section into a
// "storepoint" element, print it, parse the text again and read the new
// element, so that both directions go through the file's text.
//
//   const std::string text = writeSectionAndReadBack(
//       "resources", [&](tinyxml2::XMLElement* e) { serializeResources(e, source); },
//       [&](const tinyxml2::XMLElement* e) { deserializeResources(e, target, finder, tables, version); });

#include "xmltext.h"

#include <tinyxml2.h>

#include <string>

namespace converttest {

// Answers the printed section element.
template <typename Write, typename Read>
std::string writeSectionAndReadBack(const char* section, Write write, Read read) {
  tinyxml2::XMLDocument written;
  tinyxml2::XMLElement* storepoint = written.NewElement("storepoint");
  written.InsertEndChild(storepoint);
  write(storepoint);
  const std::string text = scheduletest::compactXml(storepoint->FirstChildElement(section));
  scheduletest::WrappedXml parsed("storepoint", text);
  read(static_cast<const tinyxml2::XMLElement*>(parsed.root()));
  return text;
}

}  // namespace converttest
