#pragma once
// Where the XER import was reading when a value failed: the table, the row by
// its key column, and the field. An import step wraps a reading it does not
// guard; a failure out of it leaves as a base::file_error with the same text
// at that place, which the import's own failure then carries:
//
//   const Instant dataDate = readingXerField(xerFieldLocation("PROJECT", "proj_id", 7, "last_recalc_date"),
//                                            [&] { return parseXerDate(text); });
//   // a failure's location(): record "PROJECT proj_id 7", field "last_recalc_date"
//
// The staging keeps no line numbers past the header, so rows are named by
// their key. The wrapping costs nothing while nothing fails.

#include "failures.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace prj_convert {

inline base::FileLocation xerFieldLocation(std::string_view table, std::string_view keyColumn, std::int64_t key,
                                           std::string_view field) {
  base::FileLocation where;
  where.record = std::string(table) + " " + std::string(keyColumn) + " " + std::to_string(key);
  where.field = field;
  return where;
}

// Runs `read` and answers what it answers; a file failure out of it gets the
// parts of `where` it lacks, any other std::exception becomes a
// base::file_error with its text at `where`.
template <class Read>
decltype(auto) readingXerField(const base::FileLocation& where, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (base::file_error& failure) {
    failure.locate(where);
    throw;
  } catch (const std::exception& failure) {
    throw base::file_error(failure.what(), where);
  }
}

}  // namespace prj_convert
