#include "layout/layout.h"

#include <glog/logging.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace schedule {

namespace {

// One more than the highest id in use, so that ids below it freed by a removal
// are never handed out again; none when the highest is the largest int (only a
// file can put it there).
template <class Items>
std::optional<std::int32_t> nextLooseId(const Items& items) {
  if (items.empty()) return 0;
  const std::int32_t highest = items.rbegin()->first;
  if (highest == std::numeric_limits<std::int32_t>::max()) {
    LOG(ERROR) << "No loose item id left after " << highest;
    return std::nullopt;
  }
  return highest + 1;
}

// Texts and images refuse an unknown id with the same sentence.
template <class Items>
bool eraseLooseItem(Items& items, std::int32_t id, const char* kind) {
  if (items.erase(id) == 0) {
    LOG(ERROR) << "Could not find requested loose " << kind << ": " << id;
    return false;
  }
  return true;
}

// A text at a date needs the date to be drawn at all.
bool lacksItsDate(const LooseText& text) { return text.position.kind == 0 && text.position.date.is_not_a_date_time(); }

}  // namespace

std::int32_t Layout::addLooseText(const LooseText& text) {
  if (lacksItsDate(text)) return -1;
  const std::optional<std::int32_t> id = nextLooseId(looseTexts_);
  if (!id) return -1;
  looseTexts_.emplace(*id, text);
  modified_ = true;
  return *id;
}

bool Layout::hasLooseText(std::int32_t id) const { return looseTexts_.contains(id); }

LooseText Layout::getLooseText(std::int32_t id) const {
  const auto found = looseTexts_.find(id);
  if (found == looseTexts_.end()) {
    LOG(ERROR) << "Invalid loose text requested. Id: " << id;
    throw std::runtime_error("Invalid loose text requested");
  }
  return found->second;
}

bool Layout::updateLooseText(std::int32_t id, const LooseText& text) {
  if (lacksItsDate(text)) {
    LOG(ERROR) << "Invalid datetime while setting loose text";
    return false;
  }
  const auto found = looseTexts_.find(id);
  if (found == looseTexts_.end()) {
    LOG(ERROR) << "Could not find requested loose text: " << id;
    return false;
  }
  found->second = text;
  modified_ = true;
  return true;
}

bool Layout::removeLooseText(std::int32_t id) {
  if (!eraseLooseItem(looseTexts_, id, "text")) return false;
  modified_ = true;
  return true;
}

std::int32_t Layout::addLooseImage(const LooseImage& image) {
  const std::optional<std::int32_t> id = nextLooseId(looseImages_);
  if (!id) return -1;
  looseImages_.emplace(*id, image);
  modified_ = true;
  return *id;
}

LooseImages::const_iterator Layout::findLooseImage(std::int32_t id) const { return looseImages_.find(id); }

LooseImages::iterator Layout::findLooseImage(std::int32_t id) { return looseImages_.find(id); }

bool Layout::removeLooseImage(std::int32_t id) {
  if (!eraseLooseItem(looseImages_, id, "image")) return false;
  modified_ = true;
  return true;
}

}  // namespace schedule
