#pragma once
// Text actors: one line of text (SimpleText) or text broken into lines to fit
// the actor's width (WrappedText), drawn with cairo's toy text interface.
//
//   zorbel::ActorParameters at(stage);
//   at.x = 10;
//   at.y = 20;
//   auto label = std::make_shared<zorbel::SimpleText>(at, "Critical path", "DejaVu Sans", 12.0,
//                                                     zorbel::Color(0, 0, 0), true);   // with a halo
//   label->setWeight(1);                                 // bold; grows the actor if wider
//
//   auto note = std::make_shared<zorbel::WrappedText>(at, "Wait for the\nconcrete to cure", "DejaVu Sans",
//                                                     10.0, zorbel::Color(0, 0, 0), zorbel::WrappedText::Top,
//                                                     zorbel::WrappedText::Centre);
//   note->setWidth(80);                                  // rewraps at the next paint
//
// Every setter of the text or the font measures the text again at once, on a
// 1 x 1 ARGB32 image of its own, so measurements do not depend on the device
// painted later. Measuring raises the actor's minimum size to the text; the
// actor's size follows through setMinWidth / setMinHeight, so it only grows (a
// shorter text lowers the minimum and leaves the size alone).
//
// The font is chosen by family name (the system's font matching substitutes a
// similar face when the family is not installed), the normal slant and the
// normal or bold weight. Text is handed to cairo as UTF-8. Text that is not
// valid UTF-8, a family that is not, and font sizes cairo cannot render would
// put the shared paint context into an error state and blank the rest of the
// repaint: they are logged at ERROR and refused or repaired (see the setters).

#include "actor.h"
#include "color.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zorbel {

class Text : public Actor {
 public:
  // Font sizes outside these magnitudes make FreeType fail (0 is accepted: it
  // draws nothing).
  static constexpr double smallestFontSize = 1.0 / 64.0;
  static constexpr double largestFontSize = 10000.0;

  // Builds the actor and stores the text and font with weight 0 (normal); does
  // not measure. Invalid text or family is repaired and an invalid size taken
  // as 0, each logged at ERROR.
  Text(const ActorParameters& parameters, const std::string& initialText, const std::string& family, double size,
       const Color& textColour);

  const std::string& getText() const { return text; }
  const std::string& getFontFamily() const { return fontFamily; }
  double getFontSize() const { return fontSize; }
  // 1 is bold; any other value the normal weight.
  std::int32_t getWeight() const { return weight; }
  const Color& getColour() const { return colour; }

  // Each stores the value unconditionally (no comparison with the old one) and
  // measures again. A text or family that is not valid UTF-8 is logged and
  // stored with each invalid byte replaced by U+FFFD; a size that is not
  // finite, or not 0 and outside [smallestFontSize, largestFontSize] in
  // magnitude, is logged and refused (nothing changes, nothing is measured).
  virtual void setText(const std::string& newText);
  virtual void setFontFamily(const std::string& newFamily);
  virtual void setFontSize(double newSize);
  virtual void setWeight(std::int32_t newWeight);

  // Measures the text and raises the minimum size to it.
  virtual void measure() = 0;

 protected:
  // The actor's decorated box, edges included; false for a NaN coordinate.
  bool boxContains(double x, double y) const;

  // A 1 x 1 ARGB32 image and a context on it with the font selected; both are
  // destroyed with it.
  class MeasuringContext {
   public:
    explicit MeasuringContext(const Text& text);
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    cairo_text_extents_t extents(const std::string& utf8) const;

   private:
    cairo_surface_t* surface;
    cairo_t* context;
  };

  // cairo_select_font_face with the family and weight, then the size.
  void selectFont(cairo_t* context) const;

 private:
  std::string text;
  std::string fontFamily;
  double fontSize;
  std::int32_t weight = 0;
  Color colour;
};

// One line of text. Its baseline lies on the bottom edge of the actor's box
// and it starts at the left edge (bearings and descent are not corrected for).
class SimpleText : public Text {
 public:
  // Grows the actor to the text silently: the first measurement emits no
  // signal.
  SimpleText(const ActorParameters& parameters, const std::string& initialText, const std::string& family, double size,
             const Color& textColour, bool withHalo = false);

  // With a halo, a translucent white outline (line width fontSize / 6) is
  // stroked under the glyphs so the text reads on any background.
  bool hasHalo() const { return halo; }

  int paintContent(SurfaceBase& surface) override;
  bool contains(double x, double y) override;
  // Minimum size := the ink extents' width and height.
  void measure() override;

 private:
  bool halo;
};

// Text broken into lines at spaces to fit the actor's width; line feeds start
// a new line. Lines are rebuilt on every paint from the tokens of the last
// measurement, so a new width rewraps without measuring. Lines are not
// clipped: text that does not fit vertically, or a word wider than the actor,
// paints outside the box.
//
// Wrapping: the text is split into words, single spaces, tabs and line feeds,
// with an empty token between two adjacent separators and at a text that
// starts or ends with one. A line starts at any token but a space or line
// feed and takes following tokens while each one's ink still ends strictly
// inside the width; a line feed or the first token that does not fit ends it.
// Trailing white space is trimmed.
class WrappedText : public Text {
 public:
  // verticalAlignment values; any other value puts the first baseline on the
  // top edge.
  enum VerticalAlignment : std::int32_t { Top = 0, Middle = 1, Bottom = 2, Spread = 3 };
  // horizontalAlignment values; any other value behaves as Left.
  enum HorizontalAlignment : std::int32_t { Left = 0, Centre = 1, Right = 2 };

  struct Token {
    std::string text;
    double inkWidth = 0.0;  // x bearing + width of the token's extents
    double advance = 0.0;   // x advance of the token's extents
  };
  struct Line {
    std::string text;
    double width = 0.0;
  };

  // Measures at once, silently (like SimpleText).
  WrappedText(const ActorParameters& parameters, const std::string& initialText, const std::string& family, double size,
              const Color& textColour, std::int32_t vertical = Top, std::int32_t horizontal = Left);

  std::int32_t getVerticalAlignment() const { return verticalAlignment; }
  std::int32_t getHorizontalAlignment() const { return horizontalAlignment; }
  const std::vector<Token>& getTokens() const { return tokens; }

  // The lines the tokens break into at the given width, each with its width
  // after trimming: the advances of the tokens it keeps (a last token that
  // loses white space of its own counts to the end of its ink). Measures
  // nothing.
  std::vector<Line> wrap(double width) const;

  int paintContent(SurfaceBase& surface) override;
  bool contains(double x, double y) override;
  // Splits the text into tokens and measures each once; minimum width := the
  // widest token's ink, minimum height := 0.
  void measure() override;

 private:
  std::int32_t verticalAlignment;
  std::int32_t horizontalAlignment;
  std::vector<Token> tokens;
};

}  // namespace zorbel
