/*
 * Builds the list of default bar styles once and looks styles up by name in lists that callers
 * hold. Small helpers assemble each style from a left endpoint, a bar body and a right endpoint,
 * sharing a few outline and fill constants. The defaults are handed out as one read-only list,
 * while the lookup works on whatever list of shared pointers it is given and does not consult the
 * defaults.
 */
#include "layout/barstyles.h"

#include <algorithm>

namespace schedule {

namespace {

using Bar = BarDrawingInfo::BarInfo;

constexpr rgb_t kBlack(0.0, 0.0, 0.0, 1.0);
const LineStyle kThinOutline(kBlack, 1.0, LineStyle::Solid);
const LineStyle kThickOutline(kBlack, 3.0, LineStyle::Solid);
const FillStyle kGreen(kDefaultBarFill, FillStyle::Solid);

// Width and height both take size, so the symbol's box is square, and the body is green whatever
// the fill of the bar it accompanies.
EndpointInfo vectorEndpoint(int shape, double size) {
  EndpointInfo endpoint;
  endpoint.setType(EndpointInfo::Vector);
  endpoint.setShape(shape);
  endpoint.setSize(size, size);
  endpoint.setOutline(kThinOutline);
  endpoint.setBody(kGreen);
  return endpoint;
}

Bar bar(int type, const LineStyle& outline, const FillStyle& body) {
  Bar result;
  result.setType(type);
  result.setOutline(outline);
  result.setBody(body);
  // Set for Bar::None too, so a style that draws no bar still carries the height, outline and fill
  // it was given.
  result.setHeight(10);
  return result;
}

BarDrawingInfo style(const char* name, const char* description, const EndpointInfo& left, const Bar& body,
                     const EndpointInfo& right, bool describes) {
  BarDrawingInfo result(name, description);
  result.setLeftEndpoint(left);
  result.setBarInfo(body);
  result.setRightEndpoint(right);
  // Of the default styles, only "Completed Activity" passes false and gets no description text to
  // the right of its bar.
  if (describes) {
    TextInfo text;
    text.setType(TextInfo::Description);
    result.setMiddleRightText(text);
  }
  return result;
}

std::vector<BarDrawingInfo> makeDefaultBarStyles() {
  // A default-constructed endpoint stands for a side without a symbol.
  const EndpointInfo none;
  const FillStyle red(rgb_t(1.0, 0.0, 0.0, 1.0), FillStyle::Solid);
  const FillStyle blue(rgb_t(0.0, 0.682, 0.98, 1.0), FillStyle::Solid);
  const FillStyle orange(rgb_t(1.0, 0.682, 0.0, 1.0), FillStyle::Solid);
  const LineStyle noOutline(kBlack, 1.0, LineStyle::Transparent);
  return {
      style("Bar Activity", "Regular, non-critical activity", none, bar(Bar::Rectangle, kThinOutline, kGreen), none,
            true),
      style("Start Milestone", "A start milestone", vectorEndpoint(EndpointInfo::Triangle, 13.0),
            bar(Bar::None, kThickOutline, kGreen), none, true),
      style("Finish Milestone", "A finish milestone", none, bar(Bar::None, kThickOutline, red),
            vectorEndpoint(EndpointInfo::InvertedTriangle, 13.0), true),
      style("Completed Activity", "The completed portion of an activity.", none, bar(Bar::Rectangle, noOutline, blue),
            none, false),
      style("Start Flag", "Signifies the start of a group of activities.", vectorEndpoint(EndpointInfo::Circle, 12.0),
            bar(Bar::None, kThinOutline, kGreen), none, true),
      style("Finish Flag", "Signifies the end of a group of activities.", none, bar(Bar::None, kThinOutline, kGreen),
            vectorEndpoint(EndpointInfo::Circle, 12.0), true),
      style("Hammock", "The total span of a group of activities.", none, bar(Bar::Rectangle, kThinOutline, orange),
            none, true),
  };
}

}  // namespace

const std::vector<BarDrawingInfo>& defaultBarStyles() {
  // Built on the first call, with thread-safe initialisation by the language; the returned
  // reference stays valid until static objects are destroyed at program exit.
  static const std::vector<BarDrawingInfo> styles = makeDefaultBarStyles();
  return styles;
}

std::shared_ptr<BarDrawingInfo> findBarStyle(const std::vector<std::shared_ptr<BarDrawingInfo>>& styles,
                                             std::string_view name) {
  // The null test must come before getName, since the list may hold empty pointers. The result
  // shares ownership with the list's entry: it keeps the style alive after the entry is removed,
  // and a change made through it shows in the list.
  const auto found = std::find_if(styles.begin(), styles.end(), [name](const std::shared_ptr<BarDrawingInfo>& style) {
    return style && style->getName() == name;
  });
  return found == styles.end() ? nullptr : *found;
}

}  // namespace schedule
