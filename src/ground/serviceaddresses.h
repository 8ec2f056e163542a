#pragma once
// Where the maker's services live: the website (its home page and the update
// page under it), the update check and the report collection. A build names
// them with the CMake cache variables ORVANTO_WEBSITE_ROOT,
// ORVANTO_UPDATE_CHECK_URL and ORVANTO_REPORT_URL (empty unless given); an
// environment variable of the same name, when set, overrides the build's
// value, even with an empty one. An empty address turns its feature off: with
// no website root, Help > Check for Updates and Help > Orvanto Website are
// disabled.
//
//   const ServiceAddresses addresses = serviceAddresses();
//   if (!addresses.websiteRoot.empty())
//     launcher().openUrl(updatePageAddress(addresses.websiteRoot, running.versionString()));

#include <functional>
#include <string>
#include <string_view>

namespace orvanto {

struct ServiceAddresses {
  std::string websiteRoot;  // ORVANTO_WEBSITE_ROOT
  std::string updateCheck;  // ORVANTO_UPDATE_CHECK_URL
  std::string report;       // ORVANTO_REPORT_URL

  friend bool operator==(const ServiceAddresses&, const ServiceAddresses&) = default;
};

inline constexpr const char* kWebsiteRootVariable = "ORVANTO_WEBSITE_ROOT";
inline constexpr const char* kUpdateCheckVariable = "ORVANTO_UPDATE_CHECK_URL";
inline constexpr const char* kReportVariable = "ORVANTO_REPORT_URL";

// The addresses the program was built with.
ServiceAddresses builtInServiceAddresses();

// `defaults`, each replaced by the value `lookup` gives for its variable's
// name; `lookup` answers null for a variable that is not set.
ServiceAddresses resolveServiceAddresses(const ServiceAddresses& defaults,
                                         const std::function<const char*(const char* name)>& lookup);

// The built-in addresses under the process's environment, read at each call.
ServiceAddresses serviceAddresses();

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as
// "%" and two upper-case hex digits: "4.6 beta" gives "4.6%20beta".
std::string percentEncode(std::string_view text);

// `root`, a "/" unless it ends with one, then `path`.
std::string websiteAddress(std::string_view root, std::string_view path);

// The update page for a program of version `versionText`:
// "<root>/downloads/updatecheck.php?version=<versionText percent-encoded>".
std::string updatePageAddress(std::string_view root, std::string_view versionText);

}  // namespace orvanto
