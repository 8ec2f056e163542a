#pragma once
// Which operating system this process runs on, as the kernel names itself:
// what a user agent or a problem report states about the platform.
//
//   if (const auto system = platform::systemIdentity())
//     text = system->name + " " + system->release;   // "Linux 6.1.0-18-amd64"
//   platform::userName() + "@" + platform::computerName();   // "bob@host7"

#include <optional>
#include <string>

namespace platform {

struct SystemIdentity {
  std::string name;     // the kernel's name: "Linux"
  std::string release;  // its release, as it spells it: "6.1.0-18-amd64"
  std::string machine;  // the hardware it runs on: "x86_64", "aarch64"
};

// The running kernel's identity (uname); none when the system does not tell.
std::optional<SystemIdentity> systemIdentity();

// The name of the user this process acts for (its effective user), as the
// user database has it; else $USER; else "unknown".
std::string userName();

// This machine's host name; "unknown" when the system does not tell.
std::string computerName();

}  // namespace platform
