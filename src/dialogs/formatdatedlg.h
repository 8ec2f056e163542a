#pragma once
// The "Dates" page of the Format window: how the active layout writes dates
// and times (the order of day, month and year, their separator, two- or
// four-digit years, the month as a number or a name, the time separator and
// 24-hour time), with previews of today at midnight in the edited format.
//
//   auto* dates = new FormatDateDlg(host, notebook);
//   notebook->AddPage(dates, _("Dates"));
//   ...
//   dates->apply();      // on OK: the layout takes the edited format
//
// The page edits a copy; the layout sees nothing of it before apply. A
// separator the page does not offer (say "," from a file) leaves its choice
// without a selection and goes back to the layout as it came. GUI thread only.

#include "dialogs/formatoptionspage.h"
#include "layout/dateformat.h"
#include "timebase.h"

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxStaticText;

namespace orvanto {

class FormatDateDlg : public FormatOptionsPage {
 public:
  FormatDateDlg(FormatHost& host, wxWindow* parent, const wxSize& size = wxSize(267, 185));

  // The layout's format becomes the edited one, and the document is marked
  // modified with the layout. False, logged, without an active layout.
  bool apply() override;

  const schedule::DateFormat& editedFormat() const { return format_; }

 private:
  void CreateControls();
  void fillControls();
  void showDatePreview();
  void showTimePreview();

  void onOrderChanged(wxCommandEvent& event);
  void onFullYearChanged(wxCommandEvent& event);
  void onDateSeparatorChanged(wxCommandEvent& event);
  void onMonthFormatChanged(wxCommandEvent& event);
  void onTimeSeparatorChanged(wxCommandEvent& event);
  void onMilitaryChanged(wxCommandEvent& event);

  schedule::DateFormat format_;
  // Today at midnight, fixed when the page is made, so both previews show
  // one moment however long the window stays open.
  schedule::Instant sample_;
  wxChoice* order_ = nullptr;
  wxCheckBox* fullYear_ = nullptr;
  wxChoice* dateSeparator_ = nullptr;
  wxChoice* monthFormat_ = nullptr;
  wxStaticText* datePreview_ = nullptr;
  wxChoice* timeSeparator_ = nullptr;
  wxCheckBox* military_ = nullptr;
  wxStaticText* timePreview_ = nullptr;

  wxDECLARE_CLASS(FormatDateDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
