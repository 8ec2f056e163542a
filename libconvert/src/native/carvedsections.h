#pragma once
// A large project file spends most of its load in the XML parser, and nearly
// all of its bytes are activities and relationships. CarvedSections cuts the
// content of every "activities" and "relationships" element out of the text,
// in pieces of whole "activity" or "relationship" elements, and parses only
// the rest of the document. The section readers stream the pieces
// (piecestream.h), in order and on several threads, straight into the
// schedule: no document is ever built of them. Lines are the file's own
// wherever a reading fails: the document keeps the carved contents' line
// breaks, and a piece knows the line it begins on.
//
//   CarvedSections carved;
//   if (!carved.parse(document, text)) parseWhole(document, text);
//   for (std::size_t piece : *carved.piecesOf(activitiesElement)) carved.streamPiece(piece, readActivity);
//   if (!carved.allPiecesStreamable()) ... read the file again, whole ...
//
// Anything unusual makes it give up: a comment, CDATA or a processing
// instruction outside the carved contents, sections inside each other, or
// sections that do not line up with the parsed document. The caller then
// parses the whole text as one document, and that path decides what an
// unusual or broken file gives. A piece is only parsed when it is read, so a
// piece that cannot be streamed shows late: streamPiece throws
// CarvedPieceRefused, and a load that ends any other way asks
// allPiecesStreamable. Either way, a file with such a piece is read again
// whole, and gives what it gives that way.

#include <tinyxml2.h>

#include "native/piecestream.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prj_convert {

// A carved piece that only the whole-document parser can read.
class CarvedPieceRefused : public std::runtime_error {
 public:
  CarvedPieceRefused() : std::runtime_error("A carved piece of the file cannot be streamed") {}
};

class CarvedSections {
 public:
  // Files with fewer carved bytes than two pieces parse faster whole.
  static constexpr std::size_t kDefaultPieceSize = std::size_t{1} << 20;

  explicit CarvedSections(std::size_t smallestPiece = kDefaultPieceSize) : smallestPiece_(smallestPiece) {}
  CarvedSections(const CarvedSections&) = delete;
  CarvedSections& operator=(const CarvedSections&) = delete;

  // Parses `text` into `document` with the sections' contents carved out.
  // The pieces are views of `text`, which must outlive their reading. False
  // when the caller must parse the whole text itself.
  bool parse(tinyxml2::XMLDocument& document, std::string_view text);

  // The numbers of the pieces of `section`, in file order; null when it was
  // not carved (its children are in the document).
  const std::vector<std::size_t>* piecesOf(const tinyxml2::XMLElement* section) const;
  // Streams piece `piece` into `item` (piecestream.h); a base::file_error out
  // of `item` names the line of the file its element begins on. Throws
  // CarvedPieceRefused when it cannot be streamed. Pieces may be streamed on
  // several threads at once, each piece on one.
  void streamPiece(std::size_t piece, const PieceItem& item) const;
  // The text of piece `piece`.
  std::string_view pieceText(std::size_t piece) const { return pieces_[piece]; }
  // Whether every piece can be streamed: those not yet streamed to their end
  // are checked now, on several threads.
  bool allPiecesStreamable() const;

 private:
  std::size_t smallestPiece_;
  std::vector<std::string_view> pieces_;
  // Per piece: the line of the file it begins on.
  std::vector<std::int64_t> firstLines_;
  // Per piece: streamed to its end, so known to be readable.
  mutable std::vector<std::uint8_t> streamed_;
  std::unordered_map<const tinyxml2::XMLElement*, std::vector<std::size_t>> sections_;
};

// The pieces of `section` when `carved` is given and carved it, else null.
const std::vector<std::size_t>* carvedPieces(const CarvedSections* carved, const tinyxml2::XMLElement* section);

}  // namespace prj_convert
