#pragma once
// The "Task Notes Editor" pane: the notes of the activity the activity editor
// shows. The pane keeps no activity: the editor puts the notes in when it
// loads and reads them back when it commits, so the notes are saved with the
// editor's other edits in one change. "&Save" asks the editor to commit;
// "&Discard" puts back the notes last loaded.
//
//   notes->setNotes("Check the piles");   // both buttons disabled
//   notes->getNotes();                      // what the field holds, saved or not

#include <wx/panel.h>
#include <wx/string.h>

class wxButton;
class wxTextCtrl;

namespace orvanto {

class ProjectView;

class TaskNotes : public wxPanel {
 public:
  TaskNotes(ProjectView& view, wxWindow* parent, const wxSize& size);

  // Keeps the notes as the loaded ones and shows them; the buttons follow
  // the field's text event.
  void setNotes(const wxString& notes);
  wxString getNotes() const;
  // The field and both buttons, as the editor's selection allows.
  void enableControls(bool enable);

  wxTextCtrl* getNotesField() const { return notesField_; }

 private:
  void onNotesChanged(wxCommandEvent& event);
  void onSave(wxCommandEvent& event);
  void onDiscard(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void updateButtons();

  ProjectView& view_;
  wxTextCtrl* notesField_ = nullptr;
  wxButton* save_ = nullptr;
  wxButton* discard_ = nullptr;
  wxString loadedNotes_;
  bool controlsEnabled_ = true;

  wxDECLARE_CLASS(TaskNotes);
};

}  // namespace orvanto
