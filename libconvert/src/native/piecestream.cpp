#include "native/piecestream.h"

#include "failures.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <new>
#include <optional>

namespace prj_convert {

namespace {

// A piece is a run of elements; wrapped, it is one document, and an end tag
// without its start tag is an error instead of the end of the document.
constexpr std::string_view kOpen = "<piece>";
constexpr std::string_view kClose = "</piece>";
// Far deeper than the readers look, and well within what the whole-document
// parser takes before it gives up.
constexpr std::size_t kDeepest = 32;
// expat takes its input in lengths that fit an int.
constexpr std::size_t kChunk = std::size_t{1} << 24;

struct PieceReader {
  XML_Parser parser = nullptr;
  std::string_view piece;
  // Null when the piece is only checked.
  const PieceItem* item = nullptr;
  // The line of the file the piece begins on.
  std::int64_t firstLine = 1;
  // Where in the piece the element being recorded begins.
  std::size_t itemStart = 0;
  ElementRecorder recorder;
  // The wrapping element counts as 1.
  std::size_t depth = 0;
  bool refused = false;
  std::exception_ptr failure;

  bool stopped() const { return refused || failure; }
  void refuse() {
    refused = true;
    XML_StopParser(parser, XML_FALSE);
  }
  void fail() {
    failure = std::current_exception();
    XML_StopParser(parser, XML_FALSE);
  }
};

// Whether the start tag's text holds a tab, carriage return or line feed
// inside a quoted value.
bool hasRawBlankInValue(std::string_view tag) {
  char quote = 0;
  for (const char c : tag) {
    if (c == '"' || c == '\'') {
      if (quote == 0) {
        quote = c;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (quote != 0 && (c == '\t' || c == '\n' || c == '\r')) {
      return true;
    }
  }
  return false;
}

// Where in the piece the markup expat is reporting begins; none inside the
// wrapping.
std::optional<std::size_t> currentOffset(const PieceReader& reader) {
  const XML_Index at = XML_GetCurrentByteIndex(reader.parser) - static_cast<XML_Index>(kOpen.size());
  if (at < 0 || static_cast<std::size_t>(at) >= reader.piece.size()) return std::nullopt;
  return static_cast<std::size_t>(at);
}

// The text of the start tag expat is reporting, inside the piece.
std::string_view currentTag(const PieceReader& reader) {
  const std::optional<std::size_t> at = currentOffset(reader);
  const int count = XML_GetCurrentByteCount(reader.parser);
  if (!at || count <= 0) return {};
  return reader.piece.substr(*at, static_cast<std::size_t>(count));
}

// The line of the file the element being recorded begins on; counted only
// when a reading fails.
std::int64_t itemLine(const PieceReader& reader) {
  return reader.firstLine + static_cast<std::int64_t>(lineBreaksIn(reader.piece.substr(0, reader.itemStart)));
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  PieceReader& reader = *static_cast<PieceReader*>(data);
  if (reader.stopped()) return;
  if (++reader.depth > kDeepest) return reader.refuse();
  if (attributes[0] != nullptr && hasRawBlankInValue(currentTag(reader))) return reader.refuse();
  if (reader.item == nullptr || reader.depth == 1) return;
  try {
    if (reader.depth == 2) {
      reader.recorder.clear();
      reader.itemStart = currentOffset(reader).value_or(0);
    }
    reader.recorder.open(name, attributes);
  } catch (...) {
    reader.fail();
  }
}

void XMLCALL endElement(void* data, const XML_Char*) {
  PieceReader& reader = *static_cast<PieceReader*>(data);
  if (reader.stopped()) return;
  --reader.depth;
  if (reader.item == nullptr || reader.depth == 0) return;
  reader.recorder.close();
  if (reader.depth > 1) return;
  try {
    (*reader.item)(reader.recorder.root());
  } catch (base::file_error& failure) {
    failure.locate({.line = itemLine(reader)});
    reader.fail();
  } catch (...) {
    reader.fail();
  }
}

class ParserHolder {
 public:
  ParserHolder() : parser_(XML_ParserCreate("UTF-8")) {
    if (parser_ == nullptr) throw std::bad_alloc();
  }
  ~ParserHolder() { XML_ParserFree(parser_); }
  ParserHolder(const ParserHolder&) = delete;
  ParserHolder& operator=(const ParserHolder&) = delete;
  XML_Parser get() const { return parser_; }

 private:
  XML_Parser parser_;
};

bool read(std::string_view piece, const PieceItem* item, std::int64_t firstLine) {
  const ParserHolder holder;
  PieceReader reader;
  reader.parser = holder.get();
  reader.piece = piece;
  reader.item = item;
  reader.firstLine = firstLine;
  XML_SetUserData(reader.parser, &reader);
  XML_SetElementHandler(reader.parser, startElement, endElement);
  const auto feed = [&reader](std::string_view bytes, bool last) {
    return XML_Parse(reader.parser, bytes.data(), static_cast<int>(bytes.size()), last ? XML_TRUE : XML_FALSE) ==
           XML_STATUS_OK;
  };
  bool parsed = feed(kOpen, false);
  for (std::size_t at = 0; parsed && at < piece.size(); at += kChunk) parsed = feed(piece.substr(at, kChunk), false);
  parsed = parsed && feed(kClose, true);
  if (reader.failure) std::rethrow_exception(reader.failure);
  return parsed && !reader.refused;
}

}  // namespace

bool streamPiece(std::string_view piece, const PieceItem& item, std::int64_t firstLine) {
  return read(piece, &item, firstLine);
}

bool isStreamablePiece(std::string_view piece) { return read(piece, nullptr, 1); }

std::size_t lineBreaksIn(std::string_view text) {
  // memchr passes over a long run without a line break, as a written file is
  // one, many bytes at a time.
  std::size_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
    ++count;
    ++at;
  }
  return count;
}

}  // namespace prj_convert
