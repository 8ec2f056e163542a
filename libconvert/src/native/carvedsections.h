#pragma once
// A large project file spends most of its load in the XML parser, and nearly
// all of its bytes are activities and relationships. CarvedSections cuts the
// content of every "activities" and "relationships" element out of the text
// and parses it on several threads, in pieces of whole "activity" or
// "relationship" elements, while the rest of the document is parsed alongside.
// The section readers then walk the pieces in order as they would the
// section's own children.
//
//   CarvedSections carved;
//   if (!carved.parse(document, text)) parseWhole(document, text);
//   for (const XMLElement* part : carved.partsOf(activitiesElement)) ... part's children ...
//
// Anything unusual makes it give up: a comment, CDATA or a processing
// instruction outside the carved contents, sections inside each other, a
// piece that does not parse, or sections that do not line up with the parsed
// document. The caller then parses the whole text as one document, and that
// path decides what an unusual or broken file gives.

#include <tinyxml2.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prj_convert {

class CarvedSections {
 public:
  // Files with fewer carved bytes than two pieces parse faster whole.
  static constexpr std::size_t kDefaultPieceSize = std::size_t{1} << 20;

  explicit CarvedSections(std::size_t smallestPiece = kDefaultPieceSize) : smallestPiece_(smallestPiece) {}
  // The piece documents are freed on several threads too.
  ~CarvedSections();
  CarvedSections(const CarvedSections&) = delete;
  CarvedSections& operator=(const CarvedSections&) = delete;

  // Parses `text` into `document` with the sections' contents carved out.
  // False when the caller must parse the whole text itself.
  bool parse(tinyxml2::XMLDocument& document, std::string_view text);

  // The elements whose children stand for the children of `section`, in file
  // order: its pieces when it was carved, else the section itself.
  std::vector<const tinyxml2::XMLElement*> partsOf(const tinyxml2::XMLElement* section) const;

 private:
  std::size_t smallestPiece_;
  std::vector<std::unique_ptr<tinyxml2::XMLDocument>> documents_;
  std::unordered_map<const tinyxml2::XMLElement*, std::vector<const tinyxml2::XMLElement*>> pieces_;
};

// The parts of `section` when `carved` is given, else the section itself.
std::vector<const tinyxml2::XMLElement*> sectionParts(const CarvedSections* carved,
                                                      const tinyxml2::XMLElement* section);

}  // namespace prj_convert
