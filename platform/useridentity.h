#pragma once
// Who runs this program on which computer, as files that record their author
// name them ("WS01\planner").
//
//   const std::string author = platform::computerName() + "\\" + platform::loginName();

#include <string>

namespace platform {

// The computer's host name; "unknown" when the system does not tell.
std::string computerName();
// The login name of the process's user; $USER when the user database does
// not know it, then "unknown".
std::string loginName();

}  // namespace platform
