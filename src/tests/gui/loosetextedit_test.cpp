// The "Text Editor" pane of a real project window over the network: free
// texts clicked with the text tool load into it, every keystroke reaches the
// layout, and one "Change text" step follows when the editor moves on.
//
// Two free texts stand on the network: `first` in Arial 12, underlined, bold
// and italic, red, "First"; `second` in a plain Georgia 10, "Second". The
// test presses on them by putting their regions into the chart's list just
// before the click, as the network paint records none. The panel is driven
// directly (the virtual display has no window manager to float the pane).

#include "dialogs/loosetextedit.h"
#include "document/projectviewupdatehintsobject.h"
#include "fontcolouranswers.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionlist.h"
#include "mouseregionsnetwork.h"
#include "projectmanager.h"
#include "threetaskwindow.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/looseitemselection.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

const schedule::rgb_t kRed(1, 0, 0, 1);

// Whether the toolkit lets `window` take input, whatever the window itself
// believes: the two can differ, and only the toolkit's state is what the
// planner meets. Looked up at run time, as the tests see no toolkit headers.
bool takesInput(wxWindow* window) {
  using IsSensitive = int (*)(void*);
  static const auto isSensitive = reinterpret_cast<IsSensitive>(dlsym(RTLD_DEFAULT, "gtk_widget_is_sensitive"));
  return isSensitive != nullptr && isSensitive(window->GetHandle()) != 0;
}

class LooseTextEditWindow : public ThreeTaskWindow {
 protected:
  void SetUp() override {
    openThreeTasks("texts.ovx", [this](schedule::ProjectManager& project) {
      schedule::Layout& layout = *project.getActiveLayout();
      layout.setViewKind(schedule::Layout::Network);
      layout.setNetworkLineHeight(30);
      schedule::LooseText first(
          scheduletest::at(2024, 1, 2), "First", 1,
          {"Arial", 12, schedule::font_t::Swiss, schedule::font_t::Bold, schedule::font_t::Italic, true});
      first.color = kRed;
      firstId = layout.addLooseText(first);
      secondId = layout.addLooseText(
          schedule::LooseText(scheduletest::at(2024, 1, 5), "Second", 3,
                              {"Georgia", 10, schedule::font_t::Roman, schedule::font_t::NormalWeight,
                               schedule::font_t::NormalStyle, false}));
    });
    if (HasFatalFailure()) return;
    ASSERT_NE(firstId, secondId);
    editor = dynamic_cast<LooseTextEdit*>(view->getDockManager()->GetPane(dockpane::LooseText).window);
    ASSERT_NE(editor, nullptr) << "the Text Editor pane holds no editor";
    chooseTextTool();
  }

  void chooseTextTool() {
    wxCommandEvent choose(wxEVT_MENU, command::InsertText);
    view->ProcessEvent(choose);
  }

  // A click with the text tool on the free text `id`.
  void clickText(std::int32_t id) {
    chart->forgetRegions();
    chart->getMouseRegions().add(std::make_unique<visualization::MR_NetworkLooseText>(id, false, 40, 40, 60, 20, 191));
    chart->getMouseRegions().sort();
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetPosition({50, 50});
      event.SetLeftDown(type == wxEVT_LEFT_DOWN);
      event.SetEventObject(chart);
      chart->ProcessWindowEvent(event);
    }
    if (chart->HasCapture()) chart->ReleaseMouse();
  }

  // What the planner types: each character goes in at the caret through the
  // box, which tells the editor of the change.
  void type(const std::string& characters) {
    for (const char c : characters) {
      editor->getTextBox()->SetInsertionPointEnd();
      editor->getTextBox()->WriteText(wxString(c));
    }
  }

  // A key pressed in the text box; answers whether it went on to the box.
  bool pressEnter(int modifiers) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_RETURN;
    key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.SetEventObject(editor->getTextBox());
    editor->getTextBox()->ProcessWindowEvent(key);
    return key.GetSkipped();
  }

  schedule::LooseText textOf(std::int32_t id) { return layout_()->getLooseText(id); }
  std::string shownText() const { return editor->getTextBox()->GetValue().utf8_string(); }
  std::string shownDescription() const { return editor->getDescriptionBox()->GetValue().utf8_string(); }
  long updatesSaying(const std::string& reason) const {
    return std::count(view->updates.begin(), view->updates.end(), "256 " + reason);
  }

  std::int32_t firstId = -1;
  std::int32_t secondId = -1;
  LooseTextEdit* editor = nullptr;
};

TEST_F(LooseTextEditWindow, EditsShowAtEachKeystrokeAndBecomeOneChangeTextStepThatUndoAndRedoCarry) {
  const schedule::LooseText before = textOf(firstId);
  EXPECT_EQ(shownText(), " ") << "with no text being edited the box shows a blank";
  EXPECT_EQ(shownDescription(), " ");

  clickText(firstId);
  ASSERT_EQ(view->getEditedLooseTextId(), firstId);
  EXPECT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  EXPECT_EQ(shownText(), "First");
  EXPECT_EQ(textOf(firstId), before) << "loading a text writes nothing";
  EXPECT_EQ(commandCount(), 0u);

  view->updates.clear();
  std::string expected = "First";
  for (const char c : std::string("abc")) {
    type(std::string(1, c));
    expected += c;
    EXPECT_EQ(textOf(firstId).text, expected) << "the layout follows each keystroke";
  }
  EXPECT_EQ(updatesSaying("synchronizing loose text"), 3);
  EXPECT_EQ(textOf(firstId).font, before.font) << "typing keeps the stored font";
  EXPECT_EQ(textOf(firstId).color, before.color);
  EXPECT_EQ(commandCount(), 0u) << "no step while the editor has the text";

  // A colour chosen joins the same step.
  guitest::SavedRecentColours savedColours;
  std::vector<wxColour> offered;
  wxCommandEvent click(wxEVT_BUTTON, LooseTextEdit::ID_COLOUR);
  click.SetEventObject(editor->FindWindow(LooseTextEdit::ID_COLOUR));
  wxTEST_DIALOG(editor->FindWindow(LooseTextEdit::ID_COLOUR)->ProcessWindowEvent(click),
                guitest::ColourAnswer(wxColour(0, 0, 255), wxID_OK, offered));
  EXPECT_EQ(textOf(firstId).color, schedule::rgb_t(0, 0, 1, 1));
  EXPECT_EQ(textOf(firstId).text, "Firstabc");
  EXPECT_EQ(commandCount(), 0u);
  const schedule::LooseText edited = textOf(firstId);

  clickText(secondId);
  EXPECT_EQ(shownText(), "Second");
  ASSERT_EQ(commandCount(), 1u) << "moving on makes exactly one step";
  EXPECT_EQ(lastCommandLabel(), "Change text");
  EXPECT_TRUE(document->IsModified());

  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(textOf(firstId), before) << "content, font and colour come back together";
  document->GetCommandProcessor()->Redo();
  EXPECT_EQ(textOf(firstId), edited);
}

// The project was read from a file, so its view and the floating pane were
// made while the reading's progress window kept every frame disabled.
TEST_F(LooseTextEditWindow, ThePaneOfAProjectReadFromAFileTakesInput) {
  clickText(firstId);
  ASSERT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  EXPECT_TRUE(takesInput(editor));
  EXPECT_TRUE(takesInput(editor->getTextBox()));
}

TEST_F(LooseTextEditWindow, TypingBackWhatTheTextHadMakesNoStep) {
  clickText(firstId);
  type("x");
  ASSERT_EQ(textOf(firstId).text, "Firstx");
  editor->getTextBox()->Remove(5, 6);
  EXPECT_EQ(textOf(firstId).text, "First");
  clickText(secondId);
  EXPECT_EQ(commandCount(), 0u);
}

TEST_F(LooseTextEditWindow, TheDescriptionNamesTheStoredFontInTheTextsColour) {
  struct Case {
    bool first;
    const char* description;
    wxColour colour;
  };
  const Case cases[] = {
      {true, "Arial - 12 point - Underlined - Bold - Italic", *wxRED},
      {false, "Georgia - 10 point", *wxBLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    clickText(c.first ? firstId : secondId);
    EXPECT_EQ(shownDescription(), c.description);
    wxTextAttr style;
    ASSERT_TRUE(editor->getDescriptionBox()->GetStyle(1, style));
    EXPECT_EQ(style.GetTextColour(), c.colour);
  }
  // Faces the display lacks are named as stored, never as resolved.
  EXPECT_EQ(LooseTextEdit::describeFont({"Nowhere Sans", 7, 4, 3, 2, false}), "Nowhere Sans - 7 point");
}

TEST_F(LooseTextEditWindow, EnterHidesThePaneWithoutALineBreakAndShiftOrCtrlEnterGoOnToTheBox) {
  clickText(firstId);
  ASSERT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  for (const int modifiers : {wxMOD_SHIFT, wxMOD_CONTROL}) {
    EXPECT_TRUE(pressEnter(modifiers)) << modifiers;
    EXPECT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  }
  EXPECT_FALSE(pressEnter(wxMOD_NONE)) << "Enter goes no further, so no line break";
  EXPECT_FALSE(view->getLooseItemSelection().isLooseTextEditorShown());
  EXPECT_EQ(textOf(firstId).text, "First");
  EXPECT_EQ(commandCount(), 0u) << "hiding commits nothing";

  // Shift+Enter's line break, as the box puts it in, is an edit like any.
  clickText(firstId);
  EXPECT_TRUE(view->getLooseItemSelection().isLooseTextEditorShown());
  type("\n");
  EXPECT_EQ(textOf(firstId).text, "First\n");
}

// Loading is no edit: an empty text stays empty, and a font the toolkit
// cannot hold as stored (weight 2, a decorative family) is not rewritten
// by typing.
TEST_F(LooseTextEditWindow, LoadingATextWritesNothingAndTypingKeepsAFontTheToolkitCannotHold) {
  schedule::LooseText odd = textOf(secondId);
  odd.text.clear();
  odd.font = {"Georgia", 10, 4, 2, 2, false};
  ASSERT_TRUE(layout_()->updateLooseText(secondId, odd));

  clickText(secondId);
  EXPECT_EQ(shownText(), "") << "an empty content shows an empty box";
  EXPECT_EQ(textOf(secondId), odd);
  clickText(firstId);
  EXPECT_EQ(commandCount(), 0u) << "looking at a text is no change";

  clickText(secondId);
  type("z");
  EXPECT_EQ(textOf(secondId).text, "z");
  EXPECT_EQ(textOf(secondId).font, odd.font);
  clickText(firstId);
  ASSERT_EQ(commandCount(), 1u);
  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(textOf(secondId), odd);
}

// Ids name texts within one layout only. The next click after a switch is
// on text 2, or on the other layout's own text of the first's id.
TEST_F(LooseTextEditWindow, ALayoutSwitchDropsTheSnapshotAndSubmitsNothingForTheFormerLayout) {
  for (const bool sameId : {false, true}) {
    SCOPED_TRACE(sameId ? "then the other layout's text of the same id" : "then text 2");
    schedule::ProjectManager& project = document->getProjectManager();
    schedule::Layout& former = *project.getActiveLayout();
    const std::size_t commandsBefore = commandCount();
    clickText(firstId);
    type("x");
    const schedule::LooseText formerEdited = former.getLooseText(firstId);

    auto copy = former.cloneAs(sameId ? "Other A" : "Other B");
    schedule::LooseText others = copy->getLooseText(firstId);
    others.text = "Theirs";
    ASSERT_TRUE(copy->updateLooseText(firstId, others));
    const schedule::Uuid uuid = copy->getUuid();
    ASSERT_TRUE(project.addLayout(std::move(copy)));
    ASSERT_TRUE(project.setActiveLayout(uuid));
    ProjectViewUpdateHints switched(editing::ProjectViewUpdateHints::LayoutSwitched, "active layout switch");
    document->UpdateAllViews(nullptr, &switched);

    LogCapture log;
    clickText(sameId ? firstId : secondId);
    EXPECT_EQ(commandCount(), commandsBefore) << "nothing is submitted across layouts";
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "no longer in the active layout"));
    EXPECT_EQ(layout_()->getLooseText(firstId), others) << "the other layout's text is untouched";
    EXPECT_EQ(former.getLooseText(firstId), formerEdited) << "the live edits stay in their layout";
    if (sameId) {
      EXPECT_EQ(shownText(), "Theirs");
      type("y");
      clickText(secondId);
      ASSERT_EQ(commandCount(), commandsBefore + 1);
      document->GetCommandProcessor()->Undo();
      EXPECT_EQ(layout_()->getLooseText(firstId), others) << "undo gives back this layout's text";
      EXPECT_EQ(former.getLooseText(firstId), formerEdited);
    }
  }
}

TEST_F(LooseTextEditWindow, DeleteRemovesTheTextAsOneStepAndThePanelShowsItUntilItNextFollows) {
  clickText(firstId);
  wxCommandEvent click(wxEVT_BUTTON, LooseTextEdit::ID_DELETE);
  editor->ProcessWindowEvent(click);
  EXPECT_FALSE(layout_()->hasLooseText(firstId));
  ASSERT_EQ(commandCount(), 1u);
  EXPECT_EQ(lastCommandLabel(), "Delete text");
  EXPECT_EQ(view->getEditedLooseTextId(), -1);
  EXPECT_EQ(shownText(), "First");

  LogCapture log;
  editor->ProcessWindowEvent(click);
  EXPECT_EQ(commandCount(), 1u) << "with no text edited the delete fails";
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid loose text delete command"));
  editor->synchronize();
  EXPECT_EQ(shownText(), " ");
  EXPECT_EQ(commandCount(), 1u) << "the deleted text has nothing left to commit";
}

TEST_F(LooseTextEditWindow, PlacingANewTextCommitsTheEditedOneBeforeItsInsertStep) {
  clickText(firstId);
  type("!");
  // A click on no text places a new one.
  chart->forgetRegions();
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetPosition({56, 70});
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    event.SetEventObject(chart);
    chart->ProcessWindowEvent(event);
  }
  if (chart->HasCapture()) chart->ReleaseMouse();
  ASSERT_EQ(commandCount(), 2u);
  const auto& commands = document->GetCommandProcessor()->GetCommands();
  EXPECT_EQ(static_cast<wxCommand*>(commands.GetFirst()->GetData())->GetName(), "Change text");
  EXPECT_EQ(lastCommandLabel(), "Insert text");
  EXPECT_EQ(shownText(), "Text") << "the new text is loaded";
}

}  // namespace
