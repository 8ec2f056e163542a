/*
 * Asks a question with one radio button per choice and turns the checked button into its index.
 * Create stores the texts first, because CreateControls builds the message and the buttons from
 * them. The selection stays -1 until the OK handler reads the buttons, so any other way out leaves
 * no answer. showRadioPrompt wraps the whole life of the dialog, from making it to destroying it.
 */
#include "dialogs/promptradio.h"

#include "dialogs/dialogcreation.h"

#include <wx/button.h>
#include <wx/debug.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

constexpr wxWindowID kPromptId = 10002;
// A choice's window ID is this plus its index, so the third choice has 11002.
constexpr wxWindowID kFirstChoiceId = 11000;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PromptRadio, wxDialog);

wxBEGIN_EVENT_TABLE(PromptRadio, wxDialog) EVT_BUTTON(wxID_OK, PromptRadio::onOK) wxEND_EVENT_TABLE()

    PromptRadio::PromptRadio() = default;

PromptRadio::PromptRadio(const wxArrayString& choices, wxWindow* parent, const wxString& message, wxWindowID,
                         const wxString& caption, const wxPoint&, const wxSize& size, long) {
  Create(choices, parent, message, caption, size);
}

PromptRadio::~PromptRadio() = default;

bool PromptRadio::Create(const wxArrayString& choices, wxWindow* parent, const wxString& message,
                         const wxString& caption, const wxSize& size) {
  m_messageText = message;
  m_choices = choices;
  // The report does not stop the dialog from being built. With no choices there is no button to
  // check, and OK leaves the selection at -1.
  if (m_choices.GetCount() <= 1) {
    wxOnAssert(__FILE__, __LINE__, "PromptRadio::PromptRadio", "m_choices.GetCount() > 1",
               "Radio prompt requires at least 2 choices to choose from.");
  }
  m_selection = -1;
  return createDialog(*this,
                      {parent, kPromptId, caption, size,
                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog"},
                      [this] { CreateControls(); });
}

void PromptRadio::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* outer = new wxBoxSizer(wxVERTICAL);
  SetSizer(outer);
  auto* column = new wxBoxSizer(wxVERTICAL);
  outer->Add(column, 1, wxEXPAND | wxALL, border);

  // The constructor's text is replaced at once by the caller's message.
  m_message = new wxStaticText(this, wxID_STATIC, _("Choice:"));
  m_message->SetLabel(m_messageText);
  column->Add(m_message, 0, wxALL, border);

  m_radioSizer = new wxBoxSizer(wxVERTICAL);
  column->Add(m_radioSizer, 1, wxEXPAND);
  // One group: the first button starts it, the rest follow it.
  for (size_t index = 0; index < m_choices.GetCount(); ++index) {
    const int at = static_cast<int>(index);
    auto* button = new wxRadioButton(this, kFirstChoiceId + at, m_choices[index], wxDefaultPosition, wxDefaultSize,
                                     index == 0 ? wxRB_GROUP : 0);
    // The first choice starts checked, so OK without a click answers 0.
    if (index == 0) button->SetValue(true);
    m_radioSizer->Add(button, 0, wxEXPAND | wxALL, 3);
    // Keeps the index beside its button for onOK. The pointers do not own: the dialog deletes its
    // child windows.
    m_buttons.emplace_back(at, button);
  }

  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
}

// Before Create there is no label, so the stored text is returned, empty by default.
wxString PromptRadio::getMessage() const { return m_message != nullptr ? m_message->GetLabel() : m_messageText; }

// The buttons form one group, so at most one is checked and the loop needs no early exit. Skip
// then lets wxDialog close with wxID_OK; without it the prompt would stay open.
void PromptRadio::onOK(wxCommandEvent& event) {
  for (const auto& [index, button] : m_buttons) {
    if (button->GetValue()) m_selection = index;
  }
  event.Skip();
}

int showRadioPrompt(const wxString& message, const wxString& caption, int& selection, const wxArrayString& choices,
                    wxWindow* parent) {
  auto* prompt = new PromptRadio(choices, parent, message, wxID_ANY, caption, wxDefaultPosition, wxSize(267, 185));
  const int result = prompt->ShowModal();
  // The selection must be read before Destroy, which gives the dialog up for deletion.
  selection = result == wxID_OK ? prompt->getSelection() : -1;
  prompt->Destroy();
  return result;
}

}  // namespace orvanto
