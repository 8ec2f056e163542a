#pragma once
// The one failure of the XER import that reaches the user: its text is shown
// as it stands (under "XER import error"), so it is a whole sentence. Where
// the import knew the place in the file, the location says it: the line of
// the staged text, or the table, its row and the field being read.
//
//   throw xer_user_error("Missing XER format file header.", {.line = 1, .record = "ERMHDR"});

#include "failures.h"

namespace prj_convert {

// Thrown by the staging of an XER file and by the import that drives it; the
// application catches this type only, so every other failure inside the
// import must be turned into one before it leaves.
class xer_user_error : public base::file_error {
 public:
  using base::file_error::file_error;
};

}  // namespace prj_convert
