#pragma once
// The print settings that printing and reports start from, set once at
// start-up: landscape paper on the default printer. No dialog is shown and no
// printer is asked, which also keeps a machine without a print server from
// waiting on one.
//
//   initPrintingDefaults();
//   wxPrintDialogData dialog(defaultPrintData());
//   ...
//   releasePrintingDefaults();   // at exit, while the toolkit still runs

class wxPageSetupDialogData;
class wxPrintData;

namespace orvanto {

// Resets the print data to the toolkit's defaults in landscape (on A4 when the
// toolkit names no paper), and makes the page-setup data from it with its
// paper size worked out.
void initPrintingDefaults();
void releasePrintingDefaults();

// Valid between initPrintingDefaults and releasePrintingDefaults.
wxPrintData& defaultPrintData();
wxPageSetupDialogData& defaultPageSetupData();

}  // namespace orvanto
