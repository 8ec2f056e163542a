#pragma once
// The New Project dialog: the title, description, start and default calendar
// a new project begins with. It checks nothing; the document reads the
// planner's choices once the modal loop ended with OK:
//
//   NewProject dialog(mainFrame, _("New Project"), wxSize(267, 185));
//   if (dialog.ShowModal() != wxID_CANCEL) editing::fillNewProject(project, dialog.getChoices());
//
// Untouched, it starts today on "5 Day" with an empty title and description.
// GUI thread only.

#include "newprojectdefaults.h"

#include <wx/dialog.h>

class wxChoice;
class wxDatePickerCtrl;
class wxTextCtrl;

namespace orvanto {

class NewProject : public wxDialog {
 public:
  // No window; Create makes it.
  NewProject() = default;
  // The dialog over `parent`, centred on it and as large as its controls
  // need, whatever `size` asks.
  NewProject(wxWindow* parent, const wxString& title, const wxSize& size);
  bool Create(wxWindow* parent, const wxString& title, const wxSize& size);

  // The choices as the controls hold them now: the texts as UTF-8, the
  // picked day at 00:00.
  editing::NewProjectChoices getChoices() const;

  // The controls, for whoever fills the dialog in place of a planner.
  wxTextCtrl* getTitleCtrl() const { return title_; }
  wxTextCtrl* getDescriptionCtrl() const { return description_; }
  wxDatePickerCtrl* getStartCtrl() const { return start_; }
  wxChoice* getCalendarCtrl() const { return calendar_; }

 private:
  void createControls();

  wxTextCtrl* title_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  wxDatePickerCtrl* start_ = nullptr;
  wxChoice* calendar_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(NewProject);
};

}  // namespace orvanto
