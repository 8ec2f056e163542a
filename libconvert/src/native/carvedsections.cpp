#include "native/carvedsections.h"

#include "paralleljobs.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <new>
#include <string>

namespace prj_convert {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A section and the element it holds many of.
struct Kind {
  std::string_view startTag;  // "<activities"
  std::string_view endTag;    // "</activities>"
  std::string_view itemTag;   // "<activity"
};
constexpr std::array<Kind, 2> kKinds = {
    {{"<activities", "</activities>", "<activity"}, {"<relationships", "</relationships>", "<relationship"}}};

// The content of one section: from just after its start tag to its end tag;
// empty for a section written as "<activities/>".
struct Content {
  std::size_t begin;
  std::size_t end;
  std::size_t kind;
};

bool endsName(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/'; }

// Just past the '>' that ends the tag whose name ends at `at`, stepping over
// quoted attribute values; npos when the text ends first.
std::size_t pastTag(std::string_view text, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return npos;
}

// The next start tag "<name" (followed by a blank, "/" or ">") at or after
// `at` that ends before `end`.
std::size_t findStartTag(std::string_view text, std::string_view tag, std::size_t at, std::size_t end) {
  while ((at = text.find(tag, at)) != npos && at + tag.size() < end) {
    if (endsName(text[at + tag.size()])) return at;
    at += tag.size();
  }
  return npos;
}

bool findContents(std::string_view text, std::size_t kind, std::vector<Content>& contents) {
  const Kind& k = kKinds[kind];
  for (std::size_t at = 0; (at = findStartTag(text, k.startTag, at, text.size())) != npos;) {
    const std::size_t open = pastTag(text, at + k.startTag.size());
    if (open == npos) return false;
    if (text[open - 2] == '/') {
      contents.push_back({open, open, kind});
      at = open;
      continue;
    }
    const std::size_t close = text.find(k.endTag, open);
    if (close == npos) return false;
    contents.push_back({open, close, kind});
    at = close + k.endTag.size();
  }
  return true;
}

// Markup whose content the search above would misread: comments, CDATA and
// document types ("<!"), and processing instructions ("<?") other than the
// declaration that opens the text.
bool hasOpaqueMarkup(std::string_view text) {
  if (text.find("<!") != npos) return true;
  const std::size_t instruction = text.find("<?");
  return instruction != npos && (instruction != 0 || text.find("<?", 1) != npos);
}

// Cuts `content` into pieces of about `size` bytes, each beginning at an item's
// start tag (the first at the content's own start).
void cutPieces(std::string_view text, const Content& content, std::size_t size, std::vector<std::string_view>& pieces) {
  std::size_t begin = content.begin;
  while (begin < content.end) {
    std::size_t cut = content.end;
    if (content.end - begin > size) {
      const std::size_t next = findStartTag(text, kKinds[content.kind].itemTag, begin + size, content.end);
      if (next != npos) cut = next;
    }
    pieces.push_back(text.substr(begin, cut - begin));
    begin = cut;
  }
}

// The sections of each kind in document order.
void collectSections(const tinyxml2::XMLNode* node,
                     std::array<std::vector<const tinyxml2::XMLElement*>, kKinds.size()>& sections) {
  for (const tinyxml2::XMLElement* child = node->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      if (kKinds[kind].startTag.substr(1) == child->Name()) sections[kind].push_back(child);
    }
    collectSections(child, sections);
  }
}

}  // namespace

bool CarvedSections::parse(tinyxml2::XMLDocument& document, std::string_view text) {
  std::vector<Content> contents;
  for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
    if (!findContents(text, kind, contents)) return false;
  }
  std::sort(contents.begin(), contents.end(), [](const Content& a, const Content& b) { return a.begin < b.begin; });
  std::size_t carvedBytes = 0;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    // A section inside another one's content.
    if (i > 0 && contents[i].begin < contents[i - 1].end) return false;
    carvedBytes += contents[i].end - contents[i].begin;
  }
  if (carvedBytes < 2 * smallestPiece_) return false;

  // Two pieces a thread, so that one slow piece does not hold up the rest.
  const std::size_t pieceSize = std::max(smallestPiece_, carvedBytes / (2 * threadsFor(kMostThreads)));
  pieces_.clear();
  std::vector<std::size_t> firstPiece;
  for (const Content& content : contents) {
    firstPiece.push_back(pieces_.size());
    cutPieces(text, content, pieceSize, pieces_);
  }
  firstPiece.push_back(pieces_.size());
  streamed_.assign(pieces_.size(), 0);
  std::vector<std::size_t> lineBreaks(pieces_.size());
  runJobs(pieces_.size(), [&](std::size_t piece) { lineBreaks[piece] = lineBreaksIn(pieces_[piece]); });

  // The carved contents leave their line breaks behind, so that the parser
  // counts the lines of the elements after them as the file has them.
  std::string rest;
  rest.reserve(text.size() - carvedBytes);
  firstLines_.assign(pieces_.size(), 0);
  std::int64_t line = 1;
  std::size_t from = 0;
  for (std::size_t c = 0; c < contents.size(); ++c) {
    const std::string_view before = text.substr(from, contents[c].begin - from);
    rest.append(before);
    line += static_cast<std::int64_t>(lineBreaksIn(before));
    std::size_t breaks = 0;
    for (std::size_t p = firstPiece[c]; p < firstPiece[c + 1]; ++p) {
      firstLines_[p] = line;
      line += static_cast<std::int64_t>(lineBreaks[p]);
      breaks += lineBreaks[p];
    }
    rest.append(breaks, '\n');
    from = contents[c].end;
  }
  rest.append(text.substr(from));
  if (hasOpaqueMarkup(rest)) return false;

  if (document.Parse(rest.data(), rest.size()) != tinyxml2::XML_SUCCESS) return false;

  std::array<std::vector<const tinyxml2::XMLElement*>, kKinds.size()> sections;
  collectSections(&document, sections);
  std::array<std::size_t, kKinds.size()> found{};
  sections_.clear();
  for (std::size_t c = 0; c < contents.size(); ++c) {
    const std::size_t kind = contents[c].kind;
    if (found[kind] == sections[kind].size()) return false;
    std::vector<std::size_t>& numbers = sections_[sections[kind][found[kind]++]];
    for (std::size_t p = firstPiece[c]; p < firstPiece[c + 1]; ++p) numbers.push_back(p);
  }
  return found[0] == sections[0].size() && found[1] == sections[1].size();
}

const std::vector<std::size_t>* CarvedSections::piecesOf(const tinyxml2::XMLElement* section) const {
  const auto found = sections_.find(section);
  return found == sections_.end() ? nullptr : &found->second;
}

void CarvedSections::streamPiece(std::size_t piece, const PieceItem& item) const {
  if (!prj_convert::streamPiece(pieces_[piece], item, firstLines_[piece])) throw CarvedPieceRefused();
  streamed_[piece] = 1;
}

bool CarvedSections::allPiecesStreamable() const {
  std::atomic<bool> streamable{true};
  runJobs(pieces_.size(), [&](std::size_t piece) {
    try {
      if (streamed_[piece] == 0 && streamable && !isStreamablePiece(pieces_[piece])) streamable = false;
    } catch (const std::bad_alloc&) {
      streamable = false;
    }
  });
  return streamable;
}

const std::vector<std::size_t>* carvedPieces(const CarvedSections* carved, const tinyxml2::XMLElement* section) {
  return carved != nullptr ? carved->piecesOf(section) : nullptr;
}

}  // namespace prj_convert
