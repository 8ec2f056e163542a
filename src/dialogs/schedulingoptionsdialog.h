#pragma once
// Schedule > Scheduling Options: how a schedule run treats progress (status
// on current with retained logic or progress override, or status on master
// with the data date, actuals and constraints each switched off or not) and
// whether durations stay contiguous. It is given the active layout's options
// and writes nothing; the menu handler reads the edited record after OK
// through the seam (dialogseam.h):
//
//   SchedulingOptionsAnswer answer{layout.getScheduleOptions()};
//   if (dialogSeam().showSchedulingOptions({top, "Scheduling Options", {267, 185}}, answer) == wxID_OK)
//     layout.getScheduleOptions() = answer.options;
//
// GUI thread only.

#include "dialogs/dialoghold.h"
#include "scheduleoptions.h"
#include "schedulingoptionsform.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxCommandEvent;
class wxRadioBox;
class wxRadioButton;

namespace orvanto {

struct DialogPlacement;
struct SchedulingOptionsAnswer;

class SchedulingOptionsDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 11200;

  // Shows `options` over `parent`, centred on it and as large as the controls
  // need.
  SchedulingOptionsDialog(const schedule::ScheduleOptions& options, wxWindow* parent, const wxString& title,
                          const wxSize& size);

  // The options as the controls show them, with the hidden graph-scheduler
  // flag of the options given. Valid until the dialog is destroyed.
  schedule::ScheduleOptions getScheduleOptions() const;

  wxRadioButton* getStatusOnCurrent() const { return statusOnCurrent_; }
  wxRadioButton* getRetainedLogic() const { return retainedLogic_; }
  wxRadioButton* getProgressOverride() const { return progressOverride_; }
  wxRadioButton* getStatusOnMaster() const { return statusOnMaster_; }
  wxCheckBox* getIgnoreDataDate() const { return ignoreDataDate_; }
  wxCheckBox* getIgnoreActuals() const { return ignoreActuals_; }
  wxCheckBox* getIgnoreConstraints() const { return ignoreConstraints_; }
  wxRadioBox* getDurations() const { return durations_; }

 private:
  void CreateControls();
  void show(const editing::SchedulingOptionsForm& form);
  editing::SchedulingOptionsForm shownForm() const;
  void enableFor(const editing::SchedulingOptionsForm& form);
  void onStatusChosen(wxCommandEvent& event);

  schedule::ScheduleOptions options_;
  wxRadioButton* statusOnCurrent_ = nullptr;
  wxRadioButton* retainedLogic_ = nullptr;
  wxRadioButton* progressOverride_ = nullptr;
  wxRadioButton* statusOnMaster_ = nullptr;
  wxCheckBox* ignoreDataDate_ = nullptr;
  wxCheckBox* ignoreActuals_ = nullptr;
  wxCheckBox* ignoreConstraints_ = nullptr;
  wxRadioBox* durations_ = nullptr;

  wxDECLARE_CLASS(SchedulingOptionsDialog);
};

// The seam's Scheduling Options: the dialog made from `placement` and
// `answer`'s options, held by `hold`, and after OK the edited options in
// `answer`.
int showSchedulingOptionsDialog(const DialogPlacement& placement, SchedulingOptionsAnswer& answer,
                                const DialogHold<SchedulingOptionsDialog>& hold);

}  // namespace orvanto
