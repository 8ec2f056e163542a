#pragma once
// The "Text Editor" pane's panel: the free text that the project view marks
// as being edited, with its font described in a read-only box, a "Font..."
// and a colour button, its content in a text box and a "Delete" button.
// Every keystroke and every font or colour chosen is written straight into
// the active layout's text, so the network follows it; the edits a text got
// while the editor had it become one "Change text" command when the editor
// moves on to another text.
//
//   auto* editor = new LooseTextEdit(host, frame);   // the pane's window
//   host.setEditedLooseText(id);                     // in the view
//   editor->synchronize();                           // commits the former text, loads this one
//
// Loading a text writes nothing: only what the planner types or chooses here
// reaches the layout, and the stored font and colour stay as they are until
// the planner picks a font or a colour. The text as it was when loaded is
// kept with its layout's identity, so after a layout switch the edits of the
// former layout's text stay there without a command. GUI thread only.

#include "layout/looseitems.h"
#include "uuid.h"

#include <wx/panel.h>

#include <cstdint>
#include <memory>
#include <optional>

class wxCloseEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxTextCtrl;

namespace orvanto {

class ColorButton;
class FontButton;
class LooseTextHost;

class LooseTextEdit : public wxPanel {
 public:
  enum ControlId : int {
    ID_TEXT = 4989,
    ID_FONT = 4990,
    ID_DELETE = 4991,
    ID_COLOUR = 4992,
  };

  // No window and no host: for the toolkit's run-time class information.
  LooseTextEdit() = default;
  // Loads the edited text, if any, at once.
  LooseTextEdit(LooseTextHost* host, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~LooseTextEdit() override;
  LooseTextEdit(const LooseTextEdit&) = delete;
  LooseTextEdit& operator=(const LooseTextEdit&) = delete;

  // Follows the view's edited id: when it names another text than the one
  // loaded last, the loaded text's edits become one command, and the edited
  // text is loaded and kept as it is now.
  void synchronize();
  // Writes the content typed and the font and colour chosen here into the
  // edited text of the active layout; no command.
  void applyEdits();
  // The view is going: the panel does nothing from now on.
  void forgetHost();

  // The id of the text loaded last; -1 before any.
  std::int32_t getRememberedId() const { return rememberedId_; }
  bool hasSnapshot() const { return snapshot_ != nullptr; }
  wxTextCtrl* getTextBox() const { return text_; }
  wxTextCtrl* getDescriptionBox() const { return description_; }

  // "Arial - 12 point - Underlined - Bold - Italic".
  static wxString describeFont(const schedule::font_t& font);

 private:
  void createControls();
  // The active layout's identity; nil without one.
  schedule::Uuid activeLayoutUuid() const;
  void commitRemembered(const schedule::Uuid& active);

  void onTextChanged(wxCommandEvent& event);
  void onChooseFont(wxCommandEvent& event);
  void onChooseColour(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onTextKeyDown(wxKeyEvent& event);
  void onClose(wxCloseEvent& event);

  LooseTextHost* host_ = nullptr;
  std::int32_t rememberedId_ = -1;
  schedule::Uuid rememberedLayout_{};
  std::shared_ptr<schedule::LooseText> snapshot_;
  schedule::Uuid snapshotLayout_{};
  // What the planner chose here for the loaded text; until then the stored
  // values are written back untouched.
  std::optional<schedule::font_t> chosenFont_;
  std::optional<schedule::rgb_t> chosenColour_;

  wxTextCtrl* description_ = nullptr;
  FontButton* font_ = nullptr;
  ColorButton* colour_ = nullptr;
  wxTextCtrl* text_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(LooseTextEdit);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
