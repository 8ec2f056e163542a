#pragma once
// The program's reports, bound to the report service's address
// (serviceaddresses.h) and the auto-save folder ("autosave.path"). Without an
// address there are none: Send Feedback is disabled and no crash report is
// offered.
//
//   services.makeFeedbackReport = programReportMaker(settings);   // empty without an address
//   offerCrashReport(crashedRuns, programCrashReportOffer(settings));

#include "app/crashreportoffer.h"

#include <functional>
#include <memory>
#include <string>

namespace orvanto {

class FeedbackReport;
class SettingsStore;

// Reports that upload to `address` and take their auto-saves from the folder
// `settings` names when asked (`settings` must outlive them); an empty
// function when `address` is empty.
std::function<std::unique_ptr<FeedbackReport>()> reportMaker(const std::string& address, const SettingsStore& settings);

// reportMaker for the report address in force.
std::function<std::unique_ptr<FeedbackReport>()> programReportMaker(const SettingsStore& settings);

// The crash report offer for the report address in force: its reports, the
// auto-saves of `settings` and the newest log files.
CrashReportOffer programCrashReportOffer(const SettingsStore& settings);

}  // namespace orvanto
