#pragma once
// The dialog behind the Resources pane's "Add...": the planner picks one
// resource of the active schedule's library from a list (in natural name
// order; a click on "Type" or "Maximum" sorts by that instead, names breaking
// ties) and says whether the total or the daily units are fixed, the
// allocation and when the cost accrues. It only collects: the pane reads the
// getters after OK and makes the assignment itself.
//
//   AddResourceAssignmentDialog dialog(&view, pane, _("Add Resource Assignment"), wxSize(267, 185));
//   if (dialog.ShowModal() == wxID_OK) use(dialog.getResource(), dialog.getAllocation());
//
// "&OK" is enabled only while a row is selected and the allocation reads as
// a number in the C locale, so the allocation read back is always the one
// shown. GUI thread only.

#include "resources.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxButton;
class wxImageList;
class wxListEvent;
class wxListView;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;
class wxView;

namespace orvanto {

class AddResourceAssignmentDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10002;
  static constexpr wxWindowID kListId = 10003;
  static constexpr wxWindowID kTotalId = 10004;
  static constexpr wxWindowID kDailyId = 10006;
  static constexpr wxWindowID kAllocationId = 10008;
  static constexpr wxWindowID kProratedId = 10011;
  static constexpr wxWindowID kStartId = 10012;
  static constexpr wxWindowID kEndId = 10013;
  static constexpr wxWindowID kDetailsId = 10014;

  AddResourceAssignmentDialog() = default;
  AddResourceAssignmentDialog(wxView* view, wxWindow* parent, const wxString& caption, const wxSize& size);
  ~AddResourceAssignmentDialog() override;

  bool Create(wxView* view, wxWindow* parent, const wxString& caption, const wxSize& size);

  // The resource of the selected row; null without one.
  std::shared_ptr<schedule::Resource> getResource() const;
  schedule::ResourceAssignment::FixedType getFixedType() const;
  double getAllocation() const { return allocation_; }
  schedule::ResourceAssignment::AccrueAt getAccrueAt() const;

  // Column 1 sorts by type, 2 by maximum, any other by name.
  void fillList(int sortColumn);

  wxListView* getList() const { return list_; }
  wxPanel* getDetails() const { return details_; }
  wxTextCtrl* getAllocationCtrl() const { return allocationText_; }
  wxRadioButton* getRadio(wxWindowID id) const;
  wxButton* getOkButton() const { return ok_; }

 private:
  void CreateControls();
  void updateConfirm();

  void onItemSelected(wxListEvent& event);
  void onItemDeselected(wxListEvent& event);
  void onColumnClick(wxListEvent& event);
  void onAllocationChanged(wxCommandEvent& event);

  wxListView* list_ = nullptr;
  wxPanel* details_ = nullptr;
  wxRadioButton* total_ = nullptr;
  wxRadioButton* daily_ = nullptr;
  wxTextCtrl* allocationText_ = nullptr;
  wxRadioButton* prorated_ = nullptr;
  wxRadioButton* start_ = nullptr;
  wxRadioButton* end_ = nullptr;
  wxButton* ok_ = nullptr;
  wxView* view_ = nullptr;
  std::unique_ptr<wxImageList> images_;
  double allocation_ = 0;
  bool allocationReads_ = true;
  // The rows' resources, by row index; the library keeps them alive.
  std::vector<std::shared_ptr<schedule::Resource>> shown_;

  wxDECLARE_DYNAMIC_CLASS(AddResourceAssignmentDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
