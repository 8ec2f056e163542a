#include "native/projectfuzzentry.h"

#include "native/carvedsections.h"
#include "native/elementrecord.h"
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

// What the section readers see of an element: its name, its attributes and
// everything inside it.
void describe(const RecordedElement& element, std::string& text) {
  text.append("<").append(element.name());
  element.forEachAttribute([&text](const char* name, const char* value) {
    text.append(" ").append(name).append("=\"").append(value).append("\"");
  });
  text += ">";
  for (const RecordedElement* child = element.firstChild(); child != nullptr; child = child->nextSibling())
    describe(*child, text);
  text += "</>";
}

std::string wholeChildren(const tinyxml2::XMLElement& section) {
  std::string text;
  ElementRecorder recorder;
  for (const tinyxml2::XMLElement* e = section.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    recorder.record(*e);
    describe(recorder.root(), text);
  }
  return text;
}

std::string streamedChildren(const CarvedSections& carved, const tinyxml2::XMLElement& section) {
  std::string text;
  const std::vector<std::size_t>* pieces = carved.piecesOf(&section);
  if (pieces == nullptr) return wholeChildren(section);
  for (const std::size_t piece : *pieces)
    carved.streamPiece(piece, [&text](const RecordedElement& element) { describe(element, text); });
  return text;
}

[[noreturn]] void carvingDiffers(const char* what) {
  std::fprintf(stderr, "Carved sections differ from the whole document: %s\n", what);
  std::abort();
}

// Whenever the carving takes a text and can stream its pieces, the document
// and the sections' children it gives must be those of the whole text parsed
// as one, attribute values and all.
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
  // A piece that cannot be streamed sends the reader to the whole text.
  if (!carved.parse(carvedDocument, text) || !carved.allPiecesStreamable()) return;
  tinyxml2::XMLDocument whole(true, tinyxml2::PRESERVE_WHITESPACE);
  if (whole.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) carvingDiffers("only the pieces parse");

  std::vector<tinyxml2::XMLElement*> wholeSections;
  collectSections(&whole, wholeSections);
  std::vector<tinyxml2::XMLElement*> carvedSections;
  collectSections(&carvedDocument, carvedSections);
  if (wholeSections.size() != carvedSections.size()) carvingDiffers("section counts");
  for (std::size_t i = 0; i < wholeSections.size(); ++i) {
    if (wholeChildren(*wholeSections[i]) != streamedChildren(carved, *carvedSections[i]))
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
