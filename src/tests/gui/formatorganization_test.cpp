/*
 * Checks a Format window page that lists one row for each activity code of a project, in the
 * library's order. A fixture builds a project window, and each test stores layout options as it
 * needs, then makes the page, because the page takes its working copy from the layout and the
 * library when it is made. Synthetic events stand in for the user and scripted answers for modal
 * dialogs. Edits gather in the page's working options; apply() carries them to the layout, the
 * library and the document, so tests compare these before and after.
 */
#include "dialogs/formatorganization.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/fieldlistctrl.h"
#include "document/projectdocument.h"
#include "fontcolouranswers.h"
#include "formatpagewindow.h"
#include "ground/wxconversions.h"
#include "layout/codecolors.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "uuid.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colourdata.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

using orvanto::ColorButton;
using orvanto::FieldListCtrl;
using orvanto::FontButton;
using orvanto::FormatOrganization;
using schedule::CodeOption;
using schedule::rgb_t;
using schedule::Uuid;

namespace {

// The two fills differ from each other, so an option that lands on the wrong code after a reorder
// shows up in a colour comparison.
const rgb_t kRespFill(0.2, 0.4, 0.6, 1.0);
const rgb_t kPhaseFill(0.8, 0.6, 0.4, 1.0);
// Unlike the Arial 10 bold upright font that a code without options gets, so a stored font
// replaced by the default is noticed.
const schedule::font_t kStoredFont{
    "Courier", 9, schedule::font_t::Modern, schedule::font_t::NormalWeight, schedule::font_t::Italic, false};

// A project whose code library is [Phase, Area, Resp] and whose active layout
// stores options for Resp and Phase only, in that order, both shown: Area came
// into the library after the layout last stored its options.
class OrganizationWindow {
 public:
  // The temporary project is destroyed at the end of this initializer, so the raw pointer is good
  // only while window is being constructed. Later access goes through window.project().
  explicit OrganizationWindow(const std::vector<std::string>& codeNames = {"Phase", "Area", "Resp"})
      : window(makeProject(codeNames).get()) {}

  // Shares its name with the namespace, which still resolves, since a lookup before :: ignores
  // functions.
  schedule::ActivityManager& schedule() { return *window.project().getActiveActivityManager(); }
  // Returns the first match in library order, so with two codes of one name the second can't be
  // reached this way. A missing name is recorded as a non-fatal failure, because a fatal assertion
  // can't be used in a function that returns a value; the test goes on with a default Uuid.
  Uuid code(const std::string& name) {
    for (const schedule::ActivityCode& code : schedule().getActivityCodes()) {
      if (code.getName() == name) return code.getUuid();
    }
    ADD_FAILURE() << "no code " << name;
    return {};
  }
  std::vector<std::string> libraryNames() {
    std::vector<std::string> names;
    for (const schedule::ActivityCode& code : schedule().getActivityCodes()) names.push_back(code.getName());
    return names;
  }
  // Reduces options to their codes, so a test can check order and membership without spelling out
  // fonts and colours.
  std::vector<Uuid> optionCodes(const std::vector<CodeOption>& options) {
    std::vector<Uuid> codes;
    for (const CodeOption& option : options) codes.push_back(option.codeUuid);
    return codes;
  }
  // The layout's options for Resp then Phase, before the page is made.
  void storeRespAndPhase() {
    // Resp comes before Phase here, the reverse of the library, and Area is left out. The page
    // therefore has to both reorder stored options and fill a gap.
    window.layout().setCodeOptions({CodeOption{code("Resp"), kStoredFont, rgb_t(), kRespFill, true},
                                    CodeOption{code("Phase"), kStoredFont, rgb_t(), kPhaseFill, true}});
    // Both flags are cleared after the set-up, so a later check of either one reports what the
    // page did and not what the fixture wrote.
    window.layout().setModified(false);
    window.document->Modify(false);
  }
  // The notebook is the page's parent and deletes it, so the returned pointer must not be used
  // once the notebook is gone. Options and flags meant to show on the page have to be in the
  // layout before this call.
  FormatOrganization* makePage() {
    auto* page = new FormatOrganization(window.host(), window.notebook);
    window.notebook->AddPage(page, "Organization");
    return page;
  }

  guitest::FormatPageWindow window;

 private:
  // Static because it runs while window is still being initialized. It needs at least one calendar
  // in the small project, and names that differ, since the library refuses a repeated one.
  static std::unique_ptr<schedule::ProjectManager> makeProject(const std::vector<std::string>& codeNames) {
    auto project = projectfiletest::smallProject("Organization");
    schedule::ActivityManager& plan = *project->getActiveActivityManager();
    plan.setDefaultCalendar(plan.getCalendars().front());
    for (const std::string& name : codeNames) {
      EXPECT_TRUE(plan.addActivityCode(schedule::ActivityCode(name, schedule::newUuid())));
    }
    return project;
  }
};

// Reads the labels off the grid in display order, so it checks what the user sees and not the
// working options. A missing control becomes a visible placeholder, which fails the comparison
// instead of dereferencing null.
std::vector<std::string> rowCodeNames(FieldListCtrl& grid) {
  std::vector<std::string> names;
  for (std::size_t index = 0; index < grid.getRowCount(); ++index) {
    const wxControl* text = grid.getRow(grid.getRowIdAt(index)).getControl(FormatOrganization::kCodeColumn);
    names.push_back(text != nullptr ? text->GetLabel().utf8_string() : "<no text>");
  }
  return names;
}

// Rows are keyed by the code's Uuid as text, so the lookup holds when rows move or share a name.
// The result is null when the control is of another type than T.
template <typename T>
T* cell(FieldListCtrl& grid, const Uuid& code, const char* column) {
  return dynamic_cast<T*>(grid.getRow(schedule::uuidToString(code)).getControl(column));
}

// What a click on the button does.
void click(wxWindow& control, wxEventType type = wxEVT_BUTTON) {
  // Only sends the event: a check box is not toggled, so the caller sets its value first and this
  // copies it into the event. ProcessEvent returns after the handlers have run, including a modal
  // dialog they open, which lets a caller wrap the click in wxTEST_DIALOG.
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  if (auto* box = dynamic_cast<wxCheckBox*>(&control)) event.SetInt(box->GetValue() ? 1 : 0);
  control.GetEventHandler()->ProcessEvent(event);
}

// A missing control ends this helper only, through the fatal assertion; the calling test carries
// on with a failure recorded.
void clickId(FormatOrganization& page, int id) {
  wxWindow* control = page.FindWindow(id);
  ASSERT_NE(control, nullptr) << id;
  click(*control);
}

// The shared recent colours as they were, put back after the test.
class SavedRecentColours {
 public:
  // Declare it before the fixture: locals are destroyed in reverse order, so the colours go back
  // after the window and its buttons are gone.
  SavedRecentColours() : saved_(ColorButton::sharedColourData()) {}
  ~SavedRecentColours() { ColorButton::sharedColourData() = saved_; }

 private:
  wxColourData saved_;
};

}  // namespace

TEST(FormatOrganization, RowsFollowTheCodeLibraryAndANewCodeTakesItsPalettePair) {
  OrganizationWindow fixture;
  // The flags are set before storeRespAndPhase(), which clears the modified mark they may leave.
  // They are mixed, so check boxes stuck at one value fail the checks at the end.
  fixture.window.layout().setCodeLabelsVisible(false);
  fixture.window.layout().setCodeOutlinesVisible(true);
  fixture.window.layout().setCodeBackgroundsVisible(false);
  fixture.storeRespAndPhase();
  FormatOrganization* page = fixture.makePage();
  FieldListCtrl& grid = *page->getGrid();
  EXPECT_EQ(page->FindWindow(FormatOrganization::kGridId), &grid);

  EXPECT_EQ(rowCodeNames(grid), (std::vector<std::string>{"Phase", "Area", "Resp"}));
  const Uuid area = fixture.code("Area");
  EXPECT_EQ(grid.getRowIdAt(1), schedule::uuidToString(area));
  ASSERT_EQ(fixture.optionCodes(page->getWorkingOptions()),
            (std::vector<Uuid>{fixture.code("Phase"), area, fixture.code("Resp")}));

  const CodeOption& added = page->getWorkingOptions()[1];
  EXPECT_EQ(added.font, (schedule::font_t{"Arial", 10, schedule::font_t::Swiss, schedule::font_t::Bold,
                                          schedule::font_t::NormalStyle, false}));
  // The palette pair goes by the row's place in the library, not by a count of new codes: Area is
  // the first code without options, yet at index 1 it takes pair 1, not pair 0.
  const std::span<const schedule::CodeColorPair> palette = schedule::defaultCodeColors();
  EXPECT_EQ(added.fontColor, palette[1].fontColor);
  EXPECT_EQ(added.color, palette[1].color);
  EXPECT_TRUE(added.shown);
  EXPECT_TRUE(cell<wxCheckBox>(grid, area, FormatOrganization::kShownColumn)->GetValue());
  EXPECT_EQ(cell<wxStaticText>(grid, area, FormatOrganization::kFontFaceColumn)->GetLabel(), "Arial");
  EXPECT_EQ(cell<ColorButton>(grid, area, FormatOrganization::kColorColumn)->getColour(),
            orvanto::toWxColour(palette[1].color));

  // The stored ones come over untouched, moved into the library's order.
  EXPECT_EQ(page->getWorkingOptions()[0].color, kPhaseFill);
  EXPECT_EQ(page->getWorkingOptions()[2].color, kRespFill);
  EXPECT_EQ(page->getWorkingOptions()[2].font, kStoredFont);
  EXPECT_EQ(cell<wxStaticText>(grid, fixture.code("Resp"), FormatOrganization::kFontFaceColumn)->GetLabel(), "Courier");

  // Each row's controls take ids from 15000 on, font, font colour, colour, shown.
  const struct {
    int id;
    const char* column;
  } firstRow[] = {{15000, FormatOrganization::kFontColumn},
                  {15001, FormatOrganization::kFontColorColumn},
                  {15002, FormatOrganization::kColorColumn},
                  {15003, FormatOrganization::kShownColumn}};
  for (const auto& expected : firstRow) {
    EXPECT_EQ(page->FindWindow(expected.id), grid.getRow(grid.getRowIdAt(0)).getControl(expected.column))
        << expected.column;
  }
  // Four controls to a row, so row r starts at 15000 + 4 * r; row 1 gives 15004.
  EXPECT_EQ(page->FindWindow(15004), grid.getRow(grid.getRowIdAt(1)).getControl(FormatOrganization::kFontColumn));

  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(page->FindWindow(FormatOrganization::kLabelsId))->GetValue());
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(page->FindWindow(FormatOrganization::kOutlinesId))->GetValue());
  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(page->FindWindow(FormatOrganization::kBackgroundsId))->GetValue());
  EXPECT_FALSE(page->isReordered());
  EXPECT_FALSE(fixture.window.layout().isModified()) << "nothing reaches the layout before apply";
}

TEST(FormatOrganization, OkWritesAMovedCodeIntoTheOptionsAndTheLibraryAndCancelChangesNeither) {
  // Each pass builds its own fixture, so what OK writes can't leak into the Cancel pass.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    OrganizationWindow fixture;
    fixture.storeRespAndPhase();
    // Still in stored order, Resp then Phase. Cancel has to leave even that order alone, though
    // the page showed the library's.
    const std::vector<CodeOption> before = fixture.window.layout().getCodeOptions();
    FormatOrganization* page = fixture.makePage();
    const Uuid area = fixture.code("Area");
    ASSERT_TRUE(page->getGrid()->selectRow(schedule::uuidToString(area)));
    // Area moves from index 1 to 0 and Phase drops to 1.
    clickId(*page, FormatOrganization::kUpId);
    EXPECT_EQ(rowCodeNames(*page->getGrid()), (std::vector<std::string>{"Area", "Phase", "Resp"}));
    EXPECT_TRUE(page->isReordered());
    if (ok) {
      EXPECT_TRUE(page->apply());
    } else {
      // Stands for Cancel: the page is dropped without apply(), and the pointer is not used
      // afterwards.
      fixture.window.renewNotebook();
    }

    const std::vector<CodeOption> options = fixture.window.layout().getCodeOptions();
    if (ok) {
      EXPECT_EQ(fixture.optionCodes(options), (std::vector<Uuid>{area, fixture.code("Phase"), fixture.code("Resp")}));
      EXPECT_EQ(fixture.libraryNames(), (std::vector<std::string>{"Area", "Phase", "Resp"}));
      // Area had no stored option, so this one comes from the page's defaults.
      EXPECT_TRUE(options[0].shown);
      EXPECT_EQ(options[1].color, kPhaseFill);
      EXPECT_TRUE(fixture.window.document->IsModified());
    } else {
      EXPECT_EQ(options, before);
      EXPECT_EQ(fixture.libraryNames(), (std::vector<std::string>{"Phase", "Area", "Resp"}));
      EXPECT_FALSE(fixture.window.layout().isModified());
      EXPECT_FALSE(fixture.window.document->IsModified());
    }
  }
}

TEST(FormatOrganization, UpAndDownAtTheEndsOrWithoutASelectionChangeNothing) {
  OrganizationWindow fixture;
  FormatOrganization* page = fixture.makePage();
  FieldListCtrl& grid = *page->getGrid();
  const std::vector<std::string> libraryOrder{"Phase", "Area", "Resp"};

  // Nothing is selected yet, so neither button has a row to move.
  clickId(*page, FormatOrganization::kUpId);
  clickId(*page, FormatOrganization::kDownId);
  ASSERT_TRUE(grid.selectRow(schedule::uuidToString(fixture.code("Phase"))));
  clickId(*page, FormatOrganization::kUpId);
  ASSERT_TRUE(grid.selectRow(schedule::uuidToString(fixture.code("Resp"))));
  clickId(*page, FormatOrganization::kDownId);
  EXPECT_EQ(rowCodeNames(grid), libraryOrder);
  EXPECT_FALSE(page->isReordered());

  // Up then Down leaves the order but still counts as a reorder, which the
  // library takes, in the same order, on OK.
  clickId(*page, FormatOrganization::kUpId);
  // Works only if the selection followed Resp to index 1. Had it stayed at index 2, on Area, Down
  // would do nothing and the order would remain Phase, Resp, Area.
  clickId(*page, FormatOrganization::kDownId);
  EXPECT_EQ(rowCodeNames(grid), libraryOrder);
  // The mark records that a move took place; it is not worked out by comparing the orders.
  EXPECT_TRUE(page->isReordered());
  EXPECT_EQ(fixture.optionCodes(page->getWorkingOptions()),
            (std::vector<Uuid>{fixture.code("Phase"), fixture.code("Area"), fixture.code("Resp")}));
  EXPECT_TRUE(page->apply());
  EXPECT_EQ(fixture.libraryNames(), libraryOrder);
}

TEST(FormatOrganization, TwoCodesOfOneNameKeepRowsOfTheirOwn) {
  const SavedRecentColours saved;
  OrganizationWindow fixture({"Zone", "Zone 2"});
  // Both ids are fetched before the rename, since code() would find the first Zone for either
  // afterwards.
  const Uuid first = fixture.code("Zone");
  const Uuid second = fixture.code("Zone 2");
  // The library refuses a second code of a name; a rename gives one.
  fixture.schedule().getActivityCode(second)->setName("Zone");
  // With no stored options the rows take palette pairs 0 and 1, which gives the first Zone a known
  // colour to keep.
  fixture.window.layout().setCodeOptions({});
  FormatOrganization* page = fixture.makePage();
  FieldListCtrl& grid = *page->getGrid();
  ASSERT_EQ(rowCodeNames(grid), (std::vector<std::string>{"Zone", "Zone"}));

  auto* colour = cell<ColorButton>(grid, second, FormatOrganization::kColorColumn);
  ASSERT_NE(colour, nullptr);
  wxTEST_DIALOG(click(*colour), guitest::ColourAnswer(wxColour(10, 200, 30), wxID_OK));
  auto* shown = cell<wxCheckBox>(grid, second, FormatOrganization::kShownColumn);
  // SetValue() sends no event in wxWidgets, so the click has to be sent separately for the page to
  // hear of the change.
  shown->SetValue(false);
  click(*shown, wxEVT_CHECKBOX);
  EXPECT_TRUE(page->apply());

  const std::vector<CodeOption> options = fixture.window.layout().getCodeOptions();
  ASSERT_EQ(fixture.optionCodes(options), (std::vector<Uuid>{first, second}));
  const std::span<const schedule::CodeColorPair> palette = schedule::defaultCodeColors();
  EXPECT_EQ(options[0].color, palette[0].color) << "the first Zone keeps its colour";
  EXPECT_TRUE(options[0].shown);
  EXPECT_EQ(options[1].color, orvanto::fromWxColour(wxColour(10, 200, 30)));
  EXPECT_FALSE(options[1].shown);
}

TEST(FormatOrganization, ChosenFontsAndColoursGoToTheirOptionAndCancelledDialogsChangeNothing) {
  const SavedRecentColours saved;
  OrganizationWindow fixture;
  fixture.storeRespAndPhase();
  FormatOrganization* page = fixture.makePage();
  FieldListCtrl& grid = *page->getGrid();
  const Uuid resp = fixture.code("Resp");
  // A copy, kept to compare against after both the cancelled and the accepted dialogs.
  const std::vector<CodeOption> before = page->getWorkingOptions();
  auto* font = cell<FontButton>(grid, resp, FormatOrganization::kFontColumn);
  auto* fontColour = cell<ColorButton>(grid, resp, FormatOrganization::kFontColorColumn);
  auto* colour = cell<ColorButton>(grid, resp, FormatOrganization::kColorColumn);
  ASSERT_TRUE(font != nullptr && fontColour != nullptr && colour != nullptr);
  const wxFont georgia(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Italic().FaceName("Georgia"));

  // The cancelled answers differ from the stored font and colours, so a page that took them
  // despite Cancel would fail the comparison.
  wxTEST_DIALOG(click(*font), guitest::FontAnswer(georgia, *wxRED, wxID_CANCEL));
  wxTEST_DIALOG(click(*fontColour), guitest::ColourAnswer(*wxGREEN, wxID_CANCEL));
  wxTEST_DIALOG(click(*colour), guitest::ColourAnswer(*wxBLUE, wxID_CANCEL));
  EXPECT_EQ(page->getWorkingOptions(), before);

  wxFont initial;
  // The answer also hands back the font the dialog opened with. Seeing 9 points, not Georgia's 12,
  // shows that the cancelled choice did not stick to the button either.
  wxTEST_DIALOG(click(*font), guitest::FontAnswer(georgia, *wxRED, wxID_OK, &initial));
  EXPECT_EQ(initial.GetPointSize(), 9) << "the dialog starts from the option's font";
  EXPECT_EQ(initial.GetStyle(), wxFONTSTYLE_ITALIC);
  wxTEST_DIALOG(click(*fontColour), guitest::ColourAnswer(wxColour(255, 255, 0), wxID_OK));
  wxTEST_DIALOG(click(*colour), guitest::ColourAnswer(wxColour(0, 0, 128), wxID_OK));

  // Resp is at index 2 in library order, though it was stored first.
  const CodeOption& changed = page->getWorkingOptions()[2];
  EXPECT_EQ(changed.font.face, "Georgia");
  EXPECT_EQ(changed.font.points, 12);
  EXPECT_EQ(changed.font.style, schedule::font_t::Italic);
  EXPECT_EQ(changed.fontColor, orvanto::fromWxColour(wxColour(255, 255, 0)))
      << "the text colour comes from its own button, not the font dialog";
  EXPECT_EQ(changed.color, orvanto::fromWxColour(wxColour(0, 0, 128)));
  EXPECT_EQ(cell<wxStaticText>(grid, resp, FormatOrganization::kFontFaceColumn)->GetLabel(), "Georgia");
  // Edits to one row must not reach its neighbours.
  EXPECT_EQ(page->getWorkingOptions()[0], before[0]);
  EXPECT_EQ(page->getWorkingOptions()[1], before[1]);
}

TEST(FormatOrganization, OkWritesTheNetworkFlagsAndMarksTheDocumentEvenWithoutAChange) {
  OrganizationWindow fixture;
  fixture.storeRespAndPhase();
  const Uuid stale = schedule::newUuid();
  std::vector<CodeOption> stored = fixture.window.layout().getCodeOptions();
  // This Uuid belongs to no code in the library. The stored list is now Resp, Phase, stale, and
  // the page should turn it into Phase, Area, Resp.
  stored.push_back(CodeOption{stale, kStoredFont, rgb_t(), rgb_t(), true});
  fixture.window.layout().setCodeOptions(stored);
  fixture.window.layout().setModified(false);
  FormatOrganization* page = fixture.makePage();
  for (const auto& [id, value] :
       {std::pair{FormatOrganization::kLabelsId, false}, std::pair{FormatOrganization::kOutlinesId, true},
        std::pair{FormatOrganization::kBackgroundsId, true}}) {
    // No event follows SetValue(), so apply() has to read the boxes itself for these values to
    // reach the layout.
    dynamic_cast<wxCheckBox*>(page->FindWindow(id))->SetValue(value);
  }
  EXPECT_TRUE(page->apply());

  const schedule::Layout& layout = fixture.window.layout();
  EXPECT_FALSE(layout.getCodeLabelsVisible());
  EXPECT_TRUE(layout.getCodeOutlinesVisible());
  EXPECT_TRUE(layout.getCodeBackgroundsVisible());
  EXPECT_EQ(fixture.optionCodes(layout.getCodeOptions()),
            (std::vector<Uuid>{fixture.code("Phase"), fixture.code("Area"), fixture.code("Resp")}))
      << "the option of a code that is gone is dropped";
  EXPECT_EQ(fixture.libraryNames(), (std::vector<std::string>{"Phase", "Area", "Resp"}));
  // No row was moved or edited and the library order is the same, yet OK still marks the document.
  EXPECT_TRUE(fixture.window.document->IsModified());
}

TEST(FormatOrganization, AClickFromAControlOutsideTheGridIsLoggedAndChangesNothing) {
  OrganizationWindow fixture;
  FormatOrganization* page = fixture.makePage();
  FieldListCtrl& grid = *page->getGrid();
  const Uuid phase = fixture.code("Phase");
  const std::vector<CodeOption> before = page->getWorkingOptions();
  // Each stray control has the type its column uses but the dialog as parent, so only its absence
  // from the grid sets it apart. The dialog deletes it.
  const struct {
    const char* column;
    wxControl* stray;
    wxEventType type;
  } cases[] = {
      {FormatOrganization::kFontColumn, new FontButton(fixture.window.dialog, wxID_ANY), wxEVT_BUTTON},
      {FormatOrganization::kFontColorColumn, new ColorButton(fixture.window.dialog, wxID_ANY), wxEVT_BUTTON},
      {FormatOrganization::kColorColumn, new ColorButton(fixture.window.dialog, wxID_ANY), wxEVT_BUTTON},
      {FormatOrganization::kShownColumn, new wxCheckBox(fixture.window.dialog, wxID_ANY, " "), wxEVT_CHECKBOX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    wxControl* bound = cell<wxControl>(grid, phase, c.column);
    ASSERT_NE(bound, nullptr);
    // Made anew for each case, so the expected count of 1 covers this event alone.
    const LogCapture log;
    // The row's own handler, told that another control was clicked.
    wxCommandEvent event(c.type, bound->GetId());
    // The id still matches the Phase cell and only the event object differs, so the error shows
    // that the row is looked up by the object. No dialog answer is prepared, as the handler should
    // stop before opening one.
    event.SetEventObject(c.stray);
    bound->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not locate control in this FieldListCtrl"), 1);
    EXPECT_EQ(page->getWorkingOptions(), before);
  }
}
