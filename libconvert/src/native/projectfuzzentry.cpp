#include "native/projectfuzzentry.h"

#include "native/carvedsections.h"
#include "native/projectfile.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

namespace {

// The outermost sections: one inside another's children is compared with them.
void collectSections(tinyxml2::XMLNode* node, std::vector<tinyxml2::XMLElement*>& sections) {
  for (tinyxml2::XMLElement* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    const std::string_view name = child->Name();
    if (name == "activities" || name == "relationships") {
      sections.push_back(child);
    } else {
      collectSections(child, sections);
    }
  }
}

std::string printed(const tinyxml2::XMLNode& node) {
  tinyxml2::XMLPrinter printer(nullptr, true);
  node.Accept(&printer);
  return printer.CStr();
}

// What the section readers see: each section's child elements, printed.
std::string sectionChildren(const std::vector<const tinyxml2::XMLElement*>& parts) {
  std::string text;
  for (const tinyxml2::XMLElement* part : parts) {
    for (const tinyxml2::XMLElement* e = part->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
      text += printed(*e);
  }
  return text;
}

[[noreturn]] void carvingDiffers(const char* what) {
  std::fprintf(stderr, "Carved sections differ from the whole document: %s\n", what);
  std::abort();
}

// Whenever the carving takes a text, the document and the sections' children
// it gives must be those of the whole text parsed as one.
void compareCarvedWithWhole(std::string_view text) {
  if (text.starts_with("OVX")) {
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) return;
    text.remove_prefix(lineEnd + 1);
  }
  text = text.substr(0, text.find('\0'));
  tinyxml2::XMLDocument carvedDocument(true, tinyxml2::PRESERVE_WHITESPACE);
  // Pieces as small as the cutting allows, so that small inputs are cut too.
  CarvedSections carved(1);
  if (!carved.parse(carvedDocument, text)) return;
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  if (whole.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) carvingDiffers("only the pieces parse");

  std::vector<tinyxml2::XMLElement*> wholeSections;
  collectSections(&whole, wholeSections);
  std::vector<tinyxml2::XMLElement*> carvedSections;
  collectSections(&carvedDocument, carvedSections);
  if (wholeSections.size() != carvedSections.size()) carvingDiffers("section counts");
  for (std::size_t i = 0; i < wholeSections.size(); ++i) {
    if (sectionChildren({wholeSections[i]}) != sectionChildren(carved.partsOf(carvedSections[i])))
      carvingDiffers("a section's children");
    wholeSections[i]->DeleteChildren();
  }
  if (printed(whole) != printed(carvedDocument)) carvingDiffers("the document around the sections");
}

}  // namespace

int readProjectBytes(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    parseProjectFile(base::silentProgress(), bytes);
  } catch (const std::exception&) {
    // A refusal is the expected outcome for most inputs.
  }
  compareCarvedWithWhole(bytes);
  return 0;
}

}  // namespace prj_convert
