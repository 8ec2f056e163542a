/*
 * Measures, wraps and draws chart text through two process-wide caches, one from font to cairo
 * face and one from face, size and text to extents. Callers first get a face from the font cache,
 * and its address then forms part of the key for the extents. Wrapping and drawing both go through
 * the same cached measuring, so a line drawn again costs a lookup and no new measurement. Nothing
 * is ever removed from either cache, which is what keeps the borrowed faces and the returned
 * references valid.
 */
#include "textmeasuring.h"

#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "utf8.h"

namespace visualization {
namespace {

// Gives back the one reference that creating the face handed to the cache.
struct FaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using OwnedFace = std::unique_ptr<cairo_font_face_t, FaceRelease>;

std::unordered_map<schedule::font_t, OwnedFace>& fontFaceCache() {
  static std::unordered_map<schedule::font_t, OwnedFace> cache;
  return cache;
}

// Lets the inner maps be searched with a string_view, so a hit allocates nothing.
struct TextHash {
  using is_transparent = void;
  // The standard gives a string and a string_view of the same characters the same hash, so a
  // search by view finds a key stored as a string.
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using ExtentsByText = std::unordered_map<std::string, cairo_text_extents_t, TextHash, std::equal_to<>>;

struct FaceAndSize {
  cairo_font_face_t* face = nullptr;
  double size = 0.0;
  friend bool operator==(const FaceAndSize&, const FaceAndSize&) = default;
};
// Mixes the size into the face's hash, so that one face at several sizes does not crowd into one
// bucket.
struct FaceAndSizeHash {
  std::size_t operator()(const FaceAndSize& key) const {
    const std::size_t h = std::hash<const void*>{}(key.face);
    return h ^ (std::hash<double>{}(key.size) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

struct ExtentsCache {
  std::unordered_map<FaceAndSize, ExtentsByText, FaceAndSizeHash> byFace;
  // Goes up on a miss only, so a test can tell a cache hit by an unchanged count.
  std::size_t measured = 0;
};

ExtentsCache& extentsCache() {
  static ExtentsCache cache;
  return cache;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

cairo_font_slant_t slantOf(const schedule::font_t& font) {
  if (font.style == schedule::font_t::Italic) return CAIRO_FONT_SLANT_ITALIC;
  if (font.style == schedule::font_t::Slant) return CAIRO_FONT_SLANT_OBLIQUE;
  return CAIRO_FONT_SLANT_NORMAL;
}

cairo_font_weight_t weightOf(const schedule::font_t& font) {
  return font.weight == schedule::font_t::Bold || font.weight == 2 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
}

}  // namespace

double measuringFontSize(const schedule::font_t& font) { return font.points * kChartUnitsPerPoint; }

double drawingFontSize(const schedule::font_t& font) { return std::round(measuringFontSize(font)); }

// The font as given is the key, even when its name needed repair, so the next call with the same
// bytes hits without repairing again.
cairo_font_face_t* getCairoFontFace(const schedule::font_t& font) {
  auto& cache = fontFaceCache();
  if (auto found = cache.find(font); found != cache.end()) return found->second.get();
  const std::string family = base::isValidUtf8(font.face) ? font.face : base::repairUtf8(font.face);
  OwnedFace face(cairo_toy_font_face_create(family.c_str(), slantOf(font), weightOf(font)));
  return cache.emplace(font, std::move(face)).first->second.get();
}

const cairo_text_extents_t& measureTextCached(std::string_view text, cairo_font_face_t* face, double size,
                                              cairo_t* context) {
  auto& cache = extentsCache();
  // Adding entries to an unordered_map does not move the existing ones, in the outer map or the
  // inner, so references handed out earlier survive this insertion.
  ExtentsByText& byText = cache.byFace[FaceAndSize{face, size}];
  if (auto found = byText.find(text); found != byText.end()) return found->second;

  const std::string valid = base::isValidUtf8(text) ? std::string(text) : base::repairUtf8(text);
  cairo_text_extents_t extents{};
  // The save and restore keep the face and size set for measuring from leaking into the caller's
  // drawing state.
  cairo_save(context);
  cairo_set_font_face(context, face);
  cairo_set_font_size(context, size);
  cairo_text_extents(context, valid.c_str(), &extents);
  cairo_restore(context);
  ++cache.measured;
  return byText.emplace(std::string(text), extents).first->second;
}

// Measures at the unrounded size, so its entries are separate from those of the text operations
// wherever rounding changes the size.
TextSize measureTextSize(cairo_t* context, const schedule::font_t& font, std::string_view text) {
  const cairo_text_extents_t& extents =
      measureTextCached(text, getCairoFontFace(font), measuringFontSize(font), context);
  return TextSize{extents.width, extents.height};
}

TextMeasuringCounts textMeasuringCounts() {
  return TextMeasuringCounts{fontFaceCache().size(), extentsCache().measured};
}

// Stops on the separator after the word, so rest() begins with it: for " ab cd" the first call
// returns "ab" and leaves " cd".
std::string_view WordReader::next() {
  while (position_ < text_.size() && isSeparator(text_[position_])) ++position_;
  const std::size_t start = position_;
  while (position_ < text_.size() && !isSeparator(text_[position_])) ++position_;
  return text_.substr(start, position_ - start);
}

// Looks ahead without moving the position, so wrapText can ask after each word whether it was the
// last.
bool WordReader::atEnd() const {
  for (std::size_t pos = position_; pos < text_.size(); ++pos) {
    if (!isSeparator(text_[pos])) return false;
  }
  return true;
}

WrappedLines wrapText(std::string_view text, cairo_t* context, cairo_font_face_t* face, double maxWidth,
                      double fontSize) {
  WrappedLines result;
  result.width = maxWidth;
  // Declared outside the block because text, and through it the word reader, views this string
  // until the function returns.
  std::string repaired;
  if (!base::isValidUtf8(text)) {
    repaired = base::repairUtf8(text);
    text = repaired;
  }
  WordReader words(text);
  std::string line;
  std::string candidate;
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    const bool last = words.atEnd();
    candidate.assign(line).append(" ").append(word);
    const cairo_text_extents_t& extents = measureTextCached(candidate, face, fontSize, context);
    // A candidate exactly maxWidth wide still fits. With characters 6 wide and a maximum of 30,
    // "aa" fits, but "aa", two spaces and "bb" measure 36, so "aa " is closed and "bb " starts the
    // next line. The height added is the candidate's, with the word that moves on included.
    if (extents.width > maxWidth) {
      result.lines.push_back(std::move(line));
      result.totalHeight += extents.height;
      line.assign(word).append(" ");
      // No further pass will come to close the line just started, so the last word is written out
      // here.
      if (last) {
        result.totalHeight += measureTextCached(line, face, fontSize, context).height;
        result.lines.push_back(std::move(line));
      }
    } else if (last) {
      result.totalHeight += extents.height;
      line.append(word);
      result.lines.push_back(std::move(line));
    } else {
      line.append(word).append(" ");
    }
  }
  return result;
}

void drawWrappedLines(const WrappedLines& lines, double originX, double originY, cairo_t* context,
                      cairo_font_face_t* face, double fontSize) {
  cairo_save(context);
  cairo_set_font_face(context, face);
  cairo_set_font_size(context, fontSize);
  double accumulated = 0.0;
  for (const std::string& line : lines.lines) {
    const cairo_text_extents_t& extents = measureTextCached(line, face, fontSize, context);
    cairo_move_to(context, originX, originY - extents.y_bearing + accumulated);
    if (base::isValidUtf8(line)) {
      cairo_show_text(context, line.c_str());
    } else {
      cairo_show_text(context, base::repairUtf8(line).c_str());
    }
    accumulated += extents.height;
  }
  cairo_restore(context);
}

}  // namespace visualization
