/*
 * Sends one project's files to the conversion service and parses the native project file that
 * comes back. importP3ThroughServer gets the URL from the settings and hands over to convert,
 * which uploads, checks the reply and parses its body, throwing when a step fails. The outer
 * function turns those exceptions into results, so its caller reads a status instead of catching.
 * The exchange holds up the calling thread until it ends; the frame's method adds a message box
 * that is queued to the GUI thread.
 */
#include "app/p3serverimport.h"

#include "app/mainorvantoframe.h"
#include "ground/net/multipartpost.h"
#include "ground/programversion.h"
#include "ground/settingsstore.h"
#include "native/projectfile.h"
#include "p3_import/p3projectfiles.h"
#include "progressfunctions.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <boost/system/system_error.hpp>

#include <stdexcept>

namespace orvanto {

using prj_convert::P3ImportResult;
using prj_convert::P3ImportStatus;

std::optional<std::string> p3ConversionServiceUrl(const SettingsStore& settings) {
  // One switch picks both keys: with the developer service on, a missing developer address or port
  // gives no URL and does not fall back to the ordinary pair.
  const bool developer = settings.getBoolSetting("developer.convertserver.use").value_or(false);
  const std::string prefix = developer ? "developer.convertserver." : "convertserver.";
  const auto address = settings.getStringSetting(prefix + "address");
  const auto port = settings.getStringSetting(prefix + "port");
  if (!address || !port || address->empty() || port->empty()) return std::nullopt;
  std::string base = *address;
  if (base.find("://") == std::string::npos) {
    // The host alone, maybe bracketed: loopback may go in the clear.
    std::string host = base.substr(0, base.find('/'));
    // The brackets go only from the copy that is tested; an IPv6 host in a URL must keep them, so
    // base is left as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    base = (net::isLoopbackHost(host) ? "http://" : "https://") + base;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Tested after the scheme is settled, so it covers an added https as well as one from the
  // settings. A bare remote host with port "80" thus gets https and 443, while an http address
  // keeps 80.
  const bool secure = base.rfind("https://", 0) == 0;
  return base + ":" + (secure && *port == "80" ? std::string("443") : *port) + "/p3/orvanto";
}

net::HeaderList p3ConversionHeaders(const prj_convert::P3ImportOptions& options) {
  // Exactly 1 picks the first choice; any other value sends the second.
  return {{"X-Orvanto-P3-DefaultOrganization", options.organizeByWbs == 1 ? "WBS" : "ActivityCodes"},
          {"X-Orvanto-P3-CodeNaming", options.useDescriptions == 1 ? "DescriptionsWhenAvailable" : "ShortCodes"}};
}

namespace {

P3ImportResult failure(P3ImportStatus status, std::string message) {
  P3ImportResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

P3ImportResult convert(const std::string& url, const std::string& projectName,
                       const std::filesystem::path& projectsFolder, const prj_convert::P3ImportOptions& options,
                       const P3ServerProgress& progress, const P3ServerAccess& access) {
  const auto report = [&](double fraction, const std::string& step) {
    // The caller may pass an empty progress, and calling an empty std::function throws.
    if (progress) progress(fraction, step);
  };
  net::MultipartOptions upload;
  upload.userAgent = access.userAgent.empty() ? ProgramVersion::running().userAgent() : access.userAgent;
  upload.caFile = access.caFile;
  upload.network = access.network;
  upload.limits = access.limits.value_or(net::conversionServiceLimits());
  report(0.05, "Uploading...");
  // The upload fills the first half of the bar: 60 percent sent is reported as 0.3. Loading then
  // starts at 0.5, and parsing stays at 0.75.
  const net::Reply reply = net::postMultipartFiles(
      url, p3ConversionHeaders(options), [&](double fraction) { report(fraction * 0.5, "Uploading..."); },
      prj_convert::listP3ProjectFiles(projectsFolder, projectName), upload);
  // The body becomes the error text: a reply with status 500 and body "busy" ends as "Runtime
  // Error: busy".
  if (reply.status != 200) throw std::runtime_error(reply.body);
  report(0.5, "Loading project from server response...");
  std::string lastStep;
  // The parser's own fraction is dropped, and a step text that repeats the last one is not
  // reported again.
  const base::FractionProgress steps = [&](double, const std::string& step) {
    if (step == lastStep) return;
    lastStep = step;
    report(0.75, step);
  };
  P3ImportResult result;
  result.project = prj_convert::parseProjectFile(steps, reply.body);
  if (!result.project) throw std::runtime_error("The converted project could not be read");
  result.status = P3ImportStatus::Ok;
  return result;
}

}  // namespace

P3ImportResult importP3ThroughServer(const SettingsStore& settings, const std::string& projectName,
                                     const std::filesystem::path& projectsFolder,
                                     const prj_convert::P3ImportOptions& options, const P3ServerProgress& progress,
                                     const P3ServerAccess& access) {
  const auto url = p3ConversionServiceUrl(settings);
  if (!url) {
    LOG(ERROR) << "Could not get convertserver address or port from settings";
    if (access.onServerMissing) access.onServerMissing();
    return failure(P3ImportStatus::EngineError, "");
  }
  // The order of the handlers matters: boost's system_error derives from std::runtime_error, and
  // that from std::exception, so a broader handler placed first would take the narrower errors and
  // give them its own prefix.
  try {
    return convert(*url, projectName, projectsFolder, options, progress, access);
  } catch (const boost::system::system_error& error) {
    const auto& code = error.code();
    LOG(ERROR) << "Could not use conversion server. boost::system::system_error: " << code.message() << "("
               << code.category().name() << ":" << code.value() << ")";
    return failure(P3ImportStatus::UnexpectedError, "System Error: " + code.message());
  } catch (const std::runtime_error& error) {
    LOG(ERROR) << "Could not use conversion server. std::runtime_error: " << error.what();
    return failure(P3ImportStatus::UnexpectedError, std::string("Runtime Error: ") + error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Could not use conversion server. std::exception: " << error.what();
    return failure(P3ImportStatus::UnexpectedError, std::string("Exception: ") + error.what());
  } catch (...) {
    LOG(ERROR) << "Could not use conversion server. Unknown exception type.";
    return failure(P3ImportStatus::UnexpectedError, "Unknown Exception");
  }
}

P3ImportResult MainOrvantoFrame::importP3ThroughServer(const std::string& projectName,
                                                       const std::filesystem::path& projectsFolder,
                                                       const prj_convert::P3ImportOptions& options,
                                                       const P3ServerProgress& progress) {
  P3ServerAccess access;
  // The worker touches no window: the box is shown from the GUI thread, over
  // the application's top window, which is this frame while it lives.
  access.onServerMissing = [] {
    if (!wxTheApp) return;
    // CallAfter only queues the box, so the worker goes on and returns its failure without waiting
    // for the user to close it.
    wxTheApp->CallAfter([] {
      wxMessageBox("Could not find conversion server", "P3 import error", wxOK | wxICON_ERROR,
                   wxTheApp->GetTopWindow());
    });
  };
  return orvanto::importP3ThroughServer(settings_, projectName, projectsFolder, options, progress, access);
}

}  // namespace orvanto
