/*
 * Edits the host's current loose text in place and makes one command of its edits when another
 * text is taken up. Control events lead to applyEdits, which writes into the active layout and
 * updates the views; synchronize goes the other way, from the host to the controls. The remembered
 * id and layout tell synchronize whether the text is a different one, and snapshot_ holds the
 * state that the command compares with. The host is a plain pointer, so forgetHost has to be
 * called before the host goes.
 */
#include "dialogs/loosetextedit.h"

#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/loosetexthost.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "looseitemcommands.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <utility>

namespace orvanto {

namespace {

// Shown in both boxes while no text is edited.
constexpr const char* kBlank = " ";

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(LooseTextEdit, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(LooseTextEdit, wxPanel)
  EVT_TEXT(LooseTextEdit::ID_TEXT, LooseTextEdit::onTextChanged)
  EVT_BUTTON(LooseTextEdit::ID_FONT, LooseTextEdit::onChooseFont)
  EVT_BUTTON(LooseTextEdit::ID_COLOUR, LooseTextEdit::onChooseColour)
  EVT_BUTTON(LooseTextEdit::ID_DELETE, LooseTextEdit::onDelete)
  EVT_CLOSE(LooseTextEdit::onClose)
wxEND_EVENT_TABLE()
    // clang-format on

    LooseTextEdit::LooseTextEdit(LooseTextHost* host, wxWindow* parent, wxWindowID /*id*/, const wxPoint& position,
                                 const wxSize& size)
    : wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL), host_(host) {
  createControls();
  // Bound on the box itself, because key events do not travel up to the parent and the panel's
  // event table would not see them.
  text_->Bind(wxEVT_KEY_DOWN, &LooseTextEdit::onTextKeyDown, this);
  // Comes last, since it fills the controls made above.
  synchronize();
}

LooseTextEdit::~LooseTextEdit() = default;

void LooseTextEdit::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
  fontRow->Add(new wxStaticText(this, wxID_STATIC, _("Font")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // Multi-line, since only such a box takes the text's colour as its style here.
  description_ =
      new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, GetCharHeight() + 2 * border),
                     wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NO_VSCROLL | wxTE_DONTWRAP);
  fontRow->Add(description_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  font_ = new FontButton(this, ID_FONT);
  fontRow->Add(font_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  colour_ = new ColorButton(this, ID_COLOUR, *wxBLACK, wxDefaultPosition, ConvertDialogToPixels(wxSize(27, 14)));
  colour_->SetToolTip(_("Text colour"));
  fontRow->Add(colour_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(fontRow, 0, wxEXPAND);

  // Lines break only where the text has a line break; longer ones scroll sideways.
  text_ = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL | wxTE_DONTWRAP | wxTE_NOHIDESEL);
  column->Add(text_, 1, wxEXPAND | wxALL, border);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_DELETE, _("Delete"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxALL,
               border);
  buttons->AddStretchSpacer();
  column->Add(buttons, 0, wxEXPAND);

  SetSizer(column);
}

wxString LooseTextEdit::describeFont(const schedule::font_t& font) {
  wxString description = wxString::Format("%s - %d point", wxString::FromUTF8(font.face), font.points);
  if (font.underline) description += " - Underlined";
  if (font.weight == schedule::font_t::Bold) description += " - Bold";
  if (font.style == schedule::font_t::Italic) description += " - Italic";
  return description;
}

// A missing host, document or layout all give nil, so callers can compare the result without
// checking for each.
schedule::Uuid LooseTextEdit::activeLayoutUuid() const {
  ProjectDocument* document = host_ ? host_->document() : nullptr;
  const schedule::Layout* layout = document ? document->getProjectManager().getActiveLayout() : nullptr;
  return layout ? layout->getUuid() : schedule::nilUuid();
}

// Submits the remembered text's edits as one command. applyEdits has already put them into the
// layout, so the command is given both states: the text as it is now and the snapshot from when it
// was loaded.
void LooseTextEdit::commitRemembered(const schedule::Uuid& active) {
  if (!snapshot_) return;
  if (snapshotLayout_ != active) {
    // Ids name texts within one layout only: comparing would mix two texts.
    LOG(INFO) << "Free text " << rememberedId_ << " of layout " << schedule::uuidToString(snapshotLayout_)
              << " is no longer in the active layout; its edits stay there without an undo step";
    return;
  }
  ProjectDocument* document = host_->document();
  const schedule::Layout* layout = document ? document->getProjectManager().getActiveLayout() : nullptr;
  // A text deleted in the meantime has nothing left to compare, and asking the layout for it must
  // be avoided.
  if (rememberedId_ == -1 || !layout || !layout->hasLooseText(rememberedId_)) return;
  const schedule::LooseText now = layout->getLooseText(rememberedId_);
  // Typing a letter and removing it again leaves both states equal, and no command is made.
  if (now == *snapshot_) return;
  document->submit(
      std::make_unique<editing::LooseTextManipCommand>(now, rememberedId_, *snapshot_, host_->looseItemView()));
}

// Loads the edited text into the controls. Going from text 3 to text 5 commits the edits of 3,
// takes a snapshot of 5 and then shows it. A further call with 5 still edited in the same layout
// only refreshes the controls and keeps the snapshot, so the later command spans all edits since
// loading.
void LooseTextEdit::synchronize() {
  if (!host_ || !text_) return;
  wxString description = kBlank;
  wxString content = kBlank;
  const std::int32_t edited = host_->editedLooseTextId();
  const schedule::Uuid active = activeLayoutUuid();
  // The same id in a different layout is a different text, so the layouts are compared too, except
  // for -1, which names none.
  const bool other = rememberedId_ != edited || (rememberedId_ != -1 && rememberedLayout_ != active);
  const bool editedThere = edited != -1 && host_->hasEditedLooseText();
  if (other) {
    // Has to run before the snapshot is replaced, since it compares with the former one.
    commitRemembered(active);
    if (editedThere) {
      // A separate copy: applyEdits changes the layout's text at each keystroke, while this one
      // must stay as it was loaded.
      snapshot_ = std::make_shared<schedule::LooseText>(host_->getEditedLooseText());
      snapshotLayout_ = active;
    } else {
      snapshot_.reset();
    }
  }
  if (editedThere) {
    const schedule::LooseText text = host_->getEditedLooseText();
    description = describeFont(text.font);
    // Without a matching toolkit font the button keeps the one it had.
    if (wxFont* font = toWxFont(text.font)) font_->setCurrentFont(font);
    font_->setTextColour(toWxColour(text.color));
    colour_->setColour(toWxColour(text.color));
    // A default style affects only text added later, so it is set before the description is
    // appended below.
    description_->SetDefaultStyle(wxTextAttr(toWxColour(text.color)));
    if (other) {
      // Only a newly loaded text takes the keyboard; a refresh of the same one leaves the focus
      // where it is.
      text_->SetFocus();
      rememberedId_ = edited;
      rememberedLayout_ = active;
      // These choices belong to the former text. If they stayed, the first keystroke would write
      // its font and colour into the new one.
      chosenFont_.reset();
      chosenColour_.reset();
    }
    content = wxString::FromUTF8(text.text);
  }
  description_->Clear();
  description_->AppendText(description);
  // A narrow pane shows the face, where the description begins.
  description_->SetInsertionPoint(0);
  description_->ShowPosition(0);
  // Loading is no edit: the box takes the content without a text event.
  text_->ChangeValue(content);
  // ChangeValue replaces the whole content, so after a refresh the caret is at the end, wherever
  // it stood before.
  text_->SetInsertionPointEnd();
}

void LooseTextEdit::applyEdits() {
  if (!host_ || host_->editedLooseTextId() == -1 || !host_->hasEditedLooseText()) return;
  ProjectDocument* document = host_->document();
  schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  // Starts from the stored text, so whatever is not typed or chosen here is written back as it
  // was.
  schedule::LooseText text = host_->getEditedLooseText();
  if (chosenFont_) text.font = *chosenFont_;
  if (chosenColour_) text.color = *chosenColour_;
  text.text = text_->GetValue().utf8_string();
  // Changes the layout directly, without a command; commitRemembered finds the difference later by
  // comparing with the snapshot.
  layout->updateLooseText(host_->editedLooseTextId(), text);
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Chart, "synchronizing loose text");
  document->UpdateAllViews(nullptr, &hints);
}

void LooseTextEdit::forgetHost() { host_ = nullptr; }

void LooseTextEdit::onTextChanged(wxCommandEvent& /*event*/) { applyEdits(); }

void LooseTextEdit::onChooseFont(wxCommandEvent& /*event*/) {
  if (!host_) return;
  // The font dialog can set a colour as well. It counts as chosen only when it differs from the
  // one before, so picking just a font leaves the stored colour alone.
  const wxColour before = font_->getTextColour();
  if (!font_->chooseFont() || font_->getCurrentFont() == nullptr) return;
  chosenFont_ = fromWxFont(*font_->getCurrentFont());
  if (font_->getTextColour() != before) chosenColour_ = fromWxColour(font_->getTextColour());
  applyEdits();
  // Brings the description and the colour button in line with the text just written.
  synchronize();
}

void LooseTextEdit::onChooseColour(wxCommandEvent& /*event*/) {
  if (!host_ || !colour_->chooseColour()) return;
  chosenColour_ = fromWxColour(colour_->getColour());
  font_->setTextColour(colour_->getColour());
  applyEdits();
  synchronize();
}

void LooseTextEdit::onDelete(wxCommandEvent& /*event*/) {
  ProjectDocument* document = host_ ? host_->document() : nullptr;
  if (!document) return;
  // The panel keeps showing the text until it next follows the view.
  document->submit(std::make_unique<editing::LooseTextDeleteCommand>(
      host_->editedLooseTextId(), document->getProjectManager().getActiveLayout(), host_->looseItemView()));
}

// Plain Enter hides the editor and is not passed on, so no line break gets into the text. With
// Ctrl or Shift held, or without a host, the key goes on to the box as usual.
void LooseTextEdit::onTextKeyDown(wxKeyEvent& event) {
  const bool enter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
  if (enter && !event.ControlDown() && !event.ShiftDown() && host_) {
    host_->showLooseTextEditor(false);
    return;
  }
  event.Skip();
}

void LooseTextEdit::onClose(wxCloseEvent& event) {
  if (host_) host_->focusMainFrame();
  // Lets the normal handling of the close event go on after the focus has moved.
  event.Skip();
}

}  // namespace orvanto
