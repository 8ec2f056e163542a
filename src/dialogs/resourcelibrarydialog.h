#pragma once
// The editor of the resource library of a view's active schedule: every
// resource in a list sortable by its columns, added, edited and deleted
// through the resource form (addeditresourcedialog.h). Changes stay in a
// working copy until OK submits them all as one undoable "Resources
// modification"; Cancel and the close box drop them.
//
//   dialogSeam().showResourceLibrary({frame, "Resource Library", wxSize(267, 185)}, view);
//
// Any window with a project view may open it: the Info menu over the frame,
// the resource assignments pane over itself. GUI thread only.

#include "dialogs/dialoghold.h"
#include "resourcelibrarycells.h"
#include "resourceworkingcopy.h"

#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxImageList;
class wxListEvent;
class wxView;

namespace orvanto {

struct DialogPlacement;
class ResourceListView;

class ResourceLibraryDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  static constexpr wxWindowID kListId = 10001;
  static constexpr wxWindowID kAddId = 10003;
  static constexpr wxWindowID kDeleteId = 10004;
  static constexpr wxWindowID kEditId = 10005;

  // No window.
  ResourceLibraryDialog();
  // Over the library of `view`'s active schedule, fitted to its controls and
  // centred on `parent`.
  ResourceLibraryDialog(wxView& view, wxWindow* parent, const wxString& caption, const wxSize& size);
  ~ResourceLibraryDialog() override;

  ResourceListView* getList() const { return list_; }
  const editing::ResourceWorkingCopy& workingCopy() const { return *copy_; }
  // The resource a row shows.
  const std::shared_ptr<schedule::Resource>& rowResource(long row) const;
  // Refills the list from the working copy, in the order of `column`.
  void sortBy(editing::ResourceColumn column);

  // What the buttons run: the resource form over this dialog (its answer
  // taken in), deleting the selected rows, and OK's submission; false when
  // there is nothing to submit to.
  void addResource();
  void editSelected();
  void deleteSelected();
  bool tryAccept();
  // What the form's answer does: the resource joins the working copy, or
  // replaces the row's values, and the list is refilled.
  void takeAdded(std::shared_ptr<schedule::Resource> resource);
  void takeEdit(const std::shared_ptr<schedule::Resource>& row, std::shared_ptr<schedule::Resource> replacement);

 private:
  void createControls();
  void refreshList();
  void updateButtons();
  void onAdd(wxCommandEvent& event);
  void onEdit(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onOK(wxCommandEvent& event);
  void onSelectionChanged(wxListEvent& event);
  void onColumnClick(wxListEvent& event);

  wxView* view_ = nullptr;
  std::unique_ptr<editing::ResourceWorkingCopy> copy_;
  // The resource of each row, in the list's order.
  std::vector<std::shared_ptr<schedule::Resource>> rows_;
  editing::ResourceColumn sortColumn_ = editing::ResourceColumn::Name;
  ResourceListView* list_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* ok_ = nullptr;
  std::unique_ptr<wxImageList> images_;

  wxDECLARE_DYNAMIC_CLASS(ResourceLibraryDialog);
  wxDECLARE_EVENT_TABLE();
};

// The seam's resource library: the dialog made from `placement` over `view`,
// held by `hold`.
int showResourceLibraryDialog(const DialogPlacement& placement, wxView& view,
                              const DialogHold<ResourceLibraryDialog>& hold);

}  // namespace orvanto
