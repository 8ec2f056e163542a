/*
 * Ties report making to the service address and the auto-save folder; the closures keep a
 * reference to the settings and read the folder when they run, so a changed path counts from the
 * next report on.
 */
#include "app/reportservice.h"

#include "app/reportposter.h"
#include "ground/logfiles.h"
#include "ground/orvantodebugreport.h"
#include "ground/serviceaddresses.h"
#include "ground/settingsstore.h"

#include <filesystem>

namespace orvanto {

namespace {

std::filesystem::path autoSaveFolder(const SettingsStore& settings) {
  return std::filesystem::path(settings.getStringSetting("autosave.path").value_or(""));
}

}  // namespace

std::function<std::unique_ptr<FeedbackReport>()> reportMaker(const std::string& address,
                                                             const SettingsStore& settings) {
  // Callers can test the returned function itself: an empty one means there is nowhere to send a
  // report.
  if (address.empty()) return {};
  return [address, &settings]() -> std::unique_ptr<FeedbackReport> {
    return OrvantoDebugReport::create(reportPoster(address), autoSaveFolder(settings));
  };
}

std::function<std::unique_ptr<FeedbackReport>()> programReportMaker(const SettingsStore& settings) {
  return reportMaker(serviceAddresses().report, settings);
}

CrashReportOffer programCrashReportOffer(const SettingsStore& settings) {
  CrashReportOffer offer;
  offer.reportAddress = serviceAddresses().report;
  // Built from the offer's own copy, so the offer and the upload name the same address.
  offer.makeReport = reportMaker(offer.reportAddress, settings);
  offer.sources.autoSavedProjects = [&settings] { return collectAutoSavedProjects(autoSaveFolder(settings)); };
  offer.sources.newestLogFiles = [] { return listNewestLogFiles(kReportLogFileCount); };
  return offer;
}

}  // namespace orvanto
