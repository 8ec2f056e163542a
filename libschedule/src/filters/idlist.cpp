#include "filters/idlist.h"

namespace schedule {

void IdList::reserve(std::size_t count, std::size_t textBytes) {
  texts_.reserve(texts_.size() + textBytes);
  bounds_.reserve(bounds_.size() + count);
  table_.reserve(size() + count);
}

void IdList::add(std::string_view id) {
  const auto number = static_cast<std::uint32_t>(size());
  const std::uint32_t hash = Table::hashOf(id);
  // `id` may lie in the text that appending moves: the copy is read.
  texts_ += id;
  bounds_.push_back(static_cast<std::uint32_t>(texts_.size()));
  table_.insert((*this)[number], hash, number, textOf());
}

bool IdList::contains(std::string_view id) const {
  return table_.find(id, Table::hashOf(id), textOf()) != Table::kNone;
}

}  // namespace schedule
