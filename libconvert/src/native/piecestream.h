#pragma once
// A carved piece of an "activities" or "relationships" section
// (carvedsections.h) read with expat straight from the file's text: each
// element of the piece, with everything inside it, goes to `item` once its end
// tag is read, and its room is used again for the next one. No document is
// built, so a section of any size takes the room of its largest element.
//
//   if (!streamPiece(piece, [&](const RecordedElement& activity) { ... })) ...  // read the file whole
//
// False when the piece is not well-formed, or holds what the whole-document
// parser reads otherwise: a raw tab or line break inside an attribute value
// (XML turns it into a blank, that parser keeps it) or elements nested deeper
// than that parser takes. Such a piece must be read by that parser, with the
// whole file. What `item` throws ends the reading and is thrown on.

#include "native/elementrecord.h"

#include <functional>
#include <string_view>

namespace prj_convert {

using PieceItem = std::function<void(const RecordedElement&)>;

bool streamPiece(std::string_view piece, const PieceItem& item);
// Whether streamPiece would read the piece to its end, recording nothing.
bool isStreamablePiece(std::string_view piece);

}  // namespace prj_convert
