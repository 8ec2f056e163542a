#pragma once
// The one kind of error a project file that cannot be read raises: its text is
// the sentence the user is shown, as it stands.
//
//   throw deserialization_user_error("File is missing essential data. File may be corrupt.");

#include <stdexcept>
#include <string>

namespace prj_convert {

class deserialization_user_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace prj_convert
