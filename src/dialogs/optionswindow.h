#pragma once
// The "Format" window: a notebook of the pages that edit how the active
// layout presents the schedule, one tab for each row of a page table
// (formatpagetable.h). It owns no formatting of its own. OK applies every
// page, visited or not, in a fixed order while the view holds its updates,
// and sends one hint, so the view reorganizes and repaints once. Cancel,
// Escape and the close box apply nothing; a page that edits the layout as
// the planner works (the Bars page) is told to revert.
//
//   OptionsWindow window(host, frame, formatpage::Dates);
//   window.ShowModal();
//
// The seam (dialogseam.h) shows it for the menus. GUI thread only.

#include "dialogs/formatpagetable.h"

#include <wx/dialog.h>

#include <vector>

class wxBookCtrlEvent;
class wxNotebook;

namespace orvanto {

class FormatHost;
class FormatOptionsPage;

class OptionsWindow : public wxDialog {
 public:
  // Over `parent` (none: over no window), showing `page` first; an index the
  // table lacks leaves "Timescale" showing (logged). `table` says which pages
  // there are; the program's by default.
  OptionsWindow(FormatHost& host, wxWindow* parent, int page,
                const std::vector<FormatPageRow>& table = formatPageTable(), const wxString& caption = "Format");

  wxNotebook* getNotebook() const { return notebook_; }
  // The index of the page whose tab shows; -1 when none does.
  int currentPage() const;
  // The page at `index`, an empty one where the table has no maker; null for
  // an index the table lacks.
  FormatOptionsPage* getPage(int index) const;

 private:
  struct Tab {
    int index;
    FormatOptionsPage* page;
    // False for the empty stand-in of a page the program lacks.
    bool built;
  };

  void CreateControls();
  // The built page at `index`; null for a missing one.
  FormatOptionsPage* builtPage(int index) const;
  bool selectPage(int index);
  void onPageChanged(wxBookCtrlEvent& event);
  void onOk(wxCommandEvent& event);
  void onCancel(wxCommandEvent& event);
  void onHelp(wxCommandEvent& event);

  FormatHost& host_;
  std::vector<FormatPageRow> table_;
  wxNotebook* notebook_ = nullptr;
  // In tab order, which is index order.
  std::vector<Tab> tabs_;

  wxDECLARE_CLASS(OptionsWindow);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
