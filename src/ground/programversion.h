#pragma once
// Which program is running: its name, its product version, the window title
// made of them, the platform it runs on and the HTTP user agent that carries
// all of it. Project files record the name and version of the program that
// wrote them; the update check and the conversion service send the version and
// the user agent.
//
//   const ProgramVersion& running = ProgramVersion::running();
//   running.versionString();   // "4.6.0.0"
//   running.appTitle();        // "Orvanto Project Manager 4"
//   running.userAgent();       // "Orvanto/4.6 (PC; Linux 6.1 x86_64) OrvantoProjectManager4/4.6.0.0"
//   titleWithEdition(running.appTitle(), "Professional");   // "Orvanto Project Manager 4 [Professional]"
//
// The product version is compiled in from the build's project version: on this
// platform that is the program's version information, so the running program
// always has one. A ProgramVersion without one (made for a test, say) behaves
// as a program whose version information cannot be read.

#include "native/projectwriter.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanto {

// The application's name, in titles, files and the user agent.
inline constexpr std::string_view kApplicationName = "Orvanto Project Manager";
// The product word that opens the user agent.
inline constexpr std::string_view kProductName = "Orvanto";

struct ProductVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t build = 0;
  std::int32_t revision = 0;

  friend auto operator<=>(const ProductVersion&, const ProductVersion&) = default;
};

// The whole text must be four runs of decimal digits joined by "." (no sign,
// no blank); otherwise none. A run too large for 32 bits raises
// boost::bad_lexical_cast.
std::optional<ProductVersion> parseVersionString(std::string_view text);

// The edition a plain installation has; only other editions show in the title.
inline constexpr std::string_view kStandardEdition = "Standard";

// "<major>.<minor>" at the start of a kernel release ("6.1.0-18-amd64" gives
// "6.1"); empty when the release does not begin that way.
std::string kernelVersion(std::string_view release);

// "<sysname> <major>.<minor> <machine>" of the running kernel ("Linux 6.1
// x86_64"); when the system does not tell, "Linux" and two empty parts.
std::string osName();

// The main window's title: `title`, and " [<edition>]" unless the edition is
// the standard one ("Orvanto Project Manager 4 [Professional]").
std::string titleWithEdition(std::string_view title, std::string_view edition);

class ProgramVersion {
 public:
  explicit ProgramVersion(std::optional<ProductVersion> version) : version_(version) {}

  // The program that is running, with the version it was built as.
  static const ProgramVersion& running();

  bool hasVersionInfo() const { return version_.has_value(); }
  const std::optional<ProductVersion>& version() const { return version_; }
  // "%d.%d.%d.%d" of major, minor, build and revision; "0.0.0.0" without version
  // information.
  std::string versionString() const;
  // The application name, a blank and the major version; the name alone, after
  // logging "Could not retrieve version" at ERROR, without version information.
  std::string appTitle() const;
  std::string productName() const { return std::string(kProductName); }
  // "%s/%d.%d (%s; %s) %s/%s": product name, major and minor (0.0 without
  // version information), "PC", the platform, the title without blanks, the
  // version text.
  std::string userAgent(std::string_view platform) const;
  std::string userAgent() const { return userAgent(osName()); }
  // What a project file records of its writer: the application name, and the
  // version text only when there is version information.
  prj_convert::ProgramIdentity identity() const;

 private:
  std::optional<ProductVersion> version_;
};

// The running program as project files record it.
prj_convert::ProgramIdentity currentProgramIdentity();

}  // namespace orvanto
