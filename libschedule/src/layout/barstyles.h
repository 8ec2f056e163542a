#pragma once
// The bar styles every layout starts with, and the lookup of a style by name in
// a layout's style list.
//
//   for (const BarDrawingInfo& style : schedule::defaultBarStyles()) ...   // "Bar Activity" first
//   auto body = schedule::findBarStyle(layout.getBars(), schedule::kBarActivityStyle);   // null when renamed
//
// Layout::getBar wraps findBarStyle for callers to whom a missing style is a
// fault; code that can carry on without the style uses findBarStyle.

#include "layout/bardrawinginfo.h"

#include <memory>
#include <string_view>
#include <vector>

namespace schedule {

// The style of an ordinary activity; its body colour is also the colour in
// which a newly compared storepoint is drawn.
inline constexpr std::string_view kBarActivityStyle = "Bar Activity";

// The fill of the default "Bar Activity" body, and the colour a compared
// storepoint takes when that body is transparent or missing.
inline constexpr rgb_t kDefaultBarFill(0.682, 0.98, 0.0, 1.0);

// "Bar Activity", "Start Milestone", "Finish Milestone", "Completed Activity",
// "Start Flag", "Finish Flag", "Hammock", in that order; none a comparison
// style, each bar 10 high.
const std::vector<BarDrawingInfo>& defaultBarStyles();

// The first style named exactly `name` (case matters), or null. Null entries
// are passed over.
std::shared_ptr<BarDrawingInfo> findBarStyle(const std::vector<std::shared_ptr<BarDrawingInfo>>& styles,
                                             std::string_view name);

}  // namespace schedule
