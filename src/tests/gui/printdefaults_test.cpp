#include "ground/printdefaults.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>

using namespace orvanto;

TEST(PrintDefaults, PrintingStartsInLandscapeOnAKnownPaper) {
  initPrintingDefaults();
  EXPECT_EQ(defaultPrintData().GetOrientation(), wxLANDSCAPE);
  const wxPageSetupDialogData& pageSetup = defaultPageSetupData();
  EXPECT_EQ(pageSetup.GetPrintData().GetOrientation(), wxLANDSCAPE);
  // A4 unless the platform names another paper; never none, which would leave
  // the page without a size.
  EXPECT_NE(pageSetup.GetPrintData().GetPaperId(), wxPAPER_NONE);
  EXPECT_GT(pageSetup.GetPaperSize().GetWidth(), 0);
  EXPECT_GT(pageSetup.GetPaperSize().GetHeight(), 0);
  releasePrintingDefaults();
}
