#pragma once
// The element handlers of the Project XML reader, kept in constant tables
// keyed by element path. The reader builds the path of the open elements
// ("/project/tasks/task/uid": every name lower-cased, prefix kept) and, when
// an element opens or closes, looks the path up in each table; a path found
// in no table is ignored, so an element outside the known structure is
// skipped with everything it contains.
//
// A table file lists its entries once, in any order; the list is sorted by
// the byte values of the paths while compiling, and the result is proved
// free of duplicates:
//
//   constexpr auto taskEnd = sortedByPath(std::array{
//       ProjectXmlEndHandler{"/project/tasks/task/uid", [](ProjectXmlReader& r, std::string_view text) {...}},
//       ProjectXmlEndHandler{"/project/tasks/task/name", [](ProjectXmlReader& r, std::string_view text) {...}},
//   });
//   static_assert(isSortedByPath(taskEnd));
//   std::span<const ProjectXmlEndHandler> projectXmlTaskEndHandlers() { return taskEnd; }
//
// The reader joins the start tables, and the end tables, of both files into
// one sorted table each and searches it by binary search with an exact,
// case-sensitive comparison, so a path must be spelled in lower case. The
// files hold different paths; were a path in both, the project entry would win.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace mpp {

class ProjectXmlReader;

// Runs when the element of `path` opens, before any of its content is read:
// creates the record the element describes or resets a scratch value.
struct ProjectXmlStartHandler {
  std::string_view path;
  void (*handle)(ProjectXmlReader& reader);
};

// Runs when the element of `path` closes. `text` is the character data the
// element holds after its last child element (for a leaf, its whole content),
// exactly as written: entity references resolved, white space kept, UTF-8.
// The view is valid only during the call. A null `handle` lists a path that is
// read and deliberately ignored.
struct ProjectXmlEndHandler {
  std::string_view path;
  void (*handle)(ProjectXmlReader& reader, std::string_view text);
};

// True when every path is strictly greater than the one before it in byte
// order: the order the binary search needs, with no path listed twice.
template <typename Table>
constexpr bool isSortedByPath(const Table& table) {
  for (std::size_t i = 1; i < std::size(table); ++i) {
    if (!(table[i - 1].path < table[i].path)) return false;
  }
  return true;
}

// The table in the order the binary search needs.
template <typename Entry, std::size_t N>
constexpr std::array<Entry, N> sortedByPath(std::array<Entry, N> table) {
  std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return table;
}

// Project properties, calendars, extended attribute and outline code
// definitions (projectxmlprojecthandlers.cpp).
std::span<const ProjectXmlStartHandler> projectXmlProjectStartHandlers();
std::span<const ProjectXmlEndHandler> projectXmlProjectEndHandlers();

// Tasks, resources and assignments with their links, baselines, values, rate
// tables and availability periods (projectxmltaskhandlers.cpp).
std::span<const ProjectXmlStartHandler> projectXmlTaskStartHandlers();
std::span<const ProjectXmlEndHandler> projectXmlTaskEndHandlers();

}  // namespace mpp
