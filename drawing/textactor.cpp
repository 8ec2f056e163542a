/*
 * Turns strings into text that cairo can measure and paint, on one line or wrapped. The setters
 * repair text and family, refuse sizes cairo cannot render, store the value and call measure(),
 * which loads the font into a small private context and raises the actor's minimum size. Painting
 * selects the same font on the surface's context. For wrapped text, measure() leaves a token list
 * from which wrap() builds the lines at each paint, so the tokens must match the current text and
 * font.
 */
#include "textactor.h"

#include "decimaltext.h"
#include "surface.h"
#include "utf8.h"

#include <glog/logging.h>
#include <boost/algorithm/string/trim.hpp>
#include <boost/tokenizer.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <locale>
#include <utility>

namespace zorbel {

namespace {

// cairo refuses the Unicode noncharacters (U+FDD0..U+FDEF and every U+xxFFFE,
// U+xxFFFF) as it refuses ill-formed bytes: either would put the context into
// an error state.
bool cairoAccepts(char32_t codePoint) {
  // Masking off the lowest bit tests both endings at once: 0x1FFFE and 0x1FFFF both give 0xFFFE.
  return !(codePoint >= 0xFDD0 && codePoint <= 0xFDEF) && (codePoint & 0xFFFE) != 0xFFFE;
}

// The text with every maximal ill-formed subpart replaced by one U+FFFD, as
// everywhere else, and every byte of a noncharacter by one U+FFFD, so that the
// marks show how much cairo would have refused; true in `repaired` when
// anything was replaced.
std::string acceptedText(const std::string& text, bool& repaired) {
  repaired = false;
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const base::DecodedCodePoint c = base::decodeCodePoint(text, i);
    if (c.wellFormed && cairoAccepts(c.codePoint)) {
      result.append(text, i, c.length);
    } else {
      // The noncharacter U+FFFE takes three bytes and so becomes three marks, while an ill-formed
      // subpart becomes one mark whatever its length.
      const std::size_t marks = c.wellFormed ? c.length : 1;
      for (std::size_t k = 0; k < marks; ++k) result += base::kReplacementCharacterUtf8;
      repaired = true;
    }
    i += c.length;
  }
  return result;
}

std::string checkedUtf8(const std::string& value, const char* what) {
  bool repaired = false;
  std::string accepted = acceptedText(value, repaired);
  if (repaired) LOG(ERROR) << "Text actor " << what << " is not valid UTF-8; invalid bytes are shown as U+FFFD";
  return accepted;
}

// NaN fails every comparison and infinity exceeds the upper bound, so both are refused. The sign
// is ignored: -12 passes as 12 does.
bool acceptableFontSize(double size) {
  const double magnitude = std::fabs(size);
  return size == 0.0 || (magnitude >= Text::smallestFontSize && magnitude <= Text::largestFontSize);
}

// White space as the C locale classifies it: text must wrap the same in every
// process locale.
const std::locale& classicLocale() {
  static const std::locale classic = std::locale::classic();
  return classic;
}

// An empty string counts as blank, which lets wrap() step over empty tokens at a line's end.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(c, classicLocale()); });
}

}  // namespace

// Derived constructors must do the first measurement: measure() is still pure virtual while this
// one runs.
Text::Text(const ActorParameters& parameters, const std::string& initialText, const std::string& family, double size,
           const Color& textColour)
    : Actor(parameters),
      text(checkedUtf8(initialText, "text")),
      fontFamily(checkedUtf8(family, "font family")),
      fontSize(size),
      colour(textColour) {
  if (!acceptableFontSize(size)) {
    LOG(ERROR) << "Text actor font size " << base::realText(size) << " cannot be rendered; using 0";
    this->fontSize = 0.0;
  }
}

void Text::setText(const std::string& newText) {
  // The stored text has been checked already, so setText(getText()) just measures again; the
  // derived constructors use this for their first measurement.
  if (&newText != &text) text = checkedUtf8(newText, "text");
  measure();
}

void Text::setFontFamily(const std::string& newFamily) {
  if (&newFamily != &fontFamily) fontFamily = checkedUtf8(newFamily, "font family");
  measure();
}

void Text::setFontSize(double newSize) {
  if (!acceptableFontSize(newSize)) {
    LOG(ERROR) << "Text actor font size " << base::realText(newSize) << " cannot be rendered; keeping "
               << base::realText(fontSize);
    return;
  }
  fontSize = newSize;
  measure();
}

void Text::setWeight(std::int32_t newWeight) {
  weight = newWeight;
  measure();
}

bool Text::boxContains(double x, double y) const {
  return getX() <= x && x <= getRight() && getY() <= y && y <= getBottom();
}

void Text::selectFont(cairo_t* context) const {
  cairo_select_font_face(context, fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         weight == 1 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, fontSize);
}

Text::MeasuringContext::MeasuringContext(const Text& text)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), context(cairo_create(surface)) {
  text.selectFont(context);
}

Text::MeasuringContext::~MeasuringContext() {
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

cairo_text_extents_t Text::MeasuringContext::extents(const std::string& utf8) const {
  cairo_text_extents_t result{};
  cairo_text_extents(context, utf8.c_str(), &result);
  return result;
}

SimpleText::SimpleText(const ActorParameters& parameters, const std::string& initialText, const std::string& family,
                       double size, const Color& textColour, bool withHalo)
    : Text(parameters, initialText, family, size, textColour), halo(withHalo) {
  blockSignals();
  setText(getText());
  unblockSignals();
}

int SimpleText::paintContent(SurfaceBase& surface) {
  cairo_t* context = surface.getContext();
  const double x = getX();
  const double baseline = getY() + getHeight();
  cairo_save(context);
  selectFont(context);
  // The halo goes first so that the glyphs cover the inner half of the stroke. At font size 12 the
  // line is 2 wide and shows 1 beyond the glyph edge.
  if (halo) {
    cairo_move_to(context, x, baseline);
    cairo_text_path(context, getText().c_str());
    cairo_set_source_rgba(context, 1.0, 1.0, 1.0, 0.8);
    cairo_set_line_width(context, getFontSize() / 6);
    cairo_stroke(context);
  }
  getColour().setAsSource(surface);
  cairo_move_to(context, x, baseline);
  cairo_show_text(context, getText().c_str());
  cairo_restore(context);
  return 1;
}

bool SimpleText::contains(double x, double y) { return boxContains(x, y); }

void SimpleText::measure() {
  const MeasuringContext measuring(*this);
  const cairo_text_extents_t extents = measuring.extents(getText());
  setMinWidth(extents.width);
  setMinHeight(extents.height);
}

WrappedText::WrappedText(const ActorParameters& parameters, const std::string& initialText, const std::string& family,
                         double size, const Color& textColour, std::int32_t vertical, std::int32_t horizontal)
    : Text(parameters, initialText, family, size, textColour),
      verticalAlignment(vertical),
      horizontalAlignment(horizontal) {
  blockSignals();
  setText(getText());
  unblockSignals();
}

bool WrappedText::contains(double x, double y) { return boxContains(x, y); }

void WrappedText::measure() {
  const MeasuringContext measuring(*this);
  tokens.clear();
  // Delimiters are tokens of their own, and the empty tokens between adjacent
  // delimiters start lines (a blank line between two line feeds).
  const boost::char_separator<char> separator("", " \t\n", boost::keep_empty_tokens);
  const boost::tokenizer<boost::char_separator<char>> pieces(getText(), separator);
  for (const std::string& piece : pieces) {
    const cairo_text_extents_t extents = measuring.extents(piece);
    // The ink width decides whether a token still fits on a line; the advance places whatever
    // follows it.
    tokens.push_back(Token{piece, extents.x_bearing + extents.width, extents.x_advance});
  }
  // The tokenizer yields nothing for an empty text; one empty line keeps the
  // actor's painting and wrapping uniform.
  if (tokens.empty()) tokens.push_back(Token{});
  double widest = 0.0;
  for (const Token& token : tokens) widest = std::max(widest, token.inkWidth);
  setMinWidth(widest);
  // The height needed depends on the width the text is wrapped to, so none is demanded here.
  setMinHeight(0.0);
}

std::vector<WrappedText::Line> WrappedText::wrap(double width) const {
  std::vector<Line> lines;
  std::size_t next = 0;
  while (next < tokens.size()) {
    if (tokens[next].text == " " || tokens[next].text == "\n") {
      ++next;
      continue;
    }
    // The first token is taken whatever its width, so the loop advances even when a word is wider
    // than the actor.
    const std::size_t first = next++;
    Line line{tokens[first].text, tokens[first].advance};
    // Say two words have ink 11 and advance 12, and the space between them ink 0 and advance 4. At
    // width 28 the second word fits, since 11 + 16 < 28. At width 27 it does not, and trimming the
    // space takes the line's width from 16 back to 12.
    while (next < tokens.size() && tokens[next].text != "\n" && tokens[next].inkWidth + line.width < width) {
      line.text += tokens[next].text;
      line.width += tokens[next].advance;
      ++next;
    }
    const std::size_t untrimmedLength = line.text.size();
    boost::algorithm::trim_right(line.text, classicLocale());
    if (line.text.size() != untrimmedLength) {
      // Take the trailing blank tokens off the width; a last word that lost
      // white space of its own (a carriage return) counts to the end of its
      // ink.
      std::size_t removed = untrimmedLength - line.text.size();
      std::size_t last = next;
      // Each trailing blank token was trimmed whole, so the byte count cannot drop below zero.
      // What is left over was lost by the last word itself: "b\r" leaves 1.
      while (last > first && isBlank(tokens[last - 1].text)) {
        removed -= tokens[last - 1].text.size();
        line.width -= tokens[last - 1].advance;
        --last;
      }
      if (last == first) {
        line.width = 0.0;
      } else if (removed != 0) {
        line.width += tokens[last - 1].inkWidth - tokens[last - 1].advance;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int WrappedText::paintContent(SurfaceBase& surface) {
  cairo_t* context = surface.getContext();
  const double x = getX();
  const double y = getY();
  const double width = getWidth();
  const double height = getHeight();
  getColour().setAsSource(surface);
  selectFont(context);
  cairo_font_extents_t font{};
  cairo_font_extents(context, &font);

  const std::vector<Line> lines = wrap(width);
  const double count = static_cast<double>(lines.size());
  double step = font.height;
  double firstBaseline = y;
  switch (verticalAlignment) {
    case Top:
      firstBaseline = y + font.ascent;
      break;
    case Middle:
      // With y 0, height 100, ascent 8, descent 2, font height 10 and three lines, the first
      // baseline is 50 - (15 - 8) = 43 and the block runs from 35 to 65.
      firstBaseline = y + height / 2 - (count / 2 * step - font.ascent);
      break;
    case Bottom:
      // The same numbers give 100 - 20 - 2 = 78, so the last baseline is 98 and its descent ends
      // on the bottom edge.
      firstBaseline = y + height - (count - 1) * step - font.descent;
      break;
    case Spread:
      // Line spacing comes from the box, not the font: height 92 with the same font and three
      // lines gives a step of 30 and baselines at 19, 49 and 79.
      step = (height - font.descent) / count;
      firstBaseline = y + font.ascent / 2 + step / 2;
      break;
    default:
      break;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double lineX = x;
    if (horizontalAlignment == Centre) lineX = x + width / 2 - lines[i].width / 2;
    if (horizontalAlignment == Right) lineX = x + width - lines[i].width;
    cairo_move_to(context, lineX, firstBaseline + static_cast<double>(i) * step);
    cairo_show_text(context, lines[i].text.c_str());
  }
  return 1;
}

}  // namespace zorbel
