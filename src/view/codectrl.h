#pragma once
// One row of the activity code pane: the code's "shown" check box and the
// combo box of its values, in a panel framed in the active window border's
// colour and filled with the code's group colour.
//
//   CodeCtrl row(code);
//   row.create(pane, view, stretchCheckBox);
//   row.setValues(phase.getValues());   // the names, then "<none>", "<unassigned>"
//
// The windows belong to the toolkit's window tree; destroyWindows lets go of
// them. GUI thread only.

#include "activitycode.h"
#include "uuid.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <vector>

class wxPanel;
class wxSizer;

namespace schedule {
struct CodeOption;
}

namespace orvanto {

class ActivityCodeSelector;

// The values of one code. Escape gives the activity table the focus without
// applying; Enter or a chosen item applies the pane.
class CodeCombo : public wxComboBox {
 public:
  CodeCombo(wxWindow* parent, ActivityCodeSelector& pane);

 private:
  void onKeyDown(wxKeyEvent& event);
  void onChosen(wxCommandEvent& event);
  void onEnter(wxCommandEvent& event);

  ActivityCodeSelector& pane_;
};

// Whether the active layout shows the code. A click applies the pane with the
// visibility; Enter applies, Escape gives the table the focus.
class CodeShownCheckBox : public wxCheckBox {
 public:
  CodeShownCheckBox(wxWindow* parent, ActivityCodeSelector& pane, const wxString& label);

 private:
  void onKeyDown(wxKeyEvent& event);
  void onClicked(wxCommandEvent& event);

  ActivityCodeSelector& pane_;
};

class CodeCtrl {
 public:
  explicit CodeCtrl(const schedule::Uuid& code) : code_(code) {}
  virtual ~CodeCtrl() = default;
  CodeCtrl(const CodeCtrl&) = delete;
  CodeCtrl& operator=(const CodeCtrl&) = delete;

  // Makes the row's windows as children of `pane`, in place of any it had.
  // `option` (may be null) gives the fill and the check box's text colour;
  // `stretchCheckBox` lets the check box take a share of the row's width, as
  // it does in a pane docked at a side or floating.
  void create(ActivityCodeSelector& pane, const wxString& name, const schedule::CodeOption* option,
              bool stretchCheckBox);
  // The code's value names in order, then "<none>" and "<unassigned>".
  void setValues(const std::vector<schedule::ActivityCode::Value>& values);
  // Whether every window went.
  virtual bool destroyWindows();

  const schedule::Uuid& getCode() const { return code_; }
  wxPanel* getRowPanel() const { return rowPanel_; }
  CodeCombo* getComboBox() const { return comboBox_; }
  CodeShownCheckBox* getCheckBox() const { return checkBox_; }

 private:
  schedule::Uuid code_;
  wxPanel* rowPanel_ = nullptr;
  wxSizer* rowSizer_ = nullptr;
  wxPanel* valuePanel_ = nullptr;
  wxSizer* valueSizer_ = nullptr;
  CodeCombo* comboBox_ = nullptr;
  CodeShownCheckBox* checkBox_ = nullptr;
};

}  // namespace orvanto
