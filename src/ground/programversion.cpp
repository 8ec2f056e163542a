/*
 * Turns version numbers into the texts that name the program and its system. Parsing goes through
 * versionRuns, which accepts or refuses the whole text before a digit is converted. The texts of a
 * ProgramVersion build on each other: userAgent uses appTitle and versionString, and identity uses
 * versionString. They allow for an absent version, each in its own way.
 */
#include "ground/programversion.h"

#include "programversionnumbers.h"
#include "systemidentity.h"

#include <glog/logging.h>
#include <boost/lexical_cast.hpp>

#include <array>

namespace orvanto {

namespace {

// The runs of digits of "<d>.<d>.<d>.<d>"; none for any other text.
std::optional<std::array<std::string_view, 4>> versionRuns(std::string_view text) {
  // The runs are views into `text`, so they must not outlive its characters.
  std::array<std::string_view, 4> runs;
  std::size_t at = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) {
      if (at >= text.size() || text[at] != '.') return std::nullopt;
      ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start) return std::nullopt;
    runs[i] = text.substr(start, at - start);
  }
  if (at != text.size()) return std::nullopt;
  return runs;
}

}  // namespace

std::optional<ProductVersion> parseVersionString(std::string_view text) {
  const auto runs = versionRuns(text);
  if (!runs) return std::nullopt;
  // The runs hold digits only, so no sign gets here; one above 2147483647 makes lexical_cast throw
  // instead of giving nullopt.
  const auto number = [](std::string_view digits) { return boost::lexical_cast<std::int32_t>(std::string(digits)); };
  return ProductVersion{number((*runs)[0]), number((*runs)[1]), number((*runs)[2]), number((*runs)[3])};
}

std::string kernelVersion(std::string_view release) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < release.size() && release[at] >= '0' && release[at] <= '9') ++at;
    return at > start;
  };
  if (!digits() || at >= release.size() || release[at] != '.') return {};
  ++at;
  if (!digits()) return {};
  // `at` stands just past the second run: "6.8.0-45-generic" gives "6.8", while "6" or "6." has
  // already given an empty text.
  return std::string(release.substr(0, at));
}

std::string osName() {
  const std::optional<platform::SystemIdentity> system = platform::systemIdentity();
  // The two spaces keep the name's three-part shape, with release and machine empty.
  if (!system) return "Linux  ";  // this build runs on Linux only
  return system->name + " " + kernelVersion(system->release) + " " + system->machine;
}

std::string titleWithEdition(std::string_view title, std::string_view edition) {
  std::string text(title);
  if (edition != kStandardEdition) text += " [" + std::string(edition) + "]";
  return text;
}

const ProgramVersion& ProgramVersion::running() {
  static const ProgramVersion program(
      ProductVersion{ORVANTO_VERSION_MAJOR, ORVANTO_VERSION_MINOR, ORVANTO_VERSION_BUILD, ORVANTO_VERSION_REVISION});
  return program;
}

std::string ProgramVersion::versionString() const {
  const ProductVersion v = version_.value_or(ProductVersion{});
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + "." +
         std::to_string(v.revision);
}

std::string ProgramVersion::appTitle() const {
  std::string title(kApplicationName);
  if (!version_) {
    LOG(ERROR) << "Could not retrieve version";
    return title;
  }
  return title + " " + std::to_string(version_->major);
}

std::string ProgramVersion::userAgent(std::string_view platform) const {
  const ProductVersion v = version_.value_or(ProductVersion{});
  // Also logs an error when the version is absent.
  std::string title = appTitle();
  // A space would split the title into two product tokens, so "Name 7" becomes "Name7".
  std::erase(title, ' ');
  return productName() + "/" + std::to_string(v.major) + "." + std::to_string(v.minor) + " (PC; " +
         std::string(platform) + ") " + title + "/" + versionString();
}

prj_convert::ProgramIdentity ProgramVersion::identity() const {
  prj_convert::ProgramIdentity program{std::string(kApplicationName), std::nullopt};
  // Tested here because versionString would put default numbers in place of an absent version.
  if (version_) program.version = versionString();
  return program;
}

prj_convert::ProgramIdentity currentProgramIdentity() { return ProgramVersion::running().identity(); }

}  // namespace orvanto
