/*
 * Works the network diagram page as a planner would and checks what reaches the layout, before and
 * after apply. The helpers set a control and then send the event that a real action causes, while
 * colour and font dialogs are answered by modal hooks. Whole layout states are compared as saved
 * XML text. The notebook owns the page, so renewing it discards edits that were not applied, and a
 * new page has to be added before controls are looked up again.
 */
#include "dialogs/formatnetworkdiagram.h"
#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/layoutfontpicker.h"
#include "document/projectdocument.h"
#include "fontcolouranswers.h"
#include "formatpagewindow.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using orvanto::ColorButton;
using orvanto::FormatNetworkDiagram;
using orvanto::LayoutFontPicker;

namespace {

// Everything a layout saves, as text, so that two states compare whole.
std::string savedForm(const schedule::Layout& layout, const schedule::ProjectManager& project) {
  // Writing from a copy leaves the layout under test, its modified flag included, exactly as it
  // was.
  schedule::Layout copy(layout);
  tinyxml2::XMLDocument xml;
  tinyxml2::XMLElement* element = xml.NewElement("layout");
  // The element has to be linked into the document, because Print walks the document's tree and
  // would skip a loose element.
  xml.InsertEndChild(element);
  copy.serialize(element, project);
  tinyxml2::XMLPrinter printer;
  xml.Print(&printer);
  return printer.CStr();
}

// The returned pointer is good until the notebook is renewed; a test that goes on afterwards must
// take the pointer of a new page.
FormatNetworkDiagram* addPage(guitest::FormatPageWindow& window) {
  auto* page = new FormatNetworkDiagram(window.host(), window.notebook);
  window.notebook->AddPage(page, "Network");
  return page;
}

// An unknown id and a control of another type end alike, in an exception that names the id, so
// callers can use the reference without a check.
template <typename Control>
Control& control(wxWindow& page, wxWindowID id) {
  auto* found = dynamic_cast<Control*>(page.FindWindow(id));
  if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return *found;
}

// The event carries the button as its object, so a handler can tell where it came from, and starts
// at the button so that it can travel up to the page.
void click(wxWindow& button) {
  wxCommandEvent event(wxEVT_BUTTON, button.GetId());
  event.SetEventObject(&button);
  button.ProcessWindowEvent(event);
}

// SetValue sends no event in wxWidgets, so the handlers would not hear of the change without the
// one sent here. The value goes in first, for handlers that read the box and not the event.
void check(wxCheckBox& box, bool value) {
  box.SetValue(value);
  wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
  event.SetEventObject(&box);
  event.SetInt(value ? 1 : 0);
  box.ProcessWindowEvent(event);
}

// As with the check box, the value is set silently and then announced; the event's position
// repeats it.
void spin(wxSpinCtrl& control, int value) {
  control.SetValue(value);
  wxSpinEvent event(wxEVT_SPINCTRL, control.GetId());
  event.SetEventObject(&control);
  event.SetPosition(value);
  control.ProcessWindowEvent(event);
}

// The font dialog of `picker` answered with `font`.
void chooseFont(LayoutFontPicker& picker, const wxFont& font, int answer = wxID_OK) {
  // The answer has to be waiting when the click opens the dialog, since the click returns only
  // after the dialog has closed. If no font dialog comes up, the macro fails the test.
  wxTEST_DIALOG(click(*picker.getButton()), guitest::FontAnswer(font, *wxBLACK, answer));
}

void chooseColour(ColorButton& button, const wxColour& colour, int answer = wxID_OK) {
  wxTEST_DIALOG(click(button), guitest::ColourAnswer(colour, answer));
}

// Made when asked: a font needs the running toolkit.
wxFont georgiaNineItalic() { return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_ROMAN).Italic().FaceName("Georgia")); }

}  // namespace

TEST(FormatNetworkDiagram, AppliesTheChosenFontsColoursAndHeightAndShowsThemWhenOpenedAgain) {
  const guitest::SavedRecentColours saved;
  guitest::FormatPageWindow window;
  ASSERT_NE(window.view, nullptr);
  window.document->Modify(false);
  FormatNetworkDiagram* page = addPage(window);

  chooseFont(control<LayoutFontPicker>(*page, FormatNetworkDiagram::kDescriptionFontId), georgiaNineItalic());
  check(control<wxCheckBox>(*page, FormatNetworkDiagram::kNodesId), false);
  chooseColour(control<ColorButton>(*page, FormatNetworkDiagram::kCompletedColourId), wxColour(10, 20, 30));
  chooseColour(control<ColorButton>(*page, FormatNetworkDiagram::kNoncriticalColourId), wxColour(200, 100, 0));
  spin(control<wxSpinCtrl>(*page, FormatNetworkDiagram::kLineHeightId), 55);
  // Kept to show later that choosing the description font leaves the node font alone.
  const schedule::font_t nodeFont = window.layout().getNetworkNodeFont();
  // The control already says 55 here, while the layout still has its 40.
  EXPECT_EQ(window.layout().getNetworkLineHeight(), 40) << "nothing reaches the layout before apply";
  EXPECT_FALSE(window.document->IsModified());

  ASSERT_TRUE(page->apply());
  const schedule::Layout& layout = window.layout();
  const schedule::font_t description = layout.getNetworkDescriptionFont();
  EXPECT_EQ(description.face, "Georgia");
  EXPECT_EQ(description.points, 9);
  EXPECT_EQ(description.style, schedule::font_t::Italic);
  EXPECT_EQ(description.weight, schedule::font_t::NormalWeight);
  EXPECT_FALSE(layout.getNetworkNodesVisible());
  EXPECT_EQ(layout.getNetworkNodeFont(), nodeFont);
  EXPECT_EQ(orvanto::toWxColour(layout.getNetworkCompletedDurationColor()), wxColour(10, 20, 30));
  EXPECT_EQ(orvanto::toWxColour(layout.getNetworkNoncriticalDurationColor()), wxColour(200, 100, 0));
  EXPECT_EQ(layout.getNetworkLineHeight(), 55);
  EXPECT_TRUE(layout.isModified());
  EXPECT_TRUE(window.document->IsModified());
  // The page changes the layout without telling the view, so the recorded updates stay empty even
  // after a successful apply.
  EXPECT_TRUE(window.view->updates.empty()) << "the window sends the one update";

  window.renewNotebook();
  page = addPage(window);
  // Read from a newly added page, so the text comes from what the layout stored. Normal weight is
  // not mentioned: only the face, the size and the italic style appear.
  EXPECT_EQ(control<LayoutFontPicker>(*page, FormatNetworkDiagram::kDescriptionFontId).getDescription()->GetLabel(),
            "Georgia - 9 point - Italic");
  EXPECT_FALSE(control<wxCheckBox>(*page, FormatNetworkDiagram::kNodesId).GetValue());
  EXPECT_EQ(control<ColorButton>(*page, FormatNetworkDiagram::kCompletedColourId).getColour(), wxColour(10, 20, 30));
  EXPECT_EQ(control<ColorButton>(*page, FormatNetworkDiagram::kNoncriticalColourId).getColour(), wxColour(200, 100, 0));
  EXPECT_EQ(control<wxSpinCtrl>(*page, FormatNetworkDiagram::kLineHeightId).GetValue(), 55);
}

TEST(FormatNetworkDiagram, ChosenColoursAreDroppedWhenTheWindowIsCancelled) {
  const guitest::SavedRecentColours saved;
  guitest::FormatPageWindow window;
  ASSERT_NE(window.view, nullptr);
  window.layout().setModified(false);
  window.document->Modify(false);
  // Taken before the page exists, so a page that altered the layout merely by opening would be
  // noticed as well.
  const std::string before = savedForm(window.layout(), window.project());
  FormatNetworkDiagram* page = addPage(window);

  auto& completed = control<ColorButton>(*page, FormatNetworkDiagram::kCompletedColourId);
  const wxColour shown = completed.getColour();
  // The same colour is first cancelled and then confirmed, so it is the dialog's result that
  // decides whether the button changes.
  chooseColour(completed, wxColour(1, 2, 3), wxID_CANCEL);
  EXPECT_EQ(completed.getColour(), shown) << "a cancelled colour dialog leaves the button";
  chooseColour(completed, wxColour(1, 2, 3));
  chooseColour(control<ColorButton>(*page, FormatNetworkDiagram::kNoncriticalColourId), wxColour(4, 5, 6));
  chooseFont(control<LayoutFontPicker>(*page, FormatNetworkDiagram::kNodeFontId), georgiaNineItalic());
  // Dropping the page without calling apply is how the test cancels the window.
  window.renewNotebook();

  EXPECT_EQ(savedForm(window.layout(), window.project()), before);
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_FALSE(window.document->IsModified());
}

// The setters of the network's fonts, colours and height leave the layout's
// flag alone; the page marks the layout and the document itself, and only
// when it changes something.
TEST(FormatNetworkDiagram, MarksTheLayoutAndTheDocumentExactlyWhenAValueDiffers) {
  // `changes` is the value expected of both flags, the layout's and the document's, after apply.
  struct Case {
    const char* name;
    std::function<void(FormatNetworkDiagram&)> edit;
    bool changes;
  };
  // The cases share one window and build on each other: the height of 41 set by the second is
  // still in the layout for those after it. A case must therefore differ from the state left by
  // the ones before it, not from the defaults.
  const std::vector<Case> cases = {
      {"nothing", [](FormatNetworkDiagram&) {}, false},
      {"line height",
       [](FormatNetworkDiagram& page) { spin(control<wxSpinCtrl>(page, FormatNetworkDiagram::kLineHeightId), 41); },
       true},
      {"node font",
       [](FormatNetworkDiagram& page) {
         chooseFont(control<LayoutFontPicker>(page, FormatNetworkDiagram::kNodeFontId), georgiaNineItalic());
       },
       true},
      {"non-critical colour",
       [](FormatNetworkDiagram& page) {
         chooseColour(control<ColorButton>(page, FormatNetworkDiagram::kNoncriticalColourId), *wxRED);
       },
       true},
      // The page's controls held what the layout has: writing it back is no change.
      {"the same nodes flag",
       [](FormatNetworkDiagram& page) { check(control<wxCheckBox>(page, FormatNetworkDiagram::kNodesId), true); },
       false},
  };
  const guitest::SavedRecentColours saved;
  guitest::FormatPageWindow window;
  ASSERT_NE(window.view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Apply sets the flags but does not clear them, so without this reset a case expecting no
    // change would see the marks of the one before.
    window.layout().setModified(false);
    window.document->Modify(false);
    const std::string before = savedForm(window.layout(), window.project());
    window.renewNotebook();
    FormatNetworkDiagram* page = addPage(window);
    c.edit(*page);
    ASSERT_TRUE(page->apply());
    EXPECT_EQ(window.layout().isModified(), c.changes);
    EXPECT_EQ(window.document->IsModified(), c.changes);
    // Colours the planner left alone keep their stored value to the last digit.
    if (!c.changes) {
      // Comparing the saved text also catches a value that was altered while both flags stayed
      // clear.
      EXPECT_EQ(savedForm(window.layout(), window.project()), before);
    }
  }
}

TEST(FormatNetworkDiagram, DescribesTheStoredFontNotTheFaceTheToolkitFoundForIt) {
  guitest::FormatPageWindow window;
  ASSERT_NE(window.view, nullptr);
  // A toolkit replaces a face it does not have, so a description built from the resulting wxFont
  // would name another one. The last value, true, is the underline, and it comes before the weight
  // in the description.
  window.layout().setNetworkNodeFont(
      {"No Such Face", 11, schedule::font_t::Swiss, schedule::font_t::Bold, schedule::font_t::NormalStyle, true});
  window.layout().setNetworkDescriptionFont(
      {"Arial", 7, schedule::font_t::Swiss, schedule::font_t::NormalWeight, schedule::font_t::NormalStyle, false});
  FormatNetworkDiagram* page = addPage(window);
  EXPECT_EQ(control<LayoutFontPicker>(*page, FormatNetworkDiagram::kNodeFontId).getDescription()->GetLabel(),
            "No Such Face - 11 point - Underlined - Bold");
  EXPECT_EQ(control<LayoutFontPicker>(*page, FormatNetworkDiagram::kDescriptionFontId).getDescription()->GetLabel(),
            "Arial - 7 point");
  // A font the planner did not choose again goes back as it was stored.
  ASSERT_TRUE(page->apply());
  // Applying a page whose fonts were not touched must not write back the face the toolkit used
  // instead.
  EXPECT_EQ(window.layout().getNetworkNodeFont().face, "No Such Face");
}
