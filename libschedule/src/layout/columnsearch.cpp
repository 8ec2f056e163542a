/*
 * Finds the columns whose names hold all the words of a search text, and builds the table entry
 * for a column being added. columnsMatching splits the text once and tests each column against the
 * lower-cased words. newTableColumn measures the width on the label after its line break is
 * placed, so a broken label needs less room.
 */
#include "layout/columnsearch.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace schedule {

namespace {

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 characters stay intact.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
  return result;
}

bool isSearchBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Stepping by the decoded length counts a two-byte letter once.
  for (std::size_t at = 0; at < text.size(); at += base::decodeCodePoint(text, at).length) ++count;
  return count;
}

}  // namespace

std::vector<std::string> columnSearchWords(std::string_view search) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < search.size()) {
    while (at < search.size() && isSearchBlank(search[at])) ++at;
    const std::size_t start = at;
    while (at < search.size() && !isSearchBlank(search[at])) ++at;
    // Trailing blanks leave at equal to start, and this test keeps the empty word out.
    if (at > start) words.push_back(lowered(search.substr(start, at - start)));
  }
  return words;
}

bool columnNameContains(const Column& column, std::string_view lowerWord) {
  const char* name = column.name();
  if (name == nullptr) return lowerWord.empty();
  return lowered(name).find(lowerWord) != std::string::npos;
}

std::vector<std::shared_ptr<Column>> columnsMatching(const std::vector<std::shared_ptr<Column>>& available,
                                                     std::string_view search) {
  const std::vector<std::string> words = columnSearchWords(search);
  std::vector<std::shared_ptr<Column>> kept;
  for (const std::shared_ptr<Column>& column : available) {
    if (!column) continue;
    // With no words all_of is true, so an empty search keeps each column that is not null.
    const bool all = std::all_of(words.begin(), words.end(),
                                 [&column](const std::string& word) { return columnNameContains(*column, word); });
    if (all) kept.push_back(column);
  }
  return kept;
}

std::string newColumnLabel(std::string_view name) {
  // The order matters: a name holding two of them breaks before the first
  // listed, wherever the others stand.
  static constexpr std::array<std::string_view, 3> kBreaks = {" Variance", " Calendar Ordinal", " Working Ordinal"};
  std::string label(name);
  for (const std::string_view word : kBreaks) {
    const std::size_t at = label.find(word);
    if (at == std::string::npos) continue;
    // The break replaces the blank that starts the matched text, so the length stays the same:
    // "Start Variance" becomes "Start\nVariance".
    label[at] = '\n';
    break;
  }
  return label;
}

std::int32_t newColumnWidth(std::string_view label) {
  const std::size_t lineBreak = label.find('\n');
  const std::size_t longest = lineBreak == std::string_view::npos ? characterCount(label)
                                                                  : std::max(characterCount(label.substr(0, lineBreak)),
                                                                             characterCount(label.substr(lineBreak)));
  // Up to 13 characters the minimum decides (13 × 5.5 = 71.5, floored to 71); 14 characters give
  // 77.
  const auto wide = static_cast<std::int32_t>(std::floor(static_cast<double>(longest) * 5.5));
  return std::max<std::int32_t>(75, wide);
}

TableColumn newTableColumn(const std::shared_ptr<Column>& column) {
  // A null column or a null name gives an empty label, and so the width 75.
  const std::string label = newColumnLabel(column && column->name() ? column->name() : "");
  return TableColumn(column, label, newColumnWidth(label));
}

}  // namespace schedule
