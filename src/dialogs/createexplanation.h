#pragma once
// Create Explanation: the planner's explanation of one CPM checker finding on
// one activity. It shows the finding's type and the activity's ID and asks
// for the text; an empty text is accepted. It changes nothing: the checker
// walk reaches it through the seam (dialogseam.h) and stores the answer:
//
//   CreateExplanationAnswer answer{type, uuid, id};
//   if (dialogSeam().showCreateExplanation({frame, "Create Explanation", wxSize(267, 123)}, answer) == wxID_OK)
//     checker.setExplanation(schedule::Explanation(answer.text, type), uuid);
//
// GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxStaticText;
class wxTextCtrl;

namespace schedule {
enum class ExplanationType : std::int32_t;
}

namespace orvanto {

struct CreateExplanationAnswer;
struct DialogPlacement;

class CreateExplanation : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10001;
  static constexpr wxWindowID kTextId = 10000;

  // No window.
  CreateExplanation() = default;
  // For a finding of `type` on the activity whose ID is `activityId` (UTF-8),
  // fitted to its controls and centred on `parent`.
  CreateExplanation(schedule::ExplanationType type, const std::string& activityId, wxWindow* parent,
                    const wxString& caption, const wxSize& size);

  wxStaticText* getTypeLabel() const { return typeLabel_; }
  wxStaticText* getActivityLabel() const { return activityLabel_; }
  wxTextCtrl* getTextCtrl() const { return text_; }
  // The text typed, UTF-8.
  std::string getExplanationText() const;

 private:
  void CreateControls();

  wxStaticText* typeLabel_ = nullptr;
  wxStaticText* activityLabel_ = nullptr;
  wxTextCtrl* text_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CreateExplanation);
  wxDECLARE_EVENT_TABLE();
};

// The seam's Create Explanation: the dialog for `answer`'s type and activity,
// held by `hold`, and after OK its text in answer.text.
int showCreateExplanationDialog(const DialogPlacement& placement, CreateExplanationAnswer& answer,
                                const DialogHold<CreateExplanation>& hold);

}  // namespace orvanto
