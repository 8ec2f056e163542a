#pragma once
// Review Explanations: the CPM checker explanations of a view's active
// schedule, one at a time. The planner pages with Previous and Next, edits
// texts and ticks "Delete this Explanation"; OK writes what remains back into
// the checker and marks the document modified when anything changed; Cancel
// and the close box change nothing. Tools > Review Explanations reaches it
// through the seam, only when the schedule has explanations:
//
//   dialogSeam().showReviewExplanations({frame, "Review Explanations", wxSize(267, 185)}, view);
//
// The paging and marking are editing::ExplanationReview's. GUI thread only.

#include "dialogs/dialoghold.h"
#include "explanationreview.h"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxView;

namespace orvanto {

struct DialogPlacement;

class ReviewExplanations : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kTextId = 10001;
  static constexpr wxWindowID kPreviousId = 10002;
  static constexpr wxWindowID kNextId = 10003;
  static constexpr wxWindowID kDeleteId = 10004;

  // No window, nothing under review.
  ReviewExplanations() = default;
  // Over the explanations of `view`'s active schedule, showing the first;
  // fitted to its controls and centred on `parent`.
  ReviewExplanations(wxView& view, wxWindow* parent, const wxString& caption, const wxSize& size);

  wxButton* getPreviousButton() const { return previous_; }
  wxButton* getNextButton() const { return next_; }
  wxStaticText* getTypeLabel() const { return typeLabel_; }
  wxStaticText* getPositionLabel() const { return positionLabel_; }
  wxStaticText* getActivityLabel() const { return activityLabel_; }
  wxTextCtrl* getTextCtrl() const { return text_; }
  wxCheckBox* getDeleteBox() const { return delete_; }
  // Empty for a dialog with no window.
  const std::optional<editing::ExplanationReview>& getReview() const { return review_; }

 private:
  void CreateControls();
  void storeCurrent();
  void showCurrent();
  void onPrevious(wxCommandEvent& event);
  void onNext(wxCommandEvent& event);
  void onOK(wxCommandEvent& event);

  wxButton* previous_ = nullptr;
  wxButton* next_ = nullptr;
  wxStaticText* typeLabel_ = nullptr;
  wxStaticText* positionLabel_ = nullptr;
  wxStaticText* activityLabel_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  wxCheckBox* delete_ = nullptr;
  wxView* view_ = nullptr;
  std::optional<editing::ExplanationReview> review_;

  wxDECLARE_DYNAMIC_CLASS(ReviewExplanations);
  wxDECLARE_EVENT_TABLE();
};

// The seam's Review Explanations: the dialog over `view` made from
// `placement` and held by `hold`.
int showReviewExplanationsDialog(const DialogPlacement& placement, wxView& view,
                                 const DialogHold<ReviewExplanations>& hold);

}  // namespace orvanto
