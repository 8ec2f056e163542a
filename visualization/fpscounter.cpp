/*
 * Keeps running totals of paint times and renders them as a small text box with cairo. A paint is
 * bracketed by start and the update without a time, which measures the interval and passes it to
 * the other update, where the counting happens. The text is built from those fields on demand, and
 * draw lays it out line by line. The average covers every frame counted since construction, not a
 * recent window.
 */
#include "fpscounter.h"

#include "layout/font.h"
#include "textmeasuring.h"

#include <charconv>
#include <utility>

namespace visualization {
namespace {

constexpr double kNanosecondsPerSecond = 1e9;
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr double kTextIndent = 5.0;

// The number right-aligned in seven characters, as "%7d" and "%7.3f" print it.
template <class Number>
void appendPadded(std::string& out, Number value, int decimals = -1) {
  // The highest rate, from a frame of 1 ns, prints as 1000000000.000, which is 14 characters and
  // fits easily.
  char digits[64];
  std::to_chars_result result;
  if constexpr (std::is_floating_point_v<Number>) {
    result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  } else {
    result = std::to_chars(digits, digits + sizeof digits, value);
  }
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  // Longer numbers are written in full and push the label to the right.
  if (length < 7) out.append(7 - length, ' ');
  out.append(digits, length);
}

double framesPerSecond(std::int64_t frameTime) {
  // A frame time of zero would divide by zero, so it reads as 0 fps; 25,000,000 ns gives 40.
  return frameTime > 0 ? kNanosecondsPerSecond / static_cast<double>(frameTime) : 0.0;
}

schedule::font_t statisticsFont() {
  schedule::font_t font;
  font.face = "Consolas";
  font.points = 7;
  font.family = schedule::font_t::Modern;
  return font;
}

}  // namespace

FpsCounter::FpsCounter(base::SteadyClockReader readClock) : clock_(std::move(readClock)) {}

void FpsCounter::start() { started_ = clock_(); }

void FpsCounter::update(int operationsDrawn, std::size_t renderCapacity) {
  update(std::chrono::duration_cast<std::chrono::nanoseconds>(clock_() - started_), operationsDrawn, renderCapacity);
}

void FpsCounter::update(std::chrono::nanoseconds frameTime, int operationsDrawn, std::size_t renderCapacity) {
  lastFrame_ = frameTime.count();
  total_ += lastFrame_;
  ++frames_;
  operations_ = operationsDrawn;
  capacity_ = renderCapacity;
}

std::string FpsCounter::text() const {
  if (frames_ == 0) return {};
  // The average rate comes from the mean time, not from the mean of the rates: frames of 15 and 25
  // ms average 20 ms, hence 50 fps. The check above keeps the divisor from being zero.
  const std::int64_t average = total_ / frames_;
  std::string out;
  appendPadded(out, operations_);
  out += " rendered objects\n";
  appendPadded(out, framesPerSecond(lastFrame_), 3);
  // Whole milliseconds, cut rather than rounded: 16,700,000 ns shows as 16 ms.
  out += " instant fps (" + std::to_string(lastFrame_ / kNanosecondsPerMillisecond) + " ms)\n";
  appendPadded(out, framesPerSecond(average), 3);
  out += " average fps (" + std::to_string(average / kNanosecondsPerMillisecond) + " ms)\n";
  appendPadded(out, frames_);
  out += " frames rendered\n";
  appendPadded(out, capacity_);
  out += " render capacity";
  return out;
}

void FpsCounter::draw(cairo_t* cr, double right, double bottom) const {
  if (frames_ == 0) return;
  const double left = right - boxWidth;
  const double top = bottom - boxHeight;
  cairo_save(cr);
  cairo_rectangle(cr, left, top, boxWidth, boxHeight);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.874);
  // The path is preserved through fill and stroke so that the same rectangle can become the clip,
  // which cuts off text wider than the box.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.749, 0.749, 0.749, 0.749);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke_preserve(cr);
  cairo_clip(cr);

  const schedule::font_t font = statisticsFont();
  cairo_set_font_face(cr, getCairoFontFace(font));
  cairo_set_font_size(cr, drawingFontSize(font));
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_font_extents_t metrics{};
  cairo_font_extents(cr, &metrics);
  const std::string lines = text();
  // Cairo places text by its baseline, so the first line starts one ascent below the top edge.
  double baseline = top + metrics.ascent;
  std::size_t begin = 0;
  // The last line has no newline: its end becomes the text's size, and begin then passes it and
  // ends the loop.
  while (begin <= lines.size()) {
    std::size_t end = lines.find('\n', begin);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(begin, end - begin);
    cairo_move_to(cr, left + kTextIndent, baseline);
    cairo_show_text(cr, line.c_str());
    baseline += metrics.height;
    begin = end + 1;
  }
  cairo_restore(cr);
}

}  // namespace visualization
