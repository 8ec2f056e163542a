/*
 * Asks the version service for the current stable version and fills the caller's result when that
 * version is newer than the running one. checkForUpdates is the outer shell: it skips a disabled
 * check and turns whatever check throws into the failed flag. Inside, check builds the request,
 * blocks until the reply is in, reads the YAML and compares versions. A disabled check and an
 * up-to-date program both return with no flag set.
 */
#include "ground/updatecheck.h"

#include "ground/net/networkservice.h"
#include "ground/serviceaddresses.h"
#include "systemidentity.h"

#include <glog/logging.h>
#include <yaml-cpp/yaml.h>

#include <boost/beast/http/error.hpp>

#include <stdexcept>

namespace orvanto {

net::Limits UpdateCheckSetup::updateCheckLimits() {
  net::Limits limits;
  limits.connect = std::chrono::seconds(10);
  limits.exchange = std::chrono::seconds(30);
  limits.bodyBytes = 64 * 1024;
  return limits;
}

UpdateCheckSetup programUpdateCheckSetup() {
  UpdateCheckSetup setup;
  setup.address = serviceAddresses().updateCheck;
  setup.running = ProgramVersion::running().version();
  const std::optional<platform::SystemIdentity> system = platform::systemIdentity();
  const std::string kernel = system ? kernelVersion(system->release) : std::string();
  // Without a system identity, or with a release that gives no kernel version, the X-PF header
  // carries plain "Linux".
  setup.platform = kernel.empty() ? "Linux" : "Linux " + kernel;
  return setup;
}

std::optional<net::Request> updateCheckRequest(const UpdateCheckSetup& setup, std::string* why) {
  if (setup.address.empty()) {
    if (why) *why = "no address";
    return std::nullopt;
  }
  auto endpoint = net::parseUrl(setup.address, why);
  if (!endpoint) return std::nullopt;
  if (!endpoint->secure()) {
    if (why) *why = "the update check needs an https address";
    return std::nullopt;
  }
  net::Request request;
  request.endpoint = std::move(*endpoint);
  request.endpoint.caFile = setup.caFile;
  // Drops the query and trailing slashes so that the script name joins with a single slash:
  // "/updates/?x=1" becomes "/updates", and "/" becomes the empty string.
  std::string path = request.endpoint.target.substr(0, request.endpoint.target.find('?'));
  while (!path.empty() && path.back() == '/') path.pop_back();
  request.endpoint.target =
      path + "/current_versions.php?format=yaml&version=" + ProgramVersion(setup.running).versionString();
  request.version = 10;
  request.headers = {
      {"Host", request.endpoint.host}, {"Accept", "*/*"}, {"X-PF", setup.platform}, {"Connection", "close"}};
  request.limits = setup.limits;
  return request;
}

namespace {

// A missing or non-scalar value throws, so a malformed reply reaches checkForUpdates as a failure
// with the key's name in the log.
std::string scalarText(const YAML::Node& parent, const char* key) {
  const YAML::Node value = parent[key];
  if (!value) throw std::runtime_error(std::string("missing key \"") + key + "\"");
  if (!value.IsScalar()) throw std::runtime_error(std::string("key \"") + key + "\" is not a scalar");
  return value.as<std::string>();
}

void requireHttps(const std::string& address, const char* key) {
  std::string why;
  const auto endpoint = net::parseUrl(address, &why);
  if (!endpoint || !endpoint->secure())
    throw std::runtime_error(std::string("\"") + key + "\" is not an https address");
}

void check(UpdateCheckResult& result, const UpdateCheckSetup& setup) {
  std::string why;
  auto request = updateCheckRequest(setup, &why);
  if (!request) throw std::runtime_error(why);
  // Sharing the result's token lets result.cancel() on another thread end the wait below.
  request->cancel = result.cancelToken;
  const net::Outcome outcome =
      net::sendAndWait(std::move(*request), setup.network ? setup.network : net::applicationNetwork());
  if (!outcome.ok()) {
    namespace http = boost::beast::http;
    const auto& code = outcome.error;
    // The size limits belong to the same error category as malformed HTTP. They are singled out so
    // that a reply over the 64 KiB body limit is logged with its own failure text, not as an
    // invalid response.
    const bool limit =
        code == http::error::body_limit || code == http::error::header_limit || code == http::error::buffer_overflow;
    if (code && code.category() == make_error_code(http::error::end_of_stream).category() && !limit) {
      LOG(ERROR) << "Invalid response during update check";
      result.failed = true;
      return;
    }
    throw std::runtime_error(outcome.failure);
  }
  const net::Reply& reply = *outcome.reply;
  if (reply.status != 200) {
    LOG(ERROR) << "Status not 200 during update check";
    result.failed = true;
    return;
  }
  const YAML::Node document = YAML::Load(reply.body);
  if (!document || document.IsNull()) {
    LOG(ERROR) << "Error parsing update check YAML document";
    result.failed = true;
    return;
  }
  const YAML::Node stable = document["Linux"]["stable"];
  if (!stable) throw std::runtime_error("missing \"Linux\" / \"stable\"");
  const std::string version = scalarText(stable, "version");
  const std::string fileName = scalarText(stable, "filename");
  // An absent "blog" gives empty notes, but a present one must hold a scalar: a bare "blog:" is
  // null and fails the check.
  const std::string notes = stable["blog"] ? scalarText(stable, "blog") : std::string();
  const std::string download = scalarText(stable, "url");
  // The addresses are checked before the versions are compared, so a bad one fails the check even
  // when the program is up to date.
  requireHttps(download, "url");
  if (!notes.empty()) requireHttps(notes, "blog");
  if (!isNewerVersion(version, setup.running)) {
    LOG(INFO) << "Running latest version";
    return;
  }
  LOG(INFO) << "Update " << version << " is available";
  // This flag goes up before the texts are filled, so it does not tell a poller that they can be
  // read. The release store to `finished` does, and must stay last.
  result.updateAvailable = true;
  result.fileName = fileName;
  result.notesUrl = notes;
  result.downloadUrl = download;
  result.finished.store(true, std::memory_order_release);
}

}  // namespace

void checkForUpdates(UpdateCheckResult& result) { checkForUpdates(result, programUpdateCheckSetup()); }

void checkForUpdates(UpdateCheckResult& result, const UpdateCheckSetup& setup) {
  if (setup.address.empty()) {
    LOG(INFO) << "Update check disabled";
    return;
  }
  LOG(INFO) << "Querying Orvanto website for updates";
  // An exception that leaves a std::thread's function ends the whole program, so nothing check
  // throws may pass this point.
  try {
    check(result, setup);
  } catch (const std::exception& error) {
    LOG(ERROR) << "Exception (" << error.what() << ") during update check";
    result.failed = true;
  } catch (...) {
    LOG(ERROR) << "Exception (unknown) during update check";
    result.failed = true;
  }
}

// With no running version, or with text that does not parse, check takes its "Running latest
// version" path and reports no failure.
bool isNewerVersion(std::string_view versionText, const std::optional<ProductVersion>& running) {
  if (!running) return false;
  const std::optional<ProductVersion> offered = parseVersionString(versionText);
  return offered && *offered > *running;
}

bool isNewerVersion(std::string_view versionText) {
  return isNewerVersion(versionText, ProgramVersion::running().version());
}

}  // namespace orvanto
