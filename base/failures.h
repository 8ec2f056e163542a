#pragma once
// The three kinds of failure this code base tells apart, and the exception
// that carries the third one to the user.
//
// 1. An internal fault is a bug: a broken invariant, a pointer that cannot be
//    null. It is asserted, or logged at ERROR where a release build must go on;
//    the user is never asked to understand it.
// 2. A refused user action: the model (the schedule, the layouts, the
//    filters) logs one sentence at ERROR naming what it refused, and answers
//    false, an empty value or null. The model never throws for it.
// 3. A bad file or environment: a file that is damaged or of another kind, a
//    value in it that does not convert, a stream or disk that fails. The
//    converters throw their own named exceptions, every one a file_error:
//    what() is the whole sentence the user is shown, and location() says
//    where in the file the reader stopped, as far as the reader knew.
//
//   try {
//     auto project = prj_convert::loadProjectFromPath(path, base::silentProgress());
//   } catch (const base::file_error& failure) {
//     showMessage(failure.what());
//     LOG(ERROR) << failure.location().describe();   // "line 12, record activity, field start"
//   }
//
// The user's own request to stop long work is none of these: work that
// honours it throws operation_cancelled (progress.h), which is not a
// file_error.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace base {

// Where in a file a fault lies; each part is there only when the reader knew it.
struct FileLocation {
  // 1-based, in the file's text.
  std::optional<std::int64_t> line = {};
  std::optional<std::int64_t> column = {};
  // The record being read, in the file's own terms: an XML element's name, an
  // XER table with the row's key ("TASK task_id 1007").
  std::string record = {};
  // The field of that record: an attribute's or a column's name.
  std::string field = {};

  // Whether any part is known.
  bool known() const { return line || column || !record.empty() || !field.empty(); }
  // Takes each part this location lacks from `outer`; the parts it has stay.
  // What a reader further out adds to what the thrower knew: the element
  // around the attribute that did not convert, say.
  void completeFrom(const FileLocation& outer);
  // The known parts in the order line, column, record, field, joined by ", "
  // ("line 12, column 4", "record TASK task_id 1007, field act_start_date");
  // empty when nothing is known.
  std::string describe() const;

  friend bool operator==(const FileLocation&, const FileLocation&) = default;
};

// describe(), "(nowhere known)" for a location without parts.
std::ostream& operator<<(std::ostream& out, const FileLocation& location);

// A file or its environment cannot be read as it is. what() is the sentence
// the user is shown, as it stands: location is told apart, so that the
// sentence stays the one the user knows.
class file_error : public std::runtime_error {
 public:
  explicit file_error(const std::string& sentence, FileLocation where = {})
      : std::runtime_error(sentence), location_(std::move(where)) {}

  const FileLocation& location() const noexcept { return location_; }
  // Completes the location on the failure's way out (FileLocation::completeFrom);
  // the catching reader then rethrows the same object with `throw;`.
  void locate(const FileLocation& outer) { location_.completeFrom(outer); }

 private:
  FileLocation location_;
};

}  // namespace base
