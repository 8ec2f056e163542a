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
// whole file. What `item` throws ends the reading and is thrown on; a
// base::file_error that names no line gets its element's, counted from
// `firstLine`, the line of the file the piece begins on.

#include "native/elementrecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace prj_convert {

using PieceItem = std::function<void(const RecordedElement&)>;

bool streamPiece(std::string_view piece, const PieceItem& item, std::int64_t firstLine = 1);
// The line breaks in `text`: what follows it lies that many lines below
// where it begins.
std::size_t lineBreaksIn(std::string_view text);
// Whether streamPiece would read the piece to its end, recording nothing.
bool isStreamablePiece(std::string_view piece);

}  // namespace prj_convert
