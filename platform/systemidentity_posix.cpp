/*
 * Asks the kernel and the user database about this process and its machine, with fallbacks when
 * they give no answer.
 */
#include "systemidentity.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

std::optional<SystemIdentity> systemIdentity() {
  struct utsname system {};
  if (::uname(&system) != 0) return std::nullopt;
  return SystemIdentity{system.sysname, system.release, system.machine};
}

std::string userName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(1024);
  // The buffer doubles from 1024 bytes while the entry does not fit, and stops growing at 65536.
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 65536) {
    buffer.resize(buffer.size() * 2);
  }
  // The name lies in buffer, so it is copied into the result before that goes.
  if (found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0') return found->pw_name;
  if (const char* user = std::getenv("USER"); user != nullptr && user[0] != '\0') return user;
  return "unknown";
}

std::string computerName() {
  char name[256] = {};
  // A name that fills the buffer may lack its terminator.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

}  // namespace platform
