#pragma once
// A find text of the find-and-replace dialog made into a search over
// activity descriptions: searched literally, as Unicode code points, with
// Unicode case folding unless the case must match.
//
//   const DescriptionPattern pattern("B.2", /*wholeWord=*/false, /*matchCase=*/false);
//   if (auto found = pattern.find(activity.getDescription())) select(found->start, found->end);
//   std::string changed = pattern.replaceAll(activity.getDescription(), "<$&>");
//
// Descriptions and texts are UTF-8. A description that is not valid UTF-8
// holds no match and is never changed.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace editing {

// Every character of `text` that a regular expression would read as an
// operator ([.^$|()\[\]{}*+?\\]) gets a backslash in front.
std::string escapeFindText(std::string_view text);

class DescriptionPattern {
 public:
  // The found text, in characters (code points) from the description's start.
  struct Match {
    std::size_t start = 0;
    std::size_t end = 0;
  };

  // With `wholeWord` the text only matches between word boundaries. An empty
  // find text matches the empty text at the start of every description.
  DescriptionPattern(std::string_view findText, bool wholeWord, bool matchCase);
  ~DescriptionPattern();
  DescriptionPattern(const DescriptionPattern&) = delete;
  DescriptionPattern& operator=(const DescriptionPattern&) = delete;

  // The first match; none when the description holds none.
  std::optional<Match> find(std::string_view description) const;
  // Every match replaced by `format` read as a Perl format string: "$&" and
  // "$1" stand for the found text, "\n" for a line break, "$$" for a dollar.
  std::string replaceAll(const std::string& description, const std::string& format) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace editing
