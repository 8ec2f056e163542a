#pragma once
// The update check: once per run, on a worker thread the start window owns,
// the program asks the version service which version is current and hands a
// newer one's download to the start window through the record below.
//
//   UpdateCheckResult result;                          // owned by the start window
//   std::thread worker([&result] { checkForUpdates(result); });
//   ... every 500 ms on the GUI thread:
//   if (result.failed) stop polling;
//   else if (result.finished.load(std::memory_order_acquire)) show result.fileName ...
//   ... when the window goes: result.cancel(); worker.join();
//
// The request goes over verified HTTPS to the update-check service address
// (serviceaddresses.h; empty: INFO "Update check disabled" and nothing is
// set), exactly:
//   "GET <address path>/current_versions.php?format=yaml&version=<running> HTTP/1.0\r\n"
//   "Host: <host>\r\nAccept: */*\r\nX-PF: Linux <major>.<minor>\r\nConnection: close\r\n\r\n"
// The reply's YAML: Linux: stable: {version, filename, blog (optional), url};
// "url" and "blog" must be https addresses.

#include "ground/net/exchange.h"
#include "ground/programversion.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvanto {

namespace net {
class NetworkService;
}

struct UpdateCheckResult {
  // Set last (release), only when a newer version was found and the three
  // texts are filled; read with acquire.
  std::atomic<bool> finished{false};
  std::atomic<bool> failed{false};
  std::atomic<bool> updateAvailable{false};
  std::string fileName;
  std::string notesUrl;
  std::string downloadUrl;

  // Ends a pending check at once (it then fails); from any thread.
  void cancel() { cancelToken->cancel(); }
  std::shared_ptr<net::CancelToken> cancelToken = std::make_shared<net::CancelToken>();
};

// What the check talks to and reports; programUpdateCheckSetup() gives the
// running program's, tests their own.
struct UpdateCheckSetup {
  std::string address;                    // the service; empty: disabled
  std::optional<ProductVersion> running;  // none: "0.0.0.0", never newer
  std::string platform;                   // "Linux 6.1"
  std::filesystem::path caFile;           // tests: trusted in place of the system store
  net::Limits limits = updateCheckLimits();
  std::shared_ptr<net::NetworkService> network;  // null: the application's

  // 10 s to resolve and connect, 30 s for the exchange, a 64 KiB body.
  static net::Limits updateCheckLimits();
};

// The running program's version, its platform ("Linux <major>.<minor>") and
// the update-check service address of serviceAddresses().
UpdateCheckSetup programUpdateCheckSetup();

// The request the check sends, ready for the network thread; none when the
// address is empty or refused.
std::optional<net::Request> updateCheckRequest(const UpdateCheckSetup& setup, std::string* why = nullptr);

// The worker's body; never throws.
void checkForUpdates(UpdateCheckResult& result);
void checkForUpdates(UpdateCheckResult& result, const UpdateCheckSetup& setup);

// Whether `versionText` parses and is greater than `running` (the running
// program's when not given); false when either is missing or unparsable. A
// number too large for its field raises boost::bad_lexical_cast, which the
// check reports as a failure.
bool isNewerVersion(std::string_view versionText, const std::optional<ProductVersion>& running);
bool isNewerVersion(std::string_view versionText);

}  // namespace orvanto
