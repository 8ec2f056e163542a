#pragma once
// The one kind of error a project file that cannot be read raises: its text is
// the sentence the user is shown, as it stands; the location holds the line
// the XML parser stopped at, when it is known.
//
//   throw deserialization_user_error("File is missing essential data. File may be corrupt.");

#include "failures.h"

namespace prj_convert {

class deserialization_user_error : public base::file_error {
 public:
  using base::file_error::file_error;
};

}  // namespace prj_convert
