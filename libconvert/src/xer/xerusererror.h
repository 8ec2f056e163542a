#pragma once
// The one failure of the XER import that reaches the user: its text is shown
// as it stands (under "XER import error"), so it is a whole sentence.
//
//   throw xer_user_error("Missing XER format file header.");

#include <stdexcept>

namespace prj_convert {

// Thrown by the staging of an XER file and by the import that drives it; the
// application catches this type only, so every other failure inside the
// import must be turned into one before it leaves.
class xer_user_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace prj_convert
