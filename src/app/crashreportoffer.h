#pragma once
// Sending a report without holding up the program, and the crash report
// offered at the start after a run that crashed. A crash leaves its run
// marker behind (runmarker.h) and its stack in the log (crashlog.h); nothing
// is asked inside the crash itself, where a dialog would not be safe. The next
// start asks instead:
//
//   const int crashed = reportAbandonedRunMarkers(userData);
//   offerCrashReport(crashed, offer);   // before the start window
//
// GUI thread only.

#include "ground/feedbackreport.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

namespace orvanto {

// The boxes that tell how a sending ended: caption and text for each outcome.
struct ReportOutcomeTexts {
  wxString sentCaption;
  wxString sentText;
  wxString failedCaption;
  wxString failedText;
};

// Sends `report` in the background while the main status bar says "Sending
// report", then tells the outcome in a box with one OK button and no parent,
// and calls `told` (when given) once the box is closed. Returns at once unless
// the report processes on the spot.
void sendReportAndTell(std::unique_ptr<FeedbackReport> report, const ReportOutcomeTexts& texts,
                       std::function<void(bool sent)> told = {});

// What the offer needs: the report service's address (empty: nothing is
// offered), a maker of reports and where the attachments come from.
struct CrashReportOffer {
  std::string reportAddress;
  std::function<std::unique_ptr<FeedbackReport>()> makeReport;
  CrashSources sources;
  // Called with the outcome once its box is closed; for the caller's own ends.
  std::function<void(bool sent)> told;
};

// When `abandonedRuns` is above 0 and the address is set: shows the seam's
// crash report (no parent, "Fatal Error", 267 x 185). On "&Send
// Report" fills the report (fillCrashReport) and sends it as above: "Report
// sent" / "Thank you for your report!" or "Report failed" / "There was an
// error submitting the report.". "&Exit without sending" sends nothing and
// tells nothing. Answers whether the dialog was shown.
bool offerCrashReport(int abandonedRuns, const CrashReportOffer& offer);

}  // namespace orvanto
