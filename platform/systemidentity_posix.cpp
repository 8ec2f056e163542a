#include "systemidentity.h"

#include <sys/utsname.h>

namespace platform {

std::optional<SystemIdentity> systemIdentity() {
  struct utsname system {};
  if (::uname(&system) != 0) return std::nullopt;
  return SystemIdentity{system.sysname, system.release, system.machine};
}

}  // namespace platform
