#pragma once
// Answers the CSV import dialog with Import as it opens on the chosen file:
// with the columns and options it took from the file by itself, which it also
// hands to the test when asked to.
//
//   prj_convert::CsvImportOptions seen;
//   const orvanto::ScopedDialogSeam seam(std::make_unique<guitest::CsvImportAsItOpens>(&seen));

#include "dialogs/csvimportanswer.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/dialogseam.h"

namespace guitest {

class CsvImportAsItOpens : public orvanto::DialogSeam {
 public:
  explicit CsvImportAsItOpens(prj_convert::CsvImportOptions* seen = nullptr) : seen_(seen) {}

  int showCsvImport(const orvanto::DialogPlacement& placement, orvanto::CsvImportAnswer& answer) override {
    const int result = orvanto::showCsvImportDialog(placement, answer, [](orvanto::CsvImportDlg&) { return wxID_OK; });
    if (seen_ != nullptr) *seen_ = answer.options;
    return result;
  }

 private:
  prj_convert::CsvImportOptions* seen_;
};

}  // namespace guitest
