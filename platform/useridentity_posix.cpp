/*
 * Asks the system for the host name and the login name, and falls back to a fixed word so that
 * neither answer is ever empty.
 */
#include "useridentity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

constexpr const char* kUnknown = "unknown";

}  // namespace

std::string computerName() {
  // gethostname need not terminate a name it cuts short; the zeroed last byte, kept out of the
  // size passed, does.
  char name[256] = {};
  if (::gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') return kUnknown;
  return name;
}

std::string loginName() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry gives 0 and a null result, so both are tested.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0')
    return found->pw_name;
  if (const char* user = std::getenv("USER"); user != nullptr && user[0] != '\0') return user;
  return kUnknown;
}

}  // namespace platform
