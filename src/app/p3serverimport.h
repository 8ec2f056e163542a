#pragma once
// Converting a P3 or SureTrak project through the conversion service, when
// the local database engine is not there: its ".P3" files go up in one
// multipart POST (net/multipartpost.h) and the converted project comes back as
// a native project file. Runs on the P3 import worker, never the GUI thread.
//
//   P3ServerAccess access;
//   access.onServerMissing = [] { ... tell the user, on the GUI thread ... };
//   P3ImportResult result = importP3ThroughServer(settings, "ABCD", folder, options,
//       [](double fraction, const std::string& step) { ... }, access);
//
// The address comes from "convertserver.address" and "convertserver.port",
// or the "developer." ones when "developer.convertserver.use" is true. An
// address without a scheme is spoken to over HTTPS, and over plain HTTP only
// when it is a loopback address (the developer's server); port 80 of an HTTPS
// address means 443, since TLS is never served on plain HTTP's port.

#include "ground/net/exchange.h"
#include "p3_import/p3importresult.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvanto {

namespace net {
class NetworkService;
}

class SettingsStore;

using P3ServerProgress = std::function<void(double fraction, const std::string& step)>;

struct P3ServerAccess {
  std::string userAgent;                         // empty: the running program's
  std::filesystem::path caFile;                  // tests: trusted in place of the system store
  std::shared_ptr<net::NetworkService> network;  // null: the application's
  // Told, on the worker, when the settings name no service; shows "Could
  // not find conversion server" on the GUI thread.
  std::function<void()> onServerMissing;
  // The conversion service's limits (multipartpost.h) unless changed.
  std::optional<net::Limits> limits;
};

// The service's URL, ".../p3/orvanto"; none when the address or the port has
// no value or an empty one.
std::optional<std::string> p3ConversionServiceUrl(const SettingsStore& settings);

// The two headers that carry the import dialog's choices.
net::HeaderList p3ConversionHeaders(const prj_convert::P3ImportOptions& options);

// Never throws: every failure is a result without a project (status 3 when
// no service is set, else 7 with "System Error: ", "Runtime Error: ",
// "Exception: " or "Unknown Exception"), logged at ERROR.
prj_convert::P3ImportResult importP3ThroughServer(const SettingsStore& settings, const std::string& projectName,
                                                  const std::filesystem::path& projectsFolder,
                                                  const prj_convert::P3ImportOptions& options,
                                                  const P3ServerProgress& progress, const P3ServerAccess& access = {});

}  // namespace orvanto
