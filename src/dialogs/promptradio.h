#pragma once
// A modal question with two or more exclusive answers as radio buttons: the
// planner picks one and confirms with OK, or declines.
//
//   int chosen = -1;
//   if (showRadioPrompt(question, _("Delete Cost Account"), chosen, {first, second}, this) == wxID_OK) use(chosen);
//
// GUI thread only.

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <utility>
#include <vector>

class wxBoxSizer;
class wxRadioButton;
class wxStaticText;

namespace orvanto {

class PromptRadio : public wxDialog {
 public:
  // No window; Create makes it.
  PromptRadio();
  // Fewer than two choices is a caller's fault, reported through the
  // toolkit's assertion; the prompt is built all the same. The id, position
  // and style asked for are not used: the prompt has its own.
  PromptRadio(const wxArrayString& choices, wxWindow* parent, const wxString& message, wxWindowID id = wxID_ANY,
              const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  ~PromptRadio() override;

  bool Create(const wxArrayString& choices, wxWindow* parent, const wxString& message, const wxString& caption,
              const wxSize& size);

  // The index of the choice confirmed with OK; -1 before that.
  int getSelection() const { return m_selection; }
  // The question as shown.
  wxString getMessage() const;

 private:
  void CreateControls();
  void onOK(wxCommandEvent& event);

  wxStaticText* m_message = nullptr;
  wxBoxSizer* m_radioSizer = nullptr;
  int m_selection = -1;
  std::vector<std::pair<int, wxRadioButton*>> m_buttons;
  wxString m_messageText;
  wxArrayString m_choices;

  wxDECLARE_DYNAMIC_CLASS(PromptRadio);
  wxDECLARE_EVENT_TABLE();
};

// Shows the prompt over `parent` and answers how it ended (wxID_OK or
// wxID_CANCEL); `selection` gets the chosen index after OK, -1 otherwise.
int showRadioPrompt(const wxString& message, const wxString& caption, int& selection, const wxArrayString& choices,
                    wxWindow* parent);

}  // namespace orvanto
