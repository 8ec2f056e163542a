/*
 * Offers a crash report after abandoned runs, and sends reports while the status bar says so. The
 * offer asks the user, makes the report, fills it from the answer and passes it to
 * sendReportAndTell. The callback there clears the status text, shows the outcome box and then
 * calls the caller's function.
 */
#include "app/crashreportoffer.h"

#include "app/mainorvantoframe.h"
#include "dialogs/crashreportdlg.h"
#include "dialogs/dialogseam.h"
#include "ground/orvantostatusbar.h"

#include <glog/logging.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <utility>

namespace orvanto {

namespace {

constexpr int kStatusField = 0;

// The end of a sending clears the field only if it still holds the sending text, so a message set
// in the meantime stays.
void showSending(bool sending) {
  OrvantoStatusBar* bar = getMainStatusBar();
  if (bar == nullptr) return;
  const wxString text = _("Sending report");
  if (sending) {
    bar->SetStatusText(text, kStatusField);
  } else if (bar->GetStatusText(kStatusField) == text) {
    bar->SetStatusText(wxEmptyString, kStatusField);
  }
}

}  // namespace

void sendReportAndTell(std::unique_ptr<FeedbackReport> report, const ReportOutcomeTexts& texts,
                       std::function<void(bool sent)> told) {
  LOG(INFO) << "Sending report";
  // Set before sending: a report that finishes on the spot runs the callback inside sendReport,
  // and the text would otherwise be set after it was cleared.
  showSending(true);
  // The texts are copied into the callback, which can run after this function has returned and the
  // caller's own are gone.
  sendReport(std::move(report), [texts, told = std::move(told)](bool sent) {
    showSending(false);
    LOG(INFO) << (sent ? "Report sent" : "Report failed");
    if (sent) {
      wxMessageBox(texts.sentText, texts.sentCaption, wxOK);
    } else {
      wxMessageBox(texts.failedText, texts.failedCaption, wxOK);
    }
    if (told) told(sent);
  });
}

bool offerCrashReport(int abandonedRuns, const CrashReportOffer& offer) {
  if (abandonedRuns <= 0) return false;
  if (offer.reportAddress.empty() || !offer.makeReport) {
    LOG(INFO) << "No report address: no crash report is offered";
    return false;
  }
  LOG(INFO) << "Offering a crash report";
  CrashAnswer answer;
  if (dialogSeam().showCrashReport({nullptr, _("Fatal Error"), wxSize(267, 185)}, answer) != wxID_OK) {
    LOG(INFO) << "Crash report not sent";
    return true;
  }
  // The report is made only once the user agrees. If that fails, the user still sees a box and the
  // caller still hears false.
  std::unique_ptr<FeedbackReport> report = offer.makeReport();
  if (!report) {
    wxMessageBox(_("There was an error submitting the report."), _("Report failed"), wxOK);
    if (offer.told) offer.told(false);
    return true;
  }
  fillCrashReport(*report, answer, offer.sources);
  sendReportAndTell(std::move(report),
                    {_("Report sent"), _("Thank you for your report!"), _("Report failed"),
                     _("There was an error submitting the report.")},
                    offer.told);
  return true;
}

}  // namespace orvanto
