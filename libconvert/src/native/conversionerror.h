#pragma once
// The failure of a value in the native file that does not convert.
//
//   throw conversion_error("Could not convert number '1,5'");
//
// The model's own readers (layouts, filters, the CPM checker's settings)
// cannot name this type: they throw base::file_error, naming the attribute,
// and the file's section that called them makes it a conversion_error.

#include "failures.h"

#include <utility>

namespace prj_convert {

// The text names the value; the location the element, its line and the
// attribute where the readers knew them.
class conversion_error : public base::file_error {
 public:
  using base::file_error::file_error;
};

// Runs one of the model's readers: a base::file_error out of it leaves as a
// conversion_error with the same sentence and location.
template <class Read>
decltype(auto) readingModelPart(Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (const conversion_error&) {
    throw;
  } catch (const base::file_error& failure) {
    throw conversion_error(failure.what(), failure.location());
  }
}

}  // namespace prj_convert
