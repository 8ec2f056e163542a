#pragma once
// The "Activity Editor" pane of a project view: four rows of fields showing
// the one focused activity of the view's selection. The planner edits the
// fields, the dependent ones follow as the commit would compute them, and the
// labels say which rows are wrong (red), edited (bold) or moved by another
// edit (italic). Enter commits every edit as one undoable "Activity Change";
// nothing reaches the schedule before.
//
// The logic lives in the form (editing/activityform.h); the pane holds the
// controls, copies each change of a control into the form, runs the form's
// handler, and copies the form back onto the controls, labels and buttons.
//
//   editor->loadFromSelection();   // after every selection or schedule change
//   editor->enter();               // the commit; the table takes the focus
//   editor->cancel();              // drops the edits

#include "activityform.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include <array>
#include <memory>
#include <vector>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxDateEvent;
class wxGridBagSizer;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

namespace schedule {
class Column;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

class ProjectDocument;
class ProjectView;
class TaskNotes;

class EditActivity : public wxScrolledWindow {
 public:
  // The control ids, unique within the pane.
  enum ControlId : int {
    IdField = 0,
    DescriptionField = 1,
    OriginalDurationField = 2,
    StartDate = 3,
    StartActual = 4,
    FinishDate = 5,
    FinishActual = 6,
    PercentCompleteField = 7,
    PercentKind = 8,
    OnSchedule = 9,
    RemainingDurationField = 10,
    TypeChoice = 11,
    ConstraintDate = 12,
    ConstraintChoice = 13,
    CalendarChoice = 14,
    BudgetField = 15,
    CostToDateField = 16,
    Calculated = 17,
    AccountField = 20,
    CostAccountButton = 21,
    EnterButton = 24,
    CancelButton = 25,
  };

  EditActivity(wxWindow* parent, ProjectView& view);
  ~EditActivity() override;

  // The notes pane whose text the pane loads and commits with the activity.
  void attachTaskNotes(TaskNotes* notes);

  // Shows the focused activity when exactly one is selected, else an empty,
  // disabled pane; drops every edit not committed.
  void loadFromSelection();
  // The commit: with the pane enabled, something changed and every row
  // acceptable, one "Activity Change" goes to the document and the pane
  // shows the result; a change the document refuses leaves the edits in the
  // pane. The activity table takes the focus in every case but a vanished
  // activity. True when a change was committed.
  bool enter();
  // Drops the edits and shows the selection again.
  void cancel();
  void cancelAndFocusTable();
  // A key typed on a table cell (none for Enter) starts editing the field of
  // the cell's column.
  void startTypedEdit(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key);
  // The description field takes the focus with the characters from `from` to
  // `to` selected.
  void selectDescriptionText(long from, long to);
  // The rows the selected type shows; lays the pane out when one changed.
  void updateRowVisibility();
  // The view's frame goes: the pane stops working on the view.
  void setClosing() { closing_ = true; }

  // What the pane's controls make of the activity; tests and the benches read it.
  const editing::ActivityForm& getForm() const { return *form_; }
  wxStaticText* getLabel(editing::FormRow row) const { return labels_[static_cast<std::size_t>(row)]; }

 private:
  struct TextBinding;

  void buildRows();
  wxStaticText* addLabel(editing::FormRow row, const wxString& text);
  wxTextCtrl* addTextField(int id, int widthInDialogUnits);
  wxDatePickerCtrl* addDatePicker(int id);
  void connectKeys();

  ProjectDocument* document() const;
  const schedule::ProjectManager* project() const;
  // The form, made again when the document holds another project.
  void ensureForm();

  // Control to form, form to controls.
  void readControl(int id);
  void writeControls();
  void readAllControls();
  void readNotes();

  // After a handler: the controls show the form, the labels its marks and
  // the buttons its rules; then, as far as the change reaches, the progress
  // fields' enables and the rows the type shows.
  enum class FormFollowUp { Marks, Enables, RowsAndEnables };
  void showForm(FormFollowUp followUp);
  void applySelectionState();
  void updateProgressEnables();
  void updateButtons();
  void restyleLabels();
  // True when the label took another font, which moves the rows.
  bool styleLabel(std::size_t row, const editing::LabelMark& mark);
  bool isOneSelected() const;
  bool showsConstraintDate() const;

  // Event handlers.
  void onTextChanged(wxCommandEvent& event);
  void onDateChanged(wxDateEvent& event);
  void onCheckBox(wxCommandEvent& event);
  void onChoice(wxCommandEvent& event);
  void onNotesChanged(wxCommandEvent& event);
  void onOnSchedule(wxCommandEvent& event);
  void onAssignCostAccount(wxCommandEvent& event);
  void onEnterButton(wxCommandEvent& event);
  void onCancelButton(wxCommandEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onCharHook(wxKeyEvent& event);
  void onTextEnter(wxCommandEvent& event);
  // The Enter key's walk: commit, then the next row (a new activity after
  // the bar chart's last) unless Ctrl is held.
  void enterAndWalk(bool ctrlHeld);
  bool focusedOnLastRow() const;
  void focusTable();
  // Puts a typed character into the field as the planner's input.
  void typeInto(wxTextCtrl* field, wxKeyEvent* key);

  ProjectView& view_;
  TaskNotes* notes_ = nullptr;
  const schedule::ProjectManager* formProject_ = nullptr;
  std::unique_ptr<editing::ActivityForm> form_;

  wxGridBagSizer* grid_ = nullptr;
  std::array<wxStaticText*, editing::kFormRowCount> labels_{};
  wxStaticText* costToDateLabel_ = nullptr;
  wxTextCtrl* id_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  wxTextCtrl* originalDuration_ = nullptr;
  wxDatePickerCtrl* startDate_ = nullptr;
  wxChoice* startPlaceholder_ = nullptr;
  wxCheckBox* startActual_ = nullptr;
  wxDatePickerCtrl* finishDate_ = nullptr;
  wxChoice* finishPlaceholder_ = nullptr;
  wxCheckBox* finishActual_ = nullptr;
  wxChoice* constraint_ = nullptr;
  wxDatePickerCtrl* constraintDate_ = nullptr;
  wxTextCtrl* remainingDuration_ = nullptr;
  wxButton* onSchedule_ = nullptr;
  wxChoice* type_ = nullptr;
  wxChoice* calendar_ = nullptr;
  wxTextCtrl* percentComplete_ = nullptr;
  wxChoice* percentKind_ = nullptr;
  wxTextCtrl* account_ = nullptr;
  wxBitmapButton* costAccountButton_ = nullptr;
  wxTextCtrl* budget_ = nullptr;
  wxTextCtrl* costToDate_ = nullptr;
  wxCheckBox* calculated_ = nullptr;
  wxButton* enter_ = nullptr;
  wxButton* cancel_ = nullptr;
  // The controls whose keys walk the schedule.
  std::vector<wxWindow*> walkingControls_;

  wxFont normalFont_;
  wxFont boldFont_;
  wxFont italicFont_;
  wxColour invalidColour_;
  // What each label was last given. Reading a label's font back makes the
  // toolkit work its style out again, afresh after every enable or disable
  // of the pane, so a restyle compares with these instead.
  struct LabelStyle {
    bool red = false;
    const wxFont* font = nullptr;
  };
  std::array<LabelStyle, editing::kFormRowCount> labelStyles_{};

  // Set while the pane writes its own controls: their events are not the
  // planner's.
  bool settingControls_ = false;
  // Set while a commit runs: the update it causes must not reload the pane
  // under it.
  bool committing_ = false;
  bool closing_ = false;
};

}  // namespace orvanto
