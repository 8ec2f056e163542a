#pragma once
// The editor of the activity code library of a view's active schedule: the
// codes and their values in a tree, with how many activities hold each value.
// The planner adds, renames, deletes and reorders rows and merges in the codes
// of another project file; nothing reaches the project until OK submits the
// whole library as one undoable command. Cancel and the close box discard
// everything, imports included.
//
//   dialogSeam().showCodeLibrary({frame, "Code Library", wxSize(267, 185)}, view);
//
// The tree is a data view over the working copy (editing/codetreemodel.h), so
// a code of ten thousand values fills at once. GUI thread only.

#include "codetreemodel.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <filesystem>
#include <memory>
#include <string>

class wxButton;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxKeyEvent;
class wxView;

namespace orvanto {

class CodeTreeViewModel;
struct DialogPlacement;

class CodeLibrary : public wxDialog {
 public:
  static constexpr wxWindowID kTreeId = 10010;
  static constexpr wxWindowID kAddCodeId = 10002;
  static constexpr wxWindowID kAddValueId = 10003;
  static constexpr wxWindowID kEditId = 10009;
  static constexpr wxWindowID kDeleteId = 10004;
  static constexpr wxWindowID kMoveUpId = 10005;
  static constexpr wxWindowID kMoveDownId = 10006;
  static constexpr wxWindowID kSpellCheckId = 10007;
  static constexpr wxWindowID kImportId = 10008;

  // No window.
  CodeLibrary();
  // Over the library of `view`'s active schedule; fitted to its controls and
  // centred on `parent`.
  CodeLibrary(wxView& view, wxWindow* parent, const wxString& caption, const wxSize& size, wxWindowID id = wxID_ANY,
              const wxPoint& position = wxDefaultPosition, long style = 0);
  ~CodeLibrary() override;

  const editing::CodeTreeModel& rows() const { return *rows_; }
  wxDataViewCtrl* getTree() const { return tree_; }
  const editing::CodeTreeRow* selectedRow() const;
  // Selects `row` (null: nothing) as a click would and sets the buttons.
  void selectRow(const editing::CodeTreeRow* row);

  // What the buttons run.
  void addCode();
  void addValue();
  void editSelected();
  void deleteSelected();
  void moveSelected(bool up);
  // Merges the codes of the project file at `path`; what the file chooser of
  // "Import..." runs.
  void importFrom(const std::filesystem::path& path);
  // Submits the library built from the tree; false, with the planner told,
  // when a value would be lost.
  bool submitLibrary();

 private:
  void createControls();
  void fillTree();
  void updateButtons();
  void onAddCode(wxCommandEvent& event);
  void onAddValue(wxCommandEvent& event);
  void onEdit(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onMoveUp(wxCommandEvent& event);
  void onMoveDown(wxCommandEvent& event);
  void onImport(wxCommandEvent& event);
  void onOK(wxCommandEvent& event);
  void onHelp(wxCommandEvent& event);
  void onSelectionChanged(wxDataViewEvent& event);
  void onTreeKeyDown(wxKeyEvent& event);
  // The toolkit's name prompt over the dialog; false when cancelled.
  bool askName(const wxString& caption, wxString& name);

  wxView* view_ = nullptr;
  std::unique_ptr<editing::CodeTreeModel> rows_;
  wxDataViewCtrl* tree_ = nullptr;
  CodeTreeViewModel* viewModel_ = nullptr;
  wxButton* addValue_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* moveUp_ = nullptr;
  wxButton* moveDown_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CodeLibrary);
  wxDECLARE_EVENT_TABLE();
};

// The seam's code library: the dialog made from `placement` over `view`,
// held by `hold`.
int showCodeLibraryDialog(const DialogPlacement& placement, wxView& view, const DialogHold<CodeLibrary>& hold);

}  // namespace orvanto
