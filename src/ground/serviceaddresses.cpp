/*
 * Settles the service addresses in two layers and builds website links from them. The compiled-in
 * values come first and the process's environment is laid over them; the lookup is a parameter, so
 * the same rule works on any source of names and values.
 */
#include "ground/serviceaddresses.h"

#include <cstdlib>

// The build system defines these for this file alone.
#ifndef ORVANTO_WEBSITE_ROOT_DEFAULT
#define ORVANTO_WEBSITE_ROOT_DEFAULT ""
#endif
#ifndef ORVANTO_UPDATE_CHECK_URL_DEFAULT
#define ORVANTO_UPDATE_CHECK_URL_DEFAULT ""
#endif
#ifndef ORVANTO_REPORT_URL_DEFAULT
#define ORVANTO_REPORT_URL_DEFAULT ""
#endif

namespace orvanto {

ServiceAddresses builtInServiceAddresses() {
  return {ORVANTO_WEBSITE_ROOT_DEFAULT, ORVANTO_UPDATE_CHECK_URL_DEFAULT, ORVANTO_REPORT_URL_DEFAULT};
}

ServiceAddresses resolveServiceAddresses(const ServiceAddresses& defaults,
                                         const std::function<const char*(const char* name)>& lookup) {
  ServiceAddresses resolved = defaults;
  const auto take = [&lookup](const char* name, std::string& address) {
    // Null alone keeps the default; skipping empty values as well would stop the environment from
    // turning a service off.
    if (const char* value = lookup(name)) address = value;
  };
  take(kWebsiteRootVariable, resolved.websiteRoot);
  take(kUpdateCheckVariable, resolved.updateCheck);
  take(kReportVariable, resolved.report);
  return resolved;
}

ServiceAddresses serviceAddresses() {
  return resolveServiceAddresses(builtInServiceAddresses(), [](const char* name) { return std::getenv(name); });
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // As a signed char, a byte from 0x80 up would be negative and the shift below would index
    // outside kHex. Unsigned, 0xE9 splits into 14 and 9 and gives "%E9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string websiteAddress(std::string_view root, std::string_view path) {
  std::string address(root);
  // The empty test must come first, since back() needs at least one character.
  if (address.empty() || address.back() != '/') address += '/';
  address += path;
  return address;
}

std::string updatePageAddress(std::string_view root, std::string_view versionText) {
  // The version alone is encoded: passing the whole path through would also escape its "/", "?"
  // and "=".
  return websiteAddress(root, "downloads/updatecheck.php?version=" + percentEncode(versionText));
}

}  // namespace orvanto
