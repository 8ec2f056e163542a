/*
 * Keeps the layout's list of bar styles: it fills in default styles, finds styles by name and
 * derives recoloured copies of six of them for compared storepoints. Base and comparison styles
 * share bars_, told apart by a flag on the style. Comparison styles are derived data:
 * syncComparisonBars drops them and builds them anew from the base styles and comparisons_, so it
 * has to run after either changes, with the base styles already in the list.
 */
#include "layout/barstyles.h"
#include "layout/layout.h"

#include <glog/logging.h>

#include <array>
#include <stdexcept>

namespace schedule {

namespace {

// Which fill of a base style carries the compared storepoint's colour: the part
// that shows the activity's extent or its one date.
enum class ColouredPart { Bar, LeftEndpoint, RightEndpoint };

struct ComparedStyle {
  const char* base;
  ColouredPart part;
};

// "Completed Activity" has no comparison form: progress is drawn for the key
// storepoint only.
constexpr std::array<ComparedStyle, 6> kComparedStyles{{
    {"Bar Activity", ColouredPart::Bar},
    {"Start Milestone", ColouredPart::LeftEndpoint},
    {"Finish Milestone", ColouredPart::RightEndpoint},
    {"Start Flag", ColouredPart::LeftEndpoint},
    {"Finish Flag", ColouredPart::RightEndpoint},
    {"Hammock", ColouredPart::Bar},
}};

// Comparison styles are looked up by this name, so building and finding them must both go through
// here. The list name "Baseline" with "Bar Activity" gives "Baseline (comparison) Bar Activity";
// once listName changes, the new name finds nothing until the next sync.
std::string comparisonStyleName(const StorepointComparison& comparison, const std::string& baseName) {
  return comparison.listName + " (comparison) " + baseName;
}

// Works on a copy, so the base style keeps its own colour. One part's body fill is replaced; apart
// from the name, the flag and the cleared texts, the rest stays as in the base.
std::shared_ptr<BarDrawingInfo> makeComparisonStyle(const BarDrawingInfo& base, const ComparedStyle& compared,
                                                    const StorepointComparison& comparison) {
  auto style = std::make_shared<BarDrawingInfo>(base);
  style->setName(comparisonStyleName(comparison, compared.base));
  style->setComparison(true);
  const FillStyle fill(comparison.colour, FillStyle::Solid);
  switch (compared.part) {
    case ColouredPart::Bar: {
      BarDrawingInfo::BarInfo bar = base.getBarInfo();
      bar.setBody(fill);
      style->setBarInfo(bar);
      break;
    }
    case ColouredPart::LeftEndpoint: {
      EndpointInfo endpoint = base.getLeftEndpoint();
      endpoint.setBody(fill);
      style->setLeftEndpoint(endpoint);
      break;
    }
    case ColouredPart::RightEndpoint: {
      EndpointInfo endpoint = base.getRightEndpoint();
      endpoint.setBody(fill);
      style->setRightEndpoint(endpoint);
      break;
    }
  }
  style->clearTexts();
  return style;
}

std::shared_ptr<BarDrawingInfo> requireBar(const std::vector<std::shared_ptr<BarDrawingInfo>>& bars,
                                           const std::string& name) {
  auto style = findBarStyle(bars, name);
  if (!style) {
    LOG(ERROR) << "Could not find specified bar: " << name;
    throw std::runtime_error("could not find specified bar");
  }
  return style;
}

}  // namespace

// A style whose name is already listed stays as it is, edits included, so a second call in a row
// appends nothing and returns false. The modified flag is left alone.
bool Layout::createDefaultBars() {
  bool appended = false;
  for (const BarDrawingInfo& style : defaultBarStyles()) {
    if (findBarStyle(bars_, style.getName())) continue;
    bars_.push_back(std::make_shared<BarDrawingInfo>(style));
    appended = true;
  }
  return appended;
}

std::shared_ptr<BarDrawingInfo> Layout::getBar(const std::string& name) { return requireBar(bars_, name); }

std::shared_ptr<const BarDrawingInfo> Layout::getBar(const std::string& name) const { return requireBar(bars_, name); }

std::shared_ptr<BarDrawingInfo> Layout::getComparisonBar(const StorepointComparison& comparison,
                                                         const std::string& baseName) {
  auto style = findBarStyle(bars_, comparisonStyleName(comparison, baseName));
  if (!style) {
    LOG(ERROR) << "Could not find specified comparison (storepoint '" << uuidToString(comparison.uuid)
               << "') bar: " << baseName;
    throw std::runtime_error("could not find specified bar");
  }
  return style;
}

void Layout::addBar(std::shared_ptr<BarDrawingInfo> bar) {
  // A null entry would only fail later, in a lookup or a drawing far from here.
  if (!bar) {
    LOG(ERROR) << "Attempt to add a null bar style to layout '" << name_ << "'";
    return;
  }
  bars_.push_back(std::move(bar));
  modified_ = true;
}

void Layout::clearBars() {
  bars_.clear();
  modified_ = true;
}

// The defaults must go in before the sync, which looks its base styles up in the list.
bool Layout::resetBars() {
  clearBars();
  createDefaultBars();
  return syncComparisonBars();
}

void Layout::removeComparisonBars() {
  std::erase_if(bars_, [](const std::shared_ptr<BarDrawingInfo>& bar) { return bar && bar->isComparison(); });
}

bool Layout::syncComparisonBars() {
  removeComparisonBars();

  // The bases are all looked up before the first comparison style is added, so a missing one
  // leaves no comparison styles instead of a partial set.
  std::array<std::shared_ptr<const BarDrawingInfo>, kComparedStyles.size()> bases;
  try {
    for (std::size_t i = 0; i < kComparedStyles.size(); ++i) bases[i] = getBar(kComparedStyles[i].base);
  } catch (const std::runtime_error&) {
    LOG(ERROR) << "Couldn't retrieve original bars. syncComparisonBars() aborted.";
    return true;
  }

  for (const StorepointComparison& comparison : comparisons_) {
    // The key storepoint gets no comparison styles. With three comparisons, one of them the key, 2
    // x 6 = 12 styles are added.
    if (comparison.uuid == storepointUuid_) continue;
    for (std::size_t i = 0; i < kComparedStyles.size(); ++i) {
      addBar(makeComparisonStyle(*bases[i], kComparedStyles[i], comparison));
    }
  }
  return true;
}

}  // namespace schedule
