#include "ground/printdefaults.h"

#include <wx/cmndata.h>

#include <memory>

namespace orvanto {

namespace {

std::unique_ptr<wxPrintData> printData;
std::unique_ptr<wxPageSetupDialogData> pageSetupData;

}  // namespace

void initPrintingDefaults() {
  printData = std::make_unique<wxPrintData>();
  // Without a printer to ask, the paper is A4 unless the platform named one.
  if (printData->GetPaperId() == wxPAPER_NONE) printData->SetPaperId(wxPAPER_A4);
  printData->SetOrientation(wxLANDSCAPE);
  pageSetupData = std::make_unique<wxPageSetupDialogData>(*printData);
  pageSetupData->CalculatePaperSizeFromId();
}

void releasePrintingDefaults() {
  pageSetupData.reset();
  printData.reset();
}

wxPrintData& defaultPrintData() { return *printData; }
wxPageSetupDialogData& defaultPageSetupData() { return *pageSetupData; }

}  // namespace orvanto
